#pragma once
// Keeps its object (a root object) across scene loads.

#include "engine/core/component.h"

namespace sdk {

class DontDestroyOnLoad : public engine::Component {
 protected:
  void Awake() override;
};

}  // namespace sdk
