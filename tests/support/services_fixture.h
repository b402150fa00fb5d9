#pragma once
// A fresh install for tests of the services layer: the frame driver's clean
// world, in-memory store and fresh set of services, a data folder of its own,
// the network up, and Firebase Analytics replaced by a recorder of every call.

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <type_traits>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/log.h"
#include "engine/net/http_client.h"
#include "engine/platform/network.h"
#include "sdk/ads/ad_screen_config.h"
#include "sdk/ads/ads_analytics.h"
#include "sdk/ads/ads_config_manager.h"
#include "sdk/ads/ads_controller.h"
#include "sdk/ads/ads_environment.h"
#include "sdk/ads/ads_replace_config.h"
#include "sdk/ads/ads_setting.h"
#include "sdk/ads/amazon_instance.h"
#include "sdk/ads/open_ads_controller.h"
#include "sdk/services/analytics/analytics_retention_reporter.h"
#include "sdk/services/analytics/game_analytics.h"
#include "sdk/services/analytics/game_analytics_v2.h"
#include "sdk/services/backend/game_services.h"
#include "sdk/services/remote_config/remote_config_manager.h"
#include "sdk/services/startup/sdk_initializer.h"
#include "sdk/services/stored_state/player_data_model.h"
#include "sdk/services/stored_state/quorbel_player_prefs.h"
#include "sdk/vendors/adsim/ad_overlay_presenter.h"
#include "sdk/vendors/adsim/ad_sim_settings.h"
#include "sdk/vendors/adsim/ad_view_registry.h"
#include "sdk/vendors/adsim/sim_device.h"
#include "sdk/vendors/amazon/aps.h"
#include "sdk/vendors/applovin/max_sdk.h"
#include "sdk/vendors/firebase/firebase_analytics.h"
#include "sdk/vendors/googleads/mobile_ads.h"
#include "sdk/vendors/googleads/user_messaging_platform.h"
#include "sdk/vendors/vendor_settings.h"
#include "support/frame_driver.h"
#include "support/temp_dir.h"

namespace testsupport {

// What reached Firebase Analytics, in order.
struct AnalyticsRecord {
  struct Entry {
    std::string kind;  // "event", "property" or "user_id"
    std::string name;  // event or property name (empty for a user id)
    std::string value;  // property value or user id
    std::vector<sdk::vendors::Parameter> params;
  };

  std::vector<Entry> entries;

  std::vector<Entry> Events(const std::string& name) const {
    std::vector<Entry> out;
    for (const auto& e : entries)
      if (e.kind == "event" && e.name == name) out.push_back(e);
    return out;
  }
  // The last value of a user property, or "<unset>".
  std::string Property(const std::string& name) const {
    std::string value = "<unset>";
    for (const auto& e : entries)
      if (e.kind == "property" && e.name == name) value = e.value;
    return value;
  }
  std::string UserId() const {
    std::string id = "<unset>";
    for (const auto& e : entries)
      if (e.kind == "user_id") id = e.value;
    return id;
  }
};

// A parameter's value as text ("42", "0.25", "Organic").
inline std::string ParamText(const sdk::vendors::Parameter& parameter) {
  return std::visit(
      [](const auto& v) -> std::string {
        if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::string>) return v;
        else {
          std::ostringstream out;
          out << v;
          return out.str();
        }
      },
      parameter.value);
}

// The value of the parameter `name`, or "<absent>".
inline std::string Param(const AnalyticsRecord::Entry& entry, const std::string& name) {
  for (const auto& p : entry.params)
    if (p.name == name) return ParamText(p);
  return "<absent>";
}

class RecordingFirebaseAnalytics : public sdk::vendors::FirebaseAnalytics {
 public:
  explicit RecordingFirebaseAnalytics(std::shared_ptr<AnalyticsRecord> record) : record_(std::move(record)) {}
  void LogEvent(std::string_view name, const std::vector<sdk::vendors::Parameter>& parameters) override {
    record_->entries.push_back({"event", std::string(name), "", parameters});
  }
  void SetUserProperty(std::string_view name, std::string_view value) override {
    record_->entries.push_back({"property", std::string(name), std::string(value), {}});
  }
  void SetUserId(std::string_view id) override { record_->entries.push_back({"user_id", "", std::string(id), {}}); }

 private:
  std::shared_ptr<AnalyticsRecord> record_;
};

class ServicesTest : public testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetConsoleEnabled(false);
    driver_ = std::make_unique<FrameDriver>();
    sdk::vendors::AdSimSettings::Reset();
    AttachRecorders();
    UseSettings({});
  }
  void TearDown() override {
    engine::HttpClient::Shutdown();
    driver_.reset();
    sdk::vendors::AdSimSettings::Reset();
    sdk::vendors::VendorSettings::Set({});
    engine::Network::ClearOverride();
    engine::Log::SetConsoleEnabled(true);
  }

  // A later start of the same install: a fresh set of services and the
  // default ad simulation, the store and the vendor settings kept.
  void RestartServices() {
    driver_->RestartServices();
    sdk::vendors::AdSimSettings::Reset();
    AttachRecorders();
  }

  // Vendor settings with this test's data folder; `offline` cuts the network.
  void UseSettings(sdk::vendors::VendorSettings settings) {
    settings.dataDir = dir_.path();
    sdk::vendors::VendorSettings::Set(settings);
    if (!settings.offline) engine::Network::SetReachable(true);
  }

  FrameDriver& driver() { return *driver_; }

  TempDir dir_;
  std::shared_ptr<AnalyticsRecord> analytics_ = std::make_shared<AnalyticsRecord>();
  std::unique_ptr<FrameDriver> driver_;

 private:
  // Retention reports reach analytics, and analytics reaches the record.
  void AttachRecorders() {
    sdk::AnalyticsRetentionReporter::Install();
    sdk::vendors::FirebaseAnalytics::SetInstance(std::make_unique<RecordingFirebaseAnalytics>(analytics_));
  }
};

}  // namespace testsupport
