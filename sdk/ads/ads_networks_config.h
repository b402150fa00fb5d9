#pragma once
// The editor-set timings of the fallback interstitial gate (used when the
// configuration method is outside 0..2).

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "sdk/ads/ad_types.h"
#include "sdk/ads/ads_json.h"

namespace sdk {

struct AdsNetworksConfig {
  AdsNetworkIndexType indexType = AdsNetworkIndexType::RANDOM;  // not consulted
  int64_t delayToFirstInter = 60;                               // seconds from the first start
  int64_t interInterval = 25;                                   // seconds between interstitials
  int64_t interDelayAfterRewarded = 20;                         // seconds after a rewarded video
  std::vector<std::string> positions;
  std::vector<std::string> logNetwork = {"firebase"};

  void FromJson(const nlohmann::json& json) {
    ReadMember(json, "indexType", indexType);
    ReadMember(json, "delayToFirstInter", delayToFirstInter);
    ReadMember(json, "interInterval", interInterval);
    ReadMember(json, "interDelayAfterRewarded", interDelayAfterRewarded);
    ReadMember(json, "positions", positions);
    ReadMember(json, "logNetwork", logNetwork);
  }
};

}  // namespace sdk
