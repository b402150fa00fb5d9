/*
 * Drives the reward box from counting watched videos to paying out its contents, with the whole
 * menu scene running. The stored video count is measured against the numberAds of the box at the
 * stored check point; a full box opens its popup by itself on the menu, and claiming pays, moves
 * the check point on and sets the count to zero. Most tests prepare the store before StartScene,
 * then let seconds pass so that popups can open or close before the next check.
 */
#include <gtest/gtest.h>

#include "game/skins/skin_data.h"
#include "screens/meta/meta_fixture.h"
#include "screens/rewards/reward.h"
#include "screens/rewards/reward_box_data.h"

namespace meta_testing {
namespace {

using game::SkinType;
using P = game::PlayerprefsManager;

class RewardBox : public MetaTest {
 protected:
  // Watches one video from the box-videos popup.
  void WatchFromThePopup() {
    menu->OpenRewardVideoPopup();
    Seconds(0.6);
    Press("RewardVideo/WatchButton");
    WatchVideo();
  }
  // False as soon as either flag is off, so tests that need the popup to be fully gone check
  // IsOpen() alone.
  bool Opening() { return screens.rewardOpening->IsOpen() && screens.rewardOpening->isShow; }
  // The amount the reward tile `i` of the opening popup shows.
  std::string TileText(int i) {
    return screens.rewardOpening->rewardPanelController->lstReward[size_t(i)]->textAmount->GetText();
  }
};

TEST_F(RewardBox, VideosWatchedAnywhereFillTheBoxWhichOpensAndPaysEverything) {
  StartScene();
  // One video for the daily doubling, one from the box's own popup: box 1 needs two.
  screens.daily->OpenDailyReward();
  Seconds(0.6);
  Press("DailyReward/ClaimX2Button");
  WatchVideo();
  EXPECT_EQ(P::AmountRewardVideo(), 1);
  // Gives the box time to open wrongly: one video of the two needed must leave it closed.
  Seconds(1.6);
  EXPECT_FALSE(Opening());
  WatchFromThePopup();
  EXPECT_EQ(P::AmountRewardVideo(), 2);
  Seconds(1);
  EXPECT_FALSE(screens.rewardVideo->IsOpen());
  ASSERT_TRUE(Opening());
  // Read just before the claim, so only the box's own 1500 is measured, whatever the daily reward
  // has paid.
  float money = P::Dollar();
  Press("RewardBoxOpen/ClaimButton");
  EXPECT_EQ(P::Dollar(), money + 1500);
  EXPECT_EQ(P::AmountBoosterSize(), 2);
  EXPECT_EQ(P::CheckPointRewardBox(), 1);
  EXPECT_EQ(P::AmountRewardVideo(), 0);
  Seconds(1.5);
  EXPECT_FALSE(screens.rewardOpening->IsOpen());
  EXPECT_EQ(menu->rewardData.numberAds, screens::RewardBoxData::Instance().rewardBoxData[1].numberAds);
}

// A player who taps Claim again while the popup closes gets the box once,
// and the popup still closes.
TEST_F(RewardBox, ClaimTappedAgainWhileThePopupClosesPaysOnceAndStillCloses) {
  P::SetAmountRewardVideo(2);
  StartScene();
  Seconds(1);
  ASSERT_TRUE(Opening());
  float money = P::Dollar();
  Press("RewardBoxOpen/ClaimButton");
  // Claim() is called directly because Press would fail the test on a button that is hidden or no
  // longer interactable. The taps come at 0.3, 0.6 and 0.9 s, as long as the popup is still open.
  for (int i = 0; i < 3; ++i) {
    Seconds(0.3);
    if (screens.rewardOpening->IsOpen()) screens.rewardOpening->Claim();
  }
  Seconds(1.5);
  EXPECT_EQ(P::Dollar(), money + 1500);
  EXPECT_EQ(P::AmountBoosterSize(), 2);
  EXPECT_EQ(P::CheckPointRewardBox(), 1);
  EXPECT_FALSE(screens.rewardOpening->IsOpen());
}

TEST_F(RewardBox, ABoxFilledDuringPlayOpensOnlyBackOnTheMenu) {
  StartScene();
  level->Play();
  P::SetAmountRewardVideo(2);  // the videos of the level filled it
  Seconds(2);
  EXPECT_FALSE(screens.rewardOpening->IsOpen());
  // The full count stays in the store, so the next scene start finds it and opens the box.
  StartScene();
  Seconds(2);
  EXPECT_TRUE(Opening());
}

TEST_F(RewardBox, TheGoToShopOfferTakesPrecedenceOverAFullBox) {
  P::SetAmountRewardVideo(2);
  // These statics outlive a scene load, so they are set first and the new scene finds the offer
  // waiting.
  screens::TryOutPopUpController::isShowPopupGoShop = true;
  screens::TryOutPopUpController::skinTypeUnlock = SkinType::Bucket;
  screens::TryOutPopUpController::idSkinUnlock = 1;
  game::SkinData::Instance().UnlockSkin(SkinType::Bucket, 1);
  StartScene();
  Seconds(2);
  EXPECT_TRUE(Showing("TryOut/GoShopButton"));
  EXPECT_FALSE(screens.rewardOpening->IsOpen());
  P::SetAmountRewardVideo(3);  // no listener while the offer shows
  Seconds(2);
  EXPECT_FALSE(screens.rewardOpening->IsOpen());
}

TEST_F(RewardBox, ASkinAlreadyOwnedIsLeftOutAndTheBoxsMoneyPaysFiveHundredMore) {
  P::SetCheckPointRewardBox(2);  // bucket skin 3, 5000, three income boosters
  P::SetAmountRewardVideo(4);
  game::SkinData::Instance().UnlockSkin(SkinType::Bucket, 3);
  StartScene();
  Seconds(2);
  ASSERT_TRUE(Opening());
  // Tiles keep their places when one is left out: tile 0 is hidden and the money stays in tile 1,
  // where 5000 + 500 is shortened to 5.5k.
  auto& tiles = screens.rewardOpening->rewardPanelController->lstReward;
  EXPECT_FALSE(tiles[0]->gameObject().ActiveSelf());
  EXPECT_EQ(TileText(1), "5.5k");
  EXPECT_EQ(TileText(2), "+3");
  Press("RewardBoxOpen/ClaimButton");
  EXPECT_EQ(P::Dollar(), 5500);
  EXPECT_EQ(P::AmountBoosterMoney(), 3);
}

TEST_F(RewardBox, ABoxWithASkinPutsItOnAndOpensTheShopOnIt) {
  P::SetCheckPointRewardBox(3);  // crusher skin 3
  P::SetAmountRewardVideo(5);
  StartScene();
  Seconds(2);
  ASSERT_TRUE(Opening());
  Press("RewardBoxOpen/ClaimButton");
  EXPECT_TRUE(screens::UnlockController::IsOwned(SkinType::Crusher, 3));
  EXPECT_EQ(P::CheckSkinCrusherUsing(), 3);
  EXPECT_EQ(skins->ShownCrusher(), 3);
  // The skin is owned and worn at once, but the shop opens only after the claim, so time has to
  // pass first.
  Seconds(1.1);
  EXPECT_TRUE(Showing("Shop/CrusherTab"));
  EXPECT_FALSE(screens.shop->isShowBucket);
}

TEST_F(RewardBox, ACheckPointBelowTheFirstBoxInADamagedStoreReadsAsTheFirstBox) {
  P::SetCheckPointRewardBox(-5);
  // One video is short of the first box's two, so the popup stays out of the way while the check
  // point is read.
  P::SetAmountRewardVideo(1);
  StartScene();
  Seconds(1);
  EXPECT_EQ(P::CheckPointRewardBox(), 0);
  EXPECT_EQ(menu->rewardData.numberAds, screens::RewardBoxData::Instance().rewardBoxData[0].numberAds);
  EXPECT_TRUE(menu->RewardBox->ActiveSelf());
  EXPECT_FALSE(screens.rewardOpening->isFullReward());
}

TEST_F(RewardBox, CountsBeyondTheBoxAreNotCarriedOverAndTheLastBoxEndsTheFeature) {
  const int boxes = screens::RewardBoxData::Instance().Count();
  P::SetCheckPointRewardBox(boxes - 1);
  // Three videos too many: claiming must leave 0, not 3. The check point then equals the number of
  // boxes, one past the last index, which stands for no box left.
  P::SetAmountRewardVideo(screens::RewardBoxData::Instance().rewardBoxData.back().numberAds + 3);
  StartScene();
  Seconds(2);
  ASSERT_TRUE(Opening());
  Press("RewardBoxOpen/ClaimButton");
  Seconds(1.5);
  EXPECT_EQ(P::CheckPointRewardBox(), boxes);
  EXPECT_EQ(P::AmountRewardVideo(), 0);
  EXPECT_FALSE(menu->RewardBox->ActiveSelf());
  EXPECT_TRUE(screens.rewardOpening->isFullReward());
  P::SetAmountRewardVideo(50);
  StartScene();
  Seconds(2);
  EXPECT_FALSE(screens.rewardOpening->IsOpen());
  EXPECT_FALSE(menu->RewardBox->ActiveSelf());
}

using RewardBoxWithoutVideos = MetaNoVideoTest;

TEST_F(RewardBoxWithoutVideos, AVideoThatCannotShowCountsNothing) {
  StartScene();
  menu->OpenRewardVideoPopup();
  Seconds(0.6);
  Press("RewardVideo/WatchButton");
  // WatchVideo would fail here since nothing is ever shown; the notice is the sign that the
  // request was turned down. The popup stays open behind it.
  ASSERT_TRUE(Until([&] { return notice->isShow; }, 3));
  EXPECT_EQ(P::AmountRewardVideo(), 0);
  EXPECT_TRUE(screens.rewardVideo->IsOpen());
}

}  // namespace
}  // namespace meta_testing
