#pragma once
// The log facade: every failure and progress line of the system goes through
// here. Lines go to standard output prefixed by their level; tests attach a
// LogCapture to assert the system's own texts.

#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Debug, Warning, Error };

// Name of a level as printed in front of a line ("debug", "warning", "error").
const char* LogLevelName(LogLevel level);

class Log {
 public:
  using Sink = std::function<void(LogLevel, std::string_view)>;

  static void Debug(std::string_view text);
  static void Warning(std::string_view text);
  static void Error(std::string_view text);
  static void Write(LogLevel level, std::string_view text);

  // Extra receivers of every line; returns an id for RemoveSink.
  static int AddSink(Sink sink);
  static void RemoveSink(int id);

  // The console sink can be silenced (tests keep the output readable) and
  // switched on again; it is on by default.
  static void SetConsoleEnabled(bool enabled);
  static bool ConsoleEnabled();
  // Lines below this level are not printed to the console (sinks still get them).
  static void SetConsoleLevel(LogLevel level);
};

// Records every line written while it lives. Thread-safe: vendor stand-ins may
// log from worker threads.
class LogCapture {
 public:
  struct Line {
    LogLevel level;
    std::string text;
  };

  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::vector<Line> Lines() const;
  // Whether a line containing `text` was logged (at any level, or at `level`).
  bool Contains(std::string_view text) const;
  bool Contains(LogLevel level, std::string_view text) const;
  // How many lines contain `text`.
  int Count(std::string_view text) const;
  // Index of the first line containing `text`, or -1.
  int IndexOf(std::string_view text) const;
  void Clear();

 private:
  mutable std::mutex mutex_;
  std::vector<Line> lines_;
  int sinkId_;
};

}  // namespace engine
