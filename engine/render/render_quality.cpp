/*
 * Applies one of the quality levels to the renderer and, while adapting, lowers it when frames run
 * slow. StartAdapting picks the level and hooks the start of each frame; the hook times frames and
 * hands them to ObserveFrame, which fills a window that Judge averages. Adapting only steps down,
 * one level per window. All of it works on one shared State.
 */
#include "engine/render/render_quality.h"

#include <algorithm>
#include <chrono>

#include "engine/core/log.h"
#include "engine/core/main_loop.h"
#include "engine/platform/prefs.h"
#include "engine/render/renderer.h"

namespace engine {
namespace {

struct State {
  int level = -1;  // -1: never set, the renderer's defaults hold
  int targetFps = 60;
  int hookId = 0;
  bool hold = false;
  double windowSum = 0;
  int windowFrames = 0;
  std::chrono::steady_clock::time_point lastFrame{};
  bool haveLast = false;
};

State& S() {
  static State state;
  return state;
}

// With a 60 fps target the mean may reach 16.7 * 1.2 = 20 ms; a window averaging 25 ms moves High
// to Medium. The window is emptied before the decision, so each verdict rests on new frames.
void Judge() {
  State& s = S();
  const double target = 1.0 / std::max(s.targetFps, 1);
  const double mean = s.windowSum / std::max(s.windowFrames, 1);
  s.windowSum = 0;
  s.windowFrames = 0;
  if (mean <= target * RenderQuality::kSlowFactor || RenderQuality::Current() <= 0) return;
  const int lower = RenderQuality::Current() - 1;
  Log::Debug("render: frames take " + std::to_string(static_cast<int>(mean * 1000.0 + 0.5)) + " ms against " +
             std::to_string(static_cast<int>(target * 1000.0 + 0.5)) + " ms; quality down to " +
             RenderQuality::Levels()[static_cast<size_t>(lower)].name);
  RenderQuality::Set(lower);
  Prefs::SetInt(RenderQuality::kStoreKey, lower);
}

}  // namespace

const std::vector<QualityLevel>& RenderQuality::Levels() {
  static const std::vector<QualityLevel> levels = {
      {"Lowest", 0, 0, 0.6f},
      {"Low", 0, 512, 0.8f},
      {"Medium", 0, 1024, 1.0f},
      {"High", 4, 4096, 1.0f},
  };
  return levels;
}

int RenderQuality::Current() { return S().level < 0 ? Top() : S().level; }

void RenderQuality::Set(int level) {
  level = std::clamp(level, 0, Top());
  S().level = level;
  const QualityLevel& q = Levels()[static_cast<size_t>(level)];
  Renderer::SetQuality(q.msaaSamples, q.shadowResolution, q.renderScale);
}

void RenderQuality::StartAdapting(int targetFps, int firstGuess) {
  State& s = S();
  s.targetFps = std::max(targetFps, 1);
  int level = firstGuess;
  if (Prefs::HasKey(kStoreKey)) {
    level = Prefs::GetInt(kStoreKey, firstGuess);
    if (level < 0 || level > Top()) {
      Log::Warning("render: stored quality level " + std::to_string(level) + " is out of range; using " +
                   Levels()[static_cast<size_t>(std::clamp(firstGuess, 0, Top()))].name);
      level = firstGuess;
    }
  }
  Set(level);
  s.windowSum = 0;
  s.windowFrames = 0;
  // Forgets the last frame's time, so a gap since an earlier run is not measured as a frame.
  s.haveLast = false;
  // An existing hook is kept, so repeated calls do not time a frame twice.
  if (!s.hookId && !s.hold)
    s.hookId = MainLoop::AddHook(LoopPhase::FrameStart, [] {
      State& st = S();
      const auto now = std::chrono::steady_clock::now();
      if (st.haveLast && Renderer::HasGpu())
        ObserveFrame(std::chrono::duration<double>(now - st.lastFrame).count());
      st.lastFrame = now;
      st.haveLast = true;
    });
}

void RenderQuality::SetHold(bool hold) {
  S().hold = hold;
  if (hold) StopAdapting();
}

void RenderQuality::StopAdapting() {
  if (S().hookId) MainLoop::RemoveHook(S().hookId);
  S().hookId = 0;
}

bool RenderQuality::IsAdapting() { return S().hookId != 0; }

void RenderQuality::ObserveFrame(double seconds) {
  State& s = S();
  // The negated test drops NaN along with zero and negative durations.
  if (!(seconds > 0) || seconds >= kHitchSeconds) return;
  s.windowSum += seconds;
  ++s.windowFrames;
  if (s.windowSum >= kWindowSeconds) Judge();
}

void RenderQuality::Reset() {
  StopAdapting();
  // StopAdapting has to come first: a fresh State forgets the hook's id, which is needed to remove
  // it.
  S() = State{};
}

}  // namespace engine
