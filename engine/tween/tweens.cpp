/*
 * Builds tweens and hands back their handles. A getter and setter become a value tween, while a
 * path or punch gets a core of its own; both kinds are given their length and put on the manager's
 * list by the same helper. Transform tweens then take the transform as target and its game object
 * as link. Registering only lists a tween, and the manager first advances it on its next tick, so
 * settings chained on the returned handle are in place by then. Delayed calls and sequences use a
 * sequence core and register it directly.
 */
#include "engine/tween/tweens.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/tween/path_tween.h"
#include "engine/tween/punch_tween.h"
#include "engine/tween/sequence_core.h"
#include "engine/tween/value_tween.h"

namespace engine {
namespace {

// Starts `core` with `seconds` per loop.
Tween Start(std::shared_ptr<detail::TweenCore> core, float seconds) {
  // A negative length counts as zero.
  core->duration = std::max(0.0f, seconds);
  // The manager gets a shared reference of its own, so the tween runs on when the caller drops the
  // handle. The reference left in `core` then moves into that handle.
  detail::Register(core);
  return Tween(std::move(core));
}

// T is deduced from the getter and setter, so each overload of To gets a ValueTween of its own
// value type.
template <class T>
Tween StartValue(std::function<T()> getter, std::function<void(T)> setter, T end, float seconds) {
  return Start(std::make_shared<detail::ValueTween<T>>(std::move(getter), std::move(setter), end), seconds);
}

// Transform tweens: the transform is the target, its object the link.
Tween OnTransform(Tween tween, Transform& transform) {
  tween.SetTarget(&transform);
  // The getters and setters below hold a bare pointer to the transform, so this link is what ends
  // the tween when the object is destroyed and the pointer would go stale.
  tween.SetLink(&transform.gameObject());
  return tween;
}

}  // namespace

Tween Tweens::To(std::function<float()> getter, std::function<void(float)> setter, float end, float seconds) {
  return StartValue(std::move(getter), std::move(setter), end, seconds);
}

Tween Tweens::To(std::function<glm::vec2()> getter, std::function<void(glm::vec2)> setter, glm::vec2 end,
                 float seconds) {
  return StartValue(std::move(getter), std::move(setter), end, seconds);
}

Tween Tweens::To(std::function<glm::vec3()> getter, std::function<void(glm::vec3)> setter, glm::vec3 end,
                 float seconds) {
  return StartValue(std::move(getter), std::move(setter), end, seconds);
}

Tween Tweens::To(std::function<glm::vec4()> getter, std::function<void(glm::vec4)> setter, glm::vec4 end,
                 float seconds) {
  return StartValue(std::move(getter), std::move(setter), end, seconds);
}

Tween Tweens::To(std::function<glm::quat()> getter, std::function<void(glm::quat)> setter, glm::quat end,
                 float seconds) {
  // Slerp, and the change per loop of incremental loops, need unit quaternions, so the end is
  // brought to length one first.
  return StartValue(std::move(getter), std::move(setter), glm::normalize(end), seconds);
}

Tween Tweens::FadeColor(std::function<glm::vec4()> getColor, std::function<void(glm::vec4)> setColor,
                        float endAlpha, float seconds) {
  std::function<float()> getAlpha = [getColor] { return getColor().a; };
  // Reads the colour afresh at every step, so a change other code makes to red, green or blue
  // during the fade survives: if (1, 0, 0, 1) becomes (0, 1, 0, 1) halfway, the next step writes
  // (0, 1, 0, a).
  std::function<void(float)> setAlpha = [getColor, setColor](float a) {
    glm::vec4 c = getColor();
    c.a = a;
    setColor(c);
  };
  return To(std::move(getAlpha), std::move(setAlpha), endAlpha, seconds);
}

Tween Tweens::Move(Transform& transform, glm::vec3 worldPosition, float seconds) {
  Transform* t = &transform;
  // The std::function types are written out to select the vec3 overload of To.
  return OnTransform(To(std::function<glm::vec3()>([t] { return t->Position(); }),
                        std::function<void(glm::vec3)>([t](glm::vec3 p) { t->SetPosition(p); }), worldPosition,
                        seconds),
                     transform);
}

// Reads and writes the position in the parent's space, so the tween rides along with a moving
// parent, whereas Move sets a world position at each step.
Tween Tweens::MoveLocal(Transform& transform, glm::vec3 localPosition, float seconds) {
  Transform* t = &transform;
  return OnTransform(To(std::function<glm::vec3()>([t] { return t->LocalPosition(); }),
                        std::function<void(glm::vec3)>([t](glm::vec3 p) { t->SetLocalPosition(p); }),
                        localPosition, seconds),
                     transform);
}

Tween Tweens::Scale(Transform& transform, glm::vec3 localScale, float seconds) {
  Transform* t = &transform;
  return OnTransform(To(std::function<glm::vec3()>([t] { return t->LocalScale(); }),
                        std::function<void(glm::vec3)>([t](glm::vec3 s) { t->SetLocalScale(s); }), localScale,
                        seconds),
                     transform);
}

// The start is still read per axis: going from (1, 2, 3) to 2, x grows, y stays and z shrinks.
Tween Tweens::Scale(Transform& transform, float uniformScale, float seconds) {
  return Scale(transform, glm::vec3(uniformScale), seconds);
}

Tween Tweens::Rotate(Transform& transform, glm::vec3 worldDegrees, float seconds, RotateMode mode) {
  Transform* t = &transform;
  // The angles are tweened as three plain numbers without wrapping, so going from 0 to 720 about y
  // passes 360 at the halfway value.
  if (mode == RotateMode::FastBeyond360)
    return OnTransform(To(std::function<glm::vec3()>([t] { return t->EulerAngles(); }),
                          std::function<void(glm::vec3)>([t](glm::vec3 e) { t->SetEulerAngles(e); }),
                          worldDegrees, seconds),
                       transform);
  // A quaternion holds no full turns and slerp takes the shorter arc: from 0 to 270 about y this
  // turns 90 degrees the other way, and from 0 to 720 it ends where it began without spinning.
  return RotateQuaternion(transform, QuatFromEuler(worldDegrees), seconds);
}

Tween Tweens::RotateLocal(Transform& transform, glm::vec3 localDegrees, float seconds, RotateMode mode) {
  Transform* t = &transform;
  // The same choice as in Rotate, with angles relative to the parent.
  if (mode == RotateMode::FastBeyond360)
    return OnTransform(To(std::function<glm::vec3()>([t] { return t->LocalEulerAngles(); }),
                          std::function<void(glm::vec3)>([t](glm::vec3 e) { t->SetLocalEulerAngles(e); }),
                          localDegrees, seconds),
                       transform);
  return RotateLocalQuaternion(transform, QuatFromEuler(localDegrees), seconds);
}

Tween Tweens::RotateQuaternion(Transform& transform, glm::quat worldRotation, float seconds) {
  Transform* t = &transform;
  return OnTransform(To(std::function<glm::quat()>([t] { return t->Rotation(); }),
                        std::function<void(glm::quat)>([t](glm::quat r) { t->SetRotation(r); }), worldRotation,
                        seconds),
                     transform);
}

Tween Tweens::RotateLocalQuaternion(Transform& transform, glm::quat localRotation, float seconds) {
  Transform* t = &transform;
  return OnTransform(To(std::function<glm::quat()>([t] { return t->LocalRotation(); }),
                        std::function<void(glm::quat)>([t](glm::quat r) { t->SetLocalRotation(r); }),
                        localRotation, seconds),
                     transform);
}

Tween Tweens::Path(Transform& transform, std::vector<glm::vec3> waypoints, float seconds, PathOptions options) {
  // The core takes the transform itself instead of a getter and setter, so it bypasses To and must
  // go through Start to get its length and be registered.
  auto core = std::make_shared<detail::PathTween>(transform, std::move(waypoints), options);
  return OnTransform(Start(std::move(core), seconds), transform);
}

Tween Tweens::PunchPosition(Transform& transform, glm::vec3 punch, float seconds, int vibrato, float elasticity) {
  // The three punches share one core class; Kind selects what is punched, and with it the unit of
  // `punch`, which is degrees for rotation.
  auto core = std::make_shared<detail::PunchTween>(transform, detail::PunchTween::Kind::Position, punch, vibrato,
                                                   elasticity);
  return OnTransform(Start(std::move(core), seconds), transform);
}

Tween Tweens::PunchScale(Transform& transform, glm::vec3 punch, float seconds, int vibrato, float elasticity) {
  auto core =
      std::make_shared<detail::PunchTween>(transform, detail::PunchTween::Kind::Scale, punch, vibrato, elasticity);
  return OnTransform(Start(std::move(core), seconds), transform);
}

Tween Tweens::PunchRotation(Transform& transform, glm::vec3 punchDegrees, float seconds, int vibrato,
                            float elasticity) {
  auto core = std::make_shared<detail::PunchTween>(transform, detail::PunchTween::Kind::Rotation, punchDegrees,
                                                   vibrato, elasticity);
  return OnTransform(Start(std::move(core), seconds), transform);
}

Tween Tweens::DelayedCall(float seconds, std::function<void()> callback, bool unscaled) {
  auto core = std::make_shared<detail::SequenceCore>();  // an empty timeline: it only waits
  Sequence sequence(core);
  // The wait comes from this interval on the timeline, not from a duration set by Start.
  sequence.AppendInterval(seconds);
  // No target or link is set here, so a callback that uses an object which may be destroyed needs
  // the caller to set a link on the returned handle.
  sequence.OnComplete(std::move(callback)).SetUpdate(unscaled);
  detail::Register(core);
  return sequence;
}

Sequence Tweens::NewSequence() {
  auto core = std::make_shared<detail::SequenceCore>();
  // Listed while still empty; tweens added before the manager's next tick are in place when it
  // first advances.
  detail::Register(core);
  return Sequence(core);
}

}  // namespace engine
