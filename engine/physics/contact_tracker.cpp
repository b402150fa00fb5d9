#include "engine/physics/contact_tracker.h"

#include <algorithm>
#include <utility>

namespace engine {
namespace {

ContactTracker::Pair Unpack(uint64_t key, bool trigger) {
  return {static_cast<uint32_t>(key >> 32), static_cast<uint32_t>(key & 0xFFFFFFFFu), trigger};
}

}  // namespace

void ContactTracker::BeginStep() { current_.clear(); }

void ContactTracker::Touch(uint32_t a, uint32_t b, bool trigger) {
  if (a == b) return;
  if (a > b) std::swap(a, b);
  current_.emplace_back(Key(a, b), trigger);
}

void ContactTracker::EndStep(std::vector<Pair>& enters, std::vector<Pair>& stays, std::vector<Pair>& exits) {
  enters.clear();
  stays.clear();
  exits.clear();
  // A pair reported several times keeps the kind it was first reported with.
  std::stable_sort(current_.begin(), current_.end(),
                   [](const Entry& x, const Entry& y) { return x.first < y.first; });
  current_.erase(std::unique(current_.begin(), current_.end(),
                             [](const Entry& x, const Entry& y) { return x.first == y.first; }),
                 current_.end());
  // Both lists are sorted by key, which orders pairs by (a, b).
  size_t i = 0, j = 0;
  while (i < current_.size() || j < previous_.size()) {
    if (j == previous_.size() || (i < current_.size() && current_[i].first < previous_[j].first)) {
      enters.push_back(Unpack(current_[i].first, current_[i].second));
      ++i;
    } else if (i == current_.size() || previous_[j].first < current_[i].first) {
      exits.push_back(Unpack(previous_[j].first, previous_[j].second));
      ++j;
    } else {
      stays.push_back(Unpack(current_[i].first, current_[i].second));
      ++i;
      ++j;
    }
  }
  std::swap(previous_, current_);
  current_.clear();
}

void ContactTracker::Forget(uint32_t id) {
  auto involves = [id](const Entry& e) {
    return static_cast<uint32_t>(e.first >> 32) == id || static_cast<uint32_t>(e.first & 0xFFFFFFFFu) == id;
  };
  for (auto* list : {&previous_, &current_}) list->erase(std::remove_if(list->begin(), list->end(), involves), list->end());
}

void ContactTracker::Clear() {
  previous_.clear();
  current_.clear();
}

}  // namespace engine
