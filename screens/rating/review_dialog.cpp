/*
 * Shows a star dialog for LocalReviewManager and reports back through one stored callback when it
 * closes. The registered prompt looks up the current dialog at each launch instead of capturing
 * one, so it keeps working after a scene's dialog is replaced.
 */
#include "screens/rating/review_dialog.h"

#include "engine/core/game_object.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_material.h"
#include "sdk/vendors/googleplay/local_review_manager.h"

namespace screens {

ReviewDialog::ReviewDialog() { current_ = this; }

ReviewDialog::~ReviewDialog() {
  // A newer dialog may have taken over already, and the old one must not clear it.
  if (current_ == this) current_ = nullptr;
}

ReviewDialog* ReviewDialog::Current() { return current_; }

void ReviewDialog::RegisterAsReviewPrompt() {
  sdk::vendors::LocalReviewManager::SetReviewPrompt([](std::function<void()> closed) {
    ReviewDialog* dialog = Current();
    if (!dialog) {
      if (closed) closed();
      return;
    }
    dialog->Show(std::move(closed));
  });
}

void ReviewDialog::Show(std::function<void()> closed) {
  // A second launch while one shows answers the first.
  if (closed_) closed_();
  closed_ = std::move(closed);
  // -1 is below the first index, so no star starts lit.
  SetStars(-1);
  gameObject().SetActive(true);
}

void ReviewDialog::SetStars(int index) {
  for (int i = 0; i < 5; ++i)
    if (stars[i]) {
      stars[i]->SetColor(i <= index ? glm::vec4(1.0f) : glm::vec4(1, 1, 1, 0.55f));
      stars[i]->SetMaterial(i <= index ? nullptr : engine::UiMaterial::Grey());
    }
}

void ReviewDialog::Close() {
  gameObject().SetActive(false);
  auto closed = std::move(closed_);
  closed_ = nullptr;
  if (closed) closed();
}

}  // namespace screens
