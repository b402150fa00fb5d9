#pragma once
// The box-videos popup: how far the current reward box is, what it holds,
// and a button to watch one more video toward it. When the video fills the
// box the popup closes and the main menu opens the box.

#include <memory>
#include <vector>

#include <glm/vec4.hpp>

#include "game/events/event_callback.h"
#include "screens/rewards/reward_list_popup.h"

namespace engine {
class RectTransform;
class Sprite;
class UiImage;
}  // namespace engine

namespace screens {

class RewardVideoPopup : public RewardListPopup {
 public:
  // Scene data.
  std::vector<engine::UiImage*> rectangle;
  std::shared_ptr<engine::Sprite> boxOn, boxOff;
  glm::vec4 boxOnColor{1.0f}, boxOffColor{1.0f};
  engine::RectTransform* PanelRectangle = nullptr;

  // Bound to the menu's box button.
  void OpenPopup();
  void ClosePopup();
  // The video button.
  void AdsButton();
  // Sizes the strip for `n` indicators and shows the first `n`.
  void ShowProgressBar(int index);
  // Handler of ChangeAmountVideo: lights one indicator per counted video.
  void SetCheckProgressBar(const game::EventParam& param);

 protected:
  void OnEnable() override;
  void Start() override;
  void OnDestroy() override;
};

}  // namespace screens
