/*
 * Drives booster bricks and booster pickups through a loaded level and records what the controller
 * makes of them. Load builds the level and hooks up two recorders: `announced_` takes the
 * onActiveBooster calls with their frame, `posted_` takes the upgrade events from the bus with
 * their game time. A test then breaks bricks or posts a Temp event, steps the simulated clock and
 * compares the recorded order, types and time differences. Nothing waits on real time, so
 * durations of many seconds are checked by stepping.
 */
#include "game/boosters/booster_controller.h"

#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "game/boosters/booster_info.h"
#include "game/bricks/brick_field.h"
#include "game/bricks/brick_script.h"
#include "game/camera/camera_controller.h"
#include "game/events/event_dispatcher.h"
#include "game/level_fixture.h"
#include "game/state/playerprefs_manager.h"

namespace game {
namespace {

using P = PlayerprefsManager;

// One upgrade event as heard on the bus. The time is game time, so subtracting two entries gives
// how long a booster ran.
struct Posted {
  EventID id;
  BoosterUpdateType type;
  double time;
};

class BoosterControllerTest : public game_testing::LevelTest {
 protected:
  // The booster cells go into the picture before any test calls Load, because the level is built
  // from it. They lie on the diagonal (0,0), (1,1), (2,2), which leaves (4,4) a plain brick for
  // comparison.
  void SetUp() override {
    LevelTest::SetUp();
    PictureInfo& info = UsePicture(game_testing::SolidPicture(5, 5));
    info.boosterPosition[BoosterType::Treadmill].lstPos = {{0, 0}};
    info.boosterPosition[BoosterType::Multiplier].lstPos = {{1, 1}};
    info.boosterPosition[BoosterType::Power].lstPos = {{2, 2}};
  }
  // The level with a booster controller and, when asked, a camera whose
  // whole focus lasts `focusMilliseconds`.
  void Load(int focusMilliseconds = -1) {
    controller_ = LoadLevel([&](engine::Scene&, GameController&) {
      boosters_ = engine::GameObject::Create("BoosterController")->AddComponent<BoosterController>();
      boosters_->onActiveBooster = [this](BrickScript* b) { announced_.push_back({engine::Time::FrameCount(), b}); };
      // The default of -1 means no camera at all, which is a different case from a camera with a
      // delay of 0.
      if (focusMilliseconds >= 0) {
        auto* camera = engine::GameObject::Create("Main Camera")->AddComponent<CameraController>();
        // With no travel time the delay alone makes up the focus, so the milliseconds passed in
        // are the whole of it.
        camera->cameraMoveTime = 0;
        camera->delayTimeInMiliSeconds = focusMilliseconds;
      }
    });
    // A test may call Load several times; registering again would record each event twice.
    if (listening_) return;  // the bus outlives scene loads
    listening_ = true;
    for (EventID id : {EventID::UpgrapeArmLength, EventID::UpgrapeSawPower, EventID::UpgrapeSawSize,
                       EventID::UpgrapeRollerSpeed, EventID::UpgrapeMultiplier}) {
      // All five callbacks share `this` as their target, so the event id, cast to a pointer, is
      // what tells them apart.
      EventDispatcher::Instance()->RegisterListener(
          id, EventCallback::Make(this, reinterpret_cast<const void*>(static_cast<intptr_t>(id)),
                                  [this, id](const EventParam& p) {
                                    // The cast throws if one of these events ever carries
                                    // something other than a BoosterUpdateType, which fails the
                                    // test.
                                    posted_.push_back({id, std::any_cast<BoosterUpdateType>(p),
                                                       engine::Time::GameTime()});
                                  }));
    }
  }
  BrickScript* At(int x, int y) { return controller_->brickField->Brick(x, y); }
  // Keeps the order of arrival, so index 0 is the first event of that kind since `posted_` was
  // last cleared.
  std::vector<Posted> Of(EventID id) const {
    std::vector<Posted> out;
    for (const Posted& p : posted_)
      if (p.id == id) out.push_back(p);
    return out;
  }

