/*
 * Builds the level-complete popup and the star popup in code and connects the HUD to the screens.
 * Each popup builder creates a canvas, adds the controller, stores the widgets it makes in the
 * controller's fields and leaves the object inactive. LinkHudToScreens installs callbacks that
 * look their target up when called, so they hold no pointer to a screen and can be installed while
 * one is absent. A level's result comes in through LevelCompleteFlow and goes on to
 * CompleteCanvasController::SetStars.
 */
#include "screens/complete/level_end_screens.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/mesh_effects.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_material.h"
#include "engine/ui/ui_particles.h"
#include "engine/ui/ui_sprites.h"
#include "game/hud/screen_links.h"
#include "game/hud/star_panel.h"
#include "game/hud/star_script.h"
#include "game/levels/level_complete_flow.h"
#include "screens/complete/complete_canvas_controller.h"
#include "screens/complete/skin_gift_script.h"
#include "screens/complete/star_popup_canvas.h"
#include "screens/notice/notify_canvas_controller.h"
#include "screens/rating/rate_canvas_controller.h"
#include "screens/rating/review_script.h"
#include "screens/registry/flexible_canvas.h"
#include "screens/registry/static_canvas_controller.h"
#include "screens/skins/unlock_controller.h"
#include "screens/startup/fade_panel.h"
#include "screens/tutorial/tutorial_canvas_controller.h"
#include "screens/ui/screen_style.h"

