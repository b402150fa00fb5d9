#pragma once
// Weighted random pick: index i comes out with probability
// weights[i] / (sum of weights). Draws go through engine::Random, so a run
// started with --seed picks the same way every time.
//
//   RandomMagicBag bag({1, 0, 3});
//   int i = bag.Take();   // 0 a quarter of the time, 2 three quarters

#include <vector>

namespace sdk {

class RandomMagicBag {
 public:
  // Reseeds the shared generator from the UTC time in Unix milliseconds.
  explicit RandomMagicBag(std::vector<float> weights);

  // A weighted index; -1 for an empty bag. A draw exactly on the boundary of
  // two ranges may go to either side.
  int Take() const;
  int Count() const { return static_cast<int>(_weights.size()); }
  float TotalWeight() const { return _totalWeight; }
  // Picks the index for a draw `r` in [0, TotalWeight()].
  int IndexOf(float r) const;

 private:
  std::vector<float> _weights;
  std::vector<float> _cumulativeWeights;
  float _totalWeight = 0;
};

}  // namespace sdk
