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

#include "support/game_process.h"
#include "support/temp_dir.h"

namespace {

using testsupport::DumpPrefs;
using testsupport::GameRun;
using testsupport::PrefOf;
using testsupport::RunGame;

struct GrantFlow {
  const char* name;
  std::vector<std::string> prefs;  // --pref values before the start
  const char* ask;                 // script lines up to the tap that asks for the video
  std::map<std::string, std::string> stored;  // what the store holds afterwards
};

void PrintTo(const GrantFlow& flow, std::ostream* out) { *out << flow.name; }

enum class Moment { None, VideoPlaying, AfterClose, DuringFade };

const char* MomentName(Moment m);
void PrintTo(Moment m, std::ostream* out) { *out << MomentName(m); }

const char* MomentName(Moment m) {
  switch (m) {
    case Moment::None: return "NoReload";
    case Moment::VideoPlaying: return "VideoPlaying";
    case Moment::AfterClose: return "AfterClose";
    case Moment::DuringFade: return "DuringFade";
  }
  return "";
}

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

const std::vector<std::string> kMenu = {"check_first_privacy=int:1", "first_open_game=int:1", "level=int:5"};

std::vector<std::string> With(std::vector<std::string> base, std::vector<std::string> more) {
  base.insert(base.end(), more.begin(), more.end());
  return base;
}

// Videos wait for the start-up's app-open ad to close.
#define MENU_UP                                                   \
  "wait-until visible MainMenu/LowerPanel/BottomRow/PlayButton 30\n" \
  "wait-until log \"app_open from AppLovin MAX closed\" 15\n"

const GrantFlow kFlows[] = {
    {"UpgradeVideo", kMenu, MENU_UP "tap UpgradePanel/SizeButton\n",
     {{"saw_size_level", "1"}, {"amount_reward_video", "1"}}},
    {"SkinVideo",
     With(kMenu, {"first_set_data=int:1", "skin_bucket=string:1|0|0|0|1|0|0|0|"}),
     MENU_UP "tap MainMenu/LowerPanel/ShopPanel/ShopButton\nwait 0.3\ntap BucketSkins/Skin1\n",
     {{"skin_bucket", "1|1|1|0|1|0|0|0|"}, {"amount_reward_video", "1"}}},
    {"RewardBoxVideo", kMenu, MENU_UP "tap MainMenu/LowerPanel/RewardBox\nwait 0.7\ntap RewardVideo/WatchButton\n",
     {{"amount_reward_video", "1"}}},
    {"DailyX2Video", kMenu,
     MENU_UP "tap MainMenu/LowerPanel/MenuColumn/SideColumn/DailyRewardButton\nwait 0.7\ntap DailyReward/ClaimX2Button\n",
     {{"dollar", "1000"},
      {"amount_day_claimed_reward", "1"},
      {"fisrt_week_get_reward", "True|False|False|False|False|False|False|"},
      {"amount_reward_video", "1"}}},
};

class ReloadMidGrant : public testing::TestWithParam<std::tuple<GrantFlow, Moment>> {};

TEST_P(ReloadMidGrant, GrantsOnceInTheStore) {
  const auto& [flow, moment] = GetParam();
  testsupport::TempDir dir;
  const bool closed = moment == Moment::AfterClose || moment == Moment::DuringFade;
  const std::string script = std::string(flow.ask) + ReloadAt(moment) +
                             (closed ? "" : "wait-until log \"OnRewardedAdsClose\" 40\n") + "wait 4\nquit\n";
  std::vector<std::string> args = {"--headless", "--seed", "1", "--data-dir", (dir.path() / "data").string(),
                                   "--script", dir.Write("flow.script", script).string()};
  for (const std::string& p : flow.prefs) args.insert(args.end(), {"--pref", p});
  GameRun run = RunGame(args);
  ASSERT_EQ(run.exitCode, 0) << run.Tail();
  if (moment != Moment::None) ASSERT_TRUE(run.Logged("script: reloading the scene")) << run.Tail();

  auto prefs = DumpPrefs(dir.path() / "data");
  for (const auto& [key, value] : flow.stored) EXPECT_EQ(PrefOf(prefs, key), value) << key << "\n" << run.Tail();
}

INSTANTIATE_TEST_SUITE_P(Flows, ReloadMidGrant,
                         testing::Combine(testing::ValuesIn(kFlows),
                                          testing::Values(Moment::None, Moment::VideoPlaying, Moment::AfterClose,
                                                          Moment::DuringFade)),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).name) + "_" +
                                  MomentName(std::get<1>(info.param));
                         });

}  // namespace
