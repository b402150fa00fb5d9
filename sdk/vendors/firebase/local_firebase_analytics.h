#pragma once
// The local Analytics: what would reach the service is appended to
// analytics.jsonl in the data folder, one JSON object per line:
//   {"t":12.34,"event":"stage_start","params":{"stage":1,"event_sequence":7}}
//   {"t":12.35,"user_property":"traffic_source","value":"Organic"}
//   {"t":12.36,"user_id":"42"}
// "t" is the seconds since start. Names and values are checked against the
// service's published limits; what it would drop is dropped with a warning.

#include <filesystem>
#include <string>

#include "sdk/vendors/firebase/firebase_analytics.h"
#include "sdk/vendors/json_lines_file.h"

namespace sdk::vendors {

class LocalFirebaseAnalytics : public FirebaseAnalytics {
 public:
  static constexpr size_t kMaxEventNameLength = 40;
  static constexpr size_t kMaxParameters = 25;
  static constexpr size_t kMaxParameterNameLength = 40;
  static constexpr size_t kMaxParameterValueLength = 100;
  static constexpr size_t kMaxUserPropertyNameLength = 24;
  static constexpr size_t kMaxUserPropertyValueLength = 36;
  static constexpr size_t kMaxUserIdLength = 256;

  void LogEvent(std::string_view name, const std::vector<Parameter>& parameters) override;
  void SetUserProperty(std::string_view name, std::string_view value) override;
  void SetUserId(std::string_view id) override;

  // The file lines go to (empty when no data folder is set).
  std::filesystem::path FilePath() const { return file_.Path(); }

  // Why the service refuses a name; empty when it takes it.
  static std::string EventNameProblem(std::string_view name);
  static std::string ParameterNameProblem(std::string_view name);
  static std::string UserPropertyNameProblem(std::string_view name);

 private:
  JsonLinesFile file_{"analytics.jsonl"};
};

}  // namespace sdk::vendors
