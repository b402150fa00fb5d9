#pragma once
// The settings popup: sound and vibration switches, the language, the rating
// popup, and the terms-of-use and privacy-policy pages.

#include "engine/core/component.h"
#include "screens/popups/base_popup.h"

namespace engine {
class Button;
}

namespace screens {

class SettingCanvasController : public BasePopup {
 public:
  // Scene data.
  engine::Button* openRateCanvas = nullptr;
  engine::Button* closeSettingCanvas = nullptr;

  void OpenRateCanvas();
  // Asks for the "Setting" interstitial and closes.
  void CloseSettingCanvas();
  // The terms-of-use and privacy-policy pages of the services' settings, in the browser.
  void Term();
  void Policy();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  int rateBinding_ = 0;
  int closeBinding_ = 0;
};

}  // namespace screens
