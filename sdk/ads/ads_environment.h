#pragma once
// What the network adapters read from the rest of the services layer: remote
// values, network reachability and two switches of the mediation settings.
// The start-up points the readers at the remote configuration and the
// platform; until then remote reads answer their defaults and reachability
// is the simulated device's.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "sdk/ads/ad_types.h"

namespace sdk {

struct AdsEnvironment {
  // A remote number (the caller's default when the key has no value).
  std::function<double(std::string_view key, double defaultValue)> remoteDouble;
  // A remote text (the caller's default when the key has no value).
  std::function<std::string(std::string_view key, std::string_view defaultValue)> remoteString;
  // Whether the device has a network connection.
  std::function<bool()> networkReachable;
  // The mediation settings' AdMob test switch: on, AdMob starts without the consent flow.
  bool admobTemp = false;
  // The mediation settings' in-game screens (collapsible banners reload on their own period there).
  std::vector<AdScreenType> ingameAdScreenList = {AdScreenType::Gameplay};

  static AdsEnvironment& Current();
  // Back to the defaults (tests).
  static void Reset();

  static double RemoteDouble(std::string_view key, double defaultValue);
  static std::string RemoteString(std::string_view key, std::string_view defaultValue);
  static bool NetworkReachable();
};

}  // namespace sdk
