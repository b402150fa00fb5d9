#pragma once
// The kill volume below the play area: whatever lands on it is taken out of
// the level. Bricks lost this way earn nothing.

#include "engine/core/component.h"

namespace game {

class DestroyerScript : public engine::Component {
 public:
  void OnCollisionEnter(const engine::Collision& collision) override;
  void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
