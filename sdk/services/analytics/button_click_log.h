#pragma once
// Put on a button's object to name its clicks for analytics; the scene binds
// LogEventButtonClick to the button.

#include <string>

#include "engine/core/component.h"

namespace sdk {

class ButtonClickLog : public engine::Component {
 public:
  std::string nameScreen;
  std::string nameButton;

  // Reports the click (GameAnalytics::LogEventButton).
  void LogEventButtonClick();
};

}  // namespace sdk
