/*
 * Runs each language change as a coroutine that waits for the localization table, with `active`
 * dropping requests made meanwhile.
 */
#include "screens/settings/locale_selector.h"

#include "engine/localization/localization.h"

namespace screens {

using engine::Localization;

void LocaleSelector::ChangeLocale() {
  if (!active) StartCoroutine(Change(false));
}

void LocaleSelector::NextLocale() {
  if (!active) StartCoroutine(Change(true));
}

engine::Task<> LocaleSelector::Change(bool next) {
  active = true;
  Localization::Initialize();
  auto ready = [] { return Localization::IsInitialized(); };
  co_await engine::WaitUntil(ready);
  // ChangeLocale picks index 1, the second locale; with fewer than two it changes nothing.
  if (next) Localization::SelectNextLocale();
  else if (Localization::AvailableLocales().size() > 1) Localization::SelectLocale(1);
  active = false;
}

}  // namespace screens
