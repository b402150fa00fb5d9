/*
 * Gives dependency states their names and answers the dependency check through the main thread's
 * dispatcher, so the callback is queued and not run inside the call.
 */
#include "sdk/vendors/firebase/firebase_app.h"

#include <array>
#include <stdexcept>

#include "engine/platform/main_thread_dispatcher.h"
#include "sdk/vendors/vendor_slot.h"

namespace sdk::vendors {

const char* ToString(DependencyStatus status) {
  // Indexed by the enum's number, so the order must match DependencyStatus.
  static constexpr std::array<const char*, 8> names = {
      "Available",         "UnavailableDisabled",       "UnavailableInvalid",  "UnavailableMissing",
      "UnavailablePermission", "UnavailableUpdaterequired", "UnavailableUpdating", "UnavailableOther"};
  auto index = static_cast<size_t>(status);
  if (index >= names.size()) throw std::out_of_range("DependencyStatus");
  return names[index];
}

FirebaseApp& FirebaseApp::Instance() { return VendorSlot<FirebaseApp, LocalFirebaseApp>::Get(); }

void FirebaseApp::SetInstance(std::unique_ptr<FirebaseApp> app) {
  VendorSlot<FirebaseApp, LocalFirebaseApp>::Set(std::move(app));
}

void LocalFirebaseApp::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) {
  // The status is copied when the check is queued; a later SetDependencyStatus does not alter this
  // answer.
  engine::MainThreadDispatcher::Enqueue([done = std::move(done), status = status_] {
    if (done) done(status);
  });
}

}  // namespace sdk::vendors
