#pragma once
// Registers a new install with the backend: posts the install's facts to
// "/v3/games/players" and calls back once with the backend's identity, or
// with a failure (no network, an error status, or a reply that is not the
// expected JSON).

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace sdk {

class ReportPlayerTask {
 public:
  using OnReportPlayerFinished =
      std::function<void(bool success, int64_t playerId, const std::string& deviceId, const std::string& name)>;

  static constexpr const char* PATH = "/v3/games/players";

  explicit ReportPlayerTask(OnReportPlayerFinished onFinished) : onFinished_(std::move(onFinished)) {}

  // Sends the registration with the stored player name and AppsFlyer's id.
  void Report(std::string_view advertisingId);

 private:
  OnReportPlayerFinished onFinished_;
};

}  // namespace sdk
