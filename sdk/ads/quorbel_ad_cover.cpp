/*
 * Drives the cover, the ad-break panel and the update prompt by switching their objects on and
 * off. Cover and ad break share one countdown coroutine, told apart by the label passed in;
 * OffCover wraps it to hide the cover afterwards. The helpers and the countdown skip references
 * that are null, so a scene may leave parts out.
 */
#include "sdk/ads/quorbel_ad_cover.h"

#include <charconv>

#include "engine/core/log.h"
#include "engine/platform/application.h"
#include "engine/platform/network.h"
#include "engine/platform/url_launcher.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "sdk/services/remote_config/remote_config_manager.h"
#include "sdk/services/shared/string_constants.h"

namespace sdk {
namespace {

void SetVisible(engine::GameObject* object, bool visible) {
  if (object) object->SetActive(visible);
}

void SetVisible(engine::Text* text, bool visible) {
  if (text) text->gameObject().SetActive(visible);
}

}  // namespace

std::string QuorbelAdCover::CountText(double count) {
  char buffer[32];
  // The shortest form of a double needs at most 24 characters, so the buffer suffices.
  auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, count);
  return error == std::errc() ? std::string(buffer, end) : std::to_string(count);
}

std::string QuorbelAdCover::StorePageUrl() { return "market://details?id=" + engine::Application::Identifier(); }

void QuorbelAdCover::TurnOnCover(bool autoOff) {
  // Stops the previous countdown, which would otherwise hide the newly shown cover too early.
  StopCoroutine(_offCoverCO);
  if (!engine::Network::IsReachable()) return;
  SetVisible(adCover, true);
  _isActive = true;
  if (autoOff) {
    double seconds = RemoteConfigManager::GetDouble(StringConstants::RC_M_TEMPLATE_TIME, 5);
    SetVisible(coverTxt, true);
    _offCoverCO = StartCoroutine(OffCover(seconds));
  } else {
    // This branch also turns itself off after its time; it just does not make the countdown text
    // visible.
    double seconds = RemoteConfigManager::GetDouble(StringConstants::RC_ADBREAK_INGAME, 5);
    _offCoverCO = StartCoroutine(OffCover(seconds));
  }
}

engine::Task<> QuorbelAdCover::OffCover(double seconds) {
  co_await CountDown(seconds, coverTxt);
  SetVisible(adCover, false);
  _isActive = false;
}

engine::Task<> QuorbelAdCover::CountDown(double seconds, engine::Text* label) {
  // Zero is included: 5 shows 5, 4, 3, 2, 1, 0 with six one-second waits, and 4.5 ends at 0.5
  // after five. A negative time skips the loop and hides the label immediately.
  for (double count = seconds; count >= 0; count -= 1) {
    if (label) label->SetText(CountText(count));
    co_await engine::WaitForSeconds(1.0);
  }
  if (label && label == adBreakTxt) SetVisible(adBreak, false);
  SetVisible(label, false);
}

void QuorbelAdCover::ForceTurnOff() { SetVisible(adCover, false); }

void QuorbelAdCover::TurnOnCountDown() {
  SetVisible(adBreak, true);
  SetVisible(adBreakTxt, true);
  StartCoroutine(CountDown(kAdBreakSeconds, adBreakTxt));
}

void QuorbelAdCover::TurnOnForceUpdate(int errorCode) {
  if (errorCode != kUpdateCancelledErrorCode) return;
  SetVisible(updatePopup, true);
  // Without the flag, each cancelled update would add another listener and one click would open
  // the store page several times.
  if (!updateBtn || forceUpdateAdded_) return;
  forceUpdateAdded_ = true;
  updateBtn->onClick.AddListener([this] { ForceUpdate(); });
}

void QuorbelAdCover::ForceUpdate() {
  engine::Log::Debug("ads: open the store page " + StorePageUrl());
  engine::UrlLauncher::Open(StorePageUrl());
}

}  // namespace sdk
