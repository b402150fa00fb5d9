// A player's photo made into a wall: the whole import of a 12-megapixel
// (4000 × 3000) camera picture, and its longest single step, which is the
// frame the progress line stalls on.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

#include "game/levels/picture.h"
#include "game/pictures/picture_import.h"

namespace {

std::vector<std::uint8_t> PhotoPng(int width, int height) {
  game::Picture photo(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      photo.SetPixel(x, y, {static_cast<std::uint8_t>(x * 255 / width), static_cast<std::uint8_t>(y * 255 / height),
                            static_cast<std::uint8_t>((x * 7 + y * 13) & 255), 255});
  return game::EncodePng(photo);
}

void BM_ImportPhoto(benchmark::State& state) {
  static const std::vector<std::uint8_t> png = PhotoPng(4000, 3000);
  game::PixelArtStyle style;
  style.size = 48;
  style.colours = 16;
  double longest = 0;
  for (auto _ : state) {
    game::PictureImport import(png, "photo.png", style);
    while (!import.Finished()) {
      const auto start = std::chrono::steady_clock::now();
      import.RunStep();
      longest = std::max(longest, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    if (import.Failed()) state.SkipWithError(import.Message().c_str());
    benchmark::DoNotOptimize(import.Result().OpaqueCount());
  }
  state.counters["longest_step_ms"] = longest;
  state.counters["file_mb"] = static_cast<double>(png.size()) / (1 << 20);
}
BENCHMARK(BM_ImportPhoto)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
