#pragma once
// The no-internet banner: every few seconds it asks whether the device has
// a network and shows or hides itself, unless the tutorial spotlight is up.

#include "engine/core/component.h"
#include "engine/core/routine.h"

namespace engine {
class GameObject;
}

namespace screens {

class NoInternetCanvas : public engine::Component {
 public:
  // Scene data.
  engine::GameObject* noInternetPanel = nullptr;
  float timeInterval = 2.0f;  // seconds between checks

  // One check: shows the banner without network, hides it with.
  void Check();

 protected:
  void Start() override;

 private:
  engine::Task<> Watch();

  engine::RoutineHandle routine_;
};

}  // namespace screens
