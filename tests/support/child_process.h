#pragma once
// Programs run from a test: one started with its standard output on a pipe
// and read line by line, one run to its end, and the game's store read back
// through --dump-prefs.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace testsupport {

// A program started with its standard output on a pipe; stopped when the object goes.
class ChildProcess {
 public:
  explicit ChildProcess(std::vector<std::string> args) {
    int fds[2];
    if (pipe(fds) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    if (posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    out_ = fds[0];
    fcntl(out_, F_SETFL, O_NONBLOCK);
  }
  ~ChildProcess() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
    if (out_ >= 0) close(out_);
  }

  bool Started() const { return pid_ > 0; }
  // Sends `signal` (SIGSTOP holds it still, SIGCONT lets it go on).
  void Signal(int signal) const {
    if (pid_ > 0) kill(pid_, signal);
  }
  // Waits for the program to end, reading its output; its exit code, or -1
  // when it was killed or `seconds` passed.
  int Wait(double seconds) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (pid_ > 0 && std::chrono::steady_clock::now() < deadline) {
      WaitForLine(std::regex("$^"), 0.05);
      int status = 0;
      if (waitpid(pid_, &status, WNOHANG) == pid_) {
        pid_ = -1;
        WaitForLine(std::regex("$^"), 0.2);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
      }
    }
    return -1;
  }
  // Every line read so far.
  const std::vector<std::string>& Lines() const { return lines_; }

  // Reads output until a line matches `pattern` or `seconds` pass; the match, or empty.
  std::smatch WaitForLine(const std::regex& pattern, double seconds) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < deadline) {
      size_t end;
      while ((end = buffer_.find('\n')) != std::string::npos) {
        lines_.push_back(buffer_.substr(0, end));
        buffer_.erase(0, end + 1);
        std::smatch match;
        if (std::regex_search(lines_.back(), match, pattern)) return match;
      }
      pollfd fd{out_, POLLIN, 0};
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
inline std::string RunToEnd(const std::string& command) {
  std::string output;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char chunk[4096];
    while (size_t n = fread(chunk, 1, sizeof chunk, pipe)) output.append(chunk, n);
    pclose(pipe);
  }
  return output;
}

// Every store key of a data folder, from --dump-prefs.
inline std::map<std::string, std::string> StoredKeys(const std::filesystem::path& dataDir) {
  std::map<std::string, std::string> keys;
  std::istringstream lines(RunToEnd(std::string(BRICKMILL_BINARY) + " --dump-prefs --data-dir '" + dataDir.string() + "'"));
  for (std::string line; std::getline(lines, line);) {
    size_t a = line.find('\t'), b = line.find('\t', a + 1);
    if (a != std::string::npos && b != std::string::npos) keys[line.substr(0, a)] = line.substr(b + 1);
  }
  return keys;
}

}  // namespace testsupport
