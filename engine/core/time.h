#pragma once
// Frame timing. The main loop advances it; everything else only reads it.
// Game time is scaled by TimeScale() and pauses at 0; real time is not.

namespace engine {

class Time {
 public:
  // Seconds of game time the current frame (or fixed step, inside one) covers.
  static float DeltaTime();
  // Real seconds the current frame covers, ignoring the time scale.
  static float UnscaledDeltaTime();
  // Game seconds since the loop started (scaled).
  static double GameTime();
  // Real seconds since the loop started, ignoring the time scale.
  static double UnscaledTime();
  // Real seconds since start-up; in headless runs this is the simulated clock.
  static double RealtimeSinceStartup();
  // Game seconds since the active scene was loaded.
  static double TimeSinceLevelLoad();
  static float FixedDeltaTime();
  static void SetFixedDeltaTime(float seconds);
  static float TimeScale();
  static void SetTimeScale(float scale);
  // Frames completed since start-up.
  static long FrameCount();
  static bool InFixedStep();

  // Driven by the main loop.
  static void BeginFrame(double realDeltaSeconds);
  static void EndFrame();
  static void BeginFixedStep();
  static void EndFixedStep();
  static void MarkLevelLoaded();
  // Back to start-up values (tests).
  static void Reset();

  // A frame never covers more than this much game time, so a stall does not
  // turn into a physics explosion.
  static constexpr double kMaximumDeltaTime = 1.0 / 3.0;
  // Tolerance for "has this much time passed": summed frame times round, so
  // sixty 1/60 s frames may come to a hair under one second.
  static constexpr double kEpsilonSeconds = 1e-6;
};

}  // namespace engine
