/*
 * Switches the log's console off during Awake; its object stays.
 */
#include "sdk/services/startup/dont_log_if_prod.h"

#include "engine/core/log.h"

namespace sdk {

void DontLogIfProd::Awake() { engine::Log::SetConsoleEnabled(false); }

}  // namespace sdk
