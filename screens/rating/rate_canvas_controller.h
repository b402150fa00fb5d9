#pragma once
// The five-star rating popup. Five stars send the player to the store page;
// one to four stars thank them at once, without leaving the game.

#include <array>
#include <glm/glm.hpp>
#include <memory>

#include "engine/core/routine.h"
#include "screens/popups/base_popup.h"

namespace engine {
class Button;
class GameObject;
class Sprite;
class Text;
class UiImage;
class UiMaterial;
}  // namespace engine

namespace screens {

class RateCanvasController : public BasePopup {
 public:
  struct StarButton {
    engine::Button* button = nullptr;
    engine::UiImage* image = nullptr;
  };

  // Scene data.
  engine::Button* closeRateCanvas = nullptr;
  engine::Button* btnOk = nullptr;
  engine::Button* btnRate = nullptr;
  engine::GameObject* textShow = nullptr;
  engine::GameObject* textThanks = nullptr;
  std::array<StarButton, 5> imgStar{};
  std::shared_ptr<engine::Sprite> star, staroff;
  glm::vec4 starColor{1.0f}, staroffColor{1.0f};
  // How an unlit star is drawn (null: as it is).
  std::shared_ptr<engine::UiMaterial> staroffMaterial;
  // Run-time state: the last star pressed (0-4); 5 means all five.
  int _currentRateIndex = -1;

  // A star button: lights the stars up to `index`.
  void SetStart(int index);
  void Rate();
  void Ok();
  void CloseRatePopup();
  void EnableStarButtons(bool enable);

 protected:
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;

 private:
  engine::Task<> Thanks(float seconds);

  engine::RoutineHandle thanksRoutine_;
  int closeBinding_ = 0, okBinding_ = 0, rateBinding_ = 0;
};

}  // namespace screens
