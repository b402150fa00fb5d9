/*
 * Looks up texts by key in a table of locales that is read once, on first use or by an explicit
 * Initialize. Nearly every public call initializes first, so callers need no set order. The chosen
 * locale is stored in Prefs by its code, and a revision number rises whenever texts may have
 * changed, so that labels can compare it and refresh.
 */
#include "engine/localization/localization.h"

#include <map>
#include <set>

#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/platform/prefs.h"

namespace engine {
namespace {

struct State {
  bool initialized = false;
  std::vector<Localization::Locale> locales;
  // texts[key][locale index]; empty where a locale lacks the key.
  std::map<std::string, std::vector<std::string>, std::less<>> texts;
  // Index into `locales` and into each non-empty row of `texts`; Initialize and SelectLocale keep
  // it in range.
  int selected = 0;
  int revision = 0;
  std::set<std::string, std::less<>> reportedMissing;
};

State& S() {
  static State state;
  return state;
}

const Localization::Locale& English() {
  static const Localization::Locale en{"en", "English"};
  return en;
}

void ReadTable(std::string_view path) {
  State& s = S();
  auto json = Resources::LoadJson(path);
  if (!json || !json->is_object() || !(*json)["locales"].is_array() || !(*json)["texts"].is_object()) {
    Log::Error(std::string("localization: no usable table at ") + std::string(path) + "; keys show as themselves");
    return;
  }
  // Locales come first because each text row below is sized and ordered by them. Entries without a
  // string code are skipped.
  for (const auto& entry : (*json)["locales"]) {
    if (!entry.is_object() || !entry.value("code", nlohmann::json()).is_string()) continue;
    const std::string code = entry["code"].get<std::string>();
    // A locale without a readable name is listed by its code.
    const nlohmann::json name = entry.value("name", nlohmann::json());
    s.locales.push_back({code, name.is_string() ? name.get<std::string>() : code});
  }
  for (const auto& [key, perLocale] : (*json)["texts"].items()) {
    if (!perLocale.is_object()) continue;
    // With locales en and de, a key that has only a German "Ja" gives the row {"", "Ja"}. Texts
    // under a code not listed as a locale are ignored.
    std::vector<std::string> row(s.locales.size());
    for (size_t i = 0; i < s.locales.size(); ++i) {
      auto it = perLocale.find(s.locales[i].code);
      if (it != perLocale.end() && it->is_string()) row[i] = it->get<std::string>();
    }
    s.texts.emplace(key, std::move(row));
  }
}

}  // namespace

void Localization::Initialize(std::string_view tablePath) {
  State& s = S();
  // The first call decides the table; a different path is ignored until Reset().
  if (s.initialized) return;
  ReadTable(tablePath);
  // From here on there is at least one locale, which SelectedLocale's indexing and the modulo in
  // SelectNextLocale rely on.
  if (s.locales.empty()) s.locales.push_back(English());
  // Set even when the table couldn't be read, so a failed load isn't repeated on every lookup.
  s.initialized = true;
  s.selected = 0;
  // A stored code that the table doesn't list leaves the first locale selected.
  std::string stored = Prefs::GetString(PREF_SELECTED_LOCALE);
  for (size_t i = 0; i < s.locales.size(); ++i)
    if (s.locales[i].code == stored) s.selected = int(i);
  ++s.revision;
}

bool Localization::IsInitialized() { return S().initialized; }

void Localization::Reset() {
  int revision = S().revision;
  S() = State{};
  // Labels made before the reset must still notice the next table.
  S().revision = revision + 1;
}

const std::vector<Localization::Locale>& Localization::AvailableLocales() {
  Initialize();
  return S().locales;
}

const Localization::Locale& Localization::SelectedLocale() {
  Initialize();
  return S().locales[S().selected];
}

int Localization::SelectedIndex() {
  Initialize();
  return S().selected;
}

void Localization::SelectLocale(int index) {
  Initialize();
  State& s = S();
  if (index < 0 || index >= int(s.locales.size())) {
    Log::Warning(engine::Format("localization: no locale at index {0}", index));
    return;
  }
  // Picking the current locale again neither writes Prefs nor raises the revision, so labels
  // aren't rebuilt for nothing.
  if (index == s.selected) return;
  s.selected = index;
  // Saved by code, so the choice survives a reordering of the table's locales.
  Prefs::SetString(PREF_SELECTED_LOCALE, s.locales[index].code);
  ++s.revision;
  Log::Debug("localization: locale " + s.locales[index].code);
}

bool Localization::SelectLocale(std::string_view code) {
  Initialize();
  const auto& locales = S().locales;
  for (size_t i = 0; i < locales.size(); ++i) {
    if (locales[i].code != code) continue;
    SelectLocale(int(i));
    return true;
  }
  return false;
}

void Localization::SelectNextLocale() {
  Initialize();
  // Wraps around: with three locales, index 2 leads to 3 % 3 = 0.
  SelectLocale((S().selected + 1) % int(S().locales.size()));
}

std::string Localization::Get(std::string_view key) {
  Initialize();
  State& s = S();
  auto it = s.texts.find(key);
  if (it != s.texts.end()) {
    // A row is empty when the table named no usable locale and English stands in.
    const std::vector<std::string>& row = it->second;
    // Falls back in order: the selected locale, the first locale, then the key itself. A row
    // {"Play", ""} with index 1 selected gives "Play".
    if (static_cast<size_t>(s.selected) < row.size() && !row[s.selected].empty()) return row[s.selected];
    if (!row.empty() && !row[0].empty()) return row[0];
  }
  // The insert succeeds once per key, so a label asking every frame logs a single warning.
  if (s.reportedMissing.insert(std::string(key)).second)
    Log::Warning("localization: no text for \"" + std::string(key) + "\"");
  return std::string(key);
}

bool Localization::Has(std::string_view key) {
  Initialize();
  // True for any key with a row, even one whose texts are all empty; Get would then still return
  // the key.
  return S().texts.find(key) != S().texts.end();
}

// Doesn't load the table, so it is cheap to poll; it reads 0 before the first load.
int Localization::Revision() { return S().revision; }

}  // namespace engine
