// Cost of one frame of tweens: 10 000 running at once.

#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/tween/tween_manager.h"
#include "engine/tween/tweens.h"

namespace {

constexpr int kTweens = 10000;
constexpr float kFrame = 1.0f / 60.0f;

// Float tweens through accessors; endless yoyo so none finishes mid-run.
void BM_TickValueTweens(benchmark::State& state) {
  std::vector<float> values(kTweens, 0.0f);
  for (float& v : values)
    engine::Tweens::To([&v] { return v; }, [&v](float x) { v = x; }, 1.0f, 2.0f).SetLoops(-1, engine::LoopType::Yoyo);
  for (auto _ : state) engine::TweenManager::Tick(kFrame, kFrame);
  benchmark::DoNotOptimize(values.data());
  engine::TweenManager::Reset();
}
BENCHMARK(BM_TickValueTweens)->Unit(benchmark::kMicrosecond);

// Move tweens on objects (world position under a parent).
void BM_TickMoveTweens(benchmark::State& state) {
  engine::GameObject* root = engine::GameObject::Create("root");
  for (int i = 0; i < kTweens; ++i) {
    engine::GameObject* o = engine::GameObject::Create("brick", &root->transform());
    engine::Tweens::Move(o->transform(), {static_cast<float>(i), 5, 0}, 2.0f).SetLoops(-1, engine::LoopType::Yoyo);
  }
  for (auto _ : state) engine::TweenManager::Tick(kFrame, kFrame);
  engine::TweenManager::Reset();
  engine::World::DestroyAll();
}
BENCHMARK(BM_TickMoveTweens)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
