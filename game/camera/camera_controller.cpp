/*
 * Moves the game camera in two ways: following a target each frame, and flying to a point of
 * interest and back. Following runs in LateUpdate and pauses while isFreeLook is set. A focus
 * flies in, waits and flies out as a coroutine, while the shop starts its flights in and out
 * separately. Both share the stored return position, the list of running tweens and one
 * cancellation source, so starting a new focus or skin framing ends the flight before it.
 */
#include "game/camera/camera_controller.h"

#include <algorithm>

#include <glm/common.hpp>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/tween/tweens.h"

namespace game {
namespace {

// The aspect the dead zone is tuned for (9:16 portrait).
constexpr float kReferenceAspect = 0.5625f;
// The camera rests this far below where the dead zone and floor put it.
constexpr float kFollowDrop = 0.6f;
// The shop frames a skin from this far in front of it.
constexpr float kSkinDistance = 15.0f;
constexpr float kShowBackSeconds = 3.0f;

}  // namespace

CameraController* CameraController::Instance() { return engine::World::FindObjectOfType<CameraController>(); }

void CameraController::Awake() {
  camera_ = gameObject().GetComponent<engine::Camera>();
  if (camera_) fieldOfView_ = camera_->FieldOfView();
  // Widens the dead zone with the screen: at an aspect of 0.75 the factor is 0.75 / 0.5625 = 1.33,
  // so a bound of 3 becomes 4. The field is scaled in place, so this must run once per instance.
  boundX *= engine::Screen::Aspect() / kReferenceAspect;
  // The starting view, which every flight out returns to.
  previousFOV = FieldOfView();
  isZoom = false;
}

void CameraController::OnDisable() {
  // Routines end with the component; a focus cut short leaves nothing held.
  runningFocuses_ = 0;
  isZoom = false;
}

void CameraController::SetFieldOfView(float degrees) {
  fieldOfView_ = degrees;
  if (camera_) camera_->SetFieldOfView(degrees);
}

// Covers the flight in, the wait and the flight out: a move time of 0.5 s and a delay of 1000 ms
// give 2000 ms. The back button's extra wait is not included.
float CameraController::totalTimeDelayInMilliseconds() const {
  return cameraMoveTime * 2.0f * 1000.0f + static_cast<float>(delayTimeInMiliSeconds);
}

void CameraController::LateUpdate() {
  if (!isFreeLook) Follow();
}

void CameraController::Follow() {
  if (!target) return;
  glm::vec3 c = transform().Position();
  glm::vec3 t = target->Position();
  delta = glm::vec3(0.0f);
  float halfWidth = boundX;
  if (viewMargin > 0.0f && camera_) {
    const float depth = t.z - c.z;
    const float visible = camera_->ViewportToWorldPoint({1.0f, 0.5f, depth}).x -
                          camera_->ViewportToWorldPoint({0.5f, 0.5f, depth}).x;
    // Keeps the target viewMargin inside the screen's side at its own depth. With 4 units visible,
    // a margin of 1 and boundX 5, the half width is 3; when the margin exceeds what is visible it
    // is 0 and the camera tracks the target's x directly.
    halfWidth = std::clamp(visible - viewMargin, 0.0f, boundX);
  }
  float dx = t.x - c.x;
  // Moves only by what sticks out of the dead zone: with a half width of 2, a dx of 5 gives 3, -5
  // gives -3 and 1 gives 0.
  if (dx > halfWidth || dx < -halfWidth) delta.x = c.x < t.x ? dx - halfWidth : dx + halfWidth;
  float dy = t.y - c.y;
  if (dy > boundY || dy < -boundY) delta.y = c.y < t.y ? dy - boundY : dy + boundY;
  if (lowerHardBound.x > c.x + delta.x) delta.x = lowerHardBound.x - c.x;
  if (lowerHardBound.y > c.y + delta.y) delta.y = lowerHardBound.y - c.y;
  // The drop applies on every call, even inside the dead zone, so the height settles where delta.y
  // equals it. With the target at 10, boundY 2 and a lower floor, that is 10 - 2 - 0.6 = 7.4.
  desiredPosition = {c.x + delta.x, c.y + delta.y - kFollowDrop, c.z + delta.z};
  // speed is the share of the remaining distance covered per call: 0.1 closes a tenth of it, and 1
  // or more arrives at once.
  transform().SetPosition(c + (desiredPosition - c) * std::clamp(speed, 0.0f, 1.0f));
}

bool CameraController::HasStoredPosition() const { return previosPos != kNoPosition; }

void CameraController::RenewCancellation() {
  // The old source is cancelled before it is replaced, so flights holding its token see the
  // cancellation while later ones get a fresh token.
  focusCancellationTokenSource.Cancel();
  focusCancellationTokenSource = engine::CancellationSource();
  KillFlights();
}

void CameraController::KillFlights() {
  for (engine::Tween& flight : flights_) flight.Kill();
  flights_.clear();
}

void CameraController::SetSuspended(bool suspended) {
  if (joystick) joystick->SetActive(!suspended);
  isFreeLook = suspended;
  if (setBoosterSlotsInteractable) setBoosterSlotsInteractable(!suspended);
}

void CameraController::FocusOn(engine::Transform* focusTarget, Action onZoom, Action onStart, Action onComplete) {
  StartCoroutine(FocusRoutine(focusTarget, std::move(onZoom), std::move(onStart), std::move(onComplete)));
}

engine::Task<> CameraController::FocusRoutine(engine::Transform* focusTarget, Action onZoom, Action onStart,
                                              Action onComplete) {
  // The back button stays inert from here until 3 s after this focus ends,
  // even if an earlier focus' release timer is running.
  StopCoroutine(showBackRoutine);
  if (setBackButtonInteractable) setBackButtonInteractable(false);
  ++runningFocuses_;
  isZoom = true;
  // If focus 2 starts while focus 1 runs, the counter reads 2, so focus 1's end finds 1 != 2 and
  // does not resume play.
  int generation = ++focusGeneration_;
  Action start = [this, onStart] {
    if (onStart) onStart();
    SetSuspended(true);
  };
  // A focus cut short by a newer one still runs its caller's completion but
  // leaves play suspended for the newer one.
  Action end = [this, onComplete, generation] {
    if (onComplete) onComplete();
    if (generation == focusGeneration_) SetSuspended(false);
  };
  co_await Zoom(focusTarget, std::move(onZoom), std::move(start), std::move(end));
  runningFocuses_ = std::max(0, runningFocuses_ - 1);
  // With two focuses running, the first to finish leaves the count at 1 and isZoom stays true.
  isZoom = runningFocuses_ > 0;
  StopCoroutine(showBackRoutine);
  showBackRoutine = StartCoroutine(ShowBack());
}

engine::Task<> CameraController::Zoom(engine::Transform* focusTarget, Action onZoom, Action onStart,
                                      Action onComplete) {
  RenewCancellation();
  // Taken after the renewal; a token taken earlier would already be cancelled.
  engine::CancellationToken token = focusCancellationTokenSource.Token();
  if (onStart) onStart();
  co_await ZoomInWith(focusTarget, token);
  if (onZoom) onZoom();
  co_await engine::Delay(delayTimeInMiliSeconds / 1000.0, token);
  co_await ZoomOutWith(token);
  if (onComplete) onComplete();
}

engine::Task<> CameraController::ZoomIn(engine::Transform* focusTarget) {
  co_await ZoomInWith(focusTarget, focusCancellationTokenSource.Token());
}

engine::Task<> CameraController::ZoomOut() { co_await ZoomOutWith(focusCancellationTokenSource.Token()); }

engine::Task<> CameraController::ZoomInWith(engine::Transform* focusTarget, engine::CancellationToken token) {
  newTarget = focusTarget;
  // Stored only when nothing is stored yet, so a focus that starts during another one's flight
  // still returns to where the first began.
  if (!HasStoredPosition()) previosPos = transform().Position();
  glm::vec3 to = transform().Position();
  // The camera keeps its own z, and the closer look comes from the narrower field of view. Without
  // a target only the view changes.
  if (focusTarget) to = {focusTarget->Position().x, focusTarget->Position().y, to.z};
  co_await Fly(to, FOV, cameraMoveTime, token);
}

engine::Task<> CameraController::ZoomOutWith(engine::CancellationToken token) {
  // Without a stored position there is nowhere to go back to; only the view widens.
  glm::vec3 to = HasStoredPosition() ? previosPos : transform().Position();
  bool arrived = co_await Fly(to, previousFOV, cameraMoveTime, token);
  // A flight cut short keeps the stored position, so the next flight out still ends at the
  // original place.
  if (arrived) previosPos = kNoPosition;
}

engine::Task<> CameraController::ShowBack() {
  co_await engine::WaitForSeconds(kShowBackSeconds);
  if (setBackButtonInteractable) setBackButtonInteractable(true);
}

engine::Task<bool> CameraController::Fly(glm::vec3 to, float fov, float seconds, engine::CancellationToken token) {
  if (token.IsCancellationRequested()) co_return false;
  std::erase_if(flights_, [](const engine::Tween& t) { return !t.IsActive(); });
  engine::Tween move = engine::Tweens::Move(transform(), to, seconds).SetEase(engine::Ease::OutQuad);
  engine::Tween zoom = engine::Tweens::To(this, &CameraController::FieldOfView, &CameraController::SetFieldOfView,
                                          fov, seconds)
                           .SetEase(engine::Ease::OutQuad);
  // Listed before the first await, so KillFlights can reach both tweens while this routine is
  // suspended.
  flights_.push_back(move);
  flights_.push_back(zoom);
  bool moved = co_await move;
  bool zoomed = co_await zoom;
  co_return moved && zoomed && !token.IsCancellationRequested();
}

// Ignores whether the flight arrived; the stored position stays either way, until a flight out
// completes.
engine::Task<> CameraController::FlyDetached(glm::vec3 to, float fov, float seconds,
                                             engine::CancellationToken token) {
  co_await Fly(to, fov, seconds, token);
}

void CameraController::ZoomInSkin(engine::Transform* focusTarget, float PosY) {
  if (!HasStoredPosition()) previosPos = transform().Position();
  if (!focusTarget) return;
  glm::vec3 t = focusTarget->Position();
  StopCoroutine(skinFlight_);
  KillFlights();
  // A target at z 20 puts the camera at z 5, and a positive PosY places it that much below the
  // target.
  skinFlight_ = StartCoroutine(FlyDetached({t.x, t.y - PosY, t.z - kSkinDistance}, FOV, cameraMoveTime,
                                           focusCancellationTokenSource.Token()));
}

void CameraController::ZoomOutSkin() {
  StopCoroutine(skinFlight_);
  KillFlights();
  skinFlight_ = StartCoroutine(ZoomOutWith(focusCancellationTokenSource.Token()));
  isFreeLook = false;
}

void CameraController::ZoomSkin(float posY, engine::Transform* focusTarget, Action onZoom, Action onStart,
                                Action onComplete) {
  // Must come before ZoomInSkin, which takes its token from the current source.
  RenewCancellation();
  if (onStart) onStart();
  ZoomInSkin(focusTarget, posY);
  // Runs as soon as the flight has been started, without waiting for it to arrive.
  if (onZoom) onZoom();
  if (onComplete) onComplete();
}

void CameraController::FocusOnSkin(float posY, engine::Transform* focusTarget, Action onZoom, Action onStart,
                                   Action onComplete) {
  (void)onComplete;  // the shop ends its framing itself (ZoomOutSkin)
  isZoom = true;
  ZoomSkin(
      posY, focusTarget, std::move(onZoom),
      [this, onStart] {
        if (onStart) onStart();
        // Stops Follow from pulling the camera off the skin; ZoomOutSkin turns following back on.
        isFreeLook = true;
      },
      {});
  isZoom = false;
}

}  // namespace game
