#pragma once
// Every service of one run of the program, set up here and nowhere else.
//
// Start-up, in this order:
//   1. the service set (sdk/services/utilities/service_set.h): from here on
//      every Instance() and every service class's state (remote
//      configuration, analytics, the backend registration, the ad policy, the
//      stored-state caches, the vendor slots, the data assets) answers from
//      it; the vendor stand-ins start over;
//   2. the store: prefs.sqlite in the data folder;
//   3. the vendor stand-ins' settings from the command line (remote
//      configuration source, attribution, backend URL, offline, the ad
//      simulation file);
//   4. the ad policy's objects, remote configuration, analytics and the event
//      bus, made before the first scene so that no scene decides when they
//      come to be.
// The start-up scene then starts them (SDKInitializer: Firebase, the remote
// fetch, the ad networks, AppsFlyer, the backend) in the order it owns.
//
// Scene loads leave the set alone: its objects, and the persistent scene's
// singleton components it points at, survive every reload of "MainGame".
// Quit: the main loop marks the set quitting and destroys the world; then
// destroying Services closes the store (committing the last writes) and the
// set, newest member first.

#include <filesystem>
#include <string>

#include "sdk/services/utilities/service_set.h"
#include "sdk/vendors/vendor_settings.h"

namespace app {

class Services {
 public:
  // Steps 1 and 2: the set and the store in `dataDir`. The store can be read
  // and written (the command line's overrides, a dump) before Build.
  explicit Services(const std::filesystem::path& dataDir);
  ~Services();
  // Steps 3 and 4. `vendors.dataDir` is the data folder; `adsSimFile` may be empty.
  void Build(const sdk::vendors::VendorSettings& vendors, const std::string& adsSimFile);
  Services(const Services&) = delete;
  Services& operator=(const Services&) = delete;

 private:
  sdk::ServiceSet set_;
};

}  // namespace app
