// A kill at any moment loses at most the frame in progress, and a restart
// on the same data folder never grants again what was granted and stored:
// the real game runs a grant, the test kills it with SIGKILL at a log line,
// starts it again on the same data, tries the grant once more and reads the
// store back.

#include <gtest/gtest.h>

#include <map>
#include <ostream>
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

using Store = std::map<std::string, std::string>;

struct KillCase {
  std::string name;
  std::vector<std::string> args;  // options of both starts (--pref only on the first)
  std::string grant;              // the script up to the grant and a step past it
  std::string killAt;             // the log text the kill follows
  std::string killAfter;          // ... its first line after this one (none: its first line)
  // What the grant stores. A kill just past it finds all of it; a kill in
  // its middle finds all of it or none of it.
  Store granted;
  bool mayLandBefore = false;  // the kill may come before the grant's frame ended
  // Run after the restart: asks for the grant again and checks it is not offered.
  std::string again;
  Store afterRestart = {};  // what the store holds then (default: `granted`)
  // Run after the restart when the kill came first: the offer is still there.
  std::string stillOffered = "";
};

void PrintTo(const KillCase& c, std::ostream* out) { *out << c.name; }

const std::string kDaily =
    kMenuUp + "tap MainMenu/LowerPanel/MenuColumn/SideColumn/DailyRewardButton\nwait 0.7\n";
const Store kDailyClaimed = {{"dollar", "500"},
                             {"amount_day_claimed_reward", "1"},
                             {"fisrt_week_get_reward", "True|False|False|False|False|False|False|"}};
const std::string kDailyGone =
    kDaily + "expect not visible DailyReward/ClaimButton\nexpect not visible DailyReward/ClaimX2Button\n";

const Store kBoxClaimed = {
    {"dollar", "1500"}, {"booster_size_count", "2"}, {"check_point_reward_box", "1"}, {"amount_reward_video", "0"}};
const std::string kBoxGone = kMenuUp + "wait 2\nexpect not visible RewardBoxOpen/ClaimButton\n";

// The first level's end: the level advances and the three stars' 390 are
// owed while the popup waits; the next start pays them on top of what the
// belt brought in.
const Store kLevelEnded = {{"level", "1"}, {"level_end_unpaid_dollar", "390"}};
const Store kLevelEndPaid = {{"level", "1"}, {"dollar", "+390"}, {"level_end_unpaid_dollar", "0"}};
const std::string kNextLevelUp = "wait-until visible MainMenu/LowerPanel/BottomRow/PlayButton 30\nwait 1\n";

