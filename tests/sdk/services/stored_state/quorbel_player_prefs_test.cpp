/*
 * Pins down the defaults, key names and stored encodings of QuorbelPlayerPrefs and SDKLogsPrefs.
 * Most tests work from both sides, going through a typed accessor and then looking at the raw
 * entry in Prefs, or the reverse. The literal keys matter because values saved under an old key
 * would no longer be found after a rename. The tests also separate getters that merely return a
 * default from those that store it, and cover the two values that do not come straight from the
 * store: the cached player id and the AppsFlyer id held by the reporter.
 */
#include "sdk/services/stored_state/quorbel_player_prefs.h"

#include <gtest/gtest.h>

#include "engine/platform/prefs.h"
#include "sdk/services/stored_state/sdk_logs_prefs.h"
#include "sdk/services/shared/string_constants.h"
#include "support/stored_state_fixture.h"

using engine::DateTime;
using engine::Prefs;
using sdk::QuorbelPlayerPrefs;
using sdk::SDKLogsPrefs;

using QuorbelPlayerPrefsTest = StoredStateTest;
using SDKLogsPrefsTest = StoredStateTest;

TEST_F(QuorbelPlayerPrefsTest, FreshInstallReadsTheDefaults) {
  // Here -1 stands for "no id yet", which leaves 0 usable as a real id.
  EXPECT_EQ(QuorbelPlayerPrefs::PlayerId(), -1);
  EXPECT_EQ(QuorbelPlayerPrefs::PlayerIDLocal(), "");
  EXPECT_EQ(QuorbelPlayerPrefs::PlayerName(), "");
  EXPECT_EQ(QuorbelPlayerPrefs::DeviceId(), "");
  EXPECT_EQ(QuorbelPlayerPrefs::AdvertisingId(), "");
  EXPECT_EQ(QuorbelPlayerPrefs::HasConsent(), 0);
  EXPECT_EQ(QuorbelPlayerPrefs::FirstOpen(), DateTime::MinValue());
  EXPECT_EQ(QuorbelPlayerPrefs::CampaignSource(), "Default");
  EXPECT_EQ(QuorbelPlayerPrefs::NetworkSource(), "Default");
  EXPECT_EQ(QuorbelPlayerPrefs::LoginToken(), "");
  EXPECT_FALSE(QuorbelPlayerPrefs::FacebookLoggedIn());
  EXPECT_FALSE(QuorbelPlayerPrefs::FcmTokenReported());
  EXPECT_EQ(QuorbelPlayerPrefs::FcmToken(), "");
  // This default is lower case, unlike the "Default" of the two source properties, so a comparison
  // has to use the exact spelling.
  EXPECT_EQ(QuorbelPlayerPrefs::AppsFlyerId(), "default");
  // Reading wrote nothing.
  EXPECT_TRUE(Prefs::All().empty());
}

TEST_F(QuorbelPlayerPrefsTest, PropertiesUseTheirKeys) {
  QuorbelPlayerPrefs::SetPlayerId(42);
  QuorbelPlayerPrefs::SetPlayerIDLocal("0f8fad5b-d9cb-469f-a165-70867728950e");
  QuorbelPlayerPrefs::SetPlayerName("User#0f8f");
  QuorbelPlayerPrefs::SetDeviceId("dev");
  QuorbelPlayerPrefs::SetAdvertisingId("adid");
  QuorbelPlayerPrefs::SetHasConsent(1);
  QuorbelPlayerPrefs::SetCampaignSource("facebook");
  QuorbelPlayerPrefs::SetFacebookLoggedIn(true);
  EXPECT_EQ(Prefs::GetInt("quorbel_player_id"), 42);
  EXPECT_EQ(Prefs::GetString("quorbel_player_id_local"), "0f8fad5b-d9cb-469f-a165-70867728950e");
  EXPECT_EQ(Prefs::GetString("quorbel_player_name"), "User#0f8f");
  EXPECT_EQ(Prefs::GetString("quorbel_device_id"), "dev");
  EXPECT_EQ(Prefs::GetString("quorbel_advertising_id"), "adid");
  // The constant and the literal are both checked, so changing the constant's text fails here
  // instead of quietly moving the consent to a new key.
  EXPECT_EQ(Prefs::GetInt(sdk::StringConstants::PREF_QUORBEL_CONSENT), 1);
  EXPECT_EQ(Prefs::GetInt("quorbel_consent"), 1);
  EXPECT_EQ(Prefs::GetString("from_campaign_source"), "facebook");
  EXPECT_EQ(Prefs::GetInt("quorbel_fb_logged_in"), 1);

  DateTime now = engine::Clock::Now();
  QuorbelPlayerPrefs::SetFirstOpen(now);
  // A date-time is stored as the decimal text of its 64-bit binary form, which brings back an
  // equal value on reading.
  EXPECT_EQ(Prefs::GetString("quorbel_first_open"), std::to_string(now.ToBinary()));
  EXPECT_EQ(QuorbelPlayerPrefs::FirstOpen(), now);
}

