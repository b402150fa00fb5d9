#include "engine/physics/contact_tracker.h"

#include <algorithm>
#include <utility>

namespace engine {
namespace {

ContactTracker::Pair Unpack(uint64_t key, bool trigger) {
  return {static_cast<uint32_t>(key >> 32), static_cast<uint32_t>(key & 0xFFFFFFFFu), trigger};
}

void SortPairs(std::vector<ContactTracker::Pair>& pairs) {
  std::sort(pairs.begin(), pairs.end(),
            [](const auto& x, const auto& y) { return std::pair(x.a, x.b) < std::pair(y.a, y.b); });
}

}  // namespace

void ContactTracker::BeginStep() { current_.clear(); }

void ContactTracker::Touch(uint32_t a, uint32_t b, bool trigger) {
  if (a == b) return;
  if (a > b) std::swap(a, b);
  current_.emplace(Key(a, b), trigger);
}

void ContactTracker::EndStep(std::vector<Pair>& enters, std::vector<Pair>& stays, std::vector<Pair>& exits) {
  enters.clear();
  stays.clear();
  exits.clear();
  for (auto& [key, trigger] : current_) {
    auto it = previous_.find(key);
    if (it == previous_.end())
      enters.push_back(Unpack(key, trigger));
    else
      stays.push_back(Unpack(key, trigger));
  }
  for (auto& [key, trigger] : previous_)
    if (!current_.count(key)) exits.push_back(Unpack(key, trigger));
  std::swap(previous_, current_);
  current_.clear();
  SortPairs(enters);
  SortPairs(stays);
  SortPairs(exits);
}

void ContactTracker::Forget(uint32_t id) {
  for (auto* set : {&previous_, &current_})
    for (auto it = set->begin(); it != set->end();) {
      uint32_t a = static_cast<uint32_t>(it->first >> 32);
      uint32_t b = static_cast<uint32_t>(it->first & 0xFFFFFFFFu);
      it = (a == id || b == id) ? set->erase(it) : std::next(it);
    }
}

void ContactTracker::Clear() {
  previous_.clear();
  current_.clear();
}

}  // namespace engine
