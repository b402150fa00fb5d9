/*
 * Keeps the lit and unlit images opposite: Awake begins unlit, SetActive swaps them, and a missing
 * image is skipped.
 */
#include "screens/rating/star_rate_script.h"

#include "engine/core/game_object.h"

namespace screens {

void StarRateScript::Awake() {
  if (off) off->SetActive(true);
  if (on) on->SetActive(false);
}

void StarRateScript::SetActive(bool status) {
  if (on) on->SetActive(status);
  if (off) off->SetActive(!status);
}

}  // namespace screens
