#pragma once
// The picture of each booster kind (BoosterInfo's icon), as the booster
// slots, the offer panel and the star popup show it; loaded once.

#include <memory>

#include "game/boosters/booster_type.h"

namespace engine {
class Sprite;
}

namespace game {

// The kind's icon (null for None and All).
std::shared_ptr<engine::Sprite> BoosterIcon(BoosterType type);

}  // namespace game
