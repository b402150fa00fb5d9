#pragma once
// What the two star milestones of each level hand out.

#include <vector>

#include "game/levels/star_popup_info.h"

namespace game {

// The rewards of level `level` (0-based): the first star alternates between
// the money of one star and a single booster, the second star always gives
// boosters, one more for every 16 levels, cycling through the four kinds so
// that each comes round every few levels.
std::vector<StarPopupInfo> DefaultStarRewards(int level);

}  // namespace game
