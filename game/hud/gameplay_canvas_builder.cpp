/*
 * Assembles the gameplay HUD in code and hands its parts to a GameplayCanvasController, which runs
 * them afterwards. Small helpers each build one piece, and BuildGameplayCanvas creates the
 * controller first and fills in its fields as the pieces appear. Back, Next and the lit stars
 * start hidden, and the controller brings them out during play. ConnectHudToPlayLoop is a separate
 * second step that ties the finished HUD to the pools, the booster controller and the camera
 * through callbacks.
 */
#include "game/hud/gameplay_canvas_builder.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/mesh_effects.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_material.h"
#include "engine/ui/ui_particles.h"
#include "engine/ui/ui_sprites.h"
#include "game/boosters/booster_controller.h"
#include "game/boosters/booster_panel_builder.h"
#include "game/boosters/booster_panel_controller.h"
#include "game/boosters/side_booster_info.h"
#include "game/camera/camera_controller.h"
#include "game/hud/gameplay_canvas_controller.h"
#include "game/hud/reach_star_effect.h"
#include "game/hud/star_script.h"
#include "game/ui/hud_style.h"
#include "game/ui/slide_button.h"

namespace game {
namespace {

using namespace engine;
using namespace game::style;

constexpr glm::vec2 kBarSize{800, 56};
constexpr float kStarSize = 108;

UiParticles* StarBurst(Transform* parent) {
  RectTransform* at = UiFactory::CreateRect("Burst", parent);
  at->Place({0.5f, 0.5f}, {0, 0}, {10, 10});
  auto* burst = at->gameObject().AddComponent<UiParticles>();
  burst->SetSprite(UiSprites::SoftCircle(64));
  auto& s = burst->GetSettings();
  s.burstCount = 28;
  s.speedMin = 250;
  s.speedMax = 700;
  s.sizeMin = 18;
  s.sizeMax = 44;
  s.lifetimeMin = 0.4f;
  s.lifetimeMax = 0.8f;
  s.gravity = -300;
  s.startColor = {1, 0.92f, 0.35f, 1};
  s.endColor = {1, 0.55f, 0.1f, 0};
  burst->SetRaycastTarget(false);
  return burst;
}

// Stacks two icons of the same size: a grey one that stays visible and a coloured one that starts
// inactive until the star is reached. The star is placed at the middle of the bar; the
// controller's SetStarPos later moves it sideways and keeps the height of 6.
StarScript* BuildStar(const std::string& name, Transform* bar) {
  RectTransform* rect = UiFactory::CreateRect(name, bar);
  rect->Place({0.5f, 0.5f}, {0, 6}, {kStarSize, kStarSize});
  auto* star = rect->gameObject().AddComponent<StarScript>();
  UiImage* off = Icon("Off", &rect->transform(), "star", {0.5f, 0.5f}, {0, 0}, kStarSize);
  off->SetMaterial(UiMaterial::Grey());
  off->SetColor({1, 1, 1, 0.9f});
  UiImage* on = Icon("On", &rect->transform(), "star", {0.5f, 0.5f}, {0, 0}, kStarSize);
  on->gameObject().SetActive(false);
  star->off = off;
  star->on = on;
  star->particle = StarBurst(&rect->transform());
  return star;
}

// The level number in a pill at the top.
Text* BuildLevelPill(Transform* root, Text** caption) {
  // Right of the middle: the main menu's money pill keeps the top-left corner during play.
  UiImage* pill = Pill("LevelPill", root, {0.5f, 1}, {40, -56}, {320, 100});
  *caption = Label("LevelCaption", &pill->transform(), "hud.level", 40, kYellow, TextAnchor::MiddleRight);
  (*caption)->Rect()->Stretch(18, 0, 160, 0);
  Text* level = Value("LevelText", &pill->transform(), "1", 66, kWhite, TextAnchor::MiddleLeft);
  // In the pill of width 320 the caption covers 18 to 160 and the number 176 to 302, which leaves
  // a gap of 16 between them.
  level->Rect()->Stretch(176, 0, 18, 0);
  return level;
}

struct Bar {
  Slider* slider;
  RectTransform* rect;
  UiImage* line;
};

Bar BuildProgressBar(Transform* root) {
  UiImage* fill = UiFactory::CreateProgressBar("ProgressBar", root, {0.08f, 0.10f, 0.25f, 0.62f}, kGreen, kBarSize);
  // The factory returns the fill image, so the bar itself is reached through the fill's parent.
  RectTransform* bar = RectTransform::Of(fill->transform().Parent()->gameObject());
  bar->Place({0.5f, 1}, {0, -196}, kBarSize);
  auto* outline = bar->gameObject().AddComponent<Outline>();
  outline->SetEffectColor({1, 1, 1, 0.85f});
  outline->SetEffectDistance({4, 4});
  UiImage* gloss = UiFactory::CreateImage("Gloss", &fill->transform(), UiSprites::RoundedRect(20), {1, 1, 1, 0.28f});
  gloss->Rect()->Stretch(10, 26, 10, 6);
  gloss->SetRaycastTarget(false);
  auto* slider = bar->gameObject().AddComponent<Slider>();
  slider->SetFillRect(fill->Rect());
  // The slider only displays progress: the controller sets its value and the player must not be
  // able to drag it.
  slider->SetInteractable(false);
  slider->SetTransition(Selectable::Transition::None);
  fill->SetFillAmount(0);

  // The pass line: a white post with a flag over the bar.
  UiImage* line = UiFactory::CreateImage("ThresholdLine", &bar->transform(), UiSprites::RoundedRect(4), kWhite);
  // The middle is only a starting place, since SetStarPos moves the line to the pass threshold.
  // The flag is a child of the line and travels with it.
  line->Rect()->Place({0.5f, 0.5f}, {0, 0}, {10, 86});
  line->SetRaycastTarget(false);
  auto* lineShadow = line->gameObject().AddComponent<Shadow>();
  lineShadow->SetEffectColor({0.05f, 0.08f, 0.25f, 0.5f});
  lineShadow->SetEffectDistance({3, -3});
  Icon("Flag", &line->transform(), "check", {0.5f, 0}, {0, -54}, 46);
  return {slider, bar, line};
}

// Prepares the particle emitter for a star's trail and adds the effect component that drives it to
// the HUD object. The emitter goes under the effects layer, so it shares that layer's drawing
// order.
ReachStarEffect* BuildStarTrail(GameObject& hud, RectTransform* effects, GameplayCanvasController* controller) {
  RectTransform* emitterRect = UiFactory::CreateRect("StarTrail", &effects->transform());
  emitterRect->Place({0, 0}, {0, 0}, {10, 10});
  auto* trail = emitterRect->gameObject().AddComponent<UiParticles>();
  trail->SetSprite(UiSprites::SoftCircle(64));
  auto& s = trail->GetSettings();
  s.burstCount = 0;
  // At 90 particles a second living 0.35 to 0.7 seconds, roughly 30 to 60 are visible at a time.
  s.ratePerSecond = 90;
  s.worldSpace = true;
  s.speedMin = 20;
  s.speedMax = 90;
  s.sizeMin = 26;
  s.sizeMax = 52;
  s.lifetimeMin = 0.35f;
  s.lifetimeMax = 0.7f;
  s.gravity = 0;
  s.startColor = {1, 0.95f, 0.45f, 1};
  s.endColor = {1, 0.5f, 0.1f, 0};
  trail->SetRaycastTarget(false);
  // Built switched off, so nothing is emitted while no star is being reached.
  trail->SetEnabled(false);
  auto* effect = hud.AddComponent<ReachStarEffect>();
  effect->gameplayCanvasController = controller;
  effect->effect = trail;
  effect->canvasRectT = hud.GetComponent<RectTransform>();
  return effect;
}

}  // namespace

GameplayCanvasController* BuildGameplayCanvas(const GameplayCanvasOptions& options) {
  Transform* screen = options.parent;
  // Without a given parent the HUD gets a canvas of its own, left inactive while the fields below
  // are being filled in. The controller's Awake and OnEnable read those fields. ShowScreen later
  // activates the HUD together with its parents.
  if (!screen) {
    Canvas* canvas = UiFactory::CreateCanvas("Gameplay", options.sortingOrder, 0);
    canvas->gameObject().SetActive(false);
    screen = &canvas->transform();
  }
  GameObject& hud = UiFactory::CreateStretched("Hud", screen)->gameObject();
  Transform* root = &hud.transform();
  auto* controller = hud.AddComponent<GameplayCanvasController>();

  controller->levelText = BuildLevelPill(root, &controller->levelCaption);
  Bar bar = BuildProgressBar(root);
  controller->slider = bar.slider;
  controller->rectProgressBar = bar.rect;
  controller->line = bar.line;
  controller->mileStone = options.mileStone;
  // One star per milestone, in the same order: the controller pairs starScripts[i] with
  // mileStone[i] when it places and lights them. With the default fractions this makes Star1 to
  // Star3.
  for (size_t i = 0; i < options.mileStone.size(); ++i)
    controller->starScripts.push_back(BuildStar("Star" + std::to_string(i + 1), &bar.rect->transform()));

  // Below the progress bar: the main menu's money pill stays on the top row during play.
  engine::Button* back = IconButton("BackButton", root, "back", kRed, {0, 1}, {36, -300}, 112);
  auto* backSlide = back->gameObject().AddComponent<SlideButton>();
  backSlide->direction = Direction::LEFT;
  backSlide->slideDistance = 260;
  // The raw pointer is enough here because the button sits below the controller's own HUD object.
  back->onClick.AddListener([controller] { controller->Back(); });
  back->SetKeyRole(engine::Button::KeyRole::Back);
  controller->backButton = &back->gameObject();
  controller->backSlideButton = backSlide;
  // Stays hidden until the controller's OnEndTutorial activates it and slides it in.
  back->gameObject().SetActive(false);

  engine::Button* next = Button("NextButton", root, "hud.next", kGreen, {1, 1}, {-36, -300}, {330, 130});
  // The pulse swells it about its middle.
  RectTransform::Of(next->gameObject())->SetPivot({0.5f, 0.5f});
  // With the pivot moved to the middle, the position has to shift by half of the 330 by 130 size,
  // giving (-201, -365). Otherwise the button would stick out past its intended corner.
  RectTransform::Of(next->gameObject())->SetAnchoredPosition({-36 - 165, -300 - 65});
  Icon("Arrow", &next->transform(), "play", {1, 0.5f}, {-8, 4}, 64);
  // The wider right margin of 70 keeps the text clear of the arrow icon.
  if (Transform* label = next->transform().Find("Label"))
    label->gameObject().GetComponent<RectTransform>()->Stretch(20, 8, 70, 8);
  next->onClick.AddListener([controller] { controller->Next(); });
  next->SetKeyRole(engine::Button::KeyRole::Confirm);
  // Once shown, Next keeps calling for the tap with a soft pulse.
  engine::Tweens::PunchScale(next->transform(), {0.08f, 0.08f, 0}, 1.2f, 2, 0.5f).SetLoops(-1);
  controller->nextButton = &next->gameObject();
  // ShowNextButton turns it on later; the controller's Next turns it off again once pressed.
  next->gameObject().SetActive(false);

  RectTransform* effects = UiFactory::CreateStretched("Effects", root);
  BoosterPanelController* boosters = BuildBoosterSlots(root, effects);
  controller->boosterPanelController = boosters;
  // The length slot is optional. The controller checks this pointer for null before each use.
  controller->lengthUpgrapeSlideButton = boosters->lengthButton
                                             ? boosters->lengthButton->gameObject().GetComponent<SlideButton>()
                                             : nullptr;
  controller->boosterPanel = BoosterOfferHolder(*boosters);
  // Later siblings draw on top. The effects layer was created before the booster slots because
  // they need it as an argument, so it is moved to the end to stay above them.
  effects->transform().SetAsLastSibling();
  controller->reachStarEffect = BuildStarTrail(hud, effects, controller);

  return controller;
}

// The callbacks set here keep plain references to the HUD and its slots, so the HUD has to live as
// long as the booster controller and the camera may call them.
void ConnectHudToPlayLoop(GameplayCanvasController& hud, ObjectPoolPatternExample::PoolManager* pools,
                          BoosterController* boosters, CameraController* camera) {
  BoosterPanelController* slots = hud.boosterPanelController;
  if (pools && slots) AddBoosterEffectPools(*pools, *slots);
  if (boosters && slots)
    boosters->onActiveBooster = [slots](BrickScript* brick) { slots->AnnounceBooster(brick); };
  if (!camera) return;
  // The button is looked up at each call, so a missing back button simply makes the call do
  // nothing.
  camera->setBackButtonInteractable = [&hud](bool interactable) {
    if (hud.backButton)
      if (auto* button = hud.backButton->GetComponent<engine::Button>()) button->SetInteractable(interactable);
  };
  // Without slots the camera's callback is left unset by this function.
  if (slots)
    camera->setBoosterSlotsInteractable = [slots](bool interactable) {
      if (interactable) slots->EnableBoosterInteractable();
      else slots->DisableBoosterInteractable();
    };
}

}  // namespace game
