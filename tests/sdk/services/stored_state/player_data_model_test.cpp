/*
 * Checks the stored player counters, the revenue totals and their text form, the retention
 * bookkeeping done at each app start, and the profile snapshot. Values are set through
 * PlayerDataModel or SDKLogsPrefs, then compared with the raw entries in Prefs and with the calls
 * captured by the fixture's reporter. The retention tests act out a device's life: Start() runs
 * the bookkeeping, time passes, the app quits, and a later Start() has to work out days and
 * sessions from what was stored. The order of these steps matters, since each start builds on the
 * state left by the previous one.
 */
#include "sdk/services/stored_state/player_data_model.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "engine/core/log.h"
#include "engine/platform/clock.h"
#include "engine/platform/prefs.h"
#include "sdk/services/stored_state/sdk_logs_prefs.h"
#include "support/stored_state_fixture.h"

using engine::Prefs;
using sdk::AdType;
using sdk::PlayerDataModel;
using sdk::SDKLogsPrefs;

namespace {

constexpr double kHour = 3600;
constexpr double kDay = 86400;

using PlayerDataModelTest = StoredStateTest;

// One app start as the services start-up runs it.
class RetentionTest : public StoredStateTest {
 protected:
  void Start() {
    // Clearing first lets a test address the reports of the latest start by index, such as
    // calls[0].
    reporter_->calls.clear();
    PlayerDataModel::CheckRetention();
  }
  void QuitAfter(double seconds) {
    // Time passes before the quit, so the interval counts as time with the app running.
    device_.Pass(seconds);
    device_.Quit();
  }
};

}  // namespace

TEST_F(PlayerDataModelTest, CountersReadTheirDefaults) {
  EXPECT_EQ(PlayerDataModel::BannerImpressionCount(), 0);
  EXPECT_EQ(PlayerDataModel::MrecImpressionCount(), 0);
  EXPECT_EQ(PlayerDataModel::LTV(), 0);
  EXPECT_EQ(PlayerDataModel::LTV_AD(), 0);
  EXPECT_EQ(PlayerDataModel::StageMax(), 0);
  EXPECT_EQ(PlayerDataModel::StageCurrent(), 0);
  EXPECT_EQ(PlayerDataModel::PlayCountCurrent(), 0);
  EXPECT_EQ(PlayerDataModel::AdScreenSequence(), 0);
  EXPECT_EQ(PlayerDataModel::ModeCurrent(), "normal");
  PlayerDataModel::SetStageCurrent(3);
  PlayerDataModel::SetPlayCountCurrent(9);
  EXPECT_EQ(Prefs::GetInt("stage_current"), 3);
  EXPECT_EQ(Prefs::GetInt("playcount_current"), 9);
}

TEST_F(PlayerDataModelTest, SetAdsCountCountsTheFormatAndReportsTheNewCount) {
  struct Case {
    AdType type;
    const char* key;
  };
  // The elements name Case explicitly because a range-for cannot deduce the element type from bare
  // nested braces. Each format is counted twice, so code that stored a constant 1 would fail.
  for (Case c : {Case{AdType::rewarded_video, "ad_rewarded_count"}, Case{AdType::interstitial, "ad_interstitial_count"},
                 Case{AdType::banner, "ad_banner_count"}, Case{AdType::native, "ad_native_count"},
                 Case{AdType::app_open, "ad_app_open_count"}, Case{AdType::mrec, "ad_mrec_count"}}) {
    PlayerDataModel::SetAdsCount(c.type);
    PlayerDataModel::SetAdsCount(c.type);
    EXPECT_EQ(Prefs::GetInt(c.key), 2) << c.key;
    EXPECT_EQ(reporter_->Property(c.key), "2") << c.key;
  }
  EXPECT_EQ(PlayerDataModel::RewardImpressionCount(), 2);
  EXPECT_EQ(PlayerDataModel::AppOpenImpressionCount(), 2);
}

TEST_F(PlayerDataModelTest, SetAdsCountOutsideTheFormatsThrowsTypeAndChangesNothing) {
  // The number of keys is taken beforehand so that a stray entry under an unexpected key is
  // noticed too.
  size_t keys = Prefs::All().size();
  try {
    // The value 6 lies outside the six ad formats. The call has to throw before it writes or
    // reports, which the checks after the catch confirm.
    PlayerDataModel::SetAdsCount(static_cast<AdType>(6));
    FAIL() << "no error raised";
  } catch (const std::out_of_range& e) {
    EXPECT_STREQ(e.what(), "type");
  }
  EXPECT_EQ(Prefs::All().size(), keys);
  EXPECT_TRUE(reporter_->calls.empty());
}

