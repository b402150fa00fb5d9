// The backend's reply to a player registration.
#include "fuzz/fuzz_support.h"
#include "sdk/services/backend/player_registration.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietLog();
  (void)sdk::PlayerRegistration::ParseReply(fuzz::Text(data, size));
  return 0;
}
