#pragma once
// Internal: a sequence's timeline. Its elements are nested tweens and
// callbacks placed at times from the sequence's start; the sequence's own
// (eased) progress sets a playhead, and each nested tween is shown at the
// playhead's time minus its start. Every element runs once per loop of the
// sequence; Incremental loops play as Restart.

#include <memory>
#include <vector>

#include "engine/tween/tween_core.h"

namespace engine::detail {

class SequenceCore : public TweenCore {
 public:
  SequenceCore() { ease = Ease::Linear; }

  // Places `tween` at `start` seconds; false (with a warning) when it can't
  // join: already started, killed, in a sequence, or this sequence itself.
  bool Add(double start, const std::shared_ptr<TweenCore>& tween);
  // Places `tween` at the start, everything else after it.
  bool Prepend(const std::shared_ptr<TweenCore>& tween);
  void AddCallback(double at, std::function<void()> callback);
  // Pushes every element `seconds` later (prepending).
  void Shift(double seconds);
  // Whether elements may still be added (the sequence has not started).
  bool Open() const;
  double lastStart = 0;  // start of the last tween added (for Join)

  void Kill() override;
  void Release() override;
  void ResetRun() override;
  int KillMatching(const void* key, bool completeFirst) override;
  bool Matches(const void* key) const override;

 protected:
  void Apply(float eased, int loop) override;

 private:
  struct Element {
    double start = 0;
    std::shared_ptr<TweenCore> tween;  // or else a callback
    std::function<void()> callback;
    bool visited = false;  // shown or fired in this run
  };
  bool Accepts(const std::shared_ptr<TweenCore>& tween) const;
  void Visit(Element& e, double playhead, bool forward);
  void SortElements();

  std::vector<Element> elements_;  // by start time
  int renderedLoop_ = -1;
  double playhead_ = 0;
};

}  // namespace engine::detail
