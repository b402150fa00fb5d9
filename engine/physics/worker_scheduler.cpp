#include "engine/physics/worker_scheduler.h"

#include <algorithm>

namespace engine::physics_detail {

WorkerScheduler::WorkerScheduler(int threads) : btITaskScheduler("BrickmillWorkers") { Start(threads); }

WorkerScheduler::~WorkerScheduler() { Stop(); }

void WorkerScheduler::setNumThreads(int threads) {
  threads = std::clamp(threads, 1, kMaxThreads);
  if (threads == threads_) return;
  Stop();
  Start(threads);
}

void WorkerScheduler::Start(int threads) {
  threads_ = std::clamp(threads, 1, kMaxThreads);
  stopping_ = false;
  // A new worker waits for the next loop: the generation count goes on from
  // the workers before it, and a worker that took it for a new loop would
  // take chunks from the last one's bounds while the next is being set up.
  const uint64_t current = generation_;
  for (int i = 1; i < threads_; ++i) workers_.emplace_back([this, i, current] { WorkerLoop(i, current); });
}

void WorkerScheduler::Stop() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  for (std::thread& t : workers_) t.join();
  workers_.clear();
  threads_ = 1;
}

void WorkerScheduler::WorkerLoop(int participant, uint64_t seen) {
  for (;;) {
    {
      std::unique_lock<std::mutex> lock(mutex_);
      wake_.wait(lock, [&] { return stopping_ || generation_ != seen; });
      if (stopping_) return;
      seen = generation_;
    }
    TakeChunks(participant);
    busy_.fetch_sub(1, std::memory_order_acq_rel);
  }
}

void WorkerScheduler::TakeChunks(int participant) {
  for (;;) {
    const int first = next_.fetch_add(grain_, std::memory_order_relaxed);
    if (first >= end_) return;
    (*chunk_)(first, std::min(first + grain_, end_), participant);
  }
}

void WorkerScheduler::Spread(int begin, int end, int grain, const std::function<void(int, int, int)>& chunk) {
  grain = std::max(grain, 1);
  // Too small to share, no workers, or a loop inside a loop: run it here.
  if (workers_.empty() || running_ || end - begin <= grain) {
    chunk(begin, end, 0);
    return;
  }
  running_ = true;
  ++spreadLoops_;
  chunk_ = &chunk;
  end_ = end;
  grain_ = grain;
  next_.store(begin, std::memory_order_relaxed);
  busy_.store(static_cast<int>(workers_.size()), std::memory_order_release);
  {
    std::lock_guard<std::mutex> lock(mutex_);
    ++generation_;
  }
  wake_.notify_all();
  TakeChunks(0);
  // The workers finish the chunks they hold; nothing is left to take.
  while (busy_.load(std::memory_order_acquire) > 0) std::this_thread::yield();
  chunk_ = nullptr;
  running_ = false;
}

void WorkerScheduler::parallelFor(int begin, int end, int grainSize, const btIParallelForBody& body) {
  if (begin >= end) return;
  Spread(begin, end, grainSize, [&body](int first, int last, int) { body.forLoop(first, last); });
}

btScalar WorkerScheduler::parallelSum(int begin, int end, int grainSize, const btIParallelSumBody& body) {
  if (begin >= end) return 0;
  // One partial sum per participant, added in a fixed order.
  std::vector<btScalar> partial(static_cast<size_t>(threads_), btScalar(0));
  Spread(begin, end, grainSize,
         [&body, &partial](int first, int last, int who) { partial[static_cast<size_t>(who)] += body.sumLoop(first, last); });
  btScalar sum = 0;
  for (btScalar p : partial) sum += p;
  return sum;
}

}  // namespace engine::physics_detail
