/*
 * Opens the SDL window with its OpenGL ES context, feeds window events to the engine and paces
 * frames. Create either returns a fully set up window or null. PumpEvents passes each event to the
 * listeners first, then updates size, focus and the away reasons; SetAway turns those reasons into
 * a single pause or resume. Pace chooses between waiting in the buffer swap and sleeping, based on
 * the swap interval that ApplySwapInterval last managed to set. The listeners are shared by all
 * windows and outlive each of them.
 */
#include "engine/platform/window_platform.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <map>
#include <thread>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/platform/app_focus.h"
#include "engine/platform/file_drop.h"
#include "engine/platform/frame_driver.h"
#include "engine/platform/screen.h"

namespace engine {
namespace {

struct Listeners {
  std::map<int, WindowPlatform::EventListener> byId;
  int nextId = 1;
};

Listeners& L() {
  static Listeners listeners;
  return listeners;
}

WindowPlatform* g_current = nullptr;

}  // namespace

// The SDL handles, kept out of the header. A handle stays null until its creation succeeds, so the
// destructor can clean up a half-built window.
struct WindowPlatform::Native {
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  bool ownsVideo = false;
};

std::unique_ptr<WindowPlatform> WindowPlatform::Create(const WindowOptions& options) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    Log::Warning(std::string("window: no display available (") + SDL_GetError() + ")");
    return nullptr;
  }
  // Without a display SDL falls back to its off-screen driver; that counts
  // as no display unless someone asked for it by name.
  const char* driver = SDL_GetCurrentVideoDriver();
  const char* asked = std::getenv("SDL_VIDEODRIVER");
  std::string name = driver ? driver : "";
  if ((name == "offscreen" || name == "dummy") && !(asked && name == asked)) {
    Log::Warning("window: no display available (SDL chose its " + name + " video driver)");
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return nullptr;
  }

  // SDL reads these attributes when it creates the window and context, so they have to be set
  // before both.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  // The renderer draws into its own multisampled buffers; the window needs none.
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);
  SDL_SetHint(SDL_HINT_VIDEO_HIGHDPI_DISABLED, "0");

  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
  auto platform = std::unique_ptr<WindowPlatform>(new WindowPlatform());
  platform->native_ = std::make_unique<Native>();
  Native& n = *platform->native_;
  // Set before anything below can fail: an early return then destroys the platform, whose
  // destructor gives back the video subsystem started above.
  n.ownsVideo = true;
  n.window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                              options.height, flags);
  if (!n.window) {
    Log::Warning(std::string("window: cannot open a window (") + SDL_GetError() + ")");
    return nullptr;
  }
  n.context = SDL_GL_CreateContext(n.window);
  if (!n.context) {
    Log::Warning(std::string("window: no OpenGL ES 3.0 context (") + SDL_GetError() + ")");
    return nullptr;
  }
  SDL_GL_MakeCurrent(n.window, n.context);
  SDL_DisplayMode mode;
  // If the display's rate can't be read or is reported as 0, refreshHz_ keeps its initial value.
  if (SDL_GetCurrentDisplayMode(SDL_GetWindowDisplayIndex(n.window), &mode) == 0 && mode.refresh_rate > 0)
    platform->refreshHz_ = mode.refresh_rate;
  platform->vsyncWanted_ = options.vsync;
  // Gives Screen the real drawable size before the caller sees the window; on a high-DPI display
  // it differs from the size asked for.
  platform->RefreshSize();
  g_current = platform.get();
  Log::Debug("window: opened " + std::to_string(platform->windowWidth_) + "x" +
             std::to_string(platform->windowHeight_) + " (" + std::to_string(platform->drawableWidth_) + "x" +
             std::to_string(platform->drawableHeight_) + " pixels) on " + name);
  return platform;
}

WindowPlatform* WindowPlatform::Current() { return g_current; }

