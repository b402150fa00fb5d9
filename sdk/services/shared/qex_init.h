#pragma once
// The services' progress lines: "QexInit Firebase: Initialize Success 1.234",
// each ending with the seconds since the application started.

#include <string_view>

namespace sdk {

class QexInit {
 public:
  // Real seconds since the application started.
  static double SecondsSinceStart();
  // Logs `pattern` with {0} replaced by the seconds since start.
  static void Log(std::string_view pattern);
};

}  // namespace sdk
