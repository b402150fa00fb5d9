#pragma once
// A remote number read as the ad policy reads its switches: the double cut
// toward zero to an int (held to the int range).

#include <algorithm>
#include <climits>
#include <cmath>
#include <string_view>

#include "sdk/services/remote_config/remote_config_manager.h"

namespace sdk {

inline int RemoteInt(std::string_view key, double defaultValue) {
  double value = RemoteConfigManager::GetDouble(key, defaultValue);
  if (std::isnan(value)) return 0;
  return static_cast<int>(std::clamp(std::trunc(value), double(INT_MIN), double(INT_MAX)));
}

}  // namespace sdk
