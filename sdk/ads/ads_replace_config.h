#pragma once
// The replace rules: per position a random draw that decides which ad (if
// any) to show first and which second. They come from the remote value
// "ad_replace_config_v132" once per process; an empty or unreadable value
// gives the built-in rules, under which no position has a rule.
//
//   AdShowResult result = AdsReplaceConfig::Instance().CheckAdReplaceShow("Next");

#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "sdk/ads/ad_show_data.h"
#include "sdk/services/utilities/singleton.h"

namespace sdk {

class AdsReplaceConfig : public SingletonScriptableObject<AdsReplaceConfig> {
 public:
  static const char* FileName() { return "AdsReplaceConfig"; }
  // No editor-set values.
  void FromJson(const nlohmann::json&) {}

  AdShowData adShowData;
  std::vector<AdShowInfo> adShowInfos;
  std::map<std::string, AdShowInfo> adShowMap;  // position -> rule
  // Consecutive draws without a second ad at positions whose L2 could give one
  // (shared by all positions).
  int firstShowOnlyCount = 0;
  bool adsConfigLoaded = false;

  // Reads the rules once per process.
  void LoadAdReplaceConfig();
  // Draws the first and second ad for `position` ({-1, 0, 0} without a rule).
  AdShowResult CheckAdReplaceShow(const std::string& position);
  int GetInterSecond() const { return adShowData.interSecond; }

  // One weighted draw over {100 - sum of rates, rates...}; returns the index.
  static int Draw(const std::vector<int>& rates);
  // Forgets the process-wide flag (tests).

 private:
  void LoadDefaults();
};

}  // namespace sdk
