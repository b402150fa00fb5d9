#pragma once
// The level catalogue: the ordered list of level pictures with what the game
// derives from each (booster bricks, star rewards, brick count, price weight,
// arm length). Level n is entry n. Read from assets/data/GameDataManager.json,
// which the level authoring tool writes; at run time only read.
//
// The authoring operations below compute the derived fields from the
// pictures; the tool runs them, nothing in play does.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "game/levels/level_sprite.h"
#include "game/levels/list_position.h"
#include "game/levels/picture_info.h"
#include "sdk/services/utilities/singleton.h"

namespace game {

class GameDataManager : public sdk::SingletonScriptableObject<GameDataManager> {
 public:
  static const char* FileName() { return "GameDataManager"; }
  // `cachePos` keys count arm segments. The scene's arm has this many before
  // any is bought, so a key k means k - kBaseArmSegments segments to buy.
  static constexpr int kBaseArmSegments = 4;

  // The levels, in play order.
  std::vector<PictureInfo> lstPic;
  // Shown for a level index outside the list.
  LevelSprite defaultSprite{"levels/default.png"};
  // Group the wall's standing bricks into combined block meshes.
  bool isUseCombineMesh = true;
  // Side of a combine block, in bricks; above 0.
  int blockCombineValue = 8;
  // Authoring data: for each arm length (segments), the grid positions its
  // saw can reach.
  std::map<int, ListPosition> cachePos;
  // Authoring input: pictures to append as new levels.
  std::vector<LevelSprite> tempSprite;
  // Authoring input: level indices whose booster positions are to be redrawn.
  std::vector<int> targetLevelRandomBooster;

  // Number of levels.
  int TotalLevel() const { return static_cast<int>(lstPic.size()); }
  // The level's picture, or `defaultSprite` for an index outside the list.
  LevelSprite LoadLevelSprite(int level) const;
  // The level's entry, or null for an index outside the list.
  const PictureInfo* GetPictureInfo(int level) const;
  // `maxArmLength` of the level (0 outside the list).
  int GetMaxLength(int level) const;
  // `minLengthRequire` of the level (3 outside the list).
  int MinLengthRequire(int level) const;
  // The same two for the level being played (a custom one included).
  int GetMaxLength() const;
  int MinLengthRequire() const;

  // After load: ids become list indices; every reach set is ordered by
  // ascending column, equal columns keeping their order.
  void OnAfterDeserialize();

  // Authoring: every level asks for an arm of at least 3.
  void SetMinLength();
  // Authoring: every level's bricks get price weight 1.
  void SetBlockValue();
  // Authoring: appends each picture of `tempSprite` that no level shows yet,
  // in order, as a new level (empty slots are skipped); then the after-load
  // processing.
  void AddTempSpriteToListPic();
  // Authoring: redraws the booster bricks of every level.
  void RandomBoosterPosition();
  // Authoring: redraws the booster bricks of the levels in
  // `targetLevelRandomBooster` (indices outside the list are skipped).
  void RandomTargetBoosterLevel();
  // Three booster bricks on opaque pixels of the picture: Treadmill,
  // Multiplier, and one of Power and Size. Empty (with a warning) for a
  // picture without opaque pixels.
  std::map<BoosterType, ListPosition> RandomBooster(const LevelSprite& levelSprite) const;
  // Authoring: every level's `totalBlock` = its picture's opaque pixels.
  void AssignTotalBlock();
  // Segments to buy before an arm reaches every brick of the picture: the
  // first `cachePos` key whose reach set covers it, minus kBaseArmSegments
  // (the last key's when none does; 0 without reach sets).
  int GetRequireLength(const LevelSprite& levelSprite) const;
  // Authoring: every level's `maxArmLength` = GetRequireLength(its picture).
  void AssignRequireLength();

  // The booster draws are seeded from the clock; an authoring run that must
  // be repeatable fixes the seed. Each draw then depends only on the seed,
  // the picture's path and how often that picture was drawn before.
  void SetAuthoringSeed(std::uint32_t seed) { authoringSeed_ = seed; }

  // Absent keys keep the built-in values; a value of the wrong kind throws
  // (the data-asset loader then logs it and keeps an empty catalogue).
  void FromJson(const nlohmann::json& json);
  nlohmann::json ToJson() const;

 protected:
  void OnCreate() override;

 private:
  std::optional<std::uint32_t> authoringSeed_;
  mutable std::map<std::string, std::uint32_t> drawsByPath_;
};

}  // namespace game
