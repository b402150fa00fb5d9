#pragma once
// What the network adapters read from the rest of the services layer: remote
// values (the remote configuration), network reachability (the platform) and
// two switches of the mediation settings, which the ads configuration sets.
// Tests replace the readers.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "sdk/ads/ad_types.h"

namespace sdk {

struct AdsEnvironment {
  // Replaces the remote number read (empty: the remote configuration).
  std::function<double(std::string_view key, double defaultValue)> remoteDouble;
  // Replaces the remote text read (empty: the remote configuration).
  std::function<std::string(std::string_view key, std::string_view defaultValue)> remoteString;
  // Replaces the reachability probe (empty: the platform).
  std::function<bool()> networkReachable;
  // The mediation settings' AdMob test switch: on, AdMob starts without the consent flow.
  bool admobTemp = false;
  // The mediation settings' in-game screens (collapsible banners reload on their own period there).
  std::vector<AdScreenType> ingameAdScreenList = {AdScreenType::Gameplay};

  // The current service set's environment.
  static AdsEnvironment& Current();

  static double RemoteDouble(std::string_view key, double defaultValue);
  static std::string RemoteString(std::string_view key, std::string_view defaultValue);
  static bool NetworkReachable();
};

}  // namespace sdk
