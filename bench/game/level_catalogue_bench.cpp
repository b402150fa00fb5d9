// The level catalogue is read when the first level scene starts (and again in
// every test that resets the singletons), and the level's picture is decoded
// while the wall is built: both sit on the path to the first frame.

#include <benchmark/benchmark.h>

#include "engine/core/log.h"
#include "game/levels/game_data_manager.h"
#include "bench/fresh_services.h"

namespace {

void BM_LoadCatalogue(benchmark::State& state) {
  engine::Log::SetConsoleEnabled(false);
  for (auto _ : state) {
    bench::StartFreshServices();
    benchmark::DoNotOptimize(game::GameDataManager::Instance().TotalLevel());
  }
}
BENCHMARK(BM_LoadCatalogue)->Unit(benchmark::kMillisecond);

// The largest picture: the last level.
void BM_DecodeLargestPicture(benchmark::State& state) {
  engine::Log::SetConsoleEnabled(false);
  bench::StartFreshServices();
  const game::GameDataManager& catalogue = game::GameDataManager::Instance();
  const std::string path = catalogue.LoadLevelSprite(catalogue.TotalLevel() - 1).Path();
  for (auto _ : state) {
    game::LevelSprite sprite(path);
    benchmark::DoNotOptimize(sprite.GetPicture().OpaqueCount());
  }
}
BENCHMARK(BM_DecodeLargestPicture)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
