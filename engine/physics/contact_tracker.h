#pragma once
// Turns the set of touching collider pairs seen in each step into enter, stay
// and exit lists: enter the first step a pair touches, exit the first step it
// no longer does, each exactly once. Pairs of a collider that left the world
// are forgotten without an exit.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class ContactTracker {
 public:
  struct Pair {
    uint32_t a = 0;  // lower id
    uint32_t b = 0;
    bool trigger = false;
    // The caller's note on the pair as it was last reported (what its owners
    // listen to, say).
    uint8_t heard = 0xFF;
  };

  // Starts a step's report.
  void BeginStep();
  // Reports that the two colliders touch in this step (order and repeats do
  // not matter; a repeat keeps the first report's kind and note).
  void Touch(uint32_t a, uint32_t b, bool trigger, uint8_t heard = 0xFF);
  // Ends the step: fills the three lists, sorted by ids for a stable order.
  void EndStep(std::vector<Pair>& enters, std::vector<Pair>& stays, std::vector<Pair>& exits);
  // Drops every pair that involves `id` (no exit is reported for them).
  void Forget(uint32_t id);
  void Clear();
  size_t PairCount() const { return previous_.size(); }

 private:
  static uint64_t Key(uint32_t a, uint32_t b) { return (uint64_t{a} << 32) | b; }
  // Sorted by key once a step ends. Flat lists that keep their capacity: a
  // belt of resting bricks reports thousands of pairs a step.
  struct Entry {
    uint64_t key;
    bool trigger;
    uint8_t heard;
  };
  std::vector<Entry> previous_;
  std::vector<Entry> current_;
};

}  // namespace engine
