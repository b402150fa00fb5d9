/*
 * Returns the simulated ad services and their shared display state to a fresh start in one call.
 */
#include "sdk/vendors/stand_ins.h"

#include "sdk/vendors/adsim/ad_overlay_presenter.h"
#include "sdk/vendors/adsim/ad_view_registry.h"
#include "sdk/vendors/adsim/sim_device.h"
#include "sdk/vendors/amazon/aps.h"
#include "sdk/vendors/applovin/max_sdk.h"
#include "sdk/vendors/googleads/mobile_ads.h"
#include "sdk/vendors/googleads/user_messaging_platform.h"

namespace sdk::vendors {

void StartStandInsOver() {
  MaxSdk::StartOver();
  googleads::MobileAds::StartOver();
  // Raises the consent epoch before the overlay is reset, so a late form answer is ignored.
  ump::ConsentInformation::StartOver();
  Aps::StartOver();
  AdOverlayPresenter::Reset();
  AdViewRegistry::Clear();
  SimDevice::SetNetworkReachability(nullptr);
}

}  // namespace sdk::vendors
