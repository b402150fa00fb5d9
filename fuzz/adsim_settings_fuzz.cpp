// The simulated ad networks' settings file (--ads-sim).
#include "fuzz/fuzz_support.h"
#include "sdk/vendors/adsim/ad_sim_settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietLog();
  std::string error;
  (void)sdk::vendors::AdSimSettings::Parse(fuzz::Text(data, size), error);
  return 0;
}
