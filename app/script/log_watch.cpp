/*
 * Marks each watched text once a log line contains it, with the sink filling the flags and Seen
 * reading them under one mutex.
 */
#include "app/script/log_watch.h"

#include <algorithm>

#include "engine/core/log.h"

namespace app::script {

// The sink is added last, when texts_ and seen_ are ready, because lines can arrive at once.
LogWatch::LogWatch(std::vector<std::string> texts) : texts_(std::move(texts)), seen_(texts_.size(), false) {
  sinkId_ = engine::Log::AddSink([this](engine::LogLevel, std::string_view line) { OnLine(line); });
}

LogWatch::~LogWatch() { engine::Log::RemoveSink(sinkId_); }

bool LogWatch::Seen(std::string_view text) const {
  std::lock_guard lock(mutex_);
  auto it = std::find(texts_.begin(), texts_.end(), text);
  return it != texts_.end() && seen_[it - texts_.begin()];
}

void LogWatch::OnLine(std::string_view line) {
  if (line.starts_with(kOwnPrefix)) return;
  std::lock_guard lock(mutex_);
  for (size_t i = 0; i < texts_.size(); ++i)
    if (!seen_[i] && line.find(texts_[i]) != std::string_view::npos) seen_[i] = true;
}

}  // namespace app::script
