#pragma once
// Placed on objects that only a development build may keep (debug panels,
// test buttons): in a release build it silences the log and removes its object.

#include "engine/core/component.h"

namespace sdk {

class DestroyIfProd : public engine::Component {
 protected:
  void Awake() override;
};

}  // namespace sdk
