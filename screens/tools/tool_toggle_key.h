#pragma once
// Shows and hides the developer panel with a key (F2) in windowed runs.

#include <string>

#include "engine/core/component.h"

namespace screens {

class ToolCanvas;

class ToolToggleKey : public engine::Component {
 public:
  static constexpr const char* kKey = "f2";

  ToolCanvas* tool = nullptr;

  // Opens the panel (filled from the saw) or puts it away.
  void Toggle();

 protected:
  void Update() override;
};

}  // namespace screens
