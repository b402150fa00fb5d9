#pragma once
// The second registry: the tutorial spotlight, which draws over every other
// screen. Same single-instance rule as StaticCanvasController.

#include "engine/core/component.h"

namespace screens {

class TutorialCanvasController;

class FlexibleCanvas : public engine::Component {
 public:
  static FlexibleCanvas* Instance() { return instance_; }

  // Scene data.
  TutorialCanvasController* tutorialCanvasController = nullptr;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  static inline FlexibleCanvas* instance_ = nullptr;
};

}  // namespace screens
