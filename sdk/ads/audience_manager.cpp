/*
 * Chooses where the audience configuration comes from and passes the result to AudienceAdsManager.
 * The remote method setting selects the local path, remote config or a backend request. The
 * request's answer arrives later in a callback, which applies and stores it, or falls back first
 * to the stored copy and then to the local path.
 */
#include "sdk/ads/audience_manager.h"

#include "engine/core/log.h"
#include "engine/core/text_format.h"
#include "engine/platform/prefs.h"
#include "sdk/ads/audience_ads_manager.h"
#include "sdk/ads/remote_int.h"
#include "sdk/services/backend/rest_api_constant.h"
#include "sdk/services/backend/rest_client.h"
#include "sdk/services/remote_config/remote_config_manager.h"
#include "sdk/services/shared/string_constants.h"
#include "sdk/services/stored_state/quorbel_player_prefs.h"
#include "sdk/services/stored_state/sdk_logs_prefs.h"
#include "engine/core/json_limits.h"

namespace sdk {
namespace {

constexpr const char* kStoredConfigKey = "inter_data_config";

}  // namespace

// An editor load skips the method setting and goes straight to the backend request.
void AudienceManager::LoadAudienceDataFromServer(bool editorLoad) {
  engine::Log::Debug("load audience checking");
  if (!editorLoad) {
    int method = RemoteInt(StringConstants::RC_CONFIG_METHOD_SETTING, 0);
    if (method == static_cast<int>(GettingConfigMethod::NONE)) {
      LoadAudienceDataFromLocal();
      return;
    }
    if (method == static_cast<int>(GettingConfigMethod::REMOTE_CONFIG)) {
      LoadAudienceDataFromRC();
      return;
    }
    // An unknown method is logged and then handled like NONE, so a wrong remote value triggers no
    // request.
    if (method != static_cast<int>(GettingConfigMethod::SERVER_QUORBEL)) {
      engine::Log::Error(engine::Format("ads: config_method_setting {0} is not a configuration method", method));
      LoadAudienceDataFromLocal();
      return;
    }
  }
  RestClient::SendGetRequest(RestAPIConstant::API_AUDIENCE,
                             {{RestAPIConstant::PARAM_PLAYER_ID, std::to_string(QuorbelPlayerPrefs::PlayerId())}},
                             [](int64_t statusCode, const std::string& message, const std::string& response) {
                               AudienceManager::Instance().OnRequestAudienceDataFromServerFinish(statusCode, message,
                                                                                                 response);
                             });
}

void AudienceManager::LoadAudienceDataFromRC() {
  engine::Log::Debug("load audience from RC");
  RemoteConfigManager::GetString(StringConstants::RC_CONFIG_ADS_POSITION);
}

// Passing no list with NONE only fills times that are still unset; positions and settings already
// applied remain.
void AudienceManager::LoadAudienceDataFromLocal() {
  engine::Log::Debug("load audience from local");
  AudienceAdsManager::Instance().LoadInterstitialData(nullptr, GettingConfigMethod::NONE);
}

void AudienceManager::OnRequestAudienceDataFromServerFinish(int64_t statusCode, const std::string& message,
                                                            const std::string& responseStr) {
  engine::Log::Debug(engine::Format("ads: audience request finished {0} {1}: {2}", statusCode, message, responseStr));
  // Stored only once it reads, so that a broken answer keeps the last good copy.
  if (statusCode == 200 && LoadAudienceData(responseStr)) {
    SDKLogsPrefs::SetInterConfig(responseStr);
    return;
  }
  // The stored copy goes through the same parsing as a fresh answer, so one that no longer reads
  // also ends in the local path.
  if (engine::Prefs::HasKey(kStoredConfigKey) && LoadAudienceData(SDKLogsPrefs::InterConfig())) return;
  LoadAudienceDataFromLocal();
}

// True means the text was a JSON object, not that it held entries. An object without
// "interstitials" passes a null list, which still clears the cached positions.
bool AudienceManager::LoadAudienceData(const std::string& json) {
  nlohmann::json parsed = engine::ParseLimitedJson(json, "ads");
  // A discarded value is how the JSON library marks text that failed to parse without throwing.
  if (parsed.is_discarded() || !parsed.is_object()) {
    engine::Log::Error("ads: the audience data is not a JSON object");
    return false;
  }
  auto it = parsed.find("interstitials");
  // Points into `parsed`, so it is valid only during this call; AudienceAdsManager copies the
  // values it keeps.
  const nlohmann::json* list = it == parsed.end() ? nullptr : &*it;
  // The stored copy is applied under this method too, so it replaces the positions and restarts
  // the interval just as a fresh answer does.
  AudienceAdsManager::Instance().LoadInterstitialData(list, GettingConfigMethod::SERVER_QUORBEL);
  return true;
}

}  // namespace sdk
