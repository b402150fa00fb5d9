#pragma once
// Runs timed routines for code that is not a component (ads, configuration,
// game services). Its object survives scene loads, so the routines do too.
//
//   auto handle = CoroutineHelper::Instance()->PlayCoroutineH(RetryLater());
//   CoroutineHelper::Instance()->StopCoroutineH(handle);

#include "engine/core/routine.h"
#include "sdk/services/utilities/singleton.h"

namespace sdk {

class CoroutineHelper : public Singleton<CoroutineHelper> {
 public:
  // Starts the routine on the helper's object and returns its handle.
  engine::RoutineHandle PlayCoroutineH(engine::Task<> routine);
  // Stops the routine of `handle` (nothing for an empty or finished one).
  void StopCoroutineH(engine::RoutineHandle& handle);
};

}  // namespace sdk
