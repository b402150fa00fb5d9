#include "sdk/ads/ads_environment.h"

#include "sdk/vendors/adsim/sim_device.h"

namespace sdk {

AdsEnvironment& AdsEnvironment::Current() {
  static AdsEnvironment environment;
  return environment;
}

void AdsEnvironment::Reset() { Current() = AdsEnvironment{}; }

double AdsEnvironment::RemoteDouble(std::string_view key, double defaultValue) {
  auto& reader = Current().remoteDouble;
  return reader ? reader(key, defaultValue) : defaultValue;
}

std::string AdsEnvironment::RemoteString(std::string_view key, std::string_view defaultValue) {
  auto& reader = Current().remoteString;
  return reader ? reader(key, defaultValue) : std::string(defaultValue);
}

bool AdsEnvironment::NetworkReachable() {
  auto& probe = Current().networkReachable;
  return probe ? probe() : vendors::SimDevice::NetworkReachable();
}

}  // namespace sdk
