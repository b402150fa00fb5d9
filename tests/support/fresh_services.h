#pragma once
// A fresh set of services for one test, as at the program's start: every
// singleton, every service class's state (remote configuration, analytics,
// the backend registration, the ad policy, the stored-state caches, the
// vendor slots, the data assets) and the vendor stand-ins start over
// (sdk/services/utilities/service_set.h). The store and the command line's
// settings (vendor settings, ad simulation) are the test's to choose.
//
//   testsupport::FreshServices services;   // every service as at start-up
//   services.Restart();                    // the program starts again, same store

#include <memory>

#include "sdk/services/utilities/service_set.h"

namespace testsupport {

class FreshServices {
 public:
  FreshServices() : set_(std::make_unique<sdk::ServiceSet>()) {}

  // The program quits and starts again with the same command line: this set
  // goes, a new one comes.
  void Restart() {
    set_.reset();
    set_ = std::make_unique<sdk::ServiceSet>();
  }

 private:
  std::unique_ptr<sdk::ServiceSet> set_;
};

}  // namespace testsupport
