/*
 * Turns the ad status calls into debug log lines; they are static, so they work although the
 * component destroys its object in `Awake`.
 */
#include "sdk/ads/ad_log.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/text_format.h"

namespace sdk {

void AdLog::Awake() { engine::GameObject::Destroy(&gameObject()); }

void AdLog::ActivateAdList(const std::string& source, int adListIndex) {
  // The placeholders are numbered: source "banner" with index 2 reads "ad list 2 of banner".
  engine::Log::Debug(engine::Format("ads: ad list {1} of {0}", source, adListIndex));
}

void AdLog::ShowMedText(const std::string& source, const std::string& message) {
  engine::Log::Debug("ads: " + source + " " + message);
}

void AdLog::DisplayToast(const std::string& msg) { engine::Log::Debug("ads: " + msg); }

}  // namespace sdk
