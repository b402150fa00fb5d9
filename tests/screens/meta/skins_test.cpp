/*
 * Covers skins from their data file to the machine that wears them: how they unlock, how the shop
 * shows them and how the choice lasts across scene starts. Most tests start the level scene, open
 * the shop through the menu and press tiles by path, then compare the stored choice, the skin
 * shown on the machine and the level's own id, which have to agree. A few plain tests need no
 * scene and look only at the data or the drawn pictures.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/core/resources.h"
#include "engine/core/text_format.h"
#include "engine/localization/localization.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_texture.h"

#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "game/skins/skin_data.h"
#include "game/skins/skin_picture.h"
#include "screens/meta/meta_fixture.h"
#include "screens/skins/skin_info_ui.h"

namespace meta_testing {
namespace {

using game::MethodUnlock;
using game::SkinType;
using P = game::PlayerprefsManager;

bool Owned(SkinType type, int id) { return screens::UnlockController::IsOwned(type, id); }

class Skins : public MetaTest {
 protected:
  // The defaults take the menu's call without arguments; any other pair, such as crusher skin 0,
  // goes through the call that names a skin.
  void OpenShop(SkinType type = SkinType::Bucket, int id = 0) {
    if (id == 0 && type == SkinType::Bucket) menu->OpenShop();
    else menu->OpenShop(static_cast<int>(type), id);
    Seconds(0.1);
  }
};

TEST(SkinDataAsset, EveryUnlockMethodIsRepresentedAndTheDefaultsAreFree) {
  game::SkinData data;
  data.FromJson(*engine::Resources::LoadJson("data/SkinData.json"));
  ASSERT_GE(data.skinBucket.size(), 6u);
  ASSERT_GE(data.skinCrusher.size(), 6u);
  std::set<MethodUnlock> methods;
  std::set<std::string> looks;
  for (const auto& s : data.skinBucket) {
    methods.insert(s.infoSkin.methodUnlock);
    // A look is keyed by the shape and the red of the body alone, so each bucket in the data needs
    // its own pair of the two; a difference in green or blue does not count.
    looks.insert(s.infoSkin.SkinData.shape + engine::Format("{0}", s.infoSkin.SkinData.body.r));
  }
  for (const auto& s : data.skinCrusher) methods.insert(s.infoSkin.methodUnlock);
  // The set is filled from both lists, so a method may appear among the buckets or the crushers
  // alone.
  EXPECT_EQ(methods.size(), 4u);
  EXPECT_EQ(looks.size(), data.skinBucket.size()) << "two buckets look the same";
  EXPECT_EQ(data.skinBucket[0].infoSkin.methodUnlock, MethodUnlock::None);
  EXPECT_EQ(data.skinBucket[0].Unlock, 1);
  EXPECT_EQ(data.skinCrusher[0].Unlock, 1);
}

TEST(SkinDataAsset, AListWithoutItsDefaultSkinKeepsTheBuiltInSkins) {
  // Must exist before FromJson runs, or the message it logs would not be caught.
  engine::LogCapture log;
  game::SkinData data;
  data.FromJson(nlohmann::json::parse(R"({"skinBucket": [], "skinCrusher": [{"Id": 0}]})"));
  EXPECT_EQ(data.skinBucket.size(), 1u);
  EXPECT_TRUE(log.Contains("skins: SkinData needs at least the default skin"));
}

TEST_F(Skins, TheFirstRunStoresTheDataFlagsAndTheDefaultSkinsAreOwned) {
  StartScene();
  EXPECT_EQ(P::SetData(), 1);
  EXPECT_EQ(P::SkinBucket().size(), game::SkinData::Instance().skinBucket.size());
  EXPECT_TRUE(Owned(SkinType::Bucket, 0));
  EXPECT_TRUE(Owned(SkinType::Crusher, 0));
  EXPECT_FALSE(Owned(SkinType::Bucket, 1));
}

TEST_F(Skins, AVideoSkinUnlocksAndIsPutOnOnceItsVideoWasWatched) {
  StartScene();
  OpenShop();
  Press("BucketSkins/Skin1");
  WatchVideo();
  EXPECT_TRUE(Owned(SkinType::Bucket, 1));
  EXPECT_EQ(P::CheckSkinBucketUsing(), 1);
  EXPECT_EQ(skins->ShownBucket(), 1);
  // A video watched for a skin also counts towards the reward box.
  EXPECT_EQ(P::AmountRewardVideo(), 1);
  EXPECT_EQ(level->idskinBucket, 1);
  // The tile now shows the owned, worn look.
  auto* tile = screens.shop->listSkinBucket[1];
  EXPECT_TRUE(tile->skinUnlocked->gameObject().ActiveSelf());
  EXPECT_FALSE(tile->imagevideo->gameObject().ActiveSelf());
  EXPECT_EQ(tile->panel->Color(), screens.shop->PanelClick.color);
}

TEST_F(Skins, ALevelSkinUnlocksByItselfOnceTheStoredLevelReachesItsAmount) {
  P::SetLevel(4);  // Mint needs 5 levels
  StartScene();
  EXPECT_FALSE(Owned(SkinType::Bucket, 2));
  P::SetLevel(5);
  // The level is set between scenes and the unlock is seen after the next start: 4 is short of 5,
  // while 5 is enough for Mint but not for Forest's 8.
  StartScene();
  EXPECT_TRUE(Owned(SkinType::Bucket, 2));
  EXPECT_FALSE(Owned(SkinType::Crusher, 2));  // Forest needs 8
  // Unlocking by level does not put the skin on; the default stays worn.
  EXPECT_EQ(P::CheckSkinBucketUsing(), 0);
}

TEST_F(Skins, ALockedLevelOrDailyTileIsNeitherPutOnNowNorAfterTheNextLevel) {
  P::SetLevel(6);
  StartScene();
  OpenShop();
  Press("BucketSkins/Skin5");  // Royal: 12 levels
  Press("BucketSkins/Skin3");  // Spiky: the daily calendar
  Seconds(0.5);
  EXPECT_FALSE(sdk::AdsController::Instance().isShowing);
  EXPECT_EQ(skins->ShownBucket(), 0);
  EXPECT_EQ(level->idskinBucket, 0);
  auto* tile = screens.shop->listSkinBucket[5];
  EXPECT_EQ(tile->number->GetText(), "6/12");
  EXPECT_TRUE(tile->textLevel->ActiveSelf());
  EXPECT_TRUE(screens.shop->listSkinBucket[3]->textDay->ActiveSelf());
  // A press on a locked tile must not linger as a pending choice that the next scene start would
  // store.
  level->Restart();
  Frames(3);
  EXPECT_EQ(P::CheckSkinBucketUsing(), 0);
}

TEST_F(Skins, TheWornSkinsAreRebuiltAtEverySceneStart) {
  StartScene();
  game::SkinData::Instance().UnlockSkin(SkinType::Bucket, 4);
  game::SkinData::Instance().UnlockSkin(SkinType::Crusher, 1);
  skins->UsingSkinBucket(4);
  skins->UsingSkinCrusher(1);
  // Two rounds, so the second start works from what the first one rebuilt. The pointers are read
  // again after each restart, since the scene's objects are new.
  for (int start = 0; start < 2; ++start) {
    level->Restart();
    Frames(3);
    EXPECT_EQ(skins->ShownBucket(), 4);
    EXPECT_EQ(skins->ShownCrusher(), 1);
    EXPECT_EQ(skins->sawTrans->gameObject().Name(), "BucketSkin4");
    EXPECT_EQ(skins->crusherTrans->gameObject().Name(), "CrusherSkin1");
    EXPECT_EQ(skins->sawTrans->Parent(), skins->bucketMount);
  }
}

TEST_F(Skins, AnUnlockStoredElsewhereIsKeptWhenTheControllerStoresItsOwn) {
  StartScene();
  // Written past the controller, which then stores skin 1; it has to add to the stored list and
  // not overwrite it with an older copy.
  game::SkinData::Instance().UnlockSkin(SkinType::Bucket, 6);  // e.g. the level gift
  skins->UpdatePlayerSkinBucket(1);
  EXPECT_TRUE(Owned(SkinType::Bucket, 6));
  EXPECT_TRUE(Owned(SkinType::Bucket, 1));
}

TEST_F(Skins, TheShopRefusesToCloseForTwoSecondsAndOpeningOnSkinZeroKeepsTheTab) {
  StartScene();
  // Skin 0 does not pick a tab, so the bucket tab stays although the crusher type is passed.
  OpenShop(SkinType::Crusher, 0);
  EXPECT_TRUE(screens.shop->isShowBucket);
  EXPECT_TRUE(Showing("BucketSkins/Skin0"));
  Press("Shop/CloseButton");
  Seconds(1);
  EXPECT_TRUE(Showing("Shop/BucketTab"));
  // The first press came about 0.1 s after opening and was refused; by now about 2.2 s have
  // passed, so the next one is accepted.
  Seconds(1.1);
  Press("Shop/CloseButton");
  Seconds(0.6);
  EXPECT_FALSE(Showing("Shop/BucketTab"));
  EXPECT_FALSE(skins->isShowShop);
}

TEST_F(Skins, TheTabsSwitchPanelsAndTheCameraFramesTheMachineOnShow) {
  StartScene();
  auto* camera = game::CameraController::Instance();
  glm::vec3 before = camera->transform().Position();
  OpenShop();
  Seconds(1);
  // The camera is framed on the mount the bucket hangs from, one unit below it; for the crusher it
  // is the skin itself, one and a half units below.
  glm::vec3 bucket = skins->sawTrans->Parent()->Position();
  EXPECT_NEAR(camera->transform().Position().x, bucket.x, 1e-3);
  EXPECT_NEAR(camera->transform().Position().y, bucket.y - 1, 1e-3);
  EXPECT_NEAR(camera->FieldOfView(), camera->FOV, 1e-3);
  Press("Shop/CrusherTab");
  Seconds(1);
  EXPECT_TRUE(Showing("CrusherSkins/Skin0"));
  EXPECT_FALSE(Showing("BucketSkins/Skin0"));
  glm::vec3 crusher = skins->crusherTrans->Position();
  EXPECT_NEAR(camera->transform().Position().y, crusher.y - 1.5f, 1e-3);
  // Takes the shop past the two seconds in which it refuses to close.
  Seconds(1.2);
  Press("Shop/CloseButton");
  Seconds(1);
  EXPECT_NEAR(glm::distance(camera->transform().Position(), before), 0, 1e-3);
}

TEST_F(Skins, AWordForANameIsTranslatedWhileProperNamesStayAsTheyAre) {
  engine::Localization::SelectLocale("fr");
  StartScene();
  OpenShop();
  Seconds(0.2);
  auto name = [](const std::string& path) { return FindPath(path)->GetComponent<engine::Text>()->GetText(); };
  EXPECT_EQ(name("BucketSkins/Skin0/Name"), "Classique");
  EXPECT_EQ(name("BucketSkins/Skin1/Name"), game::SkinData::Instance().Find(SkinType::Bucket, 1)->name);
  // Switched while the shop is still open: the label has to follow the language without being
  // built again.
  engine::Localization::SelectLocale("en");
  Seconds(0.1);
  EXPECT_EQ(name("BucketSkins/Skin0/Name"), "Classic");
}

TEST_F(Skins, OpeningTheShopOnALaterSkinScrollsItsTabToThatRow) {
  StartScene();
  OpenShop(SkinType::Bucket, 7);
  Seconds(1.2);
  // Anything above zero means the list has moved from its top position.
  EXPECT_GT(screens.shop->bucketScroll->Content()->AnchoredPosition().y, 0);
}

TEST(SkinPictures, LockedPicturesAreSilhouettesOfTheOwnedOnes) {
  game::SkinLook look;
  auto owned = game::SkinPicture::Unlocked(SkinType::Bucket, look);
  auto locked = game::SkinPicture::Locked(SkinType::Bucket, look);
  const auto& a = owned->Texture()->Pixels();
  const auto& b = locked->Texture()->Pixels();
  ASSERT_EQ(a.size(), b.size());
  int painted = 0, sameCover = 0;
  // Starts at the fourth byte and steps by four, so only the cover of each pixel is compared, not
  // its colour.
  for (size_t i = 3; i < a.size(); i += 4) {
    painted += a[i] > 0;
    sameCover += (a[i] > 0) == (b[i] > 0);
  }
  // Two blank pictures would agree everywhere, so a minimum of painted pixels is needed for the
  // next check to mean anything.
  EXPECT_GT(painted, 20000);
  EXPECT_EQ(sameCover, static_cast<int>(a.size() / 4));
}

using SkinsWithoutVideos = MetaNoVideoTest;

TEST_F(SkinsWithoutVideos, AVideoSkinStaysLockedWhenNoVideoCanShow) {
  StartScene();
  menu->OpenShop();
  Seconds(0.1);
  Press("BucketSkins/Skin1");
  ASSERT_TRUE(Until([&] { return notice->isShow; }, 3));
  EXPECT_FALSE(Owned(SkinType::Bucket, 1));
  EXPECT_EQ(skins->ShownBucket(), 0);
  // A restart shows that the refused skin was not remembered as the choice for the next level.
  level->Restart();
  Frames(3);
  EXPECT_EQ(P::CheckSkinBucketUsing(), 0);
}

}  // namespace
}  // namespace meta_testing
