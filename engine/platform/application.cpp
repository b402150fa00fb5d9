/*
 * Hands out the version text, the identifier and a numeric version code. A non-empty override
 * replaces the compiled-in text, and VersionCode follows it because it goes through Version.
 */
#include "engine/platform/application.h"

#include <sstream>

#ifndef BRICKMILL_VERSION
#define BRICKMILL_VERSION "0.0.0"
#endif

namespace engine {
namespace {
std::string& Override() {
  static std::string version;
  return version;
}
}  // namespace

std::string Application::Version() { return Override().empty() ? std::string(BRICKMILL_VERSION) : Override(); }
void Application::SetVersionForTests(std::string version) { Override() = std::move(version); }

const std::string& Application::Identifier() {
  static const std::string identifier = "com.brickmill.game";
  return identifier;
}

int Application::VersionCode() { return VersionCodeOf(Version()); }

int Application::VersionCodeOf(const std::string& version) {
  std::istringstream in(version);
  std::string part;
  int parts[3] = {0, 0, 0};
  int count = 0;
  while (std::getline(in, part, '.')) {
    if (count == 3 || part.empty() || part.size() > 3 || part.find_first_not_of("0123456789") != std::string::npos)
      return 0;
    parts[count++] = std::stoi(part);
  }
  if (count == 0) return 0;
  return parts[0] * 1'000'000 + parts[1] * 1'000 + parts[2];
}

}  // namespace engine
