// Texts read back from the store, which a damaged or edited file may hold:
// dates in both stored forms.
#include "engine/platform/date_time.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietLog();
  std::string text = fuzz::Text(data, size);
  for (auto kind : {engine::DateTimeKind::Unspecified, engine::DateTimeKind::Local, engine::DateTimeKind::Utc}) {
    if (auto date = engine::DateTime::ParseInvariant(text, kind)) {
      (void)date->ToString();
      (void)date->ToShortDateString();
      (void)date->AddDays(1);
    }
  }
  return 0;
}
