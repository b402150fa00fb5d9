#pragma once
// Remembers which of a script's awaited texts have appeared in a log line
// since the watch started (the start of the run). Lines the driver writes
// itself ("script: …") are not counted: they quote the script's own texts.
// Lines may arrive from worker threads.

#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace app::script {

class LogWatch {
 public:
  // Starts listening to the log for the given texts.
  explicit LogWatch(std::vector<std::string> texts);
  ~LogWatch();
  LogWatch(const LogWatch&) = delete;
  LogWatch& operator=(const LogWatch&) = delete;

  // Whether a line containing `text` has been logged; texts not watched are
  // never seen.
  bool Seen(std::string_view text) const;

  // The prefix of the driver's own lines.
  static constexpr std::string_view kOwnPrefix = "script: ";

 private:
  void OnLine(std::string_view line);

  mutable std::mutex mutex_;
  std::vector<std::string> texts_;
  std::vector<bool> seen_;
  int sinkId_ = 0;
};

}  // namespace app::script
