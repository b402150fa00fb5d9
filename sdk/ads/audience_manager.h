#pragma once
// Loads the audience data of the older interstitial capping from the backend
// ("/v4/games/players/audiencewelfare"), else the stored copy, else nothing,
// and hands it to AudienceAdsManager. Nothing in the ad policy calls it.

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "sdk/services/utilities/singleton.h"

namespace sdk {

class AudienceManager : public SingletonScriptableObject<AudienceManager> {
 public:
  static const char* FileName() { return "AudienceManager"; }
  void FromJson(const nlohmann::json&) {}

  // With `editorLoad` the configuration method is not consulted.
  void LoadAudienceDataFromServer(bool editorLoad);

 private:
  void LoadAudienceDataFromRC();
  void LoadAudienceDataFromLocal();
  void OnRequestAudienceDataFromServerFinish(int64_t statusCode, const std::string& message,
                                             const std::string& responseStr);
  // Applies a text; false (logged) when it does not read.
  bool LoadAudienceData(const std::string& json);
};

}  // namespace sdk
