/*
 * Builds the daily-reward popup in code and hands its widgets to the controller. Tile makes one
 * day's widgets and stores them in the public fields of a DayReward; Build frames the popup, sets
 * the panel looks, lays out seven tiles and wires the buttons. Rewards are not filled in here:
 * pictures and amounts start as placeholders. The controller's button and text pointers must be
 * set before its claim buttons are first hidden, which is why that call comes last.
 */
#include "screens/daily/daily_reward_screen.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_sprites.h"
#include "screens/daily/daily_reward_canvas_controller.h"
#include "screens/daily/day_reward.h"
#include "screens/meta/popup_frame.h"
#include "screens/ui/screen_style.h"

namespace screens {

using engine::RectTransform;
using engine::TextAnchor;
using engine::Transform;
using engine::UiFactory;
using engine::UiImage;
using namespace style;

namespace {

constexpr glm::vec2 kTile{270, 330};
// As wide as a full row of normal tiles: three times 270 plus two gaps of 30 makes 870.
constexpr glm::vec2 kLastTile{870, 290};

// The picture is fitted into a square without distortion, and it ignores pointers so that it
// cannot catch a press meant for something else.
UiImage* Picture(const std::string& name, Transform* parent, glm::vec2 position, float size) {
  UiImage* image = UiFactory::CreateImage(name, parent);
  image->Rect()->Place({0.5f, 0.5f}, position, {size, size});
  image->SetPreserveAspect(true);
  image->SetRaycastTarget(false);
  return image;
}

// The box height follows the font size with some room to spare: size 50 gives 65, size 40 gives
// 52.
engine::Text* Amount(const std::string& name, Transform* parent, glm::vec2 position, float size) {
  engine::Text* text = Value(name, parent, "+1", size, kWhite, TextAnchor::MiddleCenter);
  text->Rect()->Place({0.5f, 0.5f}, position, {96, size * 1.3f});
  return text;
}

// Makes the widgets for every kind of reward, whatever this day gives, so one tile can show a
// skin, money or boosters without new objects. Both layouts fill the same DayReward fields; a
// widget added to one branch needs its twin in the other, or the field stays null for those tiles.
DayReward* Tile(Transform* body, int day, glm::vec2 position, bool last) {
  glm::vec2 size = last ? kLastTile : kTile;
  RectTransform* root = UiFactory::CreateRect("Day" + std::to_string(day), body);
  root->Place({0.5f, 0.5f}, position, size);
  auto* tile = root->gameObject().AddComponent<DayReward>();
  Transform* t = &root->transform();

  // The glow is 1.45 times the tile, so it reaches past the panel that covers its middle: a 270
  // wide tile gets a glow of 391.5, about 60 on each side.
  tile->LightEffect = UiFactory::CreateImage("LightEffect", t, engine::UiSprites::SoftCircle(128), {1.0f, 0.85f, 0.3f, 0.9f});
  tile->LightEffect->Rect()->Place({0.5f, 0.5f}, {0, 0}, size * 1.45f);
  tile->LightEffect->SetRaycastTarget(false);
  tile->Panel = UiFactory::CreatePanel("Panel", t, kRow, 36);
  tile->Panel->Rect()->Stretch();

  Label("DayLabel", t, "daily.day", 38, kInk, TextAnchor::MiddleRight, {0, 0, 0, 0})
      ->Rect()->Place({0.5f, 1}, {last ? -330.0f : -22.0f, -14}, {120, 52});
  tile->DayNumber = Value("DayNumber", t, std::to_string(day), 46, kInk, TextAnchor::MiddleLeft, {0, 0, 0, 0});
  tile->DayNumber->Rect()->Place({0.5f, 1}, {last ? -217.0f : 91.0f, -12}, {90, 56});

  if (last) {
    // The skin and the money picture share the left side of the wide tile, and the booster plate
    // takes the right.
    tile->Skin = Picture("Skin", t, {-250, -20}, 210);
    tile->ImageMoney = Picture("ImageMoney", t, {-250, 0}, 150);
    tile->Money = Value("Money", t, "", 54, kYellow, TextAnchor::MiddleCenter);
    tile->Money->Rect()->Place({0.5f, 0.5f}, {-250, -95}, {260, 70});
    tile->PanelBooster = UiFactory::CreatePanel("PanelBooster", t, {0.16f, 0.14f, 0.30f, 0.12f}, 36);
    tile->PanelBooster->Rect()->Place({0.5f, 0.5f}, {150, -10}, {470, 170});
    tile->PanelBooster->SetRaycastTarget(false);
    // Slots 1 and 2 are spaced for a pair, each with its amount 65 to the right. Slots 3 and 4
    // have no amount of their own, and slot 3 nearly covers slot 2, so these places do not suit
    // four pictures at once; DayReward::Arrange spreads them for that case.
    tile->Booster1 = Picture("Booster1", t, {40, 10}, 92);
    tile->Booster2 = Picture("Booster2", t, {190, 10}, 92);
    tile->Booster3 = Picture("Booster3", t, {210, 10}, 92);
    tile->Booster4 = Picture("Booster4", t, {325, 10}, 92);
    tile->AmountBooster1 = Amount("AmountBooster1", t, {105, 10}, 50);
    tile->AmountBooster2 = Amount("AmountBooster2", t, {255, 10}, 50);
    tile->TextAllBooster = Value("TextAllBooster", t, "", 56, kWhite, TextAnchor::MiddleCenter);
    tile->TextAllBooster->Rect()->Place({0.5f, 0.5f}, {150, -68}, {200, 70});
  } else {
    // In a narrow tile the parts are stacked instead: picture, money below it, then the booster
    // plate near the bottom edge.
    tile->Skin = Picture("Skin", t, {0, 8}, 170);
    tile->ImageMoney = Picture("ImageMoney", t, {0, 22}, 126);
    tile->Money = Value("Money", t, "", 50, kYellow, TextAnchor::MiddleCenter);
    tile->Money->Rect()->Place({0.5f, 0.5f}, {0, -58}, {240, 64});
    tile->PanelBooster = UiFactory::CreatePanel("PanelBooster", t, {0.16f, 0.14f, 0.30f, 0.12f}, 26);
    tile->PanelBooster->Rect()->Place({0.5f, 0.5f}, {0, -118}, {244, 68});
    tile->PanelBooster->SetRaycastTarget(false);
    tile->Booster1 = Picture("Booster1", t, {-95, -118}, 60);
    tile->Booster2 = Picture("Booster2", t, {25, -118}, 60);
    tile->Booster3 = Picture("Booster3", t, {-28, -118}, 56);
    tile->Booster4 = Picture("Booster4", t, {28, -118}, 56);
    tile->AmountBooster1 = Amount("AmountBooster1", t, {-38, -118}, 40);
    tile->AmountBooster2 = Amount("AmountBooster2", t, {82, -118}, 40);
    tile->TextAllBooster = Value("TextAllBooster", t, "", 40, kWhite, TextAnchor::MiddleCenter);
    tile->TextAllBooster->Rect()->Place({0.5f, 0.5f}, {0, -64}, {200, 56});
  }
  tile->Star = &Icon("Star", t, "star", {1, 1}, {22, 22}, 76)->gameObject();
  tile->Star->SetActive(false);
  // The claimed shade covers the whole tile and is made after the other widgets, to lie over them.
  // The check is its child, so showing or hiding the shade takes the check along.
  tile->Geted = UiFactory::CreatePanel("Geted", t, {0.10f, 0.12f, 0.28f, 0.62f}, 36);
  tile->Geted->Rect()->Stretch();
  tile->Geted->SetRaycastTarget(false);
  Icon("Check", &tile->Geted->transform(), "check", {0.5f, 0.5f}, {0, 0}, last ? 150 : 130);
  return tile;
}

}  // namespace

DailyRewardCanvasController* DailyRewardScreen::Build(Transform* canvas) {
  PopupFrame frame = PopupFrame::Build(canvas, "DailyReward", {960, 1440}, "daily.title", kPurple, true);
  auto* controller = frame.Attach<DailyRewardCanvasController>();
  Transform* body = &frame.body->transform();

  auto rounded = engine::UiSprites::RoundedRect(36);
  controller->PanelNormalOff = {rounded, {0.90f, 0.91f, 0.97f, 1}};
  controller->PanelNormalOn = {rounded, {1.00f, 0.88f, 0.45f, 1}};
  controller->PanelLastDayOff = {rounded, {0.86f, 0.83f, 0.98f, 1}};
  controller->PanelLastDayOn = {rounded, {1.00f, 0.76f, 0.32f, 1}};

  // Six tiles in two rows of three, around the middle column: i = 0 lands at (-300, 400) and i =
  // 5, with col 2 and row 1, at (300, 40). They are added in day order, so index i of the list
  // holds day i + 1, with the wide tile last at index 6.
  for (int i = 0; i < 6; ++i) {
    int col = i % 3, row = i / 3;
    controller->lstDayReward.push_back(Tile(body, i + 1, {(col - 1) * 300.0f, 400.0f - row * 360.0f}, false));
  }
  controller->lstDayReward.push_back(Tile(body, 7, {0, -310}, true));

  engine::Button* claim = Button("ClaimButton", body, "reward.claim", kGreen, {0.5f, 0}, {-220, 56}, {400, 150});
  // The listeners keep a bare controller pointer, so the controller must live as long as these
  // buttons can be pressed. A factor of 1 claims the plain amounts.
  claim->onClick.AddListener([controller] { controller->Claim(1); });
  claim->SetKeyRole(engine::Button::KeyRole::Confirm);
  engine::Button* x2 = Button("ClaimX2Button", body, "", kOrange, {0.5f, 0}, {220, 56}, {400, 150});
  Icon("VideoIcon", &x2->transform(), "video", {0.5f, 0.5f}, {-70, 4}, 88);
  Value("Label", &x2->transform(), "x2", 72, kWhite, TextAnchor::MiddleLeft, Darker(kOrange, 0.45f))
      ->Rect()->Place({0.5f, 0.5f}, {60, 4}, {150, 100});
  x2->onClick.AddListener([controller] { controller->ClaimX2(); });
  frame.close->onClick.AddListener([controller] { controller->BackToMain(); });
  engine::Text* later = Label("ComeBackText", body, "daily.come_back", 52, kSoftInk, TextAnchor::MiddleCenter,
                              {0, 0, 0, 0});
  later->Rect()->Place({0.5f, 0}, {0, 90}, {840, 90});
  controller->textComeBack = &later->gameObject();
  controller->BtnClaim = &claim->gameObject();
  controller->BtnClaimX2 = &x2->gameObject();
  // Starts with nothing to claim on show, until the controller decides otherwise. The call works
  // on the three objects assigned just above.
  controller->ShowClaimButtons(false);
  return controller;
}

}  // namespace screens
