#pragma once
// A fresh set of services for each process-like start of a benchmark: every
// singleton, every service's state and the vendor stand-ins as at start-up.

#include "sdk/services/utilities/service_set.h"

namespace bench {

// Replaces the set of the previous start. The last one is left alive at exit:
// its members are not to be torn down among the other statics.
inline void StartFreshServices() {
  static sdk::ServiceSet* services = nullptr;
  delete services;
  services = new sdk::ServiceSet;
}

}  // namespace bench
