// Bricks in flight: on a 16 000-brick wall, N bricks break at once (a fast
// cut with a large saw) and fall, tumble and pile: a band along the wall's
// foot ("band": they pile on the belt and ride it to the magnet) or a round
// hole in its middle ("hole": they pile in the hole, on the bricks below). Every frame of the next 8 s is timed, and beside
// it a plain single-threaded Bullet world holding the same bodies with the
// same shapes (bench/game/plain_world.h) is stepped once per fixed step, in
// the same run, so the ratio is what the engine costs against Bullet alone.
//
// Frames are timed on the wall clock (the engine's world may step on worker
// threads); run pinned to a few cores (taskset) on a quiet machine, and read
// the ratios. Each size runs with the engine's world on one thread
// ("threads:1") and on as many as the process has cores ("threads:0"), one
// after the other, so the two ratios show what the worker threads buy. Each
// runs `--benchmark_repetitions` times if asked.
//
// Reported per N: in_flight (most broken bricks in play at once);
// frame_p50_us / frame_p99_us (the whole frame: logic and physics, nothing
// drawn); bullet_p50_us / bullet_p99_us; ratio_p50 / ratio_p99; threads
// (the engine world's); collected (bricks paid for at the magnet); riding
// and sleeping (broken bricks the belt carries, and asleep, at the end); lost
// (bricks that ended below the floor: none may).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "bench/game/bench_level.h"
#include "bench/game/plain_world.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/main_loop.h"
#include "engine/core/scene_manager.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "game/bricks/brick_field.h"
#include "game/bricks/brick_script.h"
#include "game/levels/game_controller.h"
#include "game/saw/saw_script.h"
#include "game/line/magnet.h"
#include "game/line/roller.h"

namespace {

using WallClock = std::chrono::steady_clock;
constexpr int kMeasuredFrames = 480;  // 8 s of play after the cut
constexpr int kWallBricks = 16000;

double MicrosSince(WallClock::time_point t0) {
  return std::chrono::duration<double, std::micro>(WallClock::now() - t0).count();
}

// The `count` lowest standing bricks (a band along the wall's foot), or the
// `count` nearest the wall's middle (a round hole), given their objects.
std::vector<game::BrickScript*> Cut(game::GameController& controller, int count, bool hole) {
  game::BrickField& field = *controller.brickField;
  std::vector<glm::ivec2> cells;
  glm::vec3 centre(0.0f);
  field.ForEachStanding([&](int x, int y, const game::BrickCell& brick) {
    cells.emplace_back(x, y);
    centre += brick.position;
  });
  centre /= static_cast<float>(std::max<size_t>(cells.size(), 1));
  auto distance = [&](const glm::ivec2& c) {
    const glm::vec3 p = field.At(c.x, c.y)->position;
    return hole ? glm::length(p - centre) : p.y * 1000.0f + std::abs(p.x - centre.x);
  };
  count = std::min(count, static_cast<int>(cells.size()));
  std::nth_element(cells.begin(), cells.begin() + count, cells.end(),
                   [&](const glm::ivec2& a, const glm::ivec2& b) { return distance(a) < distance(b); });
  cells.resize(static_cast<size_t>(count));
  std::vector<game::BrickScript*> bricks;
  for (const glm::ivec2& c : cells)
    if (game::BrickScript* brick = field.Brick(c.x, c.y)) bricks.push_back(brick);
  return bricks;
}

void BricksInFlight(benchmark::State& state) {
  const int breaking = static_cast<int>(state.range(0));
  const bool hole = state.range(1) == 1;
  engine::PhysicsWorld::Configure(engine::PhysicsOptions{static_cast<int>(state.range(2))});
  const game::Picture picture = bench::Disc(kWallBricks);
  engine::Log::SetConsoleEnabled(false);
  for (auto _ : state) {
    bench::ResetWorld();
    bench::UseLevel(picture);
    engine::TweenManager::Install();
    engine::MainLoop loop(std::make_unique<engine::HeadlessPlatform>(false), engine::LoopOptions{});
    engine::SceneManager::LoadSceneNow(game::GameController::kSceneName);
    for (int i = 0; i < 30; ++i) loop.Step();  // the level settles in
    game::GameController* controller = game::GameController::Instance();
    game::Magnet* magnet = engine::World::FindObjectOfType<game::Magnet>();
    const int collectedBefore = magnet ? magnet->crashedCount : 0;
    // As the saw breaks them: broken, counted and tagged for the magnet.
    for (game::BrickScript* brick : Cut(*controller, breaking, hole)) controller->sawScript()->Cut(brick->gameObject());

    bench::PlainWorld plain;
    plain.AddScenery(engine::World::FindObjectOfType<game::Roller>());
    std::vector<double> frames, steps;
    for (int i = 0; i < kMeasuredFrames; ++i) {
      auto f0 = WallClock::now();
      loop.Step();
      frames.push_back(MicrosSince(f0));
      plain.Sync(*controller);
      auto s0 = WallClock::now();
      plain.Step();
      steps.push_back(MicrosSince(s0));
      plain.CountDynamic();
    }
    int riding = 0, sleeping = 0;
    const std::vector<game::BrickScript*> objects = engine::World::FindObjectsOfType<game::BrickScript>(true);
    for (game::BrickScript* brick : objects) {
      if (brick->IsStanding() || !brick->gameObject().ActiveInHierarchy()) continue;
      riding += brick->ridesBelt;
      sleeping += brick->rb && brick->rb->IsSleeping();
    }
    state.counters["riding"] = riding;
    state.counters["sleeping"] = sleeping;
    int lost = 0;
    for (game::BrickScript* brick : objects)
      if (!brick->IsStanding() && brick->gameObject().ActiveInHierarchy() && brick->transform().Position().y < -2.0f)
        ++lost;

    state.counters["in_flight"] = plain.PeakDynamic();
    state.counters["frame_p50_us"] = bench::Percentile(frames, 0.5);
    state.counters["frame_p99_us"] = bench::Percentile(frames, 0.99);
    state.counters["bullet_p50_us"] = bench::Percentile(steps, 0.5);
    state.counters["bullet_p99_us"] = bench::Percentile(steps, 0.99);
    state.counters["ratio_p50"] = bench::Percentile(frames, 0.5) / std::max(bench::Percentile(steps, 0.5), 1e-3);
    state.counters["ratio_p99"] = bench::Percentile(frames, 0.99) / std::max(bench::Percentile(steps, 0.99), 1e-3);
    state.counters["threads"] = engine::PhysicsWorld::Get().Threads();
    state.counters["collected"] = magnet ? magnet->crashedCount - collectedBefore : 0;
    state.counters["lost"] = lost;
    engine::World::DestroyAll();
    engine::PhysicsWorld::Reset();
  }
  engine::PhysicsWorld::Configure(engine::PhysicsOptions{});
  engine::Log::SetConsoleEnabled(true);
}

BENCHMARK(BricksInFlight)
    ->ArgNames({"bricks", "hole", "threads"})
    ->ArgsProduct({{100, 500, 1000, 2000}, {0, 1}, {1, 0}})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
