// What the autoplay bot itself costs a headless run: the bot plays a wall of
// about 1 000, 4 000, 16 000 or 64 000 bricks in the real level
// scene with the smallest saw (so it hunts for bricks all over the wall) for
// 20 s of game time, and every frame is timed with the bot's own share (its
// looks at the screen and its choice of the next brick) taken apart.
//
// Reported per size: bricks; frame_p50_us (the frame without the bot, the
// anchor); bot_p50_us / bot_p99_us; bot_share (the bot's time over the whole
// frame's, summed over the run); broken (bricks the bot broke).
//
// Times are the thread's CPU time.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

#include "bench/game/bench_level.h"
#include "engine/core/log.h"
#include "engine/core/main_loop.h"
#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "engine/physics/physics_world.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/ui_system.h"
#include "game/levels/game_controller.h"
#include "game/state/playerprefs_manager.h"

namespace {

constexpr int kWidestLevel = 64;

// A picture of about `bricks` pixels, at most 64 wide (a wide solid wall
// rests the saw beside it out of the arm's reach) and as tall as it takes.
game::Picture Wall(int bricks) {
  const int width = std::min(kWidestLevel, static_cast<int>(std::lround(std::sqrt(static_cast<double>(bricks)))));
  const int height = (bricks + width - 1) / width;
  game::Picture picture(width, height);
  for (int x = 0; x < width; ++x)
    for (int y = 0; y < height; ++y) picture.SetPixel(x, y, {230, 120, 60, 255});
  return picture;
}

void BotCost(benchmark::State& state) {
  const game::Picture picture = Wall(static_cast<int>(state.range(0)));
  engine::Log::SetConsoleEnabled(getenv("BOT_BENCH_LOG") != nullptr);
  for (auto _ : state) {
    bench::ResetWorld();
    bench::UseLevel(picture);
    game::PlayerprefsManager::SetDollar(1e9f);
    engine::TweenManager::Install();
    engine::UiSystem::Reset();
    engine::UiSystem::Install();
    engine::MainLoop loop(std::make_unique<engine::HeadlessPlatform>(false), engine::LoopOptions{});
    bench::TimedBot* bot = bench::TimedBot::Create();
    engine::SceneManager::LoadSceneNow(game::GameController::kSceneName);
    loop.Step();
    game::GameController* controller = game::GameController::Instance();
    std::vector<double> frames, bots;
    double frameSum = 0, botSum = 0;
    for (int i = 0; i < 1200 && bot->LevelsEnded() == 0; ++i) {
      bot->micros = 0;
      auto f0 = bench::Clock::now();
      loop.Step();
      double frame = bench::Micros(bench::Clock::now() - f0);
      frames.push_back(frame - bot->micros);
      bots.push_back(bot->micros);
      frameSum += frame;
      botSum += bot->micros;
    }
    state.counters["bricks"] = picture.OpaqueCount();
    state.counters["frame_p50_us"] = bench::Percentile(frames, 0.5);
    state.counters["bot_p50_us"] = bench::Percentile(bots, 0.5);
    state.counters["bot_p99_us"] = bench::Percentile(bots, 0.99);
    state.counters["bot_share"] = frameSum > 0 ? botSum / frameSum : 0;
    state.counters["broken"] = controller ? controller->breakBrick : 0;
    engine::World::DestroyAll();
    engine::PhysicsWorld::Reset();
  }
  engine::Log::SetConsoleEnabled(true);
}

BENCHMARK(BotCost)->Arg(1000)->Arg(4000)->Arg(16000)->Arg(64000)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
