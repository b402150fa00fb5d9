#pragma once
// Placed on an object of a release build's first scene: silences the log.

#include "engine/core/component.h"

namespace sdk {

class DontLogIfProd : public engine::Component {
 protected:
  void Awake() override;
};

}  // namespace sdk
