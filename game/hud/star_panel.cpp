#include "game/hud/star_panel.h"

#include "engine/core/text_format.h"
#include "game/audio/audio_manager.h"
#include "game/hud/star_script.h"

namespace game {

// Raises the row's stars in turn, awaiting each one, so the next sound waits for the previous star
// to finish.
engine::Task<> StarPanel::SetStarValue(int count) {
  co_await engine::WaitForSeconds(0.5);
  if (count == 0 || count > static_cast<int>(starScripts.size())) co_return;
  for (int i = 0; i < static_cast<int>(starScripts.size()); ++i) {
    AudioManager::Instance()->PlaySfx(engine::Format("Star-Rise-{0}", i + 1));
    // With count 2 of three stars, indexes 0 and 1 pass true and index 2 passes false.
    if (starScripts[static_cast<size_t>(i)]) co_await starScripts[static_cast<size_t>(i)]->SetActive(i <= count - 1, false);
  }
}

}  // namespace game
