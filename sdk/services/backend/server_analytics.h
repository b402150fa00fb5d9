#pragma once
// Whether the game services have given this install an identity, from the
// backend or a local one.

#include "sdk/services/utilities/singleton.h"

namespace sdk {

class ServerAnalytics : public SingletonObject<ServerAnalytics> {
 public:
  bool isGameServicesInitialized = false;
};

}  // namespace sdk
