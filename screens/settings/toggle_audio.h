#pragma once
// Plays the button-tap sound whenever its toggle changes.

#include "engine/core/component.h"

namespace screens {

class ToggleAudio : public engine::Component {
 public:
  void Play();

 protected:
  void Awake() override;
};

}  // namespace screens
