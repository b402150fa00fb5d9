#include "app/script/screen_probe.h"

#include "app/object_tree.h"
#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/render_component.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"

namespace app::script {
namespace {

using engine::GameObject;

// Whether a pointer at the element's centre reaches it or something below it.
bool CentreReaches(GameObject& object, GameObject*& hit) {
  hit = engine::UiSystem::Raycast(engine::UiSystem::ScreenRectOf(&object).center());
  for (engine::Transform* t = hit ? &hit->transform() : nullptr; t; t = t->Parent())
    if (&t->gameObject() == &object) return true;
  return false;
}

std::string SceneObjectProblem(GameObject& object) {
  auto renderers = object.GetComponents<engine::RenderComponent>();
  if (!renderers.empty()) {
    bool drawn = false;
    for (auto* r : renderers) drawn = drawn || (r->isActiveAndEnabled() && !r->ForceRenderingOff());
    if (!drawn) return ObjectTree::Quote(object.Name()) + " has no renderer switched on";
  }
  engine::Camera* camera = engine::Camera::Main();
  if (!camera) return "there is no camera to see " + ObjectTree::Quote(object.Name()) + " through";
  glm::vec3 v = camera->WorldToViewportPoint(object.transform().Position());
  if (v.z < camera->NearClipPlane() || v.z > camera->FarClipPlane() || v.x < 0 || v.x > 1 || v.y < 0 || v.y > 1)
    return ObjectTree::Quote(object.Name()) + " is outside the main camera's view";
  return {};
}

}  // namespace

bool ScreenProbe::IsUiElement(const GameObject& object) { return object.GetComponent<engine::RectTransform>() != nullptr; }

std::string ScreenProbe::WhyNotVisible(GameObject& object) {
  if (std::string inactive = ObjectTree::InactiveReason(object); !inactive.empty())
    return ObjectTree::Quote(object.Name()) + " is not active: " + inactive;
  if (!IsUiElement(object)) return SceneObjectProblem(object);
  if (engine::UiSystem::IsVisible(&object)) return {};
  engine::UiRect r = engine::UiSystem::ScreenRectOf(&object);
  auto* rt = object.GetComponent<engine::RectTransform>();
  if (!rt->GetCanvas()) return ObjectTree::Quote(object.Name()) + " is on no canvas";
  if (engine::CanvasGroup::EffectOn(object).alpha <= 0.001f) return ObjectTree::Quote(object.Name()) + " is faded out by a canvas group";
  return ObjectTree::Quote(object.Name()) + " is not visible (screen rect " + ObjectTree::FormatRect(r) +
         "): off the screen, zero-sized, masked or on a canvas that is switched off";
}

std::string ScreenProbe::WhyNotTappable(GameObject& object) {
  if (std::string hidden = WhyNotVisible(object); !hidden.empty()) return hidden;
  if (IsUiElement(object)) {
    if (!engine::CanvasGroup::EffectOn(object).interactable)
      return ObjectTree::Quote(object.Name()) + " is made inert by a canvas group";
    if (auto* selectable = object.GetComponent<engine::Selectable>(); selectable && !selectable->IsInteractable())
      return ObjectTree::Quote(object.Name()) + " is not interactable";
  }
  GameObject* hit = nullptr;
  if (IsUiElement(object)) {
    if (CentreReaches(object, hit)) return {};
  } else {
    hit = engine::UiSystem::Raycast(TapPoint(object));
    if (!hit) return {};
  }
  if (!hit) return "nothing at the centre of " + ObjectTree::Quote(object.Name()) + " takes a pointer (no raycast target)";
  return ObjectTree::Quote(object.Name()) + " is covered by " + ObjectTree::Quote(hit->Path());
}

glm::vec2 ScreenProbe::TapPoint(GameObject& object) {
  if (IsUiElement(object)) return engine::UiSystem::ScreenRectOf(&object).center();
  engine::Camera* camera = engine::Camera::Main();
  if (!camera) return {0, 0};
  return glm::vec2(camera->WorldToScreenPoint(object.transform().Position()));
}

std::vector<engine::Text*> ScreenProbe::ShownTexts(GameObject& object) {
  if (auto* own = object.GetComponent<engine::Text>()) return {own};
  return object.GetComponentsInChildren<engine::Text>();
}

}  // namespace app::script
