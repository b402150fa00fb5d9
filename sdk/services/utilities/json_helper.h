#pragma once
// JSON text helpers.

#include <string>
#include <string_view>

namespace sdk {

class JsonHelper {
 public:
  // The JSON text indented by two spaces, keys in their written order. Text
  // that is not JSON comes back unchanged, with a warning.
  static std::string JsonPrettify(std::string_view json);
};

}  // namespace sdk
