/*
 * Rolls a label to a new text by tweening a progress value from 0 to 1 and rewriting the label on
 * each update. Completion writes the exact text.
 */
#include "screens/effects/text_scramble.h"

#include <memory>
#include <random>

#include "engine/tween/tween_manager.h"
#include "engine/tween/tweens.h"
#include "engine/ui/text.h"

namespace screens {

void TextScramble::Play(engine::Text* label, std::string text, float seconds) {
  // Without this, an earlier roll would keep writing its own text over the new one.
  engine::TweenManager::Kill(label);
  auto progress = std::make_shared<float>(0.0f);
  auto random = std::make_shared<std::minstd_rand>(static_cast<unsigned>(text.size()) * 7919u + 17u);
  auto write = [label, text, progress, random] {
    // Rounds to the nearest character: 4 characters at progress 0.5 give 2 shown and 2 random
    // digits.
    size_t shown = static_cast<size_t>(*progress * float(text.size()) + 0.5f);
    std::string out = text.substr(0, shown);
    for (size_t i = shown; i < text.size(); ++i) out.push_back(char('0' + (*random)() % 10));
    label->SetText(out);
  };
  engine::Tweens::To([progress] { return *progress; }, [progress](float v) { *progress = v; }, 1.0f, seconds)
      .SetTarget(label)
      .SetLink(label)
      .OnUpdate(write)
      .OnComplete([label, text] { label->SetText(text); });
}

}  // namespace screens
