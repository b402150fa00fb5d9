#pragma once
// Typed access to the settings store with the encodings the whole system
// shares:
//   booleans    integer 1 or 0 (read: true exactly when the integer is 1)
//   arrays      every element's text followed by "|": "True|False|", "3|0|12|"
//   date-times  the signed 64-bit binary form in decimal ("-8584975396854775808")
// Every call reads or writes the store at once. Stored text that does not
// parse logs a warning and reads as the default; the stored value is left as
// it is.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/text_format.h"
#include "engine/platform/date_time.h"

namespace sdk {

class SDKPlayerPrefs {
 public:
  static constexpr char kSeparator = '|';

  static void SetInt(std::string_view Prefs, int _Value);
  static int GetInt(std::string_view Prefs, int _defaultValue = 0);
  static void SetFloat(std::string_view Prefs, float _Value);
  static float GetFloat(std::string_view Prefs, float _defaultValue = 0.0f);
  static void SetString(std::string_view Prefs, std::string_view _Value);
  static std::string GetString(std::string_view Prefs, std::string_view _defaultValue = {});

  // Stores 1 or 0.
  static void SetBoolean(std::string_view Prefs, bool _Value);
  // An absent key first gets the default written; then true exactly when the
  // stored integer is 1.
  static bool GetBoolean(std::string_view Prefs, bool _defaultValue = false);

  // "True|False|"; an empty array stores the empty text.
  static void SetBoolArray(std::string_view Prefs, const std::vector<bool>& _Value);
  // Pieces that are not true or false (case-insensitive) read as false.
  static std::vector<bool> GetBoolArray(std::string_view Prefs);

  // "3|0|12|".
  static void SetIntArray(std::string_view Prefs, const std::vector<int>& _Value);
  // Any list, each element in its text form.
  template <class T>
  static void SetIntArray(std::string_view Prefs, const std::vector<T>& _Value) {
    std::string text;
    for (const T& element : _Value) text += engine::detail::ToText(element) + kSeparator;
    SetString(Prefs, text);
  }
  // Pieces that are not 32-bit decimal integers read as 0, so later elements
  // keep their positions.
  static std::vector<int> GetIntArray(std::string_view Prefs);

  // The binary form in decimal.
  static void SetDateTime(std::string_view key, const engine::DateTime& val);
  // `def` when absent, empty or not a stored date-time.
  static engine::DateTime GetDateTime(std::string_view key, const engine::DateTime& def);

  // The pieces of an array text: split at "|", the empty piece after the
  // final separator dropped.
  static std::vector<std::string> SplitArray(std::string_view text);
};

}  // namespace sdk
