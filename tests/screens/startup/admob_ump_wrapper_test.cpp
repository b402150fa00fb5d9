/*
 * Runs the consent flow against the simulated consent service and checks which of its three
 * callbacks is called. Check installs the settings, starts the flow, steps the frames and returns
 * the calls in order, so comparing with a one-element list also proves that no second callback
 * ran. Consent state, network and console logging are global, which is why the fixture resets them
 * around each test.
 */
#include "screens/startup/admob_ump_wrapper.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/platform/network.h"
#include "sdk/vendors/adsim/ad_sim_settings.h"
#include "sdk/vendors/googleads/user_messaging_platform.h"
#include "support/frame_driver.h"

namespace {

namespace ump = sdk::vendors::ump;

class AdmobUMPWrapperTest : public testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetConsoleEnabled(false);
    ump::ConsentInformation::StartOver();
    engine::Network::SetReachable(true);
  }
  void TearDown() override {
    sdk::vendors::AdSimSettings::Reset();
    ump::ConsentInformation::StartOver();
    engine::Network::ClearOverride();
    engine::Log::SetConsoleEnabled(true);
  }

  // Runs the flow; which action was called ("error", "obtained", "not obtained"), in order.
  std::vector<std::string> Check(const sdk::vendors::ConsentSimSettings& consent) {
    sdk::vendors::AdSimSettings settings;
    settings.consent = consent;
    sdk::vendors::AdSimSettings::Set(settings);
    std::vector<std::string> calls;
    screens::AdmobUMPWrapper wrapper;
    wrapper.SetAndCheckCMP([&] { calls.push_back("error"); }, [&] { calls.push_back("obtained"); },
                           [&] { calls.push_back("not obtained"); });
    // The callbacks write into the local list, so the flow has to finish within these two seconds,
    // before the list goes out of scope.
    driver.StepSeconds(2);
    return calls;
  }

  testsupport::FrameDriver driver;
};

TEST_F(AdmobUMPWrapperTest, ReportsWhetherConsentWasObtained) {
  EXPECT_EQ(Check({.required = false}), std::vector<std::string>{"not obtained"});
  EXPECT_EQ(Check({.required = true, .consents = true}), std::vector<std::string>{"obtained"});
}

TEST_F(AdmobUMPWrapperTest, AFailedUpdateOrFormReportsAnError) {
  engine::LogCapture log;
  EXPECT_EQ(Check({.required = true, .updateError = true}), std::vector<std::string>{"error"});
  EXPECT_EQ(Check({.required = true, .formError = true}), std::vector<std::string>{"error"});
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "The consent form could not be loaded."));
  // No error is requested from the simulation this time; the missing network alone must make the
  // flow fail.
  engine::Network::SetReachable(false);
  EXPECT_EQ(Check({}), std::vector<std::string>{"error"});
}

}  // namespace
