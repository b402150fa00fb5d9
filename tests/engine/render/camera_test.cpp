/*
 * Checks how a camera maps points between world, viewport and screen, how it casts rays and which
 * camera counts as the main one, mostly against values worked out by hand. MakeCamera puts a
 * camera into the world and aims it. The projection also depends on the global screen size, so
 * tests that expect certain pixels or edges call Screen::SetSize first. Screen and viewport points
 * carry the distance along the camera's forward axis in z, which is what lets them be mapped back
 * to a single world point.
 */
#include "engine/render/camera.h"

#include <cmath>

#include <glm/gtc/constants.hpp>

#include "engine/core/game_object.h"
#include "engine/platform/screen.h"
#include "render_fixture.h"

using engine::Camera;
using engine::GameObject;

namespace {

class CameraTest : public RenderTest {
 protected:
  // The position is set first because LookAt turns the object from where it stands. The object
  // lives in the world, so the caller does not delete the returned pointer.
  Camera* MakeCamera(glm::vec3 position, glm::vec3 target, float fov = 60.0f) {
    GameObject* o = GameObject::Create("Camera");
    o->transform().SetPosition(position);
    o->transform().LookAt(target);
    Camera* c = o->AddComponent<Camera>();
    c->SetFieldOfView(fov);
    return c;
  }
};

void ExpectNear(glm::vec3 a, glm::vec3 b, float tolerance = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, tolerance);
  EXPECT_NEAR(a.y, b.y, tolerance);
  EXPECT_NEAR(a.z, b.z, tolerance);
}

TEST_F(CameraTest, WorldPointsSurviveARoundTripThroughTheScreen) {
  engine::Screen::SetSize(1080, 1920);
  Camera* camera = MakeCamera({1, 3, -10}, {0, 1.5f, 0}, 40);
  // All four points lie in front of the camera at z = -10, at quite different depths, so an error
  // in handling depth would show.
  const glm::vec3 points[] = {{0, 0, 0}, {1.5f, 2.5f, 3}, {-2, 4, -5}, {0.3f, -1, 20}};
  for (glm::vec3 p : points) {
    glm::vec3 screen = camera->WorldToScreenPoint(p);
    ExpectNear(camera->ScreenToWorldPoint(screen), p);
    glm::vec3 viewport = camera->WorldToViewportPoint(p);
    ExpectNear(camera->ViewportToWorldPoint(viewport), p);
  }
}

TEST_F(CameraTest, ScreenPointsAreBottomLeftPixelsAndZIsDistanceAlongForward) {
  engine::Screen::SetSize(540, 960);
  Camera* camera = MakeCamera({0, 0, -10}, {0, 0, 0});
  glm::vec3 center = camera->WorldToScreenPoint({0, 0, 0});
  // Half of 540 by 960 is (270, 480), and the point is 10 units in front of the camera.
  ExpectNear(center, {270, 480, 10});
  // Up in the world is up on the screen, right is right (left-handed, +z forward).
  EXPECT_GT(camera->WorldToScreenPoint({0, 1, 0}).y, 480);
  EXPECT_GT(camera->WorldToScreenPoint({1, 0, 0}).x, 270);
}

TEST_F(CameraTest, TheFieldOfViewIsVerticalAndSetsTheTopEdge) {
  engine::Screen::SetSize(540, 960);
  for (float fov : {15.0f, 40.0f, 60.0f, 90.0f}) {
    Camera* camera = MakeCamera({0, 0, 0}, {0, 0, 1}, fov);
    const float distance = 7;
    // Half the angle reaches from the centre to the top edge. At 90 degrees tan(45) is 1, so the
    // half height at distance 7 is 7.
    float halfHeight = distance * std::tan(glm::radians(fov) * 0.5f);
    glm::vec3 top = camera->WorldToViewportPoint({0, halfHeight, distance});
    EXPECT_NEAR(top.y, 1.0f, 1e-4f) << "fov " << fov;
    // The horizontal extent follows the aspect ratio.
    glm::vec3 right = camera->WorldToViewportPoint({halfHeight * camera->Aspect(), 0, distance});
    EXPECT_NEAR(right.x, 1.0f, 1e-4f) << "fov " << fov;
    engine::GameObject::Destroy(&camera->gameObject());
    // Completes the destruction now, so the next round starts without this camera.
    engine::World::FlushDestroyed();
  }
}

