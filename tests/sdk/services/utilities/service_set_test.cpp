/*
 * Checks that constructing a ServiceSet gives the SDK's services their start-up state, and that
 * destroying it brings the previous set back. A table pairs a change to one service with a test of
 * its start-up state, and one loop runs each pair in the old set, in a nested set and in the old
 * set again. Small recorder types check the order in which a set's members are destroyed.
 */
#include "sdk/services/utilities/service_set.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/platform/prefs.h"
#include "sdk/ads/ads_config_manager.h"
#include "sdk/ads/ads_controller.h"
#include "sdk/ads/amazon_instance.h"
#include "sdk/ads/open_ads_controller.h"
#include "sdk/services/analytics/game_analytics.h"
#include "sdk/services/analytics/game_analytics_v2.h"
#include "sdk/services/backend/game_services.h"
#include "sdk/services/remote_config/remote_config_manager.h"
#include "sdk/services/startup/sdk_initializer.h"
#include "sdk/services/stored_state/quorbel_player_prefs.h"
#include "sdk/vendors/applovin/max_sdk.h"
#include "sdk/vendors/firebase/firebase_analytics.h"
#include "sdk/vendors/firebase/local_firebase_analytics.h"
#include "support/services_world_fixture.h"

namespace {

using sdk::ServiceSet;

class ServiceSetTest : public testing_support::ServicesWorldTest {};

// Differs in type from LocalFirebaseAnalytics, which lets the vendor slot case tell a replaced
// instance from the start-up one by dynamic_cast.
class SilentAnalytics : public sdk::vendors::FirebaseAnalytics {
 public:
  void LogEvent(std::string_view, const std::vector<sdk::vendors::Parameter>&) override {}
  void SetUserProperty(std::string_view, std::string_view) override {}
  void SetUserId(std::string_view) override {}
};

// One service's state: what a run changes, and whether it is as at start-up.
struct ServiceCase {
  const char* name;
  std::function<void()> change;
  std::function<bool()> atStart;
};

std::vector<ServiceCase> Services() {
  using namespace sdk;
  // The functions look the service up at each call and capture nothing, so the same pair acts on
  // whichever set is current.
  return {
      {"remote configuration", [] { RemoteConfigManager::Current().isFirebaseInitialized = true; },
       [] { return !RemoteConfigManager::Current().isFirebaseInitialized; }},
      {"remote defaults", [] { RemoteConfigManager::SetDefaultParam(); },
       [] { return RemoteConfigManager::Current().defaults.empty(); }},
      {"analytics hold-back", [] { GameAnalytics::LogFirebaseDirectly("held_back"); },
       [] { return GameAnalytics::Current().onFinishFirebaseInit.Count() == 0; }},
      {"event list", [] { GameAnalyticsV2::SetEventList({"stage_start"}); },
       [] { return GameAnalyticsV2::Current().firebaseEventIDs.empty(); }},
      {"start-up flags", [] { SDKInitializer::Current().isAFinitialized = true; },
       [] { return !SDKInitializer::Current().isAFinitialized; }},
      {"backend registration", [] { GameServices::Current().initialized = true; },
       [] { return !GameServices::isReady(); }},
      {"ad policy", [] { AdsController::Instance().isShowing = true; },
       [] { return !AdsController::Instance().isShowing; }},
      {"ads configuration", [] { AdsConfigManager::Instance().isInitialized = true; },
       [] { return !AdsConfigManager::Instance().isInitialized; }},
      {"app-open readiness", [] { OpenAdsController::Current().isAllSdkInitialized = [] { return true; }; },
       [] { return !OpenAdsController::Current().isAllSdkInitialized; }},
      {"bids", [] { AmazonInstance::Current().IsFirstLoadInters = false; },
       [] { return AmazonInstance::Current().IsFirstLoadInters; }},
      {"player id cache",
       [] {
         // The cache holds 42 while the stored value becomes 7, so the old set sees unequal
         // numbers. A new set has no cached id, reads 7 and matches.
         QuorbelPlayerPrefs::SetPlayerId(42);
         engine::Prefs::SetInt("quorbel_player_id", 7);  // behind the cache's back
       },
       [] { return QuorbelPlayerPrefs::PlayerId() == engine::Prefs::GetInt("quorbel_player_id", -1); }},
      {"vendor slot", [] { vendors::FirebaseAnalytics::SetInstance(std::make_unique<SilentAnalytics>()); },
       [] { return dynamic_cast<vendors::LocalFirebaseAnalytics*>(&vendors::FirebaseAnalytics::Instance()); }},
  };
}

TEST_F(ServiceSetTest, ANewSetStartsEveryServiceAsAtStartUpAndTheOldOneComesBackAfterIt) {
  // The changes pile up in the outer set from case to case, so a case must not alter what a later
  // one checks.
  for (const ServiceCase& c : Services()) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(c.atStart());
    c.change();
    ASSERT_FALSE(c.atStart());
    {
      ServiceSet fresh;
      EXPECT_EQ(&ServiceSet::Current(), &fresh);
      EXPECT_TRUE(c.atStart());
    }
    // The change is still there, so the old set was put aside and not reset.
    EXPECT_FALSE(c.atStart());
  }
}

TEST_F(ServiceSetTest, ANewSetStartsTheVendorStandInsOver) {
  sdk::vendors::MaxSdk::Get().SetUserId("player-1");
  ServiceSet fresh;
  EXPECT_EQ(sdk::vendors::MaxSdk::Get().UserId(), "");
}

// Notes its end; the first one made reads the second while it goes.
struct Recorder {
  static inline std::vector<std::string>* ended = nullptr;
};
struct Late {
  ~Late() { Recorder::ended->push_back("late"); }
};
struct First {
  ~First() {
    // Runs while the set is being destroyed: Current() still has to give that set, and Get makes a
    // Late in it.
    ServiceSet::Current().Get<Late>();
    Recorder::ended->push_back("first");
  }
};
struct Second {
  ~Second() { Recorder::ended->push_back("second"); }
};

TEST_F(ServiceSetTest, MembersGoNewestFirstAndOneMadeWhileTheSetGoesGoesToo) {
  std::vector<std::string> ended;
  Recorder::ended = &ended;
  {
    ServiceSet set;
    set.Get<First>();
    set.Get<Second>();
    // Find looks without creating, so Late does not exist until First's destructor asks for it.
    EXPECT_EQ(set.Find<Late>(), nullptr);
  }
  // The vector is a local, so the shared pointer is cleared before it can dangle.
  Recorder::ended = nullptr;
  // Second was made last and goes first; First then makes Late on its way out, and Late follows
  // it.
  EXPECT_EQ(ended, (std::vector<std::string>{"second", "first", "late"}));
}

}  // namespace
