#pragma once
// The trail that flies from a broken brick to the star whose milestone it
// reached: a stream of sparks left behind an emitter that moves over the
// HUD, accelerating toward the star.

#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/core/routine.h"

namespace engine {
class GameObject;
class RectTransform;
class UiParticles;
}  // namespace engine

namespace game {

class GameplayCanvasController;

class ReachStarEffect : public engine::Component {
 public:
  static constexpr float kFlightSeconds = 2.0f;

  // Scene data.
  GameplayCanvasController* gameplayCanvasController = nullptr;
  engine::UiParticles* effect = nullptr;
  engine::RectTransform* canvasRectT = nullptr;

  // Flies the trail from `startPos` (a scene object, seen through the main
  // camera) to the star of the milestones reached so far; ends at once when
  // there is no start.
  engine::Task<> ReachStar(engine::GameObject* startPos);
  // The same toward star `starIndex` (0-based).
  engine::Task<> ReachStar(engine::GameObject* startPos, int starIndex);
  // Starts (enables and plays) or stops (disables, clears) the emitter.
  void SetEmit(bool isEmit);

  // Where a world point shows on the screen, in pixels (the screen centre
  // without a main camera).
  static glm::vec2 WorldToScreen(const glm::vec3& world);

 private:
  engine::Task<> Fly(engine::GameObject* startPos, glm::vec3 target);
};

}  // namespace game
