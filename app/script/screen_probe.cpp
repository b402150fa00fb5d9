/*
 * Explains in words why an object cannot be seen or tapped, and surveys the controls on screen for
 * ones that stick out or lie under something. The tap check runs the visibility check first, then
 * raycasts at the very point a tap would be sent to. Objects with a RectTransform are judged by
 * the UI system's rectangles, canvas groups and raycasts, others by their renderers and the main
 * camera. An empty string means no problem was found. Nothing is remembered between calls, so an
 * answer holds only for the moment it was asked.
 */
#include "app/script/screen_probe.h"

#include "app/object_tree.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/render_component.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"

namespace app::script {
namespace {

using engine::GameObject;

// Whether `hit` is `object` or lies below it (a button's label or lip).
bool IsSelfOrBelow(GameObject* hit, GameObject& object) {
  // Climbs from the hit towards the root; a null hit skips the loop and gives false. A hit on the
  // object's parent is not a match, so a parent drawn over its child counts as a cover.
  for (engine::Transform* t = hit ? &hit->transform() : nullptr; t; t = t->Parent())
    if (&t->gameObject() == &object) return true;
  return false;
}

std::string SceneObjectProblem(GameObject& object) {
  auto renderers = object.GetComponents<engine::RenderComponent>();
  // One enabled renderer is enough. An object with no renderer of its own skips this test and is
  // judged by its position alone.
  if (!renderers.empty()) {
    bool drawn = false;
    for (auto* r : renderers) drawn = drawn || (r->isActiveAndEnabled() && !r->ForceRenderingOff());
    if (!drawn) return ObjectTree::Quote(object.Name()) + " has no renderer switched on";
  }
  engine::Camera* camera = engine::Camera::Main();
  if (!camera) return "there is no camera to see " + ObjectTree::Quote(object.Name()) + " through";
  // Only the object's position is tested, not its extent: x and y run from 0 to 1 across the view,
  // so a position at x = 1.2 is outside even if part of the mesh reaches in.
  glm::vec3 v = camera->WorldToViewportPoint(object.transform().Position());
  if (v.z < camera->NearClipPlane() || v.z > camera->FarClipPlane() || v.x < 0 || v.x > 1 || v.y < 0 || v.y > 1)
    return ObjectTree::Quote(object.Name()) + " is outside the main camera's view";
  return {};
}

}  // namespace

bool ScreenProbe::IsUiElement(const GameObject& object) {
  return object.GetComponent<engine::RectTransform>() != nullptr;
}

std::string ScreenProbe::WhyNotVisible(GameObject& object) {
  const std::string name = ObjectTree::Quote(object.Name());
  if (std::string inactive = ObjectTree::InactiveReason(object); !inactive.empty())
    return name + " is not active: " + inactive;
  if (!IsUiElement(object)) return SceneObjectProblem(object);
  // This call alone decides; the checks after it only look for the most telling reason. The
  // RectTransform is used without a null check because IsUiElement has just found it.
  if (engine::UiSystem::IsVisible(&object)) return {};
  if (!object.GetComponent<engine::RectTransform>()->GetCanvas()) return name + " is on no canvas";
  if (engine::CanvasGroup::EffectOn(object).alpha <= 0.001f) return name + " is faded out by a canvas group";
  return name + " is not visible (screen rect " + ObjectTree::FormatRect(engine::UiSystem::ScreenRectOf(&object)) +
         "): off the screen, zero-sized, masked or on a canvas that is switched off";
}

std::string ScreenProbe::WhyNotTappable(GameObject& object) {
  // Must come before any use of TapPoint: for a scene object it also reports a missing camera,
  // where TapPoint would only give the corner (0, 0).
  if (std::string hidden = WhyNotVisible(object); !hidden.empty()) return hidden;
  const std::string name = ObjectTree::Quote(object.Name());
  if (!IsUiElement(object)) {
    // For a scene object whatever the UI raycast hits is a cover, since the object itself is not a
    // UI element.
    GameObject* cover = engine::UiSystem::Raycast(TapPoint(object));
    return cover ? name + " is covered by " + ObjectTree::Quote(cover->Path()) : std::string();
  }
  if (!engine::CanvasGroup::EffectOn(object).interactable) return name + " is made inert by a canvas group";
  if (auto* selectable = object.GetComponent<engine::Selectable>(); selectable && !selectable->IsInteractable())
    return name + " is not interactable";
  GameObject* hit = engine::UiSystem::Raycast(TapPoint(object));
  if (IsSelfOrBelow(hit, object)) return {};
  if (!hit) return "nothing at the centre of " + name + " takes a pointer (no raycast target)";
  return name + " is covered by " + ObjectTree::Quote(hit->Path());
}

std::string ScreenProbe::ControlsProblem() {
  const glm::vec2 view(engine::UiSystem::ScreenSize());
  const engine::UiRect whole{0, 0, view.x, view.y};
  // A layer over the whole view is a popup's dimming: what lies under it is
  // meant to wait, not to be tapped.
  auto coversView = [&](GameObject* hit) {
    engine::UiRect r = engine::UiSystem::ScreenRectOf(hit);
    // One pixel of slack on each side: in a view 1080 wide, a layer from x = 1 to x = 1079 still
    // spans the width.
    return r.x <= 1 && r.y <= 1 && r.x + r.width >= view.x - 1 && r.y + r.height >= view.y - 1;
  };
  std::vector<std::string> problems;
  for (engine::Selectable* control : engine::World::FindObjectsOfType<engine::Selectable>()) {
    GameObject& object = control->gameObject();
    // Controls that are hidden, disabled or inert at the moment are left out, as a player could
    // not tap them anyway.
    if (!control->isActiveAndEnabled() || !control->IsInteractable() || !engine::UiSystem::IsVisible(&object) ||
        !engine::CanvasGroup::EffectOn(object).interactable || !engine::CanvasGroup::EffectOn(object).blocksRaycasts)
      continue;
    engine::UiRect r = engine::UiSystem::ScreenRectOf(&object);
    // What lies over a point of the control: null when nothing does, the
    // control itself when a popup's full-screen layer does (it waits behind).
    auto over = [&](glm::vec2 point) -> GameObject* {
      GameObject* first = nullptr;
      // Relies on the hits coming front to back. With a popup's button, its dimming and then this
      // control under the point, the dimming decides and the control itself is returned, although
      // the button was met first.
      for (engine::Graphic* graphic : engine::UiSystem::RaycastAll(point)) {
        GameObject* hit = &graphic->gameObject();
        if (IsSelfOrBelow(hit, object)) return first;
        if (coversView(hit)) return &object;
        if (!first) first = hit;
      }
      return first;
    };
    // A centre behind a full-screen layer excuses the control from both the edge test and the
    // cover test.
    if (over(r.center()) == &object) continue;
    const std::string name = ObjectTree::Quote(object.Path());
    if (r.x < -1 || r.y < -1 || r.x + r.width > whole.width + 1 || r.y + r.height > whole.height + 1) {
      problems.push_back(name + " sticks out of the view (" + ObjectTree::FormatRect(r) + ")");
      continue;
    }
    // The centre and four points a quarter in from the corners.
    for (glm::vec2 share : {glm::vec2(0.5f, 0.5f), glm::vec2(0.25f, 0.25f), glm::vec2(0.75f, 0.25f),
                            glm::vec2(0.25f, 0.75f), glm::vec2(0.75f, 0.75f)}) {
      // For a control at x = 100 and 200 wide, the shares 0.25, 0.5 and 0.75 probe x = 150, 200
      // and 250. The first covered point ends the search, so a control is listed once.
      GameObject* cover = over({r.x + r.width * share.x, r.y + r.height * share.y});
      if (!cover || cover == &object) continue;
      problems.push_back(name + " is covered by " + ObjectTree::Quote(cover->Path()));
      break;
    }
  }
  std::string out;
  // Keeps the message short: eight problems give the first six, then "; and 2 more".
  for (size_t i = 0; i < problems.size() && i < 6; ++i) out += (i ? "; " : "") + problems[i];
  if (problems.size() > 6) out += "; and " + std::to_string(problems.size() - 6) + " more";
  return out;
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
