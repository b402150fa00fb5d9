#pragma once
// The skins of both machines (assets/data/SkinData.json): skin 0 of each list
// is the default; every skin has a look, an unlock method and its pictures.
// Ownership is stored ("skin_bucket", "skin_crusher": 1 = owned, one element
// per skin); the data's Unlock flags seed the store on the first run.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "game/skins/skin_look.h"
#include "game/skins/skin_type.h"
#include "sdk/services/utilities/singleton.h"

namespace engine {
class Sprite;
class Texture;
}  // namespace engine

namespace game {

struct InfoSkin {
  // The template of the machine in this skin.
  SkinLook SkinData;
  MethodUnlock methodUnlock = MethodUnlock::None;
  // Level: the number of levels required; Daily: the calendar day shown on the tile.
  int amount = 0;
  // The tile's pictures and the arm texture, painted from the look on first use.
  std::shared_ptr<engine::Sprite> imageUnlocked(SkinType type) const;
  std::shared_ptr<engine::Sprite> imageLock(SkinType type) const;
  std::shared_ptr<engine::Texture> armSprite() const;
  // True when `n` equals amount.
  bool IsFullAmount(int n) const { return n == amount; }

 private:
  mutable std::shared_ptr<engine::Sprite> unlocked_, lock_;
  mutable std::shared_ptr<engine::Texture> arm_;
};

struct ListSkinData {
  int Id = 0;
  // 1 when unlocked in the data (copied to the store on the first run).
  int Unlock = 0;
  InfoSkin infoSkin;
  SkinType type = SkinType::None;
  // Shown in the shop under the picture.
  std::string name;
};

struct ListSkinBucket : ListSkinData {
  // The object pool of the arm's middle joints while this bucket is worn.
  std::string midJointPoolName = "MidJoint_1";
};

class SkinData : public sdk::SingletonScriptableObject<SkinData> {
 public:
  static const char* FileName() { return "SkinData"; }

  std::vector<ListSkinBucket> skinBucket;
  std::vector<ListSkinData> skinCrusher;
  // Work list rebuilt by GetAvaiableSkin.
  std::vector<ListSkinData> suggestSkin;

  void FromJson(const nlohmann::json& json);

  // Stores the data's Unlock flags as the ownership arrays and marks them written.
  void SetData();
  // The level-unlocked skin still to come that needs the fewest levels
  // (amount >= stored Level + 1), buckets before crushers on ties; nothing when none.
  std::optional<ListSkinData> GetAvaiableSkin();
  // Whether any level-unlocked skin still locked in the data needs amount >= stored Level.
  bool HasAvailabelSkin() const;
  // Marks skin `id` of `type` owned in the store (Bucket and Crusher only).
  void UnlockSkin(SkinType type, int id);
  // Editor tools: only skin 0 of each list unlocked / every skin unlocked (in the data).
  void Reset();
  void UnlockAll();

  // The skin `id` of `type`, or null when out of range.
  const ListSkinData* Find(SkinType type, int id) const;
  int Count(SkinType type) const;

  // Built-in lists when the asset is missing: every machine gets its default skin.
  SkinData();

 protected:
  void OnCreate() override;
};

}  // namespace game
