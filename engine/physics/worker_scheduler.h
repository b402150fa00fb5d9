#pragma once
// Internal to engine/physics: the task scheduler Bullet's multithreaded world
// runs its parallel loops on. A fixed set of worker threads sleeps between
// loops; the thread that asks for a loop takes chunks of it too, so `threads`
// counts the caller. A loop asked for from inside a loop runs inline.

#include <LinearMath/btThreads.h>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace engine::physics_detail {

class WorkerScheduler : public btITaskScheduler {
 public:
  explicit WorkerScheduler(int threads);
  ~WorkerScheduler() override;
  WorkerScheduler(const WorkerScheduler&) = delete;
  WorkerScheduler& operator=(const WorkerScheduler&) = delete;

  int getMaxNumThreads() const override { return kMaxThreads; }
  int getNumThreads() const override { return threads_; }
  void setNumThreads(int threads) override;
  void parallelFor(int begin, int end, int grainSize, const btIParallelForBody& body) override;
  btScalar parallelSum(int begin, int end, int grainSize, const btIParallelSumBody& body) override;

  // Loops that were spread over the workers (not run inline), for tests.
  uint64_t SpreadLoops() const { return spreadLoops_; }

  static constexpr int kMaxThreads = 8;

 private:
  // Runs `chunk(first, last, participant)` over [begin, end) in pieces of
  // `grain`, on the caller and the workers, and returns when all are done.
  void Spread(int begin, int end, int grain, const std::function<void(int, int, int)>& chunk);
  void Start(int threads);
  void Stop();
  void WorkerLoop(int participant, uint64_t seen);
  void TakeChunks(int participant);

  int threads_ = 1;
  std::vector<std::thread> workers_;
  std::mutex mutex_;
  std::condition_variable wake_;
  uint64_t generation_ = 0;  // a new loop for the workers; guarded by mutex_
  bool stopping_ = false;    // guarded by mutex_
  // The loop being run.
  const std::function<void(int, int, int)>* chunk_ = nullptr;
  int end_ = 0, grain_ = 1;
  std::atomic<int> next_{0};
  std::atomic<int> busy_{0};  // workers still inside the current loop
  bool running_ = false;      // the caller is inside a loop (nested loops run inline)
  uint64_t spreadLoops_ = 0;
};

}  // namespace engine::physics_detail
