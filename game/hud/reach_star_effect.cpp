/*
 * Sends a particle emitter from a scene object's place on the screen to a star in the HUD. Both
 * ReachStar overloads ask the canvas controller for the target and hand over to Fly, which
 * projects the start, places the emitter, turns the sparks on, awaits the flight and turns them
 * off. The tasks end after the flight, so a caller awaiting one can order its next step behind it.
 */
#include "game/hud/reach_star_effect.h"

#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/tween/tweens.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_particles.h"
#include "engine/ui/ui_system.h"
#include "game/hud/gameplay_canvas_controller.h"

namespace game {

glm::vec2 ReachStarEffect::WorldToScreen(const glm::vec3& world) {
  glm::vec2 screen = glm::vec2(engine::UiSystem::ScreenSize());
  engine::Camera* camera = engine::Camera::Main();
  if (!camera) return screen * 0.5f;
  // Viewport fractions, so the point lands right whatever the UI's pixel size.
  glm::vec3 viewport = camera->WorldToViewportPoint(world);
  // Depth is dropped. A viewport point of (0.25, 0.5) on a 1080 by 1920 screen gives (270, 960).
  return glm::vec2(viewport) * screen;
}

engine::Task<> ReachStarEffect::ReachStar(engine::GameObject* startPos) {
  if (!startPos || !gameplayCanvasController) co_return;
  co_await Fly(startPos, gameplayCanvasController->GetStarPos());
}

engine::Task<> ReachStarEffect::ReachStar(engine::GameObject* startPos, int starIndex) {
  if (!startPos || !gameplayCanvasController) co_return;
  co_await Fly(startPos, gameplayCanvasController->GetStarPos(starIndex));
}

engine::Task<> ReachStarEffect::Fly(engine::GameObject* startPos, glm::vec3 target) {
  if (!effect) co_return;
  glm::vec2 screen = WorldToScreen(startPos->transform().Position());
  engine::Transform& mover = effect->transform();
  // Under a UI parent the pixels must first become that parent's local units, or canvas scaling
  // would put the start in the wrong place. Both branches keep the emitter's z.
  if (auto* parent = mover.Parent() ? mover.Parent()->gameObject().GetComponent<engine::RectTransform>() : nullptr) {
    glm::vec2 local = parent->ScreenToLocal(screen);
    mover.SetLocalPosition({local.x, local.y, mover.LocalPosition().z});
  } else {
    mover.SetPosition({screen.x, screen.y, mover.Position().z});
  }
  engine::PathOptions options;
  options.resolution = 10;
  // The motion starts now, and the sparks with it.
  SetEmit(true);
  std::vector<glm::vec3> waypoints{target};
  // The path lists just the target because the emitter already stands at the start. InExpo covers
  // about 3% of the way in the first second, so nearly all the travel falls in the second one.
  engine::Tween flight = engine::Tweens::Path(mover, waypoints, kFlightSeconds, options).SetEase(engine::Ease::InExpo);
  co_await flight;
  SetEmit(false);
}

void ReachStarEffect::SetEmit(bool isEmit) {
  if (!effect) return;
  if (isEmit) {
    effect->SetEnabled(true);
    effect->Play();
  } else {
    effect->SetEnabled(false);
    effect->Clear();
    effect->Stop(true);
  }
}

}  // namespace game
