/*
 * Assembles ready-made controls out of game objects, rect transforms, images and texts. The
 * builders layer on one another: panels are images with a rounded sprite, and images, texts and
 * controls start from the same empty element. A control's parts become children of its root object
 * in drawing order, then the behaviour component is added to the root and given pointers to them.
 * Apart from the switch's knob, which is eased here every frame, nothing keeps running once a
 * builder returns.
 */
#include "engine/ui/ui_factory.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/mask.h"
#include "engine/ui/mesh_effects.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_sprites.h"

namespace engine {
namespace {

// Scales red, green and blue only; alpha passes through, so a translucent colour stays equally
// translucent.
glm::vec4 Darker(glm::vec4 c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

// Slides a switch's knob towards the side of its toggle's state.
class SwitchKnob : public Component {
 public:
  SwitchKnob(Toggle* toggle, RectTransform* knob, float offX, float onX)
      : toggle_(toggle), knob_(knob), offX_(offX), onX_(onX) {}

 protected:
  // Polls the toggle instead of listening to its event, so the knob also follows changes made
  // without notifying.
  void Update() override {
    float goal = toggle_->IsOn() ? onX_ : offX_;
    glm::vec2 p = knob_->AnchoredPosition();
    // The share of the remaining distance covered this frame: at 1/60 s it is 0.3, so a knob going
    // from 6 to 80 first moves 22.2 units, to 28.2. Capping it at 1 keeps a frame longer than 1/18
    // s from overshooting the goal.
    float k = std::min(1.0f, Time::UnscaledDeltaTime() * 18.0f);
    // Easing by a fraction never quite arrives, so the last half unit is snapped.
    p.x = std::abs(goal - p.x) < 0.5f ? goal : p.x + (goal - p.x) * k;
    knob_->SetAnchoredPosition(p);
  }

 private:
  // Not owned, and dereferenced on every update, so both must live as long as this component.
  // CreateSwitch puts the toggle on the same object and the knob on a child of it.
  Toggle* toggle_;
  RectTransform* knob_;
  float offX_, onX_;
};

}  // namespace

Canvas* UiFactory::CreateCanvas(std::string name, int sortingOrder, float match) {
  GameObject* o = GameObject::Create(std::move(name));
  RectTransform::Of(*o);
  auto* canvas = o->AddComponent<Canvas>();
  canvas->SetSortingOrder(sortingOrder);
  auto* scaler = o->AddComponent<CanvasScaler>();
  scaler->SetMatchWidthOrHeight(match);
  // Only a match of zero or less selects Expand; the default 0.5 leaves the scaler's own mode in
  // place.
  if (match <= 0.0f) scaler->SetScreenMatchMode(CanvasScaler::ScreenMatchMode::Expand);
  return canvas;
}

RectTransform* UiFactory::CreateRect(std::string name, Transform* parent) {
  GameObject* o = GameObject::Create(std::move(name), parent);
  return RectTransform::Of(*o);
}

RectTransform* UiFactory::CreateStretched(std::string name, Transform* parent, float margin) {
  RectTransform* rt = CreateRect(std::move(name), parent);
  rt->Stretch(margin, margin, margin, margin);
  return rt;
}

UiImage* UiFactory::CreateImage(std::string name, Transform* parent, std::shared_ptr<Sprite> sprite, glm::vec4 color) {
  RectTransform* rt = CreateRect(std::move(name), parent);
  auto* image = rt->gameObject().AddComponent<UiImage>();
  image->SetSprite(std::move(sprite));
  image->SetColor(color);
  // Reads the sprite back from the image because the parameter was moved from above. A null or
  // borderless sprite keeps the Simple type; callers wanting Filled set it afterwards.
  if (image->GetSprite() && image->GetSprite()->HasBorder()) image->SetType(UiImage::Type::Sliced);
  return image;
}

UiImage* UiFactory::CreatePanel(std::string name, Transform* parent, glm::vec4 color, int radius) {
  return CreateImage(std::move(name), parent, UiSprites::RoundedRect(radius), color);
}

Text* UiFactory::CreateText(std::string name, Transform* parent, std::string value, float size, glm::vec4 color,
                            TextAnchor alignment) {
  RectTransform* rt = CreateRect(std::move(name), parent);
  auto* text = rt->gameObject().AddComponent<Text>();
  text->SetText(std::move(value));
  text->SetFontSize(size);
  text->SetColor(color);
  text->SetAlignment(alignment);
  // Labels let pointers through, so text lying on a button doesn't take the press meant for it.
  text->SetRaycastTarget(false);
  return text;
}

Button* UiFactory::CreateButton(std::string name, Transform* parent, std::string label, glm::vec4 color,
                                glm::vec2 size) {
  RectTransform* rt = CreateRect(std::move(name), parent);
  rt->SetSizeDelta(size);
  GameObject& o = rt->gameObject();
  // The lip: a darker copy peeking out below the face.
  UiImage* lip = CreatePanel("Lip", &o.transform(), Darker(color, 0.7f), 36);
  lip->Rect()->Stretch(0, -10, 0, 10);
  lip->SetRaycastTarget(false);
  // An invisible image on the root, beside the Button component, receives the pointers: the
  // visible images and the label all have their raycast target turned off.
  auto* face = o.AddComponent<UiImage>();
  face->SetSprite(UiSprites::RoundedRect(36));
  face->SetType(UiImage::Type::Sliced);
  face->SetColor({0, 0, 0, 0});
  UiImage* body = CreatePanel("Face", &o.transform(), color, 36);
  body->Rect()->Stretch();
  body->SetRaycastTarget(false);
  UiImage* gloss = CreateImage("Gloss", &body->transform(), UiSprites::VerticalGradient(), {1, 1, 1, 0.18f});
  // The bottom inset is half the height, which confines the gloss to the upper half: at height 130
  // it runs from 65 up to 124.
  gloss->Rect()->Stretch(12, size.y * 0.5f, 12, 6);
  gloss->SetRaycastTarget(false);
  auto* button = o.AddComponent<Button>();
  button->SetTargetGraphic(body);
  button->SetTransition(Selectable::Transition::Scale);
  Text* text = CreateText("Label", &o.transform(), std::move(label), size.y * 0.42f, glm::vec4(1.0f));
  text->Rect()->Stretch(16, 8, 16, 8);
  // A long label shrinks from 42% of the button's height (54.6 at 130) down to 16 at the least.
  text->SetBestFit(true, 16, size.y * 0.42f);
  auto* outline = text->gameObject().AddComponent<Outline>();
  // Alpha is set to 1 explicitly, since Darker would carry over a translucent button colour's
  // alpha.
  outline->SetEffectColor({Darker(color, 0.45f).r, Darker(color, 0.45f).g, Darker(color, 0.45f).b, 1});
  outline->SetEffectDistance({3, 3});
  return button;
}

Toggle* UiFactory::CreateSwitch(std::string name, Transform* parent, glm::vec4 onColor, glm::vec2 size) {
  RectTransform* rt = CreateRect(std::move(name), parent);
  rt->SetSizeDelta(size);
  GameObject& o = rt->gameObject();
  int radius = int(size.y * 0.5f);
  UiImage* track = CreateImage("Background", &o.transform(), UiSprites::RoundedRect(radius), {0.55f, 0.58f, 0.66f, 1});
  track->Rect()->Stretch();
  // Covers the grey track completely; as the toggle's graphic it shows only while on, which is
  // what changes the switch's colour.
  UiImage* on = CreateImage("On", &o.transform(), UiSprites::RoundedRect(radius), onColor);
  on->Rect()->Stretch();
  on->SetRaycastTarget(false);
  UiImage* knob = CreateImage("Handle", &o.transform(), UiSprites::Circle(128), glm::vec4(1.0f));
  float knobSize = size.y - 12;
  knob->Rect()->Place({0, 0.5f}, {6, 0}, {knobSize, knobSize});
  knob->SetRaycastTarget(false);
  auto* toggle = o.AddComponent<Toggle>();
  toggle->SetTargetGraphic(track);
  toggle->SetGraphic(on);
  // Off rests at x = 6, matching the placement above. On rests at 150 - 64 - 6 = 80 for the
  // default size, leaving the same gap of 6 at the right end.
  o.AddComponent<SwitchKnob>(toggle, knob->Rect(), 6.0f, size.x - knobSize - 6);
  return toggle;
}

Slider* UiFactory::CreateSlider(std::string name, Transform* parent, glm::vec4 fillColor, glm::vec2 size) {
  RectTransform* rt = CreateRect(std::move(name), parent);
  rt->SetSizeDelta(size);
  GameObject& o = rt->gameObject();
  int radius = int(size.y * 0.5f);
  UiImage* track = CreateImage("Background", &o.transform(), UiSprites::RoundedRect(radius), {0, 0, 0, 0.25f});
  track->Rect()->Stretch();
  RectTransform* fillArea = CreateStretched("Fill Area", &o.transform());
  UiImage* fill = CreateImage("Fill", &fillArea->transform(), UiSprites::RoundedRect(radius), fillColor);
  fill->Rect()->Stretch();
  // Replaces the type CreateImage picked. With Filled the slider drives the fill amount; with
  // another type it would move the fill's anchors instead.
  fill->SetType(UiImage::Type::Filled);
  fill->SetFillMethod(UiImage::FillMethod::Horizontal);
  fill->SetRaycastTarget(false);
  RectTransform* handleArea = CreateStretched("Handle Slide Area", &o.transform());
  UiImage* handle = CreateImage("Handle", &handleArea->transform(), UiSprites::Circle(128), glm::vec4(1.0f));
  auto* shadow = handle->gameObject().AddComponent<Shadow>();
  shadow->SetEffectDistance({0, -4});
  shadow->SetEffectColor({0, 0, 0, 0.3f});
  auto* slider = o.AddComponent<Slider>();
  slider->SetTargetGraphic(handle);
  slider->SetFillRect(fill->Rect());
  // Must precede the size below. At height 40 the size delta is 64 by 24, and the 24 adds to the
  // anchored 40, giving a round 64 by 64 handle.
  slider->SetHandleRect(handle->Rect());
  // The slider anchors the handle to the track's height; it reaches past it.
  handle->Rect()->SetSizeDelta({size.y * 1.6f, size.y * 0.6f});
  return slider;
}

UiImage* UiFactory::CreateProgressBar(std::string name, Transform* parent, glm::vec4 trackColor, glm::vec4 fillColor,
                                    glm::vec2 size) {
  int radius = int(size.y * 0.5f);
  UiImage* track = CreateImage(std::move(name), parent, UiSprites::RoundedRect(radius), trackColor);
  track->Rect()->SetSizeDelta(size);
  UiImage* fill = CreateImage("Fill", &track->transform(), UiSprites::RoundedRect(radius - 4), fillColor);
  fill->Rect()->Stretch(6, 6, 6, 6);
  fill->SetType(UiImage::Type::Filled);
  fill->SetFillMethod(UiImage::FillMethod::Horizontal);
  fill->SetRaycastTarget(false);
  // The fill is returned, not the track, so callers can set its amount directly; it starts full,
  // UiImage's default being 1. To place the whole bar, go through the fill's parent, which carries
  // the given name.
  return fill;
}

ScrollRect* UiFactory::CreateScrollList(std::string name, Transform* parent, glm::vec2 size, float spacing) {
  RectTransform* rt = CreateRect(std::move(name), parent);
  rt->SetSizeDelta(size);
  GameObject& o = rt->gameObject();
  // A clear image so a drag anywhere in the list (between rows too) scrolls it.
  auto* catcher = o.AddComponent<UiImage>();
  catcher->SetColor({0, 0, 0, 0});
  RectTransform* viewport = CreateStretched("Viewport", &o.transform());
  viewport->gameObject().AddComponent<RectMask2D>();
  RectTransform* content = CreateRect("Content", &viewport->transform());
  // Anchored across the viewport's top edge with the pivot at its own top, so the content takes
  // the viewport's width and grows downwards as rows are added.
  content->SetAnchors({0, 1}, {1, 1});
  content->SetPivot({0.5f, 1});
  content->SetSizeDelta({0, 0});
  content->SetAnchoredPosition({0, 0});
  auto* layout = content->gameObject().AddComponent<VerticalLayoutGroup>();
  layout->SetSpacing(spacing);
  // The content's height starts at zero and comes from its rows, which must therefore be parented
  // to the content, not to the list's root.
  layout->SetFitContent(true);
  layout->SetChildAlignment(TextAnchor::UpperCenter);
  auto* scroll = o.AddComponent<ScrollRect>();
  scroll->SetViewport(viewport);
  scroll->SetContent(content);
  scroll->SetVertical(true);
  scroll->SetHorizontal(false);
  return scroll;
}

UiImage* UiFactory::CreateDim(std::string name, Transform* parent, float alpha) {
  // With no sprite the image draws as a plain colour. Its raycast target is left alone, unlike the
  // decorative images above, because the layer has to catch pointers.
  UiImage* dim = CreateImage(std::move(name), parent, nullptr, {0.02f, 0.03f, 0.08f, alpha});
  // Oversized, so a popup's scale or a tall screen never shows an edge.
  dim->Rect()->Stretch(-200, -400, -200, -400);
  return dim;
}

}  // namespace engine
