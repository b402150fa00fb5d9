#pragma once
// The replace rules of the remote value "ad_replace_config_v132":
//
//   {"interSecond":25,"data":[{"position":"Next","sureRate":3,
//     "L1":{"adsRates":[80,20,0,0]},"L2":{"adsRates":[10,0,0,0]}}]}
//
// Rate k is the chance in percent of result k + 1 (1 interstitial, 2 rewarded
// video, 3 app-open ad, 4 template ad); result 0, no ad, gets the rest.

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace sdk {

struct AdShowPercent {
  std::vector<int> adsRates;
};

struct AdShowInfo {
  std::string position;  // a position name ("Next", "UpgrapeSize")
  int sureRate = 0;
  AdShowPercent L1;  // the draw for the first ad
  AdShowPercent L2;  // the draw for the second ad
};

struct AdShowData {
  std::vector<AdShowInfo> data;
  int interSecond = 0;  // seconds after a sequence began within which a second interstitial still shows

  // Parses a whole text; a malformed or wrongly typed text throws a JSON error.
  static AdShowData Parse(const std::string& text);
  nlohmann::ordered_json ToJson() const;
};

// The outcome of a replace draw: -1 no rule for the position, 0 no ad,
// 1 interstitial, 2 rewarded video, 3 app-open ad, 4 template ad.
struct AdShowResult {
  int firstResult = -1;
  int secondResult = 0;
  int sureRate = 0;
};

}  // namespace sdk
