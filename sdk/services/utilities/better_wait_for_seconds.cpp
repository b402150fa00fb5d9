/*
 * Lends out reusable wait objects for coroutines, so a wait can take one that an earlier wait gave
 * back. There is one pool per clock, game time and real time. Make takes an object, stamps its end
 * time and wraps it in a PooledWait, whose Release returns it.
 */
#include "sdk/services/utilities/better_wait_for_seconds.h"

#include <memory>
#include <vector>

#include "engine/core/time.h"

namespace sdk {
namespace {

using WaitInstruction = BetterWaitForSeconds::WaitInstruction;

// The first list owns each object ever created and never shrinks; the second borrows pointers to
// the idle ones. Those pointers stay valid when the owning list grows, because each object has its
// own allocation.
struct Pool {
  std::vector<std::unique_ptr<WaitInstruction>> all;
  std::vector<WaitInstruction*> free;

  explicit Pool(bool realtime) {
    all.reserve(BetterWaitForSeconds::POOL_INITIAL_SIZE);
    free.reserve(BetterWaitForSeconds::POOL_INITIAL_SIZE);
    for (int i = 0; i < BetterWaitForSeconds::POOL_INITIAL_SIZE; ++i) Add(realtime);
  }
  void Add(bool realtime) {
    all.push_back(std::make_unique<WaitInstruction>());
    all.back()->realtime = realtime;
    free.push_back(all.back().get());
  }
  WaitInstruction* Take(bool realtime) {
    // An exhausted pool grows by one object instead of failing.
    if (free.empty()) Add(realtime);
    WaitInstruction* wait = free.back();
    free.pop_back();
    return wait;
  }
};

// Never destroyed: routine frames may give their waits back during exit.
Pool& PoolOf(bool realtime) {
  static Pool* game = new Pool(false);
  static Pool* real = new Pool(true);
  return realtime ? *real : *game;
}

double Now(bool realtime) { return realtime ? engine::Time::RealtimeSinceStartup() : engine::Time::GameTime(); }

BetterWaitForSeconds::PooledWait Make(float seconds, bool realtime) {
  WaitInstruction* wait = PoolOf(realtime).Take(realtime);
  // An absolute time on the chosen clock: 2.5 seconds requested at 10 end at 12.5.
  wait->endTime = Now(realtime) + seconds;
  return BetterWaitForSeconds::PooledWait(wait);
}

}  // namespace

bool BetterWaitForSeconds::WaitInstruction::keepWaiting() const { return Now(realtime) < endTime; }

void BetterWaitForSeconds::PooledWait::Release() {
  // Makes a repeated Release harmless; otherwise one object could enter the free list twice and be
  // lent to two waits at once.
  if (!wait_) return;
  PoolOf(wait_->realtime).free.push_back(wait_);
  wait_ = nullptr;
}

BetterWaitForSeconds::PooledWait BetterWaitForSeconds::Wait(float seconds) { return Make(seconds, false); }
BetterWaitForSeconds::PooledWait BetterWaitForSeconds::WaitRealtime(float seconds) { return Make(seconds, true); }

size_t BetterWaitForSeconds::FreeCount(bool realtime) { return PoolOf(realtime).free.size(); }
// Subtracting FreeCount from this gives the number of waits currently lent out.
size_t BetterWaitForSeconds::CreatedCount(bool realtime) { return PoolOf(realtime).all.size(); }

}  // namespace sdk
