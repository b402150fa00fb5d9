// Every reader of JSON from outside the program refuses texts too deep or too
// large to handle safely, logs why, and answers as it does for malformed text.

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "sdk/services/backend/player_registration.h"
#include "sdk/vendors/adsim/ad_sim_settings.h"
#include "sdk/vendors/appsflyer/apps_flyer.h"
#include "sdk/vendors/firebase/local_firebase_remote_config.h"
#include "support/temp_dir.h"

namespace {

// One text that every reader must refuse, with a name that marks it in failure output.
struct Hostile {
  const char* name;
  std::string text;
};

// Both texts are well-formed JSON and carry the fields of a player reply, so a refusal comes from
// depth or size and not from a syntax error or a missing field.
std::vector<Hostile> HostileTexts() {
  // A value inside an object, as a server would nest it.
  std::string deep = "{\"playerId\":1,\"deviceId\":\"d\",\"name\":\"n\",\"v\":" + std::string(100000, '[') +
                     std::string(100000, ']') + "}";
  // Flat and simple, so nothing but its length of just over 9 MB can trip a reader.
  std::string large = "{\"playerId\":1,\"deviceId\":\"d\",\"name\":\"n\",\"pad\":\"" +
                      std::string(9 * 1024 * 1024, 'p') + "\"}";
  return {{"nested 100 000 deep", deep}, {"9 MB", large}};
}

TEST(OutsideJson, EveryReaderRefusesHostileTextsWithALogLine) {
  for (const Hostile& h : HostileTexts()) {
    SCOPED_TRACE(h.name);
    {
      // Each reader gets its own capture in its own scope, so a line logged by one cannot satisfy
      // the check of the next.
      engine::LogCapture log;
      std::map<std::string, std::string> values;
      std::string error;
      EXPECT_FALSE(sdk::vendors::LocalFirebaseRemoteConfig::ParseValues(h.text, values, error));
      // The output map must stay empty, so that no half-read values reach the caller.
      EXPECT_TRUE(values.empty());
      EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "remote config: refused a JSON text"));
    }
    {
      engine::LogCapture log;
      EXPECT_TRUE(sdk::vendors::AppsFlyer::CallbackStringToDictionary(h.text).empty());
      EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "attribution: refused a JSON text"));
    }
    {
      engine::LogCapture log;
      std::string error;
      EXPECT_FALSE(sdk::vendors::AdSimSettings::Parse(h.text, error));
      EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "adsim: refused a JSON text"));
    }
    {
      engine::LogCapture log;
      EXPECT_FALSE(sdk::PlayerRegistration::ParseReply(h.text));
      EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "backend: refused a JSON text"));
    }
    {
      testsupport::TempDir dir;
      dir.Write("Hostile.json", h.text);
      // The asset root is shared by the whole process. It is saved here and put back at the end of
      // the block, and the checks between are EXPECT, not ASSERT, so a failing one does not skip
      // the restore.
      auto root = engine::Resources::AssetRoot();
      engine::Resources::SetAssetRoot(dir.path());
      engine::LogCapture log;
      EXPECT_FALSE(engine::Resources::LoadJson("Hostile.json"));
      EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "resources: refused a JSON text"));
      engine::Resources::SetAssetRoot(root);
    }
  }
}

}  // namespace
