#pragma once
// The full-screen tutorial panel of the first level: on the player's first
// press (or first steer from the keyboard or a controller) it posts
// EndTutorial and goes away. It lets the press through, so the
// same touch already steers.

#include "engine/core/component.h"

namespace screens {

class TutorialPanel : public engine::Component {
 protected:
  void Update() override;
};

}  // namespace screens
