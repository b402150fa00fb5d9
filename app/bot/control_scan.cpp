#include "app/bot/control_scan.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/input/joystick.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_system.h"

namespace app::bot {
namespace {

// Controls created after the last index join it this soon, seconds.
constexpr double kReindexSeconds = 1.0;
// How far a control may move between two looks and still hold still, pixels.
constexpr float kStillPixels = 2.0f;
// Two looks further apart than this do not tell whether a control holds still, frames.
constexpr long kStillFrames = 8;

void Collect(engine::GameObject& object, std::vector<engine::GameObject*>& out) {
  if (object.IsDestroyed()) return;
  if (object.GetComponent<engine::Selectable>() || object.GetComponent<engine::Joystick>()) out.push_back(&object);
  for (engine::Transform* child : object.transform().Children()) Collect(child->gameObject(), out);
}

}  // namespace

ControlScan::ControlScan() {
  destroyListener_ = engine::World::AddDestroyListener([this](const void* gone) {
    if (indexed_.count(gone)) dirty_ = true;
  });
}

ControlScan::~ControlScan() { engine::World::RemoveDestroyListener(destroyListener_); }

bool ControlScan::PathEndsWith(std::string_view path, std::string_view tail) {
  if (tail.size() > path.size()) return false;
  if (path.compare(path.size() - tail.size(), tail.size(), tail) != 0) return false;
  return path.size() == tail.size() || path[path.size() - tail.size() - 1] == '/';
}

void ControlScan::Rebuild() {
  controls_.clear();
  indexed_.clear();
  // Controls live in the screens' canvases; the wall's bricks are skipped whole.
  for (engine::Scene* scene : {&engine::World::PersistentScene(), &engine::World::ActiveScene()})
    for (engine::GameObject* root : scene->RootObjects())
      if (!root->IsDestroyed() && root->GetComponent<engine::RectTransform>()) Collect(*root, controls_);
  for (engine::GameObject* control : controls_) indexed_.insert(control);
  dirty_ = false;
  rebuiltAt_ = engine::Time::UnscaledTime();
}

void ControlScan::Look() {
  const long frame = engine::Time::FrameCount();
  if (frame == lookedAt_) return;
  if (dirty_ || engine::Time::UnscaledTime() - rebuiltAt_ >= kReindexSeconds || rebuiltAt_ < 0) Rebuild();
  previous_.swap(visible_);
  previousLook_ = lookedAt_;
  lookedAt_ = frame;
  visible_.clear();
  for (engine::GameObject* object : controls_) {
    if (!object->ActiveInHierarchy() || !engine::UiSystem::IsVisible(object)) continue;
    SeenControl seen;
    seen.object = object;
    seen.path = object->Path();
    seen.name = object->Name();
    seen.centre = engine::UiSystem::ScreenRectOf(object).center();
    visible_.push_back(std::move(seen));
  }
}

bool SeenControl::Tappable() const {
  if (tappable_ < 0) {
    auto* selectable = object->GetComponent<engine::Selectable>();
    tappable_ = (!selectable || selectable->IsInteractable()) && engine::UiSystem::IsInteractable(object);
  }
  return tappable_ > 0;
}

const SeenControl* ControlScan::Find(std::string_view path) const {
  for (const SeenControl& control : visible_)
    if (PathEndsWith(control.path, path)) return &control;
  return nullptr;
}

bool ControlScan::HoldsStill(const SeenControl& control) const {
  // Looks far apart say nothing about a control sliding in between them.
  if (lookedAt_ - previousLook_ > kStillFrames) return false;
  for (const SeenControl& before : previous_)
    if (before.object == control.object)
      return glm::distance(before.centre, control.centre) < kStillPixels;
  return false;
}

}  // namespace app::bot