TEST_F(PlayerDataModelTest, RevenueTotalsAreInvariantTextAndReportedAsDecimals) {
  // One call adds to both totals and reports ltv_ad before ltv. The stored text may use an
  // exponent, "1E-05", while the reported property spells the same amount out as "0.00001".
  PlayerDataModel::SetLTVRevenue(0.00001);
  EXPECT_EQ(Prefs::GetString("ltv_ad"), "1E-05");
  EXPECT_EQ(Prefs::GetString("ltv"), "1E-05");
  EXPECT_EQ(reporter_->Property("ltv_ad"), "0.00001");
  EXPECT_EQ(reporter_->Property("ltv"), "0.00001");
  EXPECT_EQ(reporter_->Names(), (std::vector<std::string>{"property:ltv_ad", "property:ltv"}));

  // The stored "1E-05" has to be parsed back before adding: 0.00001 + 0.5 gives 0.50001. A reader
  // that did not understand exponents would lose the first amount.
  PlayerDataModel::SetLTVRevenue(0.5);
  EXPECT_EQ(Prefs::GetString("ltv"), "0.50001");
  EXPECT_DOUBLE_EQ(PlayerDataModel::LTV(), 0.50001);

  Prefs::SetString("ltv", "1.5E-05");
  EXPECT_DOUBLE_EQ(PlayerDataModel::LTV(), 1.5e-05);
}

TEST_F(PlayerDataModelTest, RevenueThatIsNotANumberChangesNothing) {
  // A total other than zero is stored first, so "unchanged" can be told apart from "reset to 0".
  // One NaN added to the total would make each later sum NaN as well.
  PlayerDataModel::SetLTVRevenue(0.25);
  engine::LogCapture log;
  PlayerDataModel::SetLTVRevenue(std::nan(""));
  PlayerDataModel::SetLTVRevenue(INFINITY);
  EXPECT_EQ(Prefs::GetString("ltv"), "0.25");
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "stored_state:"));
}

TEST_F(PlayerDataModelTest, StoredTotalThatIsNotANumberReadsZeroWithAWarning) {
  // A decimal comma is not the invariant form, so the text must be refused as a whole and not read
  // as 12 or 125. Reading leaves the stored text as it was.
  Prefs::SetString("ltv", "12,5");
  engine::LogCapture log;
  EXPECT_EQ(PlayerDataModel::LTV(), 0);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "'ltv' holds '12,5'"));
  EXPECT_EQ(Prefs::GetString("ltv"), "12,5");
}

// The format keeps 15 significant digits: 0.1 + 0.2 is slightly above 0.3 in binary but prints as
// "0.3". Exponents take over below 0.0001 and from 1e15 upwards, so 123456789012345 stays plain
// while 1e15 becomes "1E+15". An exponent has a sign and at least two digits, as in "1E-05".
TEST(PlayerDataModelFormat, DoublesAreWrittenAsTheInvariantCultureWritesThem) {
  struct Case {
    double value;
    const char* text;
  };
  for (Case c : {Case{0.000015, "1.5E-05"}, Case{0.00001, "1E-05"}, Case{0.0001, "0.0001"}, Case{123.456, "123.456"},
                 Case{0.1 + 0.2, "0.3"}, Case{1.0 / 3, "0.333333333333333"}, Case{-2.5, "-2.5"}, Case{0, "0"},
                 Case{123456789012345.0, "123456789012345"}, Case{1e15, "1E+15"},
                 Case{1.23456789012345678e20, "1.23456789012346E+20"}, Case{2.5e-300, "2.5E-300"}})
    EXPECT_EQ(PlayerDataModel::FormatInvariantDouble(c.value), c.text) << c.value;
}

