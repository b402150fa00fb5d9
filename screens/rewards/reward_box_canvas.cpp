/*
 * Shows how many videos have been watched toward the current reward box. The stored checkpoint is
 * the index of that box, and the stored video count gives the lit indicators. Enabling the widget
 * draws it once and registers SetCheckBox, which redraws on each ChangeAmountVideo event until the
 * widget is disabled.
 */
#include "screens/rewards/reward_box_canvas.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/text_format.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "game/events/event_dispatcher.h"
#include "game/state/playerprefs_manager.h"
#include "screens/rewards/reward_box_data.h"

namespace screens {

using game::EventCallback;
using game::EventDispatcher;
using game::EventID;
using game::PlayerprefsManager;

bool RewardBoxCanvas::isFullReward() const {
  // The checkpoint counts claimed boxes: with 3 boxes, 0 to 2 are valid indexes and 3 means none
  // is left.
  return PlayerprefsManager::CheckPointRewardBox() >= RewardBoxData::Instance().Count();
}

void RewardBoxCanvas::OnEnable() {
  engine::Log::Debug(engine::Format("number Reward Box Data {0}", RewardBoxData::Instance().Count()));
  if (isFullReward()) return;
  EventDispatcher::Instance()->RegisterListener(EventID::ChangeAmountVideo,
                                                EventCallback::Of<&RewardBoxCanvas::SetCheckBox>(this));
  // Draws the present state now, since the listener runs only on the next change.
  SetCheckBox({});
}

void RewardBoxCanvas::OnDisable() {
  if (auto* bus = EventDispatcher::Existing())
    bus->RemoveListener(EventID::ChangeAmountVideo, EventCallback::Of<&RewardBoxCanvas::SetCheckBox>(this));
}

void RewardBoxCanvas::SetCheckBox(const game::EventParam&) {
  // The last box may be claimed while the listener is registered; the index below would then be
  // past the end.
  if (isFullReward()) return;
  const RewardData& box = RewardBoxData::Instance().rewardBoxData[PlayerprefsManager::CheckPointRewardBox()];
  int n = box.numberAds;
  int v = PlayerprefsManager::AmountRewardVideo();
  ShowRectangle(n);
  // The shown count stops at the goal: 7 videos for a box of 5 reads "5/5".
  if (amountReward) amountReward->SetText(v > n ? engine::Format("{0}/{1}", n, n) : engine::Format("{0}/{1}", v, n));
  for (size_t i = 0; i < rectangle.size(); ++i) {
    bool on = int(i) < v;
    rectangle[i]->SetSprite(on ? boxOn : boxOff);
    rectangle[i]->SetColor(on ? boxOnColor : boxOffColor);
  }
}

void RewardBoxCanvas::ShowRectangle(int n) {
  if (PanelRectangle) {
    // Above 10 indicators the strip keeps the width it has. For example, n = 5 gives 270.
    float width = PanelRectangle->SizeDelta().x;
    if (n < 3) width = 150;
    else if (n <= 4) width = 200;
    else if (n <= 6) width = 270;
    else if (n <= 10) width = 360;
    PanelRectangle->SetSizeDelta({width, 85});
  }
  for (size_t i = 0; i < rectangle.size(); ++i) rectangle[i]->gameObject().SetActive(int(i) < n);
}

}  // namespace screens
