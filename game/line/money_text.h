#pragma once
// The floating "+N$" text the magnet shows for every collected brick. The
// object flies in the world (it grows to a random size while it rises and
// drifts away, then goes back to its pool "TextMoney"); its label is drawn on
// a screen canvas at the point of the world it has reached, kept whole on
// screen when that point lies past a side; it fades out a moment after the
// flight.

#include <string>

#include <glm/glm.hpp>

#include "engine/core/component.h"

namespace engine {
class Text;
class Transform;
}  // namespace engine

namespace game {

class MoneyText : public engine::Component {
 public:
  // Label size in canvas units at scale 1.
  static constexpr float kFontSize = 92.0f;

  // Scene data: the canvas element the label lives under; unset: no label
  // is drawn (the flight still runs).
  engine::Transform* labelParent = nullptr;

  // Shows `text` in `color` (RGBA, 0..1).
  void SetText(const std::string& text, const glm::vec4& color);
  const std::string& text() const { return text_; }
  const glm::vec4& color() const { return color_; }

  // Grows to `scale` over `scaleSeconds` while it moves to `target` over
  // `moveSeconds`; when the move ends it returns to its pool.
  void Fly(float scale, float scaleSeconds, const glm::vec3& target, float moveSeconds);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  engine::Text* Label();

  std::string text_;
  glm::vec4 color_{1.0f};
  engine::Text* label_ = nullptr;
};

}  // namespace game
