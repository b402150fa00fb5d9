/*
 * Checks the coin burst and the labels shown when money is spent. One test runs the real emitter
 * against the clock. The others swap in a RecordingEffect, so that EmitCoin hands over its arrival
 * callback and the test decides when each coin lands. The spending test goes through the
 * SpendMoney event and looks at the pooled labels under Effects/Fx.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "engine/tween/tween_manager.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/events/event_dispatcher.h"
#include "game/state/playerprefs_manager.h"
#include "screens/effects/collecting_effect.h"
#include "screens/effects/collecting_effect_manager.h"
#include "screens_fixture.h"

namespace {

using screens_testing::ScreensTest;

// An emitter that hands the test the burst's arrival callback.
class RecordingEffect : public screens::CollectingEffect {
 public:
  // Launches nothing: it keeps the amount and the callback, so arrivals happen only when the test
  // calls arrive with a coin number.
  void Straight(glm::vec3, int amount, screens::CollectingEffectType, engine::Ease,
                std::function<void(int)> onItemTouchTarget) override {
    coins = amount;
    arrive = std::move(onItemTouchTarget);
  }
  int coins = 0;
  std::function<void(int)> arrive;
};

class EffectsTest : public ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    // Must be set before the screens load, as that flag decides whether loading ends at the menu
    // or goes straight into play.
    game::PlayerprefsManager::SetFirstOpenGame(1);
    LoadScreens();
    manager = screens::CollectingEffectManager::Ins();
    ASSERT_NE(manager, nullptr);
  }
  screens::CollectingEffectManager* manager = nullptr;
};

TEST_F(EffectsTest, ABurstFliesThirtyCoinsThatAllArriveWithinASecondAndAHalf) {
  screens::CollectingEffect* emitter = manager->coinEffect;
  // The emitter reads its destination from this field, which EmitCoin would otherwise fill in, so
  // it is set before the burst starts.
  emitter->TargetPosition = manager->coinTarget->Position();
  std::vector<int> counts;
  emitter->Straight(emitter->transform().Position(), 30, screens::CollectingEffectType::Coin, engine::Ease::InBack,
                    [&](int n) { counts.push_back(n); });
  EXPECT_TRUE(engine::UiSystem::IsVisible(Find("Effects/CoinContainer/Coin")));
  StepSeconds(1.55);
  ASSERT_EQ(counts.size(), 30u);
  // The callback receives the running number of arrivals, from 1 to 30 in order, and not the index
  // of a coin.
  for (int i = 0; i < 30; ++i) EXPECT_EQ(counts[i], i + 1);
  EXPECT_EQ(Find("Effects/CoinContainer/Coin"), nullptr);
}

TEST_F(EffectsTest, TheCallersActionRunsOnceAtTheTwentyFifthCoinAndTheTargetPunchesAtOneFifteenAndThirty) {
  auto* recording = Find("Effects")->AddComponent<RecordingEffect>();
  manager->coinEffect = recording;
  engine::Transform* target = manager->coinTarget;
  glm::vec3 rest = target->Position();
  game::PlayerprefsManager::SetDollar(4200);

  std::vector<int> actionAt;
  int arrived = 0;
  // The action captures the loop variable below by reference, so what it records is the number of
  // the coin that set it off.
  manager->EmitCoin([&] { actionAt.push_back(arrived); });
  EXPECT_EQ(recording->coins, 30);
  EXPECT_EQ(recording->TargetPosition, rest);
  std::vector<int> punchedAt;
  for (arrived = 1; arrived <= 30; ++arrived) {
    recording->arrive(arrived);
    if (engine::TweenManager::IsTweening(&target->gameObject())) punchedAt.push_back(arrived);
    // Finishing the punch at once leaves the target idle, so the next IsTweening check can be true
    // only for a punch started by that next coin.
    engine::TweenManager::Complete(&target->gameObject());
  }
  EXPECT_EQ(actionAt, std::vector<int>({25}));
  EXPECT_EQ(punchedAt, std::vector<int>({1, 15, 30}));
  EXPECT_NEAR(glm::distance(target->Position(), rest), 0.0f, 0.01f);

  // The label rolls to the stored money, from the first coin on.
  StepSeconds(1.6);
  EXPECT_EQ(manager->targetText->GetText(), "4,200");
}

// The second and third punches start 0.1 s and 0.05 s after the one before. If a punch took the
// target's displaced position as its resting place, the target would end up shifted.
TEST_F(EffectsTest, OverlappingPunchesNeverMoveTheTarget) {
  auto* recording = Find("Effects")->AddComponent<RecordingEffect>();
  manager->coinEffect = recording;
  glm::vec3 rest = manager->coinTarget->Position();
  manager->EmitCoin({});
  recording->arrive(1);
  StepSeconds(0.1);
  recording->arrive(15);
  StepSeconds(0.05);
  recording->arrive(30);
  StepSeconds(0.6);
  EXPECT_NEAR(glm::distance(manager->coinTarget->Position(), rest), 0.0f, 0.01f);
}

TEST_F(EffectsTest, SpendingTwiceShowsTwoIndependentMinusLabels) {
  game::EventDispatcher::Instance()->PostEvent(game::EventID::SpendMoney, 250);
  Step();
  game::EventDispatcher::Instance()->PostEvent(game::EventID::SpendMoney, 40);
  Step();
  auto shownLabels = [this] {
    std::vector<std::string> shown;
    // Labels return to their pool inactive but stay children of Fx, so only active ones count as
    // shown. Sorting makes the result independent of child order; as text, -250 comes before -40.
    for (engine::Transform* child : Find("Effects/Fx")->transform().Children())
      if (child->gameObject().ActiveSelf())
        shown.push_back(child->gameObject().GetComponentInChildren<engine::Text>()->GetText());
    std::sort(shown.begin(), shown.end());
    return shown;
  };
  EXPECT_EQ(shownLabels(), std::vector<std::string>({"-250", "-40"}));
  // They drop from the middle of the money pill, whose pivot is its corner.
  engine::UiRect pill = engine::RectTransform::Of(*Find("MainMenu/UpperPanel/MoneyButton"))->ScreenRect();
  for (engine::Transform* child : Find("Effects/Fx")->transform().Children()) {
    if (!child->gameObject().ActiveSelf()) continue;
    glm::vec2 centre = engine::RectTransform::Of(child->gameObject())->ScreenRect().center();
    EXPECT_NEAR(centre.x, pill.center().x, 1.0f);
    EXPECT_LT(centre.y, pill.center().y);
    // The labels were posted a step apart and may have dropped by different amounts. Any centre
    // below the pill's centre, by less than two pill heights, is therefore accepted.
    EXPECT_GT(centre.y, pill.center().y - pill.size().y * 2);
  }
  StepSeconds(1.1);
  EXPECT_TRUE(shownLabels().empty()) << "both labels went back to their pool";
}

}  // namespace
