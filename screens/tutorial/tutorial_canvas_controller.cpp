/*
 * Runs the tutorial spotlight by moving one target element under the dark layer's object and
 * tweening the hole onto it. ZoomIn either calls Focus at once or parks the target for Update,
 * which calls Focus once no modal popup is open. ZoomOut tweens the hole back and, only when that
 * ends, returns the element to its parent. targetTrans marks the spotlight as taken from Focus
 * until that moment.
 */
#include "screens/tutorial/tutorial_canvas_controller.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/tween/tween_manager.h"
#include "engine/tween/tweens.h"
#include "engine/ui/rect_transform.h"
#include "screens/popups/modal_screens.h"

namespace screens {

using engine::RectTransform;
using engine::Tweens;

namespace {
constexpr float kSeconds = 1.0f;

engine::Tween SizeTo(RectTransform* rect, glm::vec2 size) {
  return Tweens::To(rect, &RectTransform::SizeDelta, &RectTransform::SetSizeDelta, size, kSeconds)
      .SetEase(engine::Ease::OutCubic);
}
}  // namespace

void TutorialCanvasController::Awake() {
  _originScale = glm::vec3(originScale);
  unMaskRT = unmask;
  if (unMaskRT) _originSizeDelta = unMaskRT->SizeDelta();
  if (irisMask) irisMask->SetActive(false);
}

void TutorialCanvasController::ZoomIn(engine::Transform* target, float size) {
  isShow = true;
  // targetTrans stays set until the release tween completes, so a call during the release is
  // refused too. While a target merely waits it is still null, and a newer call replaces the
  // waiting one.
  if (!target || target == targetTrans || targetTrans) {
    engine::Log::Debug("Tut has focus on a target ");
    return;
  }
  if (ModalScreens::AnyOpen()) {
    engine::Log::Debug("tutorial: the spotlight waits for the open popup");
    waitingTarget_ = target;
    waitingSize_ = size;
    return;
  }
  Focus(target, size);
}

void TutorialCanvasController::Update() {
  if (!waitingTarget_ || ModalScreens::AnyOpen()) return;
  engine::Transform* target = waitingTarget_;
  waitingTarget_ = nullptr;
  if (!target->gameObject().IsDestroyed()) Focus(target, waitingSize_);
}

void TutorialCanvasController::Focus(engine::Transform* target, float size) {
  targetTrans = target;
  targetRT = target->gameObject().GetComponent<RectTransform>();
  // Recorded before the reparenting below, which changes both; ZoomOut needs them to put the
  // element back in its old place among its siblings.
  previosParent = target->Parent();
  previosSiblingIndex = target->SiblingIndex();
  if (irisMask) target->SetParent(&irisMask->transform(), true);

  if (irisMask) irisMask->SetActive(true);
  if (!unMaskRT) return;
  // Size and position tweens belong to the rect, the scale tween to its transform, so both are
  // killed. Tweens left from a ZoomOut that held no target would otherwise pull against the new
  // ones.
  engine::TweenManager::Kill(unMaskRT);
  engine::TweenManager::Kill(&unMaskRT->transform());
  Tweens::Scale(unMaskRT->transform(), 1.0f, kSeconds);
  if (targetRT) unMaskRT->SetPivot(targetRT->Pivot());
  unMaskRT->transform().SetRotation(target->Rotation());
  unMaskRT->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  // The hole moves in its layout (anchored to the overlay's centre), so the
  // canvas re-fitting the screen never pulls it off the target.
  glm::vec2 goal = unMaskRT->AnchoredPosition();
  if (engine::Transform* holeParent = unMaskRT->transform().Parent()) {
    // The distance from hole to target, measured in the hole's parent, is added to the anchored
    // position. A hole at local (10, 50) and anchored (10, 0) with a target at local (110, 50)
    // gets the goal (110, 0).
    glm::vec2 local(holeParent->InverseTransformPoint(target->Position()));
    goal += local - glm::vec2(unMaskRT->transform().LocalPosition());
  }
  Tweens::To(unMaskRT, &RectTransform::AnchoredPosition, &RectTransform::SetAnchoredPosition, goal, kSeconds)
      .SetEase(engine::Ease::OutCubic);
  SizeTo(unMaskRT, {size, size});

  if (clickAnim) {
    clickAnim->transform().SetPosition(target->Position());
    clickAnim->transform().SetAsLastSibling();
    clickAnim->SetActive(true);
  }
}

void TutorialCanvasController::ZoomOut() {
  if (waitingTarget_) {
    waitingTarget_ = nullptr;
    // With an element still held, isShow stays true until the release below completes.
    if (!targetTrans) isShow = false;
  }
  if (clickAnim) clickAnim->SetActive(false);
  if (!unMaskRT) return;
  engine::TweenManager::Kill(unMaskRT);
  engine::TweenManager::Kill(&unMaskRT->transform());
  Tweens::Scale(unMaskRT->transform(), _originScale, kSeconds);
  Tweens::To(unMaskRT, &RectTransform::AnchoredPosition, &RectTransform::SetAnchoredPosition, glm::vec2(0.0f),
             kSeconds)
      .SetEase(engine::Ease::OutCubic);
  unMaskRT->transform().SetLocalRotation(glm::quat(1, 0, 0, 0));
  unMaskRT->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  // Reparenting waits for the end so the element stays above the dark layer while the hole closes.
  // The sibling index comes after SetParent because it counts within the restored parent.
  SizeTo(unMaskRT, _originSizeDelta).OnComplete([this] {
    if (irisMask) irisMask->SetActive(false);
    if (targetTrans && previosParent) {
      targetTrans->SetParent(previosParent, true);
      targetTrans->SetSiblingIndex(previosSiblingIndex);
    }
    targetTrans = nullptr;
    targetRT = nullptr;
    isShow = false;
  });
}

}  // namespace screens