TEST_F(RetentionTest, FirstStartOfAnInstall) {
  Start();
  // The counters move on from their unset values: the session and the day from install go from -1
  // to 0, the two engagement counters from 0 to 1.
  EXPECT_EQ(SDKLogsPrefs::SessionID(), 0);
  EXPECT_FALSE(SDKLogsPrefs::firstOpen());
  EXPECT_EQ(SDKLogsPrefs::firstOpenTime(), engine::Clock::Now());
  EXPECT_EQ(SDKLogsPrefs::firstOpenDate(), "01/05/2024 15:04:05");
  EXPECT_EQ(SDKLogsPrefs::DayFromInstall(), 0);
  EXPECT_EQ(SDKLogsPrefs::EngageDay(), 1);
  EXPECT_EQ(SDKLogsPrefs::EngageTimePerDay(), 1);
  // The comparison covers the order as well as the names. The registration event comes second,
  // which is why calls[1] is checked for having no parameters.
  EXPECT_EQ(reporter_->Names(),
            (std::vector<std::string>{"property:first_open_date", "event:af_complete_registration",
                                      "property:first_app_version", "property:session_number",
                                      "property:day_from_install", "property:day_engagement"}));
  EXPECT_TRUE(reporter_->calls[1].params.empty());
  EXPECT_EQ(reporter_->Property("first_open_date"), "01/05/2024 15:04:05");
  EXPECT_EQ(reporter_->Property("first_app_version"), "2.3.4");
  EXPECT_EQ(reporter_->Property("session_number"), "0");
  EXPECT_EQ(reporter_->Property("day_from_install"), "0");
  EXPECT_EQ(reporter_->Property("day_engagement"), "1");
}

TEST_F(RetentionTest, SecondStartOnTheSameInstallDay) {
  Start();
  // Two hours of use and one hour closed take the clock from 15:04:05 to 18:04:05, still the
  // install day. The day counters stay put while the session and the starts per day go up by one.
  QuitAfter(2 * kHour);
  device_.Pass(kHour);
  Start();
  EXPECT_EQ(SDKLogsPrefs::SessionID(), 1);
  EXPECT_EQ(SDKLogsPrefs::EngageDay(), 1);
  EXPECT_EQ(SDKLogsPrefs::EngageTimePerDay(), 2);
  EXPECT_EQ(SDKLogsPrefs::DayFromInstall(), 0);
  // A returning player is reported with af_login, carrying the new session id, where the first
  // start reported a registration.
  ASSERT_EQ(reporter_->calls[0].name, "af_login");
  EXPECT_EQ(reporter_->calls[0].params, (std::map<std::string, std::string>{{"session_id", "1"}}));
  EXPECT_EQ(reporter_->Property("session_number"), "1");
}

TEST_F(RetentionTest, StartThreeDaysAndAnHourLaterIsANewEngagementDay) {
  Start();
  QuitAfter(60);
  // The 60 seconds already spent running are subtracted, so the second start falls exactly 73
  // hours after the first. That is 3 full days from install but only the second day with a start,
  // hence 3 and 2 below. The starts per day begin again at 1.
  device_.Pass(3 * kDay + kHour - 60);
  Start();
  EXPECT_EQ(SDKLogsPrefs::DayFromInstall(), 3);
  EXPECT_EQ(SDKLogsPrefs::EngageDay(), 2);
  EXPECT_EQ(SDKLogsPrefs::EngageTimePerDay(), 1);
  EXPECT_EQ(reporter_->Property("day_from_install"), "3");
}

