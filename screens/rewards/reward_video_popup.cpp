/*
 * Shows progress toward the current reward box and plays rewarded videos that fill it. The box
 * index and the video count live in PlayerprefsManager and are read again on each refresh, so the
 * indicators hold no count of their own. Opening refreshes rewards and strip directly; while the
 * popup exists, ChangeAmountVideo events refresh the strip too. A video that brings the count to
 * the box's numberAds closes the popup, and closing makes the menu check the box.
 */
#include "screens/rewards/reward_video_popup.h"

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "game/events/event_dispatcher.h"
#include "game/state/playerprefs_manager.h"
#include "screens/menu/main_canvas_controller.h"
#include "screens/registry/static_canvas_controller.h"
#include "screens/rewards/reward_grants.h"
#include "sdk/ads/ads_controller.h"

namespace screens {

using game::EventCallback;
using game::EventDispatcher;
using game::EventID;
using game::PlayerprefsManager;

void RewardVideoPopup::OnEnable() {
  TakeBoxes();
  EventDispatcher::Instance()->RegisterListener(EventID::ChangeAmountVideo,
                                                EventCallback::Of<&RewardVideoPopup::SetCheckProgressBar>(this));
}

void RewardVideoPopup::Start() { SetReward(); }

void RewardVideoPopup::OnDestroy() {
  // The bus may already be gone at teardown, in which case there is nothing to unregister from.
  if (auto* bus = EventDispatcher::Existing())
    bus->RemoveListener(EventID::ChangeAmountVideo, EventCallback::Of<&RewardVideoPopup::SetCheckProgressBar>(this));
}

void RewardVideoPopup::OpenPopup() {
  EffectOpen();
  SetReward();
  SetCheckProgressBar({});
  RewardGrants::ShowAdScreen(sdk::AdScreenType::Popup);
}

void RewardVideoPopup::ClosePopup() {
  OffReward();
  EffectClose();
  StaticCanvasController* registry = StaticCanvasController::Instance();
  if (MainCanvasController* menu = registry ? registry->mainCanvasController : nullptr) menu->CheckRewardBox();
  RewardGrants::ShowAdScreen(sdk::AdScreenType::Main);
}

void RewardVideoPopup::SetCheckProgressBar(const game::EventParam&) {
  // This test comes before the lookup because the box index is used below without a range check.
  if (isFullReward()) return;
  const RewardData& box = RewardBoxData::Instance().rewardBoxData[size_t(PlayerprefsManager::CheckPointRewardBox())];
  // With numberAds 5 and 2 videos counted, the strip is 300 wide, indicators 0 to 4 show, and 0
  // and 1 are lit.
  ShowProgressBar(box.numberAds);
  int v = PlayerprefsManager::AmountRewardVideo();
  for (size_t i = 0; i < rectangle.size(); ++i) {
    if (!rectangle[i]) continue;
    bool on = static_cast<int>(i) < v;
    rectangle[i]->SetSprite(on ? boxOn : boxOff);
    rectangle[i]->SetColor(on ? boxOnColor : boxOffColor);
  }
}

void RewardVideoPopup::ShowProgressBar(int n) {
  if (PanelRectangle) {
    float width = PanelRectangle->SizeDelta().x;
    // Above 10 no case matches and the panel keeps its present width.
    if (n < 3) width = 130;
    else if (n <= 4) width = 200;
    else if (n <= 6) width = 300;
    else if (n <= 8) width = 400;
    else if (n <= 10) width = 500;
    PanelRectangle->SetSizeDelta({width, 85});
  }
  for (size_t i = 0; i < rectangle.size(); ++i)
    if (rectangle[i]) rectangle[i]->gameObject().SetActive(static_cast<int>(i) < n);
}

void RewardVideoPopup::AdsButton() {
  auto fail = [](bool) { RewardGrants::ShowAdsNotAvailable(); };
  // The ad may finish after this popup is destroyed, so the callback carries a weak token to test
  // before it touches `this`.
  std::weak_ptr<bool> alive = alive_;
  auto success = [this, alive](bool rewarded) {
    if (!rewarded) return;
    // Counting comes first and needs no popup, so a watched video still counts when the popup is
    // gone.
    RewardGrants::CountRewardVideo();
    int index = PlayerprefsManager::CheckPointRewardBox();
    const auto& boxes = RewardBoxData::Instance().rewardBoxData;
    if (index < 0 || index >= static_cast<int>(boxes.size())) return;
    if (PlayerprefsManager::AmountRewardVideo() != boxes[size_t(index)].numberAds) return;
    // The token must be tested before IsOpen(), which already uses `this`.
    if (!alive.expired() && IsOpen()) ClosePopup();
  };
  sdk::AdsController::Instance().ShowReward2(fail, success, "RewardBox");
}

}  // namespace screens
