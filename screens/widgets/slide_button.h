#pragma once
// The sliding panel lives with the game, whose HUD and booster slots slide
// too; the screens know it by its old name.

#include "game/ui/slide_button.h"

namespace screens {

using game::Direction;
using game::SlideButton;

}  // namespace screens
