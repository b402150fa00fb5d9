// What a level costs to play: the autoplay bot plays a picture of about
// 1 000, 4 000 or 16 000 bricks with the largest saw in the real level
// scene, headless, and every frame (logic and physics, nothing drawn) is
// timed. Beside it runs a plain Bullet world holding the same bodies — the
// scenery's boxes, the belt moved the same way, a static box for every
// standing brick that has a collider, a dynamic box for every broken brick
// still in play, the saw's sphere — with the engine's shapes and settings
// (the broadphase margin is Bullet's process-wide one, so both worlds run
// with the engine's; the plain world sleeps after Bullet's own two seconds),
// stepped once per fixed step, so the ratio shows what
// the engine and the game add on top of the simulation. Its broken bricks
// take the engine's poses and velocities before each step (untimed), as
// the game's pushes and pulls would otherwise let the two scenes drift
// apart.
//
// Times are the thread's CPU time. The bot plays through the HUD as a player
// does; what it spends deciding and looking for controls is a player's, not
// the game's, so it is taken out of the frame and shown apart (bot_*, and
// frame_with_bot_* with it left in).
//
// Reported per size: bricks; build_ms (scene load with the pools, and the
// first frame with the wall build); heap_B_per_brick (the scene's heap over
// a one-brick scene's, per brick); frame_p50_us / frame_p99_us;
// physics_p50_us / physics_p99_us (the engine's physics step within the
// frame); bullet_p50_us / bullet_p99_us; ratio_p50 / ratio_p99;
// bot_p50_us / bot_p99_us; frame_with_bot_p50_us / frame_with_bot_p99_us /
// ratio_with_bot_p99; broken (bricks the bot broke in the measured frames);
// peak_bodies (most broken bricks in play); standing_colliders (standing
// bricks with a collider at the end).

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <time.h>

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <map>
#include <memory>
#include <vector>

#include "app/autoplay_bot.h"
#include "bench/game/bench_level.h"
#include "bench/game/plain_world.h"
#include "app/scenes/main_game_scene.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/main_loop.h"
#include "engine/core/random.h"
#include "engine/core/routine.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/platform/prefs.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/ui_system.h"
#include "game/bricks/brick_field.h"
#include "game/bricks/brick_script.h"
#include "game/economy/upgrape_info.h"
#include "game/levels/game_controller.h"
#include "game/levels/game_data_manager.h"
#include "game/line/roller.h"
#include "game/saw/saw_script.h"
#include "game/state/playerprefs_manager.h"
#include "sdk/services/utilities/singleton.h"

