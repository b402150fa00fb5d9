#pragma once
// The renderer's quality levels and the choice among them. A level sets the
// multisampling, the shadow map's size (or no shadows) and the scale the 3D
// scene is drawn at (the UI always draws at the window's full size).
//
// Adapting: the stored level (a first guess when none is stored) is applied,
// and while frames are drawn on a GPU their measured duration is watched: a
// few seconds of frames slower than the target frame rate steps one level
// down, and the new level is stored for the next start.

#include <string>
#include <vector>

namespace engine {

struct QualityLevel {
  std::string name;
  int msaaSamples = 0;       // 0: none
  int shadowResolution = 0;  // texels per side at most (the scene's own if smaller); 0: no shadows
  float renderScale = 1.0f;  // of the 3D scene's pixels per window pixel
};

class RenderQuality {
 public:
  // Cheapest first; the last is the best.
  static const std::vector<QualityLevel>& Levels();
  static int Top() { return static_cast<int>(Levels().size()) - 1; }
  static int Current();
  // Applies a level (clamped into range) to the renderer.
  static void Set(int level);

  static void StartAdapting(int targetFps, int firstGuess);
  // While held, StartAdapting applies its level but watches no frames (runs
  // that take screenshots keep one look from run to run).
  static void SetHold(bool hold);
  static void StopAdapting();
  static bool IsAdapting();
  // One frame's duration, seconds (the main loop's hook feeds it while
  // adapting; tests feed it directly).
  static void ObserveFrame(double seconds);

  // Seconds of frames judged at once, and how much slower than the target
  // they may run on average.
  static constexpr double kWindowSeconds = 3.0;
  static constexpr double kSlowFactor = 1.2;
  // A frame this long is a load or a hitch, not the renderer's pace.
  static constexpr double kHitchSeconds = 0.25;
  // The store key of the chosen level.
  static constexpr const char* kStoreKey = "render_quality_level";

  // Back to the top level, not adapting (tests).
  static void Reset();
};

}  // namespace engine
