// Transform tweens: move, scale, rotate, paths and punches, and what happens
// when their object is destroyed mid-flight.

#include <gmock/gmock.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/log.h"
#include "tween_fixture.h"

namespace engine::testing {
namespace {

void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// The parent sits at x = 10 with scale 2, so while it is unrotated a world position is (10, 0, 0)
// + 2 x local. Mixing up the two spaces therefore shows in the numbers.
class TransformTweens : public TweenTest {
 protected:
  TransformTweens() {
    parent = GameObject::Create("parent");
    parent->transform().SetLocalPosition({10, 0, 0});
    parent->transform().SetLocalScale({2, 2, 2});
    object = GameObject::Create("object", &parent->transform());
  }
  Transform& T() { return object->transform(); }
  GameObject* parent;
  GameObject* object;
};

TEST_F(TransformTweens, MoveGoesToAWorldPointAndMoveLocalToALocalOne) {
  // The object starts at world (10, 0, 0), so half way is (15, 2, 0). The end, (20, 4, 0), is
  // local (5, 2, 0).
  Tweens::Move(T(), {20, 4, 0}, 1).SetEase(Ease::Linear);
  Advance(0.5f);
  ExpectNear(T().Position(), {15, 2, 0});
  Advance(0.5f);
  ExpectNear(T().Position(), {20, 4, 0});
  ExpectNear(T().LocalPosition(), {5, 2, 0});

  Tweens::MoveLocal(T(), {0, 0, 1}, 1);
  Advance(1);
  ExpectNear(T().LocalPosition(), {0, 0, 1});
  ExpectNear(T().Position(), {10, 0, 2});
}

TEST_F(TransformTweens, ScaleTweensTheLocalScale) {
  Tweens::Scale(T(), 3, 1).SetEase(Ease::Linear);
  Advance(0.5f);
  ExpectNear(T().LocalScale(), {2, 2, 2});
  // The first scale tween still has half a second to run, so both finish together; the later one's
  // end value is the one that must remain.
  Tweens::Scale(T(), {1, 0, 1}, 0.5f);
  Advance(0.5f);
  ExpectNear(T().LocalScale(), {1, 0, 1});
}

TEST_F(TransformTweens, RotateTakesTheShortWayUnlessAskedToSpin) {
  // 270 degrees is the same heading as -90, so the short way passes -45, read back as 315, at half
  // time.
  Tweens::RotateLocal(T(), {0, 270, 0}, 1).SetEase(Ease::Linear);
  Advance(0.5f);
  ExpectNear(T().LocalEulerAngles(), {0, 315, 0}, 0.05f);  // -45: the short way round
  Advance(0.5f);
  ExpectNear(T().LocalEulerAngles(), {0, 270, 0}, 0.05f);

  T().SetLocalEulerAngles({0, 0, 0});
  // This mode keeps whole turns. 720 degrees in one second pass 180 at 0.25 s and 540 at 0.75 s,
  // which reads as 180 again, and end at 0.
  Tweens::RotateLocal(T(), {0, 0, 720}, 1, RotateMode::FastBeyond360).SetEase(Ease::Linear);
  Advance(0.25f);
  ExpectNear(T().LocalEulerAngles(), {0, 0, 180}, 0.05f);
  Advance(0.5f);
  ExpectNear(T().LocalEulerAngles(), {0, 0, 180}, 0.05f);  // 540
  Advance(0.25f);
  ExpectNear(T().LocalEulerAngles(), {0, 0, 0}, 0.05f);
}

TEST_F(TransformTweens, RotateInWorldSpaceAccountsForTheParent) {
  // With the parent turned, local and world rotation differ, so a tween that wrote the world
  // target as a local one would miss it.
  parent->transform().SetLocalEulerAngles({0, 90, 0});
  glm::quat target = glm::angleAxis(glm::radians(30.0f), glm::vec3(1, 0, 0));
  Tweens::RotateQuaternion(T(), target, 1);
  Advance(1);
  // A quaternion and its negative are the same rotation, hence the absolute value: 1 means equal,
  // whichever sign comes back.
  EXPECT_NEAR(std::abs(glm::dot(T().Rotation(), target)), 1, 1e-4);
  Tweens::Rotate(T(), {0, 0, 45}, 1);
  Advance(1);
  ExpectNear(T().EulerAngles(), {0, 0, 45}, 0.05f);
}

TEST_F(TransformTweens, APathPassesThroughEveryWaypointAtEvenSpeed) {
  // Without the parent's offset and scale, the waypoints can be compared directly with world
  // positions.
  object->transform().SetParent(nullptr);
  T().SetPosition({0, 0, 0});
  std::vector<glm::vec3> waypoints{{2, 2, 0}, {4, 0, 0}, {6, 2, 0}};
  Tweens::Path(T(), waypoints, 2, PathOptions{.orientToPath = true}).SetEase(Ease::Linear);
  // The smallest distance seen to each waypoint. Frames rarely land exactly on one, but the
  // straight lines alone add up to about 8.5 units over 120 frames, roughly 0.07 a step, so
  // passing through must bring some frame within 0.15.
  std::vector<float> nearest(waypoints.size(), 1e9f);
  std::vector<float> steps;
  glm::vec3 last = T().Position();
  for (int frame = 0; frame < 120; ++frame) {
    TweenManager::Tick(kFrame, kFrame);
    glm::vec3 p = T().Position();
    for (size_t i = 0; i < waypoints.size(); ++i) nearest[i] = std::min(nearest[i], glm::length(p - waypoints[i]));
    steps.push_back(glm::length(p - last));
    if (frame == 60) {
      glm::vec3 heading = glm::normalize(p - last);
      // The heading comes from the last two positions; a dot product above 0.99 keeps the forward
      // axis within about 8 degrees of it.
      EXPECT_GT(glm::dot(T().Forward(), heading), 0.99f);
    }
    last = p;
  }
  for (float d : nearest) EXPECT_LT(d, 0.15f);
  ExpectNear(T().Position(), {6, 2, 0});
  auto [shortest, longest] = std::minmax_element(steps.begin(), steps.end());
  // Even speed means equal steps, even though the curve bends: the longest may exceed the shortest
  // by less than 2 percent.
  EXPECT_LT(*longest / *shortest, 1.02f);
}

TEST_F(TransformTweens, AClosedLocalPathEndsWhereItStarted) {
  T().SetLocalPosition({1, 0, 0});
  // The closed path adds a stretch from the last waypoint back to the start. The half-time check
  // rules out a tween that merely stayed there.
  Tweens::Path(T(), {{1, 1, 0}, {0, 1, 0}}, 1, PathOptions{.local = true, .closed = true});
  Advance(0.5f);
  EXPECT_GT(glm::length(T().LocalPosition() - glm::vec3(1, 0, 0)), 0.3f);
  Advance(0.5f);
  ExpectNear(T().LocalPosition(), {1, 0, 0});
}

TEST_F(TransformTweens, APathWithoutWaypointsStaysPut) {
  T().SetLocalPosition({1, 2, 3});
  // Neither a waypoint nor a direction to face exists here, yet the tween must still run its time
  // and complete.
  Tween still = Tweens::Path(T(), {}, 0.5f, PathOptions{.local = true, .orientToPath = true});
  Advance(0.5f);
  ExpectNear(T().LocalPosition(), {1, 2, 3});
  EXPECT_TRUE(still.IsComplete());
}

TEST_F(TransformTweens, APunchSwingsOutAndSettlesBackWhereItStood) {
  T().SetLocalPosition({1, 1, 1});
  Tweens::PunchPosition(T(), {0, 2, 0}, 1, 10, 1);
  float highest = -1e9f, lowest = 1e9f;
  for (int i = 0; i < 60; ++i) {
    TweenManager::Tick(kFrame, kFrame);
    highest = std::max(highest, T().LocalPosition().y);
    lowest = std::min(lowest, T().LocalPosition().y);
  }
  // The peak is the start, 1, plus the full punch of 2. Below, a minimum under 0 means a swing of
  // more than 1 to the other side.
  EXPECT_NEAR(highest, 3, 0.05f);
  EXPECT_LT(lowest, 0);  // full elasticity swings past the start
  ExpectNear(T().LocalPosition(), {1, 1, 1});

  Tweens::PunchScale(T(), {0.5f, 0.5f, 0.5f}, 0.5f, 6, 0);
  lowest = 1e9f;
  for (int i = 0; i < 30; ++i) {
    TweenManager::Tick(kFrame, kFrame);
    lowest = std::min(lowest, T().LocalScale().x);
  }
  EXPECT_GE(lowest, 1 - 1e-4f);  // no elasticity: never below the start
  ExpectNear(T().LocalScale(), {1, 1, 1});

  Tweens::PunchRotation(T(), {0, 0, 30}, 0.5f);
  Advance(0.05f);
  EXPECT_GT(T().LocalEulerAngles().z, 5);
  Advance(0.5f);
  // The dot product with the identity rotation, taken without its sign, is 1 when the object is
  // back where it stood. Comparing angles could read 360 for 0.
  EXPECT_NEAR(std::abs(glm::dot(T().LocalRotation(), glm::quat(1, 0, 0, 0))), 1, 1e-5);
}

TEST_F(TransformTweens, TheTransformIsTheTargetToKillBy) {
  Tweens::Move(T(), {0, 9, 0}, 1);
  Tweens::Scale(T(), 2, 1);
  Tweens::Move(parent->transform(), {0, 0, 0}, 1);
  // Both tweens on the object go in one call and are counted. The parent's Transform is a
  // different target, so its tween stays.
  EXPECT_EQ(TweenManager::Kill(&T()), 2);
  EXPECT_TRUE(TweenManager::IsTweening(&parent->transform()));
}

TEST_F(TransformTweens, ATweenOnAnObjectDestroyedMidFlightIsKilledAndNeverTouchesIt) {
  int killed = 0, updates = 0;
  Tween move = Tweens::Move(T(), {0, 9, 0}, 1).OnKill([&] { ++killed; }).OnUpdate([&] { ++updates; });
  Tween child = Tweens::Scale(T(), 5, 1);
  Sequence s = Tweens::NewSequence();
  float other = 0;
  // One part acts on the doomed transform, the other on a plain float, so the sequence has
  // something left to play after the destruction.
  s.Append(Tweens::MoveLocal(T(), {1, 1, 1}, 1))
      .Join(Tweens::To([&] { return other; }, [&](float v) { other = v; }, 1, 1).SetEase(Ease::Linear));
  Advance(0.25f);

  GameObject::Destroy(parent);  // takes the object with it at the end of the frame
  Step();
  // Taken after the step, because the tween may still update in the frame that ends with the
  // destruction.
  int updatesBefore = updates;
  EXPECT_FALSE(move.IsActive());
  EXPECT_FALSE(child.IsActive());
  EXPECT_EQ(killed, 1);
  Advance(1);  // would write into freed memory if the tweens lived on
  EXPECT_EQ(updates, updatesBefore);
  EXPECT_FLOAT_EQ(other, 1);  // the sequence went on without the dead part
  EXPECT_TRUE(s.IsComplete());
  EXPECT_EQ(TweenManager::ActiveCount(), 0u);
}

// A component with an alpha, as UI elements have.
class Faded : public Component {
 public:
  float Alpha() const { return alpha_; }
  void SetAlpha(float alpha) { alpha_ = alpha; }
  float Fill() const { return fill_; }
  void SetFill(float fill) { fill_ = fill; }

