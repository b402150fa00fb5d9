/*
 * Builds sample screens from the UI toolkit and plays a small input script on one of them. Build
 * picks a scene by name, and scenes stack on each other: the popup is the menu with another canvas
 * above it, the tutorial is the gameplay screen with an overlay. Canvases are layered by their
 * order number, from -10 for the background up to 20 for the tutorial. Tick acts by frame number
 * and reaches the star burst through g_burst, which the gameplay scene sets, so Build has to run
 * before it.
 */
#include "tools/ui-preview/preview_scenes.h"

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/mesh_effects.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/shine.h"
#include "engine/ui/slider.h"
#include "engine/ui/spotlight_overlay.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_factory.h"
#include "engine/ui/ui_sprites.h"
#include "engine/input/joystick.h"
#include "engine/ui/ui_particles.h"
#include "engine/ui/ui_system.h"

namespace preview {
namespace {

using namespace engine;

const glm::vec4 kWhite{1, 1, 1, 1};
const glm::vec4 kInk{0.16f, 0.14f, 0.30f, 1};
const glm::vec4 kGreen{0.36f, 0.80f, 0.30f, 1};
const glm::vec4 kOrange{1.00f, 0.62f, 0.16f, 1};
const glm::vec4 kBlue{0.22f, 0.60f, 1.00f, 1};
const glm::vec4 kRed{0.96f, 0.33f, 0.36f, 1};
const glm::vec4 kPurple{0.47f, 0.36f, 0.95f, 1};
// The alpha of 0.55 lets the background show through the pills.
const glm::vec4 kPill{0.10f, 0.12f, 0.28f, 0.55f};

// Turns a bare name into an asset path, so "coin" loads ui/icons/coin.png.
std::shared_ptr<Sprite> Icon(const std::string& name) { return Sprite::Load("ui/icons/" + name + ".png"); }

// Makes an icon in a square box, keeping the picture's own proportions inside it. It is no raycast
// target, so a press on an icon that lies on a button still reaches the button.
UiImage* IconImage(const std::string& name, Transform* parent, const std::string& icon, glm::vec2 anchor, glm::vec2 pos,
                 float size) {
  UiImage* image = UiFactory::CreateImage(name, parent, Icon(icon));
  image->Rect()->Place(anchor, pos, {size, size});
  image->SetPreserveAspect(true);
  image->SetRaycastTarget(false);
  return image;
}

// Adds an Outline component only when the outline colour has some alpha, so the transparent
// default means plain text. The label is not placed here: callers chain Place or Stretch on the
// returned text's Rect.
Text* Label(const std::string& name, Transform* parent, const std::string& text, float size, glm::vec4 color,
            TextAnchor align, glm::vec4 outline = {0, 0, 0, 0}) {
  Text* t = UiFactory::CreateText(name, parent, text, size, color, align);
  if (outline.a > 0) {
    auto* o = t->gameObject().AddComponent<Outline>();
    o->SetEffectColor(outline);
    o->SetEffectDistance({4, 4});
  }
  return t;
}

// A corner radius of half the height rounds the ends fully: a pill 96 high gets a radius of 48.
UiImage* Pill(const std::string& name, Transform* parent, glm::vec2 anchor, glm::vec2 pos, glm::vec2 size) {
  UiImage* pill = UiFactory::CreatePanel(name, parent, kPill, int(size.y * 0.5f));
  pill->Rect()->Place(anchor, pos, size);
  return pill;
}

void Background(Canvas* canvas) {
  UiImage* sky = UiFactory::CreateImage("Sky", &canvas->transform(), UiSprites::VerticalGradient(), {0.62f, 0.86f, 1.0f, 1});
  sky->Rect()->Stretch();
  UiImage* ground = UiFactory::CreateImage("Ground", &canvas->transform(), nullptr, {0.45f, 0.72f, 0.38f, 1});
  // The ground follows the canvas size through its anchors, from the bottom edge up to 33% of the
  // height. With the anchors apart, the zero size delta below adds nothing to that area.
  ground->Rect()->SetAnchors({0, 0}, {1, 0.33f});
  ground->Rect()->SetSizeDelta({0, 0});
  ground->Rect()->SetAnchoredPosition({0, 0});
}

// Pointers into the scene just built. Which ones are set depends on the scene: slider comes only
// with the popup, shine only with the upgrade panel, while the HUD sets the other two.
struct MenuParts {
  UiImage* progressFill = nullptr;
  UiImage* dial = nullptr;
  Slider* slider = nullptr;
  Shine* shine = nullptr;
};
MenuParts g_parts;

// Builds the part shared by the menu and the gameplay screen. Its elements hang from the edges or
// centre of root by their anchors, so offsets from the top or right edge are negative.
void BuildHud(Transform* root) {
  // Level and money pills along the top.
  UiImage* level = Pill("LevelPill", root, {0.5f, 1}, {0, -70}, {330, 96});
  Label("LevelText", &level->transform(), "LEVEL 12", 54, kWhite, TextAnchor::MiddleCenter)->Rect()->Stretch();

  UiImage* money = Pill("MoneyPill", root, {0, 1}, {40, -70}, {300, 96});
  // At 104 the coin is taller than the 96-unit pill and starts 6 units left of it, so it sticks
  // out on purpose.
  IconImage("Coin", &money->transform(), "coin", {0, 0.5f}, {-6, 0}, 104);
  Text* amount = Label("MoneyText", &money->transform(), "12.5K", 52, kWhite, TextAnchor::MiddleCenter);
  // The left inset of 90 keeps the amount clear of most of the coin and leaves 300 - 90 - 10 = 200
  // units for the text.
  amount->Rect()->Stretch(90, 0, 10, 0);

  Button* settings = UiFactory::CreateButton("SettingsButton", root, "", kPurple, {110, 110});
  RectTransform::Of(settings->gameObject())->Place({1, 1}, {-40, -62}, {110, 110});
  // The button has an empty caption, so the gear icon is its only label.
  IconImage("Gear", &settings->transform(), "gear", {0.5f, 0.5f}, {0, 2}, 76);

  // The progress bar with its pass marker and stars.
  UiImage* fill = UiFactory::CreateProgressBar("ProgressBar", root, {0.08f, 0.10f, 0.25f, 0.6f}, kGreen, {760, 58});
  // The factory returns the fill, not the whole bar, so the bar is reached as the fill's parent.
  // Everything that must not move with the fill is attached to the bar.
  RectTransform* bar = RectTransform::Of(fill->transform().Parent()->gameObject());
  bar->Place({0.5f, 1}, {0, -200}, {760, 58});
  // The caption "62%" further down is fixed text, so it has to be changed along with this amount.
  fill->SetFillAmount(0.62f);
  g_parts.progressFill = fill;
  UiImage* gloss = UiFactory::CreateImage("Gloss", &fill->transform(), UiSprites::RoundedRect(20), {1, 1, 1, 0.25f});
  gloss->Rect()->Stretch(10, 26, 10, 6);
  gloss->SetType(UiImage::Type::Filled);
  gloss->SetRaycastTarget(false);
  UiImage* marker = UiFactory::CreateImage("ThresholdLine", &bar->transform(), nullptr, {1, 1, 1, 0.9f});
  // The pass mark sits at 80% of the bar, 760 * 0.8 = 608 units from its left end. Its height of
  // 76 against the bar's 58 makes it stand out above and below.
  marker->Rect()->Place({0, 0.5f}, {760 * 0.8f, 0}, {8, 76});
  for (int i = 0; i < 3; ++i) {
    // The stars belong at 30, 60 and 90% of the bar: 228, 456 and 684 units. Taking off 48, half
    // the icon's size, centres each one on its point, so the first box starts at 180.
    float at = 760 * (0.3f + 0.3f * i);
    UiImage* star = IconImage("Star" + std::to_string(i + 1), &bar->transform(), "star", {0, 0.5f}, {at - 48, 4}, 96);
    // A fill of 62% has passed the first two stars but not the one at 90%, so the third is grey.
    // The choice goes by index and does not follow the fill amount.
    if (i == 2) star->SetMaterial(UiMaterial::Grey());
  }
  Label("ProgressText", &bar->transform(), "62%", 40, kWhite, TextAnchor::MiddleCenter, {0.1f, 0.3f, 0.1f, 1})
      ->Rect()
      ->Place({0.5f, 0}, {0, -56}, {300, 50});

  // A booster slot with a radial count-down.
  UiImage* slot = UiFactory::CreatePanel("BoosterSlot", root, {0.12f, 0.14f, 0.32f, 0.75f}, 36);
  // BuildTutorial finds this object by the name "BoosterSlot", so a rename has to be made in both
  // places.
  slot->Rect()->Place({1, 0.5f}, {-30, 260}, {150, 150});
  UiImage* dial = UiFactory::CreateImage("Countdown", &slot->transform(), UiSprites::Circle(128), {1.0f, 0.55f, 0.2f, 0.9f});
  dial->Rect()->Place({0.5f, 0.5f}, {0, 0}, {120, 120});
  // The circle becomes a pie that starts at the top. An amount of 0.35 shows 0.35 * 360 = 126
  // degrees of it.
  dial->SetType(UiImage::Type::Filled);
  dial->SetFillMethod(UiImage::FillMethod::Radial360);
  dial->SetFillOrigin(UiImage::RadialTop);
  dial->SetFillAmount(0.35f);
  g_parts.dial = dial;
  Label("TimeText", &slot->transform(), "0:07", 40, kWhite, TextAnchor::MiddleCenter, kInk)->Rect()->Stretch();
  // The positive offsets push the "x2" mark 10 units right of and 14 above the slot's corner.
  Label("X2", &slot->transform(), "x2", 36, {1, 0.9f, 0.3f, 1}, TextAnchor::UpperRight, kInk)->Rect()->Place({1, 1}, {10, 14}, {90, 50});
}

// Builds four upgrade buttons from a table, so that the normal, free and maxed-out looks appear
// side by side.
void BuildUpgradePanel(Transform* root) {
  UiImage* panel = UiFactory::CreatePanel("UpgrapePanel", root, {1, 1, 1, 0.96f}, 48);
  panel->Rect()->Place({0.5f, 0}, {0, 60}, {1000, 400});
  auto* shadow = panel->gameObject().AddComponent<Shadow>();
  shadow->SetEffectDistance({0, -10});
  shadow->SetEffectColor({0.05f, 0.1f, 0.3f, 0.35f});
  // The flags change only the look and the enabled state. The price is separate text, so "FREE"
  // and "MAX" must be written to agree with them.
  struct Item {
    const char* name;
    const char* title;
    const char* level;
    const char* price;
    const char* icon;
    glm::vec4 color;
    bool free;
    bool max;
  };
  const Item items[] = {
      {"PowerButton", "Power", "Lv 4", "250$", "muscle", kOrange, false, false},
      {"SizeButton", "Size", "Lv 9", "MAX", "saw", kBlue, false, true},
      {"SpeedButton", "Speed", "Lv 2", "FREE", "rocket", kPurple, true, false},
      {"IncomeButton", "Income", "Lv 6", "1.2K$", "cash", kGreen, false, false},
  };
  for (int i = 0; i < 4; ++i) {
    const Item& it = items[i];
    Button* b = UiFactory::CreateButton(it.name, &panel->transform(), "", it.color, {220, 300});
    // Buttons 220 wide at a step of 240 leave gaps of 20. They start at 24, 264, 504 and 744, and
    // the last ends at 964 inside the panel's 1000.
    RectTransform::Of(b->gameObject())->Place({0, 0.5f}, {24 + i * 240.0f, 8}, {220, 300});
    Label("Title", &b->transform(), it.title, 42, kWhite, TextAnchor::UpperCenter, {0, 0, 0, 0.35f})
        ->Rect()->Place({0.5f, 1}, {0, -16}, {210, 56});
    UiImage* icon = UiFactory::CreateImage("IconBg", &b->transform(), UiSprites::Circle(128), {1, 1, 1, 0.3f});
    icon->Rect()->Place({0.5f, 0.5f}, {0, 16}, {110, 110});
    // This disc and the price pill below are decoration, so they let presses through to the
    // button.
    icon->SetRaycastTarget(false);
    IconImage("Icon", &icon->transform(), it.icon, {0.5f, 0.5f}, {0, 0}, 84);
    Label("Level", &b->transform(), it.level, 32, kWhite, TextAnchor::MiddleCenter, {0, 0, 0, 0.4f})
        ->Rect()->Place({0.5f, 0.5f}, {0, -40}, {160, 44});
    // The positive offset hangs the video badge over the button's top right corner.
    if (it.free) IconImage("VideoIcon", &b->transform(), "video", {1, 1}, {14, 14}, 76);
    UiImage* price = UiFactory::CreatePanel("PriceBg", &b->transform(), {0, 0, 0, 0.22f}, 24);
    price->Rect()->Place({0.5f, 0}, {0, 20}, {180, 64});
    price->SetRaycastTarget(false);
    Label("Price", &price->transform(), it.price, 40, it.max ? glm::vec4(0.6f, 1, 0.5f, 1) : kWhite, TextAnchor::MiddleCenter)
        ->Rect()->Stretch();
    if (it.max) {
      b->SetInteractable(false);
      // Greys the images that exist at this moment, so it has to come after the icon, its disc and
      // the price pill are made.
      for (UiImage* image : b->gameObject().GetComponentsInChildren<UiImage>()) image->SetMaterial(UiMaterial::Grey());
    }
    if (i == 3) {
      // Relies on the factory naming the button's front image "Face". The Shine goes on that child
      // rather than on the button itself.
      UiImage* face = b->transform().Find("Face")->gameObject().GetComponent<UiImage>();
      g_parts.shine = face->gameObject().AddComponent<Shine>();
      g_parts.shine->SetLocation(0.45f);
    }
  }
}

// Builds a scrolling list of seven days in which the row index decides the state: the first is
// done, the second can be claimed and the others are locked.
void BuildList(Transform* root) {
  UiImage* frame = UiFactory::CreatePanel("RewardListFrame", root, {0.12f, 0.14f, 0.34f, 0.85f}, 44);
  frame->Rect()->Place({0.5f, 0.5f}, {0, -90}, {820, 560});
  Label("ListTitle", &frame->transform(), "Daily rewards", 50, kWhite, TextAnchor::MiddleCenter, kInk)
      ->Rect()->Place({0.5f, 1}, {0, -16}, {700, 70});
  ScrollRect* list = UiFactory::CreateScrollList("RewardList", &frame->transform(), {780, 450});
  // The list takes up 20 to 470 units from the frame's bottom. The title's box starts at 560 - 16
  // - 70 = 474, so the two just miss each other.
  RectTransform::Of(list->gameObject())->Place({0.5f, 0}, {0, 20}, {780, 450});
  // The three arrays are read with one index, so a new day needs an entry in each of them and a
  // higher loop limit.
  const char* days[] = {"Day 1", "Day 2", "Day 3", "Day 4", "Day 5", "Day 6", "Day 7"};
  const char* rewards[] = {"+500", "+1 000", "Saw skin", "+2 500", "Booster ×2", "+5 000", "Golden crusher"};
  const char* icons[] = {"coin", "money_bag", "saw", "coin", "lightning", "money_bag", "crown"};
  for (int i = 0; i < 7; ++i) {
    UiImage* row = UiFactory::CreatePanel("Row" + std::to_string(i + 1), &list->Content()->transform(),
                                        i == 1 ? glm::vec4(1.0f, 0.85f, 0.35f, 1) : glm::vec4(1, 1, 1, 0.95f), 28);
    // A row gets only a size here, no position. Seven rows of 120 make at least 840 units against
    // a view of 450, so there is something to scroll.
    row->Rect()->SetSizeDelta({760, 120});
    IconImage("Icon", &row->transform(), icons[i], {0, 0.5f}, {20, 0}, 90);
    // In a row of 760 the day's box runs from 124 to 360 and the reward's from 260 to 560. They
    // overlap, but the texts are aligned to opposite sides. The claim button starts at 570, just
    // past the reward.
    Label("Day", &row->transform(), days[i], 44, kInk, TextAnchor::MiddleLeft)->Rect()->Stretch(124, 0, 400, 0);
    Label("Reward", &row->transform(), rewards[i], 40, {0.35f, 0.32f, 0.55f, 1}, TextAnchor::MiddleRight)
        ->Rect()->Stretch(260, 0, 200, 0);
    Button* claim = UiFactory::CreateButton("Claim", &row->transform(), i == 1 ? "Claim" : (i == 0 ? "Done" : "Locked"),
                                            i == 1 ? kGreen : glm::vec4(0.6f, 0.62f, 0.72f, 1), {170, 80});
    RectTransform::Of(claim->gameObject())->Place({1, 0.5f}, {-20, 4}, {170, 80});
    if (i != 1) claim->SetInteractable(false);
    // The test is i > 1 and not i != 1, because the first day is disabled as already done, not
    // locked.
    if (i > 1) IconImage("Lock", &claim->transform(), "lock", {0, 1}, {-20, 20}, 56);
  }
}

void BuildMenu() {
  // The background has its own canvas at order -10, which keeps it behind the main canvas at 0
  // whatever is added there.
  Canvas* background = UiFactory::CreateCanvas("BackgroundCanvas", -10);
  Background(background);
  Canvas* canvas = UiFactory::CreateCanvas("MainCanvas", 0);
  Transform* root = &canvas->transform();
  BuildHud(root);
  BuildList(root);
  BuildUpgradePanel(root);
  Button* play = UiFactory::CreateButton("PlayButton", root, "PLAY", kGreen, {520, 150});
  // The upgrade panel reaches 60 + 400 = 460 units up from the bottom, so the button at 520 leaves
  // a gap of 60.
  RectTransform::Of(play->gameObject())->Place({0.5f, 0}, {0, 520}, {520, 150});
  Joystick* joystick = nullptr;
  (void)joystick;
}

// Builds the whole menu first, so that the dim layer has a real screen to darken. Order 10 puts
// the popup's canvas above the menu's.
void BuildPopup() {
  BuildMenu();
  Canvas* popupCanvas = UiFactory::CreateCanvas("SettingCanvas", 10);
  Transform* root = &popupCanvas->transform();
  UiFactory::CreateDim("Dim", root, 0.65f);
  UiImage* panel = UiFactory::CreatePanel("MainPanel", root, {1, 1, 1, 1}, 56);
  panel->Rect()->Place({0.5f, 0.5f}, {0, 40}, {860, 1000});
  UiImage* header = UiFactory::CreatePanel("Header", &panel->transform(), kPurple, 56);
  // The header sits 40 units above the panel's top edge and so overlaps it. The close button
  // overhangs its corner in the same way.
  header->Rect()->Place({0.5f, 1}, {0, 40}, {700, 130});
  Label("Title", &header->transform(), "Settings", 70, kWhite, TextAnchor::MiddleCenter, {0.2f, 0.12f, 0.5f, 1})
      ->Rect()->Stretch();
  Button* close = UiFactory::CreateButton("CloseButton", &panel->transform(), "X", kRed, {110, 110});
  RectTransform::Of(close->gameObject())->Place({1, 1}, {30, 30}, {110, 110});

  // Each string serves as the visible label and as the start of the object names, such as
  // "SoundRow" and "SoundToggle".
  const char* rows[] = {"Sound", "Vibration", "Music"};
  for (int i = 0; i < 3; ++i) {
    UiImage* row = UiFactory::CreatePanel(std::string(rows[i]) + "Row", &panel->transform(), {0.93f, 0.94f, 0.99f, 1}, 30);
    // Rows step down by 140, to -150, -290 and -430. The third ends at 430 + 116 = 546, above the
    // volume label at 590.
    row->Rect()->Place({0.5f, 1}, {0, -150 - i * 140.0f}, {740, 116});
    Label("Label", &row->transform(), rows[i], 50, kInk, TextAnchor::MiddleLeft)->Rect()->Stretch(36, 0, 200, 0);
    Toggle* toggle = UiFactory::CreateSwitch(std::string(rows[i]) + "Toggle", &row->transform(), kGreen, {150, 76});
    RectTransform::Of(toggle->gameObject())->Place({1, 0.5f}, {-30, 0}, {150, 76});
    // Sound and Vibration are on and Music is off, so the still shows both states of the switch.
    toggle->SetIsOn(i != 2);
  }
  Label("VolumeLabel", &panel->transform(), "Volume", 44, kInk, TextAnchor::MiddleLeft)
      ->Rect()->Place({0.5f, 1}, {0, -590}, {740, 60});
  Slider* slider = UiFactory::CreateSlider("VolumeSlider", &panel->transform(), kBlue, {700, 40});
  RectTransform::Of(slider->gameObject())->Place({0.5f, 1}, {0, -670}, {700, 40});
  slider->SetValue(0.7f);
  g_parts.slider = slider;
  // The accents, quotation marks and long dash go beyond ASCII, so this line tries the font's
  // wider coverage.
  Label("Language", &panel->transform(), "Langue : Français — « Ça va très bien, merci ! »", 38,
        {0.35f, 0.32f, 0.55f, 1}, TextAnchor::MiddleCenter)
      ->Rect()->Place({0.5f, 1}, {0, -760}, {760, 110});
  Button* rate = UiFactory::CreateButton("RateButton", &panel->transform(), "Rate us", kOrange, {420, 130});
  RectTransform::Of(rate->gameObject())->Place({0.5f, 0}, {0, 50}, {420, 130});
}

// Set by BuildGameplay and read by Tick. It stays null in scenes without the gameplay screen,
// hence Tick's check.
UiParticles* g_burst = nullptr;

// The play screen: HUD on top, the steering area below with a finger on it.
void BuildGameplay() {
  Canvas* background = UiFactory::CreateCanvas("BackgroundCanvas", -10);
  Background(background);
  Canvas* canvas = UiFactory::CreateCanvas("GameplayCanvas", 0);
  Transform* root = &canvas->transform();
  BuildHud(root);
  Button* back = UiFactory::CreateButton("BackButton", root, "", kRed, {110, 110});
  RectTransform::Of(back->gameObject())->Place({0, 1}, {40, -200}, {110, 110});
  IconImage("BackIcon", &back->transform(), "back", {0.5f, 0.5f}, {0, 2}, 70);
  Button* next = UiFactory::CreateButton("NextButton", root, "NEXT", kGreen, {300, 120});
  RectTransform::Of(next->gameObject())->Place({1, 1}, {-40, -300}, {300, 120});

  // The image is fully transparent but remains a raycast target, so the lower 45% of the screen
  // can take touches for the joystick added to it below.
  UiImage* area = UiFactory::CreateImage("JoystickPanel", root, nullptr, {0, 0, 0, 0});
  area->Rect()->SetAnchors({0, 0}, {1, 0.45f});
  area->Rect()->SetSizeDelta({0, 0});
  area->Rect()->SetAnchoredPosition({0, 0});
  UiImage* base = UiFactory::CreateImage("Base", &area->transform(), UiSprites::Circle(256), {1, 1, 1, 0.28f});
  base->Rect()->SetSizeDelta({320, 320});
  auto* ring = UiFactory::CreateImage("Ring", &base->transform(), UiSprites::Ring(256, 10), {1, 1, 1, 0.7f});
  ring->Rect()->Stretch();
  // The knob is a child of the base, so it moves along with it. Centred, it has (320 - 140) / 2 =
  // 90 units to the edge of the base.
  UiImage* knob = UiFactory::CreateImage("Knob", &base->transform(), UiSprites::Circle(256), kWhite);
  knob->Rect()->SetSizeDelta({140, 140});
  auto* shadow = knob->gameObject().AddComponent<Shadow>();
  shadow->SetEffectDistance({0, -6});
  shadow->SetEffectColor({0, 0, 0, 0.3f});
  auto* joystick = area->gameObject().AddComponent<Joystick>();
  // The base and the knob are ordinary images. These two calls are what ties them to the joystick.
  joystick->SetBackground(base->Rect());
  joystick->SetHandle(knob->Rect());

  // A star burst by the second star.
  RectTransform* burstAt = UiFactory::CreateRect("StarBurst", root);
  // An offset of -200 from the top centre is the same as the progress bar's, which puts the burst
  // level with the bar.
  burstAt->Place({0.5f, 1}, {0, -200}, {10, 10});
  g_burst = burstAt->gameObject().AddComponent<UiParticles>();
  // The reference matters: a plain auto would fill in a copy and leave the particles with their
  // defaults.
  auto& s = g_burst->GetSettings();
  s.burstCount = 40;
  s.startColor = {1, 0.9f, 0.3f, 1};
  // The end colour has zero alpha, so the stars fade out instead of vanishing at once.
  s.endColor = {1, 0.6f, 0.1f, 0};
  s.speedMin = 300;
  s.speedMax = 900;
  s.sizeMin = 20;
  s.sizeMax = 46;
  Label("Hint", root, "Drag to steer the saw", 52, kWhite, TextAnchor::MiddleCenter, kInk)
      ->Rect()->Place({0.5f, 0}, {0, 900}, {900, 80});
}

// The gameplay screen with the tutorial spotlight on the booster slot.
void BuildTutorial() {
  // The gameplay screen has to exist first, because the booster slot is looked up in it below.
  BuildGameplay();
  Canvas* canvas = UiFactory::CreateCanvas("FlexibleCanvas", 20);
  RectTransform* overlayRect = UiFactory::CreateStretched("IrisMask", &canvas->transform(), -200);
  auto* overlay = overlayRect->gameObject().AddComponent<SpotlightOverlay>();
  overlay->SetColor({0.02f, 0.03f, 0.1f, 0.72f});
  RectTransform* hole = UiFactory::CreateRect("Unmask", &canvas->transform());
  // The slot was created a moment ago and no frame has run yet, so layout is forced here to give
  // CanvasRect a real position.
  UiSystem::UpdateLayout();
  GameObject* slot = GameObject::Find("BoosterSlot");
  UiRect r = slot->GetComponent<RectTransform>()->CanvasRect();
  // Both anchors at the bottom left make the anchored position count from the canvas corner, so
  // the slot's centre in canvas units can be used as it is.
  hole->SetAnchors({0, 0}, {0, 0});
  // At 300 the hole leaves 75 units around each side of the 150-unit slot.
  hole->SetSizeDelta({300, 300});
  hole->SetAnchoredPosition(r.center());
  overlay->SetHole(hole);
  // The hand's box hangs below the slot's centre, from 20 units left of it to 130 right, so the
  // raised finger ends near the centre.
  IconImage("ClickAnim", &canvas->transform(), "hand", {0, 0}, r.center() + glm::vec2(-20, -150), 150);
}

// Shows the same sample text in several fonts, one under the other, each with its name in the top
// right.
void BuildFonts() {
  Canvas* canvas = UiFactory::CreateCanvas("FontCanvas", 0);
  UiImage* bg = UiFactory::CreateImage("Bg", &canvas->transform(), nullptr, {0.2f, 0.5f, 0.85f, 1});
  bg->Rect()->Stretch();
  const char* files[] = {
      "/tmp/fonts/x/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf",
      "/tmp/fonts/x/usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf",
      "/tmp/fonts/x/usr/share/fonts/opentype/mplus/Mplus1-Black.otf",
      "/tmp/fonts/x/usr/share/fonts/opentype/mplus/Mplus2-Black.otf",
      "/tmp/fonts/x/usr/share/fonts/opentype/league-spartan/LeagueSpartan-Black.otf",
      "/tmp/fonts/x/usr/share/fonts/opentype/dosis/Dosis-ExtraBold.otf",
      "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
  };
  // Offsets from the top are negative, so y falls by 260 per font: a box of 200 and a gap of 60.
  // With all seven loaded the last one runs from -1600 to -1800.
  float y = -40;
  for (const char* file : files) {
    auto font = Font::LoadFile(file);
    // A font that did not load is skipped before y changes, so it leaves no gap in the column.
    if (!font) continue;
    Text* t = Label(std::string("Sample"), &canvas->transform(), "LEVEL 12  Claim x15  1.2K$\nÇa va très bien ! Déjà", 64,
                    kWhite, TextAnchor::UpperLeft, kInk);
    t->SetFont(font);
    t->Rect()->Place({0, 1}, {30, y}, {1040, 200});
    Text* name = Label("Name", &canvas->transform(), font->Name(), 28, {1, 1, 0.6f, 1}, TextAnchor::UpperRight);
    name->Rect()->Place({0, 1}, {30, y}, {1020, 40});
    y -= 260;
  }
}

}  // namespace

// Scene names must match exactly. For an unknown name nothing is created and the result is false.
bool Build(const std::string& scene) {
  if (scene == "menu") BuildMenu();
  else if (scene == "popup") BuildPopup();
  else if (scene == "fonts") BuildFonts();
  else if (scene == "gameplay") BuildGameplay();
  else if (scene == "tutorial") BuildTutorial();
  else return false;
  return true;
}

// Called once per frame, before the loop steps.
void Tick(const std::string& scene, int frame) {
  // Part-way through a sweep on the last frame, so the still shows the band.
  if (scene != "gameplay") return;  // the tutorial keeps its hands off
  // Presses at frame 2 and drags to a point 140 units across and 100 along y from the start. No
  // release follows, so the joystick is still held when the picture is taken.
  if (frame == 2) UiSystem::InjectPointer(PointerAction::Down, 420, 420);
  if (frame == 4) UiSystem::InjectPointer(PointerAction::Move, 520, 480);
  if (frame == 5) UiSystem::InjectPointer(PointerAction::Move, 560, 520);
  // With the default 30 frames the burst has been running for 17 frames at the last one. A run of
  // 12 frames or fewer never starts it.
  if (frame == 12 && g_burst) g_burst->Play();
}

}  // namespace preview
