#include "sdk/vendors/appsflyer/local_apps_flyer.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <fstream>
#include <limits>
#include <random>
#include <sstream>

#include "engine/core/file_write.h"
#include "engine/core/file_read.h"
#include "engine/core/json_numbers.h"
#include "engine/core/log.h"
#include "engine/platform/network.h"
#include "sdk/vendors/vendor_settings.h"
#include "sdk/vendors/vendor_slot.h"
#include "engine/core/json_limits.h"

namespace sdk::vendors {
namespace {

std::filesystem::path InstallFile() {
  const auto& dir = VendorSettings::Current().dataDir;
  return dir.empty() ? std::filesystem::path{} : dir / "appsflyer.json";
}

// "1714558921123-4938271650938271650": the install's epoch milliseconds and 19 random digits.
std::string NewUid() {
  auto now = std::chrono::system_clock::now().time_since_epoch();
  long long millis = std::chrono::duration_cast<std::chrono::milliseconds>(now).count();
  std::random_device seed;
  // Each draw is an unsigned int, so two are joined to fill the 64-bit seed. The cast comes before
  // the shift because a 32-bit value cannot be shifted by 32.
  std::mt19937_64 random(static_cast<uint64_t>(seed()) << 32 | seed());
  // The first digit is 1 to 9, so the number has no leading zero; the loop adds the other 18.
  std::string digits = std::to_string(1 + random() % 9);
  while (digits.size() < 19) digits += static_cast<char>('0' + random() % 10);
  return std::to_string(millis) + "-" + digits;
}

// "2024-05-01 10:22:01.123", in UTC.
std::string UtcTimeText() {
  auto now = std::chrono::system_clock::now();
  std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  // strftime has no milliseconds, so they are taken separately: 1714558921123 % 1000 gives 123.
  long millis = static_cast<long>(
      std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000);
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  char text[40];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &utc);
  char withMillis[48];
  std::snprintf(withMillis, sizeof withMillis, "%s.%03ld", text, millis);
  return withMillis;
}

std::optional<nlohmann::ordered_json> ReadJsonObject(const std::filesystem::path& path, std::string& error) {
  std::optional<std::string> text = engine::ReadFileUpTo(path, engine::JsonLimits{}.maxBytes, error);
  if (!text) return std::nullopt;
  auto json = engine::ParseLimitedJson<nlohmann::ordered_json>(*text, "attribution");
  if (json.is_discarded() || !json.is_object()) {
    error = path.string() + " is not a JSON object";
    return std::nullopt;
  }
  return json;
}

// A text member of the install record; empty when it is missing or not a text.
std::string TextMember(const nlohmann::ordered_json& record, const char* key) {
  auto it = record.find(key);
  return it != record.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// The stored launch count; -1 when it is missing, not a whole number or out of range.
int LaunchCount(const nlohmann::ordered_json& record) {
  auto it = record.find("launches");
  if (it == record.end() || !it->is_number_integer() || !engine::JsonNumberFits<int>(*it)) return -1;
  return std::max(it->get<int>(), -1);
}

}  // namespace

AttributionData AppsFlyer::CallbackStringToDictionary(std::string_view json) {
  AttributionData data;
  auto parsed = engine::ParseLimitedJson<nlohmann::ordered_json>(json, "attribution");
  if (parsed.is_discarded() || !parsed.is_object()) return data;
  for (const auto& [name, value] : parsed.items()) {
    AttributionEntry entry{name, std::nullopt};
    if (value.is_string()) entry.value = value.get<std::string>();
    else if (value.is_boolean()) entry.value = value.get<bool>() ? "True" : "False";
    else if (!value.is_null()) entry.value = value.dump();
    data.push_back(std::move(entry));
  }
  return data;
}

AppsFlyer& AppsFlyer::Instance() { return VendorSlot<AppsFlyer, LocalAppsFlyer>::Get(); }

void AppsFlyer::SetInstance(std::unique_ptr<AppsFlyer> appsFlyer) {
  VendorSlot<AppsFlyer, LocalAppsFlyer>::Set(std::move(appsFlyer));
}

AppsFlyerAdRevenue& AppsFlyerAdRevenue::Instance() {
  return VendorSlot<AppsFlyerAdRevenue, LocalAppsFlyerAdRevenue>::Get();
}

void AppsFlyerAdRevenue::SetInstance(std::unique_ptr<AppsFlyerAdRevenue> connector) {
  VendorSlot<AppsFlyerAdRevenue, LocalAppsFlyerAdRevenue>::Set(std::move(connector));
}

LocalAppsFlyer::LocalAppsFlyer() = default;

// Launch runs with this object as its owner and reads members after each wait, so it is stopped
// before they are destroyed.
LocalAppsFlyer::~LocalAppsFlyer() { engine::Routines::StopOwner(this); }

void LocalAppsFlyer::LoadInstall() {
  std::filesystem::path path = InstallFile();
  std::string error;
  std::optional<nlohmann::ordered_json> saved;
  std::error_code missing;
  if (!path.empty() && std::filesystem::exists(path, missing)) {
    saved = ReadJsonObject(path, error);
    if (!saved) engine::Log::Error("appsflyer: " + error + "; starting as a new install");
  }
  const std::string savedUid = saved ? TextMember(*saved, "uid") : std::string();
  if (!savedUid.empty()) {
    // The uid is the install's identity: kept whenever it reads, whatever else is damaged.
    uid_ = savedUid;
    installTime_ = TextMember(*saved, "install_time");
    launches_ = LaunchCount(*saved);
    if (installTime_.empty() || launches_ < 0) {
      engine::Log::Warning("appsflyer: " + path.string() +
                           " holds a damaged install time or launch count; kept the uid");
      if (installTime_.empty()) installTime_ = UtcTimeText();
      launches_ = std::max(launches_, 0);
    }
  } else {
    if (saved) engine::Log::Error("appsflyer: " + path.string() + " holds no uid; starting as a new install");
    uid_ = NewUid();
    installTime_ = UtcTimeText();
    launches_ = 0;
  }
}

// A repeated call replaces the listener and the key flag but keeps the identity. The listener is
// held as a raw pointer, not owned, and may be null.
void LocalAppsFlyer::InitSdk(std::string_view devKey, std::string_view appId, IAppsFlyerConversionData* listener) {
  hasDevKey_ = !devKey.empty();
  listener_ = listener;
  if (!initialized_) LoadInstall();
  initialized_ = true;
}

void LocalAppsFlyer::StartSdk() {
  if (!initialized_) {
    engine::Log::Warning("appsflyer: started before it was initialised; nothing happens");
    return;
  }
  if (!hasDevKey_) {
    engine::Log::Error("appsflyer: no dev key configured; the SDK does not start");
    return;
  }
  if (started_) return;
  started_ = true;
  if (launches_ < std::numeric_limits<int>::max()) ++launches_;
  if (std::filesystem::path path = InstallFile(); !path.empty()) {
    nlohmann::ordered_json saved;
    saved["uid"] = uid_;
    saved["install_time"] = installTime_;
    saved["launches"] = launches_;
    // Replaced whole: a torn file would read as a new install with a new uid.
    if (std::string error = engine::ReplaceFile(path, saved.dump(2) + "\n"); !error.empty())
      engine::Log::Error("appsflyer: " + error);
  }
  engine::Routines::Start(this, Launch());
}

engine::Task<> LocalAppsFlyer::Launch() {
  co_await engine::WaitForSecondsRealtime(kResponseSeconds);
  // Checked once, after the first wait; a connection lost during the second wait does not change
  // the outcome.
  if (!engine::Network::IsReachable()) {
    if (listener_) listener_->onConversionDataFail("network unreachable: the device is offline");
    co_return;
  }
  AppsFlyerRequestEventArgs response{200, ""};
  // Iterates over a copy because a handler may add or remove subscriptions. One removed during the
  // loop is still called this time.
  auto handlers = handlers_;
  for (auto& [id, handler] : handlers) handler(response);
  co_await engine::WaitForSecondsRealtime(kConversionSeconds);
  // Read again after the wait, so a listener set by a later InitSdk gets the answer. It comes 0.5
  // + 0.3 = 0.8 seconds after the start.
  if (listener_) listener_->onConversionDataSuccess(ConversionDataText());
}

std::string LocalAppsFlyer::ConversionDataText() const {
  const std::string& file = VendorSettings::Current().attribution;
  if (!file.empty()) {
    std::string error;
    if (auto data = ReadJsonObject(file, error)) return data->dump();
    engine::Log::Error("appsflyer: " + error + " (--attribution); reporting an organic install");
  }
  nlohmann::ordered_json organic;
  organic["af_status"] = "Organic";
  organic["af_message"] = "organic install";
  organic["install_time"] = installTime_;
  // True for 0 (not started yet) and 1 (first start), false from the second launch on.
  organic["is_first_launch"] = launches_ <= 1;
  return organic.dump();
}

std::string LocalAppsFlyer::GetAppsFlyerId() const { return initialized_ ? uid_ : std::string(); }

void LocalAppsFlyer::SetCustomerUserId(std::string_view id) {
  customerUserId_ = id;
  nlohmann::ordered_json line;
  line["t"] = JsonLinesFile::Now();
  line["customer_user_id"] = customerUserId_;
  events_.Append(line);
}

void LocalAppsFlyer::SendEvent(std::string_view eventName, const AppsFlyerValues& values) {
  nlohmann::ordered_json line;
  line["t"] = JsonLinesFile::Now();
  line["event"] = std::string(eventName);
  // Created up front so that an event without values writes {} and not a missing field.
  line["values"] = nlohmann::ordered_json::object();
  for (const auto& [name, value] : values) line["values"][name] = value;
  events_.Append(line);
}

int LocalAppsFlyer::AddOnRequestResponse(RequestResponse handler) {
  // Ids rise from 1 and are not reused, so an old id cannot remove a newer handler.
  int id = nextHandlerId_++;
  handlers_.emplace(id, std::move(handler));
  return id;
}

void LocalAppsFlyer::AFLog(std::string_view methodName, std::string_view text) {
  if (debug_) engine::Log::Debug("AppsFlyer: " + std::string(methodName) + " called with " + std::string(text));
}

void LocalAppsFlyerAdRevenue::LogAdRevenue(std::string_view monetizationNetwork, MediationNetwork mediationNetwork,
                                           double revenue, std::string_view currency,
                                           const AppsFlyerValues& additionalParameters) {
  if (!started_) {
    engine::Log::Warning("appsflyer: the ad revenue connector is not started; revenue dropped");
    return;
  }
  nlohmann::ordered_json line;
  line["t"] = JsonLinesFile::Now();
  line["ad_revenue"] = revenue;
  line["currency"] = std::string(currency);
  line["monetization_network"] = std::string(monetizationNetwork);
  // Stored as the enum's number, so renumbering MediationNetwork would change what lines already
  // written mean.
  line["mediation_network"] = static_cast<int>(mediationNetwork);
  line["params"] = nlohmann::ordered_json::object();
  for (const auto& [name, value] : additionalParameters) line["params"][name] = value;
  events_.Append(line);
}

}  // namespace sdk::vendors