 private:
  // The two values start at opposite ends, so the fade runs from 1 to 0 and the fill from 0 to 1,
  // meeting at 0.5 half way.
  float alpha_ = 1;
  float fill_ = 0;
};

TEST_F(TransformTweens, AccessorTweensOnAComponentTargetItAndDieWithIt) {
  Faded* faded = object->AddComponent<Faded>();
  Tweens::Fade(faded, &Faded::Alpha, &Faded::SetAlpha, 0, 1).SetEase(Ease::Linear);
  Tweens::FillAmount(faded, &Faded::Fill, &Faded::SetFill, 1, 1).SetEase(Ease::Linear);
  Advance(0.5f);
  EXPECT_NEAR(faded->Alpha(), 0.5f, 1e-3);
  EXPECT_NEAR(faded->Fill(), 0.5f, 1e-3);
  EXPECT_TRUE(TweenManager::IsTweening(faded));

  // Only the component is destroyed and its object lives on, so the tweens must follow the
  // component's life, not the object's.
  GameObject::Destroy(faded);
  Step();
  EXPECT_FALSE(TweenManager::IsTweening(faded));
  Advance(1);  // the component is gone; nothing may call into it
  EXPECT_EQ(TweenManager::ActiveCount(), 0u);
}

TEST_F(TransformTweens, AnOnKillThatTweensTheDyingObjectAgainIsStoppedToo) {
  // The callback reaches the Transform through object, so it has to run before the object is
  // freed. The tween it starts comes while its target is already being destroyed, and must not be
  // left behind either.
  Tweens::Move(T(), {0, 9, 0}, 1).OnKill([this] { Tweens::Scale(T(), 0, 1); });
  GameObject::Destroy(object);
  Step();
  Advance(1);
  EXPECT_EQ(TweenManager::ActiveCount(), 0u);
}

}  // namespace
}  // namespace engine::testing
