#pragma once
// The main loop: one frame is
//   frame-start hooks (input, pending scene loads)
//   Start of components not yet started
//   fixed steps: FixedUpdate, physics hooks (as many as the frame time holds)
//   Start, Update, update hooks (dispatcher, tweens), routines
//   LateUpdate, late hooks (camera), render hooks
//   end of frame: destroy what was marked, end-of-frame hooks (store commit)
// At shutdown: OnApplicationQuit, Quit hooks, every object destroyed, then
// the end-of-frame hooks once more.
// Headless runs advance a simulated clock by exactly 1/60 s per frame, as fast
// as the machine allows (or paced in real time with `realtime`).

#include <functional>
#include <memory>

namespace engine {

enum class LoopPhase { FrameStart, Physics, Update, LateUpdate, Render, EndOfFrame, Quit };

// What the loop runs on: a window or nothing.
class FramePlatform {
 public:
  virtual ~FramePlatform();
  // Seconds on a monotonic clock.
  virtual double NowSeconds() = 0;
  // Handles window and input events; false when the user asked to close.
  virtual bool PumpEvents() = 0;
  // Shows the frame (swap buffers).
  virtual void Present() {}
  // Sleeps as needed so frames start `1 / targetFps` apart (0 = no pacing).
  virtual void Pace(double frameStartSeconds, int targetFps);
  virtual bool IsHeadless() const { return false; }
  // The player leaves the app (true) or comes back: the application pause
  // the platform reports when the window is minimised and restored.
  virtual void SendToBackground(bool background);
};

// The headless platform: no window; time is simulated unless `realtime`.
class HeadlessPlatform : public FramePlatform {
 public:
  explicit HeadlessPlatform(bool realtime) : realtime_(realtime) {}
  double NowSeconds() override;
  bool PumpEvents() override { return true; }
  void Pace(double frameStartSeconds, int targetFps) override;
  bool IsHeadless() const override { return true; }
  bool Realtime() const { return realtime_; }

 private:
  bool realtime_;
  double simulated_ = 0;
};

struct LoopOptions {
  long maxFrames = -1;      // stop after this many frames (-1: no limit)
  double maxSeconds = -1;   // stop after this much game time (-1: no limit)
  double headlessFrameSeconds = 1.0 / 60.0;
  // Every frame advances game time by exactly headlessFrameSeconds, in a
  // window too: a scripted run then plays as it does headless, however fast
  // the frames come.
  bool fixedFrameSteps = false;
  int maxFixedStepsPerFrame = 8;
};

class MainLoop {
 public:
  MainLoop(std::unique_ptr<FramePlatform> platform, LoopOptions options);
  ~MainLoop();

  // The running loop, or null.
  static MainLoop* Current();

  // Hooks let engine modules join the frame without the loop knowing them.
  static int AddHook(LoopPhase phase, std::function<void()> hook);
  static void RemoveHook(int id);

  // Runs frames until a stop condition or Quit; then shuts the world down.
  int Run();
  // One frame.
  void Step();
  // Ends the loop after the current frame.
  void Quit(int exitCode = 0);
  bool QuitRequested() const { return quit_; }
  // The code Quit was given (what Run returns).
  int ExitCode() const { return exitCode_; }
  // Ends the world: quit callbacks, every object destroyed, quit hooks.
  void Shutdown();

  void SetTargetFrameRate(int fps) { targetFps_ = fps; }
  int TargetFrameRate() const { return targetFps_; }
  FramePlatform& Platform() { return *platform_; }
  bool IsHeadless() const { return platform_->IsHeadless(); }

 private:
  std::unique_ptr<FramePlatform> platform_;
  LoopOptions options_;
  double lastFrameStart_ = -1;
  double fixedAccumulator_ = 0;
  int targetFps_ = 60;
  bool quit_ = false;
  bool shutDown_ = false;
  int exitCode_ = 0;
  long frames_ = 0;
};

}  // namespace engine
