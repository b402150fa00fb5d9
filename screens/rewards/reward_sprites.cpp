#include "screens/rewards/reward_sprites.h"

#include "game/boosters/booster_icons.h"
#include "screens/ui/screen_style.h"

namespace screens {

std::shared_ptr<engine::Sprite> RewardSprites::Booster(game::BoosterType type) {
  // The same pictures as the booster slots and the offer panel.
  if (type == game::BoosterType::Length) return nullptr;
  return game::BoosterIcon(type);
}

std::shared_ptr<engine::Sprite> RewardSprites::Money() { return style::IconSprite("cash"); }

}  // namespace screens
