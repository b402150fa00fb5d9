/*
 * Compares the localization revision each frame and rewrites the text only when it has moved on,
 * so no listener has to be registered or removed.
 */
#include "screens/settings/language_label.h"

#include "engine/core/game_object.h"
#include "engine/localization/localization.h"
#include "engine/ui/text.h"

namespace screens {

void LanguageLabel::Awake() { Refresh(); }

void LanguageLabel::Update() {
  if (revision_ != engine::Localization::Revision()) Refresh();
}

void LanguageLabel::Refresh() {
  revision_ = engine::Localization::Revision();
  if (auto* text = gameObject().GetComponent<engine::Text>()) text->SetText(engine::Localization::SelectedLocale().name);
}

}  // namespace screens
