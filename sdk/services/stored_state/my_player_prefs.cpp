/*
 * Forwards each call, key and value unchanged, to SDKPlayerPrefs and keeps no state of its own, so
 * a value stored through either class is read back through the other.
 */
#include "sdk/services/stored_state/my_player_prefs.h"

#include "sdk/services/stored_state/sdk_player_prefs.h"

namespace sdk {

void MyPlayerPrefs::SetInt(std::string_view Prefs, int _Value) { SDKPlayerPrefs::SetInt(Prefs, _Value); }
int MyPlayerPrefs::GetInt(std::string_view Prefs, int _defaultValue) {
  return SDKPlayerPrefs::GetInt(Prefs, _defaultValue);
}
void MyPlayerPrefs::SetBoolean(std::string_view Prefs, bool _Value) { SDKPlayerPrefs::SetBoolean(Prefs, _Value); }
bool MyPlayerPrefs::GetBoolean(std::string_view Prefs, bool _defaultValue) {
  return SDKPlayerPrefs::GetBoolean(Prefs, _defaultValue);
}

}  // namespace sdk
