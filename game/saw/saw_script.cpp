/*
 * Runs the blade at the arm's tip: it breaks the bricks the blade overlaps, and lengthens the arm
 * or grows the blade when upgrade events arrive. Each physics step asks the brick field for the
 * cells under the head collider's sphere and sends their bricks to Cut, which trigger contacts
 * also use. Cut reports the hit to the steering component, whose friction depends on it. The
 * upgrade handlers read or raise the stored levels, then change the solver's bone chain or the
 * blade's scale, working from the size and radius recorded in OnEnable.
 */
#include "game/saw/saw_script.h"

#include <algorithm>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/ik/fabrik.h"
#include "game/saw/final_ik_extension.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "engine/tween/tweens.h"
#include "game/audio/audio_manager.h"
#include "game/boosters/booster_update_param.h"
#include "game/bricks/brick_field.h"
#include "game/bricks/brick_script.h"
#include "game/bricks/i_hitable.h"
#include "game/bricks/pool_manager.h"
#include "game/camera/camera_controller.h"
#include "game/economy/upgrape_info.h"
#include "game/events/event_dispatcher.h"
#include "game/levels/game_controller.h"
#include "game/saw/arm_script.h"
#include "game/saw/loop_sound.h"
#include "game/saw/loop_vibrate.h"
#include "game/saw/saw_mesh_controller.h"
#include "game/saw/saw_movement.h"
#include "game/state/playerprefs_manager.h"

