/*
 * Steers the saw on a small rig and checks the rules for its position, its friction and its
 * running sound. Movement rules are tested one HandleMovement() call at a time, with the frame
 * length chosen by the test; whatever depends on time or on the whole update loop goes through the
 * frame driver. Friction depends on the values in UpgrapeInfo and on the stored power level, so
 * tests set both before InitParam() or an event recomputes it.
 */
#include "game/saw/saw_movement.h"

#include <memory>
#include <vector>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "engine/audio/audio_device.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/physics/physics_world.h"
#include "game/audio/audio_manager.h"
#include "game/boosters/booster_type.h"
#include "game/economy/upgrape_info.h"
#include "game/events/event_dispatcher.h"
#include "game/state/playerprefs_manager.h"
#include "saw_rig.h"
#include "support/frame_driver.h"

namespace game {
namespace {

using P = PlayerprefsManager;

class SawMovementTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::AudioDevice::Reset();
    engine::PhysicsWorld::Reset();
    driver_ = std::make_unique<testsupport::FrameDriver>();
    rig_ = game_testing::SawRig::Build({0, 0, 0}, 2);  // reach 1.8
  }
  // The objects go first, while the driver, the physics world and the audio device they may still
  // refer to exist.
  void TearDown() override {
    engine::World::DestroyAll();
    driver_.reset();
    engine::PhysicsWorld::Reset();
    engine::AudioDevice::Reset();
  }
  // One frame of `seconds` on the steering point alone.
  void SteerFor(float seconds, glm::vec2 direction) {
    // No other update or physics step runs, so isHit and the frictions stay as the test set them
    // until HandleMovement() reads them.
    rig_.steering->SetHeld(direction);
    engine::Time::BeginFrame(seconds);
    rig_.movement->HandleMovement();
  }
  SawMovement& Movement() { return *rig_.movement; }

  std::unique_ptr<testsupport::FrameDriver> driver_;
  game_testing::SawRig rig_;
};

TEST_F(SawMovementTest, FullDeflectionCoversSpeedTimesFrameTimeLessTheFriction) {
  Movement().transform().SetPosition({0.0f, 1.0f, 0.0f});
  Movement().movementSpeed = 1;
  Movement().friction = 0.25f;
  // Both frictions get the same value, so there is nothing left to ease between them within the
  // frame. The step is then 1 × 0.02 × (1 - 0.25) = 0.015.
  Movement().tempFriction = 0.25f;
  Movement().isHit = true;
  SteerFor(0.02f, {1, 0});
  EXPECT_NEAR(Movement().transform().Position().x, 0.015f, 1e-6f);
  EXPECT_FLOAT_EQ(Movement().transform().Position().y, 1.0f);
}

TEST_F(SawMovementTest, AMoveLeavingTheReachSphereEndsOnIt) {
  ASSERT_FLOAT_EQ(Movement().rodLength, 1.8f);
  // The start is √(1² + 1.45²) ≈ 1.76 from the root, just inside the reach of 1.8, so a diagonal
  // push soon leaves the sphere.
  Movement().transform().SetPosition({1.0f, 1.45f, 0.0f});
  SteerFor(0.3f, {1, 1});
  EXPECT_NEAR(glm::length(Movement().transform().Position()), 1.8f, 1e-5f);
  // Pushing on along the sphere keeps it there.
  SteerFor(0.3f, {1, 0});
  EXPECT_NEAR(glm::length(Movement().transform().Position()), 1.8f, 1e-5f);
}

