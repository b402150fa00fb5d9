/*
 * Runs the saw inside a loaded level and checks cutting, ground contact, steering and both
 * upgrades. SawRig supplies the arm, solver, blade and steering point, and the fixture builds it
 * inside the level's load callback, next to a joint pool the arm grows from. Tests then step the
 * simulation and compare the controller's breakBrick count with the state of the bricks. Upgrades
 * are not called directly but posted through EventDispatcher, with stored levels kept in
 * PlayerprefsManager, so a test sets those levels before it posts.
 */
#include "game/saw/saw_script.h"

#include <algorithm>
#include <vector>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/ik/fabrik.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/tween/tween_manager.h"
#include "game/bricks/brick_field.h"
#include "game/bricks/brick_script.h"
#include "game/bricks/pool_manager.h"
#include "game/camera/camera_controller.h"
#include "game/economy/upgrape_info.h"
#include "game/events/event_dispatcher.h"
#include "game/level_fixture.h"
#include "game/saw/arm_script.h"
#include "game/state/playerprefs_manager.h"
#include "saw_rig.h"

namespace game {
namespace {

using P = PlayerprefsManager;
using game_testing::SawRig;

// A 10 x 10 wall from (1, 2) to (1.9, 2.9), the saw's root below it.
class SawScriptTest : public game_testing::LevelTest {
 protected:
  void SetUp() override {
    LevelTest::SetUp();
    engine::TweenManager::Install();
    UsePicture(game_testing::SolidPicture(10, 10));
  }
  // Loads the level with the blade at `blade` on an arm of `segments`.
  void LoadWithSaw(glm::vec3 blade, int segments = 2, float radius = 0.15f) {
    // As on the very first start, the level goes straight into play.
    P::SetLevel(0);
    // With 0 here the level starts playing at once. The menu test sets 1 instead, and then the
    // blade must cut nothing until SetupPlay.
    P::SetFirstOpenGame(0);
    controller_ = LoadLevel([&](engine::Scene&, GameController&) {
      // Lowers the root by the arm's length so that the blade ends up at `blade`: with 2 segments
      // and a blade at y 2.45, the root is at 0.65.
      rig_ = SawRig::Build(blade - glm::vec3(0.0f, 0.9f * static_cast<float>(segments), 0.0f), segments, radius);
      ObjectPoolPatternExample::PoolInfo joints;
      joints.poolName = "MidJoint";
      // Joints are created inactive and carry an ArmScript, which a later test uses to recognise
      // an inserted joint in the chain.
      joints.template_ = [](engine::Transform* parent) {
        engine::GameObject* joint = engine::GameObject::Create("MidJoint", parent);
        joint->SetActive(false);
        joint->AddComponent<ArmScript>();
        return joint;
      };
      joints.poolSize = 2;
      ObjectPoolPatternExample::PoolManager::Instance()->poolInfo.push_back(joints);
    });
    ASSERT_NE(controller_, nullptr);
  }
  // Counts by tag, independently of the controller, so comparing it with breakBrick shows a brick
  // counted twice or not at all.
  int Broken() const {
    int n = 0;
    for (BrickScript* brick : engine::World::FindObjectsOfType<BrickScript>(true))
      n += brick->gameObject().CompareTag(BrickScript::kBrokenTag);
    return n;
  }
  GameController* controller_ = nullptr;
  SawRig rig_;
};

TEST_F(SawScriptTest, EveryBrickTheBladeTouchesBreaksAndCountsOnce) {
  LoadWithSaw({1.45f, 2.45f, 0.0f});
  Step();
  int broken = Broken();
  // A sphere of 0.15 around the middle touches a few bricks at once.
  EXPECT_GE(broken, 4);
  EXPECT_EQ(controller_->breakBrick, broken);
  EXPECT_TRUE(rig_.movement->isHit);
  for (BrickScript* brick : engine::World::FindObjectsOfType<BrickScript>(true)) {
    if (brick->gameObject().CompareTag(BrickScript::kBrokenTag)) EXPECT_FALSE(brick->IsStanding());
  }
  // The broken bricks fall through the blade: tagged, they never count again.
  StepSeconds(0.5);
  EXPECT_EQ(controller_->breakBrick, broken);
  EXPECT_EQ(Broken(), broken);
}

TEST_F(SawScriptTest, TheBladeCutsNothingWhileTheMenuIsUp) {
  P::SetFirstOpenGame(1);
  // The root at y 0.65 plus two segments of 0.9 puts the blade at 2.45, in the middle of the wall
  // from the start.
  controller_ = LoadLevel([&](engine::Scene&, GameController&) { rig_ = SawRig::Build({1.45f, 0.65f, 0.0f}, 2); });
  ASSERT_FALSE(controller_->IsPlaying());
  StepSeconds(0.5);
  EXPECT_EQ(controller_->breakBrick, 0);
  // The blade does not move between here and the next step, so bricks it already overlapped have
  // to be cut once play begins, without a fresh entry into the trigger.
  controller_->SetupPlay(false);
  Step();
  EXPECT_GE(controller_->breakBrick, 4);
}

TEST_F(SawScriptTest, SteeringTheArmIntoTheWallCutsWhereTheBladeFollows) {
  // The arm (reach 2.7) stands below the wall, bent so the blade starts under it.
  controller_ = LoadLevel([&](engine::Scene&, GameController&) {
    rig_ = SawRig::Build({1.45f, 0.0f, 0.0f}, 3);
    rig_.Point().SetPosition({1.6f, 1.6f, 0.0f});
  });
  Step();
  // The steering point is about 1.61 from the root, within the reach of 2.7, so the solver can
  // bring the blade right onto it.
  EXPECT_NEAR(glm::distance(rig_.Blade().Position(), rig_.Point().Position()), 0.0f, 0.02f);
  EXPECT_EQ(controller_->breakBrick, 0);
  rig_.steering->SetHeld({0, 1});
  // The blade's edge meets the wall's lowest bricks (from y 1.95) after 0.2 s.
  StepSeconds(0.15);
  // The blade's top edge starts at 1.6 + 0.15 = 1.75, 0.2 below the wall. After 0.15 s at the pace
  // given above it is near 1.9.
  EXPECT_EQ(controller_->breakBrick, 0) << "still below the wall";
  StepSeconds(1.2);
  EXPECT_GT(controller_->breakBrick, 3);
  EXPECT_GT(rig_.movement->tempFriction, 0.0f);
  EXPECT_NEAR(glm::distance(rig_.Blade().Position(), rig_.Point().Position()), 0.0f, 0.02f);
  EXPECT_GT(rig_.Point().Position().y, 2.0f);
  // However long the stick is held, the point must stay within the arm's reach; otherwise the
  // blade could no longer follow it.
  EXPECT_LE(glm::distance(rig_.Point().Position(), glm::vec3(1.45f, 0.0f, 0.0f)), 2.7f + 1e-4f);
}

TEST_F(SawScriptTest, SweepingTheBladeCutsAPathAndBricksOutOfReachStand) {
  LoadWithSaw({1.0f, 2.45f, 0.0f}, 2, 0.05f);
  Step();
  for (int i = 0; i < 60; ++i) {
    // Steps of 0.015 are much shorter than the blade's radius of 0.05, so no brick is jumped over.
    // The last position is 1.885, whose edge at 1.935 reaches the final column, centred on 1.9.
    rig_.Blade().SetPosition({1.0f + 0.015f * static_cast<float>(i), 2.45f, 0.0f});
    Step();
  }
  // The row under the path is gone, the bottom and top rows stand.
  for (int x = 0; x < 10; ++x) {
    // Row 4 is centred on y 2.4 and the blade covers 2.40 to 2.50. Rows 0 and 9, at 2.0 and 2.9,
    // are far outside that band.
    EXPECT_FALSE(controller_->brickField->IsStanding(x, 4)) << x;
    EXPECT_TRUE(controller_->brickField->IsStanding(x, 0)) << x;
    EXPECT_TRUE(controller_->brickField->IsStanding(x, 9)) << x;
  }
  EXPECT_EQ(controller_->breakBrick, Broken());
}

TEST_F(SawScriptTest, AFallingBrickTaggedBrickIsCutThroughTheTrigger) {
  LoadWithSaw({0.0f, 1.0f, 0.0f});  // away from the wall
  // This brick is made by hand and has its own collider and rigid body. It starts just above the
  // blade and falls onto it, so the cut has to come from the contact.
  engine::GameObject* loose = engine::GameObject::Create("Loose");
  loose->SetTag(BrickScript::kTag);
  loose->transform().SetPosition({0.0f, 1.3f, 0.0f});
  loose->transform().SetLocalScale(glm::vec3(0.1f));
  loose->AddComponent<engine::BoxCollider>();
  loose->AddComponent<engine::Rigidbody>();
  loose->AddComponent<BrickScript>();
  ASSERT_TRUE(StepUntil([&] { return loose->CompareTag(BrickScript::kBrokenTag); }, 2.0));
  EXPECT_EQ(controller_->breakBrick, 1);
}

TEST_F(SawScriptTest, TheGroundHoldsTheArmWhileTheBladeTouchesIt) {
  LoadWithSaw({0.0f, 1.0f, 0.0f});
  engine::GameObject* ground = engine::GameObject::Create("Ground");
  ground->SetTag(SawScript::kGroundTag);
  ground->transform().SetPosition({0.0f, 0.9f, 0.0f});
  ground->AddComponent<engine::BoxCollider>()->SetSize({2.0f, 0.1f, 2.0f});
  // The slab's top is at 0.95 and the blade reaches down to 0.85, so they overlap. Moving the slab
  // away afterwards must clear the flag again.
  Step(3);
  EXPECT_TRUE(rig_.movement->isGround);
  ground->transform().SetPosition({0.0f, -5.0f, 0.0f});
  Step(3);
  EXPECT_FALSE(rig_.movement->isGround);
}

TEST_F(SawScriptTest, EachArmLengthStepInsertsOneSegmentAndLengthensTheReach) {
  LoadWithSaw({0.0f, 1.8f, 0.0f}, 2);
  float reach = rig_.movement->rodLength;
  ASSERT_NEAR(reach, 1.8f, 1e-5f);
  auto post = [](BoosterUpdateType t) { EventDispatcher::Instance()->PostEvent(EventID::UpgrapeArmLength, t); };

  post(BoosterUpdateType::CheckLevel);  // ArmLevel 0: nothing
  // Two segments make three bones, because the blade is the last bone. A check at level 0 must
  // leave that unchanged.
  EXPECT_EQ(rig_.fabrik->solver.BoneCount(), 3);
  post(BoosterUpdateType::IncreaseLevel);
  post(BoosterUpdateType::IncreaseLevel);
  // ActiveTemp changes nothing for the arm: the level, the built length and the bone count below
  // reflect only the two increases.
  post(BoosterUpdateType::ActiveTemp);
  EXPECT_EQ(P::ArmLevel(), 2);
  EXPECT_EQ(rig_.saw->armLength, 2);
  const engine::FabrikSolver& solver = rig_.fabrik->solver;
  ASSERT_EQ(solver.BoneCount(), 5);
  // Each inserted segment adds 0.9, so the reach grows from 1.8 to 3.6.
  EXPECT_NEAR(rig_.movement->rodLength, reach + 2 * 0.9f, 1e-4f);
  // The new joints must be linked into the transform hierarchy as well as the solver's chain, each
  // a child of the bone before it and 0.9 along, or moving a lower bone would not carry the rest.
  for (int i = 1; i < solver.BoneCount(); ++i) {
    EXPECT_EQ(solver.GetBone(i).transform->Parent(), solver.GetBone(i - 1).transform) << i;
    EXPECT_EQ(solver.GetBone(i).transform->LocalPosition(), glm::vec3(0.0f, 0.9f, 0.0f)) << i;
  }
  EXPECT_EQ(solver.GetBone(solver.BoneCount() - 1).transform, &rig_.Blade());
  EXPECT_NE(solver.GetBone(2).transform->gameObject().GetComponent<ArmScript>(), nullptr);

  // A stored length the arm has not caught up with is built on a check.
  P::SetArmLevel(3);
  // The first check adds the one segment that is missing; the second finds the arm up to date, so
  // the chain goes from 5 bones to 6 and not to 7.
  post(BoosterUpdateType::CheckLevel);
  post(BoosterUpdateType::CheckLevel);
  EXPECT_EQ(solver.BoneCount(), 6);
}

TEST_F(SawScriptTest, TheBladeGrowsWithTheSizeLevelAndTheBoosterGivesTheLargest) {
  LoadWithSaw({0.0f, 1.0f, 0.0f});
  UpgrapeInfo& info = UpgrapeInfo::Instance();
  // The entries are percentages that add up over the levels: level 1 gives 1.1, level 2 gives 1 +
  // 0.10 + 0.20 = 1.3, and the booster counts the whole table for 1.6.
  info.additionalSize = {0, 10, 20, 30};
  P::SetSawSizeLevel(1);
  std::vector<BoosterUpdateType> effects;
  EventDispatcher::Instance()->RegisterListener(
      EventID::UpgrapeSawSizeEffect, EventCallback::Make(this, nullptr, [&](const EventParam& p) {
        effects.push_back(std::any_cast<BoosterUpdateType>(p));
      }));
  auto post = [](BoosterUpdateType t) { EventDispatcher::Instance()->PostEvent(EventID::UpgrapeSawSize, t); };
  auto* sphere = rig_.Blade().gameObject().GetComponent<engine::SphereCollider>();
  // The trigger grows with the blade the player sees (its scale), not with
  // the square of the size.
  auto worldRadius = [&] {
    // World size is the collider's radius times the largest scale axis, so changing the radius
    // along with the scale would count the growth twice.
    glm::vec3 s = glm::abs(rig_.Blade().LossyScale());
    return sphere->Radius() * std::max({s.x, s.y, s.z});
  };
  const float startRadius = worldRadius();

  post(BoosterUpdateType::CheckLevel);
  EXPECT_NEAR(rig_.Blade().LocalScale().x, 1.1f, 1e-5f);
  EXPECT_NEAR(worldRadius(), startRadius * 1.1f, 1e-5f);
  post(BoosterUpdateType::IncreaseLevel);
  EXPECT_EQ(P::SawSizeLevel(), 2);
  EXPECT_NEAR(rig_.Blade().LocalScale().y, 1.3f, 1e-5f);
  EXPECT_FLOAT_EQ(rig_.Blade().LocalScale().z, 1.0f);  // the thickness never changes
  post(BoosterUpdateType::ActiveTemp);  // no camera: grows at once, over 0.5 s
  StepSeconds(0.6);
  EXPECT_NEAR(rig_.Blade().LocalScale().x, 1.6f, 1e-4f);
  EXPECT_NEAR(worldRadius(), startRadius * 1.6f, 1e-4f);
  // Ending the booster returns the blade to the size of its stored level, 1.3, and not to its
  // original size; the stored level was never touched.
  post(BoosterUpdateType::DeactiveTemp);
  EXPECT_NEAR(rig_.Blade().LocalScale().x, 1.3f, 1e-5f);
  EXPECT_NEAR(worldRadius(), startRadius * 1.3f, 1e-5f);
  EXPECT_EQ(P::SawSizeLevel(), 2);
  // One effect event for each of the four posts so far, including the plain check and the end of
  // the booster.
  EXPECT_EQ(effects.size(), 4u);

  // The stored level never passes the table's size.
  P::SetSawSizeLevel(4);
  // The table has four entries and the level is already 4, so a further increase must leave it
  // there.
  post(BoosterUpdateType::IncreaseLevel);
  EXPECT_EQ(P::SawSizeLevel(), 4);
}

TEST_F(SawScriptTest, AGrownBladeCutsWhatABladeOfItsShownSizeCuts) {
  const glm::vec3 centre(1.45f, 2.45f, 0.0f);
  // A blade of radius 0.1 as built, then one of 0.05 grown to twice its size.
  LoadWithSaw(centre, 2, 0.1f);
  Step();
  const int built = controller_->breakBrick;

  LoadWithSaw(centre, 2, 0.05f);
  // Read before the growth, so the comparison below shows that the larger blade really cuts more
  // and that equal counts are no accident.
  const int small = controller_->breakBrick;
  UpgrapeInfo::Instance().additionalSize = {0, 100};
  P::SetSawSizeLevel(0);
  // Level 0 to 1 adds 100 percent, which doubles the 0.05 blade to the 0.1 of the first run.
  EventDispatcher::Instance()->PostEvent(EventID::UpgrapeSawSize, BoosterUpdateType::IncreaseLevel);
  Step();
  EXPECT_NEAR(rig_.Blade().LocalScale().x, 2.0f, 1e-5f);
  EXPECT_GT(built, small);
  EXPECT_EQ(controller_->breakBrick, built);
}

TEST_F(SawScriptTest, TheSizeBoosterWaitsForTheCameraToReachTheSaw) {
  LoadWithSaw({0.0f, 1.0f, 0.0f});
  engine::GameObject* cameraObject = engine::GameObject::Create("Main Camera");
  cameraObject->transform().SetPosition({0.0f, 0.0f, -10.0f});
  auto* camera = cameraObject->AddComponent<CameraController>();
  UpgrapeInfo::Instance().additionalSize = {0, 100};
  EventDispatcher::Instance()->PostEvent(EventID::UpgrapeSawSize, BoosterUpdateType::ActiveTemp);
  Step();
  // One step after the booster starts the camera is still on its way, so the blade must have its
  // old size.
  EXPECT_FLOAT_EQ(rig_.Blade().LocalScale().x, 1.0f);
  EXPECT_TRUE(CameraController::isZoom);
  // Waits for the camera's trip and then the growth, which run one after the other, with 0.1 s to
  // spare.
  StepSeconds(camera->cameraMoveTime + SawScript::kGrowSeconds + 0.1);
  EXPECT_NEAR(rig_.Blade().LocalScale().x, 2.0f, 1e-4f);
  // The camera went to the arm the blade hangs from, and comes back.
  StepSeconds(3.0);
  EXPECT_FALSE(CameraController::isZoom);
  EXPECT_NEAR(glm::distance(cameraObject->transform().Position(), glm::vec3(0, 0, -10)), 0.0f, 1e-4f);
}

}  // namespace
}  // namespace game
