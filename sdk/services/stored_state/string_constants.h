#pragma once
// Keys of the services layer: PREF_ names keys of the settings store.

namespace sdk {

struct StringConstants {
  // 1 once the user's consent was passed to the ad mediation.
  static constexpr const char* PREF_QUORBEL_CONSENT = "quorbel_consent";
  // Date-times of the last interstitial and rewarded video.
  static constexpr const char* PREF_INTERSTITIAL_LAST_SHOWN = "interstitial_last_shown";
  static constexpr const char* PREF_REWARDED_LAST_SHOWN = "rewarded_last_shown";
  // Boolean: interstitials may show counted from the install.
  static constexpr const char* PREF_CAN_SHOW_INTER_FROM_FIST_OPEN = "interstitial_can_show_from_install";
};

}  // namespace sdk
