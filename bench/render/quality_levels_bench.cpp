// The renderer's quality levels on the level scene: a 4 000-brick wall with
// the machine, the belt and the HUD, drawn in a real window at each level in
// turn (rounds of frames taken level after level, so a busy machine weighs
// on all of them alike). Prints each level's wall-clock frame time, the
// GPU's share included, and its ratio to the top level; then the frame with
// the wall's dark joints (WallBacking) against the frame without them, at
// the cheapest and the top level. Needs a display;
// where there is none:
//   xvfb-run -a -s "-screen 0 540x960x24" build/bench/bench/quality_levels_bench

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "bench/game/bench_level.h"
#include "engine/core/log.h"
#include "engine/core/main_loop.h"
#include "engine/platform/window_platform.h"
#include "engine/render/render_quality.h"
#include "engine/render/renderer.h"
#include "engine/ui/ui_renderer.h"
#include "engine/ui/ui_system.h"
#include "game/bricks/wall_backing.h"
#include "game/levels/game_controller.h"

namespace {

engine::WindowPlatform* g_window = nullptr;
constexpr int kRounds = 6;
constexpr int kFramesPerRound = 15;

// One round: two frames to warm up, then kFramesPerRound frames drawn and
// shown, each waited for; the round's wall-clock milliseconds.
double TimeRound() {
  for (int warm = 0; warm < 2; ++warm) engine::Renderer::RenderFrame();
  engine::Renderer::WaitForGpu();
  auto t0 = std::chrono::steady_clock::now();
  for (int i = 0; i < kFramesPerRound; ++i) {
    engine::Renderer::RenderFrame();
    engine::Renderer::WaitForGpu();
    g_window->Present();
  }
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

void QualityLevels(benchmark::State& state) {
  const auto& levels = engine::RenderQuality::Levels();
  for (auto _ : state) {
    bench::ResetWorld();
    bench::UseLevel(bench::Disc(4000));
    engine::SceneManager::LoadSceneNow(game::GameController::kSceneName);
    engine::World::RunStart();
    std::vector<double> total(levels.size(), 0.0);
    for (int round = 0; round < kRounds; ++round)
      for (size_t level = 0; level < levels.size(); ++level) {
        engine::RenderQuality::Set(static_cast<int>(level));
        total[level] += TimeRound();
      }
    const double top = total.back() / (kRounds * kFramesPerRound);
    for (size_t level = 0; level < levels.size(); ++level) {
      const double ms = total[level] / (kRounds * kFramesPerRound);
      const std::string name = std::to_string(level) + "_" + levels[level].name;
      state.counters[name + "_ms"] = ms;
      state.counters[name + "_ratio"] = ms / std::max(top, 1e-6);
    }
    engine::World::DestroyAll();
  }
}

BENCHMARK(QualityLevels)->Iterations(1)->Unit(benchmark::kMillisecond);

// What the dark joints behind the standing wall cost: the same scene at the
// cheapest and the top level with the backing drawn and hidden, round after
// round, as the ratio of the two.
void WallJoints(benchmark::State& state) {
  const int levels[] = {0, engine::RenderQuality::Top()};
  for (auto _ : state) {
    bench::ResetWorld();
    bench::UseLevel(bench::Disc(4000));
    engine::SceneManager::LoadSceneNow(game::GameController::kSceneName);
    engine::World::RunStart();
    game::WallBacking* backing = game::GameController::Instance()->Backing();
    if (!backing) {
      state.SkipWithError("the level scene has no wall backing");
      break;
    }
    double total[2][2] = {};  // [level][drawn]
    for (int round = 0; round < kRounds; ++round)
      for (int l = 0; l < 2; ++l)
        for (int drawn = 0; drawn < 2; ++drawn) {
          engine::RenderQuality::Set(levels[l]);
          backing->gameObject().SetActive(drawn == 1);
          total[l][drawn] += TimeRound();
        }
    for (int l = 0; l < 2; ++l) {
      const auto& level = engine::RenderQuality::Levels()[static_cast<size_t>(levels[l])];
      const std::string name = std::to_string(levels[l]) + "_" + level.name;
      const double without = total[l][0] / (kRounds * kFramesPerRound);
      const double with = total[l][1] / (kRounds * kFramesPerRound);
      state.counters[name + "_without_ms"] = without;
      state.counters[name + "_with_ms"] = with;
      state.counters[name + "_ratio"] = with / std::max(without, 1e-6);
    }
    engine::World::DestroyAll();
  }
}

BENCHMARK(WallJoints)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  engine::WindowOptions options;
  options.title = "quality_levels_bench";
  options.vsync = false;
  options.width = 540;
  options.height = 960;
  auto window = engine::WindowPlatform::Create(options);
  if (!window) {
    std::printf("quality_levels_bench: no display, skipped (try: xvfb-run -a -s \"-screen 0 540x960x24\" %s)\n",
                argv[0]);
    return 0;
  }
  g_window = window.get();
  window->Pace(0, 0);  // applies the (off) swap interval
  engine::Log::SetConsoleLevel(engine::LogLevel::Warning);
  if (!engine::Renderer::Initialize(engine::RenderBackend::OpenGL)) return 1;
  engine::UiSystem::SetScreenSize(540, 960);
  engine::Renderer::AddOverlayPass(100, [](const engine::OverlayContext& frame) {
    if (frame.gpu) engine::UiRenderer::Draw(frame.width, frame.height);
  });
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  engine::UiRenderer::ReleaseGl();
  engine::Renderer::Shutdown();
  return 0;
}
