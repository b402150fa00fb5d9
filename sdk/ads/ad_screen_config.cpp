/*
 * Loads the ad slot assignment, picks the part for a screen and the player's progress, and can
 * write a new shipped text. LoadAdScreenConfig tries its sources in turn and fills _adScreenData
 * once; GetCurrentConfig loads on demand and then reads from it. SaveConfigToJson touches only the
 * file, so an assignment already loaded stays in use.
 */
#include "sdk/ads/ad_screen_config.h"

#include <vector>

#include "engine/core/file_write.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "sdk/ads/ads_config_manager.h"
#include "sdk/ads/ads_json.h"
#include "sdk/services/remote_config/remote_config_manager.h"
#include "sdk/services/remote_config/remote_config_manager_i.h"

namespace sdk {
namespace {

bool TryParse(const std::string& text, const char* what, AdScreenData& out) {
  try {
    // Parse throws before the assignment happens, so a text that does not read leaves `out` as it
    // was.
    out = AdScreenData::Parse(text);
    return true;
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("ads: the ad screen assignment from ") + what + " does not read (" + e.what() + ")");
    return false;
  }
}

}  // namespace

void AdScreenConfig::LoadAdScreenConfig() {
  if (adsConfigLoaded) return;
  std::string shipped;
  if (engine::Resources::Exists(kResourcePath)) shipped = engine::Resources::ReadText(kResourcePath).value_or("");
  engine::Log::Debug("LoadAdScreenConfig from json " + shipped);
  engine::Log::Debug("LoadAdScreenConfig v6 " + shipped);
  std::string text = RemoteConfigManager::GetString(RemoteConfigManagerI::RC_AD_SCREEN_CONFIG, shipped);
  if (text.empty()) text = shipped;

  bool read = !text.empty() && TryParse(text, text == shipped ? "the shipped text" : "remote config", _adScreenData);
  // The shipped text gets a second chance only if the first try used another text; parsing the
  // same one again would fail the same way.
  if (!read && text != shipped && !shipped.empty()) read = TryParse(shipped, "the shipped text", _adScreenData);
  if (!read) {
    engine::Log::Warning("ads: no readable ad screen assignment, every banner and MREC slot stays empty");
    _adScreenData = AdScreenData::BuiltInDefault();
  }
  // Set even when nothing could be read, so later calls keep the built-in default instead of
  // trying again.
  adsConfigLoaded = true;
}

QuorbelScreenInfo AdScreenConfig::GetCurrentConfig(AdScreenType type) {
  if (!adsConfigLoaded) LoadAdScreenConfig();
  auto screen = _adScreenData.data.find(type);
  if (screen == _adScreenData.data.end()) {
    _adScreenData = AdScreenData::BuiltInDefault();
    engine::Log::Debug(_adScreenData.ToJson().dump());
    // This second lookup is not checked: it relies on the built-in default holding the Default
    // screen.
    screen = _adScreenData.data.find(AdScreenType::Default);
  }
  const auto& infos = screen->second.screenInfos;
  if (infos.empty()) return QuorbelScreenInfo{};
  std::vector<int> keys;
  for (const auto& [key, info] : infos) keys.push_back(key);
  // The key returned must be one of `keys`, because at() below throws for any other.
  int key = AdsConfigManager::KeyForProgress(keys, AdsConfigManager::Instance().CheckTrackingType());
  return infos.at(key);
}

bool AdScreenConfig::SaveConfigToJson(const std::string& config) {
  AdScreenData parsed;
  // Parsed before the file is touched, so a malformed text cannot replace a readable one.
  if (!TryParse(config, "the editor", parsed)) return false;
  auto path = engine::Resources::PathOf(kResourcePath);
  if (std::string error = engine::ReplaceFile(path, ParseOrdered(config).dump(2) + "\n"); !error.empty()) {
    engine::Log::Error("ads: could not write " + path.string() + ": " + error);
    return false;
  }
  return true;
}

}  // namespace sdk
