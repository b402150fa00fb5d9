#pragma once
// The int and boolean accessors of SDKPlayerPrefs, same encodings.

#include <string_view>

namespace sdk {

class MyPlayerPrefs {
 public:
  static void SetInt(std::string_view Prefs, int _Value);
  static int GetInt(std::string_view Prefs, int _defaultValue = 0);
  // Stores 1 or 0.
  static void SetBoolean(std::string_view Prefs, bool _Value);
  // An absent key first gets the default written; then true exactly when the
  // stored integer is 1.
  static bool GetBoolean(std::string_view Prefs, bool _defaultValue = false);
};

}  // namespace sdk
