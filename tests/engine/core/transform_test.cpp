// World and local poses under rotated, scaled parents.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "support/frame_fixture.h"

namespace engine::testing {
namespace {

// The tolerance is absolute and applies to each component. It does not treat 0 and 360 degrees as
// equal, so angle checks must expect the range the getter returns.
void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Same rotation (q and -q are the same rotation).
void ExpectSameRotation(const glm::quat& actual, const glm::quat& expected) {
  // The dot product of two unit quaternions is the cosine of half the angle between them, so its
  // size is 1 when the rotations agree.
  EXPECT_NEAR(std::abs(glm::dot(actual, expected)), 1.0f, 1e-5f);
}

glm::quat AxisDegrees(float degrees, const glm::vec3& axis) { return glm::angleAxis(glm::radians(degrees), axis); }

class Transforms : public FrameTest {
 protected:
  // Every test starts from a parent that is moved, turned and scaled at once, so a step left out
  // of the pose calculation shows in the child.
  Transforms() {
    parent = &GameObject::Create("parent")->transform();
    parent->SetLocalPosition({1, 2, 3});
    parent->SetLocalEulerAngles({0, 90, 0});
    parent->SetLocalScale({2, 2, 2});
    child = &GameObject::Create("child", parent)->transform();
  }
  Transform* parent;
  Transform* child;
};

TEST_F(Transforms, PlacesAChildThroughItsParentsRotationAndScale) {
  // The point (1, 0, 0) is scaled to (2, 0, 0), turned to (0, 0, -2) and moved by (1, 2, 3), which
  // gives (1, 2, 1).
  child->SetLocalPosition({1, 0, 0});
  // 90 degrees about +y turns +x into -z; the parent doubles lengths.
  ExpectNear(child->Position(), {1, 2, 1});
  ExpectNear(child->LossyScale(), {2, 2, 2});
  // A direction has unit length, so the parent's scale of 2 does not show in it.
  ExpectNear(child->Right(), {0, 0, -1});
}

TEST_F(Transforms, WorldAndLocalSettersRoundTrip) {
  Transform* grandchild = &GameObject::Create("grandchild", child)->transform();
  child->SetLocalEulerAngles({30, 0, 0});
  // Uneven scale and rotation do not commute, so a setter that undid the ancestors' steps in the
  // wrong order would miss the target.
  child->SetLocalScale({1, 0.5f, 3});
  child->SetLocalPosition({0.5f, -1, 2});

  const glm::vec3 world{4, -5, 6};
  grandchild->SetPosition(world);
  ExpectNear(grandchild->Position(), world);
  // An object's own rotation and scale leave its origin in place, so local zero maps to its
  // position.
  ExpectNear(grandchild->TransformPoint({0, 0, 0}), world);
  ExpectNear(child->InverseTransformPoint(child->TransformPoint({1, 2, 3})), {1, 2, 3});

  const glm::quat rotation = AxisDegrees(40, glm::normalize(glm::vec3(1, 1, 0)));
  grandchild->SetRotation(rotation);
  ExpectSameRotation(grandchild->Rotation(), rotation);

  // The x angle stays well away from 90 degrees, where y and z turn about the same axis and cannot
  // be told apart.
  grandchild->SetEulerAngles({10, 20, 30});
  ExpectNear(grandchild->EulerAngles(), {10, 20, 30});
}

TEST_F(Transforms, EulerAnglesApplyZThenXThenY) {
  child->SetLocalEulerAngles({30, 45, 60});
  // In a quaternion product the rightmost factor acts first: z, then x, then y.
  ExpectSameRotation(child->LocalRotation(), AxisDegrees(45, {0, 1, 0}) * AxisDegrees(30, {1, 0, 0}) *
                                                 AxisDegrees(60, {0, 0, 1}));
  ExpectNear(child->LocalEulerAngles(), {30, 45, 60});
  // Angles are read back within one turn, so -10 returns as 350 and 370 as 10.
  child->SetLocalEulerAngles({-10, 0, 370});
  ExpectNear(child->LocalEulerAngles(), {350, 0, 10}, 1e-3f);
}

TEST_F(Transforms, ReparentingKeepsTheWorldPoseUnlessAskedNotTo) {
  Transform* other = &GameObject::Create("other")->transform();
  other->SetLocalPosition({-3, 0, 1});
  other->SetLocalEulerAngles({0, 0, 45});
  other->SetLocalScale({0.5f, 0.5f, 0.5f});

  child->SetLocalPosition({1, 1, 1});
  child->SetLocalEulerAngles({10, 0, 0});
  const glm::vec3 position = child->Position();
  const glm::quat rotation = child->Rotation();
  const glm::vec3 scale = child->LossyScale();

  // Keeping the world pose means new local values: the world scale is 2, so under a parent scaled
  // by 0.5 the local scale has to become 4.
  child->SetParent(other);
  EXPECT_EQ(child->Parent(), other);
  ExpectNear(child->Position(), position);
  ExpectSameRotation(child->Rotation(), rotation);
  ExpectNear(child->LossyScale(), scale);
  EXPECT_EQ(parent->ChildCount(), 0);

  child->SetParent(nullptr);
  ExpectNear(child->Position(), position);
  EXPECT_EQ(child->Root(), child);

  const glm::vec3 local = child->LocalPosition();
  // With false the local values stay and the world pose is allowed to jump.
  child->SetParent(parent, false);
  ExpectNear(child->LocalPosition(), local);
}

TEST_F(Transforms, RefusesToMakeAnObjectItsOwnAncestor) {
  // The child already hangs under the parent, so this call and the two below would each close a
  // loop, through a child, the object itself and a grandchild. A loop would leave any walk up to
  // the root without an end.
  parent->SetParent(child);
  child->SetParent(child);
  Transform* grandchild = &GameObject::Create("grandchild", child)->transform();
  child->SetParent(grandchild);
  EXPECT_EQ(child->Parent(), parent);
  EXPECT_EQ(parent->Parent(), nullptr);
}

TEST_F(Transforms, LookAtPointsForwardAtTheTarget) {
  // Detached first, so the position and the direction to the target are plain world values.
  child->SetParent(nullptr);
  child->SetPosition({0, 0, 0});
  child->LookAt({3, 0, 3});
  ExpectNear(child->Forward(), glm::normalize(glm::vec3(1, 0, 1)));
  ExpectNear(child->Up(), {0, 1, 0});
}

TEST_F(Transforms, ThePoseStampMovesWithEveryChangeOfTheWorldPoseAndOnlyThen) {
  Transform* grandchild = &GameObject::Create("grandchild", child)->transform();
  Transform* other = &GameObject::Create("other")->transform();
  uint64_t seen = grandchild->PoseStamp();
  // Compares the stamp with the last one read and remembers the new one, so each call covers only
  // what happened since the call before.
  auto changed = [&] {
    uint64_t now = grandchild->PoseStamp();
    bool moved = now != seen;
    seen = now;
    return moved;
  };
  EXPECT_FALSE(changed()) << "reading poses changes nothing";
  grandchild->Position();
  EXPECT_FALSE(changed());
  // At this point other is no ancestor of the grandchild; the list below makes it one.
  other->SetPosition({5, 5, 5});
  EXPECT_FALSE(changed()) << "an unrelated object moved";
  // Every setter, of the transform itself or of any ancestor, and every
  // change of parent.
  const std::vector<std::function<void()>> changes = {
      [&] { grandchild->SetLocalPosition({0, 1, 0}); },
      [&] { grandchild->SetLocalRotation(AxisDegrees(10, {0, 0, 1})); },
      [&] { grandchild->SetLocalScale({1, 2, 1}); },
      [&] { grandchild->SetLocalEulerAngles({0, 0, 20}); },
      [&] { grandchild->SetPosition({1, 1, 1}); },
      [&] { grandchild->SetRotation(AxisDegrees(30, {0, 1, 0})); },
      [&] { child->SetLocalPosition({0, 0, 1}); },
      [&] { parent->SetLocalScale({3, 3, 3}); },
      [&] { parent->SetEulerAngles({0, 45, 0}); },
      [&] { grandchild->SetParent(other); },
      [&] { other->SetParent(parent); },
      [&] { grandchild->SetParent(nullptr); },
  };
  // The order matters: the grandchild goes under other before other goes under parent, so that
  // second change reaches it through an ancestor. A change of parent counts even though these
  // calls keep the world pose.
  for (size_t i = 0; i < changes.size(); ++i) {
    changes[i]();
    EXPECT_TRUE(changed()) << "change " << i;
  }
}

}  // namespace
TEST_F(Transforms, SiblingOrderSurvivesDetachesMovesAndLookups) {
  Transform* root = &GameObject::Create("root")->transform();
  std::vector<Transform*> kids;
  for (const char* name : {"a", "b", "c", "d", "e"}) kids.push_back(&GameObject::Create(name, root)->transform());
  auto names = [&] {
    std::string out;
    for (Transform* t : root->Children()) out += t->gameObject().Name();
    return out;
  };
  // The gaps must close: without b and d the order is a, c, e, and e's index drops from 4 to 2.
  kids[1]->SetParent(nullptr);  // from the middle
  kids[3]->SetParent(parent);
  EXPECT_EQ(root->ChildCount(), 3);
  EXPECT_EQ(names(), "ace");
  EXPECT_EQ(kids[4]->SiblingIndex(), 2);
  EXPECT_EQ(root->GetChild(1), kids[2]);
  EXPECT_EQ(root->Find("e"), kids[4]);
  kids[4]->SetAsFirstSibling();
  EXPECT_EQ(names(), "eac");
  // A new child joins at the end, giving eacb. The index counts places after the moved child is
  // taken out, so e at 2 lands between c and b.
  kids[1]->SetParent(root);
  kids[4]->SetSiblingIndex(2);
  EXPECT_EQ(names(), "aceb");
  EXPECT_EQ(kids[1]->SiblingIndex(), 3);
  kids[0]->SetAsLastSibling();
  EXPECT_EQ(names(), "ceba");
  // Moving every child away while walking the list moves them all.
  for (Transform* t : root->Children()) t->SetParent(parent);
  EXPECT_EQ(root->ChildCount(), 0);
  // These are the fixture's child, d from earlier on, and the four just moved.
  EXPECT_EQ(parent->ChildCount(), 6);
}

// A wall takes its bricks from one pool parent (last made, first taken) and
// hands them to block parents in block order, far from the order they were
// taken in. The work per brick must not grow with the wall.
TEST_F(Transforms, TakingBricksFromOnePoolParentStaysLinear) {
  // Builds one wall of side by side bricks and returns the sibling steps spent per brick. Counting
  // steps instead of time keeps the result independent of the machine.
  auto stepsPerBrick = [](int side) {
    Transform* pool = &GameObject::Create("pool")->transform();
    std::vector<Transform*> bricks;
    for (int i = 0; i < side * side; ++i) bricks.push_back(&GameObject::Create("brick", pool)->transform());
    std::reverse(bricks.begin(), bricks.end());  // column by column, as the wall asks for them
    // The side must be a multiple of this, or edge bricks would stay in the pool and the count of
    // 0 below would fail.
    const int block = 4;
    std::vector<Transform*> blocks;
    // The counter is a running total shared by all transforms, so only its growth from here on
    // belongs to this wall.
    const uint64_t before = Transform::SiblingSteps();
    for (int bx = 0; bx < side / block; ++bx)
      for (int by = 0; by < side / block; ++by) {
        Transform* b = &GameObject::Create("block")->transform();
        // With a side of 32 the first block takes bricks 0 to 3, 32 to 35, 64 to 67 and 96 to 99,
        // so the removals jump about in the pool's list.
        for (int x = bx * block; x < (bx + 1) * block; ++x)
          for (int y = by * block; y < (by + 1) * block; ++y) bricks[size_t(x * side + y)]->SetParent(b);
      }
    EXPECT_EQ(pool->ChildCount(), 0);
    return double(Transform::SiblingSteps() - before) / double(side * side);
  };
  const double small = stepsPerBrick(32), large = stepsPerBrick(128);  // 1 024 and 16 384 bricks
  // The large wall has 16 times the bricks. Work that grew in step with the pool would raise the
  // figure per brick about 16 times, far over the 1.5 allowed for small differences.
  EXPECT_LT(large, small * 1.5) << small << " steps per brick at 1k, " << large << " at 16k";
}

}  // namespace engine::testing
