#pragma once
// The consent form of a windowed run: a small dialog over the game asking
// whether ads may be personalised, with "ConsentForm/AcceptButton" and
// "ConsentForm/DeclineButton". It blocks the game beneath until answered.

#include <functional>

#include "engine/core/component.h"

namespace sdk::vendors {

class ConsentDialog : public engine::Component {
 public:
  static constexpr const char* kObjectName = "ConsentForm";
  static constexpr int kSortingOrder = 32100;

  // The dialog, built on first use; it survives scene loads and starts hidden.
  static ConsentDialog& Ensure();
  static ConsentDialog* Existing();

  // Shows the dialog; `onAnswer` runs once, with the player's choice.
  void Open(std::function<void(bool consented)> onAnswer);
  bool IsOpen() const;
  // Hides the dialog without an answer (the presenter went away).
  void Dismiss();

 protected:
  void OnDestroy() override;

 private:
  void Build();
  void Answer(bool consented);

  std::function<void(bool)> onAnswer_;
};

}  // namespace sdk::vendors
