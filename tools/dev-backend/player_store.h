#pragma once
// The development backend's registered players, in SQLite.

#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>

struct sqlite3;

namespace devbackend {

struct Registration {
  std::optional<std::string> advertisingId;
  std::optional<std::string> name;
  std::string deviceModel;
  std::string deviceName;
  std::string deviceIdentifier;
  std::string operatingSystem;
  int64_t cpuCount = 0;
  int64_t memoryMB = 0;
  std::string language;
  std::string afid;
  std::string package;  // the "pn" header
};

struct Player {
  int64_t id = 0;
  std::string deviceId;
  std::string name;
};

class PlayerStore {
 public:
  PlayerStore() = default;
  ~PlayerStore();
  PlayerStore(const PlayerStore&) = delete;
  PlayerStore& operator=(const PlayerStore&) = delete;

  // Opens or creates the database (":memory:" for none); false with `error` set on failure.
  bool Open(const std::string& path, std::string& error);

  // Registers an install. A device that registered before gets its player
  // back, with the new facts stored; a new device gets a new player, named
  // "Player<id>" when it sent no name. Thread-safe.
  std::optional<Player> Register(const Registration& registration, std::string& error);

  // Registered players (for the tests and the README's example).
  int64_t Count();

 private:
  std::mutex mutex_;
  sqlite3* db_ = nullptr;
};

}  // namespace devbackend
