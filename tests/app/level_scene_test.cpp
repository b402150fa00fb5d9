#include "app/scenes/main_game_scene.h"

#include "app/object_tree.h"

#include <gtest/gtest.h>

#include <optional>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/ik/fabrik.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_system.h"
#include "game/events/event_dispatcher.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "game/boosters/booster_controller.h"
#include "game/bricks/brick_field.h"
#include "game/bricks/brick_script.h"
#include "game/line/magnet.h"
#include "game/line/roller.h"
#include "game/saw/saw_movement.h"
#include "game/saw/saw_script.h"
#include "game/state/playerprefs_manager.h"
#include "level_scene_fixture.h"
#include "support/wall_bricks.h"

namespace {

using game::BoosterType;
using game::BrickScript;

class LevelSceneAssemblyTest : public app_testing::LevelSceneTest {};

TEST_F(LevelSceneAssemblyTest, EveryPartOfTheMachineIsThereAndDrawn) {
  AddLevel(app_testing::SolidPicture(10, 10));
  game::GameController* controller = Load();
  ASSERT_NE(controller, nullptr);
  EXPECT_EQ(controller->totalBrick, 100);
  for (const char* name : {"Main Camera", "Directional Light", "Machine", "Arm", "Roller", "Magnet", "Crusher",
                           "Ground", "SawTarget", "BoosterController", "Wall"})
    EXPECT_NE(engine::GameObject::Find(name), nullptr) << name;
  ASSERT_NE(controller->sawScript(), nullptr);
  EXPECT_NE(engine::GameObject::Find("Roller")->GetComponent<engine::MeshRenderer>(), nullptr);
  // Standing bricks are drawn by their blocks only: 100 bricks in 4 blocks.
  EXPECT_EQ(controller->blockCombinedDic.size(), 4u);
  EXPECT_TRUE(testsupport::BrickAt(*controller, 0, 0)->gameObject().GetComponents<engine::MeshRenderer>().empty());
  // The arm reaches as far as its bones.
  auto* movement = engine::World::FindObjectOfType<game::SawMovement>();
  EXPECT_NEAR(movement->rodLength, 4 * 0.9f, 1e-3f);
}

TEST_F(LevelSceneAssemblyTest, TheSawWaitsClearOfTheWallSoNothingBreaksBeforePlay) {
  // A wall wide and tall enough to stand where the arm's root would hold the blade.
  for (int sizeLevel : {0, 20}) {
    AddLevel(app_testing::SolidPicture(30, 12));
    game::PlayerprefsManager::SetFirstOpenGame(1);
    // The saw size is stored before Load, so the scene is assembled with it.
    game::PlayerprefsManager::SetSawSizeLevel(sizeLevel);
    game::GameController* controller = Load();
    ASSERT_NE(controller, nullptr);
    // If play had already begun, the saw could break bricks rightly and the zeros below would
    // prove nothing.
    ASSERT_FALSE(controller->IsPlaying());
    Step(120);
    EXPECT_EQ(controller->breakBrick, 0) << "saw size level " << sizeLevel;
    EXPECT_EQ(game::PlayerprefsManager::Dollar(), 0.0f) << "saw size level " << sizeLevel;
  }
}

TEST_F(LevelSceneAssemblyTest, BrokenBricksRideTheRollerIntoTheMagnet) {
  AddLevel(app_testing::SolidPicture(6, 3));
  game::GameController* controller = Load();
  auto* magnet = engine::World::FindObjectOfType<game::Magnet>();
  for (BrickScript* brick : testsupport::StandingBricks(*controller)) {
    brick->Hit();
    brick->gameObject().SetTag(BrickScript::kBrokenTag);
    controller->breakBrick += 1;
  }
  ASSERT_TRUE(StepUntil([&] { return magnet->crashedCount >= 17; }, 30));
  EXPECT_GT(game::PlayerprefsManager::Dollar(), 0.0f);
}

// Bricks that settle on the running belt ride it as kinematic bodies at the
// belt's speed, and are let go before its end: the magnet takes them as it
// takes loose bricks (once more than 95 % of the wall is in, the level ends
// and the magnet takes no more; a brick may also bounce off the line).
TEST_F(LevelSceneAssemblyTest, SettledBricksRideTheBeltAtItsSpeedAndAreLetGoBeforeTheMagnet) {
  AddLevel(app_testing::SolidPicture(40, 2));  // wide: most bricks land far from the belt's end
  game::GameController* controller = Load();
  auto* magnet = engine::World::FindObjectOfType<game::Magnet>();
  auto* roller = engine::World::FindObjectOfType<game::Roller>();
  ASSERT_NE(roller, nullptr);
  const std::vector<BrickScript*> bricks = testsupport::StandingBricks(*controller);
  for (BrickScript* brick : bricks) controller->sawScript()->Cut(brick->gameObject());
  BrickScript* rider = nullptr;
  ASSERT_TRUE(StepUntil(
      [&] {
        for (BrickScript* brick : bricks)
          if (brick->ridesBelt) rider = brick;
        return rider != nullptr;
      },
      10));
  EXPECT_TRUE(rider->rb->IsKinematic());
  const float x0 = rider->transform().Position().x;
  Step(30);
  if (rider->ridesBelt)
    EXPECT_NEAR(rider->transform().Position().x, x0 - roller->speedRoller * 0.5f, 0.02f) << "half a second at belt speed";
  const int total = static_cast<int>(bricks.size());
  StepUntil([&] { return magnet->crashedCount >= total; }, 60);
  EXPECT_GE(magnet->crashedCount, total - 4);
  for (BrickScript* brick : bricks) {
    EXPECT_FALSE(brick->ridesBelt);
    EXPECT_FALSE(brick->rb->IsKinematic());
  }
}

// The front rail is too thin to hold a brick: one that lands on it, even a
// little off its middle, tips onto the belt (or off the line) instead of
// waiting there for ever.
TEST_F(LevelSceneAssemblyTest, ABrickLandingOnTheFrontRailDoesNotStayThere) {
  AddLevel(app_testing::SolidPicture(8, 1));
  game::GameController* controller = Load();
  engine::GameObject* rail = engine::GameObject::Find("FrontRail");
  ASSERT_NE(rail, nullptr);
  const glm::vec3 top = rail->transform().Position() + glm::vec3(0, 0.1f, 0);
  std::vector<BrickScript*> dropped;
  int i = 0;
  for (BrickScript* brick : testsupport::StandingBricks(*controller)) {
    controller->sawScript()->Cut(brick->gameObject());
    // A little apart along the rail, each a centimetre or two off its middle (either side) and tilted
    // a few degrees, as a brick that bounced there comes.
    const float across = (i % 2 ? 1.0f : -1.0f) * (0.01f + 0.003f * static_cast<float>(i % 4));
    brick->rb->SetPosition(top + glm::vec3(0.15f * static_cast<float>(i), 0, across));
    brick->rb->SetRotation(glm::quat(glm::radians(glm::vec3(3.0f * static_cast<float>(i % 3) - 3.0f, 0, 2.0f))));
    ++i;
    brick->rb->SetVelocity(glm::vec3(0));
    dropped.push_back(brick);
  }
  Step(180);
  for (BrickScript* brick : dropped) {
    if (!brick->gameObject().ActiveSelf()) continue;  // collected or lost
    const glm::vec3 p = brick->transform().Position();
    EXPECT_FALSE(std::abs(p.z - top.z) < 0.05f && p.y > top.y - 0.08f)
        << "a brick rests on the rail at " << p.x << " " << p.y << " " << p.z;
  }
}

// Nor does the drum over the belt hold the bricks that fall on its top.
TEST_F(LevelSceneAssemblyTest, ABrickLandingOnTheDrumDoesNotStayThere) {
  AddLevel(app_testing::SolidPicture(8, 1));
  game::GameController* controller = Load();
  engine::GameObject* drum = engine::GameObject::Find("Unjammer");
  ASSERT_NE(drum, nullptr);
  const glm::vec3 top = drum->transform().Position() + glm::vec3(0, 0.2f, 0);
  std::vector<BrickScript*> dropped;
  int i = 0;
  for (BrickScript* brick : testsupport::StandingBricks(*controller)) {
    controller->sawScript()->Cut(brick->gameObject());
    // Flat, along the drum, a little to either side of its middle.
    const float aside = (i % 2 ? 1.0f : -1.0f) * 0.005f * static_cast<float>(i % 3);
    brick->rb->SetPosition(top + glm::vec3(aside, 0, -0.2f + 0.09f * static_cast<float>(i)));
    brick->rb->SetRotation(glm::quat(1, 0, 0, 0));
    brick->rb->SetVelocity(glm::vec3(0));
    dropped.push_back(brick);
    ++i;
  }
  Step(180);
  for (BrickScript* brick : dropped) {
    if (!brick->gameObject().ActiveSelf()) continue;  // collected or lost
    const glm::vec3 p = brick->transform().Position();
    EXPECT_FALSE(std::abs(p.x - top.x) < 0.12f && p.y > top.y - 0.15f)
        << "a brick rests on the drum at " << p.x << " " << p.y << " " << p.z;
  }
}

TEST_F(LevelSceneAssemblyTest, BoosterBricksCutInOneStepAreAnnouncedInThreeFrames) {
  game::PictureInfo& info = AddLevel(app_testing::SolidPicture(6, 6));
  info.boosterPosition[BoosterType::Treadmill].lstPos = {{0, 0}};
  info.boosterPosition[BoosterType::Multiplier].lstPos = {{1, 0}};
  info.boosterPosition[BoosterType::Size].lstPos = {{0, 1}};
  game::GameController* controller = Load();
  auto* boosters = engine::World::FindObjectOfType<game::BoosterController>();
  std::vector<std::pair<long, BrickScript*>> announced;
  boosters->onActiveBooster = [&](BrickScript* b) { announced.push_back({engine::Time::FrameCount(), b}); };

  // The saw drops onto the wall's corner: one step takes all three.
  auto* movement = engine::World::FindObjectOfType<game::SawMovement>();
  movement->transform().SetPosition({0.05f, 0.05f, 0.0f});
  ASSERT_TRUE(StepUntil([&] { return announced.size() == 3; }, 2));
  EXPECT_FALSE(controller->brickField->IsStanding(0, 0));
  EXPECT_FALSE(controller->brickField->IsStanding(1, 0));
  EXPECT_FALSE(controller->brickField->IsStanding(0, 1));
  EXPECT_EQ(announced[0].second->position, glm::vec2(0, 0));
  EXPECT_EQ(announced[1].first, announced[0].first + 1);
  EXPECT_EQ(announced[2].first, announced[1].first + 1);
}

// Taking the power or the size booster flies the camera to the blade and
// narrows the view before the blade's effect plays: the blade must be in
// that close-up, wherever the arm holds it.
TEST_F(LevelSceneAssemblyTest, ABoosterCloseUpFramesTheBladeWhereverTheArmHoldsIt) {
  struct Case {
    game::EventID booster, effect;
  };
  const Case boosters[] = {{game::EventID::UpgrapeSawPower, game::EventID::UpdateSawPowerEffect},
                           {game::EventID::UpgrapeSawSize, game::EventID::UpgrapeSawSizeEffect}};
  // Where the blade is held, from the arm's root: far out, high, low, close in.
  const glm::vec2 holds[] = {{-3.3f, 0.8f}, {-2.0f, 2.8f}, {-2.8f, -0.8f}, {-1.4f, 1.0f}, {0.6f, 3.2f}};
  for (const Case& c : boosters)
    for (const glm::vec2& hold : holds) {
      AddLevel(app_testing::SolidPicture(6, 6));
      game::GameController* controller = Load();
      auto* movement = engine::World::FindObjectOfType<game::SawMovement>();
      const glm::vec3 root = movement->Solver()->transform().Position();
      movement->transform().SetPosition({root.x + hold.x, root.y + hold.y, movement->transform().Position().z});
      Step(10);
      auto* events = game::EventDispatcher::Instance();
      std::optional<glm::vec3> seen;
      int token = 0;
      auto callback = game::EventCallback::Make(&token, &token, [&](const game::EventParam&) {
        seen = engine::Camera::Main()->WorldToViewportPoint(controller->sawScript()->transform().Position());
      });
      events->RegisterListener(c.effect, callback);
      events->PostEvent(c.booster, game::BoosterUpdateType::ActiveTemp);
      const bool zoomed = StepUntil([&] { return seen.has_value(); }, 5);
      events->RemoveListener(c.effect, callback);
      ASSERT_TRUE(zoomed) << static_cast<int>(c.booster);
      const std::string where = "booster " + std::to_string(static_cast<int>(c.booster)) + ", blade held at " +
                                std::to_string(hold.x) + "," + std::to_string(hold.y);
      EXPECT_GT(seen->z, 0.0f) << where;
      EXPECT_NEAR(seen->x, 0.5f, 0.3f) << where;
      EXPECT_NEAR(seen->y, 0.5f, 0.35f) << where;
    }
}

// A long arm bent towards points all over its reach, some close to its
// root: the blade gets to each, so a brick anywhere in reach can be cut.
TEST_F(LevelSceneAssemblyTest, ALongArmBringsTheBladeToEveryPointInItsReach) {
  AddLevel(app_testing::SolidPicture(60, 60), 3);
  game::GameController* controller = Load();
  for (int i = 0; i < 3; ++i) game::EventDispatcher::Instance()->PostEvent(game::EventID::TempUpgrapeArmLength);
  Step(2);
  auto* movement = engine::World::FindObjectOfType<game::SawMovement>();
  ASSERT_NEAR(movement->rodLength, 7 * 0.9f, 1e-3f);
  const glm::vec3 root = movement->Solver()->transform().Position();
  const float z = movement->transform().Position().z;
  const float wallBottom = controller->startPoint->Position().y;
  float worst = 0;
  glm::vec2 worstAt(0);
  for (float x = root.x - 6.0f; x <= root.x + 6.0f; x += 0.6f)
    for (float y = wallBottom; y <= root.y + 6.3f; y += 0.6f) {
      const glm::vec3 point(x, y, z);
      const float d = glm::distance(point, root);
      if (d > movement->rodLength - 0.05f || d < 1.5f) continue;
      movement->transform().SetPosition(point);
      Step(1);
      const float error = glm::distance(glm::vec2(controller->sawScript()->transform().Position()), glm::vec2(point));
      if (error > worst) worst = error, worstAt = {x - root.x, y - root.y};
    }
  EXPECT_LT(worst, 0.02f) << "the blade stays " << worst << " short at " << worstAt.x << "," << worstAt.y
                          << " from the root";
}

// When every brick left stands beyond the arm and the next segment costs more
// than the player has, nothing left to cut could ever pay for it: the slot
// offers it for a video instead of staying greyed out.
TEST_F(LevelSceneAssemblyTest, TheArmSlotOffersASegmentForAVideoWhenNothingIsLeftInReach) {
  game::Picture picture(90, 2);
  for (int x = 60; x < 90; ++x) picture.SetPixel(x, 1, {10, 10, 200, 255});
  AddLevel(picture, 3);
  game::PlayerprefsManager::SetLevel(0);
  game::PlayerprefsManager::SetDollar(0);
  engine::LogCapture log;
  Load();
  // The player's first touch brings the HUD's slots in.
  engine::UiSystem::InjectPointer(engine::PointerAction::Down, 540, 400);
  engine::UiSystem::InjectPointer(engine::PointerAction::Up, 540, 400);
  Step(180);
  std::string problem;
  engine::GameObject* slot = app::ObjectTree::FindUnique("BoosterSlot/Length", problem);
  ASSERT_NE(slot, nullptr) << problem;
  auto* button = slot->GetComponent<engine::Button>();
  ASSERT_NE(button, nullptr);
  EXPECT_TRUE(engine::UiSystem::IsInteractable(slot));
  EXPECT_TRUE(button->IsInteractable());
  button->onClick.Invoke();
  EXPECT_TRUE(log.Contains("Show reward at UpgrapeLength"));
}

}  // namespace