// One scenario of a player changing the device clock, with positive seconds moving it forward.
struct ClockMove {
  const char* name;
  double moveBeforeRestart;  // seconds the player sets the device clock by before the second start
  bool reboot;               // the device reboots before the third start
  // In seconds, and applied only when reboot is true.
  double moveAfterReboot;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ClockMove. Without it a failing case would be printed as raw bytes.
void PrintTo(const ClockMove& move, std::ostream* os) { *os << move.name; }

class RetentionClockTest : public RetentionTest, public testing::WithParamInterface<ClockMove> {};

// Three starts happen within a few real hours whatever the device clock shows, so the expected
// result is day 0, one engagement day and three starts. Counting by the device clock would turn a
// three-day jump into extra days.
TEST_P(RetentionClockTest, DeviceClockMovedBetweenRunsHandsOutNoExtraDays) {
  const ClockMove& c = GetParam();
  Start();
  QuitAfter(kHour);
  device_.Pass(kHour);
  device_.MoveDeviceClock(c.moveBeforeRestart);
  Start();
  if (c.reboot) {
    // The clock is moved after the reboot, so the third start meets both a restarted device and a
    // changed clock. In the last scenario this move cancels the earlier one: -2 days, then +2
    // days.
    device_.QuitAndReboot(kHour);
    device_.MoveDeviceClock(c.moveAfterReboot);
  } else {
    QuitAfter(kHour);
  }
  Start();
  EXPECT_EQ(SDKLogsPrefs::DayFromInstall(), 0);
  EXPECT_EQ(SDKLogsPrefs::EngageDay(), 1);
  EXPECT_EQ(SDKLogsPrefs::EngageTimePerDay(), 3);
  // The app's clock may be at most one second ahead of the real time, even while the device clock
  // is days ahead.
  EXPECT_LE(engine::TotalSeconds(engine::Clock::UtcNow() - device_.RealUtc()), 1);
}

// The generator gives each case its readable name. GoogleTest requires such names to be unique and
// free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    ClockMoves, RetentionClockTest,
    testing::Values(ClockMove{"Forward3Days", 3 * kDay, false, 0}, ClockMove{"Forward3DaysThenReboot", 3 * kDay, true, 0},
                    ClockMove{"Back2Days", -2 * kDay, false, 0},
                    ClockMove{"Back2DaysRebootForwardAgain", -2 * kDay, true, 2 * kDay}),
    [](const testing::TestParamInfo<ClockMove>& info) { return std::string(info.param.name); });

TEST_F(PlayerDataModelTest, ProfileSnapshotIsCopiedOnceAndKept) {
  // Everything is stored before the first GetPlayerData() call, because that call takes the copy.
  sdk::QuorbelPlayerPrefs::SetPlayerId(77);
  sdk::QuorbelPlayerPrefs::SetPlayerIDLocal("local-id");
  sdk::QuorbelPlayerPrefs::SetDeviceId("device-id");
  PlayerDataModel::SetAdsCount(AdType::banner);
  PlayerDataModel::SetAdsCount(AdType::app_open);
  PlayerDataModel::SetLTVRevenue(0.125);
  PlayerDataModel::SetStageMax(12);
  SDKLogsPrefs::SetDayFromInstall(4);
  SDKLogsPrefs::SetEngageDay(3);
  SDKLogsPrefs::SetEngageTimePerDay(2);
  SDKLogsPrefs::SetFirstOpenDate("01/01/2024 10:00:00");

  PlayerDataModel& p = PlayerDataModel::GetPlayerData();
  EXPECT_EQ(p.userId, "77");
  EXPECT_EQ(p.userLocalId, "local-id");
  EXPECT_EQ(p.deviceId, "device-id");
  EXPECT_EQ(p.dataVersion, 0);
  EXPECT_EQ(p.appVersion, "2.3.4");
  EXPECT_EQ(p.bannerAdCount, 1);
  EXPECT_EQ(p.openAdCount, 1);
  EXPECT_EQ(p.rewardedAdCount, 0);
  EXPECT_DOUBLE_EQ(p.userValue, 0.125);
  EXPECT_DOUBLE_EQ(p.userAdValue, 0.125);
  EXPECT_EQ(p.dayFromInstall, 4);
  EXPECT_EQ(p.dayEngagement, 3);
  // The session number in the snapshot comes from the starts per day, set to 2 above, and not from
  // SessionID, which this test leaves unset.
  EXPECT_EQ(p.sessionNumber, 2);
  EXPECT_EQ(p.firstOpenDate, "01/01/2024 10:00:00");
  // The snapshot leaves the install date empty, although SDKLogsPrefs::installDate() has a
  // fallback for an unset date.
  EXPECT_EQ(p.installDate, "");
  EXPECT_EQ(p.maxStage, 12);
  EXPECT_TRUE(p.audienceList.empty());

  PlayerDataModel::SetStageMax(13);
  // Later calls return the same object, so the reference stays valid and the stage stored
  // afterwards, 13, does not reach it.
  EXPECT_EQ(&PlayerDataModel::GetPlayerData(), &p);
  EXPECT_EQ(PlayerDataModel::GetPlayerData().maxStage, 12);

  auto json = p.ToJson();
  // The JSON keeps the order in which its fields are added. Sorted keys would put "maxStage" ahead
  // of "userId".
  EXPECT_EQ(json.begin().key(), "userId");
  EXPECT_EQ(json["maxStage"], 12);
  // Adding or removing a field in ToJson() changes this count.
  EXPECT_EQ(json.size(), 23u);
}
