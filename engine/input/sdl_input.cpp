/*
 * Translates SDL events into InputEvents and queues them in Input, which applies them at its next
 * NewFrame. Mouse and finger events pass through Pointer(), which drops presses made outside the
 * game's view; keys, buttons, axes and the wheel go straight to Input. Three static maps and sets
 * remember the open pads, the ids given to fingers and the presses being dropped, and Close()
 * empties them all.
 */
#include "engine/input/sdl_input.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <set>
#include <string>

#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/platform/screen.h"

namespace engine {
namespace {

// Open pads by SDL instance id, which stays the same while a pad is attached, unlike a device
// index. An entry owns its handle, which is closed on removal or in Close().
std::map<SDL_JoystickID, SDL_GameController*>& Pads() {
  static std::map<SDL_JoystickID, SDL_GameController*> pads;
  return pads;
}

// SDL finger ids are arbitrary 64-bit values; touches get small ids in the
// order they go down, reusing the lowest free one.
std::map<SDL_FingerID, int>& Fingers() {
  static std::map<SDL_FingerID, int> fingers;
  return fingers;
}

int FingerSlot(SDL_FingerID finger, bool create) {
  auto& fingers = Fingers();
  if (auto it = fingers.find(finger); it != fingers.end()) return it->second;
  // Any negative result means "not tracked", since touch slots start at 0. Only a finger going
  // down may create a slot.
  if (!create) return -100;
  int slot = 0;
  while (std::any_of(fingers.begin(), fingers.end(), [slot](const auto& f) { return f.second == slot; })) ++slot;
  fingers[finger] = slot;
  return slot;
}

// SDL returns null for a button or axis it has no name for; that becomes an empty string. The
// lambda takes unsigned char because std::tolower is undefined for negative values.
std::string Lower(const char* name) {
  std::string s = name ? name : "";
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return s;
}

// Pointers pressed on a side bar, outside the game's view: the game never
// sees them, down, moves or up.
std::set<int>& BarPresses() {
  static std::set<int> presses;
  return presses;
}

// Hands a pointer event on unless it belongs to a press on a side bar.
void Pointer(PointerAction action, glm::vec2 viewPoint, int id) {
  auto& bar = BarPresses();
  // Only a press is tested against the view. A drag that starts inside and ends on a bar still
  // reaches the game with its release, so nothing stays held.
  if (action == PointerAction::Down && !Screen::InView(viewPoint)) {
    bar.insert(id);
    return;
  }
  // Moves and the release of a dropped press end here, and the release also forgets it. A new
  // press inside the view gets through even if the earlier release never arrived.
  if (bar.count(id)) {
    if (action == PointerAction::Up) bar.erase(id);
    if (action != PointerAction::Down) return;
    bar.erase(id);
  }
  Input::HandleEvent(InputEvent::Pointer(action, viewPoint, id));
}

// The added half aims at the middle of the window pixel instead of its corner.
glm::vec2 MousePoint(int x, int y) { return Screen::FromWindowPoint(float(x) + 0.5f, float(y) + 0.5f); }

void OpenPad(int deviceIndex) {
  if (!SDL_IsGameController(deviceIndex)) return;
  SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
  if (!pad) return;
  SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
  // SDL can announce a pad that Open() has already found. Opening it again only raises SDL's
  // reference count, so this close gives back the extra reference and the first handle stays
  // usable.
  if (Pads().count(id)) {
    SDL_GameControllerClose(pad);
    return;
  }
  Pads()[id] = pad;
  Log::Debug(std::string("input: controller connected: ") + (SDL_GameControllerName(pad) ? SDL_GameControllerName(pad) : "?"));
}

}  // namespace

void SdlInput::Open() {
  // Failure is only a warning: mouse, touch and keyboard work without the controller subsystem.
  if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER) && SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
    Log::Warning(std::string("input: no game controller support: ") + SDL_GetError());
    return;
  }
  for (int i = 0; i < SDL_NumJoysticks(); ++i) OpenPad(i);
}

