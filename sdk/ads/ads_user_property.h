#pragma once
// The one analytics user property the ad policy sets ("mediation_config"),
// through the analytics facade's LogFirebaseUserProperty. The start-up points
// it at the facade; until then (and in tests that install nothing) the
// property is written as a debug line "analytics: user property <name> <value>".

#include <functional>
#include <string>

namespace sdk {

class AdsUserProperty {
 public:
  using Sink = std::function<void(const std::string& userProperty, const std::string& value)>;

  // Sets the analytics user property to the value's text.
  static void LogFirebaseUserProperty(const std::string& userProperty, const std::string& value);
  // Installs the facade's operation; empty goes back to the debug line.
  static void Set(Sink sink);
};

}  // namespace sdk
