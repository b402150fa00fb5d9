#pragma once
// Builders for the usual UI pieces, so screens read as a list of what is on
// them. Every piece is a named object (automation finds it by name); sizes
// and positions are canvas units, set through the returned element's
// RectTransform. Rounded shapes come from UiSprites.

#include <glm/glm.hpp>
#include <memory>
#include <string>

#include "engine/ui/text_layout.h"

namespace engine {

class Button;
class Canvas;
class UiImage;
class RectTransform;
class ScrollRect;
class Slider;
class Sprite;
class Text;
class Toggle;
class Transform;

class UiFactory {
 public:
  // A root canvas scaled from the 1080×1920 portrait reference, matching
  // width (0) or height (1). A width-matching canvas keeps the reference's
  // height on a screen wider than it (CanvasScaler's Expand), so nothing
  // laid out for a phone leaves a tablet's screen.
  static Canvas* CreateCanvas(std::string name, int sortingOrder = 0, float matchWidthOrHeight = 0.5f);
  // An empty element.
  static RectTransform* CreateRect(std::string name, Transform* parent);
  // An element filling its parent (inset by a margin).
  static RectTransform* CreateStretched(std::string name, Transform* parent, float margin = 0);
  static UiImage* CreateImage(std::string name, Transform* parent, std::shared_ptr<Sprite> sprite = nullptr,
                            glm::vec4 color = glm::vec4(1.0f));
  // A rounded, 9-sliced panel.
  static UiImage* CreatePanel(std::string name, Transform* parent, glm::vec4 color, int radiusPixels = 40);
  static Text* CreateText(std::string name, Transform* parent, std::string text, float fontSize,
                          glm::vec4 color = glm::vec4(1.0f), TextAnchor alignment = TextAnchor::MiddleCenter);
  // A rounded button with a darker lip under it and a centred label "Label".
  static Button* CreateButton(std::string name, Transform* parent, std::string label, glm::vec4 color,
                              glm::vec2 size = {360, 130});
  // A sliding switch: a track ("Background") and a knob ("Handle").
  static Toggle* CreateSwitch(std::string name, Transform* parent, glm::vec4 onColor, glm::vec2 size = {150, 76});
  // A slider with a rounded track, a fill ("Fill") and a round handle ("Handle").
  static Slider* CreateSlider(std::string name, Transform* parent, glm::vec4 fillColor, glm::vec2 size = {600, 40});
  // A progress bar: a track with a horizontally filled image ("Fill"), returned.
  static UiImage* CreateProgressBar(std::string name, Transform* parent, glm::vec4 trackColor, glm::vec4 fillColor,
                                  glm::vec2 size = {700, 48});
  // A vertical scroll list: "Viewport" (clipping) holding "Content", whose
  // vertical layout fits its children.
  static ScrollRect* CreateScrollList(std::string name, Transform* parent, glm::vec2 size, float spacing = 16);
  // A full-screen dimming layer that catches every pointer behind a popup.
  static UiImage* CreateDim(std::string name, Transform* parent, float alpha = 0.7f);
};

}  // namespace engine