TEST_F(QuorbelPlayerPrefsTest, PlayerIdIsCachedOnceItIsNotMinusOne) {
  EXPECT_EQ(QuorbelPlayerPrefs::PlayerId(), -1);
  // While the cache holds -1 the store is read again.
  Prefs::SetInt("quorbel_player_id", 5);
  EXPECT_EQ(QuorbelPlayerPrefs::PlayerId(), 5);
  // Writing to the store behind the accessor's back has no effect now: 5 is cached and 6 is not
  // seen.
  Prefs::SetInt("quorbel_player_id", 6);
  EXPECT_EQ(QuorbelPlayerPrefs::PlayerId(), 5);
  // The setter updates the cache and the store together. The fallback of -1 in the raw read below
  // proves that 0 was really written and is not just the result of an absent key.
  QuorbelPlayerPrefs::SetPlayerId(0);
  EXPECT_EQ(QuorbelPlayerPrefs::PlayerId(), 0);
  EXPECT_EQ(Prefs::GetInt("quorbel_player_id", -1), 0);
}

// SDKPlayerPrefs::GetBoolean stores the default of an absent key, whereas this getter leaves the
// key absent. Once false is stored, it wins over a default of true.
TEST_F(QuorbelPlayerPrefsTest, GetBoolDoesNotWriteItsDefault) {
  EXPECT_TRUE(QuorbelPlayerPrefs::GetBool("flag", true));
  EXPECT_FALSE(Prefs::HasKey("flag"));
  QuorbelPlayerPrefs::SetBool("flag", false);
  EXPECT_FALSE(QuorbelPlayerPrefs::GetBool("flag", true));
}

TEST_F(QuorbelPlayerPrefsTest, AppsFlyerIdComesFromTheInstalledReporter) {
  // The id is set on the reporter alone and nothing is stored, so the getter has to ask the
  // reporter.
  reporter_->appsFlyerId = "1712345678901-1234567";
  EXPECT_EQ(QuorbelPlayerPrefs::AppsFlyerId(), "1712345678901-1234567");
}

TEST_F(SDKLogsPrefsTest, FreshInstallReadsTheDefaults) {
  EXPECT_EQ(SDKLogsPrefs::SessionID(), -1);
  // This read has a side effect: it stores 1 under "first_run". The raw read uses -1 as its
  // fallback to tell a stored value from an absent one, and "inter_in_game" is checked the same
  // way further down.
  EXPECT_TRUE(SDKLogsPrefs::firstOpen());
  EXPECT_EQ(Prefs::GetInt("first_run", -1), 1);
  // With nothing stored the first open counts as exactly one day ago. The value is worked out on
  // reading and not saved, so it moves along with the clock.
  EXPECT_EQ(SDKLogsPrefs::firstOpenTime(), engine::Clock::Now().AddDays(-1));
  EXPECT_FALSE(Prefs::HasKey("first_open_time"));
  EXPECT_EQ(SDKLogsPrefs::firstOpenDate(), "01/05/2024 15:04:05");
  EXPECT_EQ(SDKLogsPrefs::installDate(), "01/05/2024 15:04:05");
  EXPECT_EQ(SDKLogsPrefs::EngageDay(), 0);
  EXPECT_EQ(SDKLogsPrefs::EngageTimePerDay(), 0);
  EXPECT_EQ(SDKLogsPrefs::DayFromInstall(), -1);
  EXPECT_EQ(SDKLogsPrefs::LastStagePassed(), 0);
  EXPECT_EQ(SDKLogsPrefs::Source(), "Default");
  EXPECT_EQ(SDKLogsPrefs::eventSequence(), 0);
  EXPECT_EQ(SDKLogsPrefs::AdsConfig(), "{}");
  EXPECT_FALSE(SDKLogsPrefs::isInterInGame());
  EXPECT_EQ(Prefs::GetInt("inter_in_game", -1), 0);
  EXPECT_EQ(SDKLogsPrefs::InterConfig(), "");
  // The two raw literals join into a single JSON array of eleven event names. The texts are
  // compared character by character, so order and spacing count as well.
  EXPECT_EQ(SDKLogsPrefs::EventFirebaseArray(),
            R"(["ads_impression","ad_impression","ads_click","ads_loaded","ads_request","ads_request_show",)"
            R"("stage_start","stage_end","user_level_up","user_rank_up","user_action"])");
}

TEST_F(SDKLogsPrefsTest, PropertiesUseTheirKeys) {
  SDKLogsPrefs::SetEventSequence(7);
  // A stored list replaces the built-in one completely; the default names are not merged in.
  SDKLogsPrefs::SetEventFirebaseArray(R"(["stage_start"])");
  SDKLogsPrefs::SetAdsConfig(R"({"a":1})");
  SDKLogsPrefs::SetInterConfig("{}");
  SDKLogsPrefs::SetLastStagePassed(4);
  EXPECT_EQ(Prefs::GetInt(SDKLogsPrefs::PREF_EVENT_SEQUENCE), 7);
  EXPECT_EQ(Prefs::GetInt("event_sequence"), 7);
  EXPECT_EQ(Prefs::GetString("pref_event_array"), R"(["stage_start"])");
  EXPECT_EQ(SDKLogsPrefs::EventFirebaseArray(), R"(["stage_start"])");
  EXPECT_EQ(Prefs::GetString("pref_ads_config"), R"({"a":1})");
  EXPECT_EQ(Prefs::GetString("inter_data_config"), "{}");
  EXPECT_EQ(Prefs::GetInt("last_stage_passed"), 4);
}
