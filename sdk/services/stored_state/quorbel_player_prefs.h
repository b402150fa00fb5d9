#pragma once
// The player's identity towards the maker's backend, the advertising id, the
// consent flag and the install's attribution source. Every property reads or
// writes the settings store at once; only PlayerId is cached.

#include <string>
#include <string_view>

#include "engine/platform/date_time.h"

namespace sdk {

class QuorbelPlayerPrefs {
 public:
  // -1: not registered; 0: registered without the backend; above 0: the
  // backend's id. Cached: the store is read only while the cache holds -1.
  static int PlayerId();
  static void SetPlayerId(int value);
  // A random GUID when the backend is not used ("" when never set).
  static std::string PlayerIDLocal();
  static void SetPlayerIDLocal(std::string_view value);
  static std::string PlayerName();
  static void SetPlayerName(std::string_view value);
  static std::string DeviceId();
  static void SetDeviceId(std::string_view value);
  static std::string AdvertisingId();
  static void SetAdvertisingId(std::string_view value);
  // 0 until consent was first passed to the ad mediation, then 1.
  static int HasConsent();
  static void SetHasConsent(int value);
  // When the game services first started; MinValue() when they never did.
  static engine::DateTime FirstOpen();
  static void SetFirstOpen(const engine::DateTime& value);
  // The install's media source ("Default").
  static std::string CampaignSource();
  static void SetCampaignSource(std::string_view value);
  // AppsFlyer's id of this install (not stored); "default" when it has none.
  static std::string AppsFlyerId();

  // Declared keys no operation of the system writes.
  static std::string NetworkSource();
  static void SetNetworkSource(std::string_view value);
  static std::string LoginToken();
  static void SetLoginToken(std::string_view value);
  static bool FacebookLoggedIn();
  static void SetFacebookLoggedIn(bool value);
  static bool ReferralEventConfigured();
  static void SetReferralEventConfigured(bool value);
  static bool ReferralReported();
  static void SetReferralReported(bool value);
  static bool FcmTokenReported();
  static void SetFcmTokenReported(bool value);
  static std::string AvatarUrl();
  static void SetAvatarUrl(std::string_view value);
  static std::string ReferralDynamicLink();
  static void SetReferralDynamicLink(std::string_view value);
  static std::string FcmToken();
  static void SetFcmToken(std::string_view value);

  // Whether the integer under `key` (default 1 or 0) is 1; writes nothing.
  static bool GetBool(std::string_view key, bool def);
  // Stores 1 or 0.
  static void SetBool(std::string_view key, bool value);
  // Date-times in the shared binary form.
  static engine::DateTime GetDateTime(std::string_view key, const engine::DateTime& def);
  static void SetDateTime(std::string_view key, const engine::DateTime& value);
};

}  // namespace sdk
