/*
 * Holds only compile-time string literals, with no state or logic, so that whoever writes,
 * registers or reads a value uses one spelling of its key. The constant's name and its text often
 * differ, and the text is what gets looked up. Renaming a constant therefore changes no data,
 * while editing its text makes it a different key.
 */
#pragma once
// Keys of the services layer: PREF_ names keys of the settings store, RC_
// keys of the remote configuration.

namespace sdk {

struct StringConstants {
  // 1 once the user's consent was passed to the ad mediation.
  static constexpr const char* PREF_QUORBEL_CONSENT = "quorbel_consent";
  // Date-times of the last interstitial and rewarded video.
  static constexpr const char* PREF_INTERSTITIAL_LAST_SHOWN = "interstitial_last_shown";
  // Editing the text of a PREF_ key leaves a value already saved under the old text unread.
  static constexpr const char* PREF_REWARDED_LAST_SHOWN = "rewarded_last_shown";
  // Boolean: interstitials may show counted from the install.
  static constexpr const char* PREF_CAN_SHOW_INTER_FROM_FIST_OPEN = "interstitial_can_show_from_install";

  // Remote configuration.
  static constexpr const char* RC_NETWORK_CONFIG = "ads_config";
  static constexpr const char* RC_REPORT_PLAYER = "rc_report_player";
  static constexpr const char* RC_CHECK_INTERNET_CONNECT = "check_level_internet_connect";
  static constexpr const char* RC_ENABLE_SERVER_ANALYTICS = "enable_server_analytics";
  static constexpr const char* RC_ENABLE_SPLASH_ADS = "enable_splash_ads";
  // This key and the three after it carry the values behind RemoteConfigManager's
  // enableForceUpdate, lastestVersion, appUpdateType and updateMessage.
  static constexpr const char* RC_ENABLE_FORCE_UPDATE = "enable_force_update";
  static constexpr const char* RC_CURRENT_LASTEST_VERSION = "latest_version";
  static constexpr const char* RC_APP_UPDATE_TYPE = "force_update_type";
  static constexpr const char* RC_VERSION_UPDATE_MESSAGE = "update_message";
  static constexpr const char* RC_KPI_PER_USER = "kpi_threshold";
  static constexpr const char* RC_AD_VALUE_THRESHOLD = "advalue_threshold";
  static constexpr const char* RC_CHECKING_LEVEL_AMOUNT = "checking_level_amount";
  static constexpr const char* RC_LINK_GOOGLE_FIREBASE = "link_google_firebase";
  static constexpr const char* RC_CONFIG_METHOD_SETTING = "config_method_setting";
  // Here "rc_" belongs to the key itself, whereas RC_APPOPEN_INTERVAL reads plain
  // "appopen_interval"; the prefix cannot be derived from the constant's name.
  static constexpr const char* RC_CONFIG_ADS_POSITION = "rc_ads";
  static constexpr const char* RC_EVENT_LIST = "rc_event_list";
  static constexpr const char* RC_APPOPEN_INTERVAL = "appopen_interval";
  static constexpr const char* RC_TIME_WAIT_AOA = "time_wait_aoa";
  static constexpr const char* RC_LOG_AF_IMPRESSION = "log_af_impression";
  static constexpr const char* RC_AOA_BLOCK = "rc_aoa_block";
  static constexpr const char* RC_AOA_MEDIATION = "rc_aoa_mediation";
  // Separate from RemoteConfigManagerI::RC_AD_REPLACE_CONFIG, whose key is
  // "ad_replace_config_v132".
  static constexpr const char* RC_AD_REPLACE_TIME = "ad_replace_time";
  static constexpr const char* RC_MEDIATION_CONFIG = "mediation_config";
  static constexpr const char* RC_M_TEMPLATE_TIME = "quorbel_template_time";
  static constexpr const char* RC_ADBREAK_INGAME = "quorbel_adbreak_ingame";
  static constexpr const char* RC_COLLAPSE_BANNER_RELOAD = "quorbel_collapse_reload";
  // Starts with "ingame_", not with the "quorbel_" of the reload keys on either side.
  static constexpr const char* RC_COLLAPSE_INGAME_RELOAD = "ingame_collapse_reload";
  static constexpr const char* RC_NATIVE_RELOAD = "quorbel_native_reload";
  static constexpr const char* RC_INTER_SHOWTIME_THRESHOLD = "inter_showtime_threshold";
  static constexpr const char* RC_BANNER_COLLAPSE_ID = "quorbel_banner_collapse_id";
};

}  // namespace sdk
