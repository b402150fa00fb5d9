/*
 * Turns a queue of raw input events into one steady set of values per frame. HandleEvent and the
 * Inject helpers append to the queue; NewFrame clears the previous frame's flags, then applies
 * what it may and puts the rest back. The queries read the result from the single State behind
 * S(). Events queued during a frame therefore stay invisible until the next NewFrame, and the down
 * and up flags last exactly from one NewFrame to the next.
 */
#include "engine/input/input.h"

#include <algorithm>
#include <deque>
#include <map>
#include <set>
#include <string>

#include "engine/core/main_loop.h"

namespace engine {
namespace {

struct PointerState {
  glm::vec2 position{0.0f};
  glm::vec2 delta{0.0f};
  bool held = false;
  bool down = false;  // this frame
  bool up = false;    // this frame
  bool moved = false;
};

// Named on/off switches, used once for keys and once for controller buttons. `held` lasts across
// frames, while `down` and `up` list the changes of this frame. The transparent std::less<> lets
// the lookups take a string_view without building a string.
struct SwitchSet {
  std::set<std::string, std::less<>> held, down, up;
  void NewFrame() {
    down.clear();
    up.clear();
  }
  void Apply(const std::string& name, bool press) {
    if (press) {
      // The insert reports false for a name already held, so a repeated press doesn't raise `down`
      // again. Likewise, a release without a press leaves `up` alone.
      if (held.insert(name).second) down.insert(name);
    } else if (held.erase(name)) {
      up.insert(name);
    }
  }
  bool Held(std::string_view n) const { return held.find(n) != held.end(); }
  bool Down(std::string_view n) const { return down.find(n) != down.end(); }
  bool Up(std::string_view n) const { return up.find(n) != up.end(); }
};

struct State {
  std::deque<InputEvent> queue;
  // Keyed by pointer id: negative for mouse buttons, 0 and up for touches. The sorted order
  // decides which touch counts as first and how GetTouch numbers them.
  std::map<int, PointerState> pointers;
  std::vector<PointerEvent> pointerEvents;
  glm::vec2 mousePosition{0.0f};
  glm::vec2 wheel{0.0f};
  SwitchSet keys, buttons;
  std::map<std::string, float, std::less<>> axes;
  int hookId = 0;
  bool gameInputSuspended = false;
};

State& S() {
  static State state;
  return state;
}

// What an event is about (one pointer, key, button or axis), and whether it
// is a transition (a press or a release) of it.
std::string Subject(const InputEvent& e) {
  // The prefix keeps names from colliding: key "a" becomes "ka" and controller button "a" becomes
  // "ba", so neither holds up the other. Wheel events get an empty subject and are never deferred.
  switch (e.type) {
    case InputEvent::Type::Pointer: return "p" + std::to_string(e.pointerId);
    case InputEvent::Type::Key: return "k" + e.name;
    case InputEvent::Type::ControllerButton: return "b" + e.name;
    case InputEvent::Type::ControllerAxis: return "a" + e.name;
    default: return {};
  }
}

bool IsTransition(const InputEvent& e) {
  return e.type == InputEvent::Type::Key || e.type == InputEvent::Type::ControllerButton ||
         (e.type == InputEvent::Type::Pointer && e.action != PointerAction::Move);
}

void Apply(const InputEvent& e) {
  State& s = S();
  switch (e.type) {
    case InputEvent::Type::Pointer: {
      PointerState& p = s.pointers[e.pointerId];
      // Adds up, so several moves in one frame give their total: from x 10 to 14 and then to 20
      // makes a delta of 10.
      p.delta += e.position - p.position;
      p.position = e.position;
      if (e.action == PointerAction::Down && !p.held) {
        p.held = p.down = true;
        // The jump from the last known position to the press isn't a drag. A new touch starts at
        // (0, 0), so without this its first delta would be its whole screen position.
        p.delta = {0, 0};
      } else if (e.action == PointerAction::Up && p.held) {
        p.held = false;
        p.up = true;
      } else if (e.action == PointerAction::Move) {
        p.moved = true;
      } else {
        return;  // a repeated press or a release without press changes nothing
      }
      s.mousePosition = e.position;
      s.pointerEvents.push_back({e.pointerId, e.action, e.position});
      break;
    }
    case InputEvent::Type::Key: s.keys.Apply(e.name, e.down); break;
    case InputEvent::Type::ControllerButton: s.buttons.Apply(e.name, e.down); break;
    // An axis keeps its last value across frames until another event changes it; NewFrame doesn't
    // clear it.
    case InputEvent::Type::ControllerAxis: s.axes[e.name] = std::clamp(e.value, -1.0f, 1.0f); break;
    case InputEvent::Type::Wheel: s.wheel += e.wheel; break;
  }
}

const PointerState* FirstTouch() {
  // The lowest touch id wins. A touch released this frame still counts, so that
  // GetMouseButtonUp(0) can see its `up` flag before NewFrame erases it.
  for (auto& [id, p] : S().pointers)
    if (id >= 0 && (p.held || p.up)) return &p;
  return nullptr;
}

const PointerState* Pointer(int id) {
  auto it = S().pointers.find(id);
  return it == S().pointers.end() ? nullptr : &it->second;
}

}  // namespace

void Input::Install() {
  if (S().hookId) return;
  // The id doubles as the installed flag, with 0 meaning no hook, so calling Install again adds
  // nothing.
  S().hookId = MainLoop::AddHook(LoopPhase::FrameStart, [] { NewFrame(); });
}

bool Input::Installed() { return S().hookId != 0; }

void Input::Reset() {
  // The hook outlives the reset. If its id were lost, the next Install would add a second one, and
  // the second NewFrame of a frame would wipe the down and up flags set by the first.
  int hook = S().hookId;
  S() = State{};
  S().hookId = hook;
}

void Input::HandleEvent(const InputEvent& event) { S().queue.push_back(event); }

void Input::InjectPointer(PointerAction action, glm::vec2 position, int pointerId) {
  HandleEvent(InputEvent::Pointer(action, position, pointerId));
}
void Input::InjectKey(std::string_view name, bool down) { HandleEvent(InputEvent::Key(std::string(name), down)); }
void Input::InjectButton(std::string_view name, bool down) {
  HandleEvent(InputEvent::Button(std::string(name), down));
}
void Input::InjectAxis(std::string_view name, float value) {
  HandleEvent(InputEvent::Axis(std::string(name), value));
}

void Input::NewFrame() {
  State& s = S();
  s.keys.NewFrame();
  s.buttons.NewFrame();
  s.pointerEvents.clear();
  s.wheel = {0, 0};
  // This must run before the queue is applied: a reused touch id then starts from a fresh
  // PointerState, and the flags cleared here can't be those of new events.
  for (auto it = s.pointers.begin(); it != s.pointers.end();) {
    PointerState& p = it->second;
    // A touch that ended last frame is gone; the mouse stays for hovering.
    if (it->first >= 0 && !p.held) {
      it = s.pointers.erase(it);
      continue;
    }
    p.down = p.up = p.moved = false;
    p.delta = {0, 0};
    ++it;
  }
  // A second transition of the same subject waits for the next frame, and
  // so does everything after it about that subject; other subjects go on.
  std::set<std::string> changed, deferred;
  // Example: press, release and press of "space" queued together take three frames. The first
  // press is applied now, and the other two wait here in order; the next frame applies the release
  // and defers the last press.
  std::deque<InputEvent> later;
  while (!s.queue.empty()) {
    InputEvent e = std::move(s.queue.front());
    s.queue.pop_front();
    std::string subject = Subject(e);
    if (!subject.empty() && (deferred.count(subject) || (IsTransition(e) && changed.count(subject)))) {
      deferred.insert(subject);
      later.push_back(std::move(e));
      continue;
    }
    if (IsTransition(e)) changed.insert(subject);
    Apply(e);
  }
  // The loop has emptied the queue, so nothing is lost. Deferred events stand ahead of those
  // arriving later, which keeps each subject in arrival order.
  s.queue = std::move(later);
}

glm::vec2 Input::MousePosition() { return S().mousePosition; }

bool Input::GetMouseButton(int button) {
  if (S().gameInputSuspended) return false;
  // Maps buttons 0, 1 and 2 to pointer ids -1, -2 and -3, the numbering InputEvent uses.
  const PointerState* p = Pointer(-1 - button);
  if (p && p->held) return true;
  const PointerState* t = button == 0 ? FirstTouch() : nullptr;
  return t && t->held;
}

bool Input::GetMouseButtonDown(int button) {
  if (S().gameInputSuspended) return false;
  const PointerState* p = Pointer(-1 - button);
  if (p && p->down) return true;
  const PointerState* t = button == 0 ? FirstTouch() : nullptr;
  return t && t->down;
}

bool Input::GetMouseButtonUp(int button) {
  if (S().gameInputSuspended) return false;
  const PointerState* p = Pointer(-1 - button);
  if (p && p->up) return true;
  const PointerState* t = button == 0 ? FirstTouch() : nullptr;
  return t && t->up;
}

glm::vec2 Input::MouseScrollDelta() { return S().wheel; }

int Input::TouchCount() {
  if (S().gameInputSuspended) return 0;
  // Includes touches that ended this frame, so a caller looping over GetTouch gets to see their
  // Ended phase.
  int n = 0;
  for (auto& [id, p] : S().pointers)
    if (id >= 0) ++n;
  return n;
}

Touch Input::GetTouch(int index) {
  for (auto& [id, p] : S().pointers) {
    if (id < 0) continue;
    // Counts down past the touches before the wanted one. With ids 0 and 3 down, index 1 skips id
    // 0 and returns id 3, so an index isn't a finger id.
    if (index-- > 0) continue;
    Touch t;
    t.fingerId = id;
    t.position = p.position;
    t.deltaPosition = p.delta;
    // Began outranks Moved: a touch that goes down and moves in the same frame reads Began, with
    // the movement in deltaPosition.
    t.phase = p.down ? Touch::Phase::Began
              : p.up ? Touch::Phase::Ended
              : p.moved ? Touch::Phase::Moved
                        : Touch::Phase::Stationary;
    return t;
  }
  return {};
}

bool Input::IsPointerHeld(int pointerId) {
  const PointerState* p = Pointer(pointerId);
  return p && p->held;
}

// The next NewFrame refills this same vector, so copy any event that must be kept longer.
const std::vector<PointerEvent>& Input::PointerEvents() { return S().pointerEvents; }

void Input::SetGameInputSuspended(bool suspended) { S().gameInputSuspended = suspended; }
bool Input::GameInputSuspended() { return S().gameInputSuspended; }

bool Input::GetKey(std::string_view name) { return !S().gameInputSuspended && S().keys.Held(name); }
bool Input::GetKeyDown(std::string_view name) { return !S().gameInputSuspended && S().keys.Down(name); }
bool Input::GetKeyUp(std::string_view name) { return !S().gameInputSuspended && S().keys.Up(name); }
bool Input::AnyKeyDown() {
  // Controller buttons count as keys here; mouse buttons and touches don't.
  return !S().gameInputSuspended && (!S().keys.down.empty() || !S().buttons.down.empty());
}

bool Input::GetButton(std::string_view name) { return !S().gameInputSuspended && S().buttons.Held(name); }
bool Input::GetButtonDown(std::string_view name) { return !S().gameInputSuspended && S().buttons.Down(name); }
bool Input::GetButtonUp(std::string_view name) { return !S().gameInputSuspended && S().buttons.Up(name); }

float Input::GetAxis(std::string_view name) {
  if (S().gameInputSuspended) return 0.0f;
  auto it = S().axes.find(name);
  return it == S().axes.end() ? 0.0f : it->second;
}

glm::vec2 Input::SteeringVector() {
  // Opposite directions cancel out, and every source adds to the same vector. The reads go through
  // GetKey, GetButton and GetAxis, so the result is zero while game input is suspended.
  glm::vec2 v(0.0f);
  if (GetKey("left") || GetKey("a")) v.x -= 1;
  if (GetKey("right") || GetKey("d")) v.x += 1;
  if (GetKey("up") || GetKey("w")) v.y += 1;
  if (GetKey("down") || GetKey("s")) v.y -= 1;
  if (GetButton("dpleft")) v.x -= 1;
  if (GetButton("dpright")) v.x += 1;
  if (GetButton("dpup")) v.y += 1;
  if (GetButton("dpdown")) v.y -= 1;
  glm::vec2 stick(GetAxis("leftx"), GetAxis("lefty"));
  float length = glm::length(stick);
  if (length > kStickDeadZone) {
    // Rescaled so the stick's travel past the dead zone spans 0..1.
    float scaled = std::min(1.0f, (length - kStickDeadZone) / (1.0f - kStickDeadZone));
    v += stick / length * scaled;
  }
  float total = glm::length(v);
  // Right and up together give (1, 1), scaled to about (0.71, 0.71), so diagonals are no faster.
  // Shorter vectors keep their length for slow steering.
  return total > 1.0f ? v / total : v;
}

bool Input::ConfirmDown() {
  return GetKeyDown("return") || GetKeyDown("keypad enter") || GetKeyDown("space") || GetButtonDown("a") ||
         GetButtonDown("start");
}

bool Input::BackDown() {
  return GetKeyDown("escape") || GetKeyDown("ac back") || GetButtonDown("b") || GetButtonDown("back");
}

}  // namespace engine