std::vector<KillCase> Cases() {
  const std::vector<std::string> box = PrefArgs(kMenuPrefs, {"amount_reward_video=int:2"});
  const std::vector<std::string> level1 = {"--remote-config", apptest::E2eFile("pass_at_80.json")};
  const std::string firstLevel = apptest::ReadE2eFile("first_level.script");
  return {
      {"DailyClaimJustPast", PrefArgs(kMenuPrefs),
       kDaily + "tap DailyReward/ClaimButton\nwait-until pref amount_day_claimed_reward == 1 2\nprint-pref dollar\n",
       "script: pref dollar", "", kDailyClaimed, false, kDailyGone},
      // The calendar asks for its ad screen in the frame of the claim.
      {"DailyClaimInItsFrame", PrefArgs(kMenuPrefs), kDaily + "tap DailyReward/ClaimButton\nprint-pref dollar\n",
       "Show AdScreen Main", "tap DailyReward/ClaimButton", kDailyClaimed, true, kDailyGone, {},
       kDaily + "expect visible DailyReward/ClaimButton\n"},
      {"DailyX2JustPast", PrefArgs(kMenuPrefs),
       kDaily + "tap DailyReward/ClaimX2Button\nwait-until pref amount_day_claimed_reward == 1 40\nprint-pref dollar\n",
       "script: pref dollar", "",
       {{"dollar", "1000"}, {"amount_day_claimed_reward", "1"}, {"amount_reward_video", "1"}}, false, kDailyGone},
      {"BoxClaimJustPast", box,
       "wait-until visible RewardBoxOpen/ClaimButton 30\ntap RewardBoxOpen/ClaimButton\n"
       "wait-until pref check_point_reward_box == 1 2\nprint-pref dollar\n",
       "script: pref dollar", "", kBoxClaimed, false, kBoxGone},
      {"BoxClaimAtTheTap", box, "wait-until visible RewardBoxOpen/ClaimButton 30\ntap RewardBoxOpen/ClaimButton\nprint-pref dollar\n",
       "tap RewardBoxOpen/ClaimButton", "", kBoxClaimed, true, kBoxGone, {},
       "wait-until visible RewardBoxOpen/ClaimButton 30\n"},
      {"LevelEndJustPast", level1, firstLevel + "print-pref dollar\nprint-pref level\n", "script: pref level", "", kLevelEnded, false,
       kNextLevelUp, kLevelEndPaid},
      {"LevelEndAtTheWin", level1, firstLevel, "level: stage end 1 normal win", "", kLevelEnded, true, kNextLevelUp,
       {{"level", "1"}, {"level_end_unpaid_dollar", "0"}}},
      {"UpgradeBoughtJustPast", PrefArgs(kMenuPrefs, {"dollar=float:1000"}),
       "wait-until visible UpgradePanel/PowerButton 30\ntap UpgradePanel/PowerButton\n"
       "wait-until pref power_level == 1 2\nprint-pref dollar\n",
       "script: pref dollar", "", {{"dollar", "480"}, {"power_level", "1"}}, false,
       "wait-until visible UpgradePanel/PowerButton 30\nexpect text UpgradePanel/PowerButton/Level == \"2\"\n"},
      {"UpgradeBoughtAtTheTap", PrefArgs(kMenuPrefs, {"dollar=float:1000"}),
       "wait-until visible UpgradePanel/PowerButton 30\ntap UpgradePanel/PowerButton\nprint-pref dollar\n",
       "tap UpgradePanel/PowerButton", "", {{"dollar", "480"}, {"power_level", "1"}}, true,
       "wait-until visible UpgradePanel/PowerButton 30\nexpect text UpgradePanel/PowerButton/Level == \"2\"\n", {},
       "wait-until visible UpgradePanel/PowerButton 30\nexpect text UpgradePanel/PowerButton/Level == \"1\"\n"},
      {"SkinVideoJustPast",
       PrefArgs(kMenuPrefs, {"first_set_data=int:1", "skin_bucket=string:1|0|0|0|1|0|0|0|"}),
       kMenuUp + "tap MainMenu/LowerPanel/ShopPanel/ShopButton\nwait 0.3\ntap BucketSkins/Skin1\n"
                 "wait-until pref amount_reward_video == 1 40\nprint-pref dollar\n",
       "script: pref dollar", "", {{"skin_bucket", "1|1|1|0|1|0|0|0|"}, {"amount_reward_video", "1"}}, false,
       kMenuUp + "tap MainMenu/LowerPanel/ShopPanel/ShopButton\nwait 0.3\ntap BucketSkins/Skin1\n"
                 "wait-until pref check_skin_bucket_using == 1 2\nexpect not log \"Show reward at UnlockSkin\"\n"},
  };
}

class KillAndRestart : public testing::TestWithParam<KillCase> {};

TEST_P(KillAndRestart, LosesAtMostTheFrameAndNeverGrantsTwice) {
  const KillCase& c = GetParam();
  testsupport::TempDir dir;
  const std::string data = (dir.path() / "data").string();
  std::vector<std::string> first = {"--headless", "--seed", "1", "--data-dir", data, "--script",
                                    dir.Write("grant.script", c.grant + "wait 5\n").string()};
  first.insert(first.end(), c.args.begin(), c.args.end());
  GameRun killed = RunGame(first, c.killAt, c.killAfter);
  ASSERT_TRUE(killed.killed) << "no line \"" << c.killAt << "\"\n" << killed.Tail();

  Store stored = DumpPrefs(data);
  int found = 0;
  for (const auto& [key, value] : c.granted) found += PrefOf(stored, key) == value;
  const bool landed = found > 0 || !c.mayLandBefore;
  if (landed) ASSERT_EQ(found, static_cast<int>(c.granted.size())) << "a grant half stored";

  // The second start: no --pref, so nothing but the first run's store.
  const std::string& next = landed ? c.again : c.stillOffered;
  if (next.empty()) return;
  std::vector<std::string> second = {"--headless", "--seed", "1", "--data-dir", data, "--script",
                                     dir.Write("again.script", next + "quit\n").string()};
  for (size_t i = 0; i < c.args.size(); ++i)
    if (c.args[i] == "--pref") ++i;
    else second.push_back(c.args[i]);
  GameRun again = RunGame(second);
  if (!landed) {
    EXPECT_EQ(again.exitCode, 0) << "the offer went with the killed frame\n" << again.Tail();
    return;
  }
  EXPECT_EQ(again.exitCode, 0) << again.Tail();
  Store after = DumpPrefs(data);
  for (const auto& [key, value] : c.afterRestart.empty() ? c.granted : c.afterRestart)
    EXPECT_EQ(PrefOf(after, key), apptest::Expected(key, value, killed.output)) << key;
}

INSTANTIATE_TEST_SUITE_P(Grants, KillAndRestart, testing::ValuesIn(Cases()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
