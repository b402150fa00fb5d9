/*
 * Translates SDL events into engine input events and queues them with Input. Open and the
 * device-added event both go through OpenPad, which records each controller by instance id until
 * it is removed or Close runs. Pointer positions are converted from SDL's top-left origin to
 * drawable pixels with y up. Finger ids are mapped to small slots that live from finger down to
 * finger up.
 */
#include "engine/input/sdl_input.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <string>

#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/ui/ui_system.h"

namespace engine {
namespace {

// Owns the open controller handles: an entry is closed when it is taken out.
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

// Without create, an unknown finger gives a negative value, which HandleEvent takes as a sign to
// drop the event. If slots 0 and 1 are in use and 0 is lifted, the next finger gets 0 again.
int FingerSlot(SDL_FingerID finger, bool create) {
  auto& fingers = Fingers();
  if (auto it = fingers.find(finger); it != fingers.end()) return it->second;
  if (!create) return -100;
  int slot = 0;
  while (std::any_of(fingers.begin(), fingers.end(), [slot](const auto& f) { return f.second == slot; })) ++slot;
  fingers[finger] = slot;
  return slot;
}

std::string Lower(const char* name) {
  std::string s = name ? name : "";
  // The unsigned char parameter matters: tolower is undefined for negative char values.
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return s;
}

// Pixels of the drawable and the window's size in SDL coordinates.
void Sizes(Uint32 windowId, int& drawW, int& drawH, int& winW, int& winH) {
  glm::ivec2 screen = UiSystem::ScreenSize();
  // Fallback when no window is found: both sizes are equal, so WindowToPixels scales by 1.
  drawW = screen.x, drawH = screen.y, winW = screen.x, winH = screen.y;
  SDL_Window* window = SDL_GetWindowFromID(windowId);
  if (!window) window = SDL_GL_GetCurrentWindow();
  if (!window) return;
  SDL_GetWindowSize(window, &winW, &winH);
  SDL_GL_GetDrawableSize(window, &drawW, &drawH);
  if (drawW <= 0 || drawH <= 0) SDL_GetWindowSize(window, &drawW, &drawH);
}

glm::vec2 WindowToPixels(Uint32 windowId, int x, int y) {
  int drawW, drawH, winW, winH;
  Sizes(windowId, drawW, drawH, winW, winH);
  float sx = winW > 0 ? float(drawW) / winW : 1.0f, sy = winH > 0 ? float(drawH) / winH : 1.0f;
  // The half steps aim at the middle of the window unit. In an 800x600 window with a 1600x1200
  // drawable, (0, 0) becomes (1, 1199).
  return {(x + 0.5f) * sx, drawH - (y + 0.5f) * sy};
}

glm::vec2 TouchToPixels(Uint32 windowId, float x, float y) {
  int drawW, drawH, winW, winH;
  Sizes(windowId, drawW, drawH, winW, winH);
  // SDL gives finger positions as fractions of the window, so the window size is not needed:
  // (0.25, 0.25) on 1600x1200 becomes (400, 900).
  return {x * drawW, (1.0f - y) * drawH};
}

void OpenPad(int deviceIndex) {
  if (!SDL_IsGameController(deviceIndex)) return;
  SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
  if (!pad) return;
  SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
  // SDL also announces controllers that were already plugged in, so a pad may come here twice.
  // Opening it again only adds a reference, and this close gives that one back.
  if (Pads().count(id)) {
    SDL_GameControllerClose(pad);
    return;
  }
  Pads()[id] = pad;
  Log::Debug(std::string("input: controller connected: ") + (SDL_GameControllerName(pad) ? SDL_GameControllerName(pad) : "?"));
}

}  // namespace

void SdlInput::Open() {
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
}

// Returns true for the event types handled here, even when the event itself is dropped, and false
// for all others.
bool SdlInput::HandleEvent(const void* sdlEvent) {
  const SDL_Event& e = *static_cast<const SDL_Event*>(sdlEvent);
  switch (e.type) {
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) return true;  // touches arrive as fingers
      // Motion is reported for pointer -1 whichever button is held, so -2 and -3 move only with
      // their own presses and releases.
      Input::HandleEvent(InputEvent::Pointer(PointerAction::Move, WindowToPixels(e.motion.windowID, e.motion.x, e.motion.y), -1));
      return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (e.button.which == SDL_TOUCH_MOUSEID) return true;
      int id = e.button.button == SDL_BUTTON_LEFT ? -1 : e.button.button == SDL_BUTTON_RIGHT ? -2 : -3;
      auto action = e.type == SDL_MOUSEBUTTONDOWN ? PointerAction::Down : PointerAction::Up;
      Input::HandleEvent(InputEvent::Pointer(action, WindowToPixels(e.button.windowID, e.button.x, e.button.y), id));
      return true;
    }
    case SDL_MOUSEWHEEL: {
      glm::vec2 steps(float(e.wheel.x), float(e.wheel.y));
      if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) steps = -steps;
      Input::HandleEvent(InputEvent::Wheel(steps));
      return true;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION: {
      if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return true;  // the mouse arrives as the mouse
      int slot = FingerSlot(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
      if (slot < 0) return true;
      auto action = e.type == SDL_FINGERDOWN ? PointerAction::Down
                    : e.type == SDL_FINGERUP ? PointerAction::Up
                                             : PointerAction::Move;
      Input::HandleEvent(InputEvent::Pointer(action, TouchToPixels(e.tfinger.windowID, e.tfinger.x, e.tfinger.y), slot));
      // Freed only after the release is queued. A new finger may take the slot at once; if both
      // events fall in one frame, Input holds the press back to the next.
      if (action == PointerAction::Up) Fingers().erase(e.tfinger.fingerId);
      return true;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      // Auto-repeats would each count as a transition in Input::NewFrame and delay the key's real
      // release.
      if (e.key.repeat) return true;
      Input::HandleEvent(InputEvent::Key(Lower(SDL_GetKeyName(e.key.keysym.sym)), e.type == SDL_KEYDOWN));
      return true;
    case SDL_CONTROLLERDEVICEADDED:
      OpenPad(e.cdevice.which);
      return true;
    case SDL_CONTROLLERDEVICEREMOVED:
      // Here which is an instance id, the key of Pads; in the added event above it is a device
      // index.
      if (auto it = Pads().find(e.cdevice.which); it != Pads().end()) {
        SDL_GameControllerClose(it->second);
        Pads().erase(it);
        Log::Debug("input: controller disconnected");
      }
      return true;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      const char* name = SDL_GameControllerGetStringForButton(SDL_GameControllerButton(e.cbutton.button));
      // The pad's id is not passed on, so controllers share one set of button names.
      Input::HandleEvent(InputEvent::Button(Lower(name), e.type == SDL_CONTROLLERBUTTONDOWN));
      return true;
    }
    case SDL_CONTROLLERAXISMOTION: {
      auto axis = SDL_GameControllerAxis(e.caxis.axis);
      // The raw range is -32768 to 32767, so the lowest value would come out just below -1 without
      // the clamp.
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
