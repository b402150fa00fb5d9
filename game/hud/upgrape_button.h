#pragma once
// One button of the upgrade panel: the track's next level and its price, or
// a video face when the player is short of money, "MAX" (greyed and inert)
// at the track's cap, and a rising "+5%" note after each purchase.

#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/core/routine.h"

namespace engine {
class Button;
class GameObject;
class Sprite;
class Text;
class UiImage;
class UiMaterial;
}  // namespace engine

namespace game {

class UpgrapeButton : public engine::Component {
 public:
  // Scene data.
  std::shared_ptr<engine::UiMaterial> greyMat;
  engine::Text* priceText = nullptr;
  // Images greyed at the cap.
  std::vector<engine::UiImage*> allImage;
  engine::Button* button = nullptr;
  // The button face: the normal look, or the video look.
  engine::UiImage* buttonImage = nullptr;
  std::shared_ptr<engine::Sprite> normalSprite;
  std::shared_ptr<engine::Sprite> adsImage;
  glm::vec4 normalColor{1.0f};
  glm::vec4 adsColor{1.0f};
  // The label telling the level is free with a video.
  engine::GameObject* freeText = nullptr;
  // The icon's background: normal or video.
  engine::UiImage* iconBg = nullptr;
  std::shared_ptr<engine::Sprite> normalIconBg;
  std::shared_ptr<engine::Sprite> freeIconBg;
  glm::vec4 normalIconColor{1.0f};
  glm::vec4 freeIconColor{1.0f};
  engine::Text* upgrapeLevelText = nullptr;
  // The rising percentage note after a purchase.
  engine::Text* infoUpgradeText = nullptr;
  glm::vec4 levelColor{1.0f};
  glm::vec4 maxColor{0.45f, 0.95f, 0.35f, 1.0f};

  // Run-time state: where the note rests (local position, taken when created).
  glm::vec3 start{0.0f};

  // "{0}$" with the whole price; the level text back to its colour.
  void SetPrice(int price);
  // Shows level index `level` as its number (level + 1).
  void SetLevelText(int level);
  // The video face (free with a video) or the normal face with the price.
  void SetFreePrice(bool isFree);
  // With false: greyed, "MAX" in green, inert, the idle bounce stopped.
  void SetStatus(bool status);
  // Floats "+{value}%" (or "+{value}") up from the button; it goes after 1 s.
  void SetUpgradeText(bool isShow, int value);

  bool IsBouncing() const { return bouncing_; }

 protected:
  void Awake() override;

 private:
  engine::Task<> HideNote();
  engine::RoutineHandle hideRoutine_;
  bool bouncing_ = true;
};

}  // namespace game
