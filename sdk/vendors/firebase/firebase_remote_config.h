#pragma once
// Firebase Remote Config: typed defaults, a fetch of the server's values, and
// their activation. A key answers its activated fetched value, else its
// default, else the static value (empty text, 0, false).

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace sdk::vendors {

enum class LastFetchStatus { Success, Failure, Pending };
enum class ValueSource { StaticValue, DefaultValue, RemoteValue };

// The member's name ("Failure").
const char* ToString(LastFetchStatus status);

// A default as it is registered: a 32-bit integer, a 32-bit float, a boolean or a text.
using ConfigDefault = std::variant<int, float, bool, std::string>;
using ConfigDefaults = std::vector<std::pair<std::string, ConfigDefault>>;

// One value, held as text and converted by the accessors.
class ConfigValue {
 public:
  ConfigValue() = default;
  ConfigValue(std::string text, ValueSource source) : text_(std::move(text)), source_(source) {}
  // The value a registered default stands for (a float keeps its 32-bit value).
  static ConfigValue FromDefault(const ConfigDefault& value);

  // "1", "true", "t", "yes", "y", "on" (any case) are true; everything else false.
  bool BooleanValue() const;
  // An integer text; a decimal text is cut toward zero; anything else 0.
  int64_t LongValue() const;
  // A number text; anything else 0.
  double DoubleValue() const;
  const std::string& StringValue() const { return text_; }
  ValueSource Source() const { return source_; }

 private:
  std::string text_;
  ValueSource source_ = ValueSource::StaticValue;
};

struct ConfigInfo {
  LastFetchStatus lastFetchStatus = LastFetchStatus::Pending;
  // When the last successful fetch completed (the epoch when none did).
  std::chrono::system_clock::time_point fetchTime{};
  // Why the last fetch failed; empty after a success.
  std::string failureReason;
};

class FirebaseRemoteConfig {
 public:
  virtual ~FirebaseRemoteConfig() = default;
  // Replaces the defaults; `done` (may be empty) runs on the main thread.
  virtual void SetDefaultsAsync(const ConfigDefaults& defaults, std::function<void()> done = {}) = 0;
  // Fetches the server's values (not yet active); `done` runs on the main
  // thread when the fetch ended, with the fetch information.
  virtual void FetchAsync(double cacheExpirationSeconds, std::function<void(const ConfigInfo&)> done) = 0;
  // Makes the last fetched values active; `done` gets whether anything changed.
  virtual void ActivateAsync(std::function<void(bool activated)> done) = 0;
  virtual ConfigValue GetValue(std::string_view key) const = 0;
  virtual ConfigInfo Info() const = 0;

  static FirebaseRemoteConfig& Instance();
  static void SetInstance(std::unique_ptr<FirebaseRemoteConfig> remoteConfig);
};

}  // namespace sdk::vendors
