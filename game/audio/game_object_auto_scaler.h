#pragma once
// Shrinks an object on screens narrower than the reference shape (9:16 by
// default), so what fits a 9:16 phone also fits a taller one.

#include "engine/core/component.h"

namespace game {

class GameObjectAutoScaler : public engine::Component {
 public:
  // The aspect (width / height) found on the first update.
  float currentAspect = 0;
  // Narrowest aspect shown at full size.
  float referenceAspect = 0.5625f;

 protected:
  void Start() override;
};

}  // namespace game
