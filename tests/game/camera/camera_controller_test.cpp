/*
 * Drives the game camera frame by frame through its two modes: following a target with a dead
 * zone, and flying to a focus and back. While a focus lasts, isFreeLook and isZoom are set and the
 * joystick, back button and booster slots are off; the end of the flight restores them together
 * with position and field of view. The shop's focus instead stays until ZoomOutSkin. The fixture
 * supplies the lens, a joystick object and callbacks that mirror the button states.
 */
#include "game/camera/camera_controller.h"

#include <memory>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/tween/tween_manager.h"
#include "support/frame_driver.h"

namespace game {
namespace {

class CameraControllerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    driver_ = std::make_unique<testsupport::FrameDriver>();
    engine::TweenManager::Install();
    engine::Screen::Reset();
  }
  void TearDown() override {
    // Objects go first, while the driver they run under still exists.
    engine::World::DestroyAll();
    driver_.reset();
    engine::Screen::Reset();
  }
  CameraController* MakeCamera(glm::vec3 at = {0, 0, -10}) {
    engine::GameObject* object = engine::GameObject::Create("Main Camera");
    object->SetTag("MainCamera");
    object->transform().SetPosition(at);
    lens_ = object->AddComponent<engine::Camera>();
    // 40 is the resting field of view that the tests expect back after a focus.
    lens_->SetFieldOfView(40);
    auto* camera = object->AddComponent<CameraController>();
    joystick_ = engine::GameObject::Create("JoystickPanel");
    camera->joystick = joystick_;
    camera->setBackButtonInteractable = [this](bool on) { backButton_ = on; };
    camera->setBoosterSlotsInteractable = [this](bool on) { boosterSlots_ = on; };
    return camera;
  }
  engine::Transform* MakePoint(const std::string& name, glm::vec3 at) {
    engine::GameObject* object = engine::GameObject::Create(name);
    object->transform().SetPosition(at);
    return &object->transform();
  }
  void Step(int frames = 1) { driver_->Step(frames); }
  void StepSeconds(double seconds) { driver_->StepSeconds(seconds); }

  std::unique_ptr<testsupport::FrameDriver> driver_;
  engine::Camera* lens_ = nullptr;
  engine::GameObject* joystick_ = nullptr;
  bool backButton_ = true;
  bool boosterSlots_ = true;
};

TEST_F(CameraControllerTest, TheDeadZoneWidthFollowsTheScreensAspect) {
  EXPECT_FLOAT_EQ(MakeCamera()->boundX, 2.0f);
  // The size is set before the second camera is made, since boundX is read straight away without a
  // frame: 2 * 0.4615 / 0.5625 is about 1.64.
  engine::Screen::SetSize(900, 1950);  // 9 : 19.5
  EXPECT_NEAR(MakeCamera()->boundX, 2.0f * (9.0f / 19.5f) / 0.5625f, 1e-5f);
}

TEST_F(CameraControllerTest, ATargetInsideTheDeadZoneLeavesTheCameraWhereItRests) {
  CameraController* camera = MakeCamera();
  camera->target = MakePoint("SawTarget", {1.0f, 0.5f, 0.0f});
  // A floor far below the camera, so it plays no part in the first half of the test.
  camera->lowerHardBound = {-100.0f, -5.0f};
  StepSeconds(3);
  // It sinks until the target is at the dead zone's edge, plus the 0.6 pull.
  glm::vec3 rest = camera->transform().Position();
  EXPECT_NEAR(rest.x, 0.0f, 1e-5f);
  // 0.5 - 1.5 - 0.6 = -1.6; x stays 0 because the target is only 1 to the side and the zone
  // reaches 2.
  EXPECT_NEAR(rest.y, 0.5f - 1.5f - 0.6f, 1e-3f);
  camera->target->SetPosition({-1.5f, 0.5f, 0.0f});
  StepSeconds(1);
  EXPECT_NEAR(glm::distance(camera->transform().Position(), rest), 0.0f, 1e-3f);
  // Held by the floor, it stays put while the target goes down inside the zone.
  camera->lowerHardBound = {-100.0f, rest.y + 0.6f};
  camera->target->SetPosition({-1.5f, -0.5f, 0.0f});
  StepSeconds(1);
  EXPECT_NEAR(glm::distance(camera->transform().Position(), rest), 0.0f, 1e-3f);
  // Leaving it drags the camera along, the floor holds it up.
  camera->lowerHardBound = {-100.0f, 0.0f};
  camera->target->SetPosition({5.0f, -4.0f, 0.0f});
  StepSeconds(3);
  // The target ends at the right edge of the zone, 2 from the camera, and the floor of 0 less the
  // pull gives -0.6.
  EXPECT_NEAR(camera->transform().Position().x, 5.0f - 2.0f, 1e-3f);
  EXPECT_NEAR(camera->transform().Position().y, -0.6f, 1e-3f);
  EXPECT_FLOAT_EQ(camera->transform().Position().z, -10.0f);
}