void SdlInput::Close() {
  for (auto& [id, pad] : Pads()) SDL_GameControllerClose(pad);
  Pads().clear();
  Fingers().clear();
  BarPresses().clear();
}

bool SdlInput::HandleEvent(const void* sdlEvent) {
  const SDL_Event& e = *static_cast<const SDL_Event*>(sdlEvent);
  switch (e.type) {
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) return true;  // touches arrive as fingers
      Pointer(PointerAction::Move, MousePoint(e.motion.x, e.motion.y), -1);
      return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (e.button.which == SDL_TOUCH_MOUSEID) return true;
      // Each mouse button is a pointer of its own, so Input tracks their presses separately; plain
      // motion is reported under -1.
      int id = e.button.button == SDL_BUTTON_LEFT ? -1 : e.button.button == SDL_BUTTON_RIGHT ? -2 : -3;
      auto action = e.type == SDL_MOUSEBUTTONDOWN ? PointerAction::Down : PointerAction::Up;
      Pointer(action, MousePoint(e.button.x, e.button.y), id);
      return true;
    }
    case SDL_MOUSEWHEEL: {
      glm::vec2 steps(float(e.wheel.x), float(e.wheel.y));
      // With flipped ("natural") scrolling SDL reports both axes reversed; negating them restores
      // the usual signs.
      if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) steps = -steps;
      Input::HandleEvent(InputEvent::Wheel(steps));
      return true;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION: {
      if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return true;  // the mouse arrives as the mouse
      // A move or release of a finger whose press wasn't seen gets a negative slot and is dropped
      // below.
      int slot = FingerSlot(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
      if (slot < 0) return true;
      auto action = e.type == SDL_FINGERDOWN ? PointerAction::Down
                    : e.type == SDL_FINGERUP ? PointerAction::Up
                                             : PointerAction::Move;
      Pointer(action, Screen::FromWindowFraction(e.tfinger.x, e.tfinger.y), slot);
      // Freed only after the release has been queued under this slot. A new finger may take the
      // same id at once: Input::NewFrame holds its press back until a frame after the release.
      if (action == PointerAction::Up) Fingers().erase(e.tfinger.fingerId);
      return true;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      // Auto-repeat would count as a press in Input::NewFrame and could push a release queued with
      // it into the next frame.
      if (e.key.repeat) return true;
      // SDL's "Left Shift" becomes "left shift", the form the key queries expect.
      Input::HandleEvent(InputEvent::Key(Lower(SDL_GetKeyName(e.key.keysym.sym)), e.type == SDL_KEYDOWN));
      return true;
    case SDL_CONTROLLERDEVICEADDED:
      // `which` is a device index in this event but an instance id in the removal event below,
      // hence the different handling.
      OpenPad(e.cdevice.which);
      return true;
    case SDL_CONTROLLERDEVICEREMOVED:
      if (auto it = Pads().find(e.cdevice.which); it != Pads().end()) {
        SDL_GameControllerClose(it->second);
        Pads().erase(it);
        Log::Debug("input: controller disconnected");
      }
      return true;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      const char* name = SDL_GameControllerGetStringForButton(SDL_GameControllerButton(e.cbutton.button));
      Input::HandleEvent(InputEvent::Button(Lower(name), e.type == SDL_CONTROLLERBUTTONDOWN));
      return true;
    }
    case SDL_CONTROLLERAXISMOTION: {
      auto axis = SDL_GameControllerAxis(e.caxis.axis);
      // SDL's range is -32768 to 32767, so the lowest value would give slightly less than -1
      // without the max.
      float value = std::max(-1.0f, e.caxis.value / 32767.0f);
      // SDL's stick y grows downwards; ours grows upwards.
      if (axis == SDL_CONTROLLER_AXIS_LEFTY || axis == SDL_CONTROLLER_AXIS_RIGHTY) value = -value;
      Input::HandleEvent(InputEvent::Axis(Lower(SDL_GameControllerGetStringForAxis(axis)), value));
      return true;
    }
    default:
      return false;
  }
}

}  // namespace engine
