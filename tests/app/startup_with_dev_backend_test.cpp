// The game started headless against the development backend registers the
// install and keeps the player id the backend assigned.

#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "support/child_process.h"
#include "support/temp_dir.h"

namespace {

using testsupport::ChildProcess;
using testsupport::RunToEnd;
using testsupport::StoredKeys;

TEST(StartupWithDevBackend, AHeadlessRunStoresThePlayerIdTheBackendAssigned) {
  testsupport::TempDir dir;
  // Port 0 asks the system for a free port, so the real one is known only from the line the
  // backend prints.
  ChildProcess backend({DEV_BACKEND_BINARY, "--port", "0", "--db", ":memory:"});
  ASSERT_TRUE(backend.Started());
  // The first capture group is the whole address with its port and is passed on as the backend
  // URL.
  std::smatch listening = backend.WaitForLine(std::regex(R"(listening on (http://127\.0\.0\.1:\d+))"), 10);
  ASSERT_FALSE(listening.empty()) << "the development backend did not start";
  std::string url = listening[1];

  std::string log = RunToEnd(std::string(BRICKMILL_BINARY) + " --headless --realtime --seconds 15 --backend-url " + url +
                        " --data-dir '" + dir.path().string() + "'");
  // The backend's own log gives the assigned id, a source independent of the game's store it is
  // compared with.
  std::smatch registered = backend.WaitForLine(std::regex(R"(POST /v3/games/players -> 200 \(player (\d+)\))"), 5);
  ASSERT_FALSE(registered.empty()) << log;

  auto keys = StoredKeys(dir.path());
  EXPECT_EQ(keys["quorbel_player_id"], registered[1].str()) << log;
  EXPECT_EQ(keys["quorbel_player_name"], "Player" + registered[1].str());
  EXPECT_NE(log.find("QexInit TRAVIK service report player success"), std::string::npos) << log;
  // The services started in their order.
  size_t at = 0;
  for (const char* line : {"QexInit Firebase: Initialize Success", "QexInit Firebase: Initialize component",
                           "QexInit InitMainMediation", "QexInit AF ", "QexInit TRAVIK service ",
                           "QexInit TRAVIK service ready"}) {
    // Each search starts at the previous hit, not after it, so the last two names, one the
    // beginning of the other, may match the same line.
    size_t next = log.find(line, at);
    EXPECT_NE(next, std::string::npos) << line;
    // After a miss the position stays, so the remaining names are still checked from the last one
    // found.
    if (next != std::string::npos) at = next;
  }
}

}  // namespace
