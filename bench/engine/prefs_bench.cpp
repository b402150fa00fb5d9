// The settings store: reads, writes, and the game's own pattern of one money
// write per collected brick with one commit per frame.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/platform/prefs.h"

namespace {

namespace fs = std::filesystem;

// A store file in a fresh temporary folder for one benchmark.
class TempStore {
 public:
  explicit TempStore(const char* name)
      : dir_(fs::temp_directory_path() / ("brickmill-bench-" + std::to_string(::getpid()) + "-" + name)) {
    engine::Log::SetConsoleEnabled(false);
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    engine::Prefs::OpenInMemory();
    engine::Prefs::Open(dir_ / "prefs.sqlite");
  }
  ~TempStore() {
    engine::Prefs::Close();
    engine::Prefs::OpenInMemory();
    fs::remove_all(dir_);
  }

 private:
  fs::path dir_;
};

std::vector<std::string> Keys(int count) {
  std::vector<std::string> keys;
  for (int i = 0; i < count; ++i) keys.push_back("key_" + std::to_string(i));
  return keys;
}

void BM_PrefsRead(benchmark::State& state) {
  TempStore store("read");
  auto keys = Keys(200);
  for (size_t i = 0; i < keys.size(); ++i) engine::Prefs::SetInt(keys[i], static_cast<int>(i));
  engine::Prefs::Save();
  size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(engine::Prefs::GetInt(keys[i], -1));
    if (++i == keys.size()) i = 0;
  }
  state.counters["reads/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PrefsRead);

// A write served from memory, committed later.
void BM_PrefsWrite(benchmark::State& state) {
  TempStore store("write");
  auto keys = Keys(200);
  size_t i = 0;
  int value = 0;
  for (auto _ : state) {
    engine::Prefs::SetInt(keys[i], ++value);
    if (++i == keys.size()) i = 0;
  }
  engine::Prefs::Save();
  state.counters["writes/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PrefsWrite);

// Every write its own transaction: the worst case.
void BM_PrefsWriteAndCommit(benchmark::State& state) {
  TempStore store("commit");
  int value = 0;
  for (auto _ : state) {
    engine::Prefs::SetInt("money", ++value);
    engine::Prefs::Save();
  }
  state.counters["writes/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PrefsWriteAndCommit)->UseRealTime();

// One frame of play: a money write per collected brick (state.range(0) bricks),
// plus the level's progress keys, then the end-of-frame commit.
void BM_PrefsBrickFrame(benchmark::State& state) {
  TempStore store("frame");
  const int bricks = static_cast<int>(state.range(0));
  int money = 0;
  int frame = 0;
  for (auto _ : state) {
    for (int b = 0; b < bricks; ++b) engine::Prefs::SetInt("Money", money += 3);
    engine::Prefs::SetInt("BrokenBricks", frame * bricks);
    engine::Prefs::SetFloat("LevelProgress", static_cast<float>(frame % 100) / 100.0f);
    engine::Prefs::Save();
    ++frame;
  }
  const double frames = static_cast<double>(state.iterations());
  state.counters["frames/s"] = benchmark::Counter(frames, benchmark::Counter::kIsRate);
  state.counters["writes/s"] = benchmark::Counter(frames * (bricks + 2), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PrefsBrickFrame)->Arg(30)->Arg(300)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
