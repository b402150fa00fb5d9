#pragma once
// Slides a row of buttons (or any panel) in and out along one axis (a UI
// element in its anchored position, so the slide survives screen shapes). "Shown"
// is where the element stood when the scene was built; "hidden" is that place
// moved by `slideDistance` in `direction` (canvas units).

#include <functional>

#include "engine/core/component.h"
#include "engine/core/routine.h"
#include "engine/tween/tween.h"

namespace game {

enum class Direction { UP = 0, DOWN = 1, RIGHT = 2, LEFT = 3 };

class SlideButton : public engine::Component {
 public:
  // Scene data.
  Direction direction = Direction::UP;
  float slideDistance = 0;
  float slideDuration = 0.5f;
  // Run-time state.
  float originPosition = 0;
  bool correctedDistance = false;
  bool isShow = false;

  // Slides in from the hidden place; the returned tween (awaitable) ends with
  // the slide, then `onComplete` runs. Already shown: ends at once, and
  // `onComplete` is not called.
  engine::Tween Show(std::function<void()> onComplete = {});
  // Starts sliding out and returns at once. The token is not consulted;
  // `forceReset` jumps back to the shown place once out; `forceHide` slides in no time.
  void Hide(engine::CancellationToken token = {}, bool forceReset = false, bool forceHide = false);
  // Jumps to the shown place and clears isShow.
  void Reset();
  // Once per component: turns the distance for DOWN and LEFT and records the shown place.
  void CorrectDistance();

 protected:
  void Awake() override;

 private:
  bool Vertical() const { return direction == Direction::UP || direction == Direction::DOWN; }
  float Axis() const;
  void SetAxis(float value);
  engine::Tween SlideTo(float goal, float seconds, bool snap);
};

}  // namespace game
