#pragma once
// The installed package's version code, as the platform reports it.

#include "engine/platform/app_info.h"

namespace sdk::vendors {

class VersionCode {
 public:
  static int GetVersionCode() { return engine::AppInfo::VersionCode(); }
};

}  // namespace sdk::vendors
