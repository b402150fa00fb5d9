#pragma once
// Facts about the running application: its version and its identifier.

#include <string>

namespace engine {

class AppInfo {
 public:
  // The build's version text ("1.0.0").
  static const std::string& Version();
  // The application identifier (the package name of a phone build).
  static const std::string& Identifier();
  // The installed package's version code: major × 1 000 000 + minor × 1 000 + build.
  static int VersionCode();
  // The version code of a version text ("1.2.3"); 0 when it does not parse.
  static int VersionCodeOf(const std::string& version);
};

}  // namespace engine
