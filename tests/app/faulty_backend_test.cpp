// The game played headless against a local backend that misbehaves in every
// way a real one can: it hangs, drips a byte at a time, fails with 500,
// answers malformed, oversized or deeply nested bodies. Every request of the
// run (registration, event list, ad configuration, audience rules, remote
// configuration) gets the fault. The game must play its levels, end on its
// own, keep what was stored before, and log replies only in part.

#include <sys/wait.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <map>
#include <sstream>
#include <string>
#include <thread>

#include "support/local_http_server.h"
#include "support/temp_dir.h"

namespace {

enum class Fault { Hang, Drip, ServerError, Malformed, Oversized, Deep };

struct FaultCase {
  const char* name;
  Fault fault;
  const char* handled;  // a line showing the game met the fault, if it can before the run ends
  // Requests the backend sees: a request left hanging holds back the start-up
  // steps that follow it, while the game plays on.
  int requests;
};

// A backend whose every answer is `fault`; waits end when it is stopped.
class FaultyBackend {
 public:
  explicit FaultyBackend(Fault fault) {
    auto handler = [this, fault](const httplib::Request&, httplib::Response& r) {
      ++requests;
      Answer(fault, r);
    };
    server_.server().Get(".*", handler);
    server_.server().Post(".*", handler);
    server_.Start();
  }
  ~FaultyBackend() {
    stopping_ = true;
    server_.Stop();
  }
  std::string url() const { return server_.url(); }

  std::atomic<int> requests{0};

 private:
  void Answer(Fault fault, httplib::Response& r) {
    switch (fault) {
      case Fault::Hang:
        for (int i = 0; i < 1200 && !stopping_; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
        r.status = 200;
        r.set_content("{}", "application/json");
        break;
      case Fault::Drip:
        r.set_chunked_content_provider("application/json", [this](size_t, httplib::DataSink& sink) {
          std::this_thread::sleep_for(std::chrono::milliseconds(200));
          return !stopping_ && sink.write("[", 1);
        });
        break;
      case Fault::ServerError:
        r.status = 500;
        r.set_content("Internal Server Error", "text/plain");
        break;
      case Fault::Malformed:
        r.status = 200;
        r.set_content("{\"playerId\": 12, \"deviceId\": \"d\", \"name\": ", "application/json");
        break;
      case Fault::Oversized: {
        // Beyond what the client accepts: 40 MB of a JSON string.
        constexpr size_t kBytes = 40u * 1024u * 1024u;
        r.set_content_provider(kBytes, "application/json", [this](size_t offset, size_t length, httplib::DataSink& sink) {
          static const std::string chunk(64 * 1024, 'x');
          size_t n = std::min(length, chunk.size());
          if (offset == 0) return sink.write("\"", 1);
          return !stopping_ && sink.write(chunk.data(), n);
        });
        break;
      }
      case Fault::Deep:
        r.status = 200;
        r.set_content("{\"playerId\": 12, \"deviceId\": \"d\", \"name\": \"n\", \"events\": " + std::string(200000, '[') +
                          std::string(200000, ']') + "}",
                      "application/json");
        break;
    }
  }

  testsupport::LocalHttpServer server_;
  std::atomic<bool> stopping_{false};
};

struct GameRun {
  int exitCode = -1;
  std::string output;
};

// Runs the game to its end, or kills it after `limitSeconds`.
GameRun RunGame(const std::string& arguments, int limitSeconds) {
  GameRun run;
  std::string command = "timeout -s KILL " + std::to_string(limitSeconds) + " " + BRICKMILL_BINARY + " " + arguments + " 2>&1";
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char chunk[4096];
    while (size_t n = fread(chunk, 1, sizeof chunk, pipe)) run.output.append(chunk, n);
    int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  return run;
}

std::map<std::string, std::string> StoredKeys(const std::filesystem::path& dataDir) {
  std::map<std::string, std::string> keys;
  std::istringstream lines(RunGame("--dump-prefs --data-dir '" + dataDir.string() + "'", 60).output);
  for (std::string line; std::getline(lines, line);) {
    size_t a = line.find('\t'), b = line.find('\t', a + 1);
    if (a != std::string::npos && b != std::string::npos) keys[line.substr(0, a)] = line.substr(b + 1);
  }
  return keys;
}

class FaultyBackendRun : public testing::TestWithParam<FaultCase> {};

TEST_P(FaultyBackendRun, TheGamePlaysOnAndKeepsWhatWasStored) {
  testsupport::TempDir dir;
  std::string data = " --data-dir '" + dir.path().string() + "' --seed 1";
  // Progress from an earlier, offline session.
  GameRun earlier = RunGame("--headless --autoplay --levels 1 --offline" + data, 120);
  ASSERT_EQ(earlier.exitCode, 0) << earlier.output.substr(0, 4000);
  auto before = StoredKeys(dir.path());
  ASSERT_EQ(before["level"], "1");

  FaultyBackend backend(GetParam().fault);
  GameRun run = RunGame("--headless --autoplay --levels 2 --backend-url " + backend.url() + " --remote-config " +
                        backend.url() + "/config.json" + data,
                    180);
  EXPECT_EQ(run.exitCode, 0) << "the run did not end on its own";
  EXPECT_GE(backend.requests, GetParam().requests);
  if (GetParam().handled) EXPECT_NE(run.output.find(GetParam().handled), std::string::npos) << GetParam().handled;
  std::istringstream lines(run.output);
  for (std::string line; std::getline(lines, line);)
    ASSERT_LT(line.size(), 4096u) << "a reply logged in full: " << line.substr(0, 200);

  auto after = StoredKeys(dir.path());
  EXPECT_EQ(after["level"], "3") << "two more levels played and stored";
  EXPECT_GE(std::stof(after["dollar"]), std::stof(before["dollar"])) << "money kept";
  for (auto& entry : std::filesystem::directory_iterator(dir.path()))
    EXPECT_EQ(entry.path().filename().string().find("unreadable"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Faults, FaultyBackendRun,
                         testing::Values(FaultCase{"Hangs", Fault::Hang, nullptr, 1},
                                         FaultCase{"Drips", Fault::Drip, nullptr, 1},
                                         FaultCase{"Fails500", Fault::ServerError, "ReportPlayerTask 500", 4},
                                         FaultCase{"Malformed", Fault::Malformed, "the registration reply is unusable", 4},
                                         FaultCase{"Oversized", Fault::Oversized, "response larger than", 4},
                                         FaultCase{"Deep", Fault::Deep, "refused a JSON text nested deeper", 4}),
                         [](const testing::TestParamInfo<FaultCase>& info) { return std::string(info.param.name); });

}  // namespace
