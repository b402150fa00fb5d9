// Every rewarded video grants once, in the store, when the scene is loaded
// anew while the video plays, between the ad's close and its answer, or
// while the fade of a level restart runs: the real game, driven by a script,
// then the store read back from the data folder.

#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "game_scripts.h"
#include "support/game_process.h"
#include "support/temp_dir.h"

namespace {

using testsupport::DumpPrefs;
using testsupport::GameRun;
using testsupport::PrefOf;
using testsupport::RunGame;

struct GrantFlow {
  std::string name;
  std::vector<std::string> args;  // options before the start (--pref, --remote-config)
  std::string ask;                // script lines up to the tap that asks for the video
  std::map<std::string, std::string> stored;  // what the store holds afterwards
  // What differs when the screen that asked went with the scene before the
  // answer (a timed booster is kept in stock instead of running).
  std::map<std::string, std::string> storedWhenGone = {};
};

void PrintTo(const GrantFlow& flow, std::ostream* out) { *out << flow.name; }

enum class Moment { None, VideoPlaying, AfterClose, DuringFade };

const char* MomentName(Moment m) {
  switch (m) {
    case Moment::None: return "NoReload";
    case Moment::VideoPlaying: return "VideoPlaying";
    case Moment::AfterClose: return "AfterClose";
    case Moment::DuringFade: return "DuringFade";
  }
  return "";
}

void PrintTo(Moment m, std::ostream* out) { *out << MomentName(m); }

// The steps that reload the scene at the moment.
std::string ReloadAt(Moment m) {
  switch (m) {
    case Moment::None: return "";
    case Moment::VideoPlaying: return "wait-until log \"rewarded_video from AppLovin MAX on screen\" 10\nreload-scene\n";
    // The answer follows the close 50 ms later; the scene goes before it.
    case Moment::AfterClose: return "wait-until log \"OnRewardedAdsClose\" 40\nreload-scene\n";
    case Moment::DuringFade: return "wait-until log \"OnRewardedAdsClose\" 40\nreload-scene fade\n";
  }
  return "";
}

const std::string kIntoLevel =
    apptest::kMenuUp + "tap MainMenu/LowerPanel/BottomRow/PlayButton\nwait-until visible TryOut/TryItButton 3\n";

// The lines of the first level's script up to the second star popup.
std::string UpToSecondStarPopup(const std::string& firstLevel) {
  const std::string popup = "wait-until visible StarPopup/ContinueButton 5\n";
  size_t first = firstLevel.find(popup);
  size_t second = first == std::string::npos ? first : firstLevel.find(popup, first + popup.size());
  return second == std::string::npos ? std::string("fail: no second star popup\n")
                                     : firstLevel.substr(0, second + popup.size());
}

std::vector<GrantFlow> Flows() {
  using apptest::kMenuPrefs;
  using apptest::kMenuUp;
  using apptest::PrefArgs;
  return {
      {"UpgradeVideo", PrefArgs(kMenuPrefs), kMenuUp + "tap UpgradePanel/SizeButton\n",
       {{"saw_size_level", "1"}, {"amount_reward_video", "1"}}},
      {"SkinVideo", PrefArgs(kMenuPrefs, {"first_set_data=int:1", "skin_bucket=string:1|0|0|0|1|0|0|0|"}),
       kMenuUp + "tap MainMenu/LowerPanel/ShopPanel/ShopButton\nwait 0.3\ntap BucketSkins/Skin1\n",
       {{"skin_bucket", "1|1|1|0|1|0|0|0|"}, {"amount_reward_video", "1"}}},
      {"RewardBoxVideo", PrefArgs(kMenuPrefs), kMenuUp + "tap MainMenu/LowerPanel/RewardBox\nwait 0.7\ntap RewardVideo/WatchButton\n",
       {{"amount_reward_video", "1"}}},
      {"DailyX2Video", PrefArgs(kMenuPrefs),
       kMenuUp +
           "tap MainMenu/LowerPanel/MenuColumn/SideColumn/DailyRewardButton\nwait 0.7\ntap DailyReward/ClaimX2Button\n",
       {{"dollar", "1000"},
        {"amount_day_claimed_reward", "1"},
        {"fisrt_week_get_reward", "True|False|False|False|False|False|False|"},
        {"amount_reward_video", "1"}}},
      // An owned saw-size booster runs out; its empty slot offers it again for a video.
      {"BoosterVideo", PrefArgs(kMenuPrefs, {"booster_size_count=int:1"}),
       kIntoLevel +
           "tap TryOut/NoTryItButton\nwait-until not active TryOutPopup 3\nwait-until visible BoosterSlot/Size 5\n"
           "tap BoosterSlot/Size\nwait-until visible BoosterSlot/Size/Timer 5\nwait-until not visible BoosterSlot/Size/AdsIcon 2\n"
           "wait-until visible BoosterSlot/Size/AdsIcon 40\n"
           "wait-until not visible BoosterSlot/Size/Timer 2\ntap BoosterSlot/Size\n",
       {{"booster_size_count", "0"}, {"amount_reward_video", "1"}},
       {{"booster_size_count", "1"}}},
      {"TryOutVideo", PrefArgs(kMenuPrefs), kIntoLevel + "tap TryOut/TryItButton\n", {{"amount_reward_video", "1"}}},
      // The first level's second star offers a saw-size booster, doubled by a video.
      {"StarPopupX2Video", {"--remote-config", apptest::E2eFile("pass_at_80.json")},
       UpToSecondStarPopup(apptest::ReadE2eFile("first_level.script")) + "tap StarPopup/ClaimX2Button\n",
       {{"booster_size_count", "2"}}},
      // The first level played to its end, then the level-complete popup's
      // x15 of the three stars' 390.
      {"X15Video", {"--remote-config", apptest::E2eFile("pass_at_80.json")},
       apptest::ReadE2eFile("first_level.script") +
           "wait-until visible ReviewDialog/Card/LaterButton 5\ntap ReviewDialog/Card/LaterButton\n"
           "wait-until visible LevelComplete/ClaimButton 5\nprint-pref dollar\ntap LevelComplete/ClaimButton\n",
       {{"dollar", "+5850"}, {"amount_reward_video", "1"}, {"level", "1"}, {"level_end_unpaid_dollar", "0"}}},
  };
}

class ReloadMidGrant : public testing::TestWithParam<std::tuple<GrantFlow, Moment>> {};

TEST_P(ReloadMidGrant, GrantsOnceInTheStore) {
  const auto& [flow, moment] = GetParam();
  testsupport::TempDir dir;
  const bool closed = moment == Moment::AfterClose || moment == Moment::DuringFade;
  const std::string script = std::string(flow.ask) + ReloadAt(moment) +
                             (closed ? "" : "wait-until log \"OnRewardedAdsClose\" 40\n") + "wait 4\nquit\n";
  std::vector<std::string> args = {"--headless", "--seed", "1", "--data-dir", (dir.path() / "data").string(),
                                   "--script", dir.Write("flow.script", script).string()};
  args.insert(args.end(), flow.args.begin(), flow.args.end());
  GameRun run = RunGame(args);
  ASSERT_EQ(run.exitCode, 0) << run.Tail();
  if (moment != Moment::None) ASSERT_TRUE(run.Logged("script: reloading the scene")) << run.Tail();

  auto prefs = DumpPrefs(dir.path() / "data");
  std::map<std::string, std::string> expected = flow.stored;
  if (moment == Moment::VideoPlaying || moment == Moment::AfterClose)
    for (const auto& [key, value] : flow.storedWhenGone) expected[key] = value;
  for (const auto& [key, value] : expected)
    EXPECT_EQ(PrefOf(prefs, key), apptest::Expected(key, value, run.output)) << key << "\n" << run.Tail();
}

INSTANTIATE_TEST_SUITE_P(Flows, ReloadMidGrant,
                         testing::Combine(testing::ValuesIn(Flows()),
                                          testing::Values(Moment::None, Moment::VideoPlaying, Moment::AfterClose,
                                                          Moment::DuringFade)),
                         [](const auto& info) {
                           return std::get<0>(info.param).name + "_" +
                                  MomentName(std::get<1>(info.param));
                         });

// A scene load while the level-complete popup waits for its answer: the
// level's stars' money is paid once, at the next level start.
TEST(ReloadMidGrant, LevelCompletePopupLeftUnansweredStillPaysItsMoney) {
  for (const char* reload : {"reload-scene", "reload-scene fade"}) {
    SCOPED_TRACE(reload);
    testsupport::TempDir dir;
    const std::string script =
        apptest::ReadE2eFile("first_level.script") + "print-pref dollar\n" + reload + "\nwait 5\nquit\n";
    GameRun run = RunGame({"--headless", "--seed", "1", "--data-dir", (dir.path() / "data").string(),
                           "--remote-config", apptest::E2eFile("pass_at_80.json"), "--script",
                           dir.Write("flow.script", script).string()});
    ASSERT_EQ(run.exitCode, 0) << run.Tail();
    auto prefs = DumpPrefs(dir.path() / "data");
    EXPECT_EQ(PrefOf(prefs, "level"), "1");
    EXPECT_EQ(PrefOf(prefs, "dollar"), apptest::Expected("dollar", "+390", run.output));  // the three stars
    EXPECT_EQ(PrefOf(prefs, "level_end_unpaid_dollar"), "0");
  }
}

}  // namespace
