#pragma once
// The line over the screen that follows a custom picture being made ("Building
// a wall of cat.png: cropping (3/6)"), then says it is ready or why it was
// refused, for a few seconds. It never takes a tap.

#include "engine/core/component.h"

namespace engine {
class GameObject;
class Text;
class UiImage;
}  // namespace engine

namespace screens {

class PictureStatusLine : public engine::Component {
 public:
  static constexpr double kReadySeconds = 4.0;
  static constexpr double kRefusedSeconds = 6.0;

  // Scene data.
  engine::GameObject* panel = nullptr;
  engine::UiImage* background = nullptr;
  engine::Text* text = nullptr;

 protected:
  void Update() override;
};

}  // namespace screens
