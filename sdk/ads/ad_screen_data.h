#pragma once
// The per-screen banner and MREC assignment of the remote value
// "ad_screen_config_v134" (and of the shipped "adScreenConfig" text):
//
//   {"data":{"Main":{"screenInfos":{"0":{"banners":[0,1,0,0,0,0],"mrecs":[0,0,0]}}}}}
//
// One QuorbelScreenInfo per progress threshold. List index i is slot i
// (banners: QuorbelBannerPosition, MRECs: QuorbelMRECPosition); a value v <= 0
// leaves the slot empty, v >= 1 names the network whose MediationType is v - 1.

#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "sdk/ads/ad_types.h"

namespace sdk {

struct QuorbelScreenInfo {
  std::vector<int> banners = std::vector<int>(6, 0);
  std::vector<int> mrecs = std::vector<int>(3, 0);
};

struct AdScreenInfo {
  std::map<int, QuorbelScreenInfo> screenInfos;  // progress threshold -> assignment
};

struct AdScreenData {
  std::map<AdScreenType, AdScreenInfo> data;

  // Parses a whole text; a malformed or wrongly typed text throws a JSON error.
  static AdScreenData Parse(const std::string& text);
  nlohmann::ordered_json ToJson() const;
  // Screen Default only, key 0: every banner and MREC slot empty.
  static AdScreenData BuiltInDefault();
};

}  // namespace sdk