TEST_F(SawMovementTest, AMoveEndingPastTheFloorBoundIsDroppedEntirely) {
  engine::GameObject* floor = engine::GameObject::Create("LowerHardBound");
  floor->transform().SetPosition({-0.5f, 0.5f, 0.0f});
  Movement().lowerHardBound = &floor->transform();
  struct Case {
    glm::vec3 from;
    glm::vec2 direction;
    bool moves;
  };
  for (Case c : {Case{{-0.45f, 1.0f, 0}, {-1, 1}, false},   // left of x, though also upwards
                 Case{{0.0f, 0.55f, 0}, {0, -1}, false},     // below y
                 Case{{-0.45f, 0.55f, 0}, {1, -0.2f}, true},  // stays above both
                 Case{{-0.5f, 0.5f, 0}, {0, 0.5f}, true}}) {  // on the bound counts as above
    Movement().transform().SetPosition(c.from);
    SteerFor(0.1f, c.direction);
    // The comparison is exact: a refused move must leave the start untouched, neither sliding
    // along the bound nor keeping the part that was allowed.
    EXPECT_EQ(Movement().transform().Position() != c.from, c.moves) << c.from.x << "," << c.from.y;
  }
}

TEST_F(SawMovementTest, OnTheGroundPullingDownKeepsTheHeightAndPushingUpLifts) {
  Movement().transform().SetPosition({0.0f, 1.0f, 0.0f});
  Movement().isGround = true;
  // Only the downward part of the push is dropped; the sideways part still moves the saw.
  SteerFor(0.1f, {0.5f, -1});
  EXPECT_FLOAT_EQ(Movement().transform().Position().y, 1.0f);
  EXPECT_GT(Movement().transform().Position().x, 0.0f);
  SteerFor(0.1f, {0, 1});
  EXPECT_GT(Movement().transform().Position().y, 1.0f);
}

TEST_F(SawMovementTest, FrictionFollowsHardnessAgainstPower) {
  UpgrapeInfo& info = UpgrapeInfo::Instance();
  info.basePower = 2;
  info.powerStep = 1;
  info.hardnessStep = 0;
  info.hardnessStepEachPeriod = 0;
  Movement().originFriction = 0.6f;
  struct Case {
    float hardness;
    int powerLevel;
    float friction;
  };
  // Power is 2 plus the level, and friction is 0.6 × hardness / power, capped at 0.6. Hardness 1
  // against 2 gives 0.3, 5 against 2 hits the cap, and 1.5 against 3 gives 0.3 again. The hardness
  // steps are zero, so baseHardness is the whole hardness.
  for (Case c : {Case{1, 0, 0.3f}, Case{5, 0, 0.6f}, Case{0, 0, 0.0f}, Case{3, 1, 0.6f}, Case{1.5f, 1, 0.3f}}) {
    info.baseHardness = c.hardness;
    P::SetPowerLevel(c.powerLevel);
    Movement().InitParam();
    EXPECT_FLOAT_EQ(Movement().friction, c.friction) << c.hardness << " against level " << c.powerLevel;
  }

  // The loop ended with hardness 1.5 and level 1; going back to 1 and 0 makes the plain friction
  // 0.3 for the events below.
  info.baseHardness = 1;
  P::SetPowerLevel(0);
  std::vector<BoosterUpdateType> effects;
  EventDispatcher::Instance()->RegisterListener(
      EventID::UpdateSawPowerEffect, EventCallback::Make(this, nullptr, [&](const EventParam& p) {
        effects.push_back(std::any_cast<BoosterUpdateType>(p));
      }));
  auto post = [](BoosterUpdateType t) { EventDispatcher::Instance()->PostEvent(EventID::UpgrapeSawPower, t); };
  post(BoosterUpdateType::CheckLevel);
  EXPECT_FLOAT_EQ(Movement().friction, 0.3f);
  post(BoosterUpdateType::ActiveTemp);  // no camera in the scene: the effect follows at once
  EXPECT_FLOAT_EQ(Movement().friction, 0.3f * 0.85f);
  post(BoosterUpdateType::DeactiveTemp);
  EXPECT_FLOAT_EQ(Movement().friction, 0.3f);
  post(BoosterUpdateType::IncreaseLevel);
  EXPECT_EQ(P::PowerLevel(), 1);
  // Level 1 makes the power 3, so friction falls to 0.6 × 1 / 3 = 0.2.
  EXPECT_FLOAT_EQ(Movement().friction, 0.2f);
  // Each post is passed on once as an effect event, with its type unchanged and in the same order.
  EXPECT_EQ(effects, (std::vector<BoosterUpdateType>{BoosterUpdateType::CheckLevel, BoosterUpdateType::ActiveTemp,
                                                     BoosterUpdateType::DeactiveTemp,
                                                     BoosterUpdateType::IncreaseLevel}));
}

