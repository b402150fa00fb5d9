#include "screens/rewards/reward_sprites.h"

#include "screens/ui/screen_style.h"

namespace screens {

std::shared_ptr<engine::Sprite> RewardSprites::Booster(game::BoosterType type) {
  switch (type) {
    case game::BoosterType::Treadmill: return style::IconSprite("lightning");
    case game::BoosterType::Multiplier: return style::IconSprite("money_bag");
    case game::BoosterType::Power: return style::IconSprite("muscle");
    case game::BoosterType::Size: return style::IconSprite("saw");
    default: return nullptr;
  }
}

std::shared_ptr<engine::Sprite> RewardSprites::Money() { return style::IconSprite("cash"); }

}  // namespace screens
