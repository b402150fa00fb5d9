/*
 * Plays the offer to try on a skin through a running scene: a level starts, the popup opens, a
 * button is pressed or a video watched, and the level ends with a reload. Results are read back
 * from the skin shown on the machine, the stored preferences and the turn entries of
 * TryOutSkinData. The popup's flags are static and the skin data is a singleton, so state carries
 * over from one level to the next within a test. RestartApplication marks a new run, in which
 * spent turns come back and declined offers are forgotten.
 */
#include <gtest/gtest.h>

#include "engine/ui/text.h"
#include "game/skins/skin_data.h"
#include "screens/meta/meta_fixture.h"
#include "screens/tryout/try_out_popup.h"
#include "screens/tryout/try_out_skin_data.h"

namespace meta_testing {
namespace {

using game::SkinType;
using P = game::PlayerprefsManager;
using TryOut = screens::TryOutPopUpController;

class SkinTryOut : public MetaTest {
 protected:
  void SetUp() override {
    MetaTest::SetUp();
    P::SetLevel(4);
  }
  // A level starts from the menu.
  void PlayLevel() {
    // StartScene loads the menu before Play. After EndLevel the scene has already reloaded, so
    // several tests call level->Play() themselves. The 0.6 s gives the offer time to open before
    // its buttons are looked for.
    StartScene();
    level->Play();
    Seconds(0.6);
  }
  // The level ends and the scene reloads.
  void EndLevel() {
    level->Restart();
    Frames(3);
  }
  bool Offered() { return screens.tryOut->IsOpen(); }
  std::string CountDown() { return screens.tryOut->TryOutPopup->countDown->GetText(); }
  const screens::TryOut& BucketEntry(int i) { return screens::TryOutSkinData::Instance().TrySkinBucket[size_t(i)]; }
};

TEST_F(SkinTryOut, ATriedBucketIsWornForThatLevelOnly) {
  PlayLevel();
  ASSERT_TRUE(Showing("TryOut/TryItButton"));
  EXPECT_TRUE(Showing("TryOut/NoTryItButton"));
  EXPECT_EQ(TryOut::skinType, SkinType::Bucket);
  EXPECT_EQ(TryOut::idSkin, 1);
  Press("TryOut/TryItButton");
  WatchVideo();
  EXPECT_EQ(skins->ShownBucket(), 1);
  EXPECT_EQ(P::CheckSkinBucketUsing(), 1);
  EXPECT_EQ(P::AmountRewardVideo(), 1);
  EXPECT_EQ(P::SkinTypeTry(), 2);
  // Accepting by video uses the entry up at once: its turns go to 0, against 2 in a fresh cycle,
  // and the stored copy must follow.
  EXPECT_EQ(BucketEntry(0).Turns, 0);
  EXPECT_FALSE(BucketEntry(0).isTryOut);
  EXPECT_EQ(P::TurnsTrySkinBucket()[0], 0);
  Seconds(0.6);
  EXPECT_FALSE(Offered());
  EndLevel();
  EXPECT_EQ(P::CheckSkinBucketUsing(), 0);
  EXPECT_EQ(skins->ShownBucket(), 0);
  EXPECT_FALSE(screens::UnlockController::IsOwned(SkinType::Bucket, 1));
}

TEST_F(SkinTryOut, TheKeepItOfferStartsItsVideoAfterFiveSecondsAndTheNextMenuOffersTheShop) {
  PlayLevel();
  Press("TryOut/TryItButton");
  WatchVideo();
  Seconds(0.6);
  ASSERT_TRUE(TryOut::isShowPopupKeepIt);
  engine::LogCapture log;
  screens.tryOut->ShowKeepIt();  // as the level-complete popup does, one second after it opens
  EXPECT_TRUE(log.Contains("ShowKeepIt"));
  EXPECT_TRUE(Showing("TryOut/KeepItButton"));
  EXPECT_TRUE(Showing("TryOut/NoKeepItButton"));
  EXPECT_EQ(CountDown(), "5s");
  // The label rounds up: 5 - 4.5 leaves 0.5 s, which reads as 1s, and the video must not have
  // started yet.
  Seconds(4.5);
  EXPECT_EQ(CountDown(), "1s");
  EXPECT_FALSE(sdk::AdsController::Instance().isShowing);
  // No button is pressed before this, so the video watched here is the one the expired count-down
  // started.
  WatchVideo();
  EXPECT_TRUE(screens::UnlockController::IsOwned(SkinType::Bucket, 1));
  EXPECT_TRUE(TryOut::isShowPopupGoShop);
  EXPECT_EQ(TryOut::skinTypeUnlock, SkinType::Bucket);
  EXPECT_EQ(TryOut::idSkinUnlock, 1);
  EXPECT_FALSE(TryOut::isShowKeepIt);
  EXPECT_EQ(P::AmountRewardVideo(), 2);
  Seconds(6);
  EXPECT_FALSE(sdk::AdsController::Instance().isShowing) << "the count-down must not ask again";

  EndLevel();
  Seconds(0.6);
  ASSERT_TRUE(Showing("TryOut/GoShopButton"));
  EXPECT_FALSE(TryOut::isShowPopupGoShop);
  Press("TryOut/GoShopButton");
  Seconds(0.2);
  EXPECT_TRUE(Showing("Shop/BucketTab"));
  EXPECT_EQ(P::CheckSkinBucketUsing(), 1);
  EXPECT_EQ(skins->ShownBucket(), 1);
  EXPECT_EQ(level->idskinBucket, 1);
}

TEST_F(SkinTryOut, DecliningTheKeepItOfferStopsItsCountDown) {
  PlayLevel();
  Press("TryOut/TryItButton");
  WatchVideo();
  Seconds(0.6);
  screens.tryOut->ShowKeepIt();
  Seconds(2);
  Press("TryOut/NoKeepItButton");
  // With the 2 s before the refusal this makes 7 s, past the 5 s count-down, so a timer left
  // running would have started its video.
  Seconds(5);
  EXPECT_FALSE(sdk::AdsController::Instance().isShowing);
  EXPECT_FALSE(screens::UnlockController::IsOwned(SkinType::Bucket, 1));
  EXPECT_FALSE(TryOut::isShowKeepIt);
  EXPECT_FALSE(Offered());
}

TEST_F(SkinTryOut, TheLastOfferOfASkinIsFreeAndTheOffersAlternateMachines) {
  PlayLevel();
  Press("TryOut/NoTryItButton");  // the first offer of bucket 1 is declined
  EndLevel();
  // Bucket 1 began with two turns. The refusal spent one, and the last one comes with a free
  // button and no way to decline.
  level->Play();
  Seconds(0.6);
  ASSERT_TRUE(Showing("TryOut/TryItFreeButton"));
  EXPECT_FALSE(Showing("TryOut/NoTryItButton"));
  EXPECT_EQ(TryOut::idSkin, 1);
  Press("TryOut/TryItFreeButton");
  Seconds(0.1);
  EXPECT_EQ(skins->ShownBucket(), 1);
  EXPECT_EQ(P::AmountRewardVideo(), 0);
  EndLevel();
  level->Play();
  Seconds(0.6);
  EXPECT_TRUE(Showing("TryOut/TryItButton"));
  EXPECT_EQ(TryOut::skinType, SkinType::Crusher);
  Press("TryOut/TryItButton");
  WatchVideo();
  EXPECT_EQ(skins->ShownCrusher(), 1);
  // The tried crusher shows on the machine while the stored crusher stays 0; a tried bucket is
  // stored as 1 during its level.
  EXPECT_EQ(P::CheckSkinCrusherUsing(), 0);
}

TEST_F(SkinTryOut, TwoDeclinedOffersEndTheOffersUntilTheApplicationStartsAgain) {
  PlayLevel();
  Press("TryOut/NoTryItButton");
  EndLevel();
  level->Play();  // the free last offer of the bucket
  Seconds(0.6);
  Press("TryOut/TryItFreeButton");
  EndLevel();
  level->Play();  // a crusher now
  Seconds(0.6);
  Press("TryOut/NoTryItButton");
  // Three offers were shown, but the free try in between does not count; the two refusals alone
  // bring this to 2.
  EXPECT_EQ(TryOut::TurnShowPopup, 2);
  for (int levels = 0; levels < 3; ++levels) {
    EndLevel();
    level->Play();
    Seconds(0.6);
    EXPECT_FALSE(Offered());
  }
  RestartApplication();
  PlayLevel();
  EXPECT_TRUE(Offered());
}

TEST_F(SkinTryOut, NoOfferBeforeTheFourthLevelAtTheBlockedLevelsOrOnceEveryPairIsOwned) {
  // Stored levels count from 0, so 0, 1 and 2 are the first three levels; 6, 10 and 14 are the
  // blocked ones.
  for (int stored : {0, 1, 2, 6, 10, 14}) {
    P::SetLevel(stored);
    PlayLevel();
    EXPECT_FALSE(Offered()) << "level " << stored;
    EndLevel();
  }
  auto& data = screens::TryOutSkinData::Instance();
  for (int i = 0; i < screens::TryOutSkinData::kEntries; ++i) {
    game::SkinData::Instance().UnlockSkin(SkinType::Bucket, data.TrySkinBucket[size_t(i)].IdSkin);
    game::SkinData::Instance().UnlockSkin(SkinType::Crusher, data.TrySkinCrusher[size_t(i)].IdSkin);
  }
  P::SetLevel(4);
  PlayLevel();
  EXPECT_FALSE(Offered());
  EXPECT_TRUE(TryOut::isBlockShowPopUp);
}

TEST_F(SkinTryOut, ASkinOwnedMeanwhileLeavesTheCycleAtTheNextMenuStartAndTheShopClosing) {
  game::SkinData::Instance().UnlockSkin(SkinType::Bucket, 1);
  PlayLevel();
  // The cycle skips owned entries: with bucket 1 owned it offers 4, and once 4 is owned too,
  // closing the shop moves it to 2 without a new scene.
  EXPECT_EQ(TryOut::idSkin, 4);
  Press("TryOut/NoTryItButton");
  EndLevel();
  game::SkinData::Instance().UnlockSkin(SkinType::Bucket, 4);
  menu->OpenShop();
  Seconds(2.1);
  Press("Shop/CloseButton");
  EXPECT_EQ(TryOut::idSkin, 2);
}

TEST_F(SkinTryOut, TheCycleStartsAgainForTheSkinsStillNotOwnedOnceEveryEntryLeftIt) {
  auto& data = screens::TryOutSkinData::Instance();
  // With no turns left on any bucket, the next offer has to come from a restarted cycle. The
  // restart gives unowned entries two turns, and showing the offer takes one, leaving 1.
  for (auto& entry : data.TrySkinBucket) entry.Turns = 0;
  data.SetTurnTrySkin();
  game::SkinData::Instance().UnlockSkin(SkinType::Bucket, data.TrySkinBucket[0].IdSkin);
  PlayLevel();
  EXPECT_EQ(TryOut::skinType, SkinType::Bucket);
  EXPECT_EQ(TryOut::idSkin, data.TrySkinBucket[1].IdSkin);
  EXPECT_EQ(BucketEntry(1).Turns, 1);  // offered once since the reset
  EXPECT_FALSE(BucketEntry(0).isTryOut);
}

TEST_F(SkinTryOut, EachRunOfTheApplicationStartsAFreshCycleForTheSkinsNotOwned) {
  PlayLevel();
  Press("TryOut/TryItButton");
  WatchVideo();
  EXPECT_EQ(P::TurnsTrySkinBucket()[0], 0);
  EndLevel();
  EXPECT_EQ(P::TurnsTrySkinBucket()[0], 0) << "the cycle goes on within a run";
  RestartApplication();
  StartScene();
  // A fresh cycle gives the skin its two turns again, because trying it did not make it owned.
  EXPECT_EQ(P::TurnsTrySkinBucket()[0], 2);
  EXPECT_TRUE(BucketEntry(0).isTryOut);
  EXPECT_EQ(P::CheckSkinTry(), 0);
}

using SkinTryOutWithoutVideos = MetaNoVideoTest;

TEST_F(SkinTryOutWithoutVideos, AVideoThatCannotShowKeepsTheOfferOpenWithTheNotice) {
  P::SetLevel(4);
  StartScene();
  level->Play();
  Seconds(0.6);
  Press("TryOut/TryItButton");
  ASSERT_TRUE(Until([&] { return notice->isShow; }, 3));
  EXPECT_TRUE(Showing("TryOut/TryItButton"));
  EXPECT_EQ(skins->ShownBucket(), 0);
  // Six seconds outlast the 5 s count-down, so its video has been asked for and refused as well;
  // the offer must stay open and grant nothing.
  screens.tryOut->ShowKeepIt();
  Seconds(6);
  EXPECT_TRUE(Showing("TryOut/KeepItButton"));
  EXPECT_FALSE(screens::UnlockController::IsOwned(SkinType::Bucket, 1));
}

}  // namespace
}  // namespace meta_testing
