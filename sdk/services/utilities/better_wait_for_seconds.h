#pragma once
// Pooled timed waits for routines: the wait objects are reused instead of
// made anew for every wait.
//
//   co_await BetterWaitForSeconds::Wait(1.5f);          // game time
//   co_await BetterWaitForSeconds::WaitRealtime(0.05f); // real time
//
// A wait ends when its time base reaches start + seconds. It goes back to its
// pool when the routine resumes, or when the routine is stopped while waiting.

#include <coroutine>
#include <cstddef>
#include <utility>

#include "engine/core/routine.h"

namespace sdk {

class BetterWaitForSeconds {
 public:
  static constexpr int POOL_INITIAL_SIZE = 4;

  // One pooled wait object.
  struct WaitInstruction {
    double endTime = 0;
    bool realtime = false;
    // Whether the time base has not reached the end yet.
    bool keepWaiting() const;
  };

  // What Wait() returns: co_await it in a routine.
  class PooledWait {
   public:
    explicit PooledWait(WaitInstruction* wait) : wait_(wait) {}
    PooledWait(PooledWait&& other) noexcept : wait_(std::exchange(other.wait_, nullptr)) {}
    PooledWait& operator=(PooledWait&&) = delete;
    ~PooledWait() { Release(); }

    bool keepWaiting() const { return wait_ && wait_->keepWaiting(); }
    // Like every wait, it gives up the frame even when already over.
    bool await_ready() const { return false; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) {
      WaitInstruction* wait = wait_;
      engine::detail::SetResumeCondition(h.promise(), [wait] { return !wait->keepWaiting(); });
    }
    void await_resume() { Release(); }

   private:
    void Release();
    WaitInstruction* wait_;
  };

  // A wait of `seconds` of game time (pauses with the time scale).
  static PooledWait Wait(float seconds);
  // A wait of `seconds` of real time.
  static PooledWait WaitRealtime(float seconds);

  // Wait objects ready for reuse / made so far, per time base.
  static size_t FreeCount(bool realtime);
  static size_t CreatedCount(bool realtime);
};

}  // namespace sdk
