#pragma once
// The device facts the simulated ad networks report: network reachability,
// country, tablet or phone, screen density and the safe area.

#include <functional>
#include <string>

namespace sdk::vendors {

class SimDevice {
 public:
  // Whether the device has a connection; loads and consent updates fail without one.
  static bool NetworkReachable();
  // Replaces the reachability probe (tests); empty: the platform's answer.
  static void SetNetworkReachability(std::function<bool()> probe);
  static std::string CountryCode();
  static bool IsTablet();
  // Pixels per density-independent unit.
  static float ScreenDensity();
  // The safe area (here the whole screen) in density-independent units.
  static float SafeAreaWidthDp();
  static float SafeAreaHeightDp();
};

}  // namespace sdk::vendors
