#pragma once
// The in-game stand-in for Play's review sheet: five stars, Submit and Not
// now. Play never tells the game the rating, so neither does this dialog.

#include <functional>

#include "engine/core/component.h"

namespace engine {
class UiImage;
}

namespace screens {

class ReviewDialog : public engine::Component {
 public:
  ReviewDialog();
  ~ReviewDialog() override;

  // The dialog of the loaded scene, or null.
  static ReviewDialog* Current();
  // Registers the dialog as the review stand-in's prompt (once per run).
  static void RegisterAsReviewPrompt();

  engine::UiImage* stars[5] = {};

  // Shows the dialog; `closed` runs when the player leaves it.
  void Show(std::function<void()> closed);
  // Lights the stars up to `index` (0-4).
  void SetStars(int index);
  // Submit or Not now.
  void Close();

 private:
  std::function<void()> closed_;
  static inline ReviewDialog* current_ = nullptr;
};

}  // namespace screens
