/*
 * Decides by weighted random draw which ad a position shows first and which second.
 * LoadAdReplaceConfig fills the position map from the remote text or falls back to the built-in
 * rules, and CheckAdReplaceShow then looks its rule up there, so the load has to run first. A
 * counter shared by all positions turns a long enough run of draws without a second ad into a
 * forced one.
 */
#include "sdk/ads/ads_replace_config.h"

#include <algorithm>
#include <numeric>

#include "engine/core/log.h"
#include "engine/core/text_format.h"
#include "sdk/services/remote_config/remote_config_manager.h"
#include "sdk/services/remote_config/remote_config_manager_i.h"
#include "sdk/services/utilities/random_magic_bag.h"

namespace sdk {

void AdsReplaceConfig::LoadAdReplaceConfig() {
  if (adsConfigLoaded) return;
  engine::Log::Debug("LoadAdReplaceConfig v4");
  std::string text = RemoteConfigManager::GetString(RemoteConfigManagerI::RC_AD_REPLACE_CONFIG);
  if (text.empty()) {
    LoadDefaults();
  } else {
    try {
      adShowData = AdShowData::Parse(text);
      adShowInfos = adShowData.data;
      adShowMap.clear();
      // When a position is listed twice, the later rule replaces the earlier one.
      for (const AdShowInfo& info : adShowInfos) adShowMap[info.position] = info;
      engine::Log::Debug("ads: replace rules " + adShowData.ToJson().dump());
    } catch (const std::exception& e) {
      engine::Log::Error(std::string("ads: the replace rules do not read (") + e.what() +
                         "); using the built-in rules");
      // Also clears whatever the try block had already stored, so no remote rule survives next to
      // the built-in ones.
      LoadDefaults();
    }
  }
  // Set after a fallback too, so an empty or unreadable text is not read again in this process.
  adsConfigLoaded = true;
}

void AdsReplaceConfig::LoadDefaults() {
  AdShowInfo rule;
  rule.position = "test";
  rule.sureRate = 100;
  rule.L1.adsRates = {80, 20, 0, 0};
  rule.L2.adsRates = {70, 30, 0, 0};
  adShowData = AdShowData{};
  // GetInterSecond returns this value while the built-in rules are in force.
  adShowData.interSecond = 25;
  adShowData.data = {rule, rule, rule};
  adShowInfos = adShowData.data;
  // The built-in rules name no real position: every position takes the plain path.
  adShowMap.clear();
}

AdShowResult AdsReplaceConfig::CheckAdReplaceShow(const std::string& position) {
  AdShowResult result;
  auto it = adShowMap.find(position);
  if (it == adShowMap.end()) return result;
  const AdShowInfo& rule = it->second;
  result.sureRate = rule.sureRate;
  result.firstResult = Draw(rule.L1.adsRates);
  result.secondResult = Draw(rule.L2.adsRates);
  int secondSum = std::accumulate(rule.L2.adsRates.begin(), rule.L2.adsRates.end(), 0);
  // Index 0 means the draw gave no second ad. With sureRate 3, two such draws in a row return as
  // they are, and the third brings the counter to 3, gets secondResult 3 and resets the counter.
  // An L2 whose rates add up to 0 skips this branch, so it is never forced.
  if (result.secondResult == 0 && secondSum > 0) {
    ++firstShowOnlyCount;
    if (firstShowOnlyCount != rule.sureRate) return result;
    result.secondResult = 3;
  }
  firstShowOnlyCount = 0;
  return result;
}

int AdsReplaceConfig::Draw(const std::vector<int>& rates) {
  int sum = std::accumulate(rates.begin(), rates.end(), 0);
  // Rates above 100 in all leave no room for "no ad"; negative weights would
  // break the draw.
  std::vector<float> weights = {static_cast<float>(std::max(0, 100 - sum))};
  for (int rate : rates) weights.push_back(static_cast<float>(std::max(0, rate)));
  RandomMagicBag bag(weights);
  int index = bag.Take();
  // The bag may land on a weight-0 entry for a draw exactly on its boundary.
  while (bag.TotalWeight() > 0 && weights[static_cast<size_t>(index)] <= 0) index = bag.Take();
  engine::Log::Debug(engine::Format("GetAd rand {0} at {1}", index, weights[static_cast<size_t>(index)]));
  return index;
}

}  // namespace sdk
