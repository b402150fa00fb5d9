#pragma once
// A burst of coins (or gems, items) flying from a point to a target on the
// interface. Each coin starts within `Spread` of the start, flies for a
// random half to one and a half seconds, and reports its arrival with the
// number of coins that have arrived so far.

#include <functional>
#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/tween/ease.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace screens {

enum class CollectingEffectType { Coin = 0, Gem = 1, Item = 2, Exp = 3 };
enum class CollectingEventType { Finish = 0, ItemTouchTarget = 1 };

class CollectingEffect : public engine::Component {
 public:
  // Makes one coin under `parent` (our engine has no object cloning, so the
  // template is the function that builds the object).
  using CoinTemplate = std::function<engine::GameObject*(engine::Transform* parent)>;

  // Scene data.
  CoinTemplate coin;
  engine::Transform* parent = nullptr;
  float Spread = 60;  // world units (screen pixels)
  // Set before each burst.
  glm::vec3 TargetPosition{0.0f};

  // Flies `amount` coins from `collectedCoinPosition` to TargetPosition;
  // `onItemTouchTarget` hears the arrived count at every arrival.
  virtual void Straight(glm::vec3 collectedCoinPosition, int amount, CollectingEffectType effectType, engine::Ease easeType,
                std::function<void(int)> onItemTouchTarget);
};

}  // namespace screens
