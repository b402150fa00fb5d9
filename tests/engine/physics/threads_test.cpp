// The worker threads Bullet's multithreaded world runs its loops on, and the
// world's choice between one thread and many.

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include "engine/core/log.h"
#include "engine/physics/worker_scheduler.h"
#include "physics_fixture.h"

namespace engine::testing_physics {
namespace {

using physics_detail::WorkerScheduler;

struct CountEach : btIParallelForBody {
  explicit CountEach(std::vector<std::atomic<int>>& hits) : hits(hits) {}
  void forLoop(int begin, int end) const override {
    {
      std::lock_guard<std::mutex> lock(mutex);
      threads.insert(std::this_thread::get_id());
    }
    for (int i = begin; i < end; ++i) hits[size_t(i)].fetch_add(1);
    // On a loaded machine the caller could take every chunk before a worker
    // wakes: with company expected, a chunk waits (at most 2 s) for a second
    // thread to show up. A scheduler that runs everything inline never gets one.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (expectCompany && std::chrono::steady_clock::now() < deadline) {
      {
        std::lock_guard<std::mutex> lock(mutex);
        if (threads.size() > 1) break;
      }
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
  }
  std::vector<std::atomic<int>>& hits;
  bool expectCompany = false;
  mutable std::mutex mutex;
  mutable std::set<std::thread::id> threads;
};

struct SumSquares : btIParallelSumBody {
  btScalar sumLoop(int begin, int end) const override {
    btScalar s = 0;
    for (int i = begin; i < end; ++i) s += btScalar(i) * btScalar(i);
    return s;
  }
};

TEST(WorkerScheduler, EveryIndexRunsOnceSpreadOverTheThreadsAndSumsAddUp) {
  for (int threads : {1, 2, 4}) {
    WorkerScheduler scheduler(threads);
    EXPECT_EQ(scheduler.getNumThreads(), threads);
    for (int round = 0; round < 3; ++round) {  // the workers are reused, loop after loop
      std::vector<std::atomic<int>> hits(101);
      CountEach body(hits);
      body.expectCompany = threads > 1;
      scheduler.parallelFor(0, 101, 3, body);
      for (size_t i = 0; i < hits.size(); ++i) ASSERT_EQ(hits[i].load(), 1) << "index " << i << ", " << threads;
      if (threads > 1) EXPECT_GT(body.threads.size(), 1u) << threads << " threads";
      EXPECT_FLOAT_EQ(scheduler.parallelSum(0, 100, 7, SumSquares()), 328350.0f);
    }
    EXPECT_EQ(scheduler.parallelSum(5, 5, 1, SumSquares()), 0);
  }
}

TEST(WorkerScheduler, ALoopInsideALoopRunsInlineAndTheCountCanChange) {
  WorkerScheduler scheduler(3);
  struct Outer : btIParallelForBody {
    void forLoop(int begin, int end) const override {
      for (int i = begin; i < end; ++i) {
        std::vector<std::atomic<int>> inner(10);
        CountEach body(inner);
        scheduler->parallelFor(0, 10, 1, body);
        for (auto& h : inner) total += h.load();
      }
    }
    WorkerScheduler* scheduler = nullptr;
    mutable std::atomic<int> total{0};
  } outer;
  outer.scheduler = &scheduler;
  scheduler.parallelFor(0, 4, 1, outer);
  EXPECT_EQ(outer.total.load(), 40);
  scheduler.setNumThreads(99);
  EXPECT_EQ(scheduler.getNumThreads(), WorkerScheduler::kMaxThreads);
  std::vector<std::atomic<int>> hits(20);
  CountEach body(hits);
  scheduler.parallelFor(0, 20, 1, body);
  for (auto& h : hits) EXPECT_EQ(h.load(), 1);
}

// Many threads or one, the world drops a box onto a floor the same way; a
// Bullet library without thread support makes it step on one thread, with
// a log line.
TEST_F(PhysicsTest, AMultithreadedWorldFallsBackToOneThreadWhenBulletHasNoThreads) {
  const PhysicsOptions before = PhysicsWorld::Options();
  auto drop = [this](int threads) {
    engine::World::DestroyAll();
    PhysicsWorld::Reset();
    PhysicsWorld::Configure(PhysicsOptions{threads});
    int told = 0;
    int sink = Log::AddSink([&](LogLevel, std::string_view text) {
      told += text.find("without thread support") != std::string_view::npos;
    });
    const int used = PhysicsWorld::Get().Threads();
    Log::RemoveSink(sink);
    Floor();
    GameObject* box = Box("Box", {0, 3, 0}, {1, 1, 1}, BodyKind::Dynamic);
    Frames(120);
    EXPECT_EQ(told, threads > 1 && used == 1 ? 1 : 0) << "the fallback says so";
    EXPECT_TRUE(used == 1 || used == threads) << used;
#if BT_THREADSAFE
    // Built against Bullet with thread support: the world must take it.
    EXPECT_EQ(used, threads);
#endif
    return box->transform().Position().y;
  };
  const float single = drop(1), many = drop(4);
  PhysicsWorld::Configure(before);
  EXPECT_NEAR(single, 0.5f, 0.05f) << "resting on the floor";
  EXPECT_NEAR(many, single, 0.01f);
}

}  // namespace
}  // namespace engine::testing_physics