  GameController* controller_ = nullptr;
  BoosterController* boosters_ = nullptr;
  std::vector<std::pair<long, BrickScript*>> announced_;
  std::vector<Posted> posted_;
  bool listening_ = false;
};

// The bricks are hit in the order (2,2), (0,0), (1,1), which is not their order in the grid, so
// the check tells a queue by time of hitting from a scan of the picture.
TEST_F(BoosterControllerTest, BoosterBricksBrokenInOneFrameAreAnnouncedOnePerFrameInOrder) {
  Load();
  engine::LogCapture log;
  BrickScript* power = At(2, 2);
  BrickScript* treadmill = At(0, 0);
  BrickScript* multiplier = At(1, 1);
  power->Hit();
  At(4, 4)->Hit();  // a plain brick
  treadmill->Hit();
  multiplier->Hit();
  EXPECT_TRUE(log.Contains("Hit booster Power 2 2"));
  EXPECT_TRUE(log.Contains("Hit booster Treadmill 0 0"));
  EXPECT_TRUE(log.Contains("Hit booster Multiplier 1 1"));
  EXPECT_EQ(log.Count("Hit booster"), 3);
  Step(5);
  ASSERT_EQ(announced_.size(), 3u);
  EXPECT_EQ(announced_[0].second, power);
  EXPECT_EQ(announced_[1].second, treadmill);
  EXPECT_EQ(announced_[2].second, multiplier);
  EXPECT_EQ(announced_[1].first, announced_[0].first + 1);
  EXPECT_EQ(announced_[2].first, announced_[1].first + 1);
}

TEST_F(BoosterControllerTest, OnlyWholeSecondsOfTheCameraFocusLengthenABooster) {
  struct Case {
    int focusMilliseconds;
    double seconds;
  };
  // 1999 ms holds one whole second, so 15 becomes 16; 999 ms holds none and stays at 15, the same
  // as with no camera.
  for (Case c : {Case{1999, 16.0}, Case{999, 15.0}, Case{-1, 15.0}}) {
    posted_.clear();
    Load(c.focusMilliseconds);
    // Each load must start from BoosterInfo's value; only then is it replaced by 15 to give round
    // numbers.
    ASSERT_FLOAT_EQ(boosters_->tempPowerTime, BoosterInfo::Instance().tempPowerTime);
    boosters_->tempPowerTime = 15;
    EventDispatcher::Instance()->PostEvent(EventID::TempUpgrapeSawPower, BoosterUpdateType::ActiveTemp);
    // Longer than the longest case of 16 s, so the end of the booster is recorded too.
    StepSeconds(20);
    std::vector<Posted> power = Of(EventID::UpgrapeSawPower);
    ASSERT_EQ(power.size(), 2u) << c.focusMilliseconds;
    EXPECT_EQ(power[0].type, BoosterUpdateType::ActiveTemp);
    EXPECT_EQ(power[1].type, BoosterUpdateType::DeactiveTemp);
    EXPECT_NEAR(power[1].time - power[0].time, c.seconds, 1.5 / 60) << c.focusMilliseconds;
  }
}

// The size booster lasts 20 + 2 = 22 s. Taken at 0 and again at 10, it ends once at 32 and not at
// 22, which the 40 s stepped here cover. The second take posts ActiveTemp again, hence three
// events.
TEST_F(BoosterControllerTest, TakingABoosterAgainStartsItsTimeOverAndOtherKindsRunAlongside) {
  Load(2500);  // the default focus: 2 whole seconds on top
  ASSERT_FLOAT_EQ(boosters_->tempSizeTime, 20);
  auto take = [](EventID id) { EventDispatcher::Instance()->PostEvent(id, BoosterUpdateType::ActiveTemp); };
  take(EventID::TempUpgrapeSawSize);
  double start = engine::Time::GameTime();
  StepSeconds(10);
  take(EventID::TempUpgrapeSawSize);
  take(EventID::TempUpgrapeMultiplier);
  StepSeconds(30);
  std::vector<Posted> size = Of(EventID::UpgrapeSawSize);
  ASSERT_EQ(size.size(), 3u);
  EXPECT_EQ(size[1].type, BoosterUpdateType::ActiveTemp);
  EXPECT_EQ(size[2].type, BoosterUpdateType::DeactiveTemp);
  EXPECT_NEAR(size[2].time - start, 10 + 22, 1.5 / 60);
  std::vector<Posted> money = Of(EventID::UpgrapeMultiplier);
  // Taken at 10, it would end at 57, after the 40 s stepped.
  ASSERT_EQ(money.size(), 1u);  // its 47 s are still running
  EXPECT_EQ(money[0].type, BoosterUpdateType::ActiveTemp);
}

TEST_F(BoosterControllerTest, ALevelStartsWithoutArmSegmentsAndTheStoredLevelsApplied) {
  P::SetArmLevel(3);
  Load();
  // The listeners were registered after the level had loaded, so the five events counted below
  // come from this call.
  boosters_->CheckCurrentUpgrape(true);
  EXPECT_EQ(P::ArmLevel(), 0);
  ASSERT_EQ(posted_.size(), 5u);
  EventID order[] = {EventID::UpgrapeArmLength, EventID::UpgrapeSawPower, EventID::UpgrapeSawSize,
                     EventID::UpgrapeRollerSpeed, EventID::UpgrapeMultiplier};
  for (size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(posted_[i].id, order[i]) << i;
    EXPECT_EQ(posted_[i].type, BoosterUpdateType::CheckLevel) << i;
  }

  posted_.clear();
  // Arm length has no timed form: its Temp event, posted without a parameter, comes out at once as
  // a lasting IncreaseLevel.
  EventDispatcher::Instance()->PostEvent(EventID::TempUpgrapeArmLength);
  ASSERT_EQ(posted_.size(), 1u);
  EXPECT_EQ(posted_[0].type, BoosterUpdateType::IncreaseLevel);

  P::SetArmLevel(2);
  // Switching the controller off must clear the stored arm level as well, so that segments don't
  // carry over.
  boosters_->gameObject().SetActive(false);  // the scene goes
  EXPECT_EQ(P::ArmLevel(), 0);
}

// Both the controller's copy of the positions and the brick's own type are read without a single
// step after loading.
TEST_F(BoosterControllerTest, TheCurrentPicturesBoosterBricksAreKnownWhenCreated) {
  Load();
  ASSERT_EQ(boosters_->boosterPosition.size(), 3u);
  EXPECT_EQ(boosters_->boosterPosition.at(BoosterType::Power).lstPos, (std::vector<glm::vec2>{{2, 2}}));
  EXPECT_EQ(At(2, 2)->type, BoosterType::Power);
}

}  // namespace
}  // namespace game
