#pragma once
// Keeps a Text showing the text of a localisation key (with its arguments)
// in the selected locale, rewriting it whenever the locale changes.

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/text_format.h"

namespace engine {

class Text;

class LocalizedText : public Component {
 public:
  const std::string& Key() const { return key_; }
  // Shows `key`'s text at once.
  void SetKey(std::string key);
  // Shows `key`'s text with {0}, {1}, … filled in, at once.
  template <class... Args>
  void SetKey(std::string key, const Args&... args) {
    SetKeyWithArguments(std::move(key), {detail::ToText(args)...});
  }
  void SetKeyWithArguments(std::string key, std::vector<std::string> arguments);
  // Writes the current text into the label now.
  void Refresh();

  // The LocalizedText of the Text's object, added when missing, showing `key`.
  static LocalizedText* Bind(Text* text, std::string key);

 protected:
  void Awake() override;
  void Update() override;

 private:
  Text* Label();

  std::string key_;
  std::vector<std::string> arguments_;
  int revision_ = -1;
};

}  // namespace engine
