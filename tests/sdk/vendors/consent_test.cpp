/*
 * Drives the consent flow on simulated settings: an information update, then the form if one is
 * required, then the question whether ads may be requested. Run chains the two callbacks and steps
 * the simulated world until one of them ends the flow. The player's answer is kept in Prefs under
 * kDecisionKey, so it survives StartOver, which stands for a new start of the app.
 */
#include <gtest/gtest.h>

#include "engine/platform/prefs.h"
#include "sdk/ads/ads_test_support.h"

namespace sdk::vendors::ump {
namespace {

class ConsentFlow : public adtest::AdWorldTest {
 protected:
  // Changes a copy of the current settings and sets it back whole, so the values that a test has
  // set elsewhere are kept.
  void Consent(bool required, bool consents) {
    auto settings = AdSimSettings::Current();
    settings.consent.required = required;
    settings.consent.consents = consents;
    AdSimSettings::Set(settings);
  }
  // Runs the update and the form; returns the first error, if any.
  std::optional<FormError> Run() {
    std::optional<FormError> error;
    bool done = false;
    ConsentInformation::Update({}, [&](std::optional<FormError> e) {
      // A failed update ends the flow here, and the form is not tried.
      if (e) {
        error = e;
        done = true;
        return;
      }
      ConsentForm::LoadAndShowConsentFormIfRequired([&](std::optional<FormError> f) {
        error = f;
        done = true;
      });
    });
    EXPECT_TRUE(Until([&] { return done; }));
    return error;
  }
};

TEST_F(ConsentFlow, OutsideAConsentRegionAdsMayBeRequestedWithoutAForm) {
  Consent(false, false);
  EXPECT_FALSE(Run().has_value());
  EXPECT_EQ(ConsentInformation::GetConsentStatus(), ConsentStatus::NotRequired);
  EXPECT_TRUE(ConsentInformation::CanRequestAds());
  // No form was shown, so there is no answer to store; a stored one would count as a decision in
  // later starts.
  EXPECT_FALSE(engine::Prefs::HasKey(ConsentInformation::kDecisionKey));
}

TEST_F(ConsentFlow, TheFormIsAnsweredOncePerInstallAndTheAnswerDecides) {
  for (bool consents : {true, false}) {
    // Without this the second pass would find the answer of the first and never reach the form.
    engine::Prefs::DeleteKey(ConsentInformation::kDecisionKey);
    ConsentInformation::StartOver();
    Consent(true, consents);
    EXPECT_FALSE(Run().has_value());
    EXPECT_EQ(ConsentInformation::GetConsentStatus(), ConsentStatus::Obtained);
    EXPECT_EQ(ConsentInformation::CanRequestAds(), consents);
    EXPECT_EQ(engine::Prefs::GetInt(ConsentInformation::kDecisionKey, -1), consents ? 1 : 0);

    // The next start finds the decision and shows no form, even if the player would now answer otherwise.
    ConsentInformation::StartOver();
    Consent(true, !consents);
    double start = Now();
    EXPECT_FALSE(Run().has_value());
    // The headless presenter takes kConsentAnswerSeconds to answer a form, so a shorter run shows
    // that none was presented.
    EXPECT_LT(Now() - start, HeadlessAdOverlayPresenter::kConsentAnswerSeconds);
    EXPECT_EQ(ConsentInformation::CanRequestAds(), consents);
  }
}

TEST_F(ConsentFlow, UpdateAndFormFailuresAreReportedAndAllowNoAds) {
  auto settings = AdSimSettings::Current();
  settings.consent.required = true;
  settings.consent.updateError = true;
  AdSimSettings::Set(settings);
  auto error = Run();
  ASSERT_TRUE(error.has_value());
  EXPECT_EQ(error->ErrorCode, 1);

  settings.consent.updateError = false;
  settings.consent.formError = true;
  AdSimSettings::Set(settings);
  error = Run();
  ASSERT_TRUE(error.has_value());
  EXPECT_EQ(error->ErrorCode, 5);
  EXPECT_FALSE(ConsentInformation::CanRequestAds());

  // The form error is still switched on, but code 2 comes back instead of 5: offline, the flow
  // fails before it gets to the form.
  engine::Network::SetReachable(false);
  error = Run();
  ASSERT_TRUE(error.has_value());
  EXPECT_EQ(error->ErrorCode, 2);
}

}  // namespace
}  // namespace sdk::vendors::ump
