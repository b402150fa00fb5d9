/*
 * Maps a time in [0, 1] to an eased progress for each Ease value, and converts those values to and
 * from their names. Evaluate clamps the time and picks a formula; the power and bounce families
 * share small helpers, with In and InOut forms built by mirroring and halving. Back and elastic
 * curves leave [0, 1] on the way but still start at 0 and end at 1.
 */
#include "engine/tween/ease.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <stdexcept>

namespace engine {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kBack = 1.70158f;          // about 10% overshoot
// Each half of InOutBack is scaled to half height, so the larger constant is what keeps its
// overshoot near 10% of the full range.
constexpr float kBackInOut = kBack * 1.525f;
// Multiplies an angle that advances by 10 over the run, so one swing lasts 0.3 of the time.
constexpr float kElasticPeriod = 2 * kPi / 3;
constexpr float kElasticPeriodInOut = 2 * kPi / 4.5f;

// Four parabolas of equal steepness. As n = d * d, the first reaches 1 at t = 1 / d; the later
// ones dip to their lift and return to 1, so the pieces join without a jump.
float OutBounce(float t) {
  constexpr float n = 7.5625f, d = 2.75f;
  auto arc = [](float u, float lift) { return n * u * u + lift; };
  if (t < 1 / d) return arc(t, 0);
  if (t < 2 / d) return arc(t - 1.5f / d, 0.75f);
  if (t < 2.5f / d) return arc(t - 2.25f / d, 0.9375f);
  return arc(t - 2.625f / d, 0.984375f);
}

// In, Out and InOut of the power curve t^n.
float InPower(float t, int n) { return std::pow(t, static_cast<float>(n)); }
// The In curve turned half round: t = 0.5 with n = 2 gives 0.75 where In gives 0.25.
float OutPower(float t, int n) { return 1 - std::pow(1 - t, static_cast<float>(n)); }
float InOutPower(float t, int n) {
  // The factor makes both halves meet at 0.5: for n = 3, 4 * 0.125 = 0.5.
  return t < 0.5f ? std::pow(2.0f, static_cast<float>(n - 1)) * std::pow(t, static_cast<float>(n))
                  : 1 - std::pow(-2 * t + 2, static_cast<float>(n)) / 2;
}

// The order must match the values of Ease, because both name functions convert between index and
// value by a plain cast.
constexpr std::array<std::string_view, 31> kNames = {
    "Linear",    "InSine",     "OutSine",      "InOutSine",  "InQuad",    "OutQuad",     "InOutQuad",
    "InCubic",   "OutCubic",   "InOutCubic",   "InQuart",    "OutQuart",  "InOutQuart",  "InQuint",
    "OutQuint",  "InOutQuint", "InExpo",       "OutExpo",    "InOutExpo", "InCirc",      "OutCirc",
    "InOutCirc", "InBack",     "OutBack",      "InOutBack",  "InElastic", "OutElastic",  "InOutElastic",
    "InBounce",  "OutBounce",  "InOutBounce"};

}  // namespace

float Evaluate(Ease ease, float t) {
  // Besides limiting the range, this keeps the square roots of the circular curves from getting
  // negative arguments.
  t = std::clamp(t, 0.0f, 1.0f);
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InSine: return 1 - std::cos(t * kPi / 2);
    case Ease::OutSine: return std::sin(t * kPi / 2);
    case Ease::InOutSine: return -(std::cos(kPi * t) - 1) / 2;
    case Ease::InQuad: return InPower(t, 2);
    case Ease::OutQuad: return OutPower(t, 2);
    case Ease::InOutQuad: return InOutPower(t, 2);
    case Ease::InCubic: return InPower(t, 3);
    case Ease::OutCubic: return OutPower(t, 3);
    case Ease::InOutCubic: return InOutPower(t, 3);
    case Ease::InQuart: return InPower(t, 4);
    case Ease::OutQuart: return OutPower(t, 4);
    case Ease::InOutQuart: return InOutPower(t, 4);
    case Ease::InQuint: return InPower(t, 5);
    case Ease::OutQuint: return OutPower(t, 5);
    case Ease::InOutQuint: return InOutPower(t, 5);
    // 2^-10 is about 0.001, not 0, so the start is pinned to avoid a small jump; OutExpo does the
    // same at its end.
    case Ease::InExpo: return t <= 0 ? 0 : std::pow(2.0f, 10 * t - 10);
    case Ease::OutExpo: return t >= 1 ? 1 : 1 - std::pow(2.0f, -10 * t);
    case Ease::InOutExpo:
      if (t <= 0 || t >= 1) return t;
      return t < 0.5f ? std::pow(2.0f, 20 * t - 10) / 2 : (2 - std::pow(2.0f, -20 * t + 10)) / 2;
    case Ease::InCirc: return 1 - std::sqrt(1 - t * t);
    case Ease::OutCirc: return std::sqrt(1 - (t - 1) * (t - 1));
    case Ease::InOutCirc:
      return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) / 2 : (std::sqrt(1 - (-2 * t + 2) * (-2 * t + 2)) + 1) / 2;
    // Dips below zero first: t = 0.5 gives about -0.088.
    case Ease::InBack: return (kBack + 1) * t * t * t - kBack * t * t;
    case Ease::OutBack: {
      float u = t - 1;
      return 1 + (kBack + 1) * u * u * u + kBack * u * u;
    }
    case Ease::InOutBack:
      return t < 0.5f ? (4 * t * t * ((kBackInOut + 1) * 2 * t - kBackInOut)) / 2
                      : ((2 * t - 2) * (2 * t - 2) * ((kBackInOut + 1) * (t * 2 - 2) + kBackInOut) + 2) / 2;
    case Ease::InElastic:
      if (t <= 0 || t >= 1) return t;
      return -std::pow(2.0f, 10 * t - 10) * std::sin((t * 10 - 10.75f) * kElasticPeriod);
    case Ease::OutElastic:
      if (t <= 0 || t >= 1) return t;
      return std::pow(2.0f, -10 * t) * std::sin((t * 10 - 0.75f) * kElasticPeriod) + 1;
    case Ease::InOutElastic:
      if (t <= 0 || t >= 1) return t;
      // The 11.125 offset puts the sine at -1 when t = 0.5, so both halves give 0.5 there.
      return t < 0.5f ? -(std::pow(2.0f, 20 * t - 10) * std::sin((20 * t - 11.125f) * kElasticPeriodInOut)) / 2
                      : (std::pow(2.0f, -20 * t + 10) * std::sin((20 * t - 11.125f) * kElasticPeriodInOut)) / 2 + 1;
    case Ease::InBounce: return 1 - OutBounce(1 - t);
    case Ease::OutBounce: return OutBounce(t);
    // Plays the mirrored bounce in the first half and the plain one in the second, each at double
    // speed and half height: t = 0.25 gives (1 - 0.765625) / 2, about 0.117.
    case Ease::InOutBounce: return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
  }
  // Reached when the value matches no case, for instance one cast from an integer.
  throw std::out_of_range("Evaluate: ease value out of range");
}

std::string_view EaseName(Ease ease) {
  auto index = static_cast<size_t>(ease);
  if (index >= kNames.size()) throw std::out_of_range("EaseName: ease value out of range");
  return kNames[index];
}

// Matches exactly, case included. An unknown name gives an empty result, whereas EaseName throws
// on a bad value.
std::optional<Ease> EaseFromName(std::string_view name) {
  for (size_t i = 0; i < kNames.size(); ++i)
    if (kNames[i] == name) return static_cast<Ease>(i);
  return std::nullopt;
}

}  // namespace engine
