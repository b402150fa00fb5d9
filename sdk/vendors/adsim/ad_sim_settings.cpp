/*
 * Turns the JSON settings text into an AdSimSettings and keeps the one set that the simulation
 * reads through Current(). LoadFile() reads the file, Parse() hands each top-level member to its
 * own reader, and Set() installs the result only when all of it was valid. The readers start from
 * default values and overwrite what the file names; a wrong type or range throws BadValue, which
 * Parse() turns into the error text, while an unknown member is only logged.
 */
#include "sdk/vendors/adsim/ad_sim_settings.h"

#include <fstream>
#include <set>
#include <sstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/core/file_read.h"
#include "engine/core/log.h"
#include "engine/core/json_limits.h"

namespace sdk::vendors {
namespace {

using nlohmann::json;

// The simulated networks, by the source names of their adapters.
const std::set<std::string> kNetworks = {"maxapplovin", "admob"};

// A function static, so the defaults exist from the first use, whatever the order in which other
// static objects are built.
AdSimSettings& CurrentSettings() {
  static AdSimSettings settings;
  return settings;
}

// Wrong input is reported by throwing this; Parse turns it into the error text.
struct BadValue : std::runtime_error {
  using std::runtime_error::runtime_error;
};

void RequireObject(const json& value, const std::string& where) {
  if (!value.is_object()) throw BadValue(where + " must be an object");
}

// Both ends are allowed. A fill_rate of 1.5 gives "maxapplovin.fill_rate must be between 0 and 1",
// since `where` carries the full path of the member.
double Number(const json& value, const std::string& where, double min, double max) {
  if (!value.is_number()) throw BadValue(where + " must be a number");
  double number = value.get<double>();
  if (number < min || number > max) {
    std::ostringstream out;
    out << where << " must be between " << min << " and " << max;
    throw BadValue(out.str());
  }
  return number;
}

bool Bool(const json& value, const std::string& where) {
  if (!value.is_boolean()) throw BadValue(where + " must be true or false");
  return value.get<bool>();
}

std::string Text(const json& value, const std::string& where) {
  if (!value.is_string()) throw BadValue(where + " must be a text");
  return value.get<std::string>();
}

void WarnUnknown(const std::string& where, const std::string& key) {
  engine::Log::Warning("ads-sim: unknown member " + where + "." + key + " ignored");
}

// The upper bound of every rate: they are shares from 0 to 1, not percentages.
constexpr double kRate = 1.0;
constexpr double kLongest = 3600.0;  // seconds

// Members the object leaves out keep the defaults of AdNetworkSimSettings. Times may be 0 except
// banner_refresh, which must be at least 1 second.
AdNetworkSimSettings ReadNetwork(const json& object, const std::string& where) {
  RequireObject(object, where);
  AdNetworkSimSettings s;
  for (const auto& [key, value] : object.items()) {
    std::string at = where + "." + key;
    if (key == "startup_delay") s.startupDelaySeconds = Number(value, at, 0, kLongest);
    else if (key == "fill_rate") s.fillRate = Number(value, at, 0, kRate);
    else if (key == "load_latency") s.loadLatencySeconds = Number(value, at, 0, kLongest);
    else if (key == "load_failure_rate") s.loadFailureRate = Number(value, at, 0, kRate);
    else if (key == "display_failure_rate") s.displayFailureRate = Number(value, at, 0, kRate);
    else if (key == "early_close_rate") s.earlyCloseRate = Number(value, at, 0, kRate);
    else if (key == "interstitial_seconds") s.interstitialSeconds = Number(value, at, 0, kLongest);
    else if (key == "rewarded_seconds") s.rewardedSeconds = Number(value, at, 0, kLongest);
    else if (key == "app_open_seconds") s.appOpenSeconds = Number(value, at, 0, kLongest);
    else if (key == "banner_refresh") s.bannerRefreshSeconds = Number(value, at, 1, kLongest);
    else if (key == "revenue") {
      if (value.is_number()) {
        double usd = Number(value, at, 0, 1000);
        // One number replaces the value of every format in the default table, so the formats need
        // no list here.
        for (auto& entry : s.revenueUsd) entry.second = usd;
      } else {
        RequireObject(value, at);
        for (const auto& [format, usd] : value.items()) {
          // The default table doubles as the list of known formats. A misspelt format therefore
          // fails the whole file, unlike a misspelt member, which only logs a warning. A valid
          // entry such as {"banner": 0.001} changes that format and leaves the others at their
          // defaults.
          if (!s.revenueUsd.contains(format)) throw BadValue(at + " names an unknown format \"" + format + "\"");
          s.revenueUsd[format] = Number(usd, at + "." + format, 0, 1000);
        }
      }
    } else {
      WarnUnknown(where, key);
    }
  }
  return s;
}

// Has the same rules as a network: latency in seconds up to an hour, fill rate as a share from 0
// to 1.
BidSimSettings ReadBids(const json& object) {
  RequireObject(object, "amazon");
  BidSimSettings s;
  for (const auto& [key, value] : object.items()) {
    if (key == "bid_latency") s.bidLatencySeconds = Number(value, "amazon." + key, 0, kLongest);
    else if (key == "bid_fill_rate") s.bidFillRate = Number(value, "amazon." + key, 0, kRate);
    else WarnUnknown("amazon", key);
  }
  return s;
}

ConsentSimSettings ReadConsent(const json& object) {
  RequireObject(object, "consent");
  ConsentSimSettings s;
  for (const auto& [key, value] : object.items()) {
    if (key == "required") s.required = Bool(value, "consent." + key);
    else if (key == "consents") s.consents = Bool(value, "consent." + key);
    else if (key == "update_error") s.updateError = Bool(value, "consent." + key);
    else if (key == "form_error") s.formError = Bool(value, "consent." + key);
    else WarnUnknown("consent", key);
  }
  return s;
}

// tablet and density are optionals and stay unset when the file leaves them out, which differs
// from giving false or a number: unset means that they follow the game's view.
DeviceSimSettings ReadDevice(const json& object) {
  RequireObject(object, "device");
  DeviceSimSettings s;
  for (const auto& [key, value] : object.items()) {
    if (key == "country") s.country = Text(value, "device." + key);
    else if (key == "tablet") s.tablet = Bool(value, "device." + key);
    else if (key == "density") s.density = Number(value, "device." + key, 0.5, 8);
    else WarnUnknown("device", key);
  }
  return s;
}

}  // namespace

double AdNetworkSimSettings::RevenueFor(std::string_view format) const {
  // The map is keyed by std::string with the default ordering, which can't look up a string_view,
  // hence the temporary string.
  auto it = revenueUsd.find(std::string(format));
  return it == revenueUsd.end() ? 0.0 : it->second;
}

// Only the two exact names are told apart; any other format runs for the interstitial time.
double AdNetworkSimSettings::DurationFor(std::string_view format) const {
  if (format == "rewarded_video") return rewardedSeconds;
  if (format == "app_open") return appOpenSeconds;
  return interstitialSeconds;
}

// Returns a copy, because for a network the file doesn't name there is no stored entry to refer
// to, only fresh defaults.
AdNetworkSimSettings AdSimSettings::Network(const std::string& source) const {
  auto it = networks.find(source);
  return it == networks.end() ? AdNetworkSimSettings{} : it->second;
}

const AdSimSettings& AdSimSettings::Current() { return CurrentSettings(); }

// Assigns into the same object, so a reference obtained from Current() earlier shows the new
// values from then on.
void AdSimSettings::Set(AdSimSettings settings) { CurrentSettings() = std::move(settings); }

void AdSimSettings::Reset() { CurrentSettings() = AdSimSettings{}; }

// Fills a local object and never touches Current(). One bad value discards everything read before
// it, so a caller gets the full settings or nothing. `error` is written only on failure.
std::optional<AdSimSettings> AdSimSettings::Parse(std::string_view text, std::string& error) {
  json root = engine::ParseLimitedJson(text, "adsim");
  if (root.is_discarded()) {
    error = "not valid JSON";
    return std::nullopt;
  }
  try {
    RequireObject(root, "the file");
    AdSimSettings settings;
    for (const auto& [key, value] : root.items()) {
      // A new network needs its source name in kNetworks; otherwise its section falls through to
      // the warning and is ignored.
      if (kNetworks.contains(key)) settings.networks[key] = ReadNetwork(value, key);
      else if (key == "amazon") settings.amazon = ReadBids(value);
      else if (key == "consent") settings.consent = ReadConsent(value);
      else if (key == "device") settings.device = ReadDevice(value);
      else engine::Log::Warning("ads-sim: unknown member \"" + key + "\" ignored");
    }
    return settings;
  } catch (const BadValue& bad) {
    error = bad.what();
    return std::nullopt;
  }
}

bool AdSimSettings::LoadFile(const std::string& path) {
  std::string error;
  // The size limit applies while reading, so an oversized file is refused before any parsing.
  std::optional<std::string> text = engine::ReadFileUpTo(path, engine::JsonLimits{}.maxBytes, error);
  if (!text) {
    engine::Log::Error("ads-sim: " + error + "; using the default ad network settings");
    return false;
  }
  auto settings = Parse(*text, error);
  if (!settings) {
    engine::Log::Error("ads-sim: " + path + ": " + error + "; using the default ad network settings");
    return false;
  }
  // Reached only after both reading and parsing succeeded; the two early returns leave Current()
  // as it was.
  Set(std::move(*settings));
  engine::Log::Debug("ads-sim: settings read from " + path);
  return true;
}

}  // namespace sdk::vendors
