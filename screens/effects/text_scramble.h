#pragma once
// A label rolling to a new text: the new text appears from the left over
// the given time while the part not yet revealed shows changing digits.

#include <string>

namespace engine {
class Text;
}

namespace screens {

class TextScramble {
 public:
  // Starts the roll (ending any earlier one on the same label).
  static void Play(engine::Text* label, std::string text, float seconds);
};

}  // namespace screens
