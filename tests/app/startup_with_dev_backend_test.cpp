// The game started headless against the development backend registers the
// install and keeps the player id the backend assigned.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "support/temp_dir.h"

extern char** environ;

namespace {

// A program started with its standard output on a pipe; stopped when the object goes.
class ChildProcess {
 public:
  // If the pipe or the spawn fails, pid_ stays or becomes -1, which Started() reports and the
  // destructor respects.
  explicit ChildProcess(std::vector<std::string> args) {
    int fds[2];
    if (pipe(fds) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // These actions run in the child: its standard output becomes the write end of the pipe, and
    // the read end, which it does not need, is closed.
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    std::vector<char*> argv;
    // The pointers refer to the strings in `args`, which is a by-value parameter and so outlives
    // the spawn call; the list must end in a null pointer.
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    // posix_spawn does not search PATH, so the first argument has to be a path to the program.
    if (posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    out_ = fds[0];
    // Without this, read() in WaitForLine could block past the deadline when the child prints
    // nothing.
    fcntl(out_, F_SETFL, O_NONBLOCK);
  }
  ~ChildProcess() {
    // The guard matters: kill with a pid of -1 would signal every process this user may signal.
    // The waitpid afterwards reaps the child so that no zombie is left.
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
    if (out_ >= 0) close(out_);
  }

  bool Started() const { return pid_ > 0; }

  // Reads output until a line matches `pattern` or `seconds` pass; the match, or empty.
  std::smatch WaitForLine(const std::regex& pattern, double seconds) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < deadline) {
      size_t end;
      // Finishes the buffered lines before reading more. On a match the rest stays in buffer_ for
      // the next call, while lines already passed over are not searched again.
      while ((end = buffer_.find('\n')) != std::string::npos) {
        lines_.push_back(buffer_.substr(0, end));
        buffer_.erase(0, end + 1);
        std::smatch match;
        // The match holds iterators into the string stored in lines_, not a copy, so take the text
        // out of it before calling WaitForLine again or destroying this object.
        if (std::regex_search(lines_.back(), match, pattern)) return match;
      }
      pollfd fd{out_, POLLIN, 0};
      // Waits at most 50 ms, so the deadline is checked regularly even while the child is silent.
      poll(&fd, 1, 50);
      char chunk[4096];
      ssize_t n = read(out_, chunk, sizeof chunk);
      if (n > 0) buffer_.append(chunk, static_cast<size_t>(n));
    }
    return {};
  }

 private:
  pid_t pid_ = -1;
  int out_ = -1;
  std::string buffer_;
  std::vector<std::string> lines_;
};

// Runs a program to its end; its standard output.
std::string RunToEnd(const std::string& command) {
  std::string output;
  // popen hands the command to a shell, so callers must quote paths themselves; if it fails, the
  // result is an empty string.
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char chunk[4096];
    while (size_t n = fread(chunk, 1, sizeof chunk, pipe)) output.append(chunk, n);
    pclose(pipe);
  }
  return output;
}

// Every store key of a data folder, from --dump-prefs.
std::map<std::string, std::string> StoredKeys(const std::filesystem::path& dataDir) {
  std::map<std::string, std::string> keys;
  std::istringstream lines(RunToEnd(std::string(BRICKMILL_BINARY) + " --dump-prefs --data-dir '" + dataDir.string() + "'"));
  for (std::string line; std::getline(lines, line);) {
    // The key ends at the first tab and the value starts after the second, so a line of `level`,
    // tab, `x`, tab, `3` stores "3" under "level". With no tab at all, a + 1 wraps to 0, the
    // second search finds nothing either, and the line is skipped.
    size_t a = line.find('\t'), b = line.find('\t', a + 1);
    if (a != std::string::npos && b != std::string::npos) keys[line.substr(0, a)] = line.substr(b + 1);
  }
  return keys;
}

TEST(StartupWithDevBackend, AHeadlessRunStoresThePlayerIdTheBackendAssigned) {
  testsupport::TempDir dir;
  // Port 0 lets the system pick a free port, which is why the address has to be read from the
  // backend's output.
  ChildProcess backend({DEV_BACKEND_BINARY, "--port", "0", "--db", ":memory:"});
  ASSERT_TRUE(backend.Started());
  std::smatch listening = backend.WaitForLine(std::regex(R"(listening on (http://127\.0\.0\.1:\d+))"), 10);
  ASSERT_FALSE(listening.empty()) << "the development backend did not start";
  std::string url = listening[1];

  // Blocks until the game has exited. The backend's request lines wait in its pipe meanwhile, and
  // the stored keys are read only after the game is done with the folder.
  std::string log = RunToEnd(std::string(BRICKMILL_BINARY) + " --headless --realtime --seconds 15 --backend-url " + url +
                        " --data-dir '" + dir.path().string() + "'");
  std::smatch registered = backend.WaitForLine(std::regex(R"(POST /v3/games/players -> 200 \(player (\d+)\))"), 5);
  ASSERT_FALSE(registered.empty()) << log;

  auto keys = StoredKeys(dir.path());
  // A missing key reads as an empty string through operator[], so this fails with a plain
  // mismatch.
  EXPECT_EQ(keys["quorbel_player_id"], registered[1].str()) << log;
  EXPECT_EQ(keys["quorbel_player_name"], "Player" + registered[1].str());
  EXPECT_NE(log.find("QexInit TRAVIK service report player success"), std::string::npos) << log;
  // The services started in their order.
  size_t at = 0;
  for (const char* line : {"QexInit Firebase: Initialize Success", "QexInit Firebase: Initialize component",
                           "QexInit InitMainMediation", "QexInit AF ", "QexInit TRAVIK service ",
                           "QexInit TRAVIK service ready"}) {
    // Each search begins where the previous phrase was found, which enforces the order. It does
    // not step past that phrase, so one line can satisfy both "TRAVIK service " entries. After a
    // miss `at` stays put and the remaining phrases are still checked.
    size_t next = log.find(line, at);
    EXPECT_NE(next, std::string::npos) << line;
    if (next != std::string::npos) at = next;
  }
}

}  // namespace
