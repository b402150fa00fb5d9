#pragma once
// Pointer events the UI system sends to components. A component receives an
// event by deriving from its handler interface; the event goes to the first
// object, from the one hit upwards, that has an active handler for it.

#include <glm/glm.hpp>

namespace engine {

class GameObject;

struct PointerEventData {
  int pointerId = 0;                 // -1 the mouse, 0 and up touches
  glm::vec2 position{0.0f};          // screen pixels, origin lower left
  glm::vec2 delta{0.0f};             // since the last event of this pointer
  glm::vec2 pressPosition{0.0f};
  GameObject* pointerEnter = nullptr;    // the object hit now
  GameObject* pointerPress = nullptr;    // the object that took the press
  GameObject* pointerDrag = nullptr;     // the object that takes the drag
  GameObject* rawPointerPress = nullptr; // what was hit at the press
  bool dragging = false;
  bool eligibleForClick = false;
  glm::vec2 scrollDelta{0.0f};
  // Set by a handler that wants no handler above it to see the event.
  bool used = false;
};

struct IPointerDownHandler {
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(PointerEventData& event) = 0;
};
struct IPointerUpHandler {
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(PointerEventData& event) = 0;
};
struct IPointerClickHandler {
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(PointerEventData& event) = 0;
};
struct IPointerEnterHandler {
  virtual ~IPointerEnterHandler() = default;
  virtual void OnPointerEnter(PointerEventData& event) = 0;
};
struct IPointerExitHandler {
  virtual ~IPointerExitHandler() = default;
  virtual void OnPointerExit(PointerEventData& event) = 0;
};
struct IBeginDragHandler {
  virtual ~IBeginDragHandler() = default;
  virtual void OnBeginDrag(PointerEventData& event) = 0;
};
struct IDragHandler {
  virtual ~IDragHandler() = default;
  virtual void OnDrag(PointerEventData& event) = 0;
};
struct IEndDragHandler {
  virtual ~IEndDragHandler() = default;
  virtual void OnEndDrag(PointerEventData& event) = 0;
};
// Gets the press position before dragging starts (sliders jump there).
struct IInitializePotentialDragHandler {
  virtual ~IInitializePotentialDragHandler() = default;
  virtual void OnInitializePotentialDrag(PointerEventData& event) = 0;
};
struct IScrollHandler {
  virtual ~IScrollHandler() = default;
  virtual void OnScroll(PointerEventData& event) = 0;
};

}  // namespace engine
