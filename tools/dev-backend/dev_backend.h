#pragma once
// The development backend: the game's backend requests answered on a local
// port, with registered players kept in SQLite.
//
//   POST /v3/games/players                 registration → {"playerId","deviceId","name"}
//   GET  /v4/games/services/eventlist      the analytics event list → {"events":[…]}
//   GET  /v4/games/services/remoteconfig   the ads capping configuration
//   GET  /v4/games/players/audiencewelfare the audience interstitial rules
//
// The three GET answers are JSON files of a data folder (data/ beside this
// source by default), read at each request so they can be edited live.

#include <filesystem>
#include <string>

#include <httplib.h>

#include "player_store.h"

namespace devbackend {

class DevBackend {
 public:
  // Opens the player database; false (with `error`) when it cannot.
  bool Open(const std::string& databasePath, const std::filesystem::path& dataDir, std::string& error);
  // Registers the routes on `server`.
  void Mount(httplib::Server& server);
  PlayerStore& players() { return players_; }

 private:
  void Register(const httplib::Request& request, httplib::Response& response);
  void ServeFile(const char* fileName, const httplib::Request& request, httplib::Response& response);

  PlayerStore players_;
  std::filesystem::path dataDir_;
};

}  // namespace devbackend
