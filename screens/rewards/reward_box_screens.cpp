/*
 * Builds the two reward-box popups in code: one that shows the progress and offers a video, and
 * one that shows what an opened box gave. Each builder makes a frame, attaches the controller,
 * fills the body and hands the controller the widgets it will update. Both share the tile row and
 * the glowing box picture. The buttons call back into the controller, and the finished popup is
 * returned for the caller to keep.
 */
#include "screens/rewards/reward_box_screens.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_sprites.h"
#include "screens/meta/popup_frame.h"
#include "screens/rewards/reward.h"
#include "screens/rewards/reward_popup_canvas.h"
#include "screens/rewards/reward_sprites.h"
#include "screens/rewards/reward_video_popup.h"
#include "screens/ui/screen_style.h"

namespace screens {

using engine::RectTransform;
using engine::TextAnchor;
using engine::Transform;
using engine::UiFactory;
using engine::UiImage;
using namespace style;

namespace {

// A row of reward tiles; only the box's rewards show.
RewardPanelController* Rewards(Transform* body, float y) {
  RectTransform* row = UiFactory::CreateRect("Rewards", body);
  row->Place({0.5f, 0.5f}, {0, y}, {860, 250});
  // The layout sets the tiles' places, so they get only a size. Four 190-unit tiles with 24
  // between them take 832 of the row's 860 units.
  auto* layout = row->gameObject().AddComponent<engine::HorizontalLayoutGroup>();
  layout->SetSpacing(24);
  // Leaves each tile its own height of 236 instead of fitting it to the 250-unit row.
  layout->SetControlCrossSize(false);
  layout->SetChildAlignment(TextAnchor::MiddleCenter);
  auto* panel = row->gameObject().AddComponent<RewardPanelController>();
  for (int i = 0; i < RewardBoxScreens::kTiles; ++i) {
    RectTransform* rt = UiFactory::CreateRect("Reward" + std::to_string(i + 1), &row->transform());
    rt->SetSizeDelta({190, 236});
    auto* tile = rt->gameObject().AddComponent<Reward>();
    // Created before the picture and the plate so that it lies behind them.
    UiImage* back = UiFactory::CreatePanel("Panel", &rt->transform(), kRow, 36);
    back->Rect()->Stretch();
    back->SetRaycastTarget(false);
    tile->imageBooster = UiFactory::CreateImage("Picture", &rt->transform());
    tile->imageBooster->Rect()->Place({0.5f, 0.5f}, {0, 24}, {150, 150});
    tile->imageBooster->SetPreserveAspect(true);
    tile->imageBooster->SetRaycastTarget(false);
    tile->imageAmount = UiFactory::CreatePanel("AmountPlate", &rt->transform(), {0.16f, 0.14f, 0.30f, 0.85f}, 26);
    tile->imageAmount->Rect()->Place({0.5f, 0}, {0, 14}, {160, 60});
    tile->imageAmount->SetRaycastTarget(false);
    // A child of the plate, so hiding the plate hides the amount with it.
    tile->textAmount = Value("Amount", &tile->imageAmount->transform(), "", 44, kYellow, TextAnchor::MiddleCenter);
    tile->textAmount->Rect()->Stretch(6, 2, 6, 2);
    tile->spriteMoney = RewardSprites::Money();
    // Every tile starts hidden; the popup has to switch on those it fills.
    rt->gameObject().SetActive(false);
    // Creation order is the list order, which has to match the order of the box's entries.
    panel->lstReward.push_back(tile);
  }
  return panel;
}

// The box picture with a glow behind it.
void BoxPicture(Transform* body, float y, float size) {
  // Added before the icon so it stays behind it, and 1.8 times as large so it shows around the
  // edge: a 230-unit box gets a 414-unit glow.
  UiImage* glow = UiFactory::CreateImage("Glow", body, engine::UiSprites::SoftCircle(128), {1.0f, 0.86f, 0.35f, 0.9f});
  glow->Rect()->Place({0.5f, 0.5f}, {0, y}, {size * 1.8f, size * 1.8f});
  glow->SetRaycastTarget(false);
  Icon("Box", body, "gift", {0.5f, 0.5f}, {0, y}, size);
}

}  // namespace

RewardVideoPopup* RewardBoxScreens::BuildVideoPopup(Transform* canvas) {
  PopupFrame frame = PopupFrame::Build(canvas, "RewardVideo", {940, 1180}, "box.title", kBlue, true);
  auto* popup = frame.Attach<RewardVideoPopup>();
  Transform* body = &frame.body->transform();

  BoxPicture(body, 340, 230);
  Label("Hint", body, "box.hint", 50, kInk, TextAnchor::MiddleCenter, {0, 0, 0, 0})
      ->Rect()->Place({0.5f, 0.5f}, {0, 150}, {820, 70});
  UiImage* strip = UiFactory::CreatePanel("PanelRectangle", body, {0.16f, 0.14f, 0.30f, 0.12f}, 30);
  // Room for ten indicators: ten of 40 units with gaps of 8 take 472 of the 500.
  strip->Rect()->Place({0.5f, 0.5f}, {0, 60}, {500, 85});
  strip->SetRaycastTarget(false);
  auto* layout = strip->gameObject().AddComponent<engine::HorizontalLayoutGroup>();
  layout->SetSpacing(8);
  layout->SetControlCrossSize(false);
  layout->SetChildAlignment(TextAnchor::MiddleCenter);
  // The popup gets the strip's rectangle as well as the cells, since the number of indicators
  // depends on the box.
  popup->PanelRectangle = strip->Rect();
  // Both states share one sprite, so only the two colours below tell a watched video from one
  // still to watch.
  popup->boxOn = popup->boxOff = engine::UiSprites::RoundedRect(14);
  popup->boxOnColor = kYellow;
  popup->boxOffColor = {0.72f, 0.74f, 0.86f, 1};
  for (int i = 0; i < kIndicators; ++i) {
    UiImage* cell = UiFactory::CreateImage("Rectangle" + std::to_string(i + 1), &strip->transform(), popup->boxOff,
                                           popup->boxOffColor);
    // Slicing keeps the rounded corners in shape when the sprite is drawn at 40 by 58.
    cell->SetType(UiImage::Type::Sliced);
    cell->Rect()->SetSizeDelta({40, 58});
    cell->SetRaycastTarget(false);
    // Cells are stored in strip order, so lighting the first few fills it from one end.
    popup->rectangle.push_back(cell);
  }
  popup->rewardPanelController = Rewards(body, -140);

  engine::Button* watch = Button("WatchButton", body, "", kOrange, {0.5f, 0}, {0, 60}, {480, 150});
  Icon("VideoIcon", &watch->transform(), "video", {0, 0.5f}, {40, 4}, 90);
  // The caption is a separate label because the button also carries an icon. Its inset of 140 on
  // the icon's side is more than the icon's offset of 40 plus its size of 90.
  Label("Label", &watch->transform(), "box.watch", 62, kWhite, TextAnchor::MiddleCenter, Darker(kOrange, 0.45f))
      ->Rect()->Stretch(140, 10, 30, 10);
  // The listener holds a bare pointer to the popup, which relies on the button belonging to that
  // popup and not outliving it.
  watch->onClick.AddListener([popup] { popup->AdsButton(); });
  watch->SetKeyRole(engine::Button::KeyRole::Confirm);
  frame.close->onClick.AddListener([popup] { popup->ClosePopup(); });
  return popup;
}

RewardPopupCanvas* RewardBoxScreens::BuildOpeningPopup(Transform* canvas) {
  // Built with false where the video popup passes true, and frame.close is not used here: Claim is
  // the one button this builder wires up.
  PopupFrame frame = PopupFrame::Build(canvas, "RewardBoxOpen", {940, 1080}, "box.opened", kOrange, false);
  auto* popup = frame.Attach<RewardPopupCanvas>();
  Transform* body = &frame.body->transform();
  BoxPicture(body, 280, 260);
  Label("YouGot", body, "box.you_got", 54, kInk, TextAnchor::MiddleCenter, {0, 0, 0, 0})
      ->Rect()->Place({0.5f, 0.5f}, {0, 70}, {700, 70});
  // The same tile row as in the video popup, so a change to its size or tile count affects both.
  popup->rewardPanelController = Rewards(body, -110);
  engine::Button* claim = Button("ClaimButton", body, "reward.claim", kGreen, {0.5f, 0}, {0, 60}, {480, 150});
  claim->onClick.AddListener([popup] { popup->Claim(); });
  claim->SetKeyRole(engine::Button::KeyRole::Confirm);
  return popup;
}

}  // namespace screens
