// The remote-configuration text a server returns, and every value read back
// the ways the game reads it.
#include <map>

#include "fuzz/fuzz_support.h"
#include "sdk/vendors/firebase/local_firebase_remote_config.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietLog();
  std::map<std::string, std::string> values;
  std::string error;
  if (!sdk::vendors::LocalFirebaseRemoteConfig::ParseValues(fuzz::Text(data, size), values, error)) return 0;
  for (const auto& [key, text] : values) {
    sdk::vendors::ConfigValue value(text, sdk::vendors::ValueSource::RemoteValue);
    (void)value.BooleanValue();
    (void)value.LongValue();
    (void)value.DoubleValue();
  }
  return 0;
}
