/*
 * Passes the component's two names to GameAnalytics::LogEventButton, which discards them.
 */
#include "sdk/services/analytics/button_click_log.h"

#include "sdk/services/analytics/game_analytics.h"

namespace sdk {

void ButtonClickLog::LogEventButtonClick() { GameAnalytics::LogEventButton(nameScreen, nameButton); }

}  // namespace sdk
