/*
 * Compares the pairs touched in this step with those of the step before and sorts them into
 * enters, stays and exits. A step runs BeginStep, any number of Touch calls, then EndStep, which
 * keeps the current list for the next comparison.
 */
#include "engine/physics/contact_tracker.h"

#include <algorithm>
#include <utility>

namespace engine {
namespace {

template <class Entry>
ContactTracker::Pair Unpack(const Entry& e) {
  return {static_cast<uint32_t>(e.key >> 32), static_cast<uint32_t>(e.key & 0xFFFFFFFFu), e.trigger, e.heard};
}

}  // namespace

void ContactTracker::BeginStep() { current_.clear(); }

void ContactTracker::Touch(uint32_t a, uint32_t b, bool trigger, uint8_t heard) {
  if (a == b) return;
  // Ordering the ids gives (7, 3) and (3, 7) the same key.
  if (a > b) std::swap(a, b);
  current_.push_back({Key(a, b), trigger, heard});
}

void ContactTracker::EndStep(std::vector<Pair>& enters, std::vector<Pair>& stays, std::vector<Pair>& exits) {
  enters.clear();
  stays.clear();
  exits.clear();
  // A pair reported several times keeps the kind it was first reported with.
  std::stable_sort(current_.begin(), current_.end(), [](const Entry& x, const Entry& y) { return x.key < y.key; });
  current_.erase(std::unique(current_.begin(), current_.end(),
                             [](const Entry& x, const Entry& y) { return x.key == y.key; }),
                 current_.end());
  // Both lists are sorted by key, which orders pairs by (a, b).
  size_t i = 0, j = 0;
  // Merges the two sorted lists in one pass. With (1,2), (1,3) before and (1,3), (2,4) now, it
  // yields exit (1,2), stay (1,3) and enter (2,4).
  while (i < current_.size() || j < previous_.size()) {
    if (j == previous_.size() || (i < current_.size() && current_[i].key < previous_[j].key)) {
      enters.push_back(Unpack(current_[i]));
      ++i;
    } else if (i == current_.size() || previous_[j].key < current_[i].key) {
      exits.push_back(Unpack(previous_[j]));
      ++j;
    } else {
      // Taken from the current entry, so a stay carries this step's kind and note; an exit has
      // only the previous ones.
      stays.push_back(Unpack(current_[i]));
      ++i;
      ++j;
    }
  }
  // Swapping reuses both buffers instead of copying the pairs.
  std::swap(previous_, current_);
  current_.clear();
}

void ContactTracker::Forget(uint32_t id) {
  auto involves = [id](const Entry& e) {
    return static_cast<uint32_t>(e.key >> 32) == id || static_cast<uint32_t>(e.key & 0xFFFFFFFFu) == id;
  };
  // Covers both lists, so it also works between BeginStep and EndStep. Removal keeps the remaining
  // order, which the merge needs.
  for (auto* list : {&previous_, &current_}) list->erase(std::remove_if(list->begin(), list->end(), involves), list->end());
}

void ContactTracker::Clear() {
  previous_.clear();
  current_.clear();
}

}  // namespace engine
