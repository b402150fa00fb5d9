/*
 * Turns weights into running sums and finds a draw's range among them by binary search, which
 * needs weights of zero or more so that the sums never fall.
 */
#include "sdk/services/utilities/random_magic_bag.h"

#include <chrono>
#include <cstdint>

#include "engine/core/random.h"

namespace sdk {

RandomMagicBag::RandomMagicBag(std::vector<float> weights) : _weights(std::move(weights)) {
  using namespace std::chrono;
  auto unixMs = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
  engine::Random::Reseed(static_cast<uint32_t>(unixMs));
  _cumulativeWeights.reserve(_weights.size());
  float sum = 0;
  for (float w : _weights) {
    sum += w;
    _cumulativeWeights.push_back(sum);
  }
  _totalWeight = sum;
}

int RandomMagicBag::Take() const {
  if (_weights.empty()) return -1;
  return IndexOf(engine::Random::Range(0.0f, _totalWeight));
}

int RandomMagicBag::IndexOf(float r) const {
  int count = Count();
  if (count == 0) return -1;
  int lo = 0;
  int hi = count - 1;
  while (lo < hi) {
    int mid = (lo + hi) / 2;
    if (r > _cumulativeWeights[mid]) {
      lo = mid + 1;
      // Once hi has been lowered, r is below the sum at hi - 1, so lo can reach hi here only while
      // hi is still the last index.
      if (lo >= hi) return count - 1;
    } else if (mid == 0 || r >= _cumulativeWeights[mid - 1]) {
      return mid;
    } else {
      hi = mid;
    }
  }
  return count - 1;
}

}  // namespace sdk
