/*
 * Keeps the process-wide settings and passes their offline flag on to the network layer.
 */
#include "sdk/vendors/vendor_settings.h"

#include "engine/platform/network.h"

namespace sdk::vendors {
namespace {

VendorSettings& Settings() {
  static VendorSettings settings;
  return settings;
}

}  // namespace

const VendorSettings& VendorSettings::Current() { return Settings(); }

void VendorSettings::Set(VendorSettings settings) {
  // Read before the overwrite, so the override is cleared only when going from offline to online.
  bool wasOffline = Settings().offline;
  Settings() = std::move(settings);
  if (Settings().offline) engine::Network::SetReachable(false);
  else if (wasOffline) engine::Network::ClearOverride();
}

}  // namespace sdk::vendors
