#pragma once
// Internal: a tween of one value reached through a getter and a setter.
// The start value is read when the tween begins (after its delay).

#include <cmath>
#include <functional>
#include <type_traits>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/ext/quaternion_exponential.hpp>

#include "engine/tween/tween_core.h"

namespace engine::detail {

template <class T>
class ValueTween : public TweenCore {
 public:
  ValueTween(std::function<T()> getter, std::function<void(T)> setter, T end)
      : getter_(std::move(getter)), setter_(std::move(setter)), start_(end), end_(end) {}

  void Release() override {
    TweenCore::Release();
    getter_ = nullptr;
    setter_ = nullptr;
  }

 protected:
  void Begin() override {
    if (getter_) start_ = getter_();
  }
  void Apply(float eased, int loop) override {
    if (!setter_) return;
    T value = loopType == LoopType::Incremental ? Incremented(eased, static_cast<float>(loop)) : Mix(eased);
    setter_(snapping ? Snap(value) : value);
  }

 private:
  T Mix(float eased) const {
    if constexpr (std::is_same_v<T, glm::quat>) return glm::slerp(start_, end_, eased);
    else return start_ + (end_ - start_) * eased;
  }
  // On from where the previous loops ended, by the same change each loop.
  T Incremented(float eased, float loop) const {
    if constexpr (std::is_same_v<T, glm::quat>) {
      glm::quat change = end_ * glm::inverse(start_);
      return glm::normalize(glm::pow(change, loop + eased) * start_);
    } else {
      return start_ + (end_ - start_) * (loop + eased);
    }
  }
  static T Snap(const T& value) {
    if constexpr (std::is_same_v<T, glm::quat>) return value;
    else if constexpr (std::is_same_v<T, float>) return std::round(value);
    else return glm::round(value);
  }

  std::function<T()> getter_;
  std::function<void(T)> setter_;
  T start_;
  T end_;
};

}  // namespace engine::detail
