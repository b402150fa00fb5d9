/*
 * Forwards the ad layer's analytics calls, one for one, to the static methods of GameAnalyticsV2.
 * Arguments pass through untouched: the choice of event name, the unit conversion, the filtering
 * and the sending all happen behind V2. Install puts an instance in place through
 * AdsAnalytics::Set, and from then on the ad layer reaches these overrides through the base
 * interface. The class keeps no state of its own.
 */
#include "sdk/services/analytics/game_analytics_ads_analytics.h"

#include <memory>

#include "sdk/services/analytics/game_analytics_v2.h"

namespace sdk {

using V2 = GameAnalyticsV2;

// The format arrives here as an AdType, while the other calls take it as text. V2 throws
// std::out_of_range for a value outside the enumeration, and nothing here catches it, so the
// exception reaches the ad layer's caller.
void GameAnalyticsAdsAnalytics::LogAdsImpression(const std::string& mediation, const std::string& network,
                                                 AdType adFormat, const std::string& adUnitName,
                                                 const std::string& adPosition, const std::string& adPlacement,
                                                 double value, const std::string& country,
                                                 const std::string& currency, const std::string& adPhase) {
  V2::LogAdsImpression(mediation, network, adFormat, adUnitName, adPosition, adPlacement, value, country, currency,
                       adPhase);
}

void GameAnalyticsAdsAnalytics::LogAdsClick(const std::string& mediation, const std::string& network,
                                            const std::string& adFormat, const std::string& adUnitName,
                                            const std::string& adPosition, const std::string& adPlacement) {
  V2::LogAdsClick(mediation, network, adFormat, adUnitName, adPosition, adPlacement);
}

void GameAnalyticsAdsAnalytics::LogAdsLoaded(const std::string& mediation, const std::string& network,
                                             const std::string& adFormat, const std::string& adUnitName,
                                             const std::string& adPosition, const std::string& adPlacement) {
  V2::LogAdsLoaded(mediation, network, adFormat, adUnitName, adPosition, adPlacement);
}

void GameAnalyticsAdsAnalytics::LogAdsRequest(const std::string& mediation, const std::string& network,
                                              const std::string& adFormat, const std::string& adUnitName,
                                              const std::string& adPosition) {
  V2::LogAdsRequest(mediation, network, adFormat, adUnitName, adPosition);
}

// The position comes before the format here, but after the format and unit name in the click, load
// and request calls. All of them are strings, so the compiler will not notice a swap; check the
// order against V2 when editing.
void GameAnalyticsAdsAnalytics::LogAdsShowRequest(const std::string& mediation, const std::string& adPosition,
                                                  const std::string& adFormat, const std::string& adPhase) {
  V2::LogAdsShowRequest(mediation, adPosition, adFormat, adPhase);
}

void GameAnalyticsAdsAnalytics::LogAdsConditionFail(const std::string& mediation, const std::string& adPosition,
                                                    const std::string& adFormat, bool isReady,
                                                    const std::string& adPhase) {
  V2::LogAdsConditionFail(mediation, adPosition, adFormat, isReady, adPhase);
}

// Carries the ad unit's ID rather than its name; V2 sends it under the same "ad_unit_name" key
// that the other events use for the name.
void GameAnalyticsAdsAnalytics::LogAdsDisplay(const std::string& mediation, const std::string& adUnitID,
                                              const std::string& adPosition, const std::string& adFormat,
                                              const std::string& adPhase) {
  V2::LogAdsDisplay(mediation, adUnitID, adPosition, adFormat, adPhase);
}

void GameAnalyticsAdsAnalytics::LogAdsDisplayFail(const std::string& mediation, const std::string& adPosition,
                                                  const std::string& adFormat, const std::string& adPhase,
                                                  const std::string& code) {
  V2::LogAdsDisplayFail(mediation, adPosition, adFormat, adPhase, code);
}

// Called for any format, but V2 returns without an event unless the format is "interstitial" in
// some letter case.
void GameAnalyticsAdsAnalytics::LogAdsDismiss(const std::string& mediation, const std::string& network,
                                              const std::string& adFormat, const std::string& adUnitName,
                                              const std::string& adPosition, float timeShown) {
  V2::LogAdsDismiss(mediation, network, adFormat, adUnitName, adPosition, timeShown);
}

void GameAnalyticsAdsAnalytics::LogAdsScreen(const std::string& screenType) { V2::LogAdsScreen(screenType); }

// The new instance is handed over as a unique_ptr, so this class keeps no pointer to it and its
// lifetime is decided by the receiver.
void GameAnalyticsAdsAnalytics::Install() { AdsAnalytics::Set(std::make_unique<GameAnalyticsAdsAnalytics>()); }

}  // namespace sdk
