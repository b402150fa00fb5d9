/*
 * Walks the rating popup and the in-app review from the player's side. Five stars lead to the
 * store page with a delayed thanks, while one to four stars are thanked at once and open nothing.
 * The fixture replaces the URL launcher with a recorder before loading the screens, and the review
 * tests force the network state to choose between the dialog and a logged failure.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/platform/application.h"
#include "engine/platform/network.h"
#include "engine/platform/url_launcher.h"
#include "screens/rating/rate_canvas_controller.h"
#include "screens/rating/review_script.h"
#include "screens_fixture.h"

namespace {

using screens_testing::ScreensTest;
namespace names = screens::names;

class RatingTest : public ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    game::PlayerprefsManager::SetFirstOpenGame(1);
    // Returning true reports the page as opened, so no browser starts during the test.
    engine::UrlLauncher::SetLauncherForTests([this](const std::string& url) {
      opened.push_back(url);
      return true;
    });
    LoadScreens();
  }
  void TearDown() override {
    // The recorder captures this fixture, so it has to be gone before the fixture is.
    engine::UrlLauncher::SetLauncherForTests({});
    engine::Network::ClearOverride();
    ScreensTest::TearDown();
  }
  // The waits outlast the popups' opening animations, so the next control can be tapped.
  void OpenRating() {
    Tap(names::kSettingsButton);
    StepSeconds(0.6);
    Tap(names::kSettingsRate);
    StepSeconds(0.6);
  }
  bool Thanked() { return Registry().rateCanvasController->textThanks->ActiveSelf(); }

  std::vector<std::string> opened;
};

TEST_F(RatingTest, RatingWithoutTouchingTheStarsGivesFiveAndOpensTheStorePage) {
  OpenRating();
  Tap(names::kRateButton);
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0], "https://play.google.com/store/apps/details?id=" + engine::Application::Identifier());
  // The store is opened right at the tap, but the thanks follow about a second later.
  EXPECT_FALSE(Thanked());
  StepSeconds(1.1);
  EXPECT_TRUE(Thanked());
  EXPECT_NE(Find(names::kRateOk), nullptr);
  EXPECT_EQ(Find(names::kRateButton), nullptr);
}

TEST_F(RatingTest, OneToFourStarsThankAtOnceWithoutLeavingTheGame) {
  // All four rounds share one scene. Tapping the rate button in round two works only because OK
  // restored the popup after round one.
  for (int star = 1; star <= 4; ++star) {
    SCOPED_TRACE(star);
    OpenRating();
    Tap(std::string(names::kRateStarPrefix) + std::to_string(star));
    Tap(names::kRateButton);
    EXPECT_TRUE(Thanked());
    EXPECT_TRUE(opened.empty());
    // OK puts the popup back as it was and closes it.
    Tap(names::kRateOk);
    StepSeconds(0.6);
    EXPECT_FALSE(Registry().rateCanvas->ActiveSelf());
    EXPECT_FALSE(Thanked());
    Tap(names::kSettingsClose);
    StepSeconds(0.6);
  }
}

TEST_F(RatingTest, TheRatingPopupRunsItsCloseActionWhenClosed) {
  int continued = 0;
  // Opened directly instead of through the settings, since the action can be passed in here.
  Registry().rateCanvasController->OpenPopup([&] { ++continued; });
  StepSeconds(0.6);
  Tap(names::kRateClose);
  StepSeconds(0.6);
  EXPECT_EQ(continued, 1);
}

TEST_F(RatingTest, TheInAppReviewShowsTheDialogAndFinishesWhenThePlayerLeavesIt) {
  engine::Network::SetReachable(true);
  auto* review = Find("Review")->GetComponent<screens::ReviewScript>();
  int started = 0, finished = 0;
  // The first callback marks the dialog's start, the second the player leaving it.
  review->ShowReview([&] { ++started; }, [&] { ++finished; });
  Step(3);
  EXPECT_EQ(started, 1);
  ASSERT_NE(Find(names::kReviewSubmit), nullptr);
  Tap("ReviewDialog/Card/Stars/Star4");
  Tap(names::kReviewSubmit);
  Step(2);
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(Find(names::kReviewSubmit), nullptr);
}

TEST_F(RatingTest, AReviewRequestThatFailsIsOnlyLogged) {
  engine::Network::SetReachable(false);
  engine::LogCapture log;
  auto* review = Find("Review")->GetComponent<screens::ReviewScript>();
  int finished = 0;
  review->ShowReview({}, [&] { ++finished; });
  Step(3);
  EXPECT_TRUE(log.Contains("review: request failed ErrorNoNetwork"));
  EXPECT_EQ(Find(names::kReviewSubmit), nullptr);
  // On failure the finish callback isn't run, so a caller must not wait for it.
  EXPECT_EQ(finished, 0);
}

}  // namespace