TEST_F(SawMovementTest, CuttingSlowsTheArmUntilFrictionTimeAfterTheLastCut) {
  Movement().transform().SetPosition({0.0f, 1.0f, 0.0f});
  Movement().friction = 0.5f;
  rig_.steering->SetHeld({1, 0});
  Movement().isHit = true;
  Movement().ResetFriction();
  driver_->StepSeconds(1.0);
  float slowed = Movement().tempFriction;
  EXPECT_GT(slowed, 0.15f);
  EXPECT_TRUE(Movement().isHit);
  Movement().ResetFriction();  // another cut pushes the end out
  // The first cut is now 2.5 s old and the second 1.5 s. At 2.1 s after the second the slowdown is
  // over, so if the second cut had not moved the end, it would have come before this point.
  driver_->StepSeconds(1.5);
  EXPECT_TRUE(Movement().isHit);
  driver_->StepSeconds(0.6);
  EXPECT_FALSE(Movement().isHit);
  // tempFriction eases back instead of dropping when isHit clears, so it gets more time before it
  // is checked.
  driver_->StepSeconds(3.0);
  EXPECT_LT(Movement().tempFriction, 0.15f);
}

TEST_F(SawMovementTest, ReleasingTheJoystickPausesTheRunSoundAndTouchingResumesItAtTheEffectsVolume) {
  AudioManager::SetSfxVolume(0.4f);
  Movement().transform().SetPosition({0.0f, 1.0f, 0.0f});
  rig_.steering->SetHeld({0, 1});
  driver_->Step();
  ASSERT_TRUE(rig_.runSound->IsPlaying());
  EXPECT_FLOAT_EQ(rig_.runSound->Volume(), 0.4f);
  rig_.steering->SetHeld({0, 0});
  driver_->Step();
  EXPECT_FALSE(rig_.runSound->IsPlaying());
  // Changed while the sound is paused, so the new volume has to be picked up on resuming.
  AudioManager::SetSfxVolume(0.7f);
  rig_.steering->SetHeld({-1, 0});
  driver_->Step();
  EXPECT_TRUE(rig_.runSound->IsPlaying());
  EXPECT_FLOAT_EQ(rig_.runSound->Volume(), 0.7f);
}

TEST_F(SawMovementTest, AHiddenJoystickSteersNothing) {
  Movement().transform().SetPosition({0.0f, 1.0f, 0.0f});
  rig_.steering->SetHeld({1, 0});
  // The held direction stays set; hiding the object alone must keep it from reaching the saw.
  rig_.steering->gameObject().SetActive(false);
  driver_->Step(10);
  EXPECT_FLOAT_EQ(Movement().transform().Position().x, 0.0f);
  rig_.steering->gameObject().SetActive(true);
  int id = rig_.steering->AddSource([] { return glm::vec2(0.8f, 0.5f); });
  EXPECT_FLOAT_EQ(rig_.steering->Horizontal(), 1.0f);  // summed, clamped
  EXPECT_FLOAT_EQ(rig_.steering->Vertical(), 0.5f);
  rig_.steering->RemoveSource(id);
  EXPECT_FLOAT_EQ(rig_.steering->Horizontal(), 1.0f);
  // At 1.0 the clamp hides whether the source is really gone. With 0.2 held, a source still adding
  // 0.8 would give 1.0 again.
  rig_.steering->SetHeld({0.2f, 0});
  EXPECT_FLOAT_EQ(rig_.steering->Horizontal(), 0.2f);
}

}  // namespace
}  // namespace game
