/*
 * Works out device facts afresh on each call from the current settings and the engine's screen
 * size, so a resize or a settings change takes effect at once. The one piece of state kept here is
 * the optional reachability probe.
 */
#include "sdk/vendors/adsim/sim_device.h"

#include <algorithm>

#include "engine/platform/network.h"
#include "engine/platform/screen.h"
#include "sdk/vendors/adsim/ad_sim_settings.h"

namespace sdk::vendors {
namespace {

// A function-local static is constructed on first use, so the probe can be set or read during
// static initialisation.
std::function<bool()>& Probe() {
  static std::function<bool()> probe;
  return probe;
}

}  // namespace

bool SimDevice::NetworkReachable() { return Probe() ? Probe()() : engine::Network::IsReachable(); }

void SimDevice::SetNetworkReachability(std::function<bool()> probe) { Probe() = std::move(probe); }

std::string SimDevice::CountryCode() { return AdSimSettings::Current().device.country; }

float SimDevice::ViewWidthPixels() { return static_cast<float>(engine::Screen::Width()); }

float SimDevice::ViewHeightPixels() { return static_cast<float>(engine::Screen::Height()); }

bool SimDevice::IsTablet() {
  if (auto fixed = AdSimSettings::Current().device.tablet) return *fixed;
  return ViewWidthPixels() >= ViewHeightPixels() * kTabletMinAspect;
}

float SimDevice::ScreenDensity() {
  if (auto fixed = AdSimSettings::Current().device.density) return static_cast<float>(*fixed);
  // A 1536-pixel-wide tablet view gives 1536 / 768 = 2 pixels per dp. A tablet setting alone also
  // changes the density, since it picks the divisor.
  return ViewWidthPixels() / (IsTablet() ? kTabletWidthDp : kPhoneWidthDp);
}

float SimDevice::SafeAreaWidthDp() { return ViewWidthPixels() / ScreenDensity(); }

float SimDevice::SafeAreaHeightDp() { return ViewHeightPixels() / ScreenDensity(); }

}  // namespace sdk::vendors