TEST_F(CameraTest, ANarrowScreenKeepsTheWidthOfTheReferenceAspectAndShowsMoreAboveAndBelow) {
  const float reference = 9.0f / 16.0f, distance = 7;
  // At 40 degrees this is 7 * tan(20), about 2.55, and the half width below is about 1.43.
  const float halfHeight = distance * std::tan(glm::radians(40.0f) * 0.5f);
  const float halfWidth = halfHeight * reference;
  struct Case {
    int width, height;
    float rightEdge, topEdge;  // viewport coordinates of (halfWidth, halfHeight)
  };
  // 9:16 as asked; 9:19.5 keeps the width and gains height; a wider screen keeps the height.
  for (Case c : {Case{540, 960, 1, 1}, Case{540, 1170, 1, 0.5f + 0.5f * 960.0f / 1170.0f},
                 Case{1080, 1620, 0.5f + 0.5f * reference / (1080.0f / 1620.0f), 1}}) {
    // 540x1170 has aspect 0.46, below the reference 0.5625: the width stays and the visible height
    // grows by 1170/960, so the old top edge drops to about 0.91. 1080x1620 has aspect 0.67, above
    // it: the height stays and the old right edge moves in to about 0.92.
    engine::Screen::SetSize(c.width, c.height);
    for (bool ortho : {false, true}) {
      Camera* camera = MakeCamera({0, 0, 0}, {0, 0, 1}, 40);
      camera->SetKeepWidthBelowAspect(reference);
      camera->SetOrthographic(ortho);
      // The orthographic size is half the visible height, so both projections show the same area
      // at distance 7 and share the expected values.
      camera->SetOrthographicSize(halfHeight);
      glm::vec3 corner = camera->WorldToViewportPoint({halfWidth, halfHeight, distance});
      EXPECT_NEAR(corner.x, c.rightEdge, 1e-4f) << c.width << "x" << c.height << (ortho ? " ortho" : "");
      EXPECT_NEAR(corner.y, c.topEdge, 1e-4f) << c.width << "x" << c.height << (ortho ? " ortho" : "");
      ExpectNear(camera->ViewportToWorldPoint(corner), {halfWidth, halfHeight, distance});
      // The widening affects the projection only; the field of view reads back as it was set.
      EXPECT_EQ(camera->FieldOfView(), 40.0f);
      engine::GameObject::Destroy(&camera->gameObject());
      engine::World::FlushDestroyed();
    }
  }
}

TEST_F(CameraTest, ARayThroughAScreenPointHitsTheWorldPointShownThere) {
  Camera* camera = MakeCamera({2, 5, -8}, {0, 1, 0}, 50);
  glm::vec3 target(0.7f, 1.2f, 0.4f);
  glm::vec3 screen = camera->WorldToScreenPoint(target);
  engine::Ray ray = camera->ScreenPointToRay(screen);
  EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
  glm::vec3 toTarget = target - ray.origin;
  // With a direction of length 1 the dot product is the distance along the ray to the point
  // nearest the target. That point equals the target only if the ray really passes through it.
  float along = glm::dot(toTarget, ray.direction);
  ExpectNear(ray.GetPoint(along), target, 1e-3f);
  // Through the centre, the ray runs along the camera's forward axis.
  engine::Ray center = camera->ViewportPointToRay({0.5f, 0.5f, 0});
  ExpectNear(center.direction, camera->transform().Forward(), 1e-4f);
}

TEST_F(CameraTest, AViewportRectMapsScreenPointsIntoItsOwnArea) {
  engine::Screen::SetSize(1000, 2000);
  Camera* camera = MakeCamera({0, 0, -5}, {0, 0, 0});
  // On 1000x2000 this rectangle covers x 500 to 1000 and y 500 to 1500, so its centre is (750,
  // 1000).
  camera->SetRect({0.5f, 0.25f, 0.5f, 0.5f});
  EXPECT_EQ(camera->PixelWidth(), 500);
  EXPECT_EQ(camera->PixelHeight(), 1000);
  ExpectNear(camera->WorldToScreenPoint({0, 0, 0}), {750, 1000, 5});
}

TEST_F(CameraTest, OrthographicCamerasMapSizeToTheViewportAndRoundTrip) {
  engine::Screen::SetSize(500, 1000);
  Camera* camera = MakeCamera({0, 0, -10}, {0, 0, 0});
  camera->SetOrthographic(true);
  camera->SetOrthographicSize(4);
  EXPECT_NEAR(camera->WorldToViewportPoint({0, 4, 3}).y, 1.0f, 1e-5f);
  // The aspect is 0.5, so a half height of 4 gives a half width of 2. The depth of 3 has no
  // influence on x and y here.
  EXPECT_NEAR(camera->WorldToViewportPoint({2, 0, 3}).x, 1.0f, 1e-5f);
  glm::vec3 p(1.2f, -0.7f, 6);
  ExpectNear(camera->ScreenToWorldPoint(camera->WorldToScreenPoint(p)), p);
}

TEST_F(CameraTest, MainPrefersTheCameraTaggedMainCamera) {
  EXPECT_EQ(Camera::Main(), nullptr);
  Camera* first = MakeCamera({0, 0, 0}, {0, 0, 1});
  // Without a tagged camera an untagged one will do.
  EXPECT_EQ(Camera::Main(), first);
  Camera* tagged = MakeCamera({0, 0, 0}, {0, 0, 1});
  tagged->gameObject().SetTag("MainCamera");
  EXPECT_EQ(Camera::Main(), tagged);
  // A tagged camera on an inactive object no longer counts, so the untagged one takes over again.
  tagged->gameObject().SetActive(false);
  EXPECT_EQ(Camera::Main(), first);
  first->SetEnabled(false);
  EXPECT_EQ(Camera::Main(), nullptr);
}

}  // namespace

namespace {

TEST(Screen, WindowPointsBecomeBottomLeftPixelsOnHighDensityDisplays) {
  engine::Screen::SetSize(1080, 1920, 2.0f);
  // Window points are doubled to pixels and y is flipped: (10, 0) at the top gives (20, 1920 - 0).
  glm::vec2 p = engine::Screen::FromWindowPoint(10, 0);
  EXPECT_EQ(p, glm::vec2(20, 1920));
  EXPECT_EQ(engine::Screen::FromWindowPoint(540, 960), glm::vec2(1080, 0));
  // The screen size is global and this test has no fixture, so it restores the defaults itself.
  engine::Screen::Reset();
  EXPECT_EQ(engine::Screen::Width(), engine::Screen::kDefaultWidth);
  EXPECT_EQ(engine::Screen::PixelScale(), 1.0f);
}

}  // namespace
