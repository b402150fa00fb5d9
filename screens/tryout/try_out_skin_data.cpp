/*
 * Keeps the two try-out lists and carries the turns left in them from one run to the next. The
 * constructor puts in defaults, FromJson replaces both lists whole, and OnCreate lays the stored
 * turns over the lists as they stand before writing them back. A FromJson after OnCreate would
 * therefore lose the stored turns. Turns are stored as bare numbers and matched by position.
 */
#include "screens/tryout/try_out_skin_data.h"

#include <nlohmann/json.hpp>

#include "engine/core/json_numbers.h"
#include "engine/core/log.h"
#include "game/state/playerprefs_manager.h"

namespace screens {

using game::PlayerprefsManager;
using game::SkinType;

namespace {

// Exactly kEntries entries: missing ones are out of the cycle, extra ones are dropped.
std::vector<TryOut> ReadList(const nlohmann::json& json, const char* key, SkinType type) {
  std::vector<TryOut> list;
  for (const auto& entry : json.value(key, nlohmann::json::array())) {
    if (static_cast<int>(list.size()) == TryOutSkinData::kEntries) {
      engine::Log::Warning(std::string("skins: ") + key + " holds more than five entries; the rest are ignored");
      break;
    }
    TryOut t;
    t.type = type;
    // An entry that is not an object, or has no positive IdSkin, still takes a slot but is out of
    // the cycle. Dropping it would shift the later entries onto their neighbours' stored turns.
    t.IdSkin = entry.is_object() ? engine::JsonValue(entry, "IdSkin", 0) : 0;
    t.isTryOut = t.IdSkin > 0;
    list.push_back(t);
  }
  if (static_cast<int>(list.size()) < TryOutSkinData::kEntries)
    engine::Log::Warning(std::string("skins: ") + key + " holds fewer than five entries; the missing ones offer nothing");
  while (static_cast<int>(list.size()) < TryOutSkinData::kEntries) list.push_back({type, 0, false, 0});
  return list;
}

void TakeTurns(std::vector<TryOut>& list, const std::vector<int>& stored) {
  // Stops at the shorter side: with stored turns 1, 0 and five entries, the first two are
  // overwritten and the other three keep theirs.
  for (size_t i = 0; i < list.size() && i < stored.size(); ++i) list[i].Turns = stored[i];
}

std::vector<int> Turns(const std::vector<TryOut>& list) {
  std::vector<int> out;
  for (const auto& t : list) out.push_back(t.Turns);
  return out;
}

}  // namespace

TryOutSkinData::TryOutSkinData() {
  for (int i = 0; i < kEntries; ++i) {
    TrySkinBucket.push_back({SkinType::Bucket, i + 1, true, kTurnsPerCycle});
    TrySkinCrusher.push_back({SkinType::Crusher, i + 1, true, kTurnsPerCycle});
  }
}

void TryOutSkinData::FromJson(const nlohmann::json& json) {
  TrySkinBucket = ReadList(json, "TrySkinBucket", SkinType::Bucket);
  TrySkinCrusher = ReadList(json, "TrySkinCrusher", SkinType::Crusher);
}

void TryOutSkinData::OnCreate() {
  // Before the flag is first set there is nothing stored to take, so the lists keep their own
  // turns and become the first stored values.
  if (PlayerprefsManager::SetFirstTryData() == 1) {
    TakeTurns(TrySkinBucket, PlayerprefsManager::TurnsTrySkinBucket());
    TakeTurns(TrySkinCrusher, PlayerprefsManager::TurnsTrySkinCrusher());
  }
  SetTurnTrySkin();
  PlayerprefsManager::SetSetFirstTryData(1);
}

void TryOutSkinData::SetTurnTrySkin() const {
  PlayerprefsManager::SetTurnsTrySkinBucket(Turns(TrySkinBucket));
  PlayerprefsManager::SetTurnsTrySkinCrusher(Turns(TrySkinCrusher));
}

}  // namespace screens
