#include "engine/platform/application.h"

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

}  // namespace engine
