#pragma once
// How the simulated ad networks behave: start-up delay, fill rate, load
// latency, failure rates, early closes and impression revenue per network, the
// bidding stand-in, the consent region and the device. `--ads-sim FILE` replaces
// the defaults, which start every network in about half a second and fill every
// request in about a second.
//
// The file is a JSON object; every member is optional:
//   {
//     "maxapplovin": { "startup_delay": 0.5, "fill_rate": 1, "load_latency": 1,
//                      "load_failure_rate": 0, "display_failure_rate": 0, "early_close_rate": 0,
//                      "revenue": { "interstitial": 0.012, "rewarded_video": 0.025 },
//                      "interstitial_seconds": 5, "rewarded_seconds": 15, "app_open_seconds": 4,
//                      "banner_refresh": 30 },
//     "admob": { … the same members … },
//     "amazon": { "bid_latency": 0.3, "bid_fill_rate": 0.8 },
//     "consent": { "required": false, "consents": true, "update_error": false, "form_error": false },
//     "device": { "country": "US", "tablet": false, "density": 2.625 }
//   }
// "revenue" may also be one number for every format (USD per impression).

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace sdk::vendors {

struct AdNetworkSimSettings {
  double startupDelaySeconds = 0.5;
  double fillRate = 1.0;            // share of load requests that get an ad
  double loadLatencySeconds = 1.0;  // from the request to its answer
  double loadFailureRate = 0.0;     // share of requests that fail with a network error
  double displayFailureRate = 0.0;  // share of shows that fail to display
  double earlyCloseRate = 0.0;      // share of full-screen ads a viewer without a window closes early
  // USD per impression, by format name ("interstitial", "rewarded_video", "app_open", "banner", "mrec").
  std::map<std::string, double> revenueUsd = {{"interstitial", 0.012}, {"rewarded_video", 0.025},
                                              {"app_open", 0.006},     {"banner", 0.0004},
                                              {"mrec", 0.0015},        {"native", 0.002}};
  double interstitialSeconds = 5;   // until the close button appears
  double rewardedSeconds = 15;      // watched this long, a rewarded ad grants its reward
  double appOpenSeconds = 4;
  double bannerRefreshSeconds = 30;  // a shown banner or MREC reloads this often with auto-refresh on

  // Revenue of one impression of `format` (0 for a format without a value).
  double RevenueFor(std::string_view format) const;
  // Seconds a full-screen ad of `format` runs before it completes.
  double DurationFor(std::string_view format) const;
};

struct BidSimSettings {
  double bidLatencySeconds = 0.3;
  double bidFillRate = 1.0;
};

struct ConsentSimSettings {
  bool required = false;     // the device is in a region that asks for consent
  bool consents = true;      // the answer a viewer without a window gives on the form
  bool updateError = false;  // the consent information update fails
  bool formError = false;    // the form fails to load
};

struct DeviceSimSettings {
  std::string country = "US";  // the country code the networks report
  // Unset, both follow the game's view as a real device's would (SimDevice).
  std::optional<bool> tablet;
  std::optional<double> density;  // pixels per density-independent unit
};

struct AdSimSettings {
  std::map<std::string, AdNetworkSimSettings> networks;  // by source name ("maxapplovin", "admob")
  BidSimSettings amazon;
  ConsentSimSettings consent;
  DeviceSimSettings device;

  // The settings of one network (the defaults when the file names none).
  AdNetworkSimSettings Network(const std::string& source) const;

  static const AdSimSettings& Current();
  static void Set(AdSimSettings settings);
  // Back to the defaults.
  static void Reset();

  // Parses the JSON text; nothing, with `error` set, for malformed or wrongly typed input.
  static std::optional<AdSimSettings> Parse(std::string_view text, std::string& error);
  // Reads `path` into Current(). A missing, malformed or wrongly typed file logs
  // one error line and leaves the defaults; returns whether the file was applied.
  static bool LoadFile(const std::string& path);
};

}  // namespace sdk::vendors
