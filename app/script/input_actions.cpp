#include "app/script/input_actions.h"

#include <algorithm>
#include <optional>

#include "app/object_tree.h"
#include "app/script/screen_probe.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/text_format.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/input/joystick.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace app::script {
namespace {

using engine::NextFrame;
using engine::PointerAction;

// How far a control may move between two frames and still count as holding still, pixels.
constexpr float kStillPixels = 2.0f;
// How long a tap waits for its control to come to rest, seconds of game time.
constexpr float kSettleSeconds = 2.0f;

void Pointer(PointerAction action, glm::vec2 at) {
  engine::UiSystem::InjectPointer(action, at.x, at.y, InputActions::kPointerId);
}

// Events queued now apply at the start of the next frame; a release queued
// with its press applies one frame later still.
engine::Task<> LetInputApply() {
  co_await NextFrame();
  co_await NextFrame();
}

}  // namespace

glm::vec2 InputActions::ToScreenPixels(glm::vec2 fraction) {
  glm::vec2 size(engine::UiSystem::ScreenSize());
  return {fraction.x * size.x, (1.0f - fraction.y) * size.y};
}

engine::Task<std::string> InputActions::Tap(const std::string& nameOrPath) {
  // A player taps what holds still: a button that grows in with its popup
  // or slides in with its panel is tapped once its centre stays where it
  // was the frame before (a tap on a moving one lands beside it).
  const double giveUpAt = engine::Time::GameTime() + kSettleSeconds;
  std::optional<glm::vec2> before;
  for (;;) {
    std::string problem;
    engine::GameObject* object = ObjectTree::FindUnique(nameOrPath, problem);
    if (!object) co_return problem;
    if (std::string why = ScreenProbe::WhyNotTappable(*object); !why.empty()) co_return why;
    glm::vec2 at = ScreenProbe::TapPoint(*object);
    if (before && glm::distance(*before, at) < kStillPixels) {
      Pointer(PointerAction::Down, at);
      Pointer(PointerAction::Up, at);
      co_await LetInputApply();
      co_return std::string();
    }
    if (before && engine::Time::GameTime() >= giveUpAt)
      co_return ObjectTree::Quote(nameOrPath) + " did not hold still for " + engine::ShortestText(kSettleSeconds) +
          " s";
    before = at;
    co_await NextFrame();
  }
}

engine::Task<std::string> InputActions::Drag(const DragStep& step) {
  const glm::vec2 from = ToScreenPixels(step.from), to = ToScreenPixels(step.to);
  Pointer(PointerAction::Down, from);
  co_await NextFrame();
  const double start = engine::Time::GameTime();
  for (;;) {
    double t = step.seconds > 0 ? std::min(1.0, (engine::Time::GameTime() - start) / step.seconds) : 1.0;
    Pointer(PointerAction::Move, from + (to - from) * static_cast<float>(t));
    co_await NextFrame();
    if (t >= 1.0) break;
  }
  Pointer(PointerAction::Up, to);
  co_await NextFrame();
  co_return std::string();
}

engine::Task<std::string> InputActions::HoldJoystick(const JoystickStep& step) {
  std::vector<engine::Joystick*> joysticks = engine::World::FindObjectsOfType<engine::Joystick>();
  if (joysticks.empty()) co_return co_await HoldStick(step);
  engine::Joystick* joystick = nullptr;
  std::string problem;
  for (engine::Joystick* candidate : joysticks) {
    std::string why = ScreenProbe::WhyNotTappable(candidate->gameObject());
    if (why.empty()) {
      joystick = candidate;
      break;
    }
    if (problem.empty()) problem = "the joystick cannot be touched: " + why;
  }
  if (!joystick) co_return problem;

  // A fixed base is touched at its centre; a floating one appears where the
  // finger lands, at the centre of the touch area.
  engine::RectTransform* background = joystick->Background();
  glm::vec2 press = background && !joystick->Floating()
                        ? engine::UiSystem::ScreenRectOf(&background->gameObject()).center()
                        : ScreenProbe::TapPoint(joystick->gameObject());
  Pointer(PointerAction::Down, press);
  co_await NextFrame();
  engine::GameObject& base = background && background->gameObject().ActiveInHierarchy() ? background->gameObject()
                                                                                          : joystick->gameObject();
  engine::UiRect rect = engine::UiSystem::ScreenRectOf(&base);
  float radius = 0.5f * std::min(rect.width, rect.height);
  glm::vec2 held = press + step.direction * radius;
  Pointer(PointerAction::Move, held);
  co_await engine::WaitForSeconds(step.seconds);
  Pointer(PointerAction::Up, held);
  co_await NextFrame();
  co_return std::string();
}

engine::Task<std::string> InputActions::HoldStick(const JoystickStep& step) {
  engine::Log::Debug("script: note: no on-screen joystick is active; holding the controller's left stick instead");
  // The input system rescales the stick's travel past its dead zone to 0..1;
  // pushing this far reads back as the step's direction.
  glm::vec2 stick = step.direction;
  if (float length = glm::length(stick); length > 0) {
    float travel = std::min(1.0f, length);
    stick *= (engine::Input::kStickDeadZone + (1.0f - engine::Input::kStickDeadZone) * travel) / length;
  }
  engine::Input::InjectAxis("leftx", stick.x);
  engine::Input::InjectAxis("lefty", stick.y);
  co_await NextFrame();
  co_await engine::WaitForSeconds(step.seconds);
  engine::Input::InjectAxis("leftx", 0);
  engine::Input::InjectAxis("lefty", 0);
  co_await NextFrame();
  co_return std::string();
}

engine::Task<std::string> InputActions::PressKey(const KeyStep& step) {
  engine::Input::InjectKey(step.key, true);
  if (step.holdSeconds > 0) {
    co_await NextFrame();
    co_await engine::WaitForSeconds(step.holdSeconds);
  }
  engine::Input::InjectKey(step.key, false);
  co_await LetInputApply();
  co_return std::string();
}

}  // namespace app::script
