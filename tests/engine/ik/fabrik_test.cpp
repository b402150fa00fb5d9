/*
 * Solves short chains of unit-length bones with FabrikSolver and checks where the bones end up,
 * first by calling Update directly and in the last test through the FABRIK component as MainLoop
 * steps. Each test builds its bones with Chain, passes them to SetChain, sets a goal and then
 * reads world positions back from the transforms. Objects, routines, time and scenes are global
 * state, so the fixture resets them before and after each test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/main_loop.h"
#include "engine/core/routine.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/ik/fabrik.h"

namespace engine {
namespace {

class Fabrik : public ::testing::Test {
 protected:
  void SetUp() override { ResetAll(); }
  void TearDown() override { ResetAll(); }
  static void ResetAll() {
    World::DestroyAll();
    Routines::StopAll();
    Time::Reset();
    SceneManager::Reset();
  }

  // Bones one unit apart along +y, each a child of the previous one when
  // `hierarchy`, otherwise independent objects.
  static std::vector<Transform*> Chain(int count, bool hierarchy) {
    std::vector<Transform*> bones;
    for (int i = 0; i < count; ++i) {
      Transform* parent = hierarchy && i > 0 ? bones.back() : nullptr;
      GameObject* go = GameObject::Create("Bone" + std::to_string(i), parent);
      // Set after parenting and in world space, so bone i stands at (0, i, 0) in both layouts.
      go->transform().SetPosition({0, static_cast<float>(i), 0});
      bones.push_back(&go->transform());
    }
    return bones;
  }

  // Compares world positions, so it works for parented and independent bones alike. Four bones
  // give three distances to check.
  static void ExpectLengthsKept(const FabrikSolver& solver, float each) {
    for (int i = 0; i + 1 < solver.BoneCount(); ++i) {
      float d = glm::length(solver.GetBone(i + 1).transform->Position() - solver.GetBone(i).transform->Position());
      EXPECT_NEAR(d, each, 1e-3f) << "bone " << i;
    }
  }
};

TEST_F(Fabrik, AReachableTargetIsReachedWithinToleranceKeepingBoneLengths) {
  // A parented bone is carried along when its parent moves and an independent one is not, so the
  // solver has to reach the same result in both layouts.
  for (bool hierarchy : {true, false}) {
    SCOPED_TRACE(hierarchy ? "hierarchy" : "independent bones");
    auto bones = Chain(4, hierarchy);
    FabrikSolver solver;
    solver.SetChain(bones);
    solver.SetMaxIterations(30);
    solver.SetTolerance(1e-3f);
    // The goal is about 2.18 units from the root (the square root of 4.75), well inside the
    // chain's reach of 3.
    solver.SetIKPosition({1.5f, 1.5f, 0.5f});
    ASSERT_FLOAT_EQ(solver.TotalLength(), 3.0f);
    solver.Update();
    EXPECT_LE(solver.LastError(), 1e-3f);
    EXPECT_LE(glm::length(bones.back()->Position() - glm::vec3(1.5f, 1.5f, 0.5f)), 1.1e-3f);
    // Compared exactly, because the root has to stay where it was while the other bones move.
    EXPECT_EQ(bones.front()->Position(), glm::vec3(0, 0, 0));
    ExpectLengthsKept(solver, 1.0f);
    // Empties the world before the next layout builds its own Bone0 to Bone3.
    World::DestroyAll();
  }
}

TEST_F(Fabrik, AnUnreachableTargetStretchesTheChainStraightTowardsIt) {
  auto bones = Chain(4, true);
  FabrikSolver solver;
  solver.SetChain(bones);
  // Ten units away with a reach of three: the bones line up along x at 0, 1, 2 and 3, which leaves
  // the error of 10 - 3 = 7 expected below.
  solver.SetIKPosition({10, 0, 0});
  solver.Update();
  for (int i = 0; i < 4; ++i) {
    glm::vec3 p = bones[static_cast<size_t>(i)]->Position();
    EXPECT_NEAR(p.x, static_cast<float>(i), 1e-4f);
    EXPECT_NEAR(p.y, 0.0f, 1e-4f);
    EXPECT_NEAR(p.z, 0.0f, 1e-4f);
  }
  EXPECT_NEAR(solver.LastError(), 7.0f, 1e-3f);
}

TEST_F(Fabrik, SolvingFromTheRestPoseEachFrameGivesTheSameResult) {
  auto bones = Chain(3, true);
  FabrikSolver solver;
  solver.SetChain(bones);
  solver.SetIKPosition({1.0f, 1.0f, 0.0f});
  solver.Update();
  // With two unit bones and a goal 1.41 away, the middle bone could lie anywhere on a circle.
  // Drift between solves would therefore show here even while the tip stays on its goal.
  glm::vec3 first = bones[1]->Position();
  for (int i = 0; i < 5; ++i) solver.Update();
  EXPECT_NEAR(glm::length(bones[1]->Position() - first), 0.0f, 1e-5f);
}

TEST_F(Fabrik, InsertingABoneReinitialisesBetweenBothNotificationsInOrder) {
  auto bones = Chain(3, false);
  FabrikSolver solver;
  solver.SetChain(bones);
  std::vector<std::string> calls;
  float lengthAfter = 0;
  // The arm-growth pattern: chain every bone under the previous one at a
  // fixed spacing before the lengths are measured.
  solver.OnPreInitiate = [&] {
    // The hooks are set after SetChain, so the list records just the round that InsertBone starts.
    calls.push_back("pre");
    for (int i = solver.BoneCount() - 2; i >= 0; --i) {
      Transform* child = solver.GetBone(i + 1).transform;
      Transform* parent = solver.GetBone(i).transform;
      if (child->Parent() != parent) child->SetParent(parent);
      // Set after SetParent, so the offset counts from the new parent, whatever place the bone had
      // before.
      child->SetLocalPosition({0, 0.9f, 0});
    }
  };
  solver.OnPostInitiate = [&] {
    calls.push_back("post");
    lengthAfter = solver.TotalLength();
  };
  GameObject* segment = GameObject::Create("Segment");
  // The segment goes in between bones 1 and 2, and the old bone 2 moves to index 3.
  solver.InsertBone(2, &segment->transform());

  EXPECT_EQ(calls, (std::vector<std::string>{"pre", "post"}));
  EXPECT_EQ(solver.BoneCount(), 4);
  EXPECT_EQ(solver.GetBone(2).transform, &segment->transform());
  // Three gaps of 0.9 make 2.7. The old spacing of 1 would show up here if the lengths were
  // measured before the first hook ran.
  EXPECT_NEAR(lengthAfter, 3 * 0.9f, 1e-4f);
  EXPECT_NEAR(solver.TotalLength(), 2.7f, 1e-4f);
  EXPECT_EQ(segment->transform().Parent(), bones[1]);
  EXPECT_THROW(solver.InsertBone(9, &segment->transform()), std::out_of_range);
}

TEST_F(Fabrik, TheComponentSolvesInLateUpdateTowardsItsTarget) {
  MainLoop loop(std::make_unique<HeadlessPlatform>(false), LoopOptions{});
  auto bones = Chain(3, true);
  GameObject* target = GameObject::Create("Target");
  target->transform().SetPosition({1.2f, 1.2f, 0});
  auto* fabrik = bones[0]->gameObject().AddComponent<FABRIK>();
  fabrik->solver.SetChain(bones);
  fabrik->solver.SetTarget(&target->transform());
  fabrik->solver.SetMaxIterations(20);
  EXPECT_FLOAT_EQ(TotalLength(*fabrik), 2.0f);
  loop.Step();
  EXPECT_LT(glm::length(bones[2]->Position() - target->transform().Position()), 1e-3f);
  // Only the target's transform moves and the solver is not told, so the component has to read it
  // again in each step. Both goals, about 1.70 and 1.77 away, are within the reach of 2.
  target->transform().SetPosition({-0.5f, 1.5f, 0.8f});
  loop.Step();
  EXPECT_LT(glm::length(bones[2]->Position() - target->transform().Position()), 1e-3f);
}

}  // namespace
}  // namespace engine
