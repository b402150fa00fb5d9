#pragma once
// Firebase's app: the dependency check every Firebase start begins with.

#include <functional>
#include <memory>

namespace sdk::vendors {

enum class DependencyStatus {
  Available,
  UnavailableDisabled,
  UnavailableInvalid,
  UnavailableMissing,
  UnavailablePermission,
  UnavailableUpdaterequired,
  UnavailableUpdating,
  UnavailableOther,
};

// The member's name ("Available").
const char* ToString(DependencyStatus status);

class FirebaseApp {
 public:
  virtual ~FirebaseApp() = default;
  // Checks, and where it can repairs, what Firebase needs on the device;
  // `done` runs on the main thread in a later frame.
  virtual void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) = 0;

  static FirebaseApp& Instance();
  static void SetInstance(std::unique_ptr<FirebaseApp> app);
};

// Answers the check at the next dispatcher pass; everything is available
// unless a test says otherwise.
class LocalFirebaseApp : public FirebaseApp {
 public:
  void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) override;
  // What later checks answer.
  void SetDependencyStatus(DependencyStatus status) { status_ = status; }

 private:
  DependencyStatus status_ = DependencyStatus::Available;
};

}  // namespace sdk::vendors