namespace game {
namespace {

using P = PlayerprefsManager;
constexpr const char* kCutSound = "sfx_saw_cut";
// New segments go in after the arm's first two bones (the machine's joint).
constexpr int kSegmentIndex = 2;

struct Callbacks {
  EventCallback addBone, size, focus;
};
// Registering and removing both build their callbacks here, so RemoveListener gets the same object
// and method pairs that RegisterListener was given.
Callbacks CallbacksOf(SawScript* self) {
  return {EventCallback::Of<&SawScript::AddBone>(self), EventCallback::Of<&SawScript::UpgradeSawSize>(self),
          EventCallback::Of<&SawScript::FocusOnSaw>(self)};
}

BrickField* Field() {
  GameController* controller = GameController::Instance();
  return controller ? controller->brickField : nullptr;
}

float MaxAxis(const glm::vec3& v) {
  // Absolute values keep a mirrored scale positive: (-2, 1, 1) gives 2.
  glm::vec3 a = glm::abs(v);
  return std::max({a.x, a.y, a.z});
}

// World centre and radius of a sphere collider (the largest scale axis
// scales it).
void WorldSphere(const engine::SphereCollider& c, glm::vec3& center, float& radius) {
  const engine::Transform& t = c.transform();
  center = t.TransformPoint(c.Center());
  radius = c.Radius() * MaxAxis(t.LossyScale());
}

}  // namespace

void SawScript::Awake() {
  if (!headCollder) headCollder = gameObject().GetComponent<engine::SphereCollider>();
}

void SawScript::OnEnable() {
  originalSize = transform().LocalScale();
  if (headCollder) originHeadradius = headCollder->Radius();
  Callbacks cb = CallbacksOf(this);
  EventDispatcher* events = EventDispatcher::Instance();
  events->RegisterListener(EventID::UpgrapeArmLength, cb.addBone);
  events->RegisterListener(EventID::UpgrapeSawSize, cb.size);
  events->RegisterListener(EventID::UpgrapeSawSizeEffect, cb.focus);
  events->RegisterListener(EventID::UpdateSawPowerEffect, cb.focus);
  // Until Start has run, registering the cutter is left to it. A later enable has to do it here,
  // to undo the removal in OnDisable.
  if (started_) SetCutterRegistered(true);
}

void SawScript::OnDisable() {
  // Done before the dispatcher check, so the cutter is removed even when there is no dispatcher
  // left to return to.
  SetCutterRegistered(false);
  EventDispatcher* events = EventDispatcher::Existing();
  if (!events) return;
  Callbacks cb = CallbacksOf(this);
  events->RemoveListener(EventID::UpgrapeArmLength, cb.addBone);
  events->RemoveListener(EventID::UpgrapeSawSize, cb.size);
  events->RemoveListener(EventID::UpgrapeSawSizeEffect, cb.focus);
  events->RemoveListener(EventID::UpdateSawPowerEffect, cb.focus);
}

void SawScript::Start() {
  started_ = true;
  if (fabrik && sawMovement()) {
    fabrik->solver.SetTarget(&sawMovement()->transform());
    // The blade starts where the steering point is, before its first cut.
    fabrik->Solve();
  }
  SetCutterRegistered(true);
  // A clip set in the scene is kept; only an empty source gets the default cutting sound.
  if (loopSound && loopSound->source && !loopSound->source->Clip()) {
    if (AudioManager* audio = AudioManager::Instance()) {
      loopSound->source->SetClip(audio->CacheClip(audio->m_SfxPath, kCutSound));
    }
  }
}

void SawScript::SetCutterRegistered(bool registered) {
  BrickField* field = Field();
  if (!field || !headCollder) return;
  if (registered) field->AddCutter(headCollder);
  else field->RemoveCutter(headCollder);
}

// A movement set in the scene wins; otherwise the found one is cached and looked up again once
// destroyed. The result can be null, so callers check it.
SawMovement* SawScript::sawMovement() const {
  if (movement) return movement;
  if (!movement_ || movement_->IsDestroyed()) movement_ = engine::World::FindObjectOfType<SawMovement>(true);
  return movement_;
}

void SawScript::Update() {
  if (spinTransform) {
    // The turn is multiplied on the right, so the blade spins about its own z axis however it is
    // tilted. spinSpeed is in degrees per second: 360 over a 0.02 s frame turns it 7.2 degrees.
    spinTransform->SetLocalRotation(spinTransform->LocalRotation() *
                                    glm::angleAxis(glm::radians(spinSpeed * engine::Time::DeltaTime()),
                                                   glm::vec3(0.0f, 0.0f, 1.0f)));
  }
}

void SawScript::FixedUpdate() {
  BrickField* field = Field();
  if (!field || !headCollder || !headCollder->isActiveAndEnabled()) return;
  // The resting blade can stand inside a wide picture; it cuts nothing (and
  // earns nothing) while the menu is up.
  if (GameController* controller = GameController::Instance(); controller && !controller->IsPlaying()) return;
  glm::vec3 center;
  float radius;
  // Worked out anew each step, so the cutting area follows the blade as it moves and while its
  // scale is still growing.
  WorldSphere(*headCollder, center, radius);
  touched_.clear();
  field->QuerySphere(center, radius, touched_);
  for (const glm::ivec2& cell : touched_)
    if (BrickScript* brick = field->Brick(cell.x, cell.y)) Cut(brick->gameObject());
}

void SawScript::OnTriggerEnter(engine::Collider& other) { Cut(other.gameObject()); }

void SawScript::OnTriggerStay(engine::Collider& other) {
  if (other.gameObject().CompareTag(kGroundTag))
    if (SawMovement* m = sawMovement()) m->isGround = true;
}

void SawScript::OnTriggerExit(engine::Collider& other) {
  // With two ground colliders, leaving one clears the flag, and the next stay call for the other
  // sets it again.
  if (other.gameObject().CompareTag(kGroundTag))
    if (SawMovement* m = sawMovement()) m->isGround = false;
}

void SawScript::Cut(engine::GameObject& brick) {
  if (!brick.CompareTag(BrickScript::kTag)) return;
  if (IHitable* hitable = brick.GetComponent<IHitable>()) hitable->Hit();
  if (GameController* controller = GameController::Instance()) controller->BreakBrick(brick);
  if (SawMovement* m = sawMovement()) {
    m->isHit = true;
    m->ResetFriction();
  }
  // From here on the tag check at the top turns this brick away, so a brick met by both the query
  // and a trigger is not broken twice.
  brick.SetTag(BrickScript::kBrokenTag);
  if (loopSound) loopSound->StartSound();
  if (loopVibrate) loopVibrate->StartVibrate();
}

void SawScript::AddBone(const EventParam& _type) {
  if (!gameObject().ActiveInHierarchy()) return;
  std::optional<BoosterUpdateType> type = UpdateTypeOf(_type);
  if (!type) return;
  int count = 0;
  if (*type == BoosterUpdateType::CheckLevel) {
    // armLength counts the segments already added for stored levels. With 5 stored and 3 added,
    // count is 2.
    count = P::ArmLevel() - armLength;
    if (count < 1) return;
    // Counted, so a second check does not add the same segments again.
    armLength += count;
  } else if (*type == BoosterUpdateType::IncreaseLevel) {
    count = 1;
    P::SetArmLevel(P::ArmLevel() + 1);
    // Raised together with the stored level, so a later CheckLevel does not add this segment
    // again.
    armLength += 1;
  } else {
    return;
  }
  for (int i = 0; i < count; ++i) AddSegment();
}

void SawScript::AddSegment() {
  if (!fabrik) {
    engine::Log::Warning("saw: the blade has no arm solver; no segment added");
    return;
  }
  engine::FabrikSolver& solver = fabrik->solver;
  // Both callbacks are set before InsertBone, so they are in place when the solver next initiates.
  // This one re-links the chain: each joint becomes a child of the bone before it, kSegmentSpacing
  // along that bone's y axis. The first bone is not moved.
  solver.OnPreInitiate = [&solver] {
    for (int i = solver.BoneCount() - 2; i >= 0; --i) {
      engine::Transform* bone = solver.GetBone(i).transform;
      engine::Transform* next = solver.GetBone(i + 1).transform;
      if (next->Parent() != bone) next->SetParent(bone, false);
      next->SetLocalPosition({0.0f, kSegmentSpacing, 0.0f});
    }
  };
  // Without this the steering point would still be held to the reach of the shorter arm.
  solver.OnPostInitiate = [this] {
    if (SawMovement* m = sawMovement()) m->rodLength = FinalIKExtension::GetTotalLengthIK(*fabrik);
  };
  engine::GameObject* segment = TakeSegment();
  // An arm with fewer than two bones takes the segment at its end: with one bone the index is 1.
  solver.InsertBone(std::min(kSegmentIndex, solver.BoneCount()), &segment->transform());
  if (ArmScript* arm = segment->GetComponent<ArmScript>()) arm->ChangeMatSprite(armSprite);
}

// AddSegment uses the result without a null check, so a missing pool manager or an empty-handed
// pool must still end in a new object.
engine::GameObject* SawScript::TakeSegment() {
  using ObjectPoolPatternExample::PoolManager;
  if (PoolManager* pools = PoolManager::Instance()) {
    if (auto* po = pools->GetObjectFromPool(midJointPoolName, glm::vec3(0.0f), glm::quat(1, 0, 0, 0))) {
      return &po->gameObject();
    }
  }
  // The arm must still reach further without the skin's segment art.
  engine::Log::Warning("saw: no arm segment in pool " + midJointPoolName + "; adding a bare joint");
  return engine::GameObject::Create("ArmJoint");
}

void SawScript::UpgradeSawSize(const EventParam& _type) {
  if (!gameObject().ActiveInHierarchy()) return;
  std::optional<BoosterUpdateType> type = UpdateTypeOf(_type);
  if (!type) return;
  const UpgrapeInfo& info = UpgrapeInfo::Instance();
  int steps = static_cast<int>(info.additionalSize.size());
  int stored = P::SawSizeLevel();
  // CheckLevel and DeactiveTemp keep this level. ActiveTemp stores nothing, which is why
  // DeactiveTemp can bring back the size the player owns.
  int level = stored;
  if (*type == BoosterUpdateType::IncreaseLevel) {
    level = stored + 1;
    P::SetSawSizeLevel(std::clamp(stored + 1, 0, steps));
  } else if (*type == BoosterUpdateType::ActiveTemp) {
    level = steps - 1;  // the largest size
  }
  float size = info.GetCurrentSize(level);
  BoosterUpdateType posted = *type;
  // y is also taken from the original x, so the blade stays equally wide and high; its depth does
  // not change.
  glm::vec3 scale(originalSize.x * size, originalSize.x * size, originalSize.z);
  // The trigger sits on the blade, so the new scale already grows it: its
  // radius only makes up for what the scale leaves out, and the trigger keeps
  // the blade's size (times `size`) instead of growing with its square.
  const float grown = MaxAxis(scale) > 0 ? size * MaxAxis(originalSize) / MaxAxis(scale) : size;
  // With original scale (1, 1, 1) and size 2, grown is 1, as the scale alone doubles the trigger.
  // With (1, 1, 3) the largest axis stays 3, so grown is 2 and the radius doubles instead.
  float radius = originHeadradius * grown;

  if (posted == BoosterUpdateType::ActiveTemp) {
    // Holds its values by copy, so it can still run after this handler has returned.
    auto grow = [this, posted, scale, radius] {
      EventDispatcher::Instance()->PostEvent(EventID::UpgrapeSawSizeEffect, posted);
      engine::Tweens::Scale(transform(), scale, kGrowSeconds);
      if (headCollder) headCollder->SetRadius(radius);
    };
    CameraController* camera = CameraController::Instance();
    engine::Transform* parent = transform().Parent();
    if (camera) camera->FocusOn(parent ? parent : &transform(), grow);
    else grow();
    // The mesh changes without waiting for the camera callback.
    if (sawMeshController) sawMeshController->UpdateMesh(level);
    return;
  }
  // FocusOnSaw listens to this event too: DeactiveTemp stops the particles there, while CheckLevel
  // and IncreaseLevel leave them alone.
  EventDispatcher::Instance()->PostEvent(EventID::UpgrapeSawSizeEffect, posted);
  transform().SetLocalScale(scale);
  if (headCollder) headCollder->SetRadius(radius);
  if (sawMeshController) sawMeshController->UpdateMesh(level);
}

// Starts or stops the particles for both the size and the power effect events; the camera is not
// moved here.
void SawScript::FocusOnSaw(const EventParam& _type) {
  std::optional<BoosterUpdateType> type = UpdateTypeOf(_type);
  if (!type || !gameObject().ActiveInHierarchy() || !upgrapeSawEffect) return;
  if (*type == BoosterUpdateType::DeactiveTemp) {
    upgrapeSawEffect->Stop();
  } else if (*type == BoosterUpdateType::ActiveTemp) {
    upgrapeSawEffect->Play();
    if (engine::Camera* camera = engine::Camera::Main()) {
      // Aimed once, when the effect starts; it does not follow the camera afterwards.
      upgrapeSawEffect->transform().LookAt(camera->transform().Position());
    }
  }
}

}  // namespace game
