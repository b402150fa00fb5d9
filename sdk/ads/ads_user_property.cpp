/*
 * Keeps one sink per service set and sends user properties to it. Slot returns a reference, so Set
 * swaps the stored function in place and the next property already uses it.
 */
#include "sdk/ads/ads_user_property.h"

#include "engine/core/log.h"
#include "sdk/services/utilities/service_set.h"

namespace sdk {
namespace {

struct SinkSlot {
  AdsUserProperty::Sink sink;
};

AdsUserProperty::Sink& Slot() { return ServiceSet::Current().Get<SinkSlot>().sink; }

}  // namespace

void AdsUserProperty::LogFirebaseUserProperty(const std::string& userProperty, const std::string& value) {
  if (Slot()) {
    Slot()(userProperty, value);
    return;
  }
  engine::Log::Debug("analytics: user property " + userProperty + " " + value);
}

void AdsUserProperty::Set(Sink sink) { Slot() = std::move(sink); }

}  // namespace sdk
