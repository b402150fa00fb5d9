// The data files under assets/data, each read by its type the way the game
// loads them: a text over the limits or malformed is refused, and wrong
// values throw, which the loader turns into built-in values.
#include <exception>

#include "engine/core/json_limits.h"
#include "fuzz/fuzz_support.h"
#include "game/boosters/booster_info.h"
#include "game/economy/cash_data.h"
#include "game/economy/upgrape_info.h"
#include "game/levels/game_data_manager.h"
#include "game/levels/wall_layout.h"
#include "game/skins/skin_data.h"
#include "screens/daily/daily_reward_data.h"
#include "screens/rewards/reward_box_data.h"
#include "screens/tryout/try_out_skin_data.h"
#include "sdk/ads/ads_setting.h"
#include "sdk/services/startup/sdk_data_assets.h"

namespace {

template <class T>
void Read(const nlohmann::json& json) {
  T asset;
  try {
    asset.FromJson(json);
  } catch (const std::exception&) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietLog();
  if (size == 0) return 0;
  auto json = engine::ParseLimitedJson(fuzz::Text(data + 1, size - 1), "data");
  if (json.is_discarded()) return 0;
  switch (data[0] % 11) {
    case 0: Read<game::CashData>(json); break;
    case 1: Read<game::UpgrapeInfo>(json); break;
    case 2: Read<game::BoosterInfo>(json); break;
    case 3: Read<game::SkinData>(json); break;
    case 4: Read<game::WallLayout>(json); break;
    case 5: Read<game::GameDataManager>(json); break;
    case 6: Read<screens::DailyRewardData>(json); break;
    case 7: Read<screens::RewardBoxData>(json); break;
    case 8: Read<screens::TryOutSkinData>(json); break;
    case 9: Read<sdk::AdsSetting>(json); break;
    case 10: Read<sdk::SDKDataAssets>(json); break;
  }
  return 0;
}
