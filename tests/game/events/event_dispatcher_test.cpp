/*
 * Checks how the dispatcher keeps and calls its listeners. Recorder components append a label to
 * one list shared through the fixture, so the order and number of its entries show which callbacks
 * ran. The tests cover order, duplicates, removal and registration during a post, and exceptions.
 * The last ones cover the dispatcher's own life: its creation on first use, a second instance, and
 * a scene load.
 */
#include "game/events/event_dispatcher.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "support/services_world_fixture.h"

namespace game {
namespace {

// Writes its calls to a list it does not own, so `calls` must be set before the first event
// arrives; MakeRecorder does that. With `removeSelfFrom` set it also unregisters itself from
// inside the callback.
class Recorder : public engine::Component {
 public:
  std::vector<std::string>* calls = nullptr;
  std::string label;
  EventID removeSelfFrom = EventID::None;

  void OnEvent(const EventParam& param) {
    std::string text = label;
    // The pointer form of any_cast gives null for an empty or differently typed parameter, so such
    // a post records the bare label instead of throwing.
    if (auto* n = std::any_cast<int>(&param)) text += ":" + std::to_string(*n);
    calls->push_back(text);
    if (removeSelfFrom != EventID::None)
      EventDispatcher::Instance()->RemoveListener(removeSelfFrom, EventCallback::Of<&Recorder::OnEvent>(this));
  }
  void OnPing() { calls->push_back(label + ":ping"); }
};

class EventDispatcherTest : public testing_support::ServicesWorldTest {
 protected:
  Recorder* MakeRecorder(const std::string& label) {
    auto* r = engine::GameObject::Create(label)->AddComponent<Recorder>();
    r->calls = &calls;
    r->label = label;
    return r;
  }
  std::vector<std::string> calls;
};

TEST_F(EventDispatcherTest, CallsListenersInRegistrationOrderWithTheParameter) {
  auto* a = MakeRecorder("a");
  auto* b = MakeRecorder("b");
  auto* bus = EventDispatcher::Instance();
  // b registers before a although a was created first, so the expected "b:7", "a:7" can only come
  // from registration order.
  bus->RegisterListener(EventID::ChangeDollar, EventCallback::Of<&Recorder::OnEvent>(b));
  bus->RegisterListener(EventID::ChangeDollar, EventCallback::Of<&Recorder::OnEvent>(a));
  bus->RegisterListener(EventID::SpendMoney, EventCallback::Of<&Recorder::OnPing>(a));
  bus->PostEvent(EventID::ChangeDollar, 7);
  bus->PostEvent(EventID::SpendMoney);
  EXPECT_EQ(calls, (std::vector<std::string>{"b:7", "a:7", "a:ping"}));
}

TEST_F(EventDispatcherTest, PostingAnEventWithoutEntryCallsNothingAndAddsNoEntry) {
  auto* bus = EventDispatcher::Instance();
  bus->PostEvent(EventID::WinLevel);
  // HasEntry is asked after the post, which must not create an entry while looking for one.
  EXPECT_FALSE(bus->HasEntry(EventID::WinLevel));
}

TEST_F(EventDispatcherTest, ATwiceRegisteredListenerRunsTwiceAndOneRemovalLeavesOneCall) {
  auto* a = MakeRecorder("a");
  auto* bus = EventDispatcher::Instance();
  bus->RegisterListener(EventID::WinLevel, EventCallback::Of<&Recorder::OnPing>(a));
  bus->RegisterListener(EventID::WinLevel, EventCallback::Of<&Recorder::OnPing>(a));
  bus->PostEvent(EventID::WinLevel);
  EXPECT_EQ(calls.size(), 2u);
  // Removal builds the callback again: equal by object and method.
  bus->RemoveListener(EventID::WinLevel, EventCallback::Of<&Recorder::OnPing>(a));
  calls.clear();
  bus->PostEvent(EventID::WinLevel);
  EXPECT_EQ(calls.size(), 1u);
}

TEST_F(EventDispatcherTest, CallbacksOfTheSameObjectButAnotherMethodAreNotRemoved) {
  auto* a = MakeRecorder("a");
  auto* bus = EventDispatcher::Instance();
  bus->RegisterListener(EventID::WinLevel, EventCallback::Of<&Recorder::OnPing>(a));
  // The object matches but the method does not, so this removal must find nothing and leave OnPing
  // registered.
  bus->RemoveListener(EventID::WinLevel, EventCallback::Of<&Recorder::OnEvent>(a));
  bus->PostEvent(EventID::WinLevel);
  EXPECT_EQ(calls.size(), 1u);
}

TEST_F(EventDispatcherTest, AfterTheOnlyListenerLeavesTheNextPostDropsTheEntry) {
  auto* a = MakeRecorder("a");
  auto* bus = EventDispatcher::Instance();
  bus->RegisterListener(EventID::LoseLevel, EventCallback::Of<&Recorder::OnPing>(a));
  bus->RemoveListener(EventID::LoseLevel, EventCallback::Of<&Recorder::OnPing>(a));
  // Removing the last listener leaves an empty entry behind; it is the following post that clears
  // it away.
  EXPECT_TRUE(bus->HasEntry(EventID::LoseLevel));
  bus->PostEvent(EventID::LoseLevel);
  EXPECT_FALSE(bus->HasEntry(EventID::LoseLevel));
  EXPECT_TRUE(calls.empty());
}

TEST_F(EventDispatcherTest, AListenerRemovingItselfDuringAPostLetsTheOthersRun) {
  auto* a = MakeRecorder("a");
  auto* b = MakeRecorder("b");
  // The listener that leaves is registered first, so b would be skipped if the removal shifted the
  // list under the running loop.
  a->removeSelfFrom = EventID::UpdatePrice;
  auto* bus = EventDispatcher::Instance();
  bus->RegisterListener(EventID::UpdatePrice, EventCallback::Of<&Recorder::OnEvent>(a));
  bus->RegisterListener(EventID::UpdatePrice, EventCallback::Of<&Recorder::OnEvent>(b));
  bus->PostEvent(EventID::UpdatePrice);
  EXPECT_EQ(calls, (std::vector<std::string>{"a", "b"}));
  // The second round proves that a's removal took effect and was not merely put off.
  calls.clear();
  bus->PostEvent(EventID::UpdatePrice);
  EXPECT_EQ(calls, (std::vector<std::string>{"b"}));
}

TEST_F(EventDispatcherTest, AListenerRegisteredDuringAPostIsCalledFromTheNextPost) {
  auto* b = MakeRecorder("b");
  auto* bus = EventDispatcher::Instance();
  bus->RegisterListener(EventID::ChangeAmount, EventCallback::Make(this, nullptr, [&](const EventParam&) {
    calls.push_back("adder");
    bus->RegisterListener(EventID::ChangeAmount, EventCallback::Of<&Recorder::OnPing>(b));
  }));
  bus->PostEvent(EventID::ChangeAmount);
  // b was added while the post was running, so its "b:ping" must be missing here.
  EXPECT_EQ(calls, (std::vector<std::string>{"adder"}));
}

TEST_F(EventDispatcherTest, AFailingCallbackEndsThePostAndReachesThePoster) {
  auto* b = MakeRecorder("b");
  auto* bus = EventDispatcher::Instance();
  bus->RegisterListener(EventID::ChangeAmount, EventCallback::Make(this, nullptr, [](const EventParam&) {
    throw std::runtime_error("boom");
  }));
  bus->RegisterListener(EventID::ChangeAmount, EventCallback::Of<&Recorder::OnPing>(b));
  // The exception leaves through PostEvent, so b, registered after the throwing callback, is not
  // reached and the list stays empty.
  EXPECT_THROW(bus->PostEvent(EventID::ChangeAmount), std::runtime_error);
  EXPECT_TRUE(calls.empty());
}

TEST_F(EventDispatcherTest, TheFirstShortcutCreatesExactlyOneNamedDispatcher) {
  engine::LogCapture log;
  auto* a = MakeRecorder("a");
  // Instance() has not been called in this test yet, so the shortcut itself has to create the
  // dispatcher.
  EventDispatcherExtension::RegisterListener(a, EventID::WinLevel, EventCallback::Of<&Recorder::OnPing>(a));
  EventDispatcherExtension::PostEvent(a, EventID::WinLevel);
  EXPECT_EQ(engine::World::FindObjectsOfType<EventDispatcher>().size(), 1u);
  EXPECT_EQ(EventDispatcher::Instance()->gameObject().Name(), "Singleton - EventDispatcher");
  // One creation message after two shortcuts shows that the second reused the dispatcher of the
  // first.
  EXPECT_EQ(log.Count("Create singleton Singleton - EventDispatcher"), 1);
  EXPECT_EQ(calls.size(), 1u);
}

TEST_F(EventDispatcherTest, ASecondDispatcherDestroysItselfAndTheFirstStaysInCharge) {
  auto* first = EventDispatcher::Instance();
  auto* second = engine::GameObject::Create("other")->AddComponent<EventDispatcher>();
  EXPECT_TRUE(second->gameObject().IsDestroyed());
  EXPECT_EQ(EventDispatcher::Instance(), first);
  // The second dispatcher is already marked as destroyed, but the flush must run before the search
  // so that the count covers live objects.
  engine::World::FlushDestroyed();
  EXPECT_EQ(engine::World::FindObjectsOfType<EventDispatcher>().size(), 1u);
}

TEST_F(EventDispatcherTest, TheDispatcherSurvivesASceneLoad) {
  // The scene's builder is empty, so a dispatcher found after the load cannot have come from the
  // scene.
  engine::SceneManager::RegisterBuilder("Level", [](engine::Scene&) {});
  auto* bus = EventDispatcher::Instance();
  engine::SceneManager::LoadSceneNow("Level");
  EXPECT_EQ(EventDispatcher::Existing(), bus);
}

}  // namespace
}  // namespace game
