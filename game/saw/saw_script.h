#pragma once
// The saw blade at the tip of the arm. Whatever brick its trigger sphere
// touches breaks at once and is reported to the level; its size level
// decides how many bricks one sweep catches (saw power only decides how much
// the cutting slows the arm, see SawMovement). The blade also grows the arm:
// each arm-length step inserts one more segment into the inverse-kinematics
// solver, which lengthens the reach. It applies the saw-size upgrade (scale,
// trigger radius, mesh) and shows the booster effect.
//
// Standing bricks are not physics bodies: the wall's BrickField keeps them as
// cells of its grid. Each physics step the blade asks the field which
// standing bricks its sphere touches and cuts each one's object; the field
// can also give the bricks near the blade colliders, so trigger contacts
// catch them as well as anything else that is still tagged "Brick".

#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "game/events/event_callback.h"

namespace engine {
class FABRIK;
class GameObject;
class ParticleSystem;
class SphereCollider;
class Texture;
class Transform;
}  // namespace engine

namespace game {

class BrickScript;
class LoopSound;
class LoopVibrate;
class SawMeshController;
class SawMovement;

class SawScript : public engine::Component {
 public:
  static constexpr const char* kGroundTag = "Ground";
  // Arm segments sit this far above the previous one, in its space.
  static constexpr float kSegmentSpacing = 0.9f;
  // Seconds the blade takes to grow to the booster size.
  static constexpr float kGrowSeconds = 0.5f;

  // Scene data.
  // The arm's solver; its target becomes the steering point.
  engine::FABRIK* fabrik = nullptr;
  // The trigger volume; unset: the SphereCollider on this object.
  engine::SphereCollider* headCollder = nullptr;
  LoopSound* loopSound = nullptr;
  LoopVibrate* loopVibrate = nullptr;
  SawMeshController* sawMeshController = nullptr;
  // Plays while a size or power booster is active.
  engine::ParticleSystem* upgrapeSawEffect = nullptr;
  // The blade's visual, spun about its own z; unset: nothing spins.
  engine::Transform* spinTransform = nullptr;
  // Degrees per second.
  float spinSpeed = 900.0f;
  // Unset: the steering point of the scene.
  SawMovement* movement = nullptr;
  // The bucket skin in use: the pool of its arm segments and its arm picture.
  std::string midJointPoolName = "MidJoint";
  std::shared_ptr<engine::Texture> armSprite;

  // Run-time state.
  // The blade's local scale and trigger radius when enabled.
  glm::vec3 originalSize{1.0f};
  float originHeadradius = 0.5f;
  // Segments added in this level.
  int armLength = 0;

  // The steering point (found in the scene when first asked).
  SawMovement* sawMovement() const;

  // Handler of UpgrapeArmLength: adds segments.
  void AddBone(const EventParam& _type);
  // Handler of UpgrapeSawSize: applies the size level.
  void UpgradeSawSize(const EventParam& _type);
  // Handler of UpgrapeSawSizeEffect and UpdateSawPowerEffect: the booster effect.
  void FocusOnSaw(const EventParam& _type);
  // Breaks a brick the blade touches and reports it; bricks already broken
  // ("BrokenBrick") are ignored.
  void Cut(engine::GameObject& brick);

  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerStay(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

 protected:
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  void OnDisable() override;

 private:
  void AddSegment();
  engine::GameObject* TakeSegment();
  void ApplySize(int level, float size);
  void SetCutterRegistered(bool registered);

  mutable SawMovement* movement_ = nullptr;
  // Reused every physics step.
  std::vector<glm::ivec2> touched_;
  bool started_ = false;
};

}  // namespace game
