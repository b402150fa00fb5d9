#pragma once
// The frame every meta popup is built in: a full-screen root (the popup
// object, inactive until opened), the dimming layer, a white card body with
// a coloured ribbon title and an optional close button. The body carries the
// popup's short name, so its controls read "DailyReward/ClaimButton".

#include <string>

#include <glm/glm.hpp>

#include "engine/core/game_object.h"
#include "engine/ui/ui_image.h"

namespace engine {
class Button;
}  // namespace engine

namespace screens {

struct PopupFrame {
  engine::GameObject* root = nullptr;
  engine::UiImage* dim = nullptr;
  engine::UiImage* body = nullptr;
  engine::Button* close = nullptr;

  // Builds the frame under `parent`: root "<name>Popup", body "<name>" of
  // `size` canvas units, ribbon `title` in `color`; a close button when `closable`.
  static PopupFrame Build(engine::Transform* parent, const std::string& name, glm::vec2 size,
                          const std::string& title, glm::vec4 color, bool closable);

  // Adds the popup's controller (a BasePopup) to the root, showing and
  // hiding the body over the dimming layer.
  template <class Popup>
  Popup* Attach() const {
    auto* popup = root->AddComponent<Popup>();
    popup->dimpPanel = dim;
    popup->mainPanel = &body->transform();
    popup->SetTargetAlPha(kDimAlpha);
    return popup;
  }

  // How dark the dimming layer gets behind an open popup.
  static constexpr float kDimAlpha = 0.72f;
};

}  // namespace screens
