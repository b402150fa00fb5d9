#pragma once
// Weighted random pick among values: each source's weight comes from the
// selector.
//
//   MagicBag<MediationType> bag(networks, [](MediationType m) { return WeightOf(m); });
//   std::optional<MediationType> pick = bag.Take();

#include <functional>
#include <optional>
#include <vector>

#include "sdk/services/utilities/random_magic_bag.h"

namespace sdk {

template <class T>
class MagicBag {
 public:
  MagicBag(std::vector<T> sources, const std::function<float(const T&)>& selector)
      : _sources(std::move(sources)), _bag(Weights(_sources, selector)) {}

  // A weighted pick; nothing when there are no sources.
  std::optional<T> Take() const {
    int index = _bag.Take();
    if (index < 0) return std::nullopt;
    return _sources[static_cast<size_t>(index)];
  }
  const std::vector<T>& Sources() const { return _sources; }

 private:
  static std::vector<float> Weights(const std::vector<T>& sources, const std::function<float(const T&)>& selector) {
    std::vector<float> weights;
    weights.reserve(sources.size());
    for (const T& source : sources) weights.push_back(selector(source));
    return weights;
  }

  std::vector<T> _sources;
  RandomMagicBag _bag;
};

}  // namespace sdk
