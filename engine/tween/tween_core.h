#pragma once
// Internal: the state every tween and sequence shares, and the mapping from
// a tween's clock to what it shows. Game code uses the Tween handle.
//
// A tween's clock runs from 0 at creation: first its delay, then `loops` runs
// of `duration` seconds. GoTo(t) shows the state at clock time t and fires
// the callbacks crossed on the way; the manager moves top-level tweens, a
// sequence moves its own.

#include <functional>
#include <memory>

#include "engine/tween/ease.h"
#include "engine/tween/tween.h"

namespace engine::detail {

class TweenCore {
 public:
  virtual ~TweenCore() = default;

  // Seconds from creation to the end (infinity when it loops for ever).
  double Span() const;
  bool Endless() const { return loops < 0; }
  void GoTo(double t);
  // Puts the tween at its end: the last loop's end, or the current loop's
  // when it loops for ever.
  void JumpToEnd();
  // Ends the tween: no further effect, OnKill once.
  virtual void Kill();
  // Drops what the tween captured (accessors, callbacks); it shows nothing
  // more afterwards. Never from inside one of its callbacks.
  virtual void Release();
  // Forgets which callbacks fired in this run, so that a sequence's next
  // loop fires them again.
  virtual void ResetRun();
  // Kills this tween if `key` is its target or link, else any nested tween
  // that matches; returns how many were killed.
  virtual int KillMatching(const void* key, bool completeFirst);
  // Whether `key` is the target or link of this tween or of a nested one.
  virtual bool Matches(const void* key) const { return target == key || link == key; }

  // Settings.
  float duration = 0;
  float delay = 0;
  int loops = 1;  // -1: for ever
  LoopType loopType = LoopType::Restart;
  Ease ease = Ease::OutQuad;  // the usual default of tween libraries
  EaseFunction customEase;
  bool unscaled = false;
  bool snapping = false;
  const void* target = nullptr;
  const void* link = nullptr;  // killed when this object or component is destroyed
  std::function<void()> onStart, onUpdate, onStepComplete, onComplete, onKill;

  // State.
  double clock = 0;     // time advanced by the manager (top-level tweens)
  double position = 0;  // clock time last shown
  bool begun = false;   // start values captured
  bool paused = false;
  bool nested = false;    // owned and played by a sequence
  bool complete = false;  // reached its end
  bool killed = false;

 protected:
  // Captures the start values; called once, when the delay is over.
  virtual void Begin() {}
  // Shows loop `loop` (from 0) at eased progress `eased`.
  virtual void Apply(float eased, int loop) = 0;
  float Eased(float t) const { return customEase ? customEase(t) : Evaluate(ease, t); }
  // Runs `callback` unless killed; false once killed (callbacks may kill).
  bool Fire(const std::function<void()>& callback);

 private:
  void Render(int loop, double fraction);

  bool startFired_ = false;
  bool completeFired_ = false;
  int stepsReported_ = 0;
  int lastLoop_ = -1;
};

// Registry hooks the manager implements.
// Puts a new top-level tween on the manager's list.
void Register(std::shared_ptr<TweenCore> core);
// Kills `core` when `owner` (an object or component) is destroyed.
void LinkTo(const std::shared_ptr<TweenCore>& core, const void* owner);
// Forgets the link of a released tween.
void Unlink(TweenCore& core);

}  // namespace engine::detail
