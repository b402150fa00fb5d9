// The easing table: end points, known midpoints, names.

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/tween/ease.h"

namespace engine {
namespace {

// Linear plus ten families in In, Out and InOut form. The end point and name tests loop over this
// list, so a new Ease is covered there only once it is added here.
constexpr Ease kAll[] = {
    Ease::Linear,     Ease::InSine,    Ease::OutSine,     Ease::InOutSine,   Ease::InQuad,     Ease::OutQuad,
    Ease::InOutQuad,  Ease::InCubic,   Ease::OutCubic,    Ease::InOutCubic,  Ease::InQuart,    Ease::OutQuart,
    Ease::InOutQuart, Ease::InQuint,   Ease::OutQuint,    Ease::InOutQuint,  Ease::InExpo,     Ease::OutExpo,
    Ease::InOutExpo,  Ease::InCirc,    Ease::OutCirc,     Ease::InOutCirc,   Ease::InBack,     Ease::OutBack,
    Ease::InOutBack,  Ease::InElastic, Ease::OutElastic,  Ease::InOutElastic, Ease::InBounce,  Ease::OutBounce,
    Ease::InOutBounce};

TEST(Easing, EveryCurveStartsAtZeroAndEndsAtOne) {
  for (Ease ease : kAll) {
    // The loop shares one set of checks, so the trace puts the failing curve's name into the
    // message.
    SCOPED_TRACE(std::string(EaseName(ease)));
    EXPECT_NEAR(Evaluate(ease, 0), 0, 1e-5);
    EXPECT_NEAR(Evaluate(ease, 1), 1, 1e-5);
    EXPECT_NEAR(Evaluate(ease, -3), 0, 1e-5);  // clamped
    EXPECT_NEAR(Evaluate(ease, 7), 1, 1e-5);
  }
}

TEST(Easing, InOutCurvesPassThroughTheMiddle) {
  // An InOut curve plays its In half and then the mirrored Out half, so the two meet at (0.5, 0.5)
  // whatever the family.
  for (Ease ease : {Ease::InOutSine, Ease::InOutQuad, Ease::InOutCubic, Ease::InOutQuart, Ease::InOutQuint,
                    Ease::InOutExpo, Ease::InOutCirc, Ease::InOutBack, Ease::InOutElastic, Ease::InOutBounce}) {
    SCOPED_TRACE(std::string(EaseName(ease)));
    EXPECT_NEAR(Evaluate(ease, 0.5f), 0.5f, 1e-5);
  }
}

struct Midpoint {
  Ease ease;
  float t;
  float expected;
};

TEST(Easing, KnownValuesInBetween) {
  // The In and Out rows mirror each other, Out(t) = 1 - In(1 - t): OutBounce gives 0.765625 at 0.5
  // and InBounce 1 - 0.765625 = 0.234375. InOutCubic at 0.25 is still in its first half, 4 x
  // 0.25^3 = 0.0625. InBack is below 0 and OutBack above 1 because those curves overshoot.
  const Midpoint table[] = {
      {Ease::Linear, 0.3f, 0.3f},          {Ease::InQuad, 0.5f, 0.25f},
      {Ease::OutQuad, 0.5f, 0.75f},        {Ease::InCubic, 0.5f, 0.125f},
      {Ease::OutCubic, 0.5f, 0.875f},      {Ease::InOutCubic, 0.25f, 0.0625f},
      {Ease::InQuart, 0.5f, 0.0625f},      {Ease::OutQuart, 0.5f, 0.9375f},
      {Ease::InSine, 0.5f, 0.29289322f},   {Ease::OutSine, 0.5f, 0.70710678f},
      {Ease::InExpo, 0.5f, 0.03125f},      {Ease::OutExpo, 0.5f, 0.96875f},
      {Ease::InBack, 0.5f, -0.0876975f},   {Ease::OutBack, 0.5f, 1.0876975f},
      {Ease::OutBounce, 0.5f, 0.765625f},  {Ease::InBounce, 0.5f, 0.234375f},
      {Ease::OutElastic, 0.5f, 1.015625f}, {Ease::InElastic, 0.5f, -0.015625f},
  };
  for (const Midpoint& m : table) {
    SCOPED_TRACE(std::string(EaseName(m.ease)));
    EXPECT_NEAR(Evaluate(m.ease, m.t), m.expected, 1e-5);
  }
}

TEST(Easing, BackAndElasticOvershootWhileTheOthersStayInRange) {
  // Starting from 0 is harmless: the maxima must pass 1 and the minimum must drop below 0 to
  // satisfy the checks after the loop.
  float backMax = 0, elasticMax = 0, inBackMin = 0;
  for (int i = 0; i <= 100; ++i) {
    float t = i / 100.0f;
    backMax = std::max(backMax, Evaluate(Ease::OutBack, t));
    elasticMax = std::max(elasticMax, Evaluate(Ease::OutElastic, t));
    inBackMin = std::min(inBackMin, Evaluate(Ease::InBack, t));
    for (Ease ease : {Ease::InQuad, Ease::OutCubic, Ease::InOutSine, Ease::OutBounce, Ease::InOutExpo}) {
      // The small margin allows for float rounding at the ends, not for overshoot.
      EXPECT_GE(Evaluate(ease, t), -1e-5f);
      EXPECT_LE(Evaluate(ease, t), 1 + 1e-5f);
    }
  }
  EXPECT_GT(backMax, 1.05f);
  EXPECT_GT(elasticMax, 1.1f);
  EXPECT_LT(inBackMin, -0.05f);
}

TEST(Easing, NamesRoundTripAndUnknownNamesAreRefused) {
  for (Ease ease : kAll) EXPECT_EQ(EaseFromName(EaseName(ease)), ease);
  EXPECT_EQ(EaseName(Ease::InOutBack), "InOutBack");
  EXPECT_EQ(EaseFromName("InExpo"), Ease::InExpo);
  // Lookup is case sensitive, and a name that fails gives an empty optional. A value outside the
  // enum, as below, throws instead.
  EXPECT_EQ(EaseFromName("inexpo"), std::nullopt);
  EXPECT_EQ(EaseFromName(""), std::nullopt);
  EXPECT_THROW(Evaluate(static_cast<Ease>(99), 0.5f), std::out_of_range);
}

}  // namespace
}  // namespace engine
