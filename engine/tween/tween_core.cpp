#include "engine/tween/tween_core.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine::detail {
namespace {

// A frame that skips many loops of a very short tween reports a few of them.
constexpr int kMaxStepReportsPerFrame = 16;

}  // namespace

double TweenCore::Span() const {
  if (Endless()) return std::numeric_limits<double>::infinity();
  return delay + static_cast<double>(duration) * loops;
}

bool TweenCore::Fire(const std::function<void()>& callback) {
  if (killed) return false;
  if (callback) {
    auto call = callback;  // the callback may replace itself
    call();
  }
  return !killed;
}

void TweenCore::GoTo(double t) {
  if (killed) return;
  position = t;
  if (t < delay) {
    if (begun) Render(0, 0);  // a sequence rewinding shows the start again
    return;
  }
  if (!begun) {
    begun = true;
    Begin();
  }
  if (!startFired_) {
    startFired_ = true;
    if (!Fire(onStart)) return;
  }

  double played = t - delay;
  int loop = 0;
  double fraction = 1;
  int done = 0;  // loops fully played
  if (duration <= 0) {
    loop = Endless() ? 0 : loops - 1;
    done = Endless() ? 0 : loops;
  } else if (!Endless() && played >= static_cast<double>(duration) * loops) {
    loop = loops - 1;
    done = loops;
  } else {
    loop = static_cast<int>(std::floor(played / duration));
    fraction = (played - static_cast<double>(loop) * duration) / duration;
    done = loop;
  }

  // Finish the run of a loop the clock jumped past, so what lies at its end
  // (a sequence's last callbacks) is not skipped.
  if (lastLoop_ >= 0 && loop > lastLoop_) Render(lastLoop_, 1);
  Render(loop, fraction);
  lastLoop_ = loop;
  if (!Fire(onUpdate)) return;

  if (done < stepsReported_) stepsReported_ = done;  // played backwards by a sequence
  if (done - stepsReported_ > kMaxStepReportsPerFrame) stepsReported_ = done - kMaxStepReportsPerFrame;
  while (stepsReported_ < done) {
    ++stepsReported_;
    if (!Fire(onStepComplete)) return;
  }
  if (!Endless() && done >= loops && !completeFired_) {
    completeFired_ = true;
    complete = true;
    Fire(onComplete);
  }
}

void TweenCore::Render(int loop, double fraction) {
  bool backwards = loopType == LoopType::Yoyo && loop % 2 == 1;
  Apply(Eased(static_cast<float>(backwards ? 1 - fraction : fraction)), loop);
}

void TweenCore::JumpToEnd() {
  if (killed) return;
  if (!Endless()) {
    GoTo(Span());
    return;
  }
  if (!begun) GoTo(delay);
  if (killed) return;
  Render(std::max(lastLoop_, 0), 1);
  complete = true;
  Fire(onComplete);
}

void TweenCore::Kill() {
  if (killed) return;
  killed = true;
  if (onKill) {
    auto call = onKill;
    call();
  }
}

void TweenCore::Release() {
  onStart = onUpdate = onStepComplete = onComplete = onKill = nullptr;
  customEase = nullptr;
}

void TweenCore::ResetRun() {
  startFired_ = false;
  completeFired_ = false;
  stepsReported_ = 0;
  lastLoop_ = -1;
}

int TweenCore::KillMatching(const void* key, bool completeFirst) {
  if (killed || (target != key && link != key)) return 0;
  if (completeFirst) JumpToEnd();
  Kill();
  return 1;
}

}  // namespace engine::detail
