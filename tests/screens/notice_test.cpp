/*
 * Checks the one-second notice popup and the no-internet banner on loaded screens. The tests move
 * time with StepSeconds, and the waits are picked to land just before or just after a deadline.
 * The reachability override and the tutorial's isShow flag are static, so TearDown puts both back
 * before the next test loads its screens.
 */
#include <gtest/gtest.h>

#include "engine/platform/network.h"
#include "engine/ui/text.h"
#include "screens/notice/no_internet_canvas.h"
#include "screens/notice/notify_canvas_controller.h"
#include "screens/registry/flexible_canvas.h"
#include "screens/tutorial/tutorial_canvas_controller.h"
#include "screens_fixture.h"

namespace {

using screens_testing::ScreensTest;

class NoticeTest : public ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    game::PlayerprefsManager::SetFirstOpenGame(1);
    LoadScreens();
    notice = Registry().notifyCanvasController;
  }
  void TearDown() override {
    engine::Network::ClearOverride();
    screens::TutorialCanvasController::isShow = false;
    ScreensTest::TearDown();
  }
  screens::NotifyCanvasController* notice = nullptr;
};

TEST_F(NoticeTest, ShowsTheMessageForOneSecondThenCloses) {
  notice->Initialize("Ads not available");
  EXPECT_TRUE(Registry().notifiCanvas->ActiveSelf());
  EXPECT_EQ(notice->text->GetText(), "Ads not available");
  StepSeconds(0.9);
  EXPECT_TRUE(notice->isShow);
  StepSeconds(0.2);
  EXPECT_FALSE(notice->isShow);
  // The close animation takes half a second more.
  StepSeconds(0.6);
  EXPECT_FALSE(Registry().notifiCanvas->ActiveSelf());
}

TEST_F(NoticeTest, ARequestWhileANoticeShowsIsDroppedAndALaterOneShowsAgain) {
  notice->Initialize("Ads not available");
  StepSeconds(0.3);
  // This request comes 0.3 s into the first notice. It leaves isShow false at once, so from here
  // the flag cannot tell when the notice closes; the canvas state at the end does.
  notice->Initialize("Ads not available");
  EXPECT_FALSE(notice->isShow);
  // The first notice still closes on its own, one second after it opened.
  StepSeconds(0.75);
  EXPECT_FALSE(notice->isShow);
  // 0.3 + 0.75 s is just past the one-second mark, and 0.6 s more covers the half-second close
  // animation.
  StepSeconds(0.6);
  EXPECT_FALSE(Registry().notifiCanvas->ActiveSelf());
  notice->Initialize("Ads not available");
  EXPECT_TRUE(notice->isShow);
  EXPECT_TRUE(Registry().notifiCanvas->ActiveSelf());
}

TEST_F(NoticeTest, SpeaksThePlayersLanguage) {
  engine::Localization::SelectLocale("fr");
  notice->Initialize("Ads not available");
  EXPECT_EQ(notice->text->GetText(), "Vidéo indisponible");
}

TEST_F(NoticeTest, TheBannerFollowsTheNetworkButHoldsStillUnderTheSpotlight) {
  auto* watcher = Find("NoInternet")->GetComponent<screens::NoInternetCanvas>();
  ASSERT_NE(watcher, nullptr);
  engine::Network::SetReachable(false);
  // The extra 0.1 s carries the wait past one full interval, so the watcher has had its turn to
  // read the network.
  StepSeconds(watcher->timeInterval + 0.1);
  ASSERT_NE(watcher->noInternetPanel, nullptr);
  EXPECT_TRUE(watcher->noInternetPanel->ActiveSelf());

  screens::TutorialCanvasController::isShow = true;
  engine::Network::SetReachable(true);
  StepSeconds(watcher->timeInterval + 0.1);
  EXPECT_TRUE(watcher->noInternetPanel->ActiveSelf());

  // Reachability does not change again here: clearing the flag is enough for the next interval to
  // hide the banner.
  screens::TutorialCanvasController::isShow = false;
  StepSeconds(watcher->timeInterval + 0.1);
  EXPECT_FALSE(watcher->noInternetPanel->ActiveSelf());
}

}  // namespace