TEST_F(CameraControllerTest, AFocusFliesInPlaysTheEffectHoldsAndFliesBackWithPlaySuspended) {
  CameraController* camera = MakeCamera();
  EXPECT_FLOAT_EQ(camera->totalTimeDelayInMilliseconds(), 2500.0f);
  engine::Transform* saw = MakePoint("Saw", {3.0f, 4.0f, 0.0f});
  std::vector<std::string> calls;
  camera->FocusOn(
      saw, [&] { calls.push_back("zoom"); }, [&] { calls.push_back("start"); },
      [&] { calls.push_back("complete"); });
  EXPECT_TRUE(CameraController::isZoom);
  EXPECT_FALSE(backButton_);
  EXPECT_FALSE(joystick_->ActiveSelf());
  EXPECT_FALSE(boosterSlots_);
  EXPECT_TRUE(camera->isFreeLook);
  // The start callback runs inside FocusOn itself; the zoom callback has to wait until the camera
  // arrives.
  EXPECT_EQ(calls, std::vector<std::string>{"start"});

  StepSeconds(camera->cameraMoveTime + 0.05);
  EXPECT_EQ(calls, (std::vector<std::string>{"start", "zoom"}));
  // Only x and y are taken from the focused object; the camera keeps its own depth of -10.
  EXPECT_NEAR(glm::distance(camera->transform().Position(), glm::vec3(3, 4, -10)), 0.0f, 1e-4f);
  EXPECT_FLOAT_EQ(lens_->FieldOfView(), camera->FOV);

  // Covers the hold and the flight back, with the 0.05 s from the step above as slack.
  StepSeconds(1.0 + camera->cameraMoveTime);
  EXPECT_EQ(calls.back(), "complete");
  EXPECT_NEAR(glm::distance(camera->transform().Position(), glm::vec3(0, 0, -10)), 0.0f, 1e-4f);
  EXPECT_FLOAT_EQ(lens_->FieldOfView(), 40.0f);
  EXPECT_FALSE(CameraController::isZoom);
  EXPECT_TRUE(joystick_->ActiveSelf());
  EXPECT_TRUE(boosterSlots_);
  EXPECT_FALSE(camera->isFreeLook);
  // The saved position is cleared at the end, so the next focus starts from a fresh one.
  EXPECT_EQ(camera->previosPos, CameraController::kNoPosition);
  // The back button comes back 3 s after the focus ended.
  StepSeconds(2.8);
  EXPECT_FALSE(backButton_);
  StepSeconds(0.3);
  EXPECT_TRUE(backButton_);
}

TEST_F(CameraControllerTest, TwoFocusesInQuickSuccessionReturnToWhereTheFirstBegan) {
  CameraController* camera = MakeCamera({1.0f, 2.0f, -10.0f});
  camera->FocusOn(MakePoint("Saw", {3.0f, 4.0f, 0.0f}));
  // The second focus begins while the first is still flying, so the camera is then somewhere
  // between start and saw.
  StepSeconds(0.4);
  int completed = 0;
  camera->FocusOn(MakePoint("Conveyor", {-2.0f, 1.0f, 0.0f}), {}, {}, [&] { ++completed; });
  StepSeconds(0.5);
  EXPECT_TRUE(CameraController::isZoom);
  EXPECT_FALSE(joystick_->ActiveSelf()) << "the first focus ending must not end the second";
  StepSeconds(0.5);
  EXPECT_NEAR(glm::distance(camera->transform().Position(), glm::vec3(-2, 1, -10)), 0.0f, 1e-4f);
  // By now 3 s have passed since the second focus began, more than its whole 2.5 s.
  StepSeconds(2.0);
  EXPECT_EQ(completed, 1);
  // The return goes to (1, 2), where the first focus began; saving the position anew at the second
  // one would strand the camera at a point in mid-flight.
  EXPECT_NEAR(glm::distance(camera->transform().Position(), glm::vec3(1, 2, -10)), 0.0f, 1e-4f);
  EXPECT_FLOAT_EQ(camera->FieldOfView(), 40.0f);
  EXPECT_FALSE(CameraController::isZoom);
  EXPECT_TRUE(joystick_->ActiveSelf());
}

TEST_F(CameraControllerTest, TheShopFramesASkinUntilItLetsGo) {
  CameraController* camera = MakeCamera({0.0f, 1.0f, -10.0f});
  camera->target = MakePoint("SawTarget", {0.0f, 1.0f, 0.0f});
  bool started = false;
  // The 0.5 lowers the camera below the object, so 3.0 becomes 2.5, and the object's own depth of
  // 5 is ignored.
  camera->FocusOnSkin(0.5f, MakePoint("Bucket", {2.0f, 3.0f, 5.0f}), {}, [&] { started = true; });
  EXPECT_TRUE(started);
  EXPECT_FALSE(CameraController::isZoom);
  EXPECT_TRUE(camera->isFreeLook);
  // Longer than a whole normal focus, to show that this one doesn't end by itself. The follow
  // target is set all the while and must not pull the camera away.
  StepSeconds(3);
  EXPECT_NEAR(glm::distance(camera->transform().Position(), glm::vec3(2.0f, 2.5f, -10.0f)), 0.0f, 1e-4f);
  EXPECT_FLOAT_EQ(camera->FieldOfView(), camera->FOV);
  camera->ZoomOutSkin();
  EXPECT_FALSE(camera->isFreeLook);
  // With isFreeLook off, following would resume and draw the camera down from y = 1, as the
  // dead-zone test shows.
  camera->target = nullptr;  // keep the follow step out of the comparison
  StepSeconds(1);
  EXPECT_NEAR(glm::distance(camera->transform().Position(), glm::vec3(0.0f, 1.0f, -10.0f)), 0.0f, 1e-4f);
  EXPECT_FLOAT_EQ(camera->FieldOfView(), 40.0f);
}

}  // namespace
}  // namespace game
