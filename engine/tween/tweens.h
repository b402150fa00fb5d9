#pragma once
// Making tweens. Every function starts a tween at once and returns its handle
// (see tween.h for settings, callbacks and awaiting):
//
//   Tweens::Move(transform(), target, 1.0f).SetEase(Ease::InExpo);
//   Tweens::FillAmount(image, &Image::FillAmount, &Image::SetFillAmount, ratio, 1.0f);
//   Tweens::To([this] { return volume_; }, [this](float v) { SetVolume(v); }, 0.0f, 0.5f);
//
// Transform tweens have the transform as target and die with its game object;
// tweens on a component's accessors have the component as target and die
// with it. Tweens through plain getter and setter functions are tied to
// nothing: give them SetTarget / SetLink when what they touch can go away.

#include <functional>
#include <type_traits>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/component.h"
#include "engine/tween/tween.h"

namespace engine {

class Transform;

// How Rotate goes from the current rotation to the one given.
enum class RotateMode {
  Fast,           // the shortest way, never more than 180 degrees
  FastBeyond360,  // each Euler angle straight to its value: 720 spins twice
};

struct PathOptions {
  bool local = false;         // waypoints in the parent's space
  bool closed = false;        // runs on back to where it started
  bool orientToPath = false;  // turns the transform's forward (+z) along the path
  glm::vec3 up{0, 1, 0};      // with orientToPath
  int resolution = 10;        // length samples per segment (evenness of speed)
};

class Tweens {
 public:
  // Any value reached through a getter and a setter.
  static Tween To(std::function<float()> getter, std::function<void(float)> setter, float end, float seconds);
  static Tween To(std::function<glm::vec2()> getter, std::function<void(glm::vec2)> setter, glm::vec2 end,
                  float seconds);
  static Tween To(std::function<glm::vec3()> getter, std::function<void(glm::vec3)> setter, glm::vec3 end,
                  float seconds);
  // Colours are vec4 (r, g, b, a).
  static Tween To(std::function<glm::vec4()> getter, std::function<void(glm::vec4)> setter, glm::vec4 end,
                  float seconds);
  static Tween To(std::function<glm::quat()> getter, std::function<void(glm::quat)> setter, glm::quat end,
                  float seconds);

  // A member of `object` through its getter and setter (member functions or
  // anything callable with the object). The object is the tween's target; a
  // component also ends the tween when destroyed.
  template <class Object, class Getter, class Setter, class End>
  static Tween To(Object* object, Getter getter, Setter setter, const End& end, float seconds) {
    using Value = std::decay_t<std::invoke_result_t<Getter&, Object*>>;
    Tween tween = To(std::function<Value()>([object, getter] { return std::invoke(getter, object); }),
                     std::function<void(Value)>([object, setter](Value v) { std::invoke(setter, object, v); }),
                     static_cast<Value>(end), seconds);
    tween.SetTarget(object);
    if constexpr (std::is_base_of_v<Component, Object>) tween.SetLink(static_cast<const Component*>(object));
    return tween;
  }

  // Alpha and fill amount are floats from 0 to 1; these read as what they do.
  static Tween Fade(std::function<float()> getAlpha, std::function<void(float)> setAlpha, float endAlpha,
                    float seconds) {
    return To(std::move(getAlpha), std::move(setAlpha), endAlpha, seconds);
  }
  template <class Object, class Getter, class Setter>
  static Tween Fade(Object* object, Getter getAlpha, Setter setAlpha, float endAlpha, float seconds) {
    return To(object, getAlpha, setAlpha, endAlpha, seconds);
  }
  // The alpha of a colour accessor, leaving its red, green and blue alone.
  static Tween FadeColor(std::function<glm::vec4()> getColor, std::function<void(glm::vec4)> setColor,
                         float endAlpha, float seconds);
  static Tween FillAmount(std::function<float()> getFill, std::function<void(float)> setFill, float endFill,
                          float seconds) {
    return To(std::move(getFill), std::move(setFill), endFill, seconds);
  }
  template <class Object, class Getter, class Setter>
  static Tween FillAmount(Object* object, Getter getFill, Setter setFill, float endFill, float seconds) {
    return To(object, getFill, setFill, endFill, seconds);
  }

  // Transforms.
  static Tween Move(Transform& transform, glm::vec3 worldPosition, float seconds);
  static Tween MoveLocal(Transform& transform, glm::vec3 localPosition, float seconds);
  static Tween Scale(Transform& transform, glm::vec3 localScale, float seconds);
  static Tween Scale(Transform& transform, float uniformScale, float seconds);
  // To Euler angles in degrees (applied z, then x, then y).
  static Tween Rotate(Transform& transform, glm::vec3 worldDegrees, float seconds,
                      RotateMode mode = RotateMode::Fast);
  static Tween RotateLocal(Transform& transform, glm::vec3 localDegrees, float seconds,
                           RotateMode mode = RotateMode::Fast);
  static Tween RotateQuaternion(Transform& transform, glm::quat worldRotation, float seconds);
  static Tween RotateLocalQuaternion(Transform& transform, glm::quat localRotation, float seconds);
  // Through `waypoints` on a Catmull-Rom curve from where the transform is
  // when the tween begins, at even speed.
  static Tween Path(Transform& transform, std::vector<glm::vec3> waypoints, float seconds,
                    PathOptions options = {});
  // Out by `punch` and back, swinging `vibrato` times a second; elasticity
  // 0 only swings between the punch and the start, 1 as far past the start.
  static Tween PunchPosition(Transform& transform, glm::vec3 punch, float seconds, int vibrato = 10,
                             float elasticity = 1);
  static Tween PunchScale(Transform& transform, glm::vec3 punch, float seconds, int vibrato = 10,
                          float elasticity = 1);
  static Tween PunchRotation(Transform& transform, glm::vec3 punchDegrees, float seconds, int vibrato = 10,
                             float elasticity = 1);

  // Calls `callback` after `seconds` (of real time with `unscaled`).
  static Tween DelayedCall(float seconds, std::function<void()> callback, bool unscaled = false);
  static Sequence NewSequence();
};

}  // namespace engine
