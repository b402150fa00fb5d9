// The ad configuration texts (capping from the backend; screens, shows and
// mediation shares from remote configuration). The first byte picks the
// reader; a text that does not read throws, as the callers expect.
#include <exception>

#include "fuzz/fuzz_support.h"
#include "sdk/ads/ad_screen_data.h"
#include "sdk/ads/ad_show_data.h"
#include "sdk/ads/ads_config_data.h"
#include "sdk/ads/mediation_data.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietLog();
  if (size == 0) return 0;
  std::string text = fuzz::Text(data + 1, size - 1);
  try {
    switch (data[0] % 4) {
      case 0: (void)sdk::AdsConfigData::Parse(text).data.ToJson().dump(); break;
      case 1: (void)sdk::AdScreenData::Parse(text); break;
      case 2: (void)sdk::AdShowData::Parse(text); break;
      case 3: (void)sdk::MediationData::Parse(text); break;
    }
  } catch (const std::exception&) {
  }
  return 0;
}
