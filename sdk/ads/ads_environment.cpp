/*
 * Each read looks up the current service set's AdsEnvironment and calls its reader if one is
 * installed, otherwise the remote configuration or the platform. Nothing is cached, so a newly
 * installed reader applies from the next read. The caller's default is handed on either way.
 */
#include "sdk/ads/ads_environment.h"

#include "engine/platform/network.h"
#include "sdk/services/remote_config/remote_config_manager.h"
#include "sdk/services/utilities/service_set.h"

namespace sdk {

AdsEnvironment& AdsEnvironment::Current() { return ServiceSet::Current().Get<AdsEnvironment>(); }

double AdsEnvironment::RemoteDouble(std::string_view key, double defaultValue) {
  auto& reader = Current().remoteDouble;
  return reader ? reader(key, defaultValue) : RemoteConfigManager::GetDouble(key, defaultValue);
}

std::string AdsEnvironment::RemoteString(std::string_view key, std::string_view defaultValue) {
  auto& reader = Current().remoteString;
  return reader ? reader(key, defaultValue) : RemoteConfigManager::GetString(key, defaultValue);
}

bool AdsEnvironment::NetworkReachable() {
  auto& probe = Current().networkReachable;
  return probe ? probe() : engine::Network::IsReachable();
}

}  // namespace sdk
