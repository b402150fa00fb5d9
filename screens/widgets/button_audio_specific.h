#pragma once
// Gives a button its own click sound, by the sound's name.

#include <string>

#include "engine/core/component.h"

namespace screens {

class ButtonAudioSpecific : public engine::Component {
 public:
  std::string audioName = "sfx_button_tap";

  void Play();

 protected:
  void Awake() override;
};

}  // namespace screens