namespace {

using bench::Clock;
using bench::Disc;
using bench::Micros;
using bench::Percentile;
using bench::ResetWorld;
using bench::TimedBot;
using bench::UseLevel;

constexpr int kMeasuredFrames = 1800;  // 30 s of play

size_t HeapBytes() {
  struct mallinfo2 info = mallinfo2();
  return info.uordblks + info.hblkhd;
}

// Heap of a freshly loaded level scene of `picture`, bytes.
size_t SceneHeap(const game::Picture& picture) {
  ResetWorld();
  UseLevel(picture);
  engine::MainLoop loop(std::make_unique<engine::HeadlessPlatform>(false), engine::LoopOptions{});
  size_t before = HeapBytes();
  engine::SceneManager::LoadSceneNow(game::GameController::kSceneName);
  loop.Step();
  size_t after = HeapBytes();
  engine::World::DestroyAll();
  return after > before ? after - before : 0;
}

void PlayLoop(benchmark::State& state) {
  const game::Picture picture = Disc(static_cast<int>(state.range(0)));
  const int bricks = picture.OpaqueCount();
  engine::Log::SetConsoleEnabled(false);
  for (auto _ : state) {
    game::Picture one(1, 1);
    one.SetPixel(0, 0, {255, 255, 255, 255});
    SceneHeap(one);  // the first load fills the process's caches
    const size_t baseHeap = SceneHeap(one);
    const size_t wallHeap = SceneHeap(picture);

    ResetWorld();
    UseLevel(picture);
    const int largest = static_cast<int>(game::UpgrapeInfo::Instance().additionalSize.size()) - 1;
    game::PlayerprefsManager::SetSawSizeLevel(largest);
    game::PlayerprefsManager::SetDollar(1e9f);
    engine::TweenManager::Install();
    // The bot plays through the HUD, as a player does: its taps need the UI.
    engine::UiSystem::Reset();
    engine::UiSystem::Install();
    engine::MainLoop loop(std::make_unique<engine::HeadlessPlatform>(false), engine::LoopOptions{});
    TimedBot* bot = TimedBot::Create();

    auto t0 = Clock::now();
    engine::SceneManager::LoadSceneNow(game::GameController::kSceneName);
    loop.Step();
    const double buildMs = Micros(Clock::now() - t0) / 1000.0;

    // Time the engine's physics step apart from the rest of the frame.
    double physicsMicros = 0;
    engine::PhysicsWorld::Get().SetAutoStep(false);
    int hook = engine::MainLoop::AddHook(engine::LoopPhase::Physics, [&physicsMicros] {
      auto p0 = Clock::now();
      engine::PhysicsWorld::Get().Step(engine::Time::FixedDeltaTime());
      physicsMicros += Micros(Clock::now() - p0);
    });
    game::GameController* controller = game::GameController::Instance();
    bench::PlainWorld plain;
    plain.AddScenery(engine::World::FindObjectOfType<game::Roller>());
    std::vector<double> frames, steps, physics, botFrames, withBot;
    int brokenBefore = controller->breakBrick;
    for (int i = 0; i < kMeasuredFrames && bot->LevelsEnded() == 0; ++i) {
      physicsMicros = 0;
      bot->micros = 0;
      auto f0 = Clock::now();
      loop.Step();
      withBot.push_back(Micros(Clock::now() - f0));
      frames.push_back(withBot.back() - bot->micros);
      botFrames.push_back(bot->micros);
      physics.push_back(physicsMicros);
      plain.Sync(*controller);
      auto s0 = Clock::now();
      plain.Step();
      steps.push_back(Micros(Clock::now() - s0));
      plain.CountDynamic();
    }
    const int broken = controller->breakBrick - brokenBefore;
    engine::MainLoop::RemoveHook(hook);

    state.counters["bricks"] = bricks;
    state.counters["build_ms"] = buildMs;
    state.counters["heap_B_per_brick"] =
        static_cast<double>(wallHeap > baseHeap ? wallHeap - baseHeap : 0) / std::max(bricks - 1, 1);
    state.counters["frame_p50_us"] = Percentile(frames, 0.5);
    state.counters["frame_p99_us"] = Percentile(frames, 0.99);
    state.counters["bot_p50_us"] = Percentile(botFrames, 0.5);
    state.counters["bot_p99_us"] = Percentile(botFrames, 0.99);
    state.counters["frame_with_bot_p50_us"] = Percentile(withBot, 0.5);
    state.counters["frame_with_bot_p99_us"] = Percentile(withBot, 0.99);
    state.counters["ratio_with_bot_p99"] = Percentile(withBot, 0.99) / std::max(Percentile(steps, 0.99), 1e-3);
    state.counters["physics_p50_us"] = Percentile(physics, 0.5);
    state.counters["physics_p99_us"] = Percentile(physics, 0.99);
    state.counters["bullet_p50_us"] = Percentile(steps, 0.5);
    state.counters["bullet_p99_us"] = Percentile(steps, 0.99);
    state.counters["ratio_p50"] = Percentile(frames, 0.5) / std::max(Percentile(steps, 0.5), 1e-3);
    state.counters["ratio_p99"] = Percentile(frames, 0.99) / std::max(Percentile(steps, 0.99), 1e-3);
    state.counters["broken"] = broken;
    state.counters["frames"] = static_cast<double>(frames.size());
    state.counters["peak_bodies"] = plain.PeakDynamic();
    state.counters["standing_colliders"] = controller->brickField->ColliderCount();
    engine::World::DestroyAll();
    engine::PhysicsWorld::Reset();
  }
  engine::Log::SetConsoleEnabled(true);
}

BENCHMARK(PlayLoop)->Arg(1000)->Arg(4000)->Arg(16000)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
