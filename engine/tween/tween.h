#pragma once
// A handle to a running tween or sequence. Handles are cheap to copy and stay
// safe to use after the tween has finished or been killed: calls on a
// finished tween do nothing. Setters chain:
//
//   Tweens::Move(transform(), {0, 2, 0}, 0.5f).SetEase(Ease::OutBack).OnComplete([this] { Land(); });
//   co_await Tweens::Scale(transform(), 0, 0.3f);   // in a routine: resumes when done or killed
//
// Tweens start playing at once, run in the Update phase of the frame and are
// killed once complete. A tween on a transform dies with its game object.

#include <coroutine>
#include <functional>
#include <memory>

#include "engine/core/routine.h"
#include "engine/tween/ease.h"

namespace engine {

class GameObject;
class Component;

namespace detail {
class TweenCore;
class SequenceCore;
}  // namespace detail

// How a tween runs its loops after the first.
enum class LoopType {
  Restart,      // from the start again
  Yoyo,         // backwards, then forwards again
  Incremental,  // on from where the last loop ended, by the same change
};

class Tween {
 public:
  // An empty handle: every call does nothing.
  Tween() = default;
  explicit Tween(std::shared_ptr<detail::TweenCore> core) : core_(std::move(core)) {}

  // Settings; set them in the frame the tween is made.
  Tween& SetEase(Ease ease);
  Tween& SetEase(EaseFunction curve);
  // Total runs: 1 plays once, -1 for ever.
  Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
  Tween& SetDelay(float seconds);
  // true: advance in real time, ignoring the time scale (menus on a paused game).
  Tween& SetUpdate(bool unscaledTime);
  // Rounds every value to whole units.
  Tween& SetSnapping(bool snap = true);
  // Any address used as id for TweenManager::Kill and friends.
  Tween& SetTarget(const void* target);
  // Kills the tween when this object or component is destroyed.
  Tween& SetLink(const GameObject* object);
  Tween& SetLink(const Component* component);

  // Callbacks. OnStart: once, when the delay is over; OnUpdate: every frame it
  // plays; OnStepComplete: at the end of each loop; OnComplete: at the end;
  // OnKill: when it goes, completed or not.
  Tween& OnStart(std::function<void()> callback);
  Tween& OnUpdate(std::function<void()> callback);
  Tween& OnStepComplete(std::function<void()> callback);
  Tween& OnComplete(std::function<void()> callback);
  Tween& OnKill(std::function<void()> callback);

  void Pause();
  void Play();
  // Ends it now; with `complete`, jumps to the end first (OnComplete fires).
  void Kill(bool complete = false);
  // Jumps to the end (OnComplete fires) and ends it.
  void Complete();

  // Not killed yet (a completed tween is killed).
  bool IsActive() const;
  bool IsPlaying() const;
  // Reached its end (and was not just killed).
  bool IsComplete() const;
  // Seconds of one loop.
  float Duration() const;
  // Seconds played, delay excluded, every loop included.
  float Elapsed() const;
  bool IsValid() const { return core_ != nullptr; }

  // Awaitable from a routine: resumes with true once the tween completes, or
  // with false once it is killed first.
  class Awaiter {
   public:
    explicit Awaiter(std::shared_ptr<detail::TweenCore> core) : core_(std::move(core)) {}
    bool await_ready() const;
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) {
      detail::SetResumeCondition(h.promise(), Done());
    }
    bool await_resume() const;

   private:
    std::function<bool()> Done() const;
    std::shared_ptr<detail::TweenCore> core_;
  };
  Awaiter AwaitCompletion() const { return Awaiter(core_); }
  Awaiter operator co_await() const { return Awaiter(core_); }

 protected:
  friend class Sequence;
  std::shared_ptr<detail::TweenCore> core_;
};

// A timeline of tweens, gaps and callbacks, itself a tween (it loops, eases,
// is awaited and killed like one). Add to it in the frame it is made; a tween
// added here is played by the sequence and no longer on its own, so give it
// its loops and delay before adding it.
class Sequence : public Tween {
 public:
  Sequence() = default;
  explicit Sequence(std::shared_ptr<detail::SequenceCore> core);

  // At the end of the timeline so far.
  Sequence& Append(const Tween& tween);
  // At the same time as the last tween added.
  Sequence& Join(const Tween& tween);
  // At `seconds` from the start.
  Sequence& Insert(float seconds, const Tween& tween);
  // At the start, pushing everything else later.
  Sequence& Prepend(const Tween& tween);
  Sequence& AppendInterval(float seconds);
  Sequence& PrependInterval(float seconds);
  Sequence& AppendCallback(std::function<void()> callback);
  Sequence& InsertCallback(float seconds, std::function<void()> callback);

 private:
  detail::SequenceCore* Core() const;
};

}  // namespace engine
