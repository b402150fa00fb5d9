// Building a wall: the level scene's load (the pools and the scenery) and its
// first frame (the wall build), for round pictures of 1 000 to 64 000 bricks,
// in thread CPU time. Each size is built three times and the fastest build
// counts. A linear build costs 16x the 4k time at 64k; the counters give each
// size's time and its ratio to the 4k build, Transform::SiblingSteps per
// brick (child-list work of re-parenting, which must not grow with the wall)
// and the brick objects made per brick, pooled ones included (standing bricks
// are data; objects follow the wall's edge, so this falls as the wall grows).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>

#include "bench/game/bench_level.h"
#include "engine/core/log.h"
#include "engine/core/main_loop.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "game/bricks/brick_script.h"
#include "game/levels/game_controller.h"

namespace {

struct Build {
  double ms = 1e30;
  double siblingStepsPerBrick = 0;
  double objectsPerBrick = 0;
};

Build BuildWall(int bricks) {
  const game::Picture picture = bench::Disc(bricks);
  Build best;
  for (int round = 0; round < 3; ++round) {
    bench::ResetWorld();
    bench::UseLevel(picture);
    engine::MainLoop loop(std::make_unique<engine::HeadlessPlatform>(false), engine::LoopOptions{});
    const uint64_t steps0 = engine::Transform::SiblingSteps();
    auto t0 = bench::Clock::now();
    engine::SceneManager::LoadSceneNow(game::GameController::kSceneName);
    loop.Step();
    best.ms = std::min(best.ms, bench::Micros(bench::Clock::now() - t0) / 1000.0);
    best.siblingStepsPerBrick =
        static_cast<double>(engine::Transform::SiblingSteps() - steps0) / picture.OpaqueCount();
    best.objectsPerBrick =
        static_cast<double>(engine::World::FindObjectsOfType<game::BrickScript>(true).size()) / picture.OpaqueCount();
    engine::World::DestroyAll();
  }
  return best;
}

void WallBuild(benchmark::State& state) {
  engine::Log::SetConsoleEnabled(false);
  for (auto _ : state) {
    BuildWall(1000);  // the first load fills the process's caches
    const Build anchor = BuildWall(4000);
    for (int bricks : {1000, 4000, 16000, 64000}) {
      const Build b = bricks == 4000 ? anchor : BuildWall(bricks);
      const std::string k = std::to_string(bricks / 1000) + "k";
      state.counters["build_" + k + "_ms"] = b.ms;
      state.counters["ratio_" + k + "_to_4k"] = b.ms / anchor.ms;
      state.counters["sibling_steps_per_brick_" + k] = b.siblingStepsPerBrick;
      state.counters["objects_per_brick_" + k] = b.objectsPerBrick;
    }
  }
  engine::Log::SetConsoleEnabled(true);
}

BENCHMARK(WallBuild)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