namespace screens {
namespace {

using namespace engine;
using namespace screens::style;

// Speeds and particle sizes follow the star's size while lifetimes and gravity stay fixed: a star
// of 190 throws particles at 380 to 1140 units a second, 28.5 to 66.5 units large.
UiParticles* Burst(Transform* parent, float size) {
  RectTransform* at = UiFactory::CreateRect("Burst", parent);
  at->Place({0.5f, 0.5f}, {0, 0}, {10, 10});
  auto* burst = at->gameObject().AddComponent<UiParticles>();
  burst->SetSprite(UiSprites::SoftCircle(64));
  // Decoration must not catch taps meant for the controls around it.
  burst->SetRaycastTarget(false);
  auto& s = burst->GetSettings();
  s.burstCount = 36;
  s.speedMin = size * 2;
  s.speedMax = size * 6;
  s.sizeMin = size * 0.15f;
  s.sizeMax = size * 0.35f;
  s.lifetimeMin = 0.4f;
  s.lifetimeMax = 0.9f;
  s.gravity = -400;
  s.startColor = {1, 0.92f, 0.35f, 1};
  // The alpha of 0 lets the particles fade out over their lifetime instead of vanishing at full
  // strength.
  s.endColor = {1, 0.55f, 0.1f, 0};
  return burst;
}

// Builds a star from two icons of the same size and centre, a grey one and a coloured one, plus a
// burst, and hands all three to the StarScript that switches them.
game::StarScript* BigStar(const std::string& name, Transform* parent, glm::vec2 position, float size) {
  RectTransform* rect = UiFactory::CreateRect(name, parent);
  rect->Place({0.5f, 0.5f}, position, {size, size});
  auto* star = rect->gameObject().AddComponent<game::StarScript>();
  UiImage* off = Icon("Off", &rect->transform(), "star", {0.5f, 0.5f}, {0, 0}, size);
  off->SetMaterial(UiMaterial::Grey());
  off->SetColor({1, 1, 1, 0.55f});
  UiImage* on = Icon("On", &rect->transform(), "star", {0.5f, 0.5f}, {0, 0}, size);
  // Starts hidden, so a star that isn't reached shows only its grey icon.
  on->gameObject().SetActive(false);
  star->off = off;
  star->on = on;
  star->particle = Burst(&rect->transform(), size);
  return star;
}

UiImage* Glow(Transform* parent, glm::vec2 position, float size, glm::vec4 color) {
  UiImage* glow = UiFactory::CreateImage("Glow", parent, UiSprites::SoftCircle(64), color);
  glow->Rect()->Place({0.5f, 0.5f}, position, {size, size});
  glow->SetRaycastTarget(false);
  return glow;
}

// Builds the gift row with two pictures in the same place, the plain gift and the skin's progress.
// The script is returned and the plain gift comes back through the reference, because SetStars has
// to show one and hide the other.
SkinGiftScript* BuildSkinGift(Transform* parent, GameObject*& plainGift) {
  UiImage* row = UiFactory::CreatePanel("GiftRow", parent, kRow, 34);
  row->Rect()->Place({0.5f, 1}, {0, -648}, {720, 150});
  row->SetRaycastTarget(false);
  UiImage* gift = Icon("GiftImage", &row->transform(), "gift", {0, 0.5f}, {24, 0}, 118);
  plainGift = &gift->gameObject();

  RectTransform* holder = UiFactory::CreateRect("SkinGift", &row->transform());
  holder->Place({0, 0.5f}, {24, 0}, {118, 118});
  auto* skin = holder->gameObject().AddComponent<SkinGiftScript>();
  // A grey, half-transparent copy of the bucket stays visible where the fill hasn't reached.
  skin->dimpSkinImage = Icon("Dim", &holder->transform(), "bucket", {0.5f, 0.5f}, {0, 0}, 118);
  skin->dimpSkinImage->SetMaterial(UiMaterial::Grey());
  skin->dimpSkinImage->SetColor({1, 1, 1, 0.5f});
  skin->skinImage = Icon("Fill", &holder->transform(), "bucket", {0.5f, 0.5f}, {0, 0}, 118);
  skin->skinImage->SetType(UiImage::Type::Filled);
  skin->skinImage->SetFillMethod(UiImage::FillMethod::Radial360);
  skin->skinImage->SetFillOrigin(UiImage::RadialTop);
  // The fill is a share of the full circle, counted from the top: 0 shows only the grey copy, 0.25
  // a coloured quarter.
  skin->skinImage->SetFillAmount(0);
  // The plain gift is what shows by default; SetStars turns this holder on when there is a
  // candidate.
  holder->gameObject().SetActive(false);

  Label("GiftCaption", &row->transform(), "complete.gift", 44, kInk, TextAnchor::MiddleLeft, {0, 0, 0, 0})
      ->Rect()
      ->Stretch(170, 60, 200, 14);
  skin->percentText = Value("Percent", &row->transform(), "", 52, kOrange, TextAnchor::MiddleRight, {0, 0, 0, 0});
  skin->percentText->Rect()->Stretch(470, 20, 28, 20);
  // A child of the card rather than of the row, so hiding the row or the skin holder does not hide
  // it. Its offset is 25 below the row's -648, half the difference between their heights of 150
  // and 100, which centres it on the row.
  engine::Button* collect = Button("CollectButton", parent, "complete.collect", kOrange, {0.5f, 1}, {250, -673},
                                   {220, 100});
  collect->gameObject().SetActive(false);
  skin->collectBtn = collect;
  return skin;
}

}  // namespace

// Builds the popup from the top of the card down: ribbon, level, stars, money, gift, then the two
// buttons. Whatever the controller changes later is stored in one of its fields here, and the
// controller checks most of those for null before use.
CompleteCanvasController* BuildLevelCompletePopup(int sortingOrder) {
  Canvas* canvas = UiFactory::CreateCanvas("LevelCompleteCanvas", sortingOrder, 0);
  GameObject& popupObject = canvas->gameObject();
  auto* popup = popupObject.AddComponent<CompleteCanvasController>();
  popup->dimpPanel = UiFactory::CreateDim("Dim", &popupObject.transform(), 0.72f);
  // The same alpha as the dim is built with; change both numbers together.
  popup->SetTargetAlPha(0.72f);

  UiImage* card = Card("LevelComplete", &popupObject.transform(), {880, 1220});
  // Place moves the card up by 10 and takes the size as well, which is why 880 by 1220 appears
  // twice.
  card->Rect()->Place({0.5f, 0.5f}, {0, 10}, {880, 1220});
  popup->mainPanel = &card->transform();
  Transform* t = &card->transform();
  Ribbon("Ribbon", t, "complete.title", kPurple, 760);

  Label("LevelCaption", t, "complete.level", 50, kSoftInk, TextAnchor::MiddleRight, {0, 0, 0, 0})
      ->Rect()
      ->Place({0.5f, 1}, {-60, -150}, {240, 70});
  popup->levelText = Value("LevelText", t, "1", 64, kInk, TextAnchor::MiddleLeft, {0, 0, 0, 0});
  popup->levelText->Rect()->Place({0.5f, 1}, {170, -150}, {200, 76});

  RectTransform* stars = UiFactory::CreateRect("Stars", t);
  // Rows are placed by hand from the card's top edge: the stars take 250 to 490, the money pill
  // 500 to 624, and the gift row begins at 648. Making one taller means moving those below it.
  stars->Place({0.5f, 1}, {0, -250}, {700, 240});
  auto* panel = stars->gameObject().AddComponent<game::StarPanel>();
  // Listed from left to right, with the middle star larger and 40 units higher than its
  // neighbours.
  panel->starScripts = {BigStar("Star1", &stars->transform(), {-220, -20}, 190),
                        BigStar("Star2", &stars->transform(), {0, 20}, 230),
                        BigStar("Star3", &stars->transform(), {220, -20}, 190)};
  popup->starPanel = panel;

  UiImage* reward = UiFactory::CreatePanel("RewardPill", t, kRow, 50);
  reward->Rect()->Place({0.5f, 1}, {0, -500}, {460, 124});
  reward->SetRaycastTarget(false);
  Icon("Coin", &reward->transform(), "coin", {0, 0.5f}, {18, 0}, 100);
  popup->x1DollarText = Value("Amount", &reward->transform(), "0", 76, kOrange, TextAnchor::MiddleCenter,
                              Darker(kOrange, 0.5f));
  // The inset of 120 leaves room for the coin, which is 100 wide at an offset of 18.
  popup->x1DollarText->Rect()->Stretch(120, 6, 24, 6);

  UiImage* wallet = Pill("Wallet", t, {1, 1}, {-40, -128}, {230, 80});
  wallet->SetColor({0.10f, 0.12f, 0.28f, 0.85f});
  Icon("Bag", &wallet->transform(), "money_bag", {0, 0.5f}, {4, 2}, 70);
  popup->dollarText = Value("Money", &wallet->transform(), "0", 44, kWhite, TextAnchor::MiddleCenter);
  popup->dollarText->Rect()->Stretch(72, 4, 14, 4);

  // giftImage is filled in through the reference parameter, so both gift fields are set by this
  // one call.
  popup->skinGiftScript = BuildSkinGift(t, popup->giftImage);

  // The button's own text is left empty because the caption, amount and icons are separate
  // children laid out below.
  engine::Button* claim = Button("ClaimButton", t, "", kGreen, {0.5f, 0}, {0, 190}, {600, 180});
  Transform* c = &claim->transform();
  Icon("Video", c, "video", {0, 0.5f}, {30, 4}, 96);
  Label("Caption", c, "complete.claim", 46, kWhite, TextAnchor::MiddleCenter, Darker(kGreen, 0.45f))
      ->Rect()
      ->Place({0.5f, 1}, {40, -16}, {360, 60});
  popup->x3DollarText = Value("Amount", c, "0", 70, kYellow, TextAnchor::MiddleCenter, Darker(kGreen, 0.4f));
  popup->x3DollarText->Rect()->Place({0.5f, 0}, {10, 22}, {320, 84});
  Icon("Coin", c, "coin", {1, 0}, {-60, 26}, 74);
  UiImage* badge = UiFactory::CreateImage("Countdown", c, UiSprites::Circle(128), kRed);
  badge->Rect()->Place({1, 1}, {30, 30}, {104, 104});
  badge->SetRaycastTarget(false);
  // The starting text has to agree with kCountdownSeconds: it is what the player sees until the
  // countdown starts and rewrites it.
  popup->countDown = Value("Time", &badge->transform(), "6s", 48, kWhite, TextAnchor::MiddleCenter, Darker(kRed, 0.5f));
  popup->countDown->Rect()->Stretch(6, 6, 6, 6);
  // The button is a descendant of the popup's own object, so the captured pointer is not used by a
  // button that outlasts the popup's canvas.
  claim->onClick.AddListener([popup] { popup->Claim(CompleteCanvasController::kVideoMultiplier); });
  popup->claimButton = claim;
  claim->SetKeyRole(engine::Button::KeyRole::Confirm);

  engine::Button* noThanks = Button("NoThanksButton", t, "complete.no_thanks", kGrey, {0.5f, 0}, {0, 50},
                                    {380, 100});
  noThanks->onClick.AddListener([popup] { popup->NoThank(); });
  popup->noThanksButton = noThanks;
  // This popup has no close button, so the back role goes to the plain payment, the way out that
  // needs no video.
  noThanks->SetKeyRole(engine::Button::KeyRole::Back);

  // Stays inactive until SetStars opens it, which happens only when a level end earned money.
  popupObject.SetActive(false);
  return popup;
}

// Builds the star popup with its picture, amount badge, two alternative captions and two buttons.
// No click handlers are attached here; the buttons are only stored in the controller's fields.
StarPopupCanvas* BuildStarPopup(int sortingOrder) {
  Canvas* canvas = UiFactory::CreateCanvas("StarPopupCanvas", sortingOrder, 0);
  GameObject& popupObject = canvas->gameObject();
  auto* popup = popupObject.AddComponent<StarPopupCanvas>();
  popup->dimpPanel = UiFactory::CreateDim("Dim", &popupObject.transform(), 0.6f);
  popup->SetTargetAlPha(0.6f);

  UiImage* card = Card("StarPopup", &popupObject.transform(), {780, 900});
  card->Rect()->Place({0.5f, 0.5f}, {0, 30}, {780, 900});
  popup->mainPanel = &card->transform();
  Transform* t = &card->transform();
  Ribbon("Ribbon", t, "star.title", kOrange, 660);

  Glow(t, {0, 172}, 400, {1, 0.85f, 0.3f, 0.55f});
  // The coin is just the picture it is built with; the three sprites stored next let the
  // controller swap it.
  popup->imageBooster = Icon("Picture", t, "coin", {0.5f, 0.5f}, {0, 172}, 230);
  popup->spriteMoney = IconSprite("money_bag");
  popup->spriteBucket = IconSprite("bucket");
  popup->spriteCrusher = IconSprite("gear_wheel");
  popup->imageAmount = UiFactory::CreatePanel("AmountBadge", t, kPurple, 46);
  popup->imageAmount->Rect()->Place({0.5f, 0.5f}, {0, 22}, {300, 96});
  popup->imageAmount->SetRaycastTarget(false);
  popup->textAmount = Value("Amount", &popup->imageAmount->transform(), "+1", 70, kWhite, TextAnchor::MiddleCenter,
                            Darker(kPurple, 0.45f));
  popup->textAmount->Rect()->Stretch(16, 6, 16, 6);
  popup->text30 = Label("Text30", t, "star.text30", 44, kSoftInk, TextAnchor::MiddleCenter, {0, 0, 0, 0});
  popup->text30->Rect()->Place({0.5f, 0.5f}, {0, -82}, {680, 64});
  // Shares its place with text30, so only one of the two may be active at a time; this one starts
  // hidden.
  popup->text60 = Label("Text60", t, "star.text60", 44, kSoftInk, TextAnchor::MiddleCenter, {0, 0, 0, 0});
  popup->text60->Rect()->Place({0.5f, 0.5f}, {0, -82}, {680, 64});
  popup->text60->gameObject().SetActive(false);

  engine::Button* x2 = Button("ClaimX2Button", t, "star.claim_x2", kGreen, {0.5f, 0}, {0, 166}, {520, 140});
  // The label is found by its name under the button and given a wider inset on the video icon's
  // side. If no such child exists the step is skipped.
  if (Transform* label = x2->transform().Find("Label"))
    label->gameObject().GetComponent<RectTransform>()->Stretch(110, 10, 24, 10);
  Icon("Video", &x2->transform(), "video", {0, 0.5f}, {26, 4}, 90);
  popup->claimX2Button = x2;
  x2->SetKeyRole(engine::Button::KeyRole::Confirm);
  // The names of the canvas, the card and this button together form names::kStarContinueButton.
  engine::Button* next = Button("ContinueButton", t, "star.continue", kBlue, {0.5f, 0}, {0, 40}, {360, 96});
  popup->continueBtn = next;
  next->SetKeyRole(engine::Button::KeyRole::Back);

  popupObject.SetActive(false);
  return popup;
}

// Fills the table of calls the HUD makes into the screens, then installs it together with the
// level-end handler. If a registry or screen is absent, most of the calls do nothing; the rating
// and scene-fade calls tell their caller instead.
void LinkHudToScreens() {
  game::ScreenLinks::Links links;
  links.setStarPopup = [](float percent, int star) {
    if (StaticCanvasController* registry = StaticCanvasController::Instance())
      if (registry->starpopupCanvasController) registry->starpopupCanvasController->SetStarPopup(percent, star);
  };
  // onClose has to run either way: the popup takes it over, or it is called at once when there is
  // no popup, so a caller waiting for it can go on.
  links.openRatePopup = [](std::function<void()> onClose) {
    StaticCanvasController* registry = StaticCanvasController::Instance();
    BasePopup* rate = registry ? registry->rateCanvasController : nullptr;
    // Falls back on the popup component of the canvas object when the registry's typed field is
    // empty.
    if (!rate && registry && registry->rateCanvas) rate = registry->rateCanvas->GetComponent<BasePopup>();
    if (rate) rate->OpenPopup(std::move(onClose));
    else if (onClose) onClose();
  };
  // A null target is ignored, since its transform is needed for the zoom.
  links.tutorialZoomIn = [](engine::RectTransform* target, float size) {
    FlexibleCanvas* registry = FlexibleCanvas::Instance();
    if (registry && registry->tutorialCanvasController && target)
      registry->tutorialCanvasController->ZoomIn(&target->transform(), size);
  };
  links.tutorialZoomOut = [] {
    FlexibleCanvas* registry = FlexibleCanvas::Instance();
    if (registry && registry->tutorialCanvasController) registry->tutorialCanvasController->ZoomOut();
  };
  links.notify = [](const std::string& message) {
    if (StaticCanvasController* registry = StaticCanvasController::Instance())
      if (registry->notifyCanvasController) registry->notifyCanvasController->Initialize(message);
  };
  // Reports isShow, which SetStars sets first of all, so it says that a level end was handled and
  // not that the popup is visible.
  links.isLevelCompleteShown = [] {
    StaticCanvasController* registry = StaticCanvasController::Instance();
    return registry && registry->completeCanvasController && registry->completeCanvasController->isShow;
  };
  links.showPlayScreens = [] {
    if (StaticCanvasController* registry = StaticCanvasController::Instance()) registry->ShowPlayScreens();
  };
  links.checkSkinUsing = [] {
    if (UnlockController* skins = UnlockController::instance()) skins->CheckSkinUsing();
  };
  // The review prompt has no registry field here, so it is searched for in the world; a scene
  // without one only leaves a debug line.
  links.showReview = [] {
    if (ReviewScript* review = engine::World::FindObjectOfType<ReviewScript>()) review->ShowReview();
    else engine::Log::Debug("screens: no review prompt in this scene");
  };
  links.claimMoney = [](int multiplier) {
    StaticCanvasController* registry = StaticCanvasController::Instance();
    CompleteCanvasController* complete = registry ? registry->completeCanvasController : nullptr;
    // Goes the same way as the claim button, and a request made after a choice is dropped.
    if (complete && !complete->isClamed) complete->Claim(multiplier);
  };
  links.loadSceneFade = [](const std::string& sceneName, std::function<void()> onComplete) {
    // The panel survives the load it runs; the caller's scene does not.
    FadePanel* panel = FadePanel::Instance();
    // False tells the caller that nothing was started: the scene is not loaded and onComplete has
    // been neither called nor stored.
    if (!panel) return false;
    FadePanel::LoadScene(sceneName, std::move(onComplete));
    return true;
  };
  // The table is moved away here, so every link has to be assigned above this line.
  game::ScreenLinks::Install(std::move(links));
  // The level's end has its own hook outside the links table. Without a complete popup in the
  // registry the result is dropped here and nothing reloads the level.
  game::LevelCompleteFlow::Install([](int count, float percent) {
    if (StaticCanvasController* registry = StaticCanvasController::Instance())
      if (registry->completeCanvasController) registry->completeCanvasController->SetStars(count, percent);
  });
}

// Takes back both installations made by LinkHudToScreens; removing just one would leave the other
// still calling into the screens.
void UnlinkHudFromScreens() {
  game::ScreenLinks::Uninstall();
  game::LevelCompleteFlow::Uninstall();
}

}  // namespace screens
