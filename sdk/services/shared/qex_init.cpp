/*
 * Fills a progress pattern with the engine's real time since startup and writes it to the debug
 * log.
 */
#include "sdk/services/shared/qex_init.h"

#include "engine/core/log.h"
#include "engine/core/text_format.h"
#include "engine/core/time.h"

namespace sdk {

double QexInit::SecondsSinceStart() { return engine::Time::RealtimeSinceStartup(); }

void QexInit::Log(std::string_view pattern) { engine::Log::Debug(engine::Format(pattern, SecondsSinceStart())); }

}  // namespace sdk