WindowPlatform::~WindowPlatform() {
  // A window opened later may have become the current one; destroying an older window must leave
  // that pointer alone.
  if (g_current == this) g_current = nullptr;
  // Comes before the native_ check so that a window destroyed while the app is away doesn't keep
  // its hold on the focus.
  AppFocus::Release(this);
  if (!native_) return;
  // The context goes before its window, and both before the video subsystem they depend on.
  if (native_->context) SDL_GL_DeleteContext(native_->context);
  if (native_->window) SDL_DestroyWindow(native_->window);
  if (native_->ownsVideo) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  Screen::Reset();
}

double WindowPlatform::NowSeconds() {
  return static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency());
}

void WindowPlatform::RefreshSize() {
  SDL_GetWindowSize(native_->window, &windowWidth_, &windowHeight_);
  SDL_GL_GetDrawableSize(native_->window, &drawableWidth_, &drawableHeight_);
  // 2160 drawable pixels across 1080 window points give a scale of 2; a width of 0 falls back to 1
  // instead of dividing by zero.
  float scale = windowWidth_ > 0 ? static_cast<float>(drawableWidth_) / static_cast<float>(windowWidth_) : 1.0f;
  Screen::SetSize(drawableWidth_, drawableHeight_, scale);
}

bool WindowPlatform::PumpEvents() {
  bool keepRunning = true;
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    // Copy: a listener may add or remove listeners.
    auto listeners = L().byId;
    // Since this runs over the copy, a listener removed during an event is still called for that
    // event, and one added during it first hears the next.
    for (auto& [id, listener] : listeners) listener(event);
    switch (event.type) {
      case SDL_QUIT:
        // The loop goes on, so the events still queued are handled before the caller is told to
        // stop.
        keepRunning = false;
        break;
      case SDL_DROPFILE:
        if (event.drop.file) {
          FileDrop::Deliver(event.drop.file);
          // SDL allocates the dropped path and leaves freeing it to the receiver, so Deliver has
          // to be done with the pointer by now.
          SDL_free(event.drop.file);
        }
        break;
      case SDL_APP_WILLENTERBACKGROUND:
        SetAway(kAwaySystem, true);
        break;
      case SDL_APP_DIDENTERFOREGROUND:
        SetAway(kAwaySystem, false);
        break;
      case SDL_WINDOWEVENT:
        switch (event.window.event) {
          case SDL_WINDOWEVENT_SIZE_CHANGED:
          case SDL_WINDOWEVENT_RESIZED:
            RefreshSize();
            break;
          case SDL_WINDOWEVENT_FOCUS_GAINED:
            // The check on focused_ keeps a repeated event from broadcasting the same state twice.
            if (!focused_) World::BroadcastApplicationFocus(true);
            focused_ = true;
            SetAway(kAwayUnfocused, false);
            break;
          case SDL_WINDOWEVENT_FOCUS_LOST:
            // Only the first loss starts the clock; a repeated event would otherwise push back the
            // moment the app counts as away.
            if (focused_) {
              World::BroadcastApplicationFocus(false);
              focusLostAt_ = NowSeconds();
            }
            focused_ = false;
            break;
          // A minimised window is the desktop's "app in the background".
          case SDL_WINDOWEVENT_MINIMIZED:
            SetAway(kAwayMinimized, true);
            break;
          case SDL_WINDOWEVENT_RESTORED:
            SetAway(kAwayMinimized, false);
            break;
          case SDL_WINDOWEVENT_CLOSE:
            keepRunning = false;
            break;
          default:
            break;
        }
        break;
      default:
        break;
    }
  }
  // Another window holding the focus for more than a moment counts as
  // leaving the app; a click on the desktop and straight back does not.
  if (!focused_ && !(away_ & kAwayUnfocused) && NowSeconds() - focusLostAt_ >= kUnfocusedAwaySeconds)
    SetAway(kAwayUnfocused, true);
  return keepRunning;
}

