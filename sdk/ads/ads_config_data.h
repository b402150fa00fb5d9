#pragma once
// The capping configuration as the backend sends it and the device stores it:
//
//   {"data":{"AdsSet":{"0":{"adsIntersConfig":{"Next":30,"Back":-1},"firstDelay":2,
//            "rewardDelay":0,"rewardInterDelay":10,"firstDelayType":1}},"AdsFrom":0},"type":0}
//
// One AdsPositionConfig per progress threshold (stage or play count).

#include <map>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "sdk/ads/ad_types.h"

namespace sdk {

struct AdsPositionConfig {
  // Interstitial position name -> minimum seconds since the last interstitial;
  // a negative value or a missing position means no interstitial there.
  std::map<std::string, int> adsIntersConfig;
  int firstDelay = 0;        // a stage number or seconds, per firstDelayType
  int rewardDelay = 0;       // seconds between rewarded videos; negative: none
  int rewardInterDelay = 0;  // seconds an interstitial waits after a rewarded video (Sec)
  int firstDelayType = static_cast<int>(FirstDelayType::None);

  // The position's entry, or nothing.
  std::optional<int> IntervalAt(const std::string& position) const;

  // Reads the members present; a wrong type or a firstDelayType outside
  // FirstDelayType throws a JSON error.
  static AdsPositionConfig FromJson(const nlohmann::ordered_json& json);
  nlohmann::ordered_json ToJson() const;
};

struct AdsConfigInfo {
  // Progress threshold -> configuration, in ascending order; nothing when the
  // text had no "AdsSet".
  std::optional<std::map<int, AdsPositionConfig>> AdsSet;
  int AdsFrom = 0;  // not read

  static AdsConfigInfo FromJson(const nlohmann::ordered_json& json);
  nlohmann::ordered_json ToJson() const;
};

struct AdsConfigData {
  AdsConfigInfo data;
  int type = 0;  // progress measure: 0 the current stage, anything else the play count

  // Parses a whole text; a malformed or wrongly typed text throws a JSON error.
  static AdsConfigData Parse(const std::string& text);
};

}  // namespace sdk
