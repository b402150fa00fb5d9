/*
 * Forwards the play loop's calls to the screens through one shared set of callbacks, each of which
 * may be empty. A call looks up its callback at that moment, so links can be installed, replaced
 * or cleared between calls. An empty callback ends in a log line, a false result or no action.
 */
#include "game/hud/screen_links.h"

#include "engine/core/log.h"
#include "engine/core/text_format.h"

namespace game {
namespace {

// Built on first use, so links can be set whatever the order in which static objects are
// constructed.
ScreenLinks::Links& Stored() {
  static ScreenLinks::Links links;
  return links;
}

}  // namespace

// Replaces the whole set: a showPlayScreens link set earlier through LinkPlayScreens is lost
// unless `links` carries it too.
void ScreenLinks::Install(Links links) { Stored() = std::move(links); }
void ScreenLinks::Uninstall() { Stored() = Links{}; }
void ScreenLinks::LinkPlayScreens(std::function<void()> show) { Stored().showPlayScreens = std::move(show); }
const ScreenLinks::Links& ScreenLinks::Current() { return Stored(); }

void ScreenLinks::SetStarPopup(float percent, int star) {
  // Copies: a screen may install other links while it runs.
  if (auto link = Stored().setStarPopup) link(percent, star);
  else engine::Log::Debug(engine::Format("hud: no star popup for star {0}", star));
}

void ScreenLinks::OpenRatePopup(std::function<void()> onClose) {
  if (auto link = Stored().openRatePopup) {
    link(std::move(onClose));
    return;
  }
  engine::Log::Debug("hud: no rating popup; continuing");
  if (onClose) onClose();
}

void ScreenLinks::Notify(const std::string& message) {
  if (auto link = Stored().notify) link(message);
  else engine::Log::Debug("hud: notice \"" + message + "\"");
}

void ScreenLinks::TutorialZoomIn(engine::RectTransform* target, float size) {
  if (auto link = Stored().tutorialZoomIn) link(target, size);
}

void ScreenLinks::TutorialZoomOut() {
  if (auto link = Stored().tutorialZoomOut) link();
}

bool ScreenLinks::IsLevelCompleteShown() {
  auto link = Stored().isLevelCompleteShown;
  return link && link();
}

void ScreenLinks::ShowPlayScreens() {
  if (auto link = Stored().showPlayScreens) link();
}

void ScreenLinks::CheckSkinUsing() {
  if (auto link = Stored().checkSkinUsing) link();
}

void ScreenLinks::ShowReview() {
  if (auto link = Stored().showReview) link();
  else engine::Log::Debug("hud: no review prompt");
}

void ScreenLinks::ClaimMoney(int multiplier) {
  if (auto link = Stored().claimMoney) link(multiplier);
  else engine::Log::Debug(engine::Format("hud: no level-complete popup to claim x{0}", multiplier));
}

// `onComplete` is moved into the link even when the link then refuses, so a caller that needs it
// afterwards must keep its own copy, as GameController::Restart does.
bool ScreenLinks::LoadSceneFade(const std::string& sceneName, std::function<void()> onComplete) {
  auto link = Stored().loadSceneFade;
  return link && link(sceneName, std::move(onComplete));
}

}  // namespace game
