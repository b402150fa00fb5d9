#pragma once
// The magnet at the end of the line: pulls nearby broken bricks in and turns
// each one that touches it into money. Once the whole wall is broken and
// nearly all of it collected, it completes the level by itself.

#include <cstdint>

#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/physics/physics_types.h"
#include "game/events/event_callback.h"

namespace engine {
class Transform;
}

namespace game {

class MoneyText;

class CameraController;
class CrusherScript;

class Magnet : public engine::Component {
 public:
  // Layers of the pieces the magnet pulls.
  uint32_t cubeLayer = engine::kAllLayers;
  // Money per collected brick.
  float upMoney = 1.0f;
  bool isActive = true;
  int crashedCount = 0;
  glm::vec4 textColor{0.2f, 0.85f, 0.25f, 1.0f};
  glm::vec4 orangeColor{1.0f, 0.647f, 0.0f, 1.0f};
  CrusherScript* crusherScript = nullptr;
  // Where the money text appears.
  engine::Transform* coinEffectPos = nullptr;
  // The money texts fly to a random point of this box (x and y; z is 0),
  // world units: scene data, so a scene keeps them above its own magnet.
  glm::vec2 textTargetMin{-2.5f, 2.0f};
  glm::vec2 textTargetMax{-1.0f, 5.0f};
  // Unset: the camera controller of the scene.
  CameraController* cameraController = nullptr;

  // Handler of UpgrapeMultiplier.
  void UpgrapeMultiplier(const EventParam& type);
  // Pulls pieces within radius * 0.1 towards the magnet.
  void MagnetRadius(float radius);
  // Shows the money of one brick: a new "+N$" text, or, while the last one
  // is fresh (kMergeSeconds), added to its running total so a fast cut
  // reads as a few growing sums instead of a cloud.
  void CoinEffect();
  static constexpr float kMergeSeconds = 0.3f;

  void OnCollisionEnter(const engine::Collision& collision) override;

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void OnLevelEnd(const EventParam&);
  double lastCollectSound_ = -1;
  MoneyText* lastText_ = nullptr;
  double lastTextTime_ = -1;
  float lastTextAmount_ = 0;
};

}  // namespace game
