#pragma once
// Which network shows which banner and MREC slot on each screen, staged by
// the player's progress. Read once per process from the remote value
// "ad_screen_config_v134", falling back to the text shipped in
// assets/data/adScreenConfig.json, then to the built-in default (every slot
// empty).
//
//   QuorbelScreenInfo info = AdScreenConfig::Instance().GetCurrentConfig(AdScreenType::Main);

#include <string>

#include <nlohmann/json.hpp>

#include "sdk/ads/ad_screen_data.h"
#include "sdk/services/utilities/singleton.h"

namespace sdk {

class AdScreenConfig : public SingletonScriptableObject<AdScreenConfig> {
 public:
  static const char* FileName() { return "AdScreenConfig"; }
  // No editor-set values.
  void FromJson(const nlohmann::json&) {}

  // The shipped assignment, under the assets folder.
  static constexpr const char* kResourcePath = "data/adScreenConfig.json";

  AdScreenData _adScreenData;
  bool adsConfigLoaded = false;

  // Reads the assignment once per process.
  void LoadAdScreenConfig();
  // The assignment of `type` at the player's progress. A screen type missing
  // from the assignment replaces the whole assignment by the built-in default.
  QuorbelScreenInfo GetCurrentConfig(AdScreenType type);
  // Editor aid: writes `config`, re-indented, over the shipped text; a text
  // that does not read is refused with a log line. Returns whether it was written.
  bool SaveConfigToJson(const std::string& config);

  // Forgets the process-wide flag (tests).
};

}  // namespace sdk
