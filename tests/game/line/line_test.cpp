/*
 * Follows a broken brick from the belt to the magnet that turns it into money, and checks the
 * boosters that speed this up. The roller moves bricks by physics; the magnet acts on collisions,
 * adding income, showing a text and counting towards the end of the level. Upgrades reach the
 * roller, magnet and crusher as events carrying a BoosterUpdateType, with the levels themselves
 * kept in PlayerprefsManager. Some tests let the physics run, others hand the magnet a collision
 * directly to control the exact count.
 */
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/particle_system.h"
#include "game/bricks/brick_field.h"
#include "game/bricks/brick_script.h"
#include "game/economy/upgrape_info.h"
#include "game/events/event_dispatcher.h"
#include "game/level_fixture.h"
#include "support/wall_bricks.h"
#include "game/levels/level_complete_flow.h"
#include "game/line/crusher_script.h"
#include "game/line/destroyer_script.h"
#include "game/line/magnet.h"
#include "game/line/money_text.h"
#include "game/line/roller.h"
#include "game/state/playerprefs_manager.h"

namespace {

using game::BoosterUpdateType;
using game::BrickScript;
using game::EventID;
using game::GameController;
using game::PlayerprefsManager;

constexpr int kMagnetLayer = 9;

// LoadLine must run before a test uses roller or magnet: both are null until its scene callback
// fills them in.
class LineTest : public game_testing::LevelTest {
 protected:
  void TearDown() override {
    // The callbacks given to Install capture locals of the test by reference, so the flow must let
    // go of them once the test body has ended.
    game::LevelCompleteFlow::Uninstall();
    LevelTest::TearDown();
  }

  // A level scene with a belt under the wall, a magnet at its left end and
  // the "TextMoney" pool.
  GameController* LoadLine() {
    return LoadLevel([this](engine::Scene&, GameController&) {
      auto* pools = game::ObjectPoolPatternExample::PoolManager::Instance();
      game::ObjectPoolPatternExample::PoolInfo texts;
      texts.poolName = "TextMoney";
      texts.poolSize = 4;
      texts.template_ = [](engine::Transform* parent) {
        engine::GameObject* go = engine::GameObject::Create("TextMoney", parent);
        go->AddComponent<game::MoneyText>();
        return go;
      };
      pools->poolInfo.push_back(texts);

      engine::GameObject* belt = engine::GameObject::Create("Belt");
      // The belt spans x from -2 to 6 and its top lies at y = 0.1. The magnet below spans x from
      // -2.4 to -2, so its face stands right at the belt's left end. Moving either one means
      // moving the other, or bricks no longer arrive.
      belt->transform().SetPosition({2.0f, 0.0f, 0.0f});
      belt->AddComponent<engine::BoxCollider>()->SetSize({8.0f, 0.2f, 1.0f});
      auto* body = belt->AddComponent<engine::Rigidbody>();
      // Kinematic, so neither gravity nor the bricks lying on it push the belt away.
      body->SetIsKinematic(true);
      roller = belt->AddComponent<game::Roller>();
      roller->rbRoller = body;

      engine::GameObject* magnetObject = engine::GameObject::Create("Magnet");
      magnetObject->SetLayer(kMagnetLayer);
      magnetObject->transform().SetPosition({-2.2f, 0.3f, 0.0f});
      magnetObject->AddComponent<engine::BoxCollider>()->SetSize({0.4f, 0.6f, 1.0f});
      magnet = magnetObject->AddComponent<game::Magnet>();
      // A bit mask, not a layer number, hence LayerBit.
      magnet->cubeLayer = engine::LayerBit(kBrickLayer);
    });
  }

  // A broken brick lying at `position`, as the saw leaves it.
  BrickScript* BrokenBrickAt(GameController* controller, int x, int y, const glm::vec3& position) {
    BrickScript* brick = controller->brickField->Brick(x, y);
    // Does by hand what the saw does: the hit alone is not enough, because the magnet passes over
    // bricks without the broken tag.
    brick->Hit();
    brick->gameObject().SetTag(BrickScript::kBrokenTag);
    brick->transform().SetPosition(position);
    // The identity rotation (glm takes w first), so the brick lies flat.
    brick->transform().SetRotation(glm::quat(1, 0, 0, 0));
    return brick;
  }

