#pragma once
// A retention reporter that remembers every call, in order.

#include <map>
#include <string>
#include <vector>

#include "sdk/services/stored_state/retention_reporter.h"

namespace testing_support {

class RecordingReporter : public sdk::RetentionReporter {
 public:
  struct Call {
    std::string kind;  // "property" or "event"
    std::string name;
    std::string value;                          // property value
    std::map<std::string, std::string> params;  // event parameters
  };

  void SetUserProperty(const std::string& name, const std::string& value) override {
    calls.push_back({"property", name, value, {}});
  }
  void SendAppsFlyerEvent(const std::string& name, const std::map<std::string, std::string>& params) override {
    calls.push_back({"event", name, "", params});
  }
  std::string AppsFlyerId() override { return appsFlyerId; }

  // The last value set for a property, or "<unset>".
  std::string Property(const std::string& name) const {
    std::string value = "<unset>";
    for (auto& c : calls)
      if (c.kind == "property" && c.name == name) value = c.value;
    return value;
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (auto& c : calls) names.push_back(c.kind + ":" + c.name);
    return names;
  }

  std::vector<Call> calls;
  std::string appsFlyerId = "default";
};

}  // namespace testing_support
