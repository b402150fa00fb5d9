/*
 * Supplies the version text and identifier from strings built on first use, and packs dotted
 * version text into one ordered integer.
 */
#include "engine/platform/app_info.h"

#include <sstream>

namespace engine {

const std::string& AppInfo::Version() {
  static const std::string version = BRICKMILL_VERSION;
  return version;
}

const std::string& AppInfo::Identifier() {
  static const std::string identifier = "com.brickmill.game";
  return identifier;
}

int AppInfo::VersionCode() { return VersionCodeOf(Version()); }

int AppInfo::VersionCodeOf(const std::string& version) {
  std::istringstream in(version);
  std::string part;
  int parts[3] = {0, 0, 0};
  int count = 0;
  while (std::getline(in, part, '.')) {
    if (count == 3 || part.empty() || part.find_first_not_of("0123456789") != std::string::npos || part.size() > 3)
      return 0;
    parts[count++] = std::stoi(part);
  }
  if (count == 0) return 0;
  // At most three digits a part keeps the fields from overlapping: "1.2.3" gives 1002003, and
  // "1.2" gives 1002000 because absent parts stay zero.
  return parts[0] * 1'000'000 + parts[1] * 1'000 + parts[2];
}

}  // namespace engine
