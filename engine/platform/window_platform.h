#pragma once
// The windowed platform: an SDL2 window with an OpenGL ES 3.0 context,
// portrait by default, resizable and high-DPI aware. It pumps window and
// input events (input modules listen through AddEventListener), reports
// focus and minimise as application focus and pause, paces frames with vsync
// or sleeping, and presents each frame.

#include <functional>
#include <memory>
#include <string>

#include "engine/core/main_loop.h"

union SDL_Event;

namespace engine {

struct WindowOptions {
  std::string title = "Brickmill";
  int width = 540;   // window points
  int height = 960;
  bool resizable = true;
  bool vsync = true;
};

class WindowPlatform : public FramePlatform {
 public:
  using EventListener = std::function<void(const SDL_Event&)>;

  // Opens the window and makes its GL context current; null (with a log
  // line) when there is no display or no usable GL context.
  static std::unique_ptr<WindowPlatform> Create(const WindowOptions& options);
  // The open window, or null.
  static WindowPlatform* Current();
  ~WindowPlatform() override;

  double NowSeconds() override;
  bool PumpEvents() override;
  void Present() override;
  void Pace(double frameStartSeconds, int targetFps) override;
  bool IsHeadless() const override { return false; }

  // Every SDL event is handed to the listeners, in the order they were
  // added, before the platform acts on it. Listeners may be added before a
  // window exists; returns an id for RemoveEventListener.
  static int AddEventListener(EventListener listener);
  static void RemoveEventListener(int id);

  // Window size in points, and the drawable size in pixels.
  int WindowWidth() const { return windowWidth_; }
  int WindowHeight() const { return windowHeight_; }
  int DrawableWidth() const { return drawableWidth_; }
  int DrawableHeight() const { return drawableHeight_; }
  // Turns vsync on or off (the driver may refuse).
  void SetVsync(bool on);
  bool HasFocus() const { return focused_; }
  // Minimises (true) or restores the window through SDL's event queue, as
  // the window manager would; PumpEvents then pauses or resumes the app.
  void SendToBackground(bool background) override;

  // How long another window may hold the focus before the app counts as left.
  static constexpr double kUnfocusedAwaySeconds = 2.0;

 private:
  WindowPlatform() = default;
  void RefreshSize();
  void ApplySwapInterval(int targetFps);
  // The app is away (paused) while any reason holds; the first reason to
  // start and the last to end broadcast the application pause.
  enum AwayReason : int { kAwayMinimized = 1, kAwayUnfocused = 2, kAwaySystem = 4 };
  void SetAway(int reason, bool on);

  struct Native;
  std::unique_ptr<Native> native_;
  int windowWidth_ = 0, windowHeight_ = 0;
  int drawableWidth_ = 0, drawableHeight_ = 0;
  bool vsyncWanted_ = true;
  int swapInterval_ = 0;  // as in force: 0 off, 1 every refresh, 2 every other
  int swapForFps_ = -1;   // the target the interval was chosen for
  int refreshHz_ = 60;
  bool focused_ = true;
  int away_ = 0;
  double focusLostAt_ = 0;
};

}  // namespace engine
