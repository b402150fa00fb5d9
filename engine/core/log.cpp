/*
 * Passes each log line to the console and to the registered sinks, using one process-wide state
 * guarded by a mutex. LogCapture is itself such a sink: it registers on construction, unregisters
 * on destruction, and keeps its lines under a mutex of its own.
 */
#include "engine/core/log.h"

#include <cstdio>
#include <map>

namespace engine {
namespace {

struct LogState {
  std::mutex mutex;
  std::map<int, Log::Sink> sinks;
  int nextId = 1;
  bool console = true;
  LogLevel consoleLevel = LogLevel::Debug;
};

LogState& State() {
  // Built on first use, so logging also works while other globals are still being initialized.
  static LogState state;
  return state;
}

}  // namespace

const char* LogLevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Debug: return "debug";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "debug";
}

void Log::Debug(std::string_view text) { Write(LogLevel::Debug, text); }
void Log::Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }

void Log::Write(LogLevel level, std::string_view text) {
  auto& state = State();
  // The sinks are copied under the lock and called after it is released, so a sink may itself log
  // or add and remove sinks without deadlocking.
  std::vector<Sink> sinks;
  bool console;
  {
    std::lock_guard lock(state.mutex);
    // Relies on LogLevel being declared in rising order: with the level at Warning (1), Debug (0)
    // is not printed.
    console = state.console && level >= state.consoleLevel;
    sinks.reserve(state.sinks.size());
    for (auto& [id, sink] : state.sinks) sinks.push_back(sink);
  }
  if (console) {
    // A string_view need not end in a null character, so the length is passed explicitly.
    std::printf("%s: %.*s\n", LogLevelName(level), static_cast<int>(text.size()), text.data());
    std::fflush(stdout);
  }
  for (auto& sink : sinks) sink(level, text);
}

int Log::AddSink(Sink sink) {
  auto& state = State();
  std::lock_guard lock(state.mutex);
  // Ids only grow, and the map is ordered by id, so sinks run in the order they were added.
  int id = state.nextId++;
  state.sinks.emplace(id, std::move(sink));
  return id;
}

void Log::RemoveSink(int id) {
  auto& state = State();
  std::lock_guard lock(state.mutex);
  state.sinks.erase(id);
}

void Log::SetConsoleEnabled(bool enabled) {
  auto& state = State();
  std::lock_guard lock(state.mutex);
  state.console = enabled;
}

bool Log::ConsoleEnabled() {
  auto& state = State();
  std::lock_guard lock(state.mutex);
  return state.console;
}

void Log::SetConsoleLevel(LogLevel level) {
  auto& state = State();
  std::lock_guard lock(state.mutex);
  state.consoleLevel = level;
}

LogCapture::LogCapture() {
  sinkId_ = Log::AddSink([this](LogLevel level, std::string_view text) {
    std::lock_guard lock(mutex_);
    // The text is copied because the view is only good for the duration of the call.
    lines_.push_back({level, std::string(text)});
  });
}

LogCapture::~LogCapture() { Log::RemoveSink(sinkId_); }

std::vector<LogCapture::Line> LogCapture::Lines() const {
  std::lock_guard lock(mutex_);
  return lines_;
}

// Takes no lock here: IndexOf locks mutex_, which is not recursive.
bool LogCapture::Contains(std::string_view text) const { return IndexOf(text) >= 0; }

bool LogCapture::Contains(LogLevel level, std::string_view text) const {
  std::lock_guard lock(mutex_);
  for (auto& line : lines_)
    if (line.level == level && line.text.find(text) != std::string::npos) return true;
  return false;
}

int LogCapture::Count(std::string_view text) const {
  std::lock_guard lock(mutex_);
  int n = 0;
  // Counts lines, not occurrences: a line holding the text twice adds one.
  for (auto& line : lines_)
    if (line.text.find(text) != std::string::npos) ++n;
  return n;
}

int LogCapture::IndexOf(std::string_view text) const {
  std::lock_guard lock(mutex_);
  for (size_t i = 0; i < lines_.size(); ++i)
    if (lines_[i].text.find(text) != std::string::npos) return static_cast<int>(i);
  return -1;
}

void LogCapture::Clear() {
  std::lock_guard lock(mutex_);
  lines_.clear();
}

}  // namespace engine
