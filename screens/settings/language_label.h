#pragma once
// Shows the name of the selected language, refreshed when it changes.

#include "engine/core/component.h"

namespace screens {

class LanguageLabel : public engine::Component {
 protected:
  void Awake() override;
  void Update() override;

 private:
  void Refresh();
  int revision_ = -1;
};

}  // namespace screens
