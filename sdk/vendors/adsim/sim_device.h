#pragma once
// The device facts the simulated ad networks report: network reachability,
// country, tablet or phone, screen density and the safe area.
//
// Unless the ads-sim settings fix them, the density and the kind of device
// follow the game's portrait view as a real device's would: a phone is
// 411 dp wide (a 1080-pixel-wide screen is 2.625 pixels per dp, a 540-pixel
// one half that); a view of 3:4 or squarer is a tablet, 768 dp wide.
// A landscape window shows the portrait view between side bars (engine::
// Screen), so the view, not the window, sets the density.

#include <functional>
#include <string>

namespace sdk::vendors {

class SimDevice {
 public:
  static constexpr float kPhoneWidthDp = 1080.0f / 2.625f;
  static constexpr float kTabletWidthDp = 768.0f;
  // Views at least this wide for their height are tablets (3:4 is 0.75; phones are 0.56 and narrower).
  static constexpr float kTabletMinAspect = 0.7f;

  // Whether the device has a connection; loads and consent updates fail without one.
  static bool NetworkReachable();
  // Replaces the reachability probe (tests); empty: the platform's answer.
  static void SetNetworkReachability(std::function<bool()> probe);
  static std::string CountryCode();
  static bool IsTablet();
  // Pixels per density-independent unit.
  static float ScreenDensity();
  // The game's portrait view in pixels (engine::Screen's view).
  static float ViewWidthPixels();
  static float ViewHeightPixels();
  // The safe area (here the whole view) in density-independent units.
  static float SafeAreaWidthDp();
  static float SafeAreaHeightDp();
};

}  // namespace sdk::vendors
