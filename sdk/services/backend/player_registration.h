#pragma once
// The registration request of a new install and the backend's reply: the
// texts ReportPlayerTask sends and reads, kept apart so the development
// backend and the tests speak exactly the same format.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace sdk {

class PlayerRegistration {
 public:
  struct Reply {
    int64_t playerId = -1;
    std::string deviceId;
    std::string name;
  };

  // The path registrations are posted to.
  static constexpr const char* kPath = "/v3/games/players";

  // The body: "advertisingId", "name", the device's facts and "afid", in this
  // order, indented by two spaces. An empty advertising id or name is written
  // as null; an empty AppsFlyer id as "default".
  static std::string BuildBody(std::string_view advertisingId, std::string_view playerName, std::string_view afid);

  // The reply of a status-200 answer; nothing (and an error line) when the
  // text is not an object with an integer "playerId" and texts "deviceId"
  // and "name".
  static std::optional<Reply> ParseReply(std::string_view data);
};

}  // namespace sdk
