#pragma once
// Where an object is on the screen and whether a player could see or tap it,
// with the reason when not, for the driver's steps and conditions. UI
// elements (objects with a RectTransform) are asked through the UI system;
// scene objects through the main camera.

#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace app::script {

class ScreenProbe {
 public:
  static bool IsUiElement(const engine::GameObject& object);
  // Empty when the object is visible; else why not.
  static std::string WhyNotVisible(engine::GameObject& object);
  // Empty when a tap at the object's screen point would reach it; else why not.
  static std::string WhyNotTappable(engine::GameObject& object);
  // Empty when every control a player could tap lies inside the view and
  // nothing but a full-screen layer (the dimming behind a popup) lies over
  // it; else the controls that stick out or are covered, and by what.
  static std::string ControlsProblem();
  // The point a tap goes to, in screen pixels from the bottom-left: the
  // centre of a UI element's rectangle, or a scene object's position as the
  // main camera sees it.
  static glm::vec2 TapPoint(engine::GameObject& object);
  // The texts the element shows: its own Text, else the active ones below
  // it (a button's label).
  static std::vector<engine::Text*> ShownTexts(engine::GameObject& object);
};

}  // namespace app::script
