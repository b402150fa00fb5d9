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
};

}  // namespace engine
