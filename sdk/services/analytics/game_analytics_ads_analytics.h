/*
 * Declares the adapter that lets the ad layer report through its abstract AdsAnalytics interface
 * without depending on the analytics catalogue. Install registers an instance, after which virtual
 * calls on the interface land in these overrides.
 */
#pragma once
// The ad layer's analytics records, sent through the analytics catalogue.

#include "sdk/ads/ads_analytics.h"

namespace sdk {

// Holds no data members, so an instance costs nothing to create or replace. Each override must
// match the base signature exactly; a change in AdsAnalytics has to be repeated here and in the
// forwarding body.
class GameAnalyticsAdsAnalytics : public AdsAnalytics {
 public:
  void LogAdsImpression(const std::string& mediation, const std::string& network, AdType adFormat,
                        const std::string& adUnitName, const std::string& adPosition, const std::string& adPlacement,
                        double value, const std::string& country, const std::string& currency,
                        const std::string& adPhase) override;
  void LogAdsClick(const std::string& mediation, const std::string& network, const std::string& adFormat,
                   const std::string& adUnitName, const std::string& adPosition,
                   const std::string& adPlacement) override;
  void LogAdsLoaded(const std::string& mediation, const std::string& network, const std::string& adFormat,
                    const std::string& adUnitName, const std::string& adPosition,
                    const std::string& adPlacement) override;
  void LogAdsRequest(const std::string& mediation, const std::string& network, const std::string& adFormat,
                     const std::string& adUnitName, const std::string& adPosition) override;
  // No network parameter here, nor in the condition-fail, display and display-fail calls, so those
  // events carry only the mediation.
  void LogAdsShowRequest(const std::string& mediation, const std::string& adPosition, const std::string& adFormat,
                         const std::string& adPhase) override;
  void LogAdsConditionFail(const std::string& mediation, const std::string& adPosition, const std::string& adFormat,
                           bool isReady, const std::string& adPhase) override;
  void LogAdsDisplay(const std::string& mediation, const std::string& adUnitID, const std::string& adPosition,
                     const std::string& adFormat, const std::string& adPhase) override;
  void LogAdsDisplayFail(const std::string& mediation, const std::string& adPosition, const std::string& adFormat,
                         const std::string& adPhase, const std::string& code) override;
  // timeShown is a point in time, in seconds since start-up, not a duration; -1 means unknown. The
  // duration is worked out later from the clock at dismissal.
  void LogAdsDismiss(const std::string& mediation, const std::string& network, const std::string& adFormat,
                     const std::string& adUnitName, const std::string& adPosition, float timeShown) override;
  void LogAdsScreen(const std::string& screenType) override;

  // Makes this the ad layer's analytics.
  static void Install();
};

}  // namespace sdk
