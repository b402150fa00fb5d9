/*
 * Runs two endless tweens on the first child, started on enable and killed on disable; an object
 * without children is left alone.
 */
#include "screens/widgets/tap_hand.h"

#include "engine/core/game_object.h"
#include "engine/tween/tween_manager.h"
#include "engine/tween/tweens.h"

namespace screens {

void TapHand::OnEnable() {
  if (transform().ChildCount() == 0) return;
  engine::Transform& hand = *transform().GetChild(0);
  // A kill can leave the hand in mid-tap, so each start resets it.
  hand.SetLocalScale(glm::vec3(1.0f));
  hand.SetLocalPosition({0, 0, 0});
  // Half a period per direction: 0.9 s gives 0.45 s down and 0.45 s back.
  engine::Tweens::Scale(hand, 0.85f, periodSeconds * 0.5f)
      .SetEase(engine::Ease::InOutSine)
      .SetLoops(-1, engine::LoopType::Yoyo);
  engine::Tweens::MoveLocal(hand, {12, 18, 0}, periodSeconds * 0.5f)
      .SetEase(engine::Ease::InOutSine)
      .SetLoops(-1, engine::LoopType::Yoyo);
}

void TapHand::OnDisable() {
  if (transform().ChildCount() > 0) engine::TweenManager::Kill(transform().GetChild(0));
}

}  // namespace screens
