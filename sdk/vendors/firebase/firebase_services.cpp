// Where Crashlytics and Messaging find their implementation.

#include "sdk/vendors/firebase/firebase_crashlytics.h"
#include "sdk/vendors/firebase/firebase_messaging.h"
#include "sdk/vendors/vendor_slot.h"

namespace sdk::vendors {

// SetInstance must name the same pair of types as Instance, because VendorSlot with other
// arguments is a different class.
FirebaseCrashlytics& FirebaseCrashlytics::Instance() {
  return VendorSlot<FirebaseCrashlytics, LocalFirebaseCrashlytics>::Get();
}

void FirebaseCrashlytics::SetInstance(std::unique_ptr<FirebaseCrashlytics> crashlytics) {
  VendorSlot<FirebaseCrashlytics, LocalFirebaseCrashlytics>::Set(std::move(crashlytics));
}

FirebaseMessaging& FirebaseMessaging::Instance() {
  return VendorSlot<FirebaseMessaging, LocalFirebaseMessaging>::Get();
}

// Takes over ownership of the pointer and moves it into the slot type that Instance reads.
void FirebaseMessaging::SetInstance(std::unique_ptr<FirebaseMessaging> messaging) {
  VendorSlot<FirebaseMessaging, LocalFirebaseMessaging>::Set(std::move(messaging));
}

}  // namespace sdk::vendors