  // What the magnet gets when a broken brick touches it.
  void Touch(game::Magnet* m, BrickScript* brick) {
    // Calls the handler directly, with no physics step in between, so a test decides exactly how
    // many bricks arrive and when. The brick needs its collider by then.
    engine::Collision collision;
    collision.collider = brick->boxCollider;
    collision.rigidbody = brick->rb;
    m->OnCollisionEnter(collision);
  }

  game::Roller* roller = nullptr;
  game::Magnet* magnet = nullptr;
};

TEST_F(LineTest, TheBeltCarriesARestingBrickAtBeltSpeed) {
  // Puts the wall at height 3, well clear of the belt.
  startPoint = {3.0f, 3.0f, 0.0f};
  UsePicture(game_testing::SolidPicture(2, 1));
  GameController* controller = LoadLine();
  roller->speedRoller = 1.5f;
  BrickScript* brick = BrokenBrickAt(controller, 0, 0, {4.0f, 0.16f, 0.0f});
  // Time for the brick to drop onto the belt and reach its speed before measuring. Even at full
  // speed from the start it covers 1.5 * 1.75 = 2.625 units, from x = 4 to about 1.4, so it is
  // still on the belt at the end.
  StepSeconds(0.75);
  float x0 = brick->transform().Position().x;
  StepSeconds(1.0);
  float x1 = brick->transform().Position().x;
  EXPECT_NEAR(x0 - x1, 1.5f, 0.08f);
  // Negative, since the belt runs towards the magnet on the left.
  EXPECT_NEAR(brick->rb->Velocity().x, -1.5f, 0.08f);
  // The belt itself stays where it is.
  EXPECT_NEAR(roller->rbRoller->Position().x, 2.0f, 1e-4f);
}

TEST_F(LineTest, TheRollerSpeedFollowsTheStoredLevelAndTheBooster) {
  struct Case {
    int level;
    BoosterUpdateType type;
    float speed;
    float ground;
  };
  const game::UpgrapeInfo& info = game::UpgrapeInfo::Instance();
  const int last = static_cast<int>(info.additionalSpeed.size()) - 1;
  // The speed table must go on past level 25, or its top speed would be no different from that of
  // level 25 itself.
  ASSERT_GT(last, 25);
  const std::vector<Case> cases = {
      {3, BoosterUpdateType::CheckLevel, info.GetCurrentSpeed(3), 0},
      {20, BoosterUpdateType::ActiveTemp, 2 * info.GetCurrentSpeed(20), 1},
      {25, BoosterUpdateType::ActiveTemp, info.GetCurrentSpeed(last), 1},
      {25, BoosterUpdateType::DeactiveTemp, info.GetCurrentSpeed(25), 0},
      {7, BoosterUpdateType::IncreaseLevel, info.GetCurrentSpeed(8), 0},
  };
  UsePicture(game_testing::SolidPicture(1, 1));
  LoadLine();
  for (const Case& c : cases) {
    // The event carries only the type of change; the roller takes the level from the store, so the
    // level has to be set first.
    PlayerprefsManager::SetSpeedRollerLevel(c.level);
    game::EventDispatcher::Instance()->PostEvent(EventID::UpgrapeRollerSpeed, c.type);
    EXPECT_FLOAT_EQ(roller->speedRoller, c.speed) << "level " << c.level << " type " << static_cast<int>(c.type);
    EXPECT_EQ(roller->speedGroundDrag, c.ground);
    // The material runs at -8 times the belt speed: 1.5 would give -12.
    EXPECT_FLOAT_EQ(roller->BeltMaterialSpeed(), c.speed * -8.0f);
  }
  // IncreaseLevel writes to the store, turning the last case's 7 into 8. It has to stay last for
  // this check to hold.
  EXPECT_EQ(PlayerprefsManager::SpeedRollerLevel(), 8);
}

TEST_F(LineTest, TheSpeedBoosterDoublesAtLevelTwentyButGivesTheTopSpeedAtTwentyFive) {
  const game::UpgrapeInfo& info = game::UpgrapeInfo::Instance();
  UsePicture(game_testing::SolidPicture(1, 1));
  LoadLine();
  PlayerprefsManager::SetSpeedRollerLevel(20);
  game::EventDispatcher::Instance()->PostEvent(EventID::UpgrapeRollerSpeed, BoosterUpdateType::ActiveTemp);
  EXPECT_FLOAT_EQ(roller->speedRoller, 2 * info.GetCurrentSpeed(20));
  PlayerprefsManager::SetSpeedRollerLevel(25);
  game::EventDispatcher::Instance()->PostEvent(EventID::UpgrapeRollerSpeed, BoosterUpdateType::ActiveTemp);
  EXPECT_FLOAT_EQ(roller->speedRoller, info.GetCurrentSpeed(static_cast<int>(info.additionalSpeed.size()) - 1));
  // Makes sure the two rules give different numbers here; otherwise the check above would pass
  // with plain doubling too.
  EXPECT_NE(roller->speedRoller, 2 * info.GetCurrentSpeed(25));
}

TEST_F(LineTest, TheNinetySixthCollectedBrickOfABrokenHundredCompletesTheLevel) {
  UsePicture(game_testing::SolidPicture(10, 10));
  GameController* controller = LoadLine();
  std::vector<std::pair<int, float>> opened;
  game::LevelCompleteFlow::Install([&](int count, float percent) { opened.emplace_back(count, percent); });
  // Collected up front, as every brick is hit before the first one is handed to the magnet.
  std::vector<BrickScript*> bricks;
  for (BrickScript* brick : testsupport::StandingBricks(*controller)) {
    brick->Hit();
    brick->gameObject().SetTag(BrickScript::kBrokenTag);
    bricks.push_back(brick);
  }
  controller->breakBrick = 100;
  // Indices 0 to 94, one short of the brick that completes the level. The next touch, index 95, is
  // the ninety-sixth.
  for (int i = 0; i < 95; ++i) Touch(magnet, bricks[static_cast<size_t>(i)]);
  EXPECT_EQ(magnet->crashedCount, 95);
  EXPECT_TRUE(opened.empty());
  Touch(magnet, bricks[95]);
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0], (std::pair<int, float>{3, 1.0f}));
  // The flow posts WinLevel, which stops the magnet: later bricks earn nothing.
  game::EventDispatcher::Instance()->PostEvent(EventID::WinLevel);
  float dollars = PlayerprefsManager::Dollar();
  // The ninety-seventh brick is broken and tagged like the others, so only the win can be what
  // keeps it from being counted.
  Touch(magnet, bricks[96]);
  EXPECT_EQ(magnet->crashedCount, 96);
  EXPECT_EQ(PlayerprefsManager::Dollar(), dollars);
  EXPECT_EQ(opened.size(), 1u);
}

