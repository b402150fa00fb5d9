/*
 * Assembles the shared popup shell from the outside in and returns it hidden, so the caller can
 * fill the body before anything opens it.
 */
#include "screens/meta/popup_frame.h"

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_factory.h"
#include "engine/ui/ui_image.h"
#include "screens/ui/screen_style.h"

namespace screens {

PopupFrame PopupFrame::Build(engine::Transform* parent, const std::string& name, glm::vec2 size,
                             const std::string& title, glm::vec4 color, bool closable) {
  PopupFrame frame;
  engine::RectTransform* root = engine::UiFactory::CreateStretched(name + "Popup", parent);
  frame.root = &root->gameObject();
  frame.dim = engine::UiFactory::CreateDim("Dim", &root->transform(), kDimAlpha);
  frame.body = style::Card(name, &root->transform(), size);
  frame.body->Rect()->Place({0.5f, 0.5f}, {0, 10}, size);
  // The ribbon is 140 units narrower than the card but stops growing at 760: a card 800 wide gets
  // 660, one 1000 wide gets 760.
  style::Ribbon("Ribbon", &frame.body->transform(), title, color, std::min(size.x - 140, 760.0f));
  if (closable)
    frame.close = style::CloseButton("CloseButton", &frame.body->transform(), {1, 1}, {30, 30}, 112);
  frame.root->SetActive(false);
  return frame;
}

}  // namespace screens
