// One install keeps one identity: the real game started again and again on
// one data folder, offline, against a backend that fails or answers what is
// not JSON, with registration switched off, killed just after the identity
// was made, and at last registered; the store and analytics.jsonl read back
// after every start.

#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/game_process.h"
#include "support/local_http_server.h"
#include "support/temp_dir.h"

namespace {

using testsupport::DumpPrefs;
using testsupport::GameRun;
using testsupport::PrefOf;
using testsupport::RunGame;

enum class Backend { Offline, Error500, NotJson, Registers };

struct Start {
  Backend backend;
  bool registrationOff = false;
  std::string killAt = "";  // the log text to kill the start at; none: it runs its script to the end
};

struct StartSequence {
  std::string name;
  std::vector<Start> starts;
  // The player id the last start leaves (-1: not registered) and whether its
  // identity comes from the backend's reply.
  int finalPlayerId;
};

void PrintTo(const StartSequence& s, std::ostream* out) { *out << s.name; }

const char* kReply = R"({"playerId": 42, "deviceId": "backend-device-42", "name": "Player42"})";

// The last user id the run set on the services, from the lines of
// analytics.jsonl after the first `skip`.
std::string UserIdSet(const testsupport::TempDir& dir, size_t skip) {
  std::vector<std::string> lines = dir.Lines("data/analytics.jsonl");
  std::string id;
  for (size_t i = skip; i < lines.size(); ++i) {
    nlohmann::json line = nlohmann::json::parse(lines[i], nullptr, false);
    if (line.is_object() && line.contains("user_id") && line["user_id"].is_string()) id = line["user_id"];
  }
  return id;
}

class IdentityAcrossStarts : public testing::TestWithParam<StartSequence> {};

TEST_P(IdentityAcrossStarts, KeepsOneLocalIdDeviceIdAndUserId) {
  const StartSequence& sequence = GetParam();
  std::atomic<Backend> mode{Backend::Offline};
  testsupport::LocalHttpServer server;
  server.server().Post("/v3/games/players", [&](const httplib::Request&, httplib::Response& response) {
    switch (mode.load()) {
      case Backend::Error500: response.status = 500; break;
      case Backend::NotJson: response.set_content("<html>gateway</html>", "text/html"); break;
      default: response.set_content(kReply, "application/json");
    }
  });
  server.Start();

  testsupport::TempDir dir;
  const std::string data = (dir.path() / "data").string();
  const std::string off = dir.Write("off.json", R"({"rc_report_player": false})").string();
  // The identity is settled once start-up has gone past the game services.
  const std::string script = dir.Write("start.script",
                                       "wait-until log \"QexInit TRAVIK service ready\" 600\nwait 1\nquit\n")
                                 .string();
  const std::string scriptKnown =
      dir.Write("known.script", "wait-until log \"game service ready\" 600\nwait 1\nquit\n").string();
  const std::string scriptOff =
      dir.Write("off.script", "wait-until log \"Game service NO report server\" 600\nwait 1\nquit\n").string();

  std::string localId, deviceId, advertisingId;
  bool registered = false, local = false;
  for (size_t i = 0; i < sequence.starts.size(); ++i) {
    const Start& start = sequence.starts[i];
    SCOPED_TRACE("start " + std::to_string(i + 1));
    mode = start.backend;
    const bool known = registered || local;
    std::vector<std::string> args = {"--headless", "--seed", "1", "--data-dir", data, "--pref",
                                     "check_first_privacy=int:1", "--script",
                                     known ? scriptKnown : (start.registrationOff ? scriptOff : script)};
    if (start.backend == Backend::Offline) args.push_back("--offline");
    else args.insert(args.end(), {"--backend-url", server.url()});
    if (start.registrationOff) args.insert(args.end(), {"--remote-config", off});
    const size_t analyticsBefore = dir.Lines("data/analytics.jsonl").size();
    GameRun run = RunGame(args, start.killAt);
    if (start.killAt.empty()) ASSERT_EQ(run.exitCode, 0) << run.Tail();
    else ASSERT_TRUE(run.killed) << run.Tail();

    auto prefs = DumpPrefs(data);
    const std::string nowLocal = PrefOf(prefs, "quorbel_player_id_local");
    const std::string nowDevice = PrefOf(prefs, "quorbel_device_id");
    const std::string userId = UserIdSet(dir, analyticsBefore);
    // Nothing replaces the advertising id: the platform's, once asked for.
    if (advertisingId.empty()) advertisingId = PrefOf(prefs, "quorbel_advertising_id");
    EXPECT_EQ(PrefOf(prefs, "quorbel_advertising_id"), advertisingId);
    if (!known && start.backend == Backend::Registers && !start.registrationOff) {
      // Registration replaces the player id, the device id, the name and the
      // user id; the local id stays for good.
      registered = true;
      EXPECT_EQ(PrefOf(prefs, "quorbel_player_id"), "42");
      EXPECT_EQ(nowDevice, "backend-device-42");
      EXPECT_EQ(PrefOf(prefs, "quorbel_player_name"), "Player42");
      EXPECT_EQ(userId, "42");
      if (!localId.empty()) EXPECT_EQ(nowLocal, localId);
      deviceId = nowDevice;
      continue;
    }
    ASSERT_FALSE(nowLocal.empty()) << run.Tail();
    if (localId.empty()) {
      localId = nowLocal;
      deviceId = nowDevice;
    }
    EXPECT_EQ(nowLocal, localId) << "a second local id for one install";
    EXPECT_EQ(nowDevice, deviceId);
    if (!known && start.killAt.empty()) EXPECT_EQ(userId, localId);
    if (start.registrationOff && !known) {
      local = true;
      EXPECT_EQ(PrefOf(prefs, "quorbel_player_id"), "0");
      EXPECT_EQ(PrefOf(prefs, "quorbel_player_name"), "User#" + localId);
    }
  }
  auto prefs = DumpPrefs(data);
  const std::string playerId = PrefOf(prefs, "quorbel_player_id");
  EXPECT_EQ(playerId.empty() ? -1 : std::stoi(playerId), sequence.finalPlayerId);
}

const StartSequence kSequences[] = {
    {"FailedRegistrationsThenOne",
     // The first start is killed the moment its fallback identity is logged:
     // what analytics was told is what the store holds.
     {{Backend::Offline, false, "QuorbelPlayerPrefs.PlayerIDLocal = "},
      {Backend::Error500},
      {Backend::NotJson},
      {Backend::Offline},
      {Backend::Registers},
      {Backend::Offline}},
     42},
    // (Registration is switched off by the remote configuration, which an
    // offline start does not fetch.) Registration off gives a local identity for good: a later start with
    // it on and a backend that would register does not.
    {"RegistrationOff", {{Backend::Error500, true}, {Backend::Offline, true}, {Backend::Registers}}, 0},
};

INSTANTIATE_TEST_SUITE_P(Starts, IdentityAcrossStarts, testing::ValuesIn(kSequences),
                         [](const auto& info) { return info.param.name; });

}  // namespace
