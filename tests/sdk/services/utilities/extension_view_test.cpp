/*
 * Checks the visibility and screen position helpers against a main camera with a known field of
 * view, which SetUp places before each test.
 */
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "sdk/services/utilities/extension.h"
#include "support/services_world_fixture.h"

namespace sdk {
namespace {

class ExtensionViewTest : public testing_support::ServicesWorldTest {
 protected:
  void SetUp() override {
    ServicesWorldTest::SetUp();
    engine::GameObject* object = engine::GameObject::Create("Main Camera");
    object->SetTag("MainCamera");
    object->AddComponent<engine::Camera>()->SetFieldOfView(60);
  }
};

TEST_F(ExtensionViewTest, APointIsVisibleOnlyStrictlyInsideTheMainCameraView) {
  // The camera looks along +z from the origin. With 60 degrees its half-extent at depth 5 is 5 *
  // tan(30), about 2.9, so the centre point is inside and 50 is far outside.
  EXPECT_TRUE(Extension::isVisible({0, 0, 5}));
  EXPECT_FALSE(Extension::isVisible({0, 0, -5}));   // behind the camera
  EXPECT_FALSE(Extension::isVisible({50, 0, 5}));   // far to the right
  EXPECT_FALSE(Extension::isVisible({0, -50, 5}));  // far below
}

TEST_F(ExtensionViewTest, ScreenPositionWithoutARectIsTheCameraScreenPoint) {
  engine::GameObject* plain = engine::GameObject::Create("plain");
  glm::vec2 centre = Extension::ToScreenPos(plain->transform(), {0, 0, 5});
  engine::Camera* cam = engine::Camera::Main();
  // A point on the view axis lands mid-screen; one pixel of tolerance absorbs rounding.
  EXPECT_NEAR(centre.x, cam->PixelWidth() / 2.0f, 1.0f);
  EXPECT_NEAR(centre.y, cam->PixelHeight() / 2.0f, 1.0f);
  EXPECT_EQ(Extension::ToRectTransform(plain->transform()), nullptr);
}

}  // namespace
}  // namespace sdk
