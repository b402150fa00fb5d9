/*
 * Gives typed access to the player's identity, consent, attribution source and login details in
 * the engine's preferences. Most accessors go straight to the store, while the player id is also
 * cached in the current ServiceSet and must be changed through SetPlayerId to keep both in step.
 * Booleans are stored as the integers 1 and 0, and dates are delegated to SDKPlayerPrefs.
 * SDKInitializer uses the boolean helpers for its attribution flags, and PlayerDataModel copies
 * the ids from here into its snapshot.
 */
#include "sdk/services/stored_state/quorbel_player_prefs.h"

#include "engine/platform/prefs.h"
#include "sdk/services/stored_state/retention_reporter.h"
#include "sdk/services/stored_state/sdk_player_prefs.h"
#include "sdk/services/shared/string_constants.h"
#include "sdk/services/utilities/service_set.h"

namespace sdk {
namespace {

struct PlayerIdSlot {
  int cache = -1;  // -1: not read yet
};

// Returns a reference so that the getter and the setter share one cache, which belongs to the
// current service set.
int& PlayerIdCache() { return ServiceSet::Current().Get<PlayerIdSlot>().cache; }

}  // namespace

int QuorbelPlayerPrefs::PlayerId() {
  int& cache = PlayerIdCache();
  // -1 stands both for "not read yet" and for "no id stored". Without a stored id the store is
  // therefore asked again on each call; once an id is found, it is not.
  if (cache == -1) cache = engine::Prefs::GetInt("quorbel_player_id", -1);
  return cache;
}

void QuorbelPlayerPrefs::SetPlayerId(int value) {
  // Updates the cache along with the store; otherwise PlayerId would keep returning an id it had
  // already read.
  PlayerIdCache() = value;
  engine::Prefs::SetInt("quorbel_player_id", value);
}

std::string QuorbelPlayerPrefs::PlayerIDLocal() { return engine::Prefs::GetString("quorbel_player_id_local"); }
void QuorbelPlayerPrefs::SetPlayerIDLocal(std::string_view value) {
  engine::Prefs::SetString("quorbel_player_id_local", value);
}
std::string QuorbelPlayerPrefs::PlayerName() { return engine::Prefs::GetString("quorbel_player_name"); }
void QuorbelPlayerPrefs::SetPlayerName(std::string_view value) {
  engine::Prefs::SetString("quorbel_player_name", value);
}
std::string QuorbelPlayerPrefs::DeviceId() { return engine::Prefs::GetString("quorbel_device_id", ""); }
void QuorbelPlayerPrefs::SetDeviceId(std::string_view value) { engine::Prefs::SetString("quorbel_device_id", value); }
std::string QuorbelPlayerPrefs::AdvertisingId() { return engine::Prefs::GetString("quorbel_advertising_id"); }
void QuorbelPlayerPrefs::SetAdvertisingId(std::string_view value) {
  engine::Prefs::SetString("quorbel_advertising_id", value);
}
// Kept as an integer and returned unchanged, so values other than 0 and 1 survive; an absent key
// reads as 0.
int QuorbelPlayerPrefs::HasConsent() { return engine::Prefs::GetInt(StringConstants::PREF_QUORBEL_CONSENT, 0); }
void QuorbelPlayerPrefs::SetHasConsent(int value) {
  engine::Prefs::SetInt(StringConstants::PREF_QUORBEL_CONSENT, value);
}
engine::DateTime QuorbelPlayerPrefs::FirstOpen() {
  // MinValue means that no first open has been stored, so test for it before calculating with the
  // date.
  return GetDateTime("quorbel_first_open", engine::DateTime::MinValue());
}
void QuorbelPlayerPrefs::SetFirstOpen(const engine::DateTime& value) { SetDateTime("quorbel_first_open", value); }
std::string QuorbelPlayerPrefs::CampaignSource() {
  // "Default" until a source is stored; SDKInitializer writes the install's media source here when
  // the attribution data has one.
  return engine::Prefs::GetString("from_campaign_source", "Default");
}
void QuorbelPlayerPrefs::SetCampaignSource(std::string_view value) {
  engine::Prefs::SetString("from_campaign_source", value);
}
// Nothing is stored for this one: the reporter is asked on each call.
std::string QuorbelPlayerPrefs::AppsFlyerId() { return RetentionReporter::Current().AppsFlyerId(); }

std::string QuorbelPlayerPrefs::NetworkSource() { return engine::Prefs::GetString("from_network_source", "Default"); }
void QuorbelPlayerPrefs::SetNetworkSource(std::string_view value) {
  engine::Prefs::SetString("from_network_source", value);
}
std::string QuorbelPlayerPrefs::LoginToken() { return engine::Prefs::GetString("login_token", ""); }
void QuorbelPlayerPrefs::SetLoginToken(std::string_view value) { engine::Prefs::SetString("login_token", value); }
bool QuorbelPlayerPrefs::FacebookLoggedIn() { return GetBool("quorbel_fb_logged_in", false); }
void QuorbelPlayerPrefs::SetFacebookLoggedIn(bool value) { SetBool("quorbel_fb_logged_in", value); }
bool QuorbelPlayerPrefs::ReferralEventConfigured() { return GetBool("quorbel_referral_event_configured", false); }
void QuorbelPlayerPrefs::SetReferralEventConfigured(bool value) { SetBool("quorbel_referral_event_configured", value); }
bool QuorbelPlayerPrefs::ReferralReported() { return GetBool("quorbel_referral_reported", false); }
void QuorbelPlayerPrefs::SetReferralReported(bool value) { SetBool("quorbel_referral_reported", value); }
bool QuorbelPlayerPrefs::FcmTokenReported() { return GetBool("quorbel_fcm_token_reported", false); }
void QuorbelPlayerPrefs::SetFcmTokenReported(bool value) { SetBool("quorbel_fcm_token_reported", value); }
std::string QuorbelPlayerPrefs::AvatarUrl() { return engine::Prefs::GetString("quorbel_avatar_url", ""); }
void QuorbelPlayerPrefs::SetAvatarUrl(std::string_view value) { engine::Prefs::SetString("quorbel_avatar_url", value); }
std::string QuorbelPlayerPrefs::ReferralDynamicLink() {
  return engine::Prefs::GetString("quorbel_referral_dynamic_link", "");
}
void QuorbelPlayerPrefs::SetReferralDynamicLink(std::string_view value) {
  engine::Prefs::SetString("quorbel_referral_dynamic_link", value);
}
std::string QuorbelPlayerPrefs::FcmToken() { return engine::Prefs::GetString("quorbel_fcm_token", ""); }
void QuorbelPlayerPrefs::SetFcmToken(std::string_view value) { engine::Prefs::SetString("quorbel_fcm_token", value); }

bool QuorbelPlayerPrefs::GetBool(std::string_view key, bool def) {
  // Only a stored 1 is true, so a stored 2 reads as false even when `def` is true. The default
  // applies just to an absent key and is not written back.
  return engine::Prefs::GetInt(key, def ? 1 : 0) == 1;
}
void QuorbelPlayerPrefs::SetBool(std::string_view key, bool value) { engine::Prefs::SetInt(key, value ? 1 : 0); }

engine::DateTime QuorbelPlayerPrefs::GetDateTime(std::string_view key, const engine::DateTime& def) {
  // Sharing the SDKPlayerPrefs conversion means that a date written through either class can be
  // read through the other.
  return SDKPlayerPrefs::GetDateTime(key, def);
}
void QuorbelPlayerPrefs::SetDateTime(std::string_view key, const engine::DateTime& value) {
  SDKPlayerPrefs::SetDateTime(key, value);
}

}  // namespace sdk
