/*
 * Builds the booster slots, the offer card and the effect templates in code, and wires their
 * widgets into the components that drive them. BuildBoosterSlots creates the controller first,
 * because each slot and the card keep a pointer to it, and then hands them back to it as its lists
 * and members. Slots, timer tabs and the offer's holder start inactive and are shown later at run
 * time. AddBoosterEffectPools takes the finished controller, as the pooled effects are parented to
 * its effect layer.
 */
#include "game/boosters/booster_panel_builder.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/mesh_effects.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/shine.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_particles.h"
#include "engine/ui/ui_sprites.h"
#include "game/boosters/booster_icons.h"
#include "game/boosters/booster_panel.h"
#include "game/boosters/booster_panel_controller.h"
#include "game/boosters/booster_suggest_effect.h"
#include "game/boosters/side_booster_info.h"
#include "game/bricks/pool_manager.h"
#include "game/ui/hud_style.h"
#include "game/ui/slide_button.h"

namespace game {
namespace {

using namespace engine;
using namespace game::style;

constexpr float kSlotSize = 168;
// The 168 slot height plus a gap of 28.
constexpr float kSlotStep = 196;
constexpr glm::vec4 kSlotIdle{0.30f, 0.36f, 0.86f, 1};
constexpr glm::vec4 kSlotRunning{1.00f, 0.55f, 0.14f, 1};

SlideButton* Slide(GameObject& object, Direction direction, float distance) {
  auto* slide = object.AddComponent<SlideButton>();
  slide->direction = direction;
  slide->slideDistance = distance;
  slide->slideDuration = 0.45f;
  return slide;
}

// Builds one column slot without giving it a kind, since any of the four may be taken for any
// timed booster. The "saw" picture, "x2" and "0" are only starting contents.
SideBoosterInfo* BuildSlot(const std::string& name, Transform* parent, float y, BoosterPanelController* controller) {
  engine::Button* button = Button(name, parent, "", kSlotIdle, {1, 0.5f}, {-28, y}, {kSlotSize, kSlotSize});
  GameObject& o = button->gameObject();
  auto* slot = o.AddComponent<SideBoosterInfo>();
  slot->takeButton = button;
  slot->takeButtonImage = FaceOf(button);
  slot->activeColor = kSlotRunning;
  slot->deactiveColor = kSlotIdle;
  slot->boosterPanelController = controller;
  slot->boosterIcon = Icon("Icon", &o.transform(), "saw", {0.5f, 0.5f}, {0, 6}, 112);
  UiImage* badge = Pill("Badge", &o.transform(), {1, 1}, {18, 20}, {100, 52});
  badge->SetColor({0.10f, 0.12f, 0.28f, 0.88f});
  // The badge overlaps the button's corner; as a raycast target it would take presses meant for
  // the button.
  badge->SetRaycastTarget(false);
  slot->textBoosterMax = Value("X2", &badge->transform(), "x2", 38, kYellow, TextAnchor::MiddleCenter);
  slot->textBoosterMax->Rect()->Stretch(6, 2, 6, 2);
  slot->textAmountBooster = Value("Amount", &o.transform(), "0", 50, kWhite, TextAnchor::MiddleCenter, kRed);
  slot->textAmountBooster->Rect()->Place({1, 0}, {12, -12}, {70, 64});
  slot->adsIcon = Icon("AdsIcon", &o.transform(), "video", {0, 1}, {-14, 18}, 66);

  // The count-down tab slides out at the slot's lower left while the booster
  // runs: under the slot it would lie beneath the next slot down.
  UiImage* tab = Pill("Timer", &o.transform(), {0, 0}, {-140, 8}, {168, 60});
  Icon("Clock", &tab->transform(), "timer", {0, 0.5f}, {4, 0}, 50);
  slot->timeText = Value("TimeText", &tab->transform(), "00:00", 38, kWhite, TextAnchor::MiddleCenter);
  // The left margin of 50 leaves room for the clock icon, which is 50 wide.
  slot->timeText->Rect()->Stretch(50, 0, 8, 0);
  // The tab reaches 140 beyond the slot's left side, which is itself 28 + 168 = 196 from the
  // screen edge. That makes 336, so a slide of 360 carries the tab fully out.
  slot->timeSlideButton = Slide(tab->gameObject(), Direction::RIGHT, 360);
  tab->gameObject().SetActive(false);

  slot->takeSlideButton = Slide(o, Direction::RIGHT, 260);
  o.SetActive(false);
  return slot;
}

// Unlike the column slots, this one has its kind fixed here, sits at the left edge and shows a
// price. It gets no timer tab, badge or amount text, because the arm segment is permanent and has
// no count-down.
SideBoosterInfo* BuildLengthSlot(Transform* parent, BoosterPanelController* controller) {
  engine::Button* button = Button("Length", parent, "", kGreen, {0, 0.5f}, {28, -20}, {196, 212});
  GameObject& o = button->gameObject();
  auto* slot = o.AddComponent<SideBoosterInfo>();
  slot->type = BoosterType::Length;
  slot->takeButton = button;
  slot->takeButtonImage = FaceOf(button);
  slot->boosterPanelController = controller;
  slot->boosterIcon = Icon("Icon", &o.transform(), "ruler", {0.5f, 1}, {0, -12}, 96);
  Label("Caption", &o.transform(), "hud.arm", 38, kWhite, TextAnchor::MiddleCenter, Darker(kGreen, 0.45f))
      ->Rect()
      ->Place({0.5f, 0.5f}, {0, -16}, {180, 48});
  UiImage* pricePill = UiFactory::CreatePanel("PricePill", &o.transform(), {0, 0, 0, 0.25f}, 26);
  pricePill->Rect()->Place({0.5f, 0}, {0, 14}, {170, 56});
  pricePill->SetRaycastTarget(false);
  Icon("Coin", &pricePill->transform(), "coin", {0, 0.5f}, {2, 0}, 50);
  slot->armPriceText = Value("Price", &pricePill->transform(), "80", 40, kWhite, TextAnchor::MiddleCenter);
  slot->armPriceText->Rect()->Stretch(50, 0, 8, 0);
  slot->adsIcon = Icon("AdsIcon", &o.transform(), "video", {1, 1}, {16, 18}, 66);
  slot->adsIcon->gameObject().SetActive(false);
  // The shine goes on the button's face image, so it is skipped when the button has none; uieffect
  // is then left unassigned.
  if (UiImage* face = slot->takeButtonImage) {
    slot->uieffect = face->gameObject().AddComponent<Shine>();
    slot->uieffect->SetIntervalSeconds(1.6f);
  }
  // Created once with endless loops and paused at once, so the slot does not pulse until the tween
  // is resumed.
  slot->tweenEffect = engine::Tweens::PunchScale(o.transform(), {0.07f, 0.07f, 0}, 1.0f, 2, 0.5f).SetLoops(-1);
  slot->tweenEffect.Pause();
  // Leaving to the left needs 28 + 196 = 224 for the button; 300 also covers the video icon that
  // juts out at its right.
  slot->takeSlideButton = Slide(o, Direction::LEFT, 300);
  o.SetActive(false);
  return slot;
}

// Makes the tinted disc behind the offer's icon. The ring is a child of the disc, so switching the
// returned object on or off handles both together.
GameObject* Art(const std::string& name, Transform* parent, glm::vec4 color) {
  UiImage* glow = UiFactory::CreateImage(name, parent, UiSprites::Circle(128), color);
  glow->Rect()->Place({0, 0.5f}, {26, 0}, {176, 176});
  glow->SetRaycastTarget(false);
  UiImage* ring = UiFactory::CreateImage("Ring", &glow->transform(), UiSprites::Ring(128, 10), {1, 1, 1, 0.8f});
  ring->Rect()->Stretch();
  ring->SetRaycastTarget(false);
  return &glow->gameObject();
}

// Builds the card inside a stretched holder. The holder, not the card, is switched off at the end,
// so showing the offer means activating the parent too, as BoosterPanel::Initialize and Open do.
// All kinds share this one card: the parts for every kind are created here, and Initialize chooses
// among them.
BoosterPanel* BuildOffer(Transform* hudRoot, BoosterPanelController* controller) {
  RectTransform* holder = UiFactory::CreateStretched("BoosterOfferHolder", hudRoot);
  UiImage* card = Card("BoosterOffer", &holder->transform(), {640, 300}, 48);
  card->Rect()->Place({0, 1}, {28, -450}, {640, 300});
  GameObject& o = card->gameObject();
  auto* panel = o.AddComponent<BoosterPanel>();
  panel->boosterPanelController = controller;
  Transform* t = &o.transform();

  panel->boosterTreadmill = Art("TreadmillArt", t, {0.47f, 0.36f, 0.95f, 0.25f});
  panel->boosterMultiplier = Art("MultiplierArt", t, {0.36f, 0.80f, 0.30f, 0.25f});
  panel->boosterPower = Art("PowerArt", t, {1.00f, 0.62f, 0.16f, 0.25f});
  panel->boosterSize = Art("SizeArt", t, {0.22f, 0.60f, 1.00f, 0.25f});
  // Centred on the art: 44 + 140 / 2 and 26 + 176 / 2 both give 114 from the card's left edge. It
  // is created after the four discs so that it lies over them.
  panel->boosterIcon = Icon("Icon", t, "saw", {0, 0.5f}, {44, 0}, 140);

  // Top row: what the booster does ("SPEED x2", "LV 4 → MAX").
  panel->previosLevel = Label("LevelLabel", t, "offer.level", 46, kInk, TextAnchor::MiddleRight, {0, 0, 0, 0});
  panel->previosLevel->Rect()->Place({0, 1}, {224, -30}, {86, 70});
  panel->textLevel = Value("LevelText", t, "1", 56, kInk, TextAnchor::MiddleLeft, {0, 0, 0, 0});
  panel->textLevel->Rect()->Place({0, 1}, {318, -30}, {80, 70});
  // The game's own arrow, in the ink of the level number beside it.
  panel->targetIcon = UiFactory::CreateImage("TargetIcon", t, engine::UiSprites::Arrow(64), kOrange);
  panel->targetIcon->Rect()->Place({0, 1}, {402, -36}, {56, 56});
  panel->targetIcon->SetRaycastTarget(false);
  // Returns the object rather than the text, because the panel only switches these captions on and
  // off and never rewrites them.
  auto label = [t](const char* name, const char* key, float x, float width, glm::vec4 color) {
    Text* text = Label(name, t, key, 56, color, TextAnchor::MiddleLeft, Darker(color, 0.45f));
    text->Rect()->Place({0, 1}, {x, -30}, {width, 70});
    return &text->gameObject();
  };
  panel->textMax = label("MaxLabel", "offer.max", 470, 150, kOrange);
  // SPEED and MONEY share one place and also cover the level label and number. This works because
  // Initialize shows either one of these captions or the level, not both.
  panel->textSpeed = label("SpeedLabel", "offer.speed", 226, 220, kPurple);
  panel->textMoney = label("MoneyLabel", "offer.money", 226, 220, kGreen);
  panel->textX2 = label("X2Label", "offer.x2", 460, 140, kOrange);

  engine::Button* take = Button("TakeButton", t, "offer.take", kGreen, {1, 0}, {-28, 30}, {360, 120});
  // The caption is looked up by the child name "Label"; if it is not found, textAds stays null.
  // Equal side margins of 84 keep the text centred while clearing the video icon at the left.
  if (Transform* caption = take->transform().Find("Label")) {
    panel->textAds = caption->gameObject().GetComponent<Text>();
    caption->gameObject().GetComponent<RectTransform>()->Stretch(84, 8, 84, 8);
  }
  panel->adsIcon = Icon("AdsIcon", &take->transform(), "video", {0, 0.5f}, {18, 4}, 72);
  take->gameObject().AddComponent<AdsBoosterButton>();
  panel->adsButton = take;
  take->SetKeyRole(engine::Button::KeyRole::Confirm);

  // Has the same place, size and confirm role as the take button. The two may overlap because an
  // arm offer shows just one of them and the other offers keep this one hidden.
  engine::Button* buy = Button("BuyButton", t, "", kOrange, {1, 0}, {-28, 30}, {360, 120});
  Icon("Coin", &buy->transform(), "coin", {0, 0.5f}, {20, 4}, 70);
  panel->boosterPrice = Value("Price", &buy->transform(), "80", 56, kWhite, TextAnchor::MiddleCenter,
                              Darker(kOrange, 0.45f));
  panel->boosterPrice->Rect()->Stretch(90, 8, 16, 8);
  panel->buyButton = buy;
  buy->SetKeyRole(engine::Button::KeyRole::Confirm);

  // The card's right side is 28 + 640 = 668 from the screen edge, so 760 moves it out completely.
  panel->slideButton = Slide(o, Direction::LEFT, 760);
  holder->gameObject().SetActive(false);
  return panel;
}

// Sets up one of two emitters: a continuous trail for the flying item or a single burst for the
// impact. Colours and zero gravity are shared; the rest depends on the flag.
UiParticles* Sparks(Transform* parent, bool trail) {
  RectTransform* at = UiFactory::CreateRect("Sparks", parent);
  at->Place({0.5f, 0.5f}, {0, 0}, {10, 10});
  auto* sparks = at->gameObject().AddComponent<UiParticles>();
  sparks->SetSprite(UiSprites::SoftCircle(64));
  sparks->SetRaycastTarget(false);
  auto& s = sparks->GetSettings();
  s.startColor = {0.75f, 0.95f, 1.0f, 1};
  s.endColor = {0.3f, 0.6f, 1.0f, 0};
  s.gravity = 0;
  if (trail) {
    s.burstCount = 0;
    s.ratePerSecond = 80;
    // Particles stay where they were emitted, which is what draws a trail behind the moving item;
    // otherwise they would travel along with it.
    s.worldSpace = true;
    s.speedMin = 10;
    s.speedMax = 60;
    s.sizeMin = 24;
    s.sizeMax = 48;
    s.lifetimeMin = 0.3f;
    s.lifetimeMax = 0.6f;
  } else {
    s.burstCount = 30;
    s.speedMin = 200;
    s.speedMax = 600;
    s.sizeMin = 20;
    s.sizeMax = 46;
    s.lifetimeMin = 0.3f;
    s.lifetimeMax = 0.7f;
  }
  // Handed over switched off, so nothing is emitted until the holder of the pointer enables it.
  sparks->SetEnabled(false);
  return sparks;
}

}  // namespace

BoosterPanelController* BuildBoosterSlots(Transform* hudRoot, RectTransform* effectLayer) {
  RectTransform* column = UiFactory::CreateStretched("BoosterSlot", hudRoot);
  auto* controller = column->gameObject().AddComponent<BoosterPanelController>();
  controller->effectLayer = effectLayer;
  // The slots stand at y = 360, 164, -32 and -228, named Slot1 to Slot4 from the top down.
  for (int i = 0; i < 4; ++i)
    controller->lstBoosterInfo.push_back(
        BuildSlot("Slot" + std::to_string(i + 1), &column->transform(), 360 - kSlotStep * i, controller));
  controller->lengthButton = BuildLengthSlot(&column->transform(), controller);
  // Placed beside the slot column under the HUD root, not inside it, so the offer can be shown or
  // hidden apart from the slots.
  controller->boosterPanel = BuildOffer(hudRoot, controller);
  return controller;
}

// Returns the card's parent, the stretched holder from BuildOffer; null when there is no panel or
// the card has no parent.
GameObject* BoosterOfferHolder(const BoosterPanelController& boosters) {
  if (!boosters.boosterPanel) return nullptr;
  Transform* parent = boosters.boosterPanel->transform().Parent();
  return parent ? &parent->gameObject() : nullptr;
}

namespace {

// The lambda captures nothing and builds a new object under the given parent on each call, so the
// pool can run it as often as it needs, long after this function has returned.
ObjectPoolPatternExample::PoolTemplate AppearTemplate() {
  return [](Transform* parent) {
    RectTransform* rect = UiFactory::CreateRect("AppearItem", parent);
    rect->Place({0, 0}, {0, 0}, {150, 150});
    auto* effect = rect->gameObject().AddComponent<BoosterSuggestEffect>();
    UiImage* glow = UiFactory::CreateImage("Glow", &rect->transform(), UiSprites::SoftCircle(64), {1, 0.95f, 0.5f, 0.9f});
    glow->Rect()->Place({0.5f, 0.5f}, {0, 0}, {230, 230});
    glow->SetRaycastTarget(false);
    effect->iconImage = Icon("Icon", &rect->transform(), "saw", {0.5f, 0.5f}, {0, 0}, 130);
    // Set on this template alone; the moving and collide items leave the default.
    effect->popOnEnable = true;
    return &rect->gameObject();
  };
}

// The flying item has no icon, only a white core with the trailing sparks, which are reached
// through the effect member.
ObjectPoolPatternExample::PoolTemplate MovingTemplate() {
  return [](Transform* parent) {
    RectTransform* rect = UiFactory::CreateRect("MovingItem", parent);
    rect->Place({0, 0}, {0, 0}, {60, 60});
    auto* effect = rect->gameObject().AddComponent<BoosterSuggestEffect>();
    UiImage* core = UiFactory::CreateImage("Core", &rect->transform(), UiSprites::SoftCircle(64), {1, 1, 1, 1});
    core->Rect()->Place({0.5f, 0.5f}, {0, 0}, {70, 70});
    core->SetRaycastTarget(false);
    effect->effect = Sparks(&rect->transform(), true);
    return &rect->gameObject();
  };
}

ObjectPoolPatternExample::PoolTemplate CollideTemplate() {
  return [](Transform* parent) {
    RectTransform* rect = UiFactory::CreateRect("CollideItem", parent);
    rect->Place({0, 0}, {0, 0}, {10, 10});
    auto* effect = rect->gameObject().AddComponent<BoosterSuggestEffect>();
    effect->effect = Sparks(&rect->transform(), false);
    // Slightly longer than the longest spark life of 0.7 seconds, so the burst can fade out before
    // the item's time is up.
    effect->lifetimeSeconds = 0.8f;
    return &rect->gameObject();
  };
}

}  // namespace

// Needs the controller from BuildBoosterSlots, with its effect layer already set; without a layer
// the pools get a null parent. The pool names come from the controller's constants, so the lookup
// there and the registration here cannot drift apart.
void AddBoosterEffectPools(ObjectPoolPatternExample::PoolManager& pools, const BoosterPanelController& boosters) {
  Transform* parent = boosters.effectLayer ? &boosters.effectLayer->transform() : nullptr;
  auto add = [&](const char* name, ObjectPoolPatternExample::PoolTemplate make, int size) {
    ObjectPoolPatternExample::PoolInfo info;
    info.poolName = name;
    info.template_ = std::move(make);
    info.poolSize = size;
    info.parent = parent;
    pools.poolInfo.push_back(std::move(info));
  };
  add(BoosterPanelController::kAppearPool, AppearTemplate(), 2);
  add(BoosterPanelController::kMovingPool, MovingTemplate(), 2);
  add(BoosterPanelController::kCollidePool, CollideTemplate(), 2);
}

}  // namespace game
