#pragma once
// Facts about the running application.

#include <string>

namespace engine {

class Application {
 public:
  // The version text of this build ("1.0.0"), as the store page shows it.
  static std::string Version();
  // Replaces the version text (tests); empty restores the build's.
  static void SetVersionForTests(std::string version);
  // The application identifier (the package name of a phone build).
  static const std::string& Identifier();
  // The installed package's version code: major × 1 000 000 + minor × 1 000 + build.
  static int VersionCode();
  // The version code of a version text ("1.2.3"); 0 when it does not parse.
  static int VersionCodeOf(const std::string& version);
};

}  // namespace engine
