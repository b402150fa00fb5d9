#pragma once
// Asks Google's User Messaging Platform for the player's consent: updates
// the consent information, shows the form when one is required, and reports
// whether consent was obtained.

#include <functional>

namespace screens {

class AdmobUMPWrapper {
 public:
  std::function<void()> onConsentError;
  std::function<void()> onConsentObtained;
  std::function<void()> onConsentNotObtained;

  // Runs the consent flow; exactly one of the three actions is called, on
  // the main thread (the error one when the update or the form fails).
  void SetAndCheckCMP(std::function<void()> onError, std::function<void()> onObtained,
                      std::function<void()> onNotObtained);
};

}  // namespace screens
