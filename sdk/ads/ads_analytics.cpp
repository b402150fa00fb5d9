/*
 * Turns ad events into single debug log lines and holds the analytics object that receives those
 * events. Callers reach that object through AdsAnalytics::Current(), which falls back to the
 * logging implementation when none has been set; AdsAnalytics::Set() swaps in another. Each
 * LoggingAdsAnalytics method puts its arguments in a fixed order and passes them to Write(), which
 * builds the line and sends it to engine::Log::Debug. The logging methods keep no state of their
 * own, so the slot in the service set is the only thing shared here.
 */
#include "sdk/ads/ads_analytics.h"

#include <initializer_list>

#include "engine/core/log.h"
#include "engine/core/text_format.h"
#include "sdk/services/utilities/service_set.h"

namespace sdk {
namespace {

struct AnalyticsSlot {
  std::unique_ptr<AdsAnalytics> analytics;
};

// Returns a reference to the owning pointer itself, so Current() can fill it and Set() can replace
// it in place.
std::unique_ptr<AdsAnalytics>& Slot() { return ServiceSet::Current().Get<AnalyticsSlot>().analytics; }

// Fields carry no names in the output, so a value is known only by its place in the list;
// reordering a caller's list changes what the line means.
void Write(const char* event, std::initializer_list<std::string> values) {
  std::string line = std::string("analytics: ") + event;
  // An empty value becomes "-" so later fields keep their place: {"admob", "", "x"} ends the line
  // with "admob - x".
  for (const auto& value : values) line += " " + (value.empty() ? std::string("-") : value);
  engine::Log::Debug(line);
}

}  // namespace

// The fallback is created on first use and then kept, so later calls return the same object until
// Set() replaces it.
AdsAnalytics& AdsAnalytics::Current() {
  auto& slot = Slot();
  if (!slot) slot = std::make_unique<LoggingAdsAnalytics>();
  return *slot;
}

// Takes ownership and destroys the previous object, so a reference obtained earlier from Current()
// must not be used afterwards. Passing null empties the slot, and the next Current() creates a new
// logging object.
void AdsAnalytics::Set(std::unique_ptr<AdsAnalytics> analytics) { Slot() = std::move(analytics); }

void LoggingAdsAnalytics::LogAdsImpression(const std::string& mediation, const std::string& network, AdType adFormat,
                                           const std::string& adUnitName, const std::string& adPosition,
                                           const std::string& adPlacement, double value, const std::string& country,
                                           const std::string& currency, const std::string& adPhase) {
  // The format arrives as an AdType here, unlike the string in the other events, so it goes
  // through AdTypeName first.
  Write("ads_impression", {mediation, network, AdTypeName(adFormat), adUnitName, adPosition, adPlacement,
                           engine::Format("{0}", value), country, currency, adPhase});
}

void LoggingAdsAnalytics::LogAdsClick(const std::string& mediation, const std::string& network,
                                      const std::string& adFormat, const std::string& adUnitName,
                                      const std::string& adPosition, const std::string& adPlacement) {
  Write("ads_click", {mediation, network, adFormat, adUnitName, adPosition, adPlacement});
}

void LoggingAdsAnalytics::LogAdsLoaded(const std::string& mediation, const std::string& network,
                                       const std::string& adFormat, const std::string& adUnitName,
                                       const std::string& adPosition, const std::string& adPlacement) {
  Write("ads_loaded", {mediation, network, adFormat, adUnitName, adPosition, adPlacement});
}

void LoggingAdsAnalytics::LogAdsRequest(const std::string& mediation, const std::string& network,
                                        const std::string& adFormat, const std::string& adUnitName,
                                        const std::string& adPosition) {
  Write("ads_request", {mediation, network, adFormat, adUnitName, adPosition});
}

void LoggingAdsAnalytics::LogAdsShowRequest(const std::string& mediation, const std::string& adPosition,
                                            const std::string& adFormat, const std::string& adPhase) {
  // Position comes before format here, the reverse of the click, loaded and request lines.
  Write("ads_show_request", {mediation, adPosition, adFormat, adPhase});
}

void LoggingAdsAnalytics::LogAdsConditionFail(const std::string& mediation, const std::string& adPosition,
                                              const std::string& adFormat, bool isReady, const std::string& adPhase) {
  // The flag is written as a word because Write() accepts only strings.
  Write("ads_condition_fail", {mediation, adPosition, adFormat, isReady ? "True" : "False", adPhase});
}

void LoggingAdsAnalytics::LogAdsDisplay(const std::string& mediation, const std::string& adUnitID,
                                        const std::string& adPosition, const std::string& adFormat,
                                        const std::string& adPhase) {
  // The second field is the ad unit ID, where click, loaded, request and dismiss lines have the
  // network.
  Write("ads_display", {mediation, adUnitID, adPosition, adFormat, adPhase});
}

void LoggingAdsAnalytics::LogAdsDisplayFail(const std::string& mediation, const std::string& adPosition,
                                            const std::string& adFormat, const std::string& adPhase,
                                            const std::string& code) {
  Write("ads_display_fail", {mediation, adPosition, adFormat, adPhase, code});
}

void LoggingAdsAnalytics::LogAdsDismiss(const std::string& mediation, const std::string& network,
                                        const std::string& adFormat, const std::string& adUnitName,
                                        const std::string& adPosition, float timeShown) {
  Write("ads_dismiss", {mediation, network, adFormat, adUnitName, adPosition, engine::Format("{0}", timeShown)});
}

void LoggingAdsAnalytics::LogAdsScreen(const std::string& screenType) { Write("ads_screen", {screenType}); }

}  // namespace sdk
