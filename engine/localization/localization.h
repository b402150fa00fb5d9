#pragma once
// The player-facing texts in every language the game speaks: a table of
// keys to texts per locale (assets/data/Localization.json), the locale the
// player chose (kept in the settings store under "selected_locale"), and a
// revision number that grows with every change so labels know to refresh.
//
//   Localization::Get("menu.play")                       -> "PLAY" / "JOUER"
//   Localization::Format("complete.level", 12)           -> "Level 12" / "Niveau 12"

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/text_format.h"

namespace engine {

class Localization {
 public:
  struct Locale {
    std::string code;  // "en"
    std::string name;  // shown in its own language: "Français"
  };

  // Store key of the chosen locale code.
  static constexpr const char* PREF_SELECTED_LOCALE = "selected_locale";
  // The table every run reads.
  static constexpr const char* kTablePath = "data/Localization.json";

  // Reads the table (once; later calls do nothing) and selects the stored
  // locale, or the first one. A missing or malformed table leaves English
  // with no texts: keys then show as themselves.
  static void Initialize(std::string_view tablePath = kTablePath);
  static bool IsInitialized();
  // Forgets the table and the selection (tests).
  static void Reset();

  static const std::vector<Locale>& AvailableLocales();
  static const Locale& SelectedLocale();
  static int SelectedIndex();
  // Selects a locale by its index in AvailableLocales and stores it; an
  // index out of range is ignored with a log line.
  static void SelectLocale(int index);
  // Selects a locale by code; false when the table has no such locale.
  static bool SelectLocale(std::string_view code);
  // Goes to the next locale of the list, wrapping around.
  static void SelectNextLocale();

  // The text of `key` in the selected locale, else in the first locale,
  // else the key itself (logged once per key).
  static std::string Get(std::string_view key);
  // The table has a text for `key`.
  static bool Has(std::string_view key);
  // The text of `key` with {0}, {1}, … filled in.
  template <class... Args>
  static std::string Format(std::string_view key, const Args&... args) {
    return engine::Format(Get(key), args...);
  }
  // Grows by one at every change of locale or table.
  static int Revision();
};

}  // namespace engine
