/*
 * Passes analytics calls to one reporter, held in a slot that belongs to the current service set.
 * The slot starts with a reporter that only logs, and installing null puts such a one back, so
 * callers need no null check.
 */
#include "sdk/services/stored_state/retention_reporter.h"

#include "engine/core/log.h"
#include "sdk/services/utilities/service_set.h"

namespace sdk {
namespace {

class QuietReporter : public RetentionReporter {
 public:
  void SetUserProperty(const std::string& name, const std::string& value) override {
    engine::Log::Debug("stored_state: user property " + name + " = " + value + " (no analytics attached)");
  }
  void SendAppsFlyerEvent(const std::string& name, const std::map<std::string, std::string>& params) override {
    std::string text;
    for (auto& [key, value] : params) text += (text.empty() ? "" : ", ") + key + "=" + value;
    engine::Log::Debug("stored_state: AppsFlyer event " + name + " {" + text + "} (no analytics attached)");
  }
};

struct ReporterSlot {
  std::shared_ptr<RetentionReporter> reporter = std::make_shared<QuietReporter>();
};

std::shared_ptr<RetentionReporter>& Slot() { return ServiceSet::Current().Get<ReporterSlot>().reporter; }

}  // namespace

// The reference shares no ownership: a later Install may destroy the reporter behind it, so fetch
// it again for each use.
RetentionReporter& RetentionReporter::Current() { return *Slot(); }

void RetentionReporter::Install(std::shared_ptr<RetentionReporter> reporter) {
  Slot() = reporter ? std::move(reporter) : std::make_shared<QuietReporter>();
}

}  // namespace sdk
