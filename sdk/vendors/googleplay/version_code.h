#pragma once
// The installed package's version code, as the platform reports it.

#include "engine/platform/application.h"

namespace sdk::vendors {

class VersionCode {
 public:
  static int GetVersionCode() { return engine::Application::VersionCode(); }
};

}  // namespace sdk::vendors
