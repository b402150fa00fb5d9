#pragma once
// Firebase Analytics: events with parameters, user properties and the user id.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

namespace sdk::vendors {

// An event parameter: a name and a text, a 64-bit integer or a double.
struct Parameter {
  using Value = std::variant<std::string, int64_t, double>;

  Parameter(std::string name, std::string value) : name(std::move(name)), value(std::move(value)) {}
  Parameter(std::string name, const char* value) : name(std::move(name)), value(std::string(value)) {}
  template <class T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>, int> = 0>
  Parameter(std::string name, T value) : name(std::move(name)), value(static_cast<int64_t>(value)) {}
  Parameter(std::string name, double value) : name(std::move(name)), value(value) {}
  Parameter(std::string name, bool value) = delete;  // the service has no boolean values

  std::string name;
  Value value;
};

class FirebaseAnalytics {
 public:
  virtual ~FirebaseAnalytics() = default;
  virtual void LogEvent(std::string_view name, const std::vector<Parameter>& parameters) = 0;
  virtual void SetUserProperty(std::string_view name, std::string_view value) = 0;
  // An empty id clears it.
  virtual void SetUserId(std::string_view id) = 0;

  static FirebaseAnalytics& Instance();
  static void SetInstance(std::unique_ptr<FirebaseAnalytics> analytics);
};

}  // namespace sdk::vendors
