/*
 * Combines the canvas groups that affect an object by walking from it up through its parents:
 * alphas multiply, so 0.5 under 0.5 gives 0.25, and one false flag is enough to switch the result
 * to false.
 */
#include "engine/ui/canvas_group.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"

namespace engine {

void CanvasGroup::SetAlpha(float alpha) { alpha_ = std::clamp(alpha, 0.0f, 1.0f); }

CanvasGroup::Effect CanvasGroup::EffectOn(const GameObject& object) {
  Effect effect;
  for (const Transform* t = &object.transform(); t; t = t->Parent()) {
    const GameObject& o = t->gameObject();
    bool stop = false;
    for (auto& c : o.Components()) {
      auto* group = dynamic_cast<CanvasGroup*>(c.get());
      if (!group || !group->isActiveAndEnabled()) continue;
      effect.alpha *= group->alpha_;
      effect.interactable = effect.interactable && group->interactable_;
      effect.blocksRaycasts = effect.blocksRaycasts && group->blocksRaycasts_;
      // Only marks the stop, so other groups on this same object still count.
      if (group->ignoreParentGroups_) stop = true;
    }
    if (stop) break;
    // Checked after the groups, so those on the root canvas itself are included.
    if (auto* canvas = o.GetComponent<Canvas>(); canvas && canvas->IsRootCanvas()) break;
  }
  return effect;
}

}  // namespace engine
