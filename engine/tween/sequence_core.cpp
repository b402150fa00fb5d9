/*
 * Plays nested tweens and callbacks from one list sorted by start time. Adding an element
 * stretches the duration to cover it and is allowed only until the sequence begins. From then on
 * Apply turns eased progress into a playhead in seconds and passes it to Visit for the elements in
 * turn, forwards or backwards. Kill, Release and ResetRun are handed down to the nested tweens, so
 * a whole tree of sequences follows its root.
 */
#include "engine/tween/sequence_core.h"

#include <algorithm>

#include "engine/core/log.h"

namespace engine::detail {

// The base class sets `begun` only once the delay is over, so a sequence still waiting out its
// delay takes elements.
bool SequenceCore::Open() const { return !begun && !killed; }

bool SequenceCore::Accepts(const std::shared_ptr<TweenCore>& tween) const {
  if (!tween) return false;
  if (!Open()) {
    Log::Warning("tween: a sequence that has started takes no more tweens");
    return false;
  }
  if (tween.get() == this || tween->nested || tween->begun || tween->killed) {
    Log::Warning("tween: only a tween that has not started and is in no sequence can join one");
    return false;
  }
  return true;
}

bool SequenceCore::Add(double start, const std::shared_ptr<TweenCore>& tween) {
  if (!Accepts(tween)) return false;
  // Must come before Span() is read below: an endless tween's span is infinite and would make the
  // sequence's duration infinite too.
  if (tween->Endless()) {
    Log::Warning("tween: an endlessly looping tween in a sequence plays its loop once");
    tween->loops = 1;
  }
  tween->nested = true;
  start = std::max(0.0, start);
  elements_.push_back({start, tween, nullptr, false});
  lastStart = start;
  // Span counts delay and loops: a tween at 2 s with a 0.5 s delay and two 1 s loops needs a
  // duration of at least 4.5.
  duration = std::max(duration, static_cast<float>(start + tween->Span()));
  SortElements();
  return true;
}

// Checks the tween before shifting, so a refused one leaves the timeline as it was.
bool SequenceCore::Prepend(const std::shared_ptr<TweenCore>& tween) {
  if (!Accepts(tween)) return false;
  // An endless tween plays once in a sequence (Add says so).
  Shift(tween->Endless() ? tween->delay + static_cast<double>(tween->duration) : tween->Span());
  return Add(0, tween);
}

void SequenceCore::AddCallback(double at, std::function<void()> callback) {
  if (!Open()) {
    Log::Warning("tween: a sequence that has started takes no more callbacks");
    return;
  }
  at = std::max(0.0, at);
  elements_.push_back({at, nullptr, std::move(callback), false});
  duration = std::max(duration, static_cast<float>(at));
  SortElements();
}

void SequenceCore::Shift(double seconds) {
  if (!Open() || seconds <= 0) return;
  for (auto& e : elements_) e.start += seconds;
  lastStart += seconds;
  duration += static_cast<float>(seconds);
}

void SequenceCore::SortElements() {
  // Stable, so elements with equal starts keep the order they were added in, which decides the
  // last word between them.
  std::stable_sort(elements_.begin(), elements_.end(),
                   [](const Element& a, const Element& b) { return a.start < b.start; });
}

void SequenceCore::Visit(Element& e, double playhead, bool forward) {
  if (e.tween) {
    TweenCore& t = *e.tween;
    if (t.killed) return;
    // Time on the nested tween's own clock, its delay included, held at its ends: with start 2 and
    // span 0.5, a playhead of 3 gives 0.5.
    double local = std::clamp(playhead - e.start, 0.0, t.Span());
    // Shown when its time moved, and once when the playhead first reaches
    // it (a tween of no length has no other moment).
    if (local != t.position || (!e.visited && forward && playhead >= e.start)) {
      e.visited = true;
      t.GoTo(local);
    }
    return;
  }
  // `visited` lets a callback fire once per run, even if an overshooting ease carries the playhead
  // across it again.
  if (e.visited || !e.callback) return;
  if (forward ? playhead >= e.start : playhead <= e.start) {
    e.visited = true;
    auto call = e.callback;
    call();
  }
}

void SequenceCore::Apply(float eased, int loop) {
  double playhead = static_cast<double>(eased) * duration;
  bool yoyoBack = loopType == LoopType::Yoyo && loop % 2 == 1;
  if (loop != renderedLoop_) {
    if (renderedLoop_ >= 0) {
      if (loopType != LoopType::Yoyo) {
        // Back to the start: latest first, so the earliest start values win.
        for (auto it = elements_.rbegin(); it != elements_.rend(); ++it)
          if (it->tween && it->tween->begun && !it->tween->killed) it->tween->GoTo(0);
      }
      for (auto& e : elements_) {
        e.visited = false;
        if (e.tween) e.tween->ResetRun();
      }
    }
    // A backward Yoyo loop starts from the far end: with a duration of 4, playhead_ is set to 4,
    // so a first playhead of 3.8 counts as moving back.
    renderedLoop_ = loop;
    playhead_ = yoyoBack ? duration : 0;
  }
  bool forward = playhead >= playhead_;
  playhead_ = playhead;
  // In playing order, so a later tween of the same value has the last word.
  if (forward) {
    // Checks `killed` at each step because a callback may kill the sequence midway.
    for (size_t i = 0; i < elements_.size() && !killed; ++i) Visit(elements_[i], playhead, true);
  } else {
    for (size_t i = elements_.size(); i-- > 0 && !killed;) Visit(elements_[i], playhead, false);
  }
}

void SequenceCore::Kill() {
  if (killed) return;
  TweenCore::Kill();
  for (auto& e : elements_)
    if (e.tween) e.tween->Kill();
}

void SequenceCore::Release() {
  TweenCore::Release();
  for (auto& e : elements_) {
    e.callback = nullptr;
    if (e.tween) {
      e.tween->Release();
      Unlink(*e.tween);
    }
  }
}

// Leaves `begun` alone, so start values captured earlier are kept. With renderedLoop_ at -1 the
// next Apply starts a run without rewinding the tweens first.
void SequenceCore::ResetRun() {
  TweenCore::ResetRun();
  renderedLoop_ = -1;
  for (auto& e : elements_) {
    e.visited = false;
    if (e.tween) e.tween->ResetRun();
  }
}

// A match on the sequence itself ends it whole and counts as one; otherwise matching nested tweens
// are killed and the sequence plays on without them.
int SequenceCore::KillMatching(const void* key, bool completeFirst) {
  if (killed) return 0;
  if (target == key || link == key) return TweenCore::KillMatching(key, completeFirst);
  int n = 0;
  for (auto& e : elements_)
    if (e.tween) n += e.tween->KillMatching(key, completeFirst);
  return n;
}

bool SequenceCore::Matches(const void* key) const {
  if (TweenCore::Matches(key)) return true;
  for (auto& e : elements_)
    if (e.tween && !e.tween->killed && e.tween->Matches(key)) return true;
  return false;
}

}  // namespace engine::detail
