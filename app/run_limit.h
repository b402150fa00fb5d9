#pragma once
// The stop condition of --frames and --seconds. The start-up scene's loading
// takes as long as the services and the app-open ad take, so the count starts
// with the first frame of the level scene; the exception is the first-run
// privacy notice: its frames count too, so an unattended run never waits on it.

namespace app {

class RunLimit {
 public:
  // -1: no limit of that kind.
  RunLimit(long maxFrames, double maxSeconds) : maxFrames_(maxFrames), maxSeconds_(maxSeconds) {}

  // Books one frame of `deltaSeconds` game time; true once a limit is reached.
  bool Count(bool frameCounts, double deltaSeconds);

  // Whether the frame now ending counts: the level scene has been reached,
  // or the start-up scene shows the privacy notice.
  bool FrameCounts();

  // Quits the running loop once the limit is reached, checked at every frame's end.
  void Install();
  void Uninstall();

  long CountedFrames() const { return frames_; }
  double CountedSeconds() const { return seconds_; }

 private:
  long maxFrames_;
  double maxSeconds_;
  long frames_ = 0;
  double seconds_ = 0;
  bool levelSceneReached_ = false;
  int hook_ = 0;
};

}  // namespace app
