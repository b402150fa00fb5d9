// The renderer's quality levels: what a level turns off, and stepping down
// from measured frame times to a level that is stored.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_quality.h"
#include "engine/render/renderer.h"
#include "render_fixture.h"

namespace {

using engine::Prefs;
using engine::RenderQuality;
using engine::Renderer;

// RenderQuality is driven through static calls, so its state is reset on both sides of a test. The
// base fixture is set up first and torn down last, which keeps its environment in place around
// both resets.
class RenderQualityTest : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    RenderQuality::Reset();
  }
  void TearDown() override {
    RenderQuality::Reset();
    RenderTest::TearDown();
  }
  // Frames of `seconds` each, adding up to `total` seconds.
  static void Frames(double seconds, double total) {
    // The loop counts simulated time, not frames: 0.5 s frames over 10 s make 20 calls, at t = 0
    // up to 9.5.
    for (double t = 0; t < total; t += seconds) RenderQuality::ObserveFrame(seconds);
  }
};

TEST_F(RenderQualityTest, LevelsRunFromCheapestToBestAndOnlyTheCheapestDropsShadows) {
  const auto& levels = RenderQuality::Levels();
  ASSERT_GE(levels.size(), 2u);
  // Neighbours may be equal in a setting, so a level can differ from the one below it in just one
  // of the three.
  for (size_t i = 1; i < levels.size(); ++i) {
    EXPECT_GE(levels[i].msaaSamples, levels[i - 1].msaaSamples) << levels[i].name;
    EXPECT_GE(levels[i].shadowResolution, levels[i - 1].shadowResolution) << levels[i].name;
    EXPECT_GE(levels[i].renderScale, levels[i - 1].renderScale) << levels[i].name;
  }
  EXPECT_EQ(levels.front().shadowResolution, 0);
  EXPECT_EQ(levels.back().renderScale, 1.0f);

  engine::GameObject* cam = engine::GameObject::Create("Main Camera");
  cam->transform().SetPosition({0, 0, -10});
  cam->AddComponent<engine::Camera>();
  engine::MeshRenderer::AddTo(engine::GameObject::Create("Solid"), engine::MeshBuilder::Cube(),
                              std::make_shared<engine::Material>(engine::Shader::Lit));
  RenderQuality::Set(0);
  Renderer::RenderFrame();
  EXPECT_EQ(Renderer::Stats().shadowDrawCalls, 0);
  EXPECT_EQ(Renderer::Stats().drawCalls, 1);
  // An index past the end clamps to the best level, where the one cube is drawn into the shadow
  // map as well.
  RenderQuality::Set(99);
  EXPECT_EQ(RenderQuality::Current(), RenderQuality::Top());
  Renderer::RenderFrame();
  EXPECT_EQ(Renderer::Stats().shadowDrawCalls, 1);
}

TEST_F(RenderQualityTest, SlowFramesStepDownOneLevelAtATimeAndTheLevelIsStored) {
  RenderQuality::StartAdapting(60, RenderQuality::Top());
  EXPECT_EQ(RenderQuality::Current(), RenderQuality::Top());
  Frames(1.0 / 60, 10);   // on time
  // Frames of 15.6 ms beat the 16.7 ms budget of 60 frames a second, and being faster must not
  // change the level either.
  Frames(1.0 / 64, 10);
  Frames(0.5, 10);        // loads and hitches say nothing of the pace
  EXPECT_EQ(RenderQuality::Current(), RenderQuality::Top());
  EXPECT_FALSE(Prefs::HasKey(RenderQuality::kStoreKey));

  RenderQuality::StartAdapting(60, RenderQuality::Top());  // a fresh window
  // Frames of 33.3 ms take twice the budget. The extra 0.1 s carries the run just past one window,
  // so a single step down is expected.
  Frames(1.0 / 30, RenderQuality::kWindowSeconds + 0.1);
  EXPECT_EQ(RenderQuality::Current(), RenderQuality::Top() - 1);
  // The fallback of -1 is no level index, so a missing key cannot pass for a stored level.
  EXPECT_EQ(Prefs::GetInt(RenderQuality::kStoreKey, -1), RenderQuality::Top() - 1);
  Frames(1.0 / 20, 60);  // however slow, never below the cheapest
  EXPECT_EQ(RenderQuality::Current(), 0);
  EXPECT_EQ(Prefs::GetInt(RenderQuality::kStoreKey, -1), 0);

  // The next start takes the stored level, whatever its first guess.
  RenderQuality::Reset();
  // The guess is the top level, so a result of 0 can come only from the store, which Reset leaves
  // alone.
  RenderQuality::StartAdapting(60, RenderQuality::Top());
  EXPECT_EQ(RenderQuality::Current(), 0);
}

TEST_F(RenderQualityTest, AStoredLevelOutOfRangeIsReportedAndTheFirstGuessHolds) {
  std::vector<std::string> warnings;
  int sink = engine::Log::AddSink([&](engine::LogLevel level, std::string_view text) {
    if (level == engine::LogLevel::Warning) warnings.emplace_back(text);
  });
  Prefs::SetInt(RenderQuality::kStoreKey, 42);
  RenderQuality::StartAdapting(30, 1);
  // The sink captures a local vector by reference, so it is removed before the ASSERT below, which
  // may leave the test early.
  engine::Log::RemoveSink(sink);
  EXPECT_EQ(RenderQuality::Current(), 1);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("42"), std::string::npos);
  // At 30 frames a second, 30 ms frames are on time.
  Frames(0.030, 10);
  EXPECT_EQ(RenderQuality::Current(), 1);
}

TEST_F(RenderQualityTest, AHeldLevelIsAppliedButNeverSteppedDown) {
  // With the hold on, the stored level 2 still wins over the guess of 0, but no adapting starts.
  RenderQuality::SetHold(true);
  Prefs::SetInt(RenderQuality::kStoreKey, 2);
  RenderQuality::StartAdapting(60, 0);
  EXPECT_EQ(RenderQuality::Current(), 2);
  EXPECT_FALSE(RenderQuality::IsAdapting());
}

}  // namespace
