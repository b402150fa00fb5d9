/*
 * Plays the star row's rise frame by frame and checks which stars are lit at chosen moments. The
 * fixture builds a row of three stars by hand, each with an inactive "On" image and a particle
 * component. A test then starts SetStarValue as a coroutine, advances the driver's clock and
 * compares Lit() with the expected pattern. Tweens are held globally, so they are killed before
 * and after each test.
 */
#include "game/hud/star_panel.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_factory.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_particles.h"
#include "game/hud/star_script.h"
#include "support/frame_driver.h"

namespace {

class StarPanelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    driver = std::make_unique<testsupport::FrameDriver>();
    engine::TweenManager::Install();
    engine::TweenManager::KillAll();
    engine::GameObject* row = engine::GameObject::Create("Stars");
    panel = row->AddComponent<game::StarPanel>();
    for (int i = 0; i < 3; ++i) {
      engine::GameObject* object = engine::GameObject::Create("Star", &row->transform());
      auto* star = object->AddComponent<game::StarScript>();
      star->on = engine::UiFactory::CreateImage("On", &object->transform());
      star->on->gameObject().SetActive(false);
      engine::RectTransform* burst = engine::UiFactory::CreateRect("Burst", &object->transform());
      star->particle = burst->gameObject().AddComponent<engine::UiParticles>();
      panel->starScripts.push_back(star);
    }
  }
  void TearDown() override {
    engine::TweenManager::KillAll();
    driver.reset();
  }
  std::vector<bool> Lit() const {
    std::vector<bool> lit;
    for (game::StarScript* star : panel->starScripts) lit.push_back(star->on->gameObject().ActiveSelf());
    return lit;
  }

  std::unique_ptr<testsupport::FrameDriver> driver;
  game::StarPanel* panel = nullptr;
};

TEST_F(StarPanelTest, RisesAfterHalfASecondLightingTheStarsReachedInTurn) {
  panel->StartCoroutine(panel->SetStarValue(2));
  // The checks at 0.45 s and 0.55 s bracket the half-second delay. By 2.05 s the rise has passed
  // the second star and must have stopped short of the third.
  driver->StepSeconds(0.45);
  EXPECT_EQ(Lit(), (std::vector<bool>{false, false, false}));
  driver->StepSeconds(0.1);
  EXPECT_EQ(Lit(), (std::vector<bool>{true, false, false}));
  driver->StepSeconds(1.5);
  EXPECT_EQ(Lit(), (std::vector<bool>{true, true, false}));
  // Each lit star popped in to its full size.
  EXPECT_FLOAT_EQ(panel->starScripts[1]->on->transform().LocalScale().x, 1.0f);
}

TEST_F(StarPanelTest, NoStarOrMoreStarsThanTheRowHoldsChangeNothing) {
  // Zero and four lie just outside the one to three stars the row can show. Both run on the same
  // panel, so the second count also relies on the first having left no star lit.
  for (int count : {0, 4}) {
    SCOPED_TRACE(count);
    panel->StartCoroutine(panel->SetStarValue(count));
    driver->StepSeconds(2);
    EXPECT_EQ(Lit(), (std::vector<bool>{false, false, false}));
    for (game::StarScript* star : panel->starScripts) EXPECT_FALSE(star->particle->IsAlive());
  }
}

}  // namespace
