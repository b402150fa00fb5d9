#pragma once
// Named easing curves: progress in [0, 1] to eased progress. Every curve maps
// 0 to 0 and 1 to 1; Back and Elastic overshoot in between.

#include <functional>
#include <optional>
#include <string_view>

namespace engine {

enum class Ease {
  Linear,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InBack, OutBack, InOutBack,
  InElastic, OutElastic, InOutElastic,
  InBounce, OutBounce, InOutBounce,
};

// A custom curve: progress in [0, 1] to eased progress.
using EaseFunction = std::function<float(float)>;

// The eased value of `t` (clamped to [0, 1]) on `ease`.
float Evaluate(Ease ease, float t);

// "InOutBack" for Ease::InOutBack.
std::string_view EaseName(Ease ease);
// The ease named `name` ("OutQuad"), as data assets and settings spell it.
std::optional<Ease> EaseFromName(std::string_view name);

}  // namespace engine
