// The store's and the tamper-resistant clock's promises at their edges, in
// the real game: every write after the store was emptied survives a quit,
// a kill and the next start; the clock never goes back within a run,
// whatever the player does to the device clock.

#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "game_scripts.h"
#include "support/game_process.h"
#include "support/temp_dir.h"

namespace {

using apptest::kMenuPrefs;
using apptest::kMenuUp;
using apptest::PrefArgs;
using testsupport::DumpPrefs;
using testsupport::GameRun;
using testsupport::PrefOf;
using testsupport::RunGame;

struct ClearCase {
  std::string name;
  std::string script;  // empties the store and writes after it
  std::string killAt;  // none: the script ends with quit
  std::map<std::string, std::string> stored;  // "" for a key that must be gone
};

void PrintTo(const ClearCase& c, std::ostream* out) { *out << c.name; }

const std::string kWritesAfterClear =
    "set-pref before=int:1\nwait 0.1\nclear-store\nset-pref first=int:2\nwait 0.1\nset-pref second=string:two\n"
    "wait 0.1\nprint-pref second\nwait 0.5\n";

const ClearCase kClearCases[] = {
    {"WritesInLaterFramesThenQuit", kWritesAfterClear + "quit\n", "",
     {{"before", ""}, {"level", ""}, {"first", "2"}, {"second", "two"}}},
    {"WritesInLaterFramesThenKill", kWritesAfterClear, "script: pref second",
     {{"before", ""}, {"level", ""}, {"first", "2"}, {"second", "two"}}},
    // What the game itself stores after the reset: a video's upgrade, frames later.
    {"GameGrantAfterClear",
     kMenuUp + "clear-store\nwait 0.1\ntap UpgradePanel/SizeButton\nwait-until pref saw_size_level == 1 40\nwait 0.5\nquit\n",
     "", {{"level", ""}, {"saw_size_level", "1"}, {"amount_reward_video", "1"}}},
};

class StoreClearedMidRun : public testing::TestWithParam<ClearCase> {};

TEST_P(StoreClearedMidRun, KeepsEveryWriteAfterTheClear) {
  const ClearCase& c = GetParam();
  testsupport::TempDir dir;
  const std::string data = (dir.path() / "data").string();
  std::vector<std::string> args = {"--headless", "--seed", "1", "--data-dir", data, "--script",
                                   dir.Write("clear.script", c.script).string()};
  for (const std::string& a : PrefArgs(kMenuPrefs)) args.push_back(a);
  GameRun run = RunGame(args, c.killAt);
  if (c.killAt.empty()) ASSERT_EQ(run.exitCode, 0) << run.Tail();
  else ASSERT_TRUE(run.killed) << run.Tail();

  // Read back by a new process, as the next start would.
  auto prefs = DumpPrefs(data);
  for (const auto& [key, value] : c.stored) EXPECT_EQ(PrefOf(prefs, key), value) << key;
}

INSTANTIATE_TEST_SUITE_P(Store, StoreClearedMidRun, testing::ValuesIn(kClearCases),
                         [](const auto& info) { return info.param.name; });

struct ClockCase {
  std::string name;
  std::vector<double> moves;  // device-clock moves in seconds, a step apart
};

void PrintTo(const ClockCase& c, std::ostream* out) { *out << c.name; }

const ClockCase kClockCases[] = {
    {"BackWithinTolerance", {-1.5}},
    {"BackByLittleStepsPastTolerance", {-0.9, -0.9, -0.9, -0.9}},
    {"ForwardThenBackWithinTolerance", {1.9, -1.9}},
    // Past the tolerance the offset is measured again in whole seconds.
    {"BackPastToleranceByAFraction", {-2.5}},
    {"BackFarThenForwardFar", {-3600, 7200}},
};

// Every "script: clock TICKS" line of the run, in order.
std::vector<long long> ClockReadings(const std::string& output) {
  std::vector<long long> ticks;
  std::istringstream lines(output);
  for (std::string line; std::getline(lines, line);) {
    size_t at = line.find("script: clock ");
    if (at != std::string::npos) ticks.push_back(std::stoll(line.substr(at + 14)));
  }
  return ticks;
}

class ClockAgainstDeviceMoves : public testing::TestWithParam<ClockCase> {};

TEST_P(ClockAgainstDeviceMoves, NeverGoesBackWithinARun) {
  const ClockCase& c = GetParam();
  testsupport::TempDir dir;
  std::ostringstream script;
  script << "wait-until pref clock_reference_time != \"\" 10\nprint-clock\n";
  for (double move : c.moves) script << "device-clock " << move << "\nprint-clock\nwait 0.05\nprint-clock\n";
  script << "wait 2\nprint-clock\nquit\n";
  GameRun run = RunGame({"--headless", "--seed", "1", "--offline", "--data-dir", (dir.path() / "data").string(),
                         "--script", dir.Write("clock.script", script.str()).string()});
  ASSERT_EQ(run.exitCode, 0) << run.Tail();

  std::vector<long long> ticks = ClockReadings(run.output);
  ASSERT_EQ(ticks.size(), 2 + 2 * c.moves.size());
  for (size_t i = 1; i < ticks.size(); ++i)
    EXPECT_GE(ticks[i], ticks[i - 1]) << "reading " << i + 1 << " is " << (ticks[i - 1] - ticks[i]) / 1e7
                                      << " s before the one before it";
  // Moves of the device clock gain nothing: the run's 2+ s of game time
  // show as no more than a few seconds of trusted time.
  EXPECT_LT((ticks.back() - ticks.front()) / 1e7, 10.0);
}

INSTANTIATE_TEST_SUITE_P(Clock, ClockAgainstDeviceMoves, testing::ValuesIn(kClockCases),
                         [](const auto& info) { return info.param.name; });

}  // namespace
