#pragma once
// The vendor stand-ins' own session state as on a freshly started device:
// the simulated networks (MAX, Google Mobile Ads, APS), the consent session,
// the ad overlay, the ad views and the simulated device's reachability probe.
// Every service set starts them over when it is made, so nothing an earlier
// set asked of a network (a pending load, a shown banner, a bid) reaches the
// next one. Stored decisions (consent) and the
// settings the command line gives (vendor_settings.h, the ad simulation) are
// kept: they are the program's input, not its state.

namespace sdk::vendors {

void StartStandInsOver();

}  // namespace sdk::vendors
