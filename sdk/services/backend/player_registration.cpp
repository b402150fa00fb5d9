/*
 * Turns a new install's facts into the JSON text that is posted to the backend, and the backend's
 * answer into a checked Reply. BuildBody reads the device facts itself, so a caller passes only
 * the two ids and the player name. ParseReply hands back either a complete Reply or nothing, with
 * the reason logged.
 */
#include "sdk/services/backend/player_registration.h"

#include <limits>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/platform/device_info.h"
#include "engine/core/json_limits.h"

namespace sdk {
namespace {

// An empty text becomes null rather than being dropped, so the body has the same keys for each
// install.
nlohmann::ordered_json TextOrNull(std::string_view text) {
  if (text.empty()) return nullptr;
  return std::string(text);
}

}  // namespace

std::string PlayerRegistration::BuildBody(std::string_view advertisingId, std::string_view playerName,
                                          std::string_view afid) {
  using engine::DeviceInfo;
  // The ordered variant keeps insertion order, so the order of these assignments is the order in
  // the text.
  nlohmann::ordered_json body;
  body["advertisingId"] = TextOrNull(advertisingId);
  body["name"] = TextOrNull(playerName);
  body["dModel"] = DeviceInfo::DeviceModel();
  body["dName"] = DeviceInfo::DeviceName();
  body["dIdentifier"] = DeviceInfo::DeviceUniqueIdentifier();
  body["dOs"] = DeviceInfo::OperatingSystem();
  body["dCpuCount"] = DeviceInfo::ProcessorCount();
  body["dMemory"] = DeviceInfo::SystemMemorySizeMB();
  body["dLanguage"] = DeviceInfo::SystemLanguageName();
  body["afid"] = afid.empty() ? std::string("default") : std::string(afid);
  // A device or player name may hold broken UTF-8. With the replace handler such bytes become
  // U+FFFD, where the default handler would throw.
  return body.dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::optional<PlayerRegistration::Reply> PlayerRegistration::ParseReply(std::string_view data) {
  auto json = engine::ParseLimitedJson(data, "backend");
  // The first failed check names the problem. 9223372036854775807 passes, one more is out of
  // range, and 12.0 is no integer.
  const char* problem = nullptr;
  if (json.is_discarded() || !json.is_object()) problem = "not a JSON object";
  else if (!json.contains("playerId") || !json["playerId"].is_number_integer()) problem = "no integer playerId";
  // Past int64 the parser keeps it unsigned, and reading it signed would wrap to a negative id.
  else if (json["playerId"].is_number_unsigned() &&
           json["playerId"].get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int64_t>::max()))
    problem = "playerId out of range";
  else if (!json.contains("deviceId") || !json["deviceId"].is_string()) problem = "no text deviceId";
  else if (!json.contains("name") || !json["name"].is_string()) problem = "no text name";
  if (problem) {
    engine::Log::Error(std::string("backend: the registration reply is unusable (") + problem + ")");
    return std::nullopt;
  }
  Reply reply;
  // The checks above have proved each member's presence and type, so these conversions do not
  // throw.
  reply.playerId = json["playerId"].get<int64_t>();
  reply.deviceId = json["deviceId"].get<std::string>();
  reply.name = json["name"].get<std::string>();
  return reply;
}

}  // namespace sdk
