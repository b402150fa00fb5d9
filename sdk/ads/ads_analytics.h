/*
 * Defines the interface through which ad events become analytics records, plus an implementation
 * that writes them to the debug log. A caller fetches the installed object through the static
 * accessor and calls one operation per event, so it never depends on where the record ends up. The
 * operations are pure virtual and return nothing, so a caller gets no result to act on. A new kind
 * of record has to be added to the interface and to every concrete implementation, or that class
 * can no longer be instantiated.
 */
#pragma once
// The ad records the adapters and the ad policy send to analytics. The
// operations carry the names and arguments of the analytics facade's ad
// records; the start-up installs an implementation that forwards to it.
// Until then (and in tests that install none) every record is a debug line.
//
//   AdsAnalytics::Current().LogAdsLoaded("maxapplovin", network, "interstitial", unit, position, placement);

#include <memory>
#include <string>

#include "sdk/ads/ad_type.h"

namespace sdk {

// Nearly every argument is a plain string, so the compiler cannot notice two of them being
// swapped. The order is not uniform: the click, loaded, request and dismiss records take format
// before position, while the show-request, condition-fail, display and display-fail records take
// position before format.
class AdsAnalytics {
 public:
  // Virtual because Set takes implementations as a unique_ptr to this base, so they are destroyed
  // through a base pointer.
  virtual ~AdsAnalytics() = default;

  // A paid impression; `value` as the network reports it (AdMob: micro-units).
  virtual void LogAdsImpression(const std::string& mediation, const std::string& network, AdType adFormat,
                                const std::string& adUnitName, const std::string& adPosition,
                                const std::string& adPlacement, double value, const std::string& country,
                                const std::string& currency, const std::string& adPhase) = 0;
  // Same six arguments in the same order as LogAdsLoaded, so the two records can be compared field
  // by field.
  virtual void LogAdsClick(const std::string& mediation, const std::string& network, const std::string& adFormat,
                           const std::string& adUnitName, const std::string& adPosition,
                           const std::string& adPlacement) = 0;
  virtual void LogAdsLoaded(const std::string& mediation, const std::string& network, const std::string& adFormat,
                            const std::string& adUnitName, const std::string& adPosition,
                            const std::string& adPlacement) = 0;
  // Carries no placement, unlike the loaded and click records.
  virtual void LogAdsRequest(const std::string& mediation, const std::string& network, const std::string& adFormat,
                             const std::string& adUnitName, const std::string& adPosition) = 0;
  // Has no network argument: the record names only the mediation, the position, the format and the
  // phase.
  virtual void LogAdsShowRequest(const std::string& mediation, const std::string& adPosition,
                                 const std::string& adFormat, const std::string& adPhase) = 0;
  // Here `isReady` is the only argument that is not a string, and it stands between format and
  // phase.
  virtual void LogAdsConditionFail(const std::string& mediation, const std::string& adPosition,
                                   const std::string& adFormat, bool isReady, const std::string& adPhase) = 0;
  // Takes an ad unit ID where the neighbouring records take an ad unit name, and it comes before
  // the position.
  virtual void LogAdsDisplay(const std::string& mediation, const std::string& adUnitID, const std::string& adPosition,
                             const std::string& adFormat, const std::string& adPhase) = 0;
  // The error code is a string and comes last, after the phase, so a numeric code must be
  // converted by the caller.
  virtual void LogAdsDisplayFail(const std::string& mediation, const std::string& adPosition,
                                 const std::string& adFormat, const std::string& adPhase,
                                 const std::string& code) = 0;
  // `timeShown`: seconds since start-up at which the ad appeared, or -1.
  virtual void LogAdsDismiss(const std::string& mediation, const std::string& network, const std::string& adFormat,
                             const std::string& adUnitName, const std::string& adPosition, float timeShown) = 0;
  virtual void LogAdsScreen(const std::string& screenType) = 0;

  // The installed implementation (the logging one until Set).
  static AdsAnalytics& Current();
  // Ownership passes to this class with the unique_ptr, so the caller must hand it over with
  // std::move or as a temporary and keep no owning copy.
  static void Set(std::unique_ptr<AdsAnalytics> analytics);
};

// Writes each record as one debug line "analytics: <event> <values…>".
class LoggingAdsAnalytics : public AdsAnalytics {
 public:
  // The format arrives as an AdType here and as text in the other records. Each declaration is
  // marked override, so changing a signature in the base stops this class compiling until it is
  // changed here too.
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
  void LogAdsShowRequest(const std::string& mediation, const std::string& adPosition, const std::string& adFormat,
                         const std::string& adPhase) override;
  void LogAdsConditionFail(const std::string& mediation, const std::string& adPosition, const std::string& adFormat,
                           bool isReady, const std::string& adPhase) override;
  void LogAdsDisplay(const std::string& mediation, const std::string& adUnitID, const std::string& adPosition,
                     const std::string& adFormat, const std::string& adPhase) override;
  void LogAdsDisplayFail(const std::string& mediation, const std::string& adPosition, const std::string& adFormat,
                         const std::string& adPhase, const std::string& code) override;
  void LogAdsDismiss(const std::string& mediation, const std::string& network, const std::string& adFormat,
                     const std::string& adUnitName, const std::string& adPosition, float timeShown) override;
  void LogAdsScreen(const std::string& screenType) override;
};

}  // namespace sdk
