#pragma once
// The pictures the reward screens show for what they give: the icon of each
// booster kind and the money picture.

#include <memory>

#include "game/boosters/booster_type.h"

namespace engine {
class Sprite;
}

namespace screens {

class RewardSprites {
 public:
  // The icon of a booster kind (null for None, All and Length).
  static std::shared_ptr<engine::Sprite> Booster(game::BoosterType type);
  static std::shared_ptr<engine::Sprite> Money();
};

}  // namespace screens
