#include "sdk/services/utilities/service_set.h"

#include "sdk/vendors/stand_ins.h"

namespace sdk {
namespace {

std::atomic<ServiceSet*> g_current{nullptr};
std::atomic<std::uint64_t> g_serial{0};
// Guards the chain of live sets while one is made or destroyed.
std::mutex g_chain;

}  // namespace

ServiceSet::ServiceSet() : serial_(++g_serial) {
  vendors::StartStandInsOver();
  std::lock_guard lock(g_chain);
  previous_ = g_current.load();
  g_current = this;
}

ServiceSet::~ServiceSet() {
  closing_ = true;
  {
    // Newest first, one at a time: a member's destructor may still read (and
    // so make) another member, which then goes too.
    std::unique_lock lock(mutex_);
    while (!members_.empty()) {
      Entry entry = std::move(members_.back());
      members_.pop_back();
      index_.erase(entry.type);
      lock.unlock();
      entry.member.reset();
      lock.lock();
    }
  }
  std::lock_guard lock(g_chain);
  if (g_current == this) {
    g_current = previous_;
    return;
  }
  // Destroyed out of order: take it out of the chain.
  for (ServiceSet* set = g_current; set; set = set->previous_)
    if (set->previous_ == this) {
      set->previous_ = previous_;
      break;
    }
}

ServiceSet& ServiceSet::Current() {
  if (ServiceSet* set = g_current.load()) return *set;
  // The bottom of the chain from then on. Never destroyed: components that
  // outlive every set still look their slot up while the program exits.
  static ServiceSet* fallback = new ServiceSet;
  ServiceSet* set = g_current.load();
  return set ? *set : *fallback;
}

}  // namespace sdk
