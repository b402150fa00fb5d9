/*
 * Ties the store to the lifetime of a Services object and creates the shared services in a fixed
 * order. The constructor opens the store, Build hands over the vendor settings and then calls each
 * service's accessor once, and the destructor closes the store.
 */
#include "app/services.h"

#include "engine/platform/prefs.h"
#include "game/events/event_dispatcher.h"
#include "sdk/ads/ad_screen_config.h"
#include "sdk/ads/ads_config_manager.h"
#include "sdk/ads/ads_controller.h"
#include "sdk/ads/ads_environment.h"
#include "sdk/ads/ads_replace_config.h"
#include "sdk/ads/ads_setting.h"
#include "sdk/services/analytics/game_analytics.h"
#include "sdk/services/analytics/game_analytics_v2.h"
#include "sdk/services/backend/game_services.h"
#include "sdk/services/remote_config/remote_config_manager.h"
#include "sdk/services/startup/sdk_data_assets.h"
#include "sdk/services/startup/sdk_initializer.h"
#include "sdk/vendors/adsim/ad_sim_settings.h"

namespace app {

// `set_` is a member, so it exists before this body opens the store.
Services::Services(const std::filesystem::path& dataDir) { engine::Prefs::Open(dataDir / "prefs.sqlite"); }

void Services::Build(const sdk::vendors::VendorSettings& vendors, const std::string& adsSimFile) {
  sdk::vendors::VendorSettings::Set(vendors);
  if (!adsSimFile.empty()) sdk::vendors::AdSimSettings::LoadFile(adsSimFile);

  // The results are dropped; these calls matter only for their order.
  sdk::RemoteConfigManager::Current();
  sdk::GameAnalytics::Current();
  sdk::GameAnalyticsV2::Current();
  sdk::GameServices::Current();
  sdk::SDKInitializer::Current();
  sdk::SDKDataAssets::Instance();
  sdk::AdsEnvironment::Current();
  sdk::AdsSetting::Instance();
  sdk::AdsController::Instance();
  sdk::AdsConfigManager::Instance();
  sdk::AdsReplaceConfig::Instance();
  sdk::AdScreenConfig::Instance();
  game::EventDispatcher::Instance();
}

// The body runs before `set_` is destroyed, so the store closes first.
Services::~Services() { engine::Prefs::Close(); }

}  // namespace app
