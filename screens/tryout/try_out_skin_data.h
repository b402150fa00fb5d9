#pragma once
// The skins the try-out offers (assets/data/TryOutSkinData.json): five
// bucket and five crusher entries, each offered at most twice per cycle.
// The turns left are stored ("turns_try_skin_bucket", "turns_try_skin_crusher").

#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "game/skins/skin_type.h"
#include "sdk/services/utilities/singleton.h"

namespace screens {

struct TryOut {
  game::SkinType type = game::SkinType::None;
  // Index into the machine's skin list.
  int IdSkin = 0;
  // Still in the offer cycle.
  bool isTryOut = true;
  // Offers left in this cycle.
  int Turns = 2;
};

class TryOutSkinData : public sdk::SingletonScriptableObject<TryOutSkinData> {
 public:
  static const char* FileName() { return "TryOutSkinData"; }
  static constexpr int kEntries = 5;
  static constexpr int kTurnsPerCycle = 2;

  std::vector<TryOut> TrySkinBucket;
  std::vector<TryOut> TrySkinCrusher;

  TryOutSkinData();
  void FromJson(const nlohmann::json& json);
  // Stores the turns of both lists.
  void SetTurnTrySkin() const;

 protected:
  // Takes the stored turns (once they were written), then stores them.
  void OnCreate() override;
};

}  // namespace screens
