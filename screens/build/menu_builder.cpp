/*
 * Builds four screens in code: the main menu, the joystick, the empty gameplay root and the
 * steering tutorial. Each public function makes a root canvas, hangs widgets under it and stores
 * pointers to them in a controller or the registry. For the menu, BuildMainMenu adds the
 * controller first and passes it to the panel helpers, which fill its fields and connect buttons
 * to its methods. Those listeners hold the controller by reference, so it has to live as long as
 * the buttons. Joystick, gameplay and tutorial canvases end up inactive, while the menu canvas is
 * left on. Other builders look up menu objects by path, so object names matter here.
 */
#include "engine/core/game_object.h"
#include "engine/core/text_format.h"
#include "engine/input/joystick.h"
#include "engine/localization/localized_text.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/mesh_effects.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/shine.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_sprites.h"
#include "game/saw/steering_input.h"
#include "game/state/playerprefs_manager.h"
#include "screens/build/builder_parts.h"
#include "screens/menu/main_canvas_controller.h"
#include "screens/menu/money_btn.h"
#include "screens/popups/ad_clearance.h"
#include "screens/registry/static_canvas_controller.h"
#include "screens/rewards/reward_box_canvas.h"
#include "screens/tutorial/tutorial_panel.h"
#include "screens/ui/screen_style.h"
#include "screens/widgets/slide_button.h"
#include "screens/widgets/tap_hand.h"