TEST_F(LineTest, NinetyOfAHundredBrokenBricksDoNotCompleteTheLevel) {
  UsePicture(game_testing::SolidPicture(10, 10));
  GameController* controller = LoadLine();
  int opened = 0;
  game::LevelCompleteFlow::Install([&](int, float) { ++opened; });
  int touched = 0;
  for (BrickScript* brick : testsupport::StandingBricks(*controller)) {
    brick->Hit();
    brick->gameObject().SetTag(BrickScript::kBrokenTag);
    // The first 90 bricks (touched 0 to 89) go to the magnet; the other ten are broken but never
    // collected.
    if (touched++ < 90) Touch(magnet, brick);
  }
  controller->breakBrick = 100;
  EXPECT_EQ(magnet->crashedCount, 90);
  EXPECT_EQ(opened, 0);
}

TEST_F(LineTest, EachCollectedBrickAddsTheIncomeAndShowsTheSameValue) {
  UsePicture(game_testing::SolidPicture(3, 1));
  GameController* controller = LoadLine();
  // Set by hand so that the sums don't depend on the upgrade table: 10 + 1.35 = 11.35.
  magnet->upMoney = 1.35f;
  PlayerprefsManager::SetDollar(10.0f);
  int changes = 0;
  int target = 0;
  auto counter = game::EventCallback::Make(&target, &target, [&](const game::EventParam&) { ++changes; });
  game::EventDispatcher::Instance()->RegisterListener(EventID::ChangeDollar, counter);
  // Held at height 3, away from the magnet, so that only Touch can collect it.
  BrickScript* brick = BrokenBrickAt(controller, 1, 0, {-1.0f, 3.0f, 0});
  Touch(magnet, brick);
  // The listener writes to a local of this test, so it must be gone from the dispatcher before the
  // test returns.
  game::EventDispatcher::Instance()->RemoveListener(EventID::ChangeDollar, counter);
  EXPECT_FLOAT_EQ(PlayerprefsManager::Dollar(), 11.35f);
  EXPECT_EQ(changes, 1);
  EXPECT_FALSE(brick->gameObject().ActiveSelf());
  auto texts = engine::World::FindObjectsOfType<game::MoneyText>();
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0]->text(), "+1.35$");
  EXPECT_EQ(texts[0]->color(), magnet->textColor);
  // A standing brick (not yet re-tagged by the saw) is ignored.
  BrickScript* standing = controller->brickField->Brick(2, 0);
  // Touch passes on the brick's collider, so a standing one is given its own first. That leaves
  // the missing tag as the reason it is ignored.
  standing->EnsureCollider();
  Touch(magnet, standing);
  EXPECT_EQ(magnet->crashedCount, 1);
  // The text flies off and goes back to its pool.
  StepSeconds(1.0);
  EXPECT_TRUE(engine::World::FindObjectsOfType<game::MoneyText>().empty());
}

