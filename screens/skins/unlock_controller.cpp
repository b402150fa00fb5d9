/*
 * Keeps three things in step for both machines: the stored ownership and worn index, the model in
 * the scene, and the shop's tiles. Awake seeds the store and settles the starting models; Start
 * then restores the worn skins and books the level skins that are due. Later changes funnel
 * through ReplaceBucket and ReplaceCrusher, which swap the model, while the PutOn methods also
 * store the choice and redraw the tiles. Ownership is read from the store for each test, so the
 * public arrays are only copies refreshed after a write.
 */
#include "screens/skins/unlock_controller.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/text_format.h"
#include "engine/core/world.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "game/boosters/booster_controller.h"
#include "game/levels/game_controller.h"
#include "game/saw/arm_script.h"
#include "game/saw/saw_script.h"
#include "game/skins/skin_data.h"
#include "game/skins/skin_model_builder.h"
#include "game/state/playerprefs_manager.h"
#include "screens/registry/static_canvas_controller.h"
#include "screens/rewards/reward_grants.h"
#include "screens/skins/shop_canvas_controller.h"
#include "sdk/ads/ads_controller.h"

namespace screens {

using game::MethodUnlock;
using game::PlayerprefsManager;
using game::SkinData;
using game::SkinType;

namespace {

// The stored array sized to the list: skins added since it was written take
// the data's flag, and the default skin is always owned.
template <class List>
std::vector<int> Owned(std::vector<int> stored, const List& list) {
  // With two stored flags and four skins in the list, the flags of skins 2 and 3 are appended. The
  // result is never shorter than the list, which lets the tile loops index it without a check of
  // their own.
  for (size_t i = stored.size(); i < list.size(); ++i) stored.push_back(list[i].Unlock);
  if (!stored.empty()) stored[0] = 1;
  return stored;
}

std::vector<int> StoredBuckets() { return Owned(PlayerprefsManager::SkinBucket(), SkinData::Instance().skinBucket); }
std::vector<int> StoredCrushers() { return Owned(PlayerprefsManager::SkinCrusher(), SkinData::Instance().skinCrusher); }

// An index outside the array counts as not owned, so callers need no range check first.
bool Flag(const std::vector<int>& owned, int index) {
  return index >= 0 && index < static_cast<int>(owned.size()) && owned[static_cast<size_t>(index)] == 1;
}

ShopCanvasController* Shop() {
  StaticCanvasController* registry = StaticCanvasController::Instance();
  return registry ? registry->shopCanvasController : nullptr;
}

// Sets the element and stores the array (re-read first, so an unlock stored
// elsewhere in the meantime is kept).
void Store(SkinType type, int index) {
  // Needs no controller, so a reward can still be booked after the scene is gone. An index outside
  // the array is logged and nothing is written.
  bool bucket = type == SkinType::Bucket;
  std::vector<int> owned = bucket ? StoredBuckets() : StoredCrushers();
  if (index < 0 || index >= static_cast<int>(owned.size())) {
    engine::Log::Warning(engine::Format("skins: no {0} skin {1}", game::ToString(type), index));
    return;
  }
  owned[static_cast<size_t>(index)] = 1;
  if (bucket) PlayerprefsManager::SetSkinBucket(owned);
  else PlayerprefsManager::SetSkinCrusher(owned);
}

// Swaps `current` for a new model of skin `index`, in the same place.
engine::Transform* Replace(engine::Transform* current, engine::Transform* keep, engine::Transform* mount,
                           SkinType type, int index) {
  // On failure the current model is returned untouched. Callers compare the returned pointer with
  // the old one to learn whether a swap took place.
  const game::ListSkinData* skin = SkinData::Instance().Find(type, index);
  engine::Transform* parent = current ? current->Parent() : mount;
  if (!skin || !parent) {
    engine::Log::Warning(engine::Format("skins: cannot show {0} skin {1}", game::ToString(type), index));
    return current;
  }
  // The defaults serve a first model placed directly under the mount. Otherwise the old model's
  // local placement is copied before that model is given up.
  glm::vec3 position(0.0f), scale(1.0f);
  glm::quat rotation(1, 0, 0, 0);
  if (current) {
    position = current->LocalPosition();
    rotation = current->LocalRotation();
    scale = current->LocalScale();
    current->gameObject().SetActive(false);
    // The scene's own model stays (hidden); models made here go.
    if (current != keep) engine::GameObject::Destroy(&current->gameObject());
  }
  std::string name = engine::Format("{0}Skin{1}", game::ToString(type), index);
  engine::GameObject* model = type == SkinType::Bucket
                                  ? game::SkinModelBuilder::BuildBucket(skin->infoSkin.SkinData, parent, name)
                                  : game::SkinModelBuilder::BuildCrusher(skin->infoSkin.SkinData, parent, name);
  model->transform().SetLocalPosition(position);
  model->transform().SetLocalRotation(rotation);
  model->transform().SetLocalScale(scale);
  return &model->transform();
}

// The machines take the current upgrades and boosters again (a new model starts plain).
void ReapplyUpgrades() {
  // Outside a running level there is no game controller or booster controller to ask, and the new
  // model is left as built.
  if (game::GameController* level = game::GameController::Instance())
    if (level->boosterController) level->boosterController->CheckCurrentUpgrape(false);
}

}  // namespace

UnlockController* UnlockController::instance() {
  if (!instance_) instance_ = engine::World::FindObjectOfType<UnlockController>(true);
  return instance_;
}

void UnlockController::Awake() {
  instance_ = this;
  // Runs before any skin is looked at, so the lists and the store are filled when skin 0 is built
  // below.
  SetDataFirst();
  const SkinData& skins = SkinData::Instance();
  if (!sawTrans && bucketMount)
    sawTrans = &game::SkinModelBuilder::BuildBucket(skins.skinBucket[0].infoSkin.SkinData, bucketMount, "BucketSkin0")
                    ->transform();
  if (!crusherTrans && crusherMount)
    crusherTrans =
        &game::SkinModelBuilder::BuildCrusher(skins.skinCrusher[0].infoSkin.SkinData, crusherMount, "CrusherSkin0")
             ->transform();
  // Remembered as the models Replace hides instead of destroying. This covers a default built just
  // above as well as one that came with the scene.
  sceneBucket_ = sawTrans;
  sceneCrusher_ = crusherTrans;
}

void UnlockController::Start() { Init(); }

void UnlockController::OnDestroy() {
  *alive_ = false;
  // Cleared only when it still points here, because another controller's Awake may already have
  // registered itself.
  if (instance_ == this) instance_ = nullptr;
}

void UnlockController::Init() {
  CheckSkinUsing();
  UnlockSkinLevel();
}

void UnlockController::SetDataFirst() {
  SkinData& skins = SkinData::Instance();
  // Any stored marker other than 1 has the data seeded first; the copies below are taken after
  // that, so they include the seeded values.
  if (PlayerprefsManager::SetData() != 1) skins.SetData();
  dataSkinBucket = StoredBuckets();
  dataSkinCrusher = StoredCrushers();
}

// Reads the store afresh on every call instead of the working copies, so an unlock booked
// elsewhere is seen at once. A type that is neither bucket nor crusher is never owned.
bool UnlockController::IsOwned(SkinType type, int index) {
  if (type == SkinType::Bucket) return Flag(StoredBuckets(), index);
  if (type == SkinType::Crusher) return Flag(StoredCrushers(), index);
  return false;
}

bool UnlockController::OwnsBucket(int index) const { return Flag(StoredBuckets(), index); }
bool UnlockController::OwnsCrusher(int index) const { return Flag(StoredCrushers(), index); }

void UnlockController::UpdatePlayerSkinBucket(int index) {
  Store(SkinType::Bucket, index);
  // Read back instead of edited in place, so the copy matches the store even when Store rejected
  // the index.
  dataSkinBucket = StoredBuckets();
}

void UnlockController::UpdatePlayerSkinCrusher(int index) {
  Store(SkinType::Crusher, index);
  dataSkinCrusher = StoredCrushers();
}

void UnlockController::UnlockSkinLevel() {
  const SkinData& skins = SkinData::Instance();
  const int level = PlayerprefsManager::Level();
  // The amount is inclusive: at stored level 5 a skin with amount 5 is unlocked and one with
  // amount 6 waits.
  auto reached = [level](const game::ListSkinData& s) {
    return s.infoSkin.methodUnlock == MethodUnlock::Level && s.infoSkin.amount <= level;
  };
  // Starts at 1 because Owned already forces skin 0 to be owned. The ownership test avoids writing
  // the array again for skins unlocked earlier.
  for (size_t i = 1; i < skins.skinBucket.size(); ++i)
    if (reached(skins.skinBucket[i]) && !OwnsBucket(int(i))) UpdatePlayerSkinBucket(int(i));
  for (size_t i = 1; i < skins.skinCrusher.size(); ++i)
    if (reached(skins.skinCrusher[i]) && !OwnsCrusher(int(i))) UpdatePlayerSkinCrusher(int(i));
}

void UnlockController::CheckSkinUsing() {
  // The level asks as well as this controller at every scene start: a worn
  // skin already on its machine is not built again.
  int bucket = PlayerprefsManager::CheckSkinBucketUsing();
  // A stored 0 builds nothing. The comparison is with the shown skin, tried ones included: with 2
  // stored and 5 on trial, a call here puts 2 back.
  if (bucket != 0 && bucket != shownBucket_) ReplaceBucket(bucket);
  int crusher = PlayerprefsManager::CheckSkinCrusherUsing();
  if (crusher != 0 && crusher != shownCrusher_) ReplaceCrusher(crusher);
}

void UnlockController::ReplaceBucket(int index) {
  engine::Transform* before = sawTrans;
  sawTrans = Replace(sawTrans, sceneBucket_, bucketMount, SkinType::Bucket, index);
  // The same pointer means Replace refused, so the shown index, blade and arm keep matching the
  // model still in place. Past this point the skin was found.
  if (sawTrans == before) return;
  shownBucket_ = index;
  const auto& skin = SkinData::Instance().skinBucket[static_cast<size_t>(index)];
  if (bladeRenderer)
    if (auto material = bladeRenderer->Material()) material->SetColor(skin.infoSkin.SkinData.blade);
  auto arm = skin.infoSkin.armSprite();
  if (sawScript) {
    sawScript->midJointPoolName = skin.midJointPoolName;
    sawScript->armSprite = arm;
  }
  // Arm segments already in the world are given the texture too, since setting the saw's field
  // alone does not go through them.
  for (game::ArmScript* segment : engine::World::FindObjectsOfType<game::ArmScript>(true)) segment->ChangeMatSprite(arm);
  ReapplyUpgrades();
}

void UnlockController::ReplaceCrusher(int index) {
  engine::Transform* before = crusherTrans;
  crusherTrans = Replace(crusherTrans, sceneCrusher_, crusherMount, SkinType::Crusher, index);
  if (crusherTrans == before) return;
  shownCrusher_ = index;
  ReapplyUpgrades();
}

// Notes the bucket on the running level, if there is one; putting on a crusher has no such step.
void UnlockController::RecordLevelBucket(int index) {
  if (game::GameController* level = game::GameController::Instance()) level->idskinBucket = index;
}

void UnlockController::PutOnBucket(int index) {
  ReplaceBucket(index);
  // Stored before the tiles are redrawn, because ShowSkinBucket reads the worn index from the
  // store to choose the tile to mark.
  PlayerprefsManager::SetCheckSkinBucketUsing(index);
  ShowSkinBucket();
  RecordLevelBucket(index);
}

void UnlockController::PutOnCrusher(int index) {
  ReplaceCrusher(index);
  PlayerprefsManager::SetCheckSkinCrusherUsing(index);
  ShowSkinCrusher();
}

void UnlockController::UsingSkinBucket(int index) { UsingSkin(SkinType::Bucket, index); }

void UnlockController::UsingSkinCrusher(int index) { UsingSkin(SkinType::Crusher, index); }

// An owned skin goes on at once. A locked one goes further only if a video unlocks it; for level
// and daily skins the call ends without effect.
void UnlockController::UsingSkin(SkinType type, int index) {
  const game::ListSkinData* skin = SkinData::Instance().Find(type, index);
  if (!skin) return;
  const bool bucket = type == SkinType::Bucket;
  if (IsOwned(type, index)) {
    bucket ? PutOnBucket(index) : PutOnCrusher(index);
    return;
  }
  if (skin->infoSkin.methodUnlock != MethodUnlock::Video) return;
  // The ad may finish after this controller is destroyed. The callback therefore holds only a weak
  // reference to the flag and tests it before using the captured pointer.
  std::weak_ptr<bool> alive = alive_;
  auto fail = [](bool) { RewardGrants::ShowAdsNotAvailable(); };
  auto success = [this, alive, type, bucket, index](bool rewarded) {
    if (!rewarded) return;
    // Booked even when the scene has gone meanwhile; the model only when it is still here.
    if (alive.expired()) {
      Store(type, index);
    } else if (bucket) {
      // Ownership is written before the skin goes on, since putting it on redraws the tiles from
      // the stored flags.
      UpdatePlayerSkinBucket(index);
      PutOnBucket(index);
    } else {
      UpdatePlayerSkinCrusher(index);
      PutOnCrusher(index);
    }
    RewardGrants::CountRewardVideo();
  };
  sdk::AdsController::Instance().ShowReward2(fail, success, "UnlockSkin");
}

void UnlockController::UseSkinBucket(int index) {
  // Checked here because PutOnBucket stores the index as worn without testing it.
  if (!SkinData::Instance().Find(SkinType::Bucket, index)) return;
  PutOnBucket(index);
}

void UnlockController::UseSkinCrusher(int index) {
  if (!SkinData::Instance().Find(SkinType::Crusher, index)) return;
  PutOnCrusher(index);
}

// Swaps the model but leaves the worn index and the tiles alone, so the next scene start goes back
// to the stored skin.
void UnlockController::TrySkinBucket(int index) {
  if (SkinData::Instance().Find(SkinType::Bucket, index)) ReplaceBucket(index);
}

void UnlockController::TrySkinCrusher(int index) {
  if (SkinData::Instance().Find(SkinType::Crusher, index)) ReplaceCrusher(index);
}

void UnlockController::ShowSkinBucket() {
  ShopCanvasController* shop = Shop();
  if (!shop) return;
  const auto& skins = SkinData::Instance().skinBucket;
  std::vector<int> owned = StoredBuckets();
  // Stops at the shorter of the two lists, so extra tiles stay as they were and extra skins are
  // not shown. Tiles count from 1: skin 0 shows as number 1.
  for (size_t i = 0; i < skins.size() && i < shop->listSkinBucket.size(); ++i) {
    const auto& info = skins[i].infoSkin;
    if (SkinInfoUI* tile = shop->listSkinBucket[i])
      tile->Init(int(i) + 1, owned[i], info.methodUnlock, info.amount, info.imageUnlocked(SkinType::Bucket),
                 info.imageLock(SkinType::Bucket));
  }
  // Marked after the loop because Init gives every owned tile the ordinary background. A worn
  // index without a tile marks nothing.
  int worn = PlayerprefsManager::CheckSkinBucketUsing();
  if (worn >= 0 && worn < static_cast<int>(shop->listSkinBucket.size()) && shop->listSkinBucket[size_t(worn)])
    shop->listSkinBucket[size_t(worn)]->ShowWorn();
}

// Works as ShowSkinBucket does, on the crusher lists and the crusher's worn index.
void UnlockController::ShowSkinCrusher() {
  ShopCanvasController* shop = Shop();
  if (!shop) return;
  const auto& skins = SkinData::Instance().skinCrusher;
  std::vector<int> owned = StoredCrushers();
  for (size_t i = 0; i < skins.size() && i < shop->listSkinCrusher.size(); ++i) {
    const auto& info = skins[i].infoSkin;
    if (SkinInfoUI* tile = shop->listSkinCrusher[i])
      tile->Init(int(i) + 1, owned[i], info.methodUnlock, info.amount, info.imageUnlocked(SkinType::Crusher),
                 info.imageLock(SkinType::Crusher));
  }
  int worn = PlayerprefsManager::CheckSkinCrusherUsing();
  if (worn >= 0 && worn < static_cast<int>(shop->listSkinCrusher.size()) && shop->listSkinCrusher[size_t(worn)])
    shop->listSkinCrusher[size_t(worn)]->ShowWorn();
}

}  // namespace screens
