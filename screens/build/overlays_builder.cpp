/*
 * Builds the layers that lie over the regular screens: the tutorial spotlight, the flying coins
 * and minus-amount labels, and the saw tuning panel. Each function creates a canvas, adds a
 * controller component and fills in the parts it works with. BuildEffects reaches into the
 * finished main menu by object path, so the menu has to be built first, and its label pool is
 * registered only if a PoolManager already exists. The spotlight and effects canvases stay active,
 * while the tool canvas starts hidden and has a separate object listening for its key.
 */
#include "engine/core/game_object.h"
#include "engine/core/text_format.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/mesh_effects.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/spotlight_overlay.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_sprites.h"
#include "game/bricks/pool_manager.h"
#include "screens/build/builder_parts.h"
#include "screens/effects/collecting_effect.h"
#include "screens/effects/collecting_effect_manager.h"
#include "screens/effects/spend_money_effect.h"
#include "screens/registry/flexible_canvas.h"
#include "screens/registry/static_canvas_controller.h"
#include "screens/tools/tool_canvas.h"
#include "screens/tools/tool_toggle_key.h"
#include "screens/tutorial/tutorial_canvas_controller.h"
#include "screens/ui/screen_style.h"
#include "screens/widgets/slide_button.h"
#include "screens/widgets/tap_hand.h"

