/*
 * Moves the steering point each frame from the joystick, slowed by a friction that follows isHit.
 * Awake keeps the scene friction as a ceiling, and InitParam and the power event derive the
 * current friction from it. HandleMovement eases tempFriction towards that value, limits the step
 * to the arm's reach, the ground and the floor bound, and drives the running sound. The blade is
 * looked up lazily and supplies the solver when none is set.
 */
#include "game/saw/saw_movement.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/ik/fabrik.h"
#include "game/saw/final_ik_extension.h"
#include "game/audio/audio_manager.h"
#include "game/boosters/booster_update_param.h"
#include "game/camera/camera_controller.h"
#include "game/economy/upgrape_info.h"
#include "game/events/event_dispatcher.h"
#include "game/saw/saw_script.h"
#include "game/saw/steering_input.h"
#include "game/state/playerprefs_manager.h"

namespace game {
namespace {

// The power booster cuts the friction by 15 %.
constexpr float kPowerBoosterFriction = 0.85f;
constexpr const char* kRunSound = "sfx_saw_loop";

EventCallback PowerCallback(SawMovement* self) { return EventCallback::Of<&SawMovement::UpgradeSawPower>(self); }

// hardness / power of the scene friction, never above it.
float FrictionFor(float hardness, float power, float scale, float ceiling) {
  if (power <= 0.0f) return hardness > 0.0f ? ceiling : 0.0f;
  // With ceiling 0.5 and scale 1, hardness 2 against power 4 gives 0.25, and the booster's 0.85
  // makes it 0.2125. Hardness 6 would give 0.75 and is held at 0.5.
  return std::clamp(hardness / power * ceiling * scale, 0.0f, ceiling);
}

}  // namespace

void SawMovement::Awake() {
  // Must be saved before InitParam, which overwrites friction and needs the scene value as its
  // ceiling.
  originFriction = friction;
  originFrictionIncreaseSpeed = frictionIncreaseSpeed;
  originFrictionDecreaseSpeed = frictionDecreaseSpeed;
  InitParam();
  if (audioSource && !audioSource->Clip()) {
    AudioManager* audio = AudioManager::Instance();
    if (audio) audioSource->SetClip(audio->CacheClip(audio->m_SfxPath, kRunSound));
    audioSource->SetLoop(true);
  }
}

void SawMovement::OnEnable() {
  EventDispatcher::Instance()->RegisterListener(EventID::UpgrapeSawPower, PowerCallback(this));
}

void SawMovement::OnDisable() {
  if (EventDispatcher* events = EventDispatcher::Existing()) {
    events->RemoveListener(EventID::UpgrapeSawPower, PowerCallback(this));
  }
}

void SawMovement::Start() {
  // The level controller assigns the reach at level start; an arm that has
  // none yet must not pin the point to its root.
  if (rodLength <= 0.0f) AssignRodLength();
}

void SawMovement::Update() { HandleMovement(); }

SawScript* SawMovement::Blade() const {
  // The result is cached and searched for again only when missing or destroyed.
  if (!blade_ || blade_->IsDestroyed()) blade_ = engine::World::FindObjectOfType<SawScript>(true);
  return blade_;
}

engine::FABRIK* SawMovement::Solver() const {
  if (fabrik) return fabrik;
  SawScript* blade = Blade();
  return blade ? blade->fabrik : nullptr;
}

CameraController* SawMovement::Camera() const {
  return cameraController ? cameraController : CameraController::Instance();
}

void SawMovement::AssignRodLength() {
  if (engine::FABRIK* solver = Solver()) rodLength = FinalIKExtension::GetTotalLengthIK(*solver);
}

void SawMovement::InitParam() {
  const UpgrapeInfo& info = UpgrapeInfo::Instance();
  power = info.GetPowerParam();
  hardness = info.GetHardnessParam();
  // Scaling starts from originFriction, not from friction, so repeated calls do not compound.
  friction = FrictionFor(hardness, power, 1.0f, originFriction);
}

void SawMovement::UpgradeSawPower(const EventParam& _type) {
  std::optional<BoosterUpdateType> type = UpdateTypeOf(_type);
  if (!type) return;
  switch (*type) {
    case BoosterUpdateType::IncreaseLevel:
      // The new level is stored first because InitParam works from the stored levels.
      PlayerprefsManager::SetPowerLevel(PlayerprefsManager::PowerLevel() + 1);
      InitParam();
      break;
    case BoosterUpdateType::ActiveTemp:
      // Only friction changes, so InitParam undoes the booster on DeactiveTemp.
      friction = FrictionFor(hardness, power, kPowerBoosterFriction, originFriction);
      break;
    case BoosterUpdateType::CheckLevel:
    case BoosterUpdateType::DeactiveTemp:
      InitParam();
      break;
  }
  BoosterUpdateType posted = *type;
  auto announce = [posted] { EventDispatcher::Instance()->PostEvent(EventID::UpdateSawPowerEffect, posted); };
  CameraController* camera = Camera();
  SawScript* blade = Blade();
  if (posted == BoosterUpdateType::ActiveTemp && camera && blade) {
    engine::Transform* parent = blade->transform().Parent();
    camera->FocusOn(parent ? parent : &blade->transform(), announce);
  } else {
    announce();
  }
}

void SawMovement::ResetFriction() {
  // Each call restarts the wait, so isHit clears only after frictionTime seconds without another
  // call.
  StopCoroutine(CoResetFriction);
  CoResetFriction = StartCoroutine(ResetFrictionAfter(frictionTime));
}

engine::Task<> SawMovement::ResetFrictionAfter(float seconds) {
  co_await engine::WaitForSeconds(seconds);
  isHit = false;
}

void SawMovement::PlaySound() {
  if (!audioSource || !audioSource->Clip() || !audioSource->isActiveAndEnabled()) return;
  if (!audioSource->IsPlaying()) {
    // A sound paused by StopSound resumes where it left off; Play covers one that was not paused.
    audioSource->UnPause();
    if (!audioSource->IsPlaying()) audioSource->Play();
  }
  // Set on every call, so a changed effects volume is heard while the loop runs.
  audioSource->SetVolume(AudioManager::SfxVolume());
}

void SawMovement::StopSound() {
  if (audioSource) audioSource->Pause();
}

void SawMovement::HandleMovement() {
  float dt = engine::Time::DeltaTime();
  float targetFriction = isHit ? friction : 0.0f;
  float rate = isHit ? frictionIncreaseSpeed : frictionDecreaseSpeed;
  // Runs before the input check, so friction also fades while the joystick rests. From 0 towards
  // 0.5 at rate 0.5 and dt 0.02 it gains 0.005; the clamp stops a long frame from overshooting.
  tempFriction += (targetFriction - tempFriction) * std::clamp(rate * dt, 0.0f, 1.0f);

  glm::vec2 input = joystick ? joystick->Direction() : glm::vec2(0.0f);
  if (input.x == 0.0f && input.y == 0.0f) {
    StopSound();
    return;
  }
  offset = {input.x * dt * movementSpeed, input.y * dt * movementSpeed, 0.0f};

  glm::vec3 p = transform().Position();
  if (engine::FABRIK* solver = Solver()) {
    glm::vec3 root = solver->transform().Position();
    glm::vec3 reach = p + offset - root;
    float distance = glm::length(reach);
    // Pulls the goal back onto the reach circle: with the root at the origin and rodLength 5, a
    // goal of (6, 8) becomes (3, 4).
    if (distance > rodLength && distance > 0.0f) offset = root + rodLength * (reach / distance) - p;
  }
  // Comes after the reach correction, which can itself point downwards.
  if (isGround && offset.y < 0.0f) offset.y = 0.0f;
  offset.z = 0.0f;

  float k = 1.0f - tempFriction;
  glm::vec3 moved = p + offset * k;
  // A step that breaks either limit is dropped whole, so the point stays put instead of sliding
  // along the bound.
  bool aboveFloor = !lowerHardBound ||
                    (moved.x >= lowerHardBound->Position().x && moved.y >= lowerHardBound->Position().y);
  if (aboveFloor) transform().SetPosition(moved);
  PlaySound();
}

}  // namespace game
