/*
 * Turns the skin asset into two lists, one per machine, and connects them with the stored
 * ownership arrays. The constructor fills both lists with a default, FromJson replaces them only
 * as a pair, and OnCreate copies their Unlock flags to the store once. After that UnlockSkin
 * changes the store alone, while the suggestion queries, Reset and UnlockAll work on the flags in
 * the lists. A skin's position in its list is its id for lookups and for the stored arrays.
 */
#include "game/skins/skin_data.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/core/json_numbers.h"
#include "engine/core/log.h"
#include "engine/core/text_format.h"
#include "game/skins/skin_picture.h"
#include "game/state/playerprefs_manager.h"

namespace game {
namespace {

// Reads the fields both machines share; T is the list's element type, so a bucket can take its
// extra field afterwards. A missing Id falls back to the entry's position in the list.
template <class T>
T ReadSkin(const nlohmann::json& entry, SkinType type, int index) {
  T skin;
  skin.Id = engine::JsonValue(entry, "Id", index);
  // Folds a non-zero number to 1, so 5 is stored as 1 and the flag stays 0 or 1 for the ownership
  // arrays.
  skin.Unlock = engine::JsonValue(entry, "Unlock", 0) != 0 ? 1 : 0;
  skin.type = type;
  skin.name = entry.value("name", std::string());
  const nlohmann::json info = entry.value("infoSkin", nlohmann::json::object());
  skin.infoSkin.SkinData = SkinLook::FromJson(info.value("look", nlohmann::json::object()));
  std::string method = info.value("methodUnlock", std::string("None"));
  // An unknown name leaves methodUnlock at its default, None.
  if (auto parsed = MethodUnlockFromString(method)) skin.infoSkin.methodUnlock = *parsed;
  else engine::Log::Warning("skins: unknown unlock method \"" + method + "\"; the skin is free");
  skin.infoSkin.amount = std::max(0, engine::JsonValue(info, "amount", 0));
  return skin;
}

// Serves both lists: a bucket's address converts to its ListSkinData base. Don't step from the
// result to the next skin, since bucket elements are larger than that base.
template <class List>
const ListSkinData* At(const List& list, int id) {
  if (id < 0 || id >= static_cast<int>(list.size())) return nullptr;
  return &list[static_cast<size_t>(id)];
}

}  // namespace

// Painted once and then kept, so a later change to the look does not show. The cache is not keyed
// by type; the first call decides the picture.
std::shared_ptr<engine::Sprite> InfoSkin::imageUnlocked(SkinType type) const {
  if (!unlocked_) unlocked_ = SkinPicture::Unlocked(type, SkinData);
  return unlocked_;
}

std::shared_ptr<engine::Sprite> InfoSkin::imageLock(SkinType type) const {
  if (!lock_) lock_ = SkinPicture::Locked(type, SkinData);
  return lock_;
}

std::shared_ptr<engine::Texture> InfoSkin::armSprite() const {
  if (!arm_) arm_ = SkinPicture::ArmTexture(SkinData);
  return arm_;
}

// Leaves one owned skin in each list, so index 0 exists even if FromJson never succeeds; Reset
// depends on that.
SkinData::SkinData() {
  ListSkinBucket bucket;
  bucket.Unlock = 1;
  bucket.type = SkinType::Bucket;
  bucket.name = "Classic";
  skinBucket.push_back(bucket);
  ListSkinData crusher;
  crusher.Unlock = 1;
  crusher.type = SkinType::Crusher;
  crusher.name = "Classic";
  skinCrusher.push_back(crusher);
}

// Reads into local lists and moves them in at the end, so a failed load leaves the current lists
// whole.
void SkinData::FromJson(const nlohmann::json& json) {
  std::vector<ListSkinBucket> buckets;
  std::vector<ListSkinData> crushers;
  const auto buckets_json = json.value("skinBucket", nlohmann::json::array());
  for (size_t i = 0; i < buckets_json.size(); ++i) {
    auto skin = ReadSkin<ListSkinBucket>(buckets_json[i], SkinType::Bucket, int(i));
    skin.midJointPoolName = buckets_json[i].value("midJointPoolName", std::string("MidJoint_1"));
    buckets.push_back(std::move(skin));
  }
  const auto crushers_json = json.value("skinCrusher", nlohmann::json::array());
  for (size_t i = 0; i < crushers_json.size(); ++i)
    crushers.push_back(ReadSkin<ListSkinData>(crushers_json[i], SkinType::Crusher, int(i)));
  // The default skin of each machine must exist and be owned.
  if (buckets.empty() || crushers.empty()) {
    engine::Log::Error("skins: SkinData needs at least the default skin of each machine; using built-in skins");
    return;
  }
  buckets[0].Unlock = 1;
  crushers[0].Unlock = 1;
  skinBucket = std::move(buckets);
  skinCrusher = std::move(crushers);
}

// A stored marker of 1 means the arrays were seeded before; seeding again would overwrite skins
// the player has unlocked since.
void SkinData::OnCreate() {
  if (PlayerprefsManager::SetData() != 1) SetData();
}

void SkinData::SetData() {
  std::vector<int> buckets, crushers;
  for (const auto& s : skinBucket) buckets.push_back(s.Unlock);
  for (const auto& s : skinCrusher) crushers.push_back(s.Unlock);
  PlayerprefsManager::SetSkinBucket(buckets);
  PlayerprefsManager::SetSkinCrusher(crushers);
  // Written after both arrays, so the marker is not set before there is ownership data behind it.
  PlayerprefsManager::SetSetData(1);
}

// With a stored Level of 4 the search starts at 5: of amounts 3, 5 and 8 it drops 3 and returns 5.
// The result is a copy of the shared base part, so a bucket's midJointPoolName is not in it.
std::optional<ListSkinData> SkinData::GetAvaiableSkin() {
  suggestSkin.clear();
  const int next = PlayerprefsManager::Level() + 1;
  auto consider = [&](const ListSkinData& s) {
    if (s.infoSkin.methodUnlock == MethodUnlock::Level && s.Unlock == 0 && s.infoSkin.amount >= next)
      suggestSkin.push_back(s);
  };
  for (const auto& s : skinBucket) consider(s);
  for (const auto& s : skinCrusher) consider(s);
  // The sort must be stable: buckets were added first, and equal amounts have to keep that order.
  std::stable_sort(suggestSkin.begin(), suggestSkin.end(),
                   [](const ListSkinData& a, const ListSkinData& b) { return a.infoSkin.amount < b.infoSkin.amount; });
  if (suggestSkin.empty()) return std::nullopt;
  return suggestSkin.front();
}

bool SkinData::HasAvailabelSkin() const {
  const int level = PlayerprefsManager::Level();
  auto available = [&](const ListSkinData& s) {
    return s.infoSkin.methodUnlock == MethodUnlock::Level && s.Unlock == 0 && s.infoSkin.amount >= level;
  };
  return std::any_of(skinBucket.begin(), skinBucket.end(), available) ||
         std::any_of(skinCrusher.begin(), skinCrusher.end(), available);
}

void SkinData::UnlockSkin(SkinType type, int id) {
  if (type != SkinType::Bucket && type != SkinType::Crusher) return;
  if (id < 0 || id >= Count(type)) {
    engine::Log::Warning(engine::Format("skins: no {0} skin {1} to unlock", ToString(type), id));
    return;
  }
  std::vector<int> owned = type == SkinType::Bucket ? PlayerprefsManager::SkinBucket() : PlayerprefsManager::SkinCrusher();
  // The stored array can be shorter than the list, for instance when the data has gained skins.
  // With 3 elements and id 5 it grows to 6, and the skipped ids 3 and 4 stay 0, not owned.
  if (static_cast<int>(owned.size()) <= id) owned.resize(static_cast<size_t>(id) + 1, 0);
  owned[static_cast<size_t>(id)] = 1;
  if (type == SkinType::Bucket) PlayerprefsManager::SetSkinBucket(owned);
  else PlayerprefsManager::SetSkinCrusher(owned);
}

// Clears each flag first and then restores skin 0, and needs both lists to be non-empty. The store
// is not touched.
void SkinData::Reset() {
  for (auto& s : skinBucket) s.Unlock = 0;
  for (auto& s : skinCrusher) s.Unlock = 0;
  skinBucket[0].Unlock = 1;
  skinCrusher[0].Unlock = 1;
}

void SkinData::UnlockAll() {
  for (auto& s : skinBucket) s.Unlock = 1;
  for (auto& s : skinCrusher) s.Unlock = 1;
}

// The pointer leads into the list itself, so it must not be kept across a FromJson that replaces
// the lists.
const ListSkinData* SkinData::Find(SkinType type, int id) const {
  if (type == SkinType::Bucket) return At(skinBucket, id);
  if (type == SkinType::Crusher) return At(skinCrusher, id);
  return nullptr;
}

int SkinData::Count(SkinType type) const {
  if (type == SkinType::Bucket) return static_cast<int>(skinBucket.size());
  if (type == SkinType::Crusher) return static_cast<int>(skinCrusher.size());
  return 0;
}

}  // namespace game