TEST_F(LineTest, BricksArrivingTogetherShowOneGrowingSumAndALaterOneANewText) {
  UsePicture(game_testing::SolidPicture(4, 1));
  GameController* controller = LoadLine();
  magnet->upMoney = 2.0f;
  PlayerprefsManager::SetDollar(0.0f);
  // No time passes between the three touches, so they fall into one merge window: 3 * 2 = 6 in a
  // single text.
  for (int x = 0; x < 3; ++x) Touch(magnet, BrokenBrickAt(controller, x, 0, {-1.0f, 3.0f, 0}));
  auto texts = engine::World::FindObjectsOfType<game::MoneyText>();
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0]->text(), "+6$");
  // Past the merge window the next brick starts a text of its own.
  StepSeconds(game::Magnet::kMergeSeconds + 0.05);
  Touch(magnet, BrokenBrickAt(controller, 3, 0, {-1.0f, 3.0f, 0}));
  texts = engine::World::FindObjectsOfType<game::MoneyText>();
  ASSERT_EQ(texts.size(), 2u);
  // The first text is still in flight, and the order in which objects are found is not relied on.
  // The money is the sum of all four bricks, 4 * 2 = 8.
  EXPECT_TRUE(texts[0]->text() == "+2$" || texts[1]->text() == "+2$");
  EXPECT_FLOAT_EQ(PlayerprefsManager::Dollar(), 8.0f);
}

TEST_F(LineTest, TheMultiplierBoosterDoublesTheIncomeInOrangeUntilItEnds) {
  UsePicture(game_testing::SolidPicture(1, 1));
  LoadLine();
  // Read before any event, as the same call gives a higher level's value once IncreaseLevel has
  // been posted.
  const float single = game::UpgrapeInfo::Instance().GetCurrentMultiplier();
  auto* events = game::EventDispatcher::Instance();
  events->PostEvent(EventID::UpgrapeMultiplier, BoosterUpdateType::ActiveTemp);
  EXPECT_FLOAT_EQ(magnet->upMoney, 2 * single);
  EXPECT_EQ(magnet->textColor, magnet->orangeColor);
  events->PostEvent(EventID::UpgrapeMultiplier, BoosterUpdateType::DeactiveTemp);
  EXPECT_FLOAT_EQ(magnet->upMoney, single);
  EXPECT_NE(magnet->textColor, magnet->orangeColor);
  events->PostEvent(EventID::UpgrapeMultiplier, BoosterUpdateType::IncreaseLevel);
  EXPECT_EQ(PlayerprefsManager::MultiplierLevel(), 1);
  EXPECT_FLOAT_EQ(magnet->upMoney, game::UpgrapeInfo::Instance().GetCurrentMultiplier());
}

