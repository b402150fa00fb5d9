/*
 * Ties a Text to a key: setting the key stores it with its arguments and rewrites the label, and
 * Update does so again when the localization revision has moved.
 */
#include "engine/localization/localized_text.h"

#include "engine/core/game_object.h"
#include "engine/localization/localization.h"
#include "engine/ui/text.h"

namespace engine {

void LocalizedText::SetKey(std::string key) { SetKeyWithArguments(std::move(key), {}); }

void LocalizedText::SetKeyWithArguments(std::string key, std::vector<std::string> arguments) {
  key_ = std::move(key);
  arguments_ = std::move(arguments);
  Refresh();
}

void LocalizedText::Refresh() {
  // Taken before Get, which may load the table and raise the revision; the next Update then
  // rewrites the label once more.
  revision_ = Localization::Revision();
  // Without a key the label keeps the text it has.
  if (key_.empty()) return;
  if (Text* text = Label()) text->SetText(detail::FormatIndexed(Localization::Get(key_), arguments_));
}

LocalizedText* LocalizedText::Bind(Text* text, std::string key) {
  // Reusing the component keeps two of them from writing to the same label.
  auto* localized = text->gameObject().GetComponent<LocalizedText>();
  if (!localized) localized = text->gameObject().AddComponent<LocalizedText>();
  localized->SetKey(std::move(key));
  return localized;
}

void LocalizedText::Awake() { Refresh(); }

void LocalizedText::Update() {
  if (revision_ != Localization::Revision()) Refresh();
}

Text* LocalizedText::Label() { return gameObject().GetComponent<Text>(); }

}  // namespace engine
