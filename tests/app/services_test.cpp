/*
 * Checks what a run of the program sets up and gives back. Constructing the services object opens
 * the preference store in the data folder, Build makes the services, and destruction closes the
 * store and puts the earlier service set back. The test plays two runs over one folder: the first
 * writes a value and ends, the second reads it before building anything.
 */
#include "app/services.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/platform/prefs.h"
#include "game/events/event_dispatcher.h"
#include "sdk/ads/ads_controller.h"
#include "sdk/services/remote_config/remote_config_manager.h"
#include "sdk/vendors/vendor_settings.h"
#include "support/frame_driver.h"
#include "support/temp_dir.h"

namespace {

// The program's services over the store in a data folder, as a run and the
// next run of the same install meet them.
class AppServicesTest : public testing::Test {
 protected:
  void SetUp() override { engine::Log::SetConsoleEnabled(false); }
  void TearDown() override {
    // Vendor settings and the store are process-wide, so without this reset a later test could
    // still point at this test's folder.
    sdk::vendors::VendorSettings::Set({});
    engine::Prefs::OpenInMemory();
    engine::Log::SetConsoleEnabled(true);
  }

  sdk::vendors::VendorSettings Vendors() const {
    sdk::vendors::VendorSettings vendors;
    vendors.dataDir = dir.path();
    vendors.offline = true;
    return vendors;
  }

  // Fixture members are destroyed after TearDown, so the store has moved to memory before the
  // folder object goes.
  testsupport::TempDir dir;
  testsupport::FrameDriver frames;
};

TEST_F(AppServicesTest, ARunHasItsOwnServicesAndItsStoreWritesReachTheNextRun) {
  sdk::ServiceSet* before = &sdk::ServiceSet::Current();
  {
    app::Services services(dir.path());
    EXPECT_TRUE(engine::Prefs::IsOpen());
    EXPECT_EQ(engine::Prefs::FilePath(), dir.path() / "prefs.sqlite");
    services.Build(Vendors(), "");
    EXPECT_NE(&sdk::ServiceSet::Current(), before);
    EXPECT_NE(sdk::AdsController::Existing(), nullptr);
    EXPECT_NE(game::EventDispatcher::Existing(), nullptr);
    // Marks this run's manager, so the checks after the block fail if it is still the current one.
    sdk::RemoteConfigManager::Current().isFirebaseInitialized = true;
    engine::Prefs::SetInt("level", 4);
    engine::World::DestroyAll();  // the main loop's quit
  }
  EXPECT_FALSE(engine::Prefs::IsOpen());
  EXPECT_EQ(&sdk::ServiceSet::Current(), before);
  EXPECT_FALSE(sdk::RemoteConfigManager::Current().isFirebaseInitialized);

  // Same folder as before, so the level can only come from the file the first run left.
  app::Services next(dir.path());
  EXPECT_EQ(engine::Prefs::GetInt("level"), 4);
  EXPECT_EQ(sdk::AdsController::Existing(), nullptr);  // nothing made before Build
  EXPECT_FALSE(sdk::RemoteConfigManager::Current().isFirebaseInitialized);
}

}  // namespace