// Each reason is one bit of away_, and the app is away while any bit is set. Minimised and then
// unfocused for long enough sets two bits: restoring the window clears one, and the game resumes
// only when the focus returns and clears the other. Focus and pause are therefore touched only
// when away_ changes between zero and non-zero.
void WindowPlatform::SetAway(int reason, bool on) {
  const bool wasAway = away_ != 0;
  away_ = on ? (away_ | reason) : (away_ & ~reason);
  const bool isAway = away_ != 0;
  if (isAway != wasAway) {
    Log::Debug(std::string("window: the app ") + (isAway ? "went to the background" : "came back"));
    // In the background the game stands still, as a phone's app does.
    if (isAway) AppFocus::Take(this);
    else AppFocus::Release(this);
    World::BroadcastApplicationPause(isAway);
  }
}

// Queues the event a real minimise or restore would send, so the change takes effect in the next
// PumpEvents, listeners included. The window itself is not minimised.
void WindowPlatform::SendToBackground(bool background) {
  SDL_Event event{};
  event.type = SDL_WINDOWEVENT;
  event.window.windowID = SDL_GetWindowID(native_->window);
  event.window.event = background ? SDL_WINDOWEVENT_MINIMIZED : SDL_WINDOWEVENT_RESTORED;
  SDL_PushEvent(&event);
}

void WindowPlatform::Present() { SDL_GL_SwapWindow(native_->window); }

void WindowPlatform::SetVsync(bool on) {
  vsyncWanted_ = on;
  // No real target equals -1, so the next Pace call sets the interval again even if the frame rate
  // is unchanged.
  swapForFps_ = -1;
}

// With vsync, a 30 fps target on a 60 Hz display swaps every other refresh.
void WindowPlatform::ApplySwapInterval(int targetFps) {
  // Runs every frame through Pace, but calls SDL only after the target or the vsync choice has
  // changed.
  if (swapForFps_ == targetFps) return;
  swapForFps_ = targetFps;
  int interval = 0;
  // At 144 Hz and a target of 60, 144 / 60 = 2.4 rounds to 2. A target above the refresh rate
  // still gives at least 1, while no vsync or no target leaves 0, a swap that doesn't wait.
  if (vsyncWanted_ && targetFps > 0) interval = std::max(1, static_cast<int>(std::lround(static_cast<double>(refreshHz_) / targetFps)));
  if (SDL_GL_SetSwapInterval(interval) != 0) {
    if (interval > 0) Log::Debug("window: vsync unavailable; pacing frames by sleeping");
    interval = 0;
    SDL_GL_SetSwapInterval(0);
  }
  // Holds what SDL accepted, not what was wanted; after a failure the 0 makes Pace sleep instead.
  swapInterval_ = interval;
}

void WindowPlatform::Pace(double frameStartSeconds, int targetFps) {
  // A browser calls the next frame at its next animation frame.
  if (FrameDriver::HostPacesFrames()) return;
  ApplySwapInterval(targetFps);
  // The swap interval is applied before this return, so an unlimited frame rate also switches off
  // the wait for the display.
  if (targetFps <= 0) return;
  // When the swap already waits for the display at the target rate, sleeping
  // as well would only miss refreshes.
  if (swapInterval_ > 0 && std::abs(static_cast<double>(refreshHz_) / swapInterval_ - targetFps) < 2.0) return;
  // Measured from the frame's start, so time already spent working shortens the wait: at 60 fps a
  // frame that took 10 ms waits about 6.7 ms more.
  double until = frameStartSeconds + 1.0 / targetFps;
  double wait = until - NowSeconds();
  // A sleep can overrun, so it ends 1 ms early and the loop below yields through the remainder;
  // waits of 2 ms or less skip the sleep.
  if (wait > 0.002) std::this_thread::sleep_for(std::chrono::duration<double>(wait - 0.001));
  while (NowSeconds() < until) std::this_thread::yield();
}

int WindowPlatform::AddEventListener(EventListener listener) {
  // Ids count up and are not reused, so removing a listener twice can't hit a newer one.
  int id = L().nextId++;
  L().byId.emplace(id, std::move(listener));
  return id;
}

void WindowPlatform::RemoveEventListener(int id) { L().byId.erase(id); }

}  // namespace engine
