/*
 * Encodes booleans, lists and date-times as the plain integers and strings that the engine's
 * settings store holds, and decodes them again. A list writer builds its complete text first and
 * hands it over in one store call. The readers fetch the text, cut it into pieces where needed and
 * parse each with the helpers at the top; a piece that fails is logged and replaced, so it does
 * not end the read. Nothing is cached here, so a read goes back to the store.
 */
#include "sdk/services/stored_state/sdk_player_prefs.h"

#include <cctype>
#include <charconv>
#include <optional>

#include "engine/core/log.h"
#include "engine/platform/prefs.h"

namespace sdk {
namespace {

std::string_view Trim(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
  return text;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

// Letter case is ignored because SetBoolArray writes "True" and "False" while the words compared
// here are lower case. " TRUE " gives true; "1" and an empty piece give nothing.
std::optional<bool> ParseBool(std::string_view text) {
  text = Trim(text);
  if (EqualsIgnoreCase(text, "true")) return true;
  if (EqualsIgnoreCase(text, "false")) return false;
  return std::nullopt;
}

template <class T>
std::optional<T> ParseInteger(std::string_view text) {
  text = Trim(text);
  // std::from_chars does not accept a leading plus sign, so one is dropped first: "+7" reads as 7.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  T value{};
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Comparing end with the end of the text refuses numbers with a tail: "12x" parses as 12 but
  // stops at the x. A value too large for T comes back through ec.
  if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

void WarnPiece(std::string_view key, std::string_view piece, const char* what, const char* fallback) {
  engine::Log::Warning(engine::Format("prefs: '{0}' holds the piece '{1}', which is not {2}; reading {3}", key, piece,
                                      what, fallback));
}

}  // namespace

void SDKPlayerPrefs::SetInt(std::string_view Prefs, int _Value) { engine::Prefs::SetInt(Prefs, _Value); }
int SDKPlayerPrefs::GetInt(std::string_view Prefs, int _defaultValue) {
  return engine::Prefs::GetInt(Prefs, _defaultValue);
}
void SDKPlayerPrefs::SetFloat(std::string_view Prefs, float _Value) { engine::Prefs::SetFloat(Prefs, _Value); }
float SDKPlayerPrefs::GetFloat(std::string_view Prefs, float _defaultValue) {
  return engine::Prefs::GetFloat(Prefs, _defaultValue);
}
void SDKPlayerPrefs::SetString(std::string_view Prefs, std::string_view _Value) {
  engine::Prefs::SetString(Prefs, _Value);
}
std::string SDKPlayerPrefs::GetString(std::string_view Prefs, std::string_view _defaultValue) {
  return engine::Prefs::GetString(Prefs, _defaultValue);
}

void SDKPlayerPrefs::SetBoolean(std::string_view Prefs, bool _Value) { engine::Prefs::SetInt(Prefs, _Value ? 1 : 0); }

bool SDKPlayerPrefs::GetBoolean(std::string_view Prefs, bool _defaultValue) {
  // A read can therefore write. Once the first default is stored, a later call with a different
  // default still gets the first one.
  if (!engine::Prefs::HasKey(Prefs)) SetBoolean(Prefs, _defaultValue);
  return engine::Prefs::GetInt(Prefs, 0) == 1;
}

std::vector<std::string> SDKPlayerPrefs::SplitArray(std::string_view text) {
  std::vector<std::string> pieces;
  if (text.empty()) return pieces;
  size_t start = 0;
  // For "3|0|12|" the separators are found at 1, 3 and 6; start then is 7, the size of the text,
  // and no fourth piece is added. An empty piece in the middle is kept: "3||12" gives "3", "" and
  // "12".
  while (true) {
    size_t at = text.find(kSeparator, start);
    if (at == std::string_view::npos) {
      // What follows the final separator: empty in what SetIntArray writes.
      if (start < text.size()) pieces.emplace_back(text.substr(start));
      break;
    }
    pieces.emplace_back(text.substr(start, at - start));
    start = at + 1;
  }
  return pieces;
}

void SDKPlayerPrefs::SetBoolArray(std::string_view Prefs, const std::vector<bool>& _Value) {
  std::string text;
  // The std::string around the literal is needed: adding a char to a plain const char* would move
  // the pointer instead of appending the separator.
  for (bool element : _Value) text += std::string(element ? "True" : "False") + kSeparator;
  SetString(Prefs, text);
}

std::vector<bool> SDKPlayerPrefs::GetBoolArray(std::string_view Prefs) {
  std::vector<bool> out;
  for (const std::string& piece : SplitArray(GetString(Prefs))) {
    std::optional<bool> value = ParseBool(piece);
    if (!value) WarnPiece(Prefs, piece, "a boolean", "false");
    // A piece that does not parse still fills its slot, so "True|x|True|" reads as true, false,
    // true and the indexes stay aligned.
    out.push_back(value.value_or(false));
  }
  return out;
}

void SDKPlayerPrefs::SetIntArray(std::string_view Prefs, const std::vector<int>& _Value) {
  std::string text;
  for (int element : _Value) text += std::to_string(element) + kSeparator;
  SetString(Prefs, text);
}

std::vector<int> SDKPlayerPrefs::GetIntArray(std::string_view Prefs) {
  std::vector<int> out;
  for (const std::string& piece : SplitArray(GetString(Prefs))) {
    std::optional<int> value = ParseInteger<int>(piece);
    if (!value) WarnPiece(Prefs, piece, "an integer", "0");
    out.push_back(value.value_or(0));
  }
  return out;
}

void SDKPlayerPrefs::SetDateTime(std::string_view key, const engine::DateTime& val) {
  SetString(key, std::to_string(val.ToBinary()));
}

engine::DateTime SDKPlayerPrefs::GetDateTime(std::string_view key, const engine::DateTime& def) {
  std::string text = GetString(key);
  // An absent key reads as empty text, so it returns the default here, before the warning meant
  // for text that is present but malformed.
  if (text.empty()) return def;
  std::optional<int64_t> binary = ParseInteger<int64_t>(text);
  // Two failures end in the same empty value: text that is no 64-bit integer, and an integer that
  // FromBinary turns down.
  std::optional<engine::DateTime> value = binary ? engine::DateTime::FromBinary(*binary) : std::nullopt;
  if (!value) {
    engine::Log::Warning(engine::Format("prefs: '{0}' holds '{1}', which is not a date-time; reading the default",
                                        key, text));
    return def;
  }
  return *value;
}

}  // namespace sdk
