#pragma once
// Moves the main camera. During play it trails its target (the saw's
// steering point) once the target leaves a dead zone, never below a floor.
// For upgrade and booster moments it focuses: it flies to a point of the
// machine while narrowing the field of view, lets the caller play its
// effect, holds, and flies back; meanwhile steering, the booster slots and
// the back button are suspended. The shop frames a skin with a variant that
// does not fly back on its own.
//
// Flights are tweens (ease out); renewing focusCancellationTokenSource kills
// the running ones. The field of view is the engine Camera's on the same
// object, when there is one.

#include <functional>
#include <limits>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/core/routine.h"
#include "engine/tween/tween.h"

namespace engine {
class Camera;
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class CameraController : public engine::Component {
 public:
  using Action = std::function<void()>;

  // The enabled controller of the loaded scenes, or null.
  static CameraController* Instance();

  // A focus is in progress (read by the booster offer).
  static inline bool isZoom = false;

  // Scene data.
  // What the camera follows during play.
  engine::Transform* target = nullptr;
  // Half-widths of the dead zone, world units; boundX is widened or narrowed
  // with the screen's aspect when created (2 stays 2 on 9:16).
  float boundX = 2.0f;
  float boundY = 1.5f;
  // World units the target keeps from the view's left and right edges at
  // its depth: a dead zone wider than the view narrows to fit. 0: no guard.
  float viewMargin = 0.0f;
  // Share of the remaining distance covered per frame, 0..1.
  float speed = 0.15f;
  // The camera's x and y never go below these (before the 0.6 pull down).
  glm::vec2 lowerHardBound{std::numeric_limits<float>::lowest()};
  // Field of view while focused, degrees.
  float FOV = 15.0f;
  // Seconds of each flight.
  float cameraMoveTime = 0.75f;
  // Hold at the focus point.
  int delayTimeInMiliSeconds = 1000;
  // The joystick's panel, hidden during a focus.
  engine::GameObject* joystick = nullptr;
  // The HUD's back button; inert from a focus' start until 3 s after its end.
  std::function<void(bool interactable)> setBackButtonInteractable;
  // The booster slots; inert during a focus.
  std::function<void(bool interactable)> setBoosterSlotsInteractable;

  // Run-time state.
  glm::vec3 desiredPosition{0.0f};
  glm::vec3 delta{0.0f};
  bool isFreeLook = false;
  // The field of view when created.
  float previousFOV = 60.0f;
  // Where a focus returns to; kNoPosition when none is stored.
  static constexpr glm::vec3 kNoPosition{1000.0f, 1000.0f, 1000.0f};
  glm::vec3 previosPos = kNoPosition;
  engine::Transform* newTarget = nullptr;
  engine::CancellationSource focusCancellationTokenSource;
  engine::RoutineHandle showBackRoutine;

  // Length of a whole focus (two flights and the hold), milliseconds:
  // 2500 with the defaults.
  float totalTimeDelayInMilliseconds() const;
  // A full focus with play suspended; every action may be empty.
  void FocusOn(engine::Transform* focusTarget, Action onZoom = {}, Action onStart = {}, Action onComplete = {});
  // The flight sequence: in, the caller's effect, hold, out.
  engine::Task<> Zoom(engine::Transform* focusTarget, Action onZoom, Action onStart, Action onComplete);
  // Flies to the target (keeping the camera's depth) and narrows the view.
  engine::Task<> ZoomIn(engine::Transform* focusTarget);
  // Flies back to where the first focus began and widens the view again.
  engine::Task<> ZoomOut();
  // After 3 s the back button is interactive again.
  engine::Task<> ShowBack();
  // The shop's framing of a skin: stays until ZoomOutSkin.
  void FocusOnSkin(float posY, engine::Transform* focusTarget, Action onZoom = {}, Action onStart = {},
                   Action onComplete = {});
  void ZoomSkin(float posY, engine::Transform* focusTarget, Action onZoom, Action onStart, Action onComplete);
  void ZoomInSkin(engine::Transform* focusTarget, float PosY);
  void ZoomOutSkin();

  // Vertical field of view of the camera, degrees.
  float FieldOfView() const { return fieldOfView_; }
  void SetFieldOfView(float degrees);
  // One follow step (run from LateUpdate unless isFreeLook).
  void Follow();

 protected:
  void Awake() override;
  void LateUpdate() override;
  void OnDisable() override;

 private:
  // Moves and zooms together over `seconds`; false when cancelled first.
  engine::Task<bool> Fly(glm::vec3 to, float fov, float seconds, engine::CancellationToken token);
  engine::Task<> FlyDetached(glm::vec3 to, float fov, float seconds, engine::CancellationToken token);
  engine::Task<> FocusRoutine(engine::Transform* focusTarget, Action onZoom, Action onStart, Action onComplete);
  engine::Task<> ZoomInWith(engine::Transform* focusTarget, engine::CancellationToken token);
  engine::Task<> ZoomOutWith(engine::CancellationToken token);
  void SetSuspended(bool suspended);
  void RenewCancellation();
  void KillFlights();
  bool HasStoredPosition() const;

  engine::Camera* camera_ = nullptr;
  float fieldOfView_ = 60.0f;
  std::vector<engine::Tween> flights_;
  int runningFocuses_ = 0;
  int focusGeneration_ = 0;
  engine::RoutineHandle skinFlight_;
};

}  // namespace game
