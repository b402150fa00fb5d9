/*
 * Builds the demo scene by its registered name and checks that it moves without input: after half
 * a second the blade has turned and both particle systems hold live particles. The fixture
 * installs a fresh UI system and registers the builder before the test loads the scene by that
 * name.
 */
#include "app/demo_scene.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "engine/render/particle_system.h"
#include "engine/ui/ui_system.h"
#include "support/services_fixture.h"

namespace {

class DemoSceneTest : public testsupport::ServicesTest {
 protected:
  void SetUp() override {
    ServicesTest::SetUp();
    engine::UiSystem::Reset();
    engine::UiSystem::Install();
    engine::SceneManager::RegisterBuilder(app::kDemoSceneName, app::BuildDemoScene);
  }
  void TearDown() override {
    engine::UiSystem::Reset();
    ServicesTest::TearDown();
  }
};

TEST_F(DemoSceneTest, TheShowcaseMachineComesAliveWithASpinningBladeSparksAndCoins) {
  engine::SceneManager::LoadSceneNow(app::kDemoSceneName);
  driver().Step();
  engine::GameObject* blade = engine::GameObject::Find("SawHead/SawBlade");
  ASSERT_NE(blade, nullptr);
  ASSERT_NE(engine::GameObject::Find("CrusherMount/Magnet"), nullptr);
  ASSERT_NE(engine::GameObject::Find("Wall"), nullptr);
  auto* sparks = engine::GameObject::Find("SawHead/Sparks")->GetComponent<engine::ParticleSystem>();
  auto* coins = engine::GameObject::Find("CrusherMount/CoinBurst")->GetComponent<engine::ParticleSystem>();
  const glm::quat before = blade->transform().LocalRotation();
  driver().StepSeconds(0.5);
  // For a turn by angle a, the two unit quaternions differ by 2 sin(a/4), so 0.01 asks for a
  // little over one degree.
  EXPECT_GT(glm::length(blade->transform().LocalRotation() - before), 0.01f);
  EXPECT_GT(sparks->ParticleCount(), 0);
  EXPECT_GT(coins->ParticleCount(), 0);
}

}  // namespace
