// The executable as a player's machine runs it: --autoplay plays levels
// headless; the store holds the result and analytics.jsonl the ads shown.

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <sys/wait.h>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/temp_dir.h"

namespace {

// The code stays -1 when the process could not be started or did not exit normally, for instance
// when a signal ended it, so a check against 0 fails.
struct ProcessRun {
  int code = -1;
  std::string output;
};

// Runs the command through the shell with stderr merged into stdout. The output is read to its end
// before the status is collected, since a child facing a full pipe would block and never exit.
ProcessRun Execute(const std::string& command) {
  ProcessRun run;
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen((command + " 2>&1").c_str(), "r"), pclose);
  if (!pipe) return run;
  std::array<char, 4096> buffer{};
  while (size_t n = fread(buffer.data(), 1, buffer.size(), pipe.get())) run.output.append(buffer.data(), n);
  // Ownership is released here so that the pipe is closed exactly once and its status can be read;
  // the deleter only covers an early exit by exception.
  int status = pclose(pipe.release());
  run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

// Keeps failure messages short: of 4500 characters the last 4000 remain, and a shorter output is
// returned whole.
std::string Tail(const std::string& output) { return output.substr(output.size() > 4000 ? output.size() - 4000 : 0); }

// Seconds since start of every ad impression in analytics.jsonl, by format.
std::map<std::string, std::vector<double>> Impressions(const testsupport::TempDir& dir) {
  std::map<std::string, std::vector<double>> times;
  for (const std::string& line : dir.Lines("analytics.jsonl")) {
    // With exceptions turned off, a malformed line comes back as a discarded value and is skipped.
    // That test must come first, because value() throws on anything but an object.
    nlohmann::json event = nlohmann::json::parse(line, nullptr, false);
    if (event.is_discarded() || event.value("event", "") != "ad_impression") continue;
    times[event["params"].value("ad_format", "")].push_back(event.value("t", 0.0));
  }
  return times;
}

TEST(AutoplayRun, PlaysThreeLevelsAndStoresTheProgress) {
  testsupport::TempDir dir;
  const std::string exe = BRICKMILL_BINARY;
  const std::string data = " --data-dir " + dir.path().string();
  ProcessRun play = Execute(exe + " --headless --autoplay --levels 3 --seed 1" + data);
  ASSERT_EQ(play.code, 0) << Tail(play.output);
  // The line break in the search text keeps "Start level 1" from matching "Start level 10".
  for (int level = 1; level <= 3; ++level)
    EXPECT_NE(play.output.find("Start level " + std::to_string(level) + "\n"), std::string::npos) << level;

  // A second process reads the same data folder, so the values found must have been written to
  // disk and not just held in memory.
  ProcessRun dump = Execute(exe + " --dump-prefs" + data);
  ASSERT_EQ(dump.code, 0);
  EXPECT_NE(dump.output.find("level\tint\t3\n"), std::string::npos) << dump.output;
  size_t dollar = dump.output.find("dollar\tfloat\t");
  ASSERT_NE(dollar, std::string::npos);
  // 13 is the length of the searched text, 6 + 1 + 5 + 1 characters with its two tabs. stof then
  // stops at the end of the number.
  EXPECT_GT(std::stof(dump.output.substr(dollar + 13)), 0.0f);
}

TEST(AutoplayRun, ShowsInterstitialsAndRewardedVideosAsTheDefaultCappingAllows) {
  testsupport::TempDir dir;
  // Seed 2 declines most videos: every rewarded video holds the next
  // interstitial back, and a seed that takes them all may see none.
  ProcessRun play = Execute(std::string(BRICKMILL_BINARY) + " --headless --autoplay --levels 3 --seed 2 --data-dir " +
                            dir.path().string());
  ASSERT_EQ(play.code, 0) << Tail(play.output);
  auto shown = Impressions(dir);
  ASSERT_FALSE(shown["interstitial"].empty()) << Tail(play.output);
  EXPECT_FALSE(shown["rewarded_video"].empty()) << Tail(play.output);
  // The built-in capping: none in the first 15 s, then at least 20 s apart.
  const std::vector<double>& interstitials = shown["interstitial"];
  EXPECT_GT(interstitials.front(), 15.0);
  for (size_t i = 1; i < interstitials.size(); ++i)
    EXPECT_GE(interstitials[i] - interstitials[i - 1], 20.0) << "interstitials " << i << " and " << i + 1;
}

TEST(AutoplayRun, WithoutAdFillPlaysOnAndSaysAdsAreNotAvailableWhereAVideoWasAskedFor) {
  testsupport::TempDir dir;
  // A fill rate of 0 for both networks leaves no ad to show.
  std::filesystem::path noFill =
      dir.Write("no_fill.json", R"({"maxapplovin": {"fill_rate": 0}, "admob": {"fill_rate": 0}})");
  ProcessRun play = Execute(std::string(BRICKMILL_BINARY) + " --headless --autoplay --levels 2 --seed 1 --ads-sim " +
                            noFill.string() + " --data-dir " + (dir.path() / "data").string());
  ASSERT_EQ(play.code, 0) << Tail(play.output);
  // Shows that the file was really read; without this, the missing ads below would prove little.
  EXPECT_NE(play.output.find("ads-sim: settings read from"), std::string::npos);
  EXPECT_NE(play.output.find("bot: played 2 levels"), std::string::npos) << Tail(play.output);
  // The first level's arm-length slot asks for a video while money is short.
  EXPECT_NE(play.output.find("Show reward at UpgrapeLength"), std::string::npos);
  EXPECT_NE(play.output.find("notice: Ads not available"), std::string::npos) << Tail(play.output);
  // Here npos is the wanted result: the text must not appear anywhere in the output.
  EXPECT_EQ(play.output.find("ads-sim: Test Ad"), std::string::npos) << "an ad showed without fill";
}

// The bot's choices on the screens, in order: what it tapped.
std::vector<std::string> Taps(const std::string& output) {
  std::vector<std::string> taps;
  for (size_t at = output.find("bot: tap "); at != std::string::npos; at = output.find("bot: tap ", at + 1))
    taps.push_back(output.substr(at, output.find('\n', at) - at));
  return taps;
}

TEST(AutoplayRun, DifferentSeedsWalkDifferentPathsThroughTheScreens) {
  std::vector<std::vector<std::string>> paths;
  for (int seed : {1, 2}) {
    testsupport::TempDir dir;
    ProcessRun play = Execute(std::string(BRICKMILL_BINARY) + " --headless --autoplay --levels 2 --seed " +
                              std::to_string(seed) + " --data-dir " + dir.path().string());
    ASSERT_EQ(play.code, 0) << Tail(play.output);
    paths.push_back(Taps(play.output));
    EXPECT_GT(paths.back().size(), 4u) << Tail(play.output);
  }
  EXPECT_NE(paths[0], paths[1]);
}

// A full-screen ad that runs for an hour is a screen a player cannot get past: the
// bot waits for it, says so once with the screens' tree, and the program
// exits with the stall code instead of running on.
TEST(AutoplayRun, AnAdThatNeverEndsStallsTheRunWithOneMessageAndTheStallCode) {
  testsupport::TempDir dir;
  std::filesystem::path endless = dir.Write(
      "endless.json", R"({"maxapplovin": {"interstitial_seconds": 3600, "rewarded_seconds": 3600},
                          "admob": {"interstitial_seconds": 3600, "rewarded_seconds": 3600}})");
  ProcessRun play = Execute(std::string(BRICKMILL_BINARY) + " --headless --autoplay --levels 5 --seed 1 --seconds 1800" +
                            " --ads-sim " + endless.string() + " --data-dir " + (dir.path() / "data").string());
  EXPECT_EQ(play.code, 3) << Tail(play.output);
  size_t stalled = play.output.find("error: bot: stalled");
  ASSERT_NE(stalled, std::string::npos) << Tail(play.output);
  EXPECT_EQ(play.output.find("error: bot: stalled", stalled + 1), std::string::npos) << "one message";
  const std::string message = play.output.substr(stalled, play.output.find('\n', stalled) - stalled);
  EXPECT_NE(message.find("screen in front: the full-screen ad"), std::string::npos) << message;
  EXPECT_NE(message.find("waiting for the full-screen ad to end"), std::string::npos) << message;
  EXPECT_NE(play.output.find("bot: tree:", stalled), std::string::npos);
  EXPECT_EQ(play.output.find("bot: played"), std::string::npos);
}

}  // namespace
