#pragma once
// Makes a custom level of a picture the player brings (a dropped file,
// --picture, the browser's file button, or a picture kept on the shelf) and
// loads it into the level scene. The work runs one step a frame, so the
// screens can show a progress line (Status()); a refused picture leaves a
// message there and the game as it was. One picture at a time: a request
// while one is being made waits, and a newer one replaces it.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace game {

class PictureLevelMaker {
 public:
  struct Status {
    enum class Kind { Idle, Working, Ready, Failed };
    Kind kind = Kind::Idle;
    // The line for the player ("Building a wall of cat.png: choosing the colours (5/6)").
    std::string text;
    // When it last changed, real-time seconds since start-up (it outlives
    // scene loads, so a new scene's screens show the rest of its time).
    double sinceSeconds = 0;
  };

  // The bytes of a picture file and the name it goes by ("cat.png").
  static void Open(std::vector<std::uint8_t> bytes, std::string name);
  // A picture file on disk; refused unread when it is missing or too large.
  static void OpenFile(const std::filesystem::path& file);
  // A picture kept on the shelf, by its id.
  static void OpenShelved(const std::string& id);

  // Runs the next step; the main loop calls it once a frame (installed by the first request).
  static void Update();
  static const Status& CurrentStatus();
  // A picture is waiting or being made.
  static bool Busy();

  // Forgets every request and the status (tests, shutdown).
  static void Reset();
};

}  // namespace game
