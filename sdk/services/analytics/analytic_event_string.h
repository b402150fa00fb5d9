/*
 * Gathers the key texts sent to analytics services in one place, so that callers share a single
 * spelling. The constants hold no state and do no checking; code such as GameAnalytics passes them
 * on as parameter or property names. Reports are grouped by the text, so renaming a constant
 * changes nothing outside the program, while editing its text starts a separate series.
 */
#pragma once
// Names of analytics parameters and user properties.

namespace sdk {

// Static constexpr members are implicitly inline, so several source files can include this header
// without duplicate definitions. They are plain pointers: comparing two with == compares
// addresses, so wrap one in a string_view to compare text.
struct AnalyticEventString {
  // A parameter key, despite the prefix. GameAnalytics::LogEventFirebase appends it to each event
  // it posts, so callers should not add it themselves.
  static constexpr const char* EVENT_SEQUENCE = "event_sequence";
  static constexpr const char* EVENT_TEST = "quorbel_test";
  static constexpr const char* SESSION_NUMBER = "session_number";
  static constexpr const char* DAY_FROM_INSTALL = "day_from_install";
  static constexpr const char* DAY_ENGAGEMENT = "day_engagement";
  static constexpr const char* FIRST_OPEN_DATE = "first_open_date";
  static constexpr const char* INSTALL_DATE = "install_date";
  // The text has no user prefix, unlike USER_ID and USER_LOCAL_ID.
  static constexpr const char* USER_LTV = "ltv";
  static constexpr const char* LTV_AD = "ltv_ad";
  // GameAnalytics::SetUserID writes this as a user property, next to setting Firebase's own user
  // id.
  static constexpr const char* USER_ID = "user_id";
  static constexpr const char* USER_LOCAL_ID = "user_local_id";
  static constexpr const char* AF_ID = "af_id";
  static constexpr const char* AD_ID = "ad_id";
  static constexpr const char* DEVICE_ID = "device_id";
  // Written by GameAnalytics::LogFirstAppVersion, which sends the version running at the time of
  // the call.
  static constexpr const char* FIRST_APP_VERSION = "first_app_version";
  static constexpr const char* TRAFFIC_SOURCE = "traffic_source";
  static constexpr const char* TRAFFIC_CAMPAIGN = "traffic_campaign";
  static constexpr const char* TRAFFIC_AD_TYPE = "traffic_ad_type";
  static constexpr const char* TRAFFIC_AD_ID = "traffic_ad_id";
  static constexpr const char* TRAFFIC_MEDIUM = "traffic_medium";
  static constexpr const char* TRAFFIC_COST = "traffic_cost";
  static constexpr const char* AD_PLATFORM = "ad_platform";
  static constexpr const char* AD_SOURCE = "ad_source";
  static constexpr const char* AD_FORMAT = "ad_format";
  static constexpr const char* AD_UNIT_NAME = "ad_unit_name";
  static constexpr const char* AD_POSITION = "ad_position";
  static constexpr const char* AD_PLACEMENT = "ad_placement";
  static constexpr const char* AD_TIME_SHOW = "ad_time_show";
  // The text splits the word that the constant's name joins; search for "ad_over_time" in reports.
  static constexpr const char* AD_OVERTIME = "ad_over_time";
  static constexpr const char* AD_PHASE = "ad_phase";
  static constexpr const char* AD_SCREEN = "ad_screen";
  static constexpr const char* AD_VALUE = "ad_value";
  static constexpr const char* AD_CURRENCY = "ad_currency";
  // Sent without the ad prefix that the neighbouring keys carry.
  static constexpr const char* AD_COUNTRY = "country";
  static constexpr const char* STAGE = "stage";
  static constexpr const char* MAX_STAGE = "max_stage";
  static constexpr const char* STAGESTRING = "stage_string";
  static constexpr const char* TRACKINGPLAYCOUNT = "tracking_play_count";
  // A key separate from the one above, so both can travel in the same event. The PLAY_COUNT and
  // WIN_COUNT pairs below work the same way.
  static constexpr const char* TRACKINGPLAYCOUNT_STR = "tracking_play_count_string";
  static constexpr const char* MODE = "mode";
  // The text starts with "stage_", as do those of the two PLAY_COUNT keys, though the constants'
  // names do not show it.
  static constexpr const char* PLAY_TIME = "stage_play_time";
  static constexpr const char* PLAY_COUNT = "stage_play_count";
  static constexpr const char* PLAY_COUNT_STR = "stage_play_count_string";
  static constexpr const char* WIN_COUNT = "win_count";
  static constexpr const char* WIN_COUNT_STR = "win_count_string";
  static constexpr const char* REVIVE_COUNT = "revive_count";
  static constexpr const char* CHARACTERS = "characters";
  static constexpr const char* TOTAL_HP_CHAR = "total_hp_character";
  // Shortened to "dam" in the text, unlike the constant.
  static constexpr const char* DAMAGE_ON_ENEMY = "dam_on_enemy";
  static constexpr const char* HOW_TO_END = "how_to_end";
  static constexpr const char* RESULT = "result";
  static constexpr const char* PERCENT_STAGE_COMPLETE = "percent_stage_complete";
  static constexpr const char* KILLED_ENEMIES_COUNT = "killed_enemies_count";
  static constexpr const char* CHARACTER_ID = "character_id";
  // Differs from PASS_AT_FIRST below in both name and text; the two are not interchangeable.
  static constexpr const char* FIRST_PASS = "is_first_pass";
  static constexpr const char* PASS_AT_FIRST = "pass_at_first_time";
  static constexpr const char* LEVEL_BEFORE = "level_before";
  static constexpr const char* LEVEL_AFTER = "level_after";
  static constexpr const char* RANK_BEFORE = "rank_before";
  static constexpr const char* RANK_AFTER = "rank_after";
  static constexpr const char* USER_ACTION = "user_action";
  // DL is written out as "download" in this text and the next.
  static constexpr const char* DL_POSITION = "download_position";
  static constexpr const char* DL_URL = "download_url";
};

}  // namespace sdk
