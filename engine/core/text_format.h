#pragma once
// Composite formatting with numbered placeholders, as the system's log texts
// are written: Format("Start level {0}", 3) gives "Start level 3".

#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

namespace detail {
std::string FormatIndexed(std::string_view pattern, const std::vector<std::string>& args);

template <class T>
std::string ToText(const T& value) {
  if constexpr (std::is_same_v<T, bool>) {
    return value ? "True" : "False";
  } else if constexpr (std::is_convertible_v<T, std::string_view>) {
    return std::string(std::string_view(value));
  } else if constexpr (std::is_integral_v<T>) {
    // Same digits as a stream, without building one (walls name every brick).
    return std::to_string(value);
  } else {
    std::ostringstream out;
    out << value;
    return out.str();
  }
}
}  // namespace detail

// The shortest decimal text that reads back as the same float ("0.1", "42",
// "100000000"; from 1E+15 and below 1E-05 in scientific form), as the
// system's texts show money and amounts.
std::string ShortestText(float value);

// At most `maxBytes` of `text` for a log line, cut at a character boundary and
// followed by "... (N bytes)" when something was left out: texts from outside
// (reply bodies, configuration) can be megabytes long.
std::string LogExcerpt(std::string_view text, size_t maxBytes = 512);

// Replaces "{n}" with the n-th argument's text; "{{" and "}}" are literal braces.
template <class... Args>
std::string Format(std::string_view pattern, const Args&... args) {
  return detail::FormatIndexed(pattern, {detail::ToText(args)...});
}

}  // namespace engine
