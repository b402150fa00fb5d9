#pragma once
// The reward-box progress widget on the main menu: one indicator per video
// the current box needs, lit for the videos already watched, and "v/n".

#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "game/events/event_callback.h"

namespace engine {
class RectTransform;
class Sprite;
class Text;
class UiImage;
}  // namespace engine

namespace screens {

class RewardBoxCanvas : public engine::Component {
 public:
  // Scene data.
  std::vector<engine::UiImage*> rectangle;
  std::shared_ptr<engine::Sprite> boxOn, boxOff;
  glm::vec4 boxOnColor{1.0f}, boxOffColor{1.0f};
  engine::Text* amountReward = nullptr;
  engine::RectTransform* PanelRectangle = nullptr;

  // Every box has been claimed.
  bool isFullReward() const;
  // Handler of ChangeAmountVideo: shows the current box's progress.
  void SetCheckBox(const game::EventParam& param);
  // Sizes the strip for `n` indicators and shows the first `n`.
  void ShowRectangle(int n);

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace screens
