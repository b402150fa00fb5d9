/*
 * Checks what the engine reports about the machine it runs on: language, identifiers and hardware.
 * Real values differ from host to host, so the tests mostly check shape, stability and lower
 * bounds, and the identifier tests accept a machine without an id. The advertising id arrives
 * through a callback that waits for the main thread's dispatcher.
 */
#include "engine/platform/device_info.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <regex>

#include "engine/platform/main_thread_dispatcher.h"

namespace {

TEST(DeviceInfo, NamesTheLanguageOfALocaleInEnglish) {
  struct Case {
    const char* locale;
    const char* name;
  };
  for (Case c : {Case{"en_US.UTF-8", "English"}, Case{"de_DE.UTF-8", "German"}, Case{"pt_BR", "Portuguese"},
                 Case{"fr", "French"}, Case{"nb_NO.UTF-8", "Norwegian"}, Case{"zh_CN.UTF-8", "ChineseSimplified"},
                 Case{"zh_TW.UTF-8", "ChineseTraditional"}, Case{"sr_RS@latin", "SerboCroatian"},
                 Case{"C", "Unknown"}, Case{"C.UTF-8", "Unknown"}, Case{"POSIX", "Unknown"}, Case{"", "Unknown"}}) {
    // Chinese depends on the region, CN or TW; encoding and modifier suffixes don't change the
    // name.
    EXPECT_EQ(engine::DeviceInfo::LanguageNameOfLocale(c.locale), c.name) << c.locale;
  }
}

TEST(DeviceInfo, IdentifiesTheDeviceWithoutRevealingTheMachineId) {
  std::string id = engine::DeviceInfo::DeviceUniqueIdentifier();
  EXPECT_EQ(id, engine::DeviceInfo::DeviceUniqueIdentifier());
  std::string machine;
  // A missing file leaves the string empty, and the id must then be n/a.
  std::ifstream("/etc/machine-id") >> machine;
  if (machine.empty()) {
    EXPECT_EQ(id, "n/a");
    return;
  }
  EXPECT_TRUE(std::regex_match(id, std::regex("[0-9a-f]{32}"))) << id;
  // The machine id has the same 32-digit form, so the pattern alone would let it through.
  EXPECT_NE(id, machine);
}

TEST(DeviceInfo, AnswersTheAdvertisingIdOnTheMainThreadAsAUuid) {
  std::optional<std::string> answer;
  bool tracking = false;
  ASSERT_TRUE(engine::DeviceInfo::RequestAdvertisingIdentifierAsync(
      [&](const std::string& id, bool enabled, const std::string&) {
        answer = id;
        tracking = enabled;
      }));
  // The answer must not arrive inside the request itself; it waits for RunPending.
  EXPECT_FALSE(answer);
  engine::MainThreadDispatcher::RunPending();
  ASSERT_TRUE(answer);
  if (answer->empty()) return;  // a machine without an id has no advertising id either
  // The fixed 4 and the 89ab digit are the version and variant of a random UUID.
  EXPECT_TRUE(std::regex_match(*answer, std::regex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}")))
      << *answer;
  EXPECT_TRUE(tracking);
  EXPECT_NE(*answer, engine::DeviceInfo::DeviceUniqueIdentifier());
}

TEST(DeviceInfo, ReadsTheMachinesFacts) {
  EXPECT_GE(engine::DeviceInfo::ProcessorCount(), 1);
  EXPECT_GT(engine::DeviceInfo::SystemMemorySizeMB(), 0);
  EXPECT_NE(engine::DeviceInfo::DeviceModel(), "");
  EXPECT_NE(engine::DeviceInfo::DeviceName(), "");
  EXPECT_EQ(engine::DeviceInfo::OperatingSystem().rfind("Linux ", 0), 0u);
}

}  // namespace
