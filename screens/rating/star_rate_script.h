#pragma once
// One star of the rating popup: a lit and an unlit image.

#include "engine/core/component.h"

namespace engine {
class GameObject;
}

namespace screens {

class StarRateScript : public engine::Component {
 public:
  // Scene data.
  engine::GameObject* on = nullptr;
  engine::GameObject* off = nullptr;

  // Lights the star (or puts it out).
  void SetActive(bool status);

 protected:
  void Awake() override;
};

}  // namespace screens
