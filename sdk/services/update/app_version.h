#pragma once
// A version of two to four dot-separated non-negative integers (major,
// minor, build, revision), compared component by component; a component a
// version lacks counts lower than any it has, so 1.2.0 is newer than 1.2.

#include <compare>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sdk {

class AppVersion {
 public:
  // Nothing when `text` is not such a version ("1", "1.2.x", "1..2", "-1.0").
  static std::optional<AppVersion> Parse(std::string_view text);

  const std::vector<int>& Components() const { return components_; }
  std::string ToString() const;

  std::strong_ordering operator<=>(const AppVersion& other) const;
  bool operator==(const AppVersion& other) const = default;

 private:
  std::vector<int> components_;
};

}  // namespace sdk
