#pragma once
// A fresh install: empty store, a fresh set of services, a device clock the test drives, and a
// reporter that records what analytics would hear.

#include <gtest/gtest.h>

#include <memory>

#include "engine/platform/application.h"
#include "engine/platform/prefs.h"
#include "sdk/services/stored_state/player_data_model.h"
#include "sdk/services/stored_state/quorbel_player_prefs.h"
#include "support/fake_device_clock.h"
#include "support/fresh_services.h"
#include "support/recording_reporter.h"
#include "support/time_zone.h"

class StoredStateTest : public testing::Test {
 protected:
  void SetUp() override {
    engine::Prefs::OpenInMemory();
    services_ = std::make_unique<testsupport::FreshServices>();
    sdk::RetentionReporter::Install(reporter_);
    engine::Application::SetVersionForTests("2.3.4");
  }
  void TearDown() override {
    engine::Application::SetVersionForTests("");
    services_.reset();
    engine::Prefs::OpenInMemory();
  }

  std::unique_ptr<testsupport::FreshServices> services_;
  // POSIX offsets count westward, so CET-1 is UTC+1; summer time runs from March's last Sunday to
  // October's. Declared before device_, it is built first and destroyed last.
  testing_support::ScopedTimeZone zone_{"CET-1CEST,M3.5.0,M10.5.0/3"};
  std::shared_ptr<testing_support::RecordingReporter> reporter_ =
      std::make_shared<testing_support::RecordingReporter>();
  // 2024-01-05 14:04:05 UTC is 15:04:05 in this zone.
  testing_support::FakeDeviceClock device_{engine::DateTime(2024, 1, 5, 14, 4, 5, 0, engine::DateTimeKind::Utc)};
};
