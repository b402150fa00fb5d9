/*
 * Assembles small composite widgets from panels, images and labels. Each function creates its
 * root, hangs the inner pieces on it and returns the root, so a caller can move or hide the widget
 * as one; the ribbon's lip is the exception, a sibling under the caller's parent. Decorative
 * pieces are taken out of raycasts so that they do not catch presses.
 */
#include "screens/ui/screen_style.h"

#include "engine/core/game_object.h"
#include "engine/localization/localized_text.h"
#include "engine/ui/button.h"
#include "engine/ui/mesh_effects.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_sprites.h"

namespace screens::style {

using namespace engine;

engine::Button* CloseButton(const std::string& name, Transform* parent, glm::vec2 anchor, glm::vec2 position,
                            float size) {
  engine::Button* button = Button(name, parent, "", kRed, anchor, position, {size, size});
  // Two crossed bars make the cross, scaled with the button: size 100 gives bars of 56 by 15.
  for (float angle : {45.0f, -45.0f}) {
    UiImage* bar = UiFactory::CreatePanel("Cross", &button->transform(), kWhite, 10);
    bar->Rect()->Place({0.5f, 0.5f}, {0, 2}, {size * 0.56f, size * 0.15f});
    bar->transform().SetLocalEulerAngles({0, 0, angle});
    bar->SetRaycastTarget(false);
  }
  button->SetKeyRole(engine::Button::KeyRole::Back);
  return button;
}

UiImage* Ribbon(const std::string& name, Transform* parent, const std::string& titleKey, glm::vec4 color,
                float width) {
  // The lip has the ribbon's size but sits at 32 instead of 44, so 12 units of the darker colour
  // show along one edge.
  UiImage* lip = UiFactory::CreatePanel(name + "Lip", parent, Darker(color, 0.7f), 48);
  lip->Rect()->Place({0.5f, 1}, {0, 44 - 12}, {width, 136});
  lip->SetRaycastTarget(false);
  UiImage* ribbon = UiFactory::CreatePanel(name, parent, color, 48);
  ribbon->Rect()->Place({0.5f, 1}, {0, 44}, {width, 136});
  ribbon->SetRaycastTarget(false);
  Text* title = Label("Title", &ribbon->transform(), titleKey, 72, kWhite, TextAnchor::MiddleCenter,
                      Darker(color, 0.42f));
  title->Rect()->Stretch(30, 8, 30, 8);
  return ribbon;
}

UiImage* Dot(const std::string& name, Transform* parent, glm::vec2 anchor, glm::vec2 position) {
  UiImage* ring = UiFactory::CreateImage(name, parent, UiSprites::Circle(128), kWhite);
  ring->Rect()->Place(anchor, position, {48, 48});
  ring->SetRaycastTarget(false);
  UiImage* dot = UiFactory::CreateImage("Fill", &ring->transform(), UiSprites::Circle(128), kRed);
  // An inset of 6 on each side leaves a red disc of 36 inside the white one of 48.
  dot->Rect()->Stretch(6, 6, 6, 6);
  dot->SetRaycastTarget(false);
  return ring;
}

}  // namespace screens::style
