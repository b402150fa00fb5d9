/*
 * Runs two small display components inside an engine loop on a headless platform and reads back
 * what they did. A test sets the screen size or the component's fields, adds the component to a
 * new object, steps whole frames, then checks scale, offset and log. Screen, clock and object
 * world are global state, so the fixture clears them before the loop is built.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/main_loop.h"
#include "engine/core/routine.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/platform/screen.h"
#include "game/audio/game_object_auto_scaler.h"
#include "game/audio/offset_loop.h"

namespace game {
namespace {

class DisplayHelpersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::World::DestroyAll();
    engine::Routines::StopAll();
    engine::Time::Reset();
    engine::Screen::Reset();
    loop_ = std::make_unique<engine::MainLoop>(std::make_unique<engine::HeadlessPlatform>(false), engine::LoopOptions{});
  }
  void TearDown() override {
    loop_.reset();
    engine::Screen::Reset();
    engine::Time::Reset();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) loop_->Step();
  }
  std::unique_ptr<engine::MainLoop> loop_;
};

TEST_F(DisplayHelpersTest, TheAutoScalerShrinksObjectsOnlyOnScreensNarrowerThanNineBySixteen) {
  struct Case {
    int width, height;
    // The factor is the aspect divided by 0.5625 (9/16), capped at 1. 1080/2340 is 0.4615 and
    // gives 0.8205; 1536/2048 is 0.75, wider than the limit, so the scale stays.
    float factor;
  } cases[] = {{1080, 1920, 1.0f}, {1080, 2340, (1080.0f / 2340.0f) / 0.5625f}, {1536, 2048, 1.0f}};
  for (const Case& c : cases) {
    engine::Screen::SetSize(c.width, c.height);
    engine::GameObject* object = engine::GameObject::Create("Panel");
    object->transform().SetLocalScale({2, 3, 4});
    auto* scaler = object->AddComponent<GameObjectAutoScaler>();
    engine::LogCapture log;
    // Two frames, yet one log line and one factor: scaling on each frame would leave x at 2 *
    // 0.8205 * 0.8205 instead of 1.641.
    Frames(2);
    glm::vec3 s = object->transform().LocalScale();
    EXPECT_NEAR(s.x, 2 * c.factor, 1e-5) << c.height;
    EXPECT_NEAR(s.y, 3 * c.factor, 1e-5) << c.height;
    EXPECT_FLOAT_EQ(s.z, 4);
    EXPECT_FLOAT_EQ(scaler->currentAspect, static_cast<float>(c.width) / c.height);
    EXPECT_EQ(log.Count("camera aspect:"), 1);
    engine::GameObject::Destroy(object);
    Frames(1);
  }
}

TEST_F(DisplayHelpersTest, OnANineByNineteenAndAHalfScreenAnObjectShrinksToAbout82Percent) {
  engine::Screen::SetSize(900, 1950);
  engine::GameObject* object = engine::GameObject::Create("Wall");
  object->AddComponent<GameObjectAutoScaler>();
  engine::LogCapture log;
  Frames(1);
  EXPECT_NEAR(object->transform().LocalScale().x, 0.8205f, 1e-4);
  EXPECT_TRUE(log.Contains("camera aspect:0.461538"));
}

TEST_F(DisplayHelpersTest, TheOffsetLoopRunsLinearlyToItsTargetAndStartsOverFromTheFirstOffset) {
  glm::vec2 material{0.2f, 0.5f};
  engine::GameObject* belt = engine::GameObject::Create("Belt");
  auto* loop = belt->AddComponent<OffsetLoop>();
  loop->iterationTimeInSecond = 2;
  // Both lambdas hold the local by reference, so it has to outlive the frames stepped below.
  loop->SetTextureOffset([&] { return material; }, [&](glm::vec2 v) { material = v; });

  Frames(60);  // one second: half way
  EXPECT_NEAR(material.x, 0.6f, 1e-4);
  EXPECT_NEAR(material.y, 0.25f, 1e-4);
  // 135 frames make 2.25 s. Less one lap of 2 s, 0.25 s remain, which is 0.125 of a lap: x is 0.2
  // + 0.8 * 0.125 = 0.3 and y is 0.4375.
  Frames(75);  // 2.25 s: a quarter of the way into the second lap
  EXPECT_NEAR(material.x, 0.2f + 0.8f * 0.125f, 1e-4);
  EXPECT_NEAR(material.y, 0.5f - 0.5f * 0.125f, 1e-4);
  EXPECT_EQ(loop->CurrentOffset(), material);
}

TEST_F(DisplayHelpersTest, AnOffsetLoopWithoutAMaterialSaysSoAndDoesNothing) {
  engine::GameObject* belt = engine::GameObject::Create("Belt");
  auto* loop = belt->AddComponent<OffsetLoop>();
  engine::LogCapture log;
  Frames(10);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "offset loop: Belt has no material to scroll"));
  EXPECT_EQ(loop->CurrentOffset(), glm::vec2(0.0f));
}

}  // namespace
}  // namespace game
