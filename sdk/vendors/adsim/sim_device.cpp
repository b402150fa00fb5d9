/*
 * Answers questions about the device from the current AdSimSettings and the engine's screen and
 * network. The settings are read again on each call, so replacing them takes effect at once.
 */
#include "sdk/vendors/adsim/sim_device.h"

#include "engine/platform/network.h"
#include "engine/platform/screen.h"
#include "sdk/vendors/adsim/ad_sim_settings.h"

namespace sdk::vendors {
namespace {

// Holds the replacement probe; while it is empty, NetworkReachable falls back to the engine.
std::function<bool()>& Probe() {
  static std::function<bool()> probe;
  return probe;
}

}  // namespace

bool SimDevice::NetworkReachable() { return Probe() ? Probe()() : engine::Network::IsReachable(); }

void SimDevice::SetNetworkReachability(std::function<bool()> probe) { Probe() = std::move(probe); }

std::string SimDevice::CountryCode() { return AdSimSettings::Current().device.country; }

bool SimDevice::IsTablet() { return AdSimSettings::Current().device.tablet; }

float SimDevice::ScreenDensity() { return static_cast<float>(AdSimSettings::Current().device.density); }

// Pixels divided by density: 1050 pixels at 2.625 give 400 units.
float SimDevice::SafeAreaWidthDp() { return static_cast<float>(engine::Screen::Width()) / ScreenDensity(); }

float SimDevice::SafeAreaHeightDp() { return static_cast<float>(engine::Screen::Height()) / ScreenDensity(); }

}  // namespace sdk::vendors
