#pragma once
// A debug overlay of per-network status texts and a toast. Release builds
// carry none: the component removes its own object when it is created, and
// its operations only write debug lines.

#include <string>

#include "engine/core/component.h"

namespace sdk {

class AdLog : public engine::Component {
 public:
  static void ActivateAdList(const std::string& source, int adListIndex);
  static void ShowMedText(const std::string& source, const std::string& message);
  static void DisplayToast(const std::string& msg);

 protected:
  void Awake() override;
};

}  // namespace sdk
