#pragma once
// Shared by the fuzz targets: the input as text, and the log kept quiet so
// that millions of inputs do not flood the terminal.

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/log.h"

namespace fuzz {

inline std::string Text(const uint8_t* data, size_t size) { return std::string(reinterpret_cast<const char*>(data), size); }

inline void QuietLog() {
  static bool done = [] {
    engine::Log::SetConsoleEnabled(false);
    return true;
  }();
  (void)done;
}

}  // namespace fuzz
