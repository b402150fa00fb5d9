/*
 * Holds a single handler slot: installing a handler replaces the one before it, and SetStars
 * reports whether there was one to call.
 */
#include "game/levels/level_complete_flow.h"

#include "engine/core/log.h"
#include "engine/core/text_format.h"

namespace game {
namespace {

// A function-local static is built on first use, so Install works even when called from another
// file's static initialiser.
LevelCompleteFlow::SetStarsHandler& Handler() {
  static LevelCompleteFlow::SetStarsHandler handler;
  return handler;
}

}  // namespace

void LevelCompleteFlow::Install(SetStarsHandler handler) { Handler() = std::move(handler); }
void LevelCompleteFlow::Uninstall() { Handler() = nullptr; }
bool LevelCompleteFlow::IsInstalled() { return static_cast<bool>(Handler()); }

bool LevelCompleteFlow::SetStars(int count, float percent) {
  if (!Handler()) {
    engine::Log::Warning(engine::Format("level: no level-complete flow to open ({0} stars, {1})", count, percent));
    return false;
  }
  // A copy: the flow may install another handler while it runs.
  SetStarsHandler handler = Handler();
  handler(count, percent);
  return true;
}

}  // namespace game
