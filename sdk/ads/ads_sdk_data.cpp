/*
 * Keeps one process-wide set of ids, which Reset overwrites in place.
 */
#include "sdk/ads/ads_sdk_data.h"

namespace sdk {

AdsSdkData& AdsSdkData::Current() {
  static AdsSdkData data;
  return data;
}

void AdsSdkData::Reset() { Current() = AdsSdkData{}; }

}  // namespace sdk