namespace screens::build {

using namespace engine;
using namespace screens::style;
using game::ObjectPoolPatternExample::PoolInfo;
using game::ObjectPoolPatternExample::PoolManager;

namespace {

// A coin of a burst: a shiny coin icon.
CollectingEffect::CoinTemplate CoinTemplate() {
  // Returns a recipe rather than a coin: each call makes a new coin under the given parent. The
  // lambda captures nothing, so it can be stored and called long after this function returns.
  return [](Transform* parent) {
    UiImage* coin = UiFactory::CreateImage("Coin", parent, IconSprite("coin"));
    coin->Rect()->Place({0.5f, 0.5f}, {0, 0}, {76, 76});
    coin->SetPreserveAspect(true);
    coin->SetRaycastTarget(false);
    return &coin->gameObject();
  };
}

// The emitter itself is just a small point at the centre of its parent. Its coins are set to go
// under the container, so they are not children of the emitter.
CollectingEffect* Emitter(const std::string& name, Transform* parent, Transform* container) {
  RectTransform* at = UiFactory::CreateRect(name, parent);
  at->Place({0.5f, 0.5f}, {0, 0}, {10, 10});
  auto* effect = at->gameObject().AddComponent<CollectingEffect>();
  effect->coin = CoinTemplate();
  effect->parent = container;
  effect->Spread = 90;
  return effect;
}

}  // namespace

// The dark layer, its hole and the tapping hand form one tree: the hole and hand are children of
// IrisMask, so switching that off hides them together. The controller goes into FlexibleCanvas,
// not the static registry, and the canvas itself is left active.
void BuildSpotlight(FlexibleCanvas& flexible) {
  Canvas* canvas = ScreenCanvas("Spotlight", kSpotlightOrder);
  auto* spotlight = canvas->gameObject().AddComponent<TutorialCanvasController>();
  // The negative inset makes the dark layer reach 400 units past each canvas edge.
  RectTransform* irisRect = UiFactory::CreateStretched("IrisMask", &canvas->transform(), -400);
  auto* overlay = irisRect->gameObject().AddComponent<SpotlightOverlay>();
  overlay->SetColor({0.02f, 0.03f, 0.1f, 0.74f});
  RectTransform* hole = UiFactory::CreateRect("Unmask", &irisRect->transform());
  // At rest the hole is wider than any phone, so the iris closes in from the edges.
  hole->Place({0.5f, 0.5f}, {0, 0}, {2900, 2900});
  // The overlay cuts its opening from this rect, so moving or resizing the rect is how the
  // spotlight is aimed. At 2900 it exceeds even the diagonal of a 1080 x 2400 screen, about 2632.
  overlay->SetHole(hole);
  RectTransform* hand = UiFactory::CreateRect("ClickAnim", &irisRect->transform());
  hand->Place({0.5f, 0.5f}, {0, 0}, {10, 10});
  hand->gameObject().AddComponent<TapHand>();
  // The icon hangs below and to the right of the hand's own point. With size 170 and offset (30,
  // -90) it spans -55 to 115 across and -175 to -5 in height, so the point lies just above its top
  // edge.
  Icon("Icon", &hand->transform(), "hand", {0.5f, 0.5f}, {30, -90}, 170);
  hand->gameObject().SetActive(false);
  spotlight->unmask = hole;
  spotlight->irisMask = &irisRect->gameObject();
  spotlight->originScale = 1;
  spotlight->clickAnim = &hand->gameObject();
  flexible.tutorialCanvasController = spotlight;
}

// Coins, money, rewards and daily rewards each get their own emitter but share one container, one
// landing target and one amount label. If the menu parts aren't found, the target and label stay
// null and are passed on that way.
void BuildEffects(StaticCanvasController& registry) {
  Canvas* canvas = ScreenCanvas("Effects", kEffectsOrder);
  Transform* root = &canvas->transform();
  // Flying pieces (minus-amount labels) go in here, above everything but notices.
  RectTransform* fx = UiFactory::CreateStretched("Fx", root);

  auto* manager = canvas->gameObject().AddComponent<CollectingEffectManager>();
  // Created after Fx, so flying coins draw over the minus-amount labels.
  RectTransform* coins = UiFactory::CreateStretched("CoinContainer", root);
  // The money pill of the main screen is where money lands unless a popup says otherwise.
  GameObject* moneyCoin = GameObject::Find("MainMenu/UpperPanel/MoneyButton/Coin");
  Transform* target = moneyCoin ? &moneyCoin->transform() : nullptr;
  Text* label = nullptr;
  if (GameObject* money = GameObject::Find("MainMenu/UpperPanel/MoneyButton/Money")) label = money->GetComponent<Text>();
  manager->coinContainer = manager->moneyContainer = manager->moneyRewardContainer = manager->moneyDailyContainer =
      &coins->transform();
  // This is 34: above the popups and the spotlight at 30, yet one below this canvas, so the coins
  // still fly over whatever is lifted.
  manager->liftOrder = kEffectsOrder - 1;
  manager->coinEffect = Emitter("CoinEmitter", root, &coins->transform());
  manager->moneyEffect = Emitter("MoneyEmitter", root, &coins->transform());
  manager->moneyRewardEffect = Emitter("MoneyRewardEmitter", root, &coins->transform());
  manager->moneyDailyEffect = Emitter("MoneyDailyEmitter", root, &coins->transform());
  manager->coinTarget = manager->moneyTarget = manager->moneyRewardTarget = manager->moneyDailyTarget = target;
  manager->targetText = manager->targetTextMoney = manager->targetTextMoneyReward = manager->targetTextMoneyDaily =
      label;

  // Minus-amount labels drop from the money pill.
  auto* spend = canvas->gameObject().AddComponent<SpendMoneyEffect>();
  if (GameObject* money = GameObject::Find("MainMenu/UpperPanel/MoneyButton")) spend->buttonCoin = &money->transform();
  // The pool entry uses the effect's own kPoolName, which ties the two together. Without a
  // PoolManager the entry is simply not added.
  if (PoolManager* pools = PoolManager::Instance()) {
    PoolInfo labels;
    labels.poolName = SpendMoneyEffect::kPoolName;
    labels.poolSize = 4;
    labels.parent = &fx->transform();
    // The template leaves its label inactive, so pooled copies stay invisible until one is put to
    // use. The text is a placeholder.
    labels.template_ = [](Transform* parent) {
      RectTransform* rt = UiFactory::CreateRect("SpendMoney", parent);
      rt->Place({0.5f, 0.5f}, {0, 0}, {300, 80});
      Value("Text", &rt->transform(), "-0", 60, kRed, TextAnchor::MiddleCenter, kWhite);
      rt->gameObject().SetActive(false);
      return &rt->gameObject();
    };
    pools->poolInfo.push_back(labels);
  }
}

// Builds the tuning panel: a base power slider, six number rows with minus and plus buttons, and
// four actions. Its captions are literal text rather than translated keys. All listeners hold a
// raw pointer to the ToolCanvas, which sits on the same canvas as the controls.
void BuildTool() {
  Canvas* canvas = ScreenCanvas("Tool", kToolOrder);
  Transform* root = &canvas->transform();
  auto* tool = canvas->gameObject().AddComponent<ToolCanvas>();

  UiImage* panel = UiFactory::CreatePanel("Panel", root, {0.08f, 0.09f, 0.18f, 0.92f}, 40);
  panel->Rect()->Place({0, 0.5f}, {20, 0}, {640, 1360});
  tool->slideButton = panel->gameObject().AddComponent<SlideButton>();
  tool->slideButton->direction = Direction::LEFT;
  // The panel's right edge is 20 + 640 = 660 units from the screen's left side, so 700 takes it
  // fully out of view.
  tool->slideButton->slideDistance = 700;
  Transform* p = &panel->transform();
  Value("Title", p, "Saw tuning", 54, kYellow)->Rect()->Place({0.5f, 1}, {0, -20}, {600, 70});

  Value("BasePowerLabel", p, "Base power", 36, kWhite, TextAnchor::MiddleLeft)->Rect()->Place({0, 1}, {30, -110}, {300, 50});
  tool->powerLabel = Value("BasePowerValue", p, "0", 36, kYellow, TextAnchor::MiddleRight);
  tool->powerLabel->Rect()->Place({1, 1}, {-30, -110}, {200, 50});
  tool->slider = UiFactory::CreateSlider("BasePowerSlider", p, kOrange, {560, 40});
  RectTransform::Of(tool->slider->gameObject())->Place({0.5f, 1}, {0, -180}, {560, 40});
  tool->slider->SetMinValue(0);
  tool->slider->SetMaxValue(100);
  // Connected after the range is set, so setting the limits doesn't call OnBasePowerChange while
  // the panel is still being built.
  tool->slider->onValueChanged.AddListener([tool](float) { tool->OnBasePowerChange(); });

  // One adjustable number. `field` points at the tool's own pointer member, which lets the loop
  // below store the created text there; `changed` runs after each nudge.
  struct FieldRow {
    const char* name;
    const char* label;
    engine::Text** field;
    float step;
    std::function<void()> changed;
  };
  // The order here is the order on screen. Power and Hardness share one handler, so a nudge to
  // either runs OnPowerChange.
  const FieldRow rows[] = {
      {"FrictionTime", "Friction time", &tool->frictionTimeField, 0.05f, [tool] { tool->OnFrictionTimeChange(); }},
      {"MoveSpeed", "Move speed", &tool->movementSpeedField, 0.1f, [tool] { tool->OnMovementSpeedChange(); }},
      {"FrictionUp", "Friction up", &tool->increaseFrictionField, 1, [tool] { tool->OnIncreaseFricitonChange(); }},
      {"FrictionDown", "Friction down", &tool->decreaseFrictionField, 0.5f, [tool] { tool->OnDecreaseFricitonChange(); }},
      {"Power", "Power", &tool->powerField, 0.05f, [tool] { tool->OnPowerChange(""); }},
      {"Hardness", "Hardness", &tool->hardnessField, 0.05f, [tool] { tool->OnPowerChange(""); }},
  };
  // Rows are 110 tall and 120 apart, so the six tops run from -260 to -860 and the last row ends
  // at -970. The upper action buttons start at -1090, leaving 120 units free.
  float y = -260;
  for (const FieldRow& row : rows) {
    RectTransform* line = UiFactory::CreateRect(row.name, p);
    line->Place({0.5f, 1}, {0, y}, {580, 110});
    Value("Label", &line->transform(), row.label, 34, kWhite, TextAnchor::MiddleLeft)->Rect()->Place({0, 0.5f}, {10, 0}, {240, 60});
    Text* field = Value("Field", &line->transform(), "0", 38, kYellow);
    field->Rect()->Place({1, 0.5f}, {-110, 0}, {130, 60});
    *row.field = field;
    // The table and its rows are gone once this function returns, so the step and callback are
    // copied for the button listeners to keep.
    float step = row.step;
    std::function<void()> changed = row.changed;
    // The displayed text is the stored value: it is parsed, changed by one step and written back.
    // A field at 1 with step 0.5 becomes 0.5 on Minus. The callback comes last so that it finds
    // the new text in place. No range is applied here.
    auto nudge = [field, step, changed](float sign) {
      float value = 0;
      ParseNumber(field->GetText(), value);
      field->SetText(engine::ShortestText(value + sign * step));
      changed();
    };
    Button("Minus", &line->transform(), "", kRed, {1, 0.5f}, {-250, 0}, {90, 90})->onClick.AddListener([nudge] { nudge(-1); });
    Button("Plus", &line->transform(), "", kGreen, {1, 0.5f}, {-10, 0}, {90, 90})->onClick.AddListener([nudge] { nudge(1); });
    // Button takes a translation key, so the plain signs are written into the Label child
    // afterwards. The first letter of the button's name picks the sign.
    for (const char* sign : {"Minus", "Plus"})
      line->transform().Find(sign)->Find("Label")->gameObject().GetComponent<Text>()->SetText(sign[0] == 'M' ? "-" : "+");
    y -= 120;
  }
  // The four actions form a two by two grid, 30 units apart across and 20 apart in height.
  Button("MaxPowerButton", p, "", kOrange, {0.5f, 0}, {-150, 170}, {270, 100})->onClick.AddListener([tool] { tool->MaxPower(); });
  Button("WinButton", p, "", kGreen, {0.5f, 0}, {150, 170}, {270, 100})->onClick.AddListener([tool] { tool->WinLevel(); });
  Button("MoneyButton", p, "", kYellow, {0.5f, 0}, {-150, 50}, {270, 100})->onClick.AddListener([tool] { tool->Money(); });
  Button("CloseButton", p, "", kRed, {0.5f, 0}, {150, 50}, {270, 100})->onClick.AddListener([tool] { tool->CloseTool(); });
  const std::pair<const char*, const char*> captions[] = {
      {"MaxPowerButton", "Max power"}, {"WinButton", "Win"}, {"MoneyButton", "+100K"}, {"CloseButton", "Close"}};
  // Captions are matched by object name, so a button renamed above has to be renamed in this table
  // too.
  for (auto [button, caption] : captions) p->Find(button)->Find("Label")->gameObject().GetComponent<Text>()->SetText(caption);

  tool->openButton = Button("OpenButton", root, "", kPurple, {0, 0.5f}, {0, 0}, {90, 200});
  tool->openButton->transform().Find("Label")->gameObject().GetComponent<Text>()->SetText(">");
  tool->openButton->onClick.AddListener([tool] {
    tool->ShowTool();
    tool->Init();
  });
  // The open button has its own switch besides the canvas, so turning the canvas on doesn't bring
  // it up by itself.
  tool->openButton->gameObject().SetActive(false);
  canvas->gameObject().SetActive(false);

  // The key listener lives on an object of its own because the tool canvas starts inactive, and a
  // component on it would be inactive too.
  GameObject* key = GameObject::Create("ToolKey");
  key->AddComponent<ToolToggleKey>()->tool = tool;
}

}  // namespace screens::build
