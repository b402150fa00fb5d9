#pragma once
// A pointing hand that taps: it dips and presses while its object is shown.

#include "engine/core/component.h"

namespace screens {

class TapHand : public engine::Component {
 public:
  // Seconds of one tap.
  float periodSeconds = 0.9f;

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace screens
