// Conversion data as the attribution service reports it.
#include "fuzz/fuzz_support.h"
#include "sdk/vendors/appsflyer/apps_flyer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietLog();
  (void)sdk::vendors::AppsFlyer::CallbackStringToDictionary(fuzz::Text(data, size));
  return 0;
}
