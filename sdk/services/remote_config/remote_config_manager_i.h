#pragma once
// Remote-configuration keys of this game, and the defaults of its own keys.

namespace sdk {

struct RemoteConfigManagerI {
  static constexpr const char* RC_INTER_STAR_POPUP_FIRST_SHOW_LEVEL = "inter_star_popup_first_show_level";
  static constexpr const char* RC_PASS_LEVEL_THRESHOLD = "pass_level_threshold";
  static constexpr const char* RC_LEVEL_SHOW_RATE_US = "level_show_rate_us";
  static constexpr const char* RC_AD_REPLACE_CONFIG = "ad_replace_config_v132";
  static constexpr const char* RC_AD_SCREEN_CONFIG = "ad_screen_config_v134";
  // Not a key: the name of the revenue-threshold analytics event.
  static constexpr const char* ParamRoasThreshold = "ads_impression_taichi";
  static constexpr const char* DefaultAdsConfig = "";

  // (Re)creates RemoteConfigManager::Current().RemoteConfigParams with the game's three keys.
  static void InitDefaultsDicAwake();
};

}  // namespace sdk
