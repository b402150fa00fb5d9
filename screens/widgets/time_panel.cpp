/*
 * Uses the booster's enum value as an index into `icons`; the range is checked before the slot is
 * read, and an empty slot also hides the image.
 */
#include "screens/widgets/time_panel.h"

#include "engine/core/game_object.h"
#include "engine/ui/ui_image.h"

namespace screens {

void TimePanel::Initialize(game::BoosterType type) {
  if (!boosterIcon) return;
  int index = static_cast<int>(type);
  bool known = index >= 0 && index < int(icons.size()) && icons[index];
  boosterIcon->gameObject().SetActive(known);
  if (known) boosterIcon->SetSprite(icons[index]);
}

}  // namespace screens
