#include "screens/ui/screen_style.h"

#include <map>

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

glm::vec4 Darker(glm::vec4 c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

std::shared_ptr<Sprite> IconSprite(const std::string& icon) {
  static std::map<std::string, std::shared_ptr<Sprite>> cache;
  auto it = cache.find(icon);
  if (it != cache.end()) return it->second;
  auto sprite = Sprite::Load("ui/icons/" + icon + ".png");
  cache[icon] = sprite;
  return sprite;
}

UiImage* Icon(const std::string& name, Transform* parent, const std::string& icon, glm::vec2 anchor,
              glm::vec2 position, float size) {
  UiImage* image = UiFactory::CreateImage(name, parent, IconSprite(icon));
  image->Rect()->Place(anchor, position, {size, size});
  image->SetPreserveAspect(true);
  image->SetRaycastTarget(false);
  return image;
}

Text* Value(const std::string& name, Transform* parent, const std::string& text, float size, glm::vec4 color,
            TextAnchor align, glm::vec4 outline) {
  Text* t = UiFactory::CreateText(name, parent, text, size, color, align);
  t->SetBestFit(true, size * 0.5f, size);
  if (outline.a > 0) {
    auto* o = t->gameObject().AddComponent<Outline>();
    o->SetEffectColor(outline);
    o->SetEffectDistance({size / 14.0f, size / 14.0f});
  }
  return t;
}

Text* Label(const std::string& name, Transform* parent, const std::string& textKey, float size, glm::vec4 color,
            TextAnchor align, glm::vec4 outline) {
  Text* t = Value(name, parent, "", size, color, align, outline);
  LocalizedText::Bind(t, textKey);
  return t;
}

engine::Button* Button(const std::string& name, Transform* parent, const std::string& textKey, glm::vec4 color,
               glm::vec2 anchor, glm::vec2 position, glm::vec2 size) {
  engine::Button* button = UiFactory::CreateButton(name, parent, "", color, size);
  RectTransform::Of(button->gameObject())->Place(anchor, position, size);
  if (!textKey.empty())
    if (Transform* label = button->transform().Find("Label"))
      LocalizedText::Bind(label->gameObject().GetComponent<Text>(), textKey);
  return button;
}

engine::Button* IconButton(const std::string& name, Transform* parent, const std::string& icon, glm::vec4 color,
                           glm::vec2 anchor, glm::vec2 position, float size) {
  engine::Button* button = Button(name, parent, "", color, anchor, position, {size, size});
  Icon("Icon", &button->transform(), icon, {0.5f, 0.5f}, {0, 2}, size * 0.66f);
  return button;
}

engine::Button* CloseButton(const std::string& name, Transform* parent, glm::vec2 anchor, glm::vec2 position,
                            float size) {
  engine::Button* button = Button(name, parent, "", kRed, anchor, position, {size, size});
  for (float angle : {45.0f, -45.0f}) {
    UiImage* bar = UiFactory::CreatePanel("Cross", &button->transform(), kWhite, 10);
    bar->Rect()->Place({0.5f, 0.5f}, {0, 2}, {size * 0.56f, size * 0.15f});
    bar->transform().SetLocalEulerAngles({0, 0, angle});
    bar->SetRaycastTarget(false);
  }
  return button;
}

UiImage* Pill(const std::string& name, Transform* parent, glm::vec2 anchor, glm::vec2 position, glm::vec2 size) {
  UiImage* pill = UiFactory::CreatePanel(name, parent, kPill, int(size.y * 0.5f));
  pill->Rect()->Place(anchor, position, size);
  return pill;
}

UiImage* Card(const std::string& name, Transform* parent, glm::vec2 size, int radius) {
  UiImage* card = UiFactory::CreatePanel(name, parent, kCard, radius);
  card->Rect()->Place({0.5f, 0.5f}, {0, 0}, size);
  auto* shadow = card->gameObject().AddComponent<Shadow>();
  shadow->SetEffectDistance({0, -14});
  shadow->SetEffectColor({0.05f, 0.08f, 0.25f, 0.35f});
  return card;
}

UiImage* Ribbon(const std::string& name, Transform* parent, const std::string& titleKey, glm::vec4 color,
                float width) {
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
  dot->Rect()->Stretch(6, 6, 6, 6);
  dot->SetRaycastTarget(false);
  return ring;
}

}  // namespace screens::style
