#include "sdk/services/backend/game_services.h"

#include <cstdio>
#include <limits>
#include <random>

#include "engine/core/log.h"
#include "engine/core/text_format.h"
#include "engine/platform/clock.h"
#include "engine/platform/device_info.h"
#include "engine/platform/prefs.h"
#include "sdk/services/analytics/analytic_event_string.h"
#include "sdk/services/analytics/game_analytics.h"
#include "sdk/services/backend/report_player_task.h"
#include "sdk/services/backend/server_analytics.h"
#include "sdk/services/remote_config/remote_config_manager.h"
#include "sdk/services/shared/qex_init.h"
#include "sdk/services/shared/string_constants.h"
#include "sdk/services/stored_state/quorbel_player_prefs.h"
#include "sdk/services/utilities/coroutine_helper.h"

namespace sdk {
namespace {

// A random version-4 GUID in its usual lower-case text form.
std::string NewGuid() {
  // Two draws from the device fill the upper and lower half of the 64-bit seed.
  std::random_device seed;
  std::mt19937_64 random((static_cast<uint64_t>(seed()) << 32) ^ seed());
  uint64_t high = random();
  uint64_t low = random();
  // The masks fix the version and variant bits: the third group always starts with 4, and the
  // fourth with 8, 9, a or b.
  high = (high & 0xffffffffffff0fffull) | 0x0000000000004000ull;
  low = (low & 0x3fffffffffffffffull) | 0x8000000000000000ull;
  // 32 hex digits, 4 hyphens and the terminator make exactly 37.
  char text[37];
  std::snprintf(text, sizeof text, "%08x-%04x-%04x-%04x-%012llx", static_cast<unsigned>(high >> 32),
                static_cast<unsigned>((high >> 16) & 0xffff), static_cast<unsigned>(high & 0xffff),
                static_cast<unsigned>(low >> 48), static_cast<unsigned long long>(low & 0xffffffffffffull));
  return text;
}

// The stored local id, made first when there is none. A new one is on disk
// (with what was set before it) before analytics hears of it, so a kill in
// this frame cannot split the install into two users.
std::string EnsureLocalId() {
  if (QuorbelPlayerPrefs::PlayerIDLocal().empty()) {
    QuorbelPlayerPrefs::SetPlayerIDLocal(NewGuid());
    engine::Prefs::Save();
  }
  return QuorbelPlayerPrefs::PlayerIDLocal();
}

// The device and AppsFlyer ids as user properties of the install.
void LogIdentityProperties() {
  GameAnalytics::LogFirebaseUserProperty(AnalyticEventString::DEVICE_ID, QuorbelPlayerPrefs::DeviceId());
  GameAnalytics::LogFirebaseUserProperty(AnalyticEventString::AF_ID, QuorbelPlayerPrefs::AppsFlyerId());
}

// Text without whitespace comes back whole, so a GUID made here is kept in full in the player
// name.
std::string UpToFirstSpace(const std::string& text) {
  size_t end = text.find_first_of(" \t\r\n");
  return end == std::string::npos ? text : text.substr(0, end);
}

}  // namespace

GameServices::State& GameServices::Current() { return ServiceSet::Current().Get<State>(); }

void GameServices::Initialize() {
  QexInit::Log("QexInit TRAVIK service {0}");
  if (Current().initialized || initializing) return;
  if (QuorbelPlayerPrefs::FirstOpen() == engine::DateTime::MinValue()) {
    isFirstOpen = true;
    QuorbelPlayerPrefs::SetFirstOpen(engine::Clock::Now());
  }
  initializing = true;
  if (QuorbelPlayerPrefs::PlayerId() == -1) {
    ReportNewPlayer();
    return;
  }
  ServerAnalytics::Instance().isGameServicesInitialized = true;
  initializing = false;
  Current().initialized = true;
  engine::Log::Debug("game service ready");
}

void GameServices::ReportNewPlayer() {
  // Stays set until an identity is settled, so a second call meanwhile can't send a second
  // registration.
  if (isReportingPlayer) return;
  isReportingPlayer = true;
  std::weak_ptr<bool> alive = alive_;
  bool asked = engine::DeviceInfo::RequestAdvertisingIdentifierAsync(
      [this, alive](const std::string& advertisingId, bool, const std::string& error) {
        // The flag is expired once the object is gone, and false once OnSingletonDestroy has run;
        // in both cases this must not be touched.
        if (alive.expired() || !*alive.lock()) return;
        if (!error.empty()) engine::Log::Warning("game services: no advertising id (" + error + ")");
        // An error doesn't stop the registration; it goes on with whatever id was passed.
        QuorbelPlayerPrefs::SetAdvertisingId(advertisingId);
        ReportNewPlayerToServer();
      });
  if (!asked) ReportNewPlayerToServer();
}

void GameServices::ReportNewPlayerToServer() {
  if (RemoteConfigManager::GetBool(StringConstants::RC_REPORT_PLAYER, true)) {
    std::weak_ptr<bool> alive = alive_;
    ReportPlayerTask task([this, alive](bool success, int64_t playerId, const std::string& deviceId,
                                        const std::string& name) {
      if (alive.expired() || !*alive.lock()) return;
      OnReportPlayerFinished(success, playerId, deviceId, name);
    });
    task.Report(QuorbelPlayerPrefs::AdvertisingId());
    CoroutineHelper::Instance()->PlayCoroutineH(WaitForReport());
    return;
  }
  QuorbelPlayerPrefs::SetDeviceId(engine::DeviceInfo::DeviceUniqueIdentifier());
  std::string localId = EnsureLocalId();
  QuorbelPlayerPrefs::SetPlayerId(0);
  engine::Log::Debug(engine::Format("Game service NO report server {0}", localId));
  QuorbelPlayerPrefs::SetPlayerName("User#" + UpToFirstSpace(localId));
  GameAnalytics::SetUserID(localId);
  LogIdentityProperties();
  ServerAnalytics::Instance().isGameServicesInitialized = true;
  Current().initialized = true;
  initializing = false;
  isReportingPlayer = false;
}

engine::Task<> GameServices::WaitForReport() {
  co_await engine::WaitForSeconds(kReportWaitSeconds);
  if (Current().initialized) co_return;
  Current().hasReportToServer = true;
  engine::Log::Debug("game service has reported");
}

void GameServices::OnReportPlayerFinished(bool success, int64_t playerId, const std::string& deviceId,
                                          const std::string& name) {
  if (success && (playerId < std::numeric_limits<int>::min() || playerId > std::numeric_limits<int>::max())) {
    engine::Log::Error(engine::Format("game services: the backend's player id {0} is out of range", playerId));
    success = false;
  }
  if (success) {
    QexInit::Log("QexInit TRAVIK service report player success {0}");
    engine::Log::Debug(engine::Format("PlayerID {0}", playerId));
    QuorbelPlayerPrefs::SetPlayerId(static_cast<int>(playerId));
    QuorbelPlayerPrefs::SetDeviceId(deviceId);
    QuorbelPlayerPrefs::SetPlayerName(name);
    ServerAnalytics::Instance().isGameServicesInitialized = true;
    if (QuorbelPlayerPrefs::PlayerId() != -1) {
      GameAnalytics::SetUserID(std::to_string(QuorbelPlayerPrefs::PlayerId()));
      LogIdentityProperties();
    }
  } else {
    QuorbelPlayerPrefs::SetDeviceId(engine::DeviceInfo::DeviceUniqueIdentifier());
    std::string localId = EnsureLocalId();
    GameAnalytics::SetUserID(localId);
    LogIdentityProperties();
    engine::Log::Debug("QuorbelPlayerPrefs.PlayerIDLocal = " + localId);
  }
  QexInit::Log("QexInit TRAVIK service ready {0}");
  Current().initialized = true;
  initializing = false;
  isReportingPlayer = false;
}

}  // namespace sdk