namespace screens::build {

using namespace engine;
using namespace screens::style;

namespace {

constexpr glm::vec4 kTeal{0.18f, 0.74f, 0.70f, 1};

// Adds a slide to an object. The distance has to exceed how far the content reaches in from the
// edge it leaves by, or a strip of it stays visible.
SlideButton* Slide(GameObject& object, Direction direction, float distance) {
  auto* slide = object.AddComponent<SlideButton>();
  slide->direction = direction;
  slide->slideDistance = distance;
  return slide;
}

// A round button with its caption under it, in a column of the menu.
engine::Button* SideButton(const std::string& name, Transform* parent, const std::string& icon, glm::vec4 color,
                           const std::string& captionKey, float y) {
  // The button hangs from the top centre of its parent, so y is zero for the first entry and
  // negative for those below. Entries sit 240 apart: 140 for the button, 58 for the caption and 42
  // of air.
  engine::Button* button = IconButton(name, parent, icon, color, {0.5f, 1}, {0, y}, 140);
  Text* caption = Label("Caption", &button->transform(), captionKey, 40);
  caption->Rect()->Place({0.5f, 0}, {0, -58}, {220, 56});
  return button;
}

// This panel hangs from the canvas root rather than from LowerPanel, so none of the menu's slides
// move it. BuildEffects finds the coin, the amount and the button through the path
// MainMenu/UpperPanel/MoneyButton; renaming any of them leaves the coin flight without its target
// or label.
void BuildUpperPanel(MainCanvasController& menu, Transform* root) {
  // The money and settings stay on screen; the menu's upper row is the column below them.
  RectTransform* upper = UiFactory::CreateRect("UpperPanel", root);
  upper->Place({0.5f, 1}, {0, 0}, {1080, 200});

  // The money pill: a coin overlapping its left end and the amount.
  engine::Button* money = UiFactory::CreateButton("MoneyButton", &upper->transform(), "", kPill, {340, 100});
  RectTransform::Of(money->gameObject())->Place({0, 1}, {44, -48}, {340, 100});
  // The factory's own button faces are hidden because the pill and coin below take their place. A
  // part that isn't found is skipped.
  for (const char* part : {"Lip", "Face"})
    if (Transform* t = money->transform().Find(part)) t->gameObject().SetActive(false);
  UiImage* pill = UiFactory::CreatePanel("Pill", &money->transform(), kPill, 50);
  pill->Rect()->Stretch();
  pill->SetRaycastTarget(false);
  // With Face hidden, the pill becomes the graphic the button works on, although it takes no
  // touches itself.
  money->SetTargetGraphic(pill);
  Icon("Coin", &money->transform(), "coin", {0, 0.5f}, {-18, 0}, 116);
  Text* amount = Value("Money", &money->transform(), "0", 58);
  amount->Rect()->Stretch(96, 6, 20, 6);
  auto* moneyBtn = money->gameObject().AddComponent<MoneyBtn>();
  moneyBtn->Money = amount;
  // MoneyBtn and the menu controller share this one text, and BuildEffects later hands the same
  // text to the coin effects.
  menu.dollarText = amount;
  money->onClick.AddListener([&menu] { menu.OpenShop(); });

  engine::Button* settings =
      IconButton("SettingsButton", &upper->transform(), "gear", kPurple, {1, 1}, {-44, -42}, 116);
  settings->onClick.AddListener([&menu] { menu.OpenSettingCanvas(); });
}

// Builds the reward box with its progress strip and the markers for its opening flight. The box is
// a child of the lower panel but not of the sliding column, so it stays put when the column
// leaves. The widget receives the cells and amount, and the menu controller receives the parts
// that take part in the opening.
void BuildRewardBox(MainCanvasController& menu, StaticCanvasController& registry, Transform* lower, Transform* root) {
  engine::Button* box = UiFactory::CreateButton("RewardBox", lower, "", kOrange, {170, 170});
  RectTransform::Of(box->gameObject())->Place({1, 1}, {-44, -200}, {170, 170});
  for (const char* part : {"Lip", "Face", "Label"})
    if (Transform* t = box->transform().Find(part)) t->gameObject().SetActive(false);
  UiImage* glow = UiFactory::CreateImage("Glow", &box->transform(), UiSprites::SoftCircle(128), {1, 0.9f, 0.4f, 0.8f});
  glow->Rect()->Place({0.5f, 0.5f}, {0, 6}, {260, 260});
  glow->SetRaycastTarget(false);
  UiImage* face = Icon("Box", &box->transform(), "gift", {0.5f, 0.5f}, {0, 10}, 150);
  box->SetTargetGraphic(face);
  box->onClick.AddListener([&menu] { menu.OpenRewardVideoPopup(); });

  UiImage* strip = UiFactory::CreatePanel("PanelRectangle", &box->transform(), kPill, 30);
  strip->Rect()->Place({0.5f, 0}, {0, -70}, {200, 85});
  strip->SetRaycastTarget(false);
  auto* widget = box->gameObject().AddComponent<RewardBoxCanvas>();
  widget->PanelRectangle = strip->Rect();
  // Both states use the same rounded sprite, so colour alone tells them apart: yellow for on,
  // faint white for off.
  widget->boxOn = UiSprites::RoundedRect(12);
  widget->boxOff = UiSprites::RoundedRect(12);
  widget->boxOnColor = kYellow;
  widget->boxOffColor = {1, 1, 1, 0.3f};
  // One cell per video the box needs, centred in the strip.
  RectTransform* cells = UiFactory::CreateStretched("Cells", &strip->transform());
  // The margins leave 44 units free at the bottom for the amount. Of the strip's 85 units, 85 - 44
  // - 12 = 29 remain, which is exactly the height of a cell.
  cells->Stretch(12, 44, 12, 12);
  auto* row = cells->gameObject().AddComponent<HorizontalLayoutGroup>();
  row->SetSpacing(8);
  row->SetChildAlignment(TextAnchor::MiddleCenter);
  // The cells are created once and kept in order in the widget's list. The strip is 176 units wide
  // inside its margins: five cells with their gaps take 5 * 26 + 4 * 8 = 162, six would take 196.
  for (int i = 0; i < 10; ++i) {
    UiImage* cell = UiFactory::CreateImage("Cell" + std::to_string(i + 1), &cells->transform(), UiSprites::RoundedRect(12));
    cell->Rect()->SetSizeDelta({26, 29});
    cell->gameObject().AddComponent<LayoutElement>()->SetPreferredWidth(26);
    cell->SetRaycastTarget(false);
    widget->rectangle.push_back(cell);
  }
  Text* amount = Value("Amount", &strip->transform(), "0/0", 36);
  // Anchored along the strip's bottom edge: a width delta of 0 means the full strip width, and the
  // text is 42 high starting 4 above the edge.
  amount->Rect()->SetAnchors({0, 0}, {1, 0});
  amount->Rect()->SetPivot({0.5f, 0});
  amount->Rect()->SetSizeDelta({0, 42});
  amount->Rect()->SetAnchoredPosition({0, 4});
  widget->amountReward = amount;

  // Where the box flies when it opens: the middle of the screen.
  RectTransform* end = UiFactory::CreateRect("EndPointBox", root);
  end->Place({0.5f, 0.5f}, {0, 120}, {10, 10});
  // Unlike the end point, which hangs from the root, the start point is a child of the box and
  // moves with it. Its (0, 10) offset matches the face icon's, so it marks where the icon rests.
  RectTransform* start = UiFactory::CreateRect("StartPointBox", &box->transform());
  start->Place({0.5f, 0.5f}, {0, 10}, {10, 10});
  UiImage* opened = UiFactory::CreateImage("PanelRewardBox", &box->transform(), UiSprites::SoftCircle(128),
                                           {1, 0.95f, 0.6f, 0.9f});
  opened->Rect()->Place({0.5f, 0.5f}, {0, 10}, {320, 320});
  // It was created last, so it would draw over the gift. The first sibling index puts it behind
  // the box's other children.
  opened->transform().SetSiblingIndex(0);
  opened->SetRaycastTarget(false);
  opened->gameObject().SetActive(false);

  menu.RewardBox = &box->gameObject();
  menu.Box = face->Rect();
  menu.PanelRectangle = strip->Rect();
  menu.PanelRewardBox = opened->Rect();
  menu.EndPointBox = end;
  menu.StartPointBox = start;
  registry.rewardBoxCanvasController = nullptr;
}

// The prompt is left active here; the controller gets it as panelRelaxShowFirst and decides when
// it shows. The stretched dim layer covers the whole canvas beneath the card.
void BuildRelaxPrompt(MainCanvasController& menu, Transform* root) {
  RectTransform* prompt = UiFactory::CreateStretched("RelaxPrompt", root);
  UiFactory::CreateDim("Dim", &prompt->transform(), 0.7f);
  UiImage* card = Card("Card", &prompt->transform(), {860, 1000});
  Ribbon("Ribbon", &card->transform(), "relax.title", kTeal, 640);
  Icon("Palm", &card->transform(), "palm", {0.5f, 1}, {0, -130}, 200);
  Text* body = Label("Body", &card->transform(), "relax.body", 46, kInk, TextAnchor::MiddleCenter, {0, 0, 0, 0});
  body->SetFont(Font::Body());
  body->Rect()->Place({0.5f, 1}, {0, -350}, {720, 260});
  engine::Button* on = Button("TurnOnButton", &card->transform(), "relax.turn_on", kGreen, {0.5f, 0}, {0, 180}, {520, 140});
  on->onClick.AddListener([&menu] { menu.ButtonRelaxModeInPopup(); });
  on->SetKeyRole(engine::Button::KeyRole::Confirm);
  engine::Button* later = Button("LaterButton", &card->transform(), "relax.later", kGrey, {0.5f, 0}, {0, 50}, {360, 100});
  later->onClick.AddListener([&menu] { menu.ButtonRelaxModeLater(); });
  later->SetKeyRole(engine::Button::KeyRole::Back);
  menu.panelRelaxShowFirst = &prompt->gameObject();
}

// Splits the lower panel into groups that leave separately: the column goes up, the shop goes
// right and the bottom row goes down. Each group has its own parent rect, so a new widget moves
// with whichever parent it is given.
void BuildLowerPanel(MainCanvasController& menu, StaticCanvasController& registry, Transform* root) {
  RectTransform* lower = UiFactory::CreateStretched("LowerPanel", root);
  registry.lowerMainPanel = &lower->gameObject();
  // The Play button and the upgrades ride above a bottom banner.
  lower->gameObject().AddComponent<AdClearance>();

  // The menu's upper row: the level title and the side column. It slides out
  // whole when the shop or the reward box's opening needs the screen.
  RectTransform* column = UiFactory::CreateStretched("MenuColumn", &lower->transform());
  // The side column starts 200 below the top and is 520 tall, so its foot is 720 down and a slide
  // of 900 clears it.
  menu.UpperSlide = Slide(column->gameObject(), Direction::UP, 900);
  Text* title = Value("LevelTitle", &column->transform(), "", 104);
  title->Rect()->Place({0.5f, 1}, {0, -170}, {640, 130});
  // The stored level counts from zero, so level 0 is shown as 1. The number is read once, while
  // building. SetKey goes through LocalizedText because the title needs an argument as well as a
  // key; BuildMyPictures may replace this key for a custom level.
  engine::LocalizedText::Bind(title, "")->SetKey("menu.level", game::PlayerprefsManager::Level() + 1);
  auto* titleShadow = title->gameObject().AddComponent<Shadow>();
  titleShadow->SetEffectDistance({0, -8});
  titleShadow->SetEffectColor({0.05f, 0.05f, 0.2f, 0.45f});

  UiImage* relax = Pill("RelaxIndicator", &column->transform(), {0.5f, 1}, {0, -300}, {460, 84});
  Icon("Palm", &relax->transform(), "palm", {0, 0.5f}, {14, 0}, 70);
  Label("Text", &relax->transform(), "menu.relax_on", 40)->Rect()->Stretch(90, 6, 24, 6);
  menu.panelRelax = &relax->gameObject();

  RectTransform* side = UiFactory::CreateRect("SideColumn", &column->transform());
  // Holds two entries from here, at 0 and -240. BuildMyPictures adds a third at -480 and looks
  // this column up by name, so it has to run afterwards.
  side->Place({0, 1}, {44, -200}, {170, 520});
  engine::Button* daily = SideButton("DailyRewardButton", &side->transform(), "calendar", kYellow, "menu.daily", 0);
  daily->onClick.AddListener([&menu] { menu.OpenDailyReward(); });
  menu.imageNotify = Dot("Notify", &daily->transform(), {1, 1}, {4, 4});
  engine::Button* relaxButton = SideButton("RelaxButton", &side->transform(), "palm", kTeal, "menu.relax", -240);
  relaxButton->onClick.AddListener([&menu] { menu.TapRelax(); });

  BuildRewardBox(menu, registry, &lower->transform(), root);

  RectTransform* shop = UiFactory::CreateRect("ShopPanel", &lower->transform());
  // The reward box starts at -200, is 170 tall and its strip hangs 70 lower, ending at -440.
  // Starting at -470 leaves 30 units between them.
  shop->Place({1, 1}, {-44, -470}, {170, 250});
  menu.Shop = Slide(shop->gameObject(), Direction::RIGHT, 320);
  engine::Button* shopButton = SideButton("ShopButton", &shop->transform(), "shop", kOrange, "menu.shop", 0);
  shopButton->onClick.AddListener([&menu] { menu.OpenShop(); });

  RectTransform* bottom = UiFactory::CreateRect("BottomRow", &lower->transform());
  // The row is 800 tall, so sliding it down by 900 takes all of it off the screen. Inside, the
  // upgrade slot ends at 50 + 440 = 490 and Play begins at 540.
  bottom->Place({0.5f, 0}, {0, 0}, {1080, 800});
  menu.LowerSlide = Slide(bottom->gameObject(), Direction::DOWN, 900);
  engine::Button* play = Button("PlayButton", &bottom->transform(), "menu.play", kGreen, {0.5f, 0}, {0, 540}, {620, 190});
  play->SetKeyRole(engine::Button::KeyRole::Confirm);
  // The shine goes on the button's front piece, so this relies on the Button helper giving it a
  // child named Face.
  auto* shine = play->transform().Find("Face")->gameObject().AddComponent<Shine>();
  shine->SetLoop(true);
  shine->SetIntervalSeconds(2.2f);
  shine->SetPlayOnEnable(true);
  play->onClick.AddListener([&menu] { menu.PlayButton(); });
  // The upgrade panel of the main screen goes here.
  RectTransform* upgrades = UiFactory::CreateRect("UpgrapePanelSlot", &bottom->transform());
  upgrades->Place({0.5f, 0}, {0, 50}, {1000, 440});
}

}  // namespace

// The controller is added and registered first because the helpers write into it. Later siblings
// draw on top, so the call order is also the layering: the money row lies over the lower panel and
// the relax prompt covers both. Call this before BuildEffects and BuildMyPictures, which look up
// objects made here.
void BuildMainMenu(StaticCanvasController& registry) {
  Canvas* canvas = ScreenCanvas("MainMenu", kMenuOrder);
  auto* menu = canvas->gameObject().AddComponent<MainCanvasController>();
  registry.mainCanvasController = menu;
  registry.canvas = canvas;
  Transform* root = &canvas->transform();
  BuildLowerPanel(*menu, registry, root);
  BuildUpperPanel(*menu, root);
  BuildRelaxPrompt(*menu, root);
}

// Builds the touch stick and, when steering is given, registers it as a source; a null steering
// just skips that step. The canvas has the lowest order, so every other screen canvas lies above
// it.
void BuildJoystick(StaticCanvasController& registry, game::SteeringInput* steering) {
  Canvas* canvas = ScreenCanvas("Joystick", kJoystickOrder);
  // Invisible but still a touch target: this panel catches the finger, while the base, ring and
  // knob have raycasts off so that they don't get in its way.
  UiImage* area = UiFactory::CreateImage("JoystickPanel", &canvas->transform(), nullptr, {0, 0, 0, 0});
  // Covers the full width and the lower 62% of the canvas, about 1190 units of a 1920-unit height.
  // The zero size delta makes the rect match its anchors exactly.
  area->Rect()->SetAnchors({0, 0}, {1, 0.62f});
  area->Rect()->SetSizeDelta({0, 0});
  area->Rect()->SetAnchoredPosition({0, 0});
  UiImage* base = UiFactory::CreateImage("Base", &area->transform(), UiSprites::Circle(256), {1, 1, 1, 0.22f});
  base->Rect()->SetSizeDelta({320, 320});
  base->SetRaycastTarget(false);
  UiImage* ring = UiFactory::CreateImage("Ring", &base->transform(), UiSprites::Ring(256, 10), {1, 1, 1, 0.7f});
  ring->Rect()->Stretch();
  ring->SetRaycastTarget(false);
  UiImage* knob = UiFactory::CreateImage("Knob", &base->transform(), UiSprites::Circle(256), kWhite);
  knob->Rect()->SetSizeDelta({140, 140});
  knob->SetRaycastTarget(false);
  auto* shadow = knob->gameObject().AddComponent<Shadow>();
  shadow->SetEffectDistance({0, -6});
  shadow->SetEffectColor({0, 0, 0, 0.3f});
  auto* joystick = area->gameObject().AddComponent<Joystick>();
  joystick->SetBackground(base->Rect());
  joystick->SetHandle(knob->Rect());
  joystick->SetKeyboardSteering(false);
  // The source reports zero while the joystick is hidden or disabled, so a direction held at that
  // moment can't keep steering. The lambda keeps a raw pointer, so the joystick has to outlive the
  // steering input's use of it.
  if (steering)
    steering->AddSource([joystick] { return joystick->isActiveAndEnabled() ? joystick->Direction() : glm::vec2(0); });
  canvas->gameObject().SetActive(false);
  registry.joystickPanel = &canvas->gameObject();
}

// An empty, inactive canvas between the menu and the tutorial in sorting order. It is reached
// through the registry as the parent for gameplay widgets.
void BuildGameplayRoot(StaticCanvasController& registry) {
  Canvas* canvas = ScreenCanvas("Gameplay", kGameplayOrder);
  canvas->gameObject().SetActive(false);
  registry.gameplayCanvas = &canvas->gameObject();
}

void BuildTutorial(StaticCanvasController& registry) {
  Canvas* canvas = ScreenCanvas("Tutorial", kTutorialOrder);
  Transform* root = &canvas->transform();
  canvas->gameObject().AddComponent<TutorialPanel>();
  UiImage* hint = Pill("Hint", root, {0.5f, 0}, {0, 760}, {900, 120});
  // This canvas sorts above the joystick's, and the hint lies over the area where the player
  // steers, so the pill has to let touches through.
  hint->SetRaycastTarget(false);
  Label("Text", &hint->transform(), "tutorial.steer", 50)->Rect()->Stretch(30, 8, 30, 8);
  RectTransform* hand = UiFactory::CreateRect("Hand", root);
  hand->Place({0.5f, 0}, {40, 470}, {200, 200});
  hand->gameObject().AddComponent<TapHand>();
  Icon("Icon", &hand->transform(), "hand", {0.5f, 0.5f}, {0, 0}, 200);
  canvas->gameObject().SetActive(false);
  registry.tutGO = &canvas->gameObject();
}

}  // namespace screens::build
