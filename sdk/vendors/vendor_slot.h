#pragma once
// The implementation behind a vendor interface: the local stand-in unless a
// build or a test installed another. The slot belongs to the current service
// set, so a fresh set (as every test builds) starts with a fresh local
// stand-in and no vendor state leaks from one test into the next.

#include <memory>

#include "sdk/services/utilities/service_set.h"

namespace sdk::vendors {

template <class Interface, class Local>
class VendorSlot {
 public:
  static Interface& Get() {
    auto& s = State();
    if (!s.instance) s.instance = std::make_unique<Local>();
    return *s.instance;
  }

  static void Set(std::unique_ptr<Interface> implementation) { State().instance = std::move(implementation); }

 private:
  struct Slot {
    std::unique_ptr<Interface> instance;
  };
  static Slot& State() { return ServiceSet::Current().Get<Slot>(); }
};

}  // namespace sdk::vendors
