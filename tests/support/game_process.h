#pragma once
// The real game executable as a separate process: run it to its end, or kill
// it with SIGKILL the moment a log line appears, and read back what its store
// holds with --dump-prefs. For tests of what survives reloads, kills and
// restarts on one data folder.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace testsupport {

struct GameRun {
  int exitCode = -1;    // the exit status; -1 when the process did not exit by itself
  bool killed = false;  // the kill line appeared and the process was killed there
  bool timedOut = false;
  std::string output;  // standard output and error, interleaved

  bool Logged(const std::string& text) const { return output.find(text) != std::string::npos; }
  std::string Tail(size_t chars = 4000) const {
    return output.substr(output.size() > chars ? output.size() - chars : 0);
  }
};

// Runs the game with `args`. With `killAt`, the process gets SIGKILL as soon
// as a line containing that text is read from it (with `killAfter`, the
// first such line after one containing `killAfter`).
inline GameRun RunGame(const std::vector<std::string>& args, const std::string& killAt = {},
                       const std::string& killAfter = {}, double timeoutSeconds = 120) {
  GameRun run;
  int fds[2];
  if (pipe(fds) != 0) return run;
  const std::string exe = BRICKMILL_BINARY;
  pid_t pid = fork();
  if (pid == 0) {
    dup2(fds[1], STDOUT_FILENO);
    dup2(fds[1], STDERR_FILENO);
    close(fds[0]);
    close(fds[1]);
    std::vector<char*> argv{const_cast<char*>(exe.c_str())};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(exe.c_str(), argv.data());
    _exit(127);
  }
  close(fds[1]);
  if (pid < 0) {
    close(fds[0]);
    return run;
  }
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeoutSeconds);
  size_t lineStart = 0;  // the first line not yet looked at
  bool armed = killAfter.empty();
  char buffer[8192];
  for (;;) {
    pollfd p{fds[0], POLLIN, 0};
    if (poll(&p, 1, 100) > 0) {
      ssize_t n = read(fds[0], buffer, sizeof buffer);
      if (n <= 0) break;
      run.output.append(buffer, static_cast<size_t>(n));
      for (size_t end; !killAt.empty() && !run.killed && (end = run.output.find('\n', lineStart)) != std::string::npos;
           lineStart = end + 1) {
        std::string_view line = std::string_view(run.output).substr(lineStart, end - lineStart);
        if (armed && line.find(killAt) != std::string_view::npos) {
          kill(pid, SIGKILL);
          run.killed = true;
        }
        if (!armed && line.find(killAfter) != std::string_view::npos) armed = true;
      }
    }
    if (std::chrono::steady_clock::now() > deadline) {
      kill(pid, SIGKILL);
      run.timedOut = true;
    }
  }
  close(fds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  if (WIFEXITED(status)) run.exitCode = WEXITSTATUS(status);
  return run;
}

// key -> value of every store key, as --dump-prefs prints them.
inline std::map<std::string, std::string> DumpPrefs(const std::filesystem::path& dataDir) {
  GameRun dump = RunGame({"--dump-prefs", "--data-dir", dataDir.string()});
  std::map<std::string, std::string> prefs;
  size_t start = 0;
  while (start < dump.output.size()) {
    size_t end = dump.output.find('\n', start);
    if (end == std::string::npos) end = dump.output.size();
    std::string line = dump.output.substr(start, end - start);
    size_t tab1 = line.find('\t');
    size_t tab2 = tab1 == std::string::npos ? std::string::npos : line.find('\t', tab1 + 1);
    if (tab2 != std::string::npos) prefs[line.substr(0, tab1)] = line.substr(tab2 + 1);
    start = end + 1;
  }
  return prefs;
}

// The value of `key`, or "" when the store has none.
inline std::string PrefOf(const std::map<std::string, std::string>& prefs, const std::string& key) {
  auto it = prefs.find(key);
  return it == prefs.end() ? std::string() : it->second;
}

}  // namespace testsupport
