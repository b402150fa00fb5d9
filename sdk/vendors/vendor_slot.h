#pragma once
// The implementation behind a vendor interface: the local stand-in unless a
// build or a test installed another. Resetting the singletons
// (SingletonRegistry::ResetAll, as test fixtures do) brings back a fresh local
// stand-in, so no vendor state leaks from one test into the next.

#include <memory>

#include "sdk/services/utilities/singleton.h"

namespace sdk::vendors {

template <class Interface, class Local>
class VendorSlot {
 public:
  static Interface& Get() {
    auto& s = State();
    if (!s.instance || s.epoch != SingletonRegistry::Epoch()) {
      s.instance.reset();  // the old one goes before its successor starts
      s.instance = std::make_unique<Local>();
      s.epoch = SingletonRegistry::Epoch();
    }
    return *s.instance;
  }

  static void Set(std::unique_ptr<Interface> implementation) {
    auto& s = State();
    s.instance = std::move(implementation);
    s.epoch = SingletonRegistry::Epoch();
  }

 private:
  struct Slot {
    std::unique_ptr<Interface> instance;
    int epoch = -1;
  };
  static Slot& State() {
    static Slot slot;
    return slot;
  }
};

}  // namespace sdk::vendors
