/*
 * Starts and stops routines on the helper's own object; stopping also empties the caller's handle,
 * so stopping twice is harmless.
 */
#include "sdk/services/utilities/coroutine_helper.h"

namespace sdk {

engine::RoutineHandle CoroutineHelper::PlayCoroutineH(engine::Task<> routine) {
  return StartCoroutine(std::move(routine));
}

void CoroutineHelper::StopCoroutineH(engine::RoutineHandle& handle) {
  if (handle) StopCoroutine(handle);
  handle = engine::RoutineHandle();
}

}  // namespace sdk