TEST_F(LineTest, ABrickOnTheBeltRidesToTheMagnetAndIsCollected) {
  startPoint = {3.0f, 3.0f, 0.0f};
  UsePicture(game_testing::SolidPicture(2, 1));
  GameController* controller = LoadLine();
  roller->speedRoller = 2.0f;
  magnet->upMoney = 2.0f;
  // About 3 units from the magnet's face at x = -2, so at speed 2 the ride takes roughly a second
  // and a half; the 5 seconds below are only a limit. Here the collision comes from the physics,
  // not from Touch.
  BrickScript* brick = BrokenBrickAt(controller, 0, 0, {1.0f, 0.16f, 0.0f});
  EXPECT_TRUE(StepUntil([&] { return !brick->gameObject().ActiveSelf(); }, 5.0));
  EXPECT_EQ(magnet->crashedCount, 1);
  EXPECT_FLOAT_EQ(PlayerprefsManager::Dollar(), 2.0f);
}

TEST_F(LineTest, TheKillVolumeTakesOutWhatLandsOnIt) {
  startPoint = {3.0f, 3.0f, 0.0f};
  UsePicture(game_testing::SolidPicture(2, 1));
  GameController* controller = LoadLine();
  engine::GameObject* floor = engine::GameObject::Create("KillVolume");
  // Spans x from 8 to 12 with its top at y = -1.75. The belt ends at x = 6, so the brick falls
  // straight past it.
  floor->transform().SetPosition({10.0f, -2.0f, 0.0f});
  floor->AddComponent<engine::BoxCollider>()->SetSize({4.0f, 0.5f, 4.0f});
  floor->AddComponent<game::DestroyerScript>();
  BrickScript* brick = BrokenBrickAt(controller, 1, 0, {10.0f, 0.0f, 0.0f});
  engine::LogCapture log;
  EXPECT_TRUE(StepUntil([&] { return !brick->gameObject().ActiveSelf(); }, 3.0));
  EXPECT_TRUE(log.Contains("Collide"));
  // Taken out, but not sold: the magnet never saw this brick.
  EXPECT_EQ(magnet->crashedCount, 0);
}

TEST_F(LineTest, TheCrusherPlaysAndStopsTheBoosterEffects) {
  UsePicture(game_testing::SolidPicture(1, 1));
  LoadLine();
  engine::GameObject* crusher = engine::GameObject::Create("Crusher");
  auto* script = crusher->AddComponent<game::CrusherScript>();
  auto effect = [](const char* name) {
    auto* system = engine::GameObject::Create(name)->AddComponent<engine::ParticleSystem>();
    // Both effects must be silent at first, so that whatever plays later was started by an event.
    system->Main().playOnAwake = false;
    system->Stop();
    return system;
  };
  script->upgrapeConveyorEffect = effect("ConveyorEffect");
  script->upgrapeCrusherEffect = effect("CrusherEffect");
  auto* events = game::EventDispatcher::Instance();
  events->PostEvent(EventID::UpgrapeRollerSpeedEffect, BoosterUpdateType::ActiveTemp);
  EXPECT_TRUE(script->upgrapeConveyorEffect->IsPlaying());
  // Each event drives its own effect: the roller one leaves the crusher's alone.
  EXPECT_FALSE(script->upgrapeCrusherEffect->IsPlaying());
  events->PostEvent(EventID::UpgrapeMultiplierEffect, BoosterUpdateType::ActiveTemp);
  // CheckLevel is neither a start nor a stop, so the running conveyor effect goes on.
  events->PostEvent(EventID::UpgrapeRollerSpeedEffect, BoosterUpdateType::CheckLevel);
  EXPECT_TRUE(script->upgrapeConveyorEffect->IsPlaying());
  events->PostEvent(EventID::UpgrapeMultiplierEffect, BoosterUpdateType::DeactiveTemp);
  // An event without a booster type must change nothing either: the conveyor effect is still
  // playing at the end, while the crusher's was stopped by its own DeactiveTemp.
  events->PostEvent(EventID::UpgrapeRollerSpeedEffect, game::EventParam{});
  EXPECT_FALSE(script->upgrapeCrusherEffect->IsPlaying());
  EXPECT_TRUE(script->upgrapeConveyorEffect->IsPlaying());
}

}  // namespace
