/*
 * Answers the game's HTTP requests with JSON. Registrations are checked field by field and handed
 * to the player store, while the GET routes send back files from the data folder. Open has to run
 * before requests arrive, as it sets that folder and opens the store. The handlers installed by
 * Mount hold a pointer to the backend, so it must outlive the server's use of them. Requests these
 * handlers answer or refuse also leave one log line with the status.
 */
#include "dev_backend.h"

#include <cstdio>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

namespace devbackend {
namespace {

// The ordered JSON type keeps keys in the order they were added, so replies list their fields as
// the code sets them.
void Reply(httplib::Response& response, int status, const nlohmann::ordered_json& body) {
  response.status = status;
  response.set_content(body.dump(), "application/json");
}

void Refuse(httplib::Response& response, int status, const std::string& why) {
  Reply(response, status, {{"error", why}});
}

// The space before the note is printed only when there is a note, so a plain success ends right
// after its status number.
void LogRequest(const httplib::Request& request, int status, const std::string& note = {}) {
  std::printf("dev-backend: %s %s -> %d%s%s\n", request.method.c_str(), request.path.c_str(), status,
              note.empty() ? "" : " ", note.c_str());
  // Output to a pipe or file is buffered, so the flush makes the line visible while the server
  // keeps running.
  std::fflush(stdout);
}

// A text field; `nullable` accepts null (as nothing).
bool ReadText(const nlohmann::json& body, const char* name, bool nullable, std::optional<std::string>& out,
              std::string& error) {
  // A missing field is an error even when the field is nullable; the sender has to write null
  // explicitly.
  if (!body.contains(name)) {
    error = std::string("missing field ") + name;
    return false;
  }
  const auto& value = body[name];
  if (value.is_null() && nullable) {
    out.reset();
    return true;
  }
  // Null for a field that is not nullable also ends here, so success with `nullable` false means
  // `out` holds a text.
  if (!value.is_string()) {
    error = std::string(name) + " must be a text";
    return false;
  }
  out = value.get<std::string>();
  return true;
}

bool ReadInteger(const nlohmann::json& body, const char* name, int64_t& out, std::string& error) {
  // The presence test comes first because indexing a const JSON object with an absent key is
  // undefined. Both 4.0 and "4" are refused, as neither is stored as an integer.
  if (!body.contains(name) || !body[name].is_number_integer()) {
    error = std::string(name) + " must be an integer";
    return false;
  }
  out = body[name].get<int64_t>();
  return true;
}

}  // namespace

bool DevBackend::Open(const std::string& databasePath, const std::filesystem::path& dataDir, std::string& error) {
  dataDir_ = dataDir;
  return players_.Open(databasePath, error);
}

void DevBackend::Mount(httplib::Server& server) {
  server.Post("/v3/games/players", [this](const httplib::Request& q, httplib::Response& r) { Register(q, r); });
  server.Get("/v4/games/services/eventlist",
             [this](const httplib::Request& q, httplib::Response& r) { ServeFile("eventlist.json", q, r); });
  server.Get("/v4/games/services/remoteconfig",
             [this](const httplib::Request& q, httplib::Response& r) { ServeFile("remoteconfig.json", q, r); });
  server.Get("/v4/games/players/audiencewelfare",
             [this](const httplib::Request& q, httplib::Response& r) { ServeFile("audiencewelfare.json", q, r); });
  // The library calls this for error statuses set by the handlers too. Changing only 404 keeps the
  // bodies that Refuse wrote for 400 and 500.
  server.set_error_handler([](const httplib::Request& q, httplib::Response& r) {
    if (r.status == 404) {
      Refuse(r, 404, "no such path");
      LogRequest(q, 404);
    }
  });
}

// Checks run from cheap to costly: header, JSON shape, fields, then the store. Faults in the
// request give 400, and a failing store gives 500.
void DevBackend::Register(const httplib::Request& request, httplib::Response& response) {
  std::string package = request.get_header_value("pn");
  if (package.empty()) {
    Refuse(response, 400, "missing pn header");
    return LogRequest(request, 400, "(no pn header)");
  }
  // With exceptions off, malformed text gives a discarded value, which the next test turns into a
  // 400.
  auto body = nlohmann::json::parse(request.body, nullptr, /*allow_exceptions=*/false);
  if (body.is_discarded() || !body.is_object()) {
    Refuse(response, 400, "the body is not a JSON object");
    return LogRequest(request, 400, "(body is not a JSON object)");
  }
  Registration registration;
  registration.package = package;
  std::optional<std::string> model, deviceName, identifier, os, language, afid;
  std::string error;
  // The chain stops at the first failing read, so `error` names the first bad field in this order.
  bool ok = ReadText(body, "advertisingId", true, registration.advertisingId, error) &&
            ReadText(body, "name", true, registration.name, error) &&
            ReadText(body, "dModel", false, model, error) && ReadText(body, "dName", false, deviceName, error) &&
            ReadText(body, "dIdentifier", false, identifier, error) && ReadText(body, "dOs", false, os, error) &&
            ReadInteger(body, "dCpuCount", registration.cpuCount, error) &&
            ReadInteger(body, "dMemory", registration.memoryMB, error) &&
            ReadText(body, "dLanguage", false, language, error) && ReadText(body, "afid", false, afid, error);
  if (!ok) {
    Refuse(response, 400, error);
    return LogRequest(request, 400, "(" + error + ")");
  }
  // These were read as not nullable and the chain succeeded, so each optional holds a value and
  // can be dereferenced.
  registration.deviceModel = *model;
  registration.deviceName = *deviceName;
  registration.deviceIdentifier = *identifier;
  registration.operatingSystem = *os;
  registration.language = *language;
  registration.afid = *afid;

  auto player = players_.Register(registration, error);
  if (!player) {
    // The database's own message goes to the log, and the client gets a general one.
    Refuse(response, 500, "cannot store the player");
    return LogRequest(request, 500, "(" + error + ")");
  }
  nlohmann::ordered_json reply;
  reply["playerId"] = player->id;
  reply["deviceId"] = player->deviceId;
  reply["name"] = player->name;
  Reply(response, 200, reply);
  LogRequest(request, 200, "(player " + std::to_string(player->id) + ")");
}

void DevBackend::ServeFile(const char* fileName, const httplib::Request& request, httplib::Response& response) {
  std::filesystem::path path = dataDir_ / fileName;
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  if (in) text << in.rdbuf();
  // A missing file leaves the text empty, which does not parse either. Parsing before replying
  // keeps a half-edited file from being sent with status 200.
  auto json = nlohmann::ordered_json::parse(text.str(), nullptr, /*allow_exceptions=*/false);
  if (!in || json.is_discarded()) {
    Refuse(response, 500, std::string("cannot serve ") + fileName);
    return LogRequest(request, 500, "(" + path.string() + " is missing or not JSON)");
  }
  Reply(response, 200, json);
  LogRequest(request, 200);
}

}  // namespace devbackend
