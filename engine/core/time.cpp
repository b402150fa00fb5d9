/*
 * Keeps one shared clock record that BeginFrame advances and the getters read. BeginFrame derives
 * a capped delta and a scaled delta from the raw one and adds each of the three to its own running
 * total. Between BeginFixedStep and EndFixedStep, DeltaTime reports the fixed step length instead
 * of the frame's.
 */
#include "engine/core/time.h"

#include <algorithm>

namespace engine {
namespace {

struct TimeState {
  double delta = 0;
  double unscaledDelta = 0;
  double gameTime = 0;
  double unscaledTime = 0;
  double realtime = 0;
  double levelLoadTime = 0;
  float fixedDelta = 1.0f / 60.0f;
  float scale = 1;
  long frames = 0;
  bool inFixed = false;
};

TimeState& S() {
  static TimeState state;
  return state;
}

}  // namespace

float Time::DeltaTime() {
  return S().inFixed ? S().fixedDelta : static_cast<float>(S().delta);
}
float Time::UnscaledDeltaTime() { return static_cast<float>(S().unscaledDelta); }
double Time::GameTime() { return S().gameTime; }
double Time::UnscaledTime() { return S().unscaledTime; }
double Time::RealtimeSinceStartup() { return S().realtime; }
double Time::TimeSinceLevelLoad() { return S().gameTime - S().levelLoadTime; }
float Time::FixedDeltaTime() { return S().fixedDelta; }
void Time::SetFixedDeltaTime(float seconds) { S().fixedDelta = std::max(seconds, 0.0001f); }
float Time::TimeScale() { return S().scale; }
void Time::SetTimeScale(float scale) { S().scale = std::max(scale, 0.0f); }
long Time::FrameCount() { return S().frames; }
bool Time::InFixedStep() { return S().inFixed; }

void Time::BeginFrame(double realDeltaSeconds) {
  auto& s = S();
  double real = std::max(realDeltaSeconds, 0.0);
  s.realtime += real;
  // Only realtime takes the full length of a stall: a 2 s frame at scale 0.5 adds 2 to realtime,
  // 1/3 to unscaledTime and 1/6 to gameTime.
  s.unscaledDelta = std::min(real, kMaximumDeltaTime);
  s.unscaledTime += s.unscaledDelta;
  s.delta = s.unscaledDelta * s.scale;
  s.gameTime += s.delta;
}

void Time::EndFrame() { ++S().frames; }
void Time::BeginFixedStep() { S().inFixed = true; }
void Time::EndFixedStep() { S().inFixed = false; }
// Moves the base that TimeSinceLevelLoad subtracts; gameTime itself runs on.
void Time::MarkLevelLoaded() { S().levelLoadTime = S().gameTime; }
void Time::Reset() { S() = TimeState{}; }

}  // namespace engine
