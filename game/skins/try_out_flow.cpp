/*
 * Holds one process-wide set of popup callbacks and forwards the lifecycle's calls to it. An
 * operation that isn't installed is logged and reported as false.
 */
#include "game/skins/try_out_flow.h"

#include "engine/core/log.h"
#include "game/state/playerprefs_manager.h"

namespace game {
namespace {

TryOutFlow::Handlers& Installed() {
  static TryOutFlow::Handlers handlers;
  return handlers;
}

bool Run(const std::function<void()>& operation, const char* name) {
  if (!operation) {
    engine::Log::Debug(std::string("skins: no try-out popup in this scene for ") + name);
    return false;
  }
  operation();
  return true;
}

}  // namespace

void TryOutFlow::Install(Handlers handlers) { Installed() = std::move(handlers); }
void TryOutFlow::Uninstall() { Installed() = {}; }
bool TryOutFlow::IsInstalled() { return static_cast<bool>(Installed().showTryIt); }

bool TryOutFlow::CanOfferTry() {
  // Level() counts from 0, so 3 is the fourth level, and it wraps at the level total. A count of 0
  // or 1 declined offers still passes; 2 does not.
  return PlayerprefsManager::Level() >= 3 && !isBlockShowPopUp && TurnShowPopup <= 1;
}

bool TryOutFlow::ResetListTryOut() { return Run(Installed().resetListTryOut, "ResetListTryOut"); }
bool TryOutFlow::ShowTryIt() {
  // Run drops results, so it serves only to log the missing handler here; an installed one returns
  // its own answer.
  if (!Installed().showTryIt) return Run(nullptr, "ShowTryIt");
  return Installed().showTryIt();
}
bool TryOutFlow::BtnKeepIt() { return Run(Installed().btnKeepIt, "BtnKeepIt"); }

void TryOutFlow::ResetForTests() {
  Uninstall();
  isBlockShowPopUp = false;
  isShowPopupKeepIt = false;
  resetSkinTry = false;
  TurnShowPopup = 0;
}

}  // namespace game
