#pragma once
// The player's last few custom pictures, kept in the data folder
// (pictures/, one PNG of each finished wall and an index, pictures.json), so
// they can be played again from the main menu. The newest comes first; the
// same wall made again moves to the front and keeps the stars it reached, so
// a replay pays only for what the last play did not reach.
//
// File names are the shelf's own ("wall-<hash>.png"); the player's file name
// is only shown. Without a folder (tests, a platform without files) nothing
// is kept. An unreadable index or picture is logged and left out.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "game/levels/picture.h"

namespace game {

struct ShelvedPicture {
  // The shelf's key: the wall picture's content hash, hex.
  std::string id;
  // As the player knows it: the dropped file's name.
  std::string name;
  // Star milestones reached in earlier plays.
  int stars = 0;
};

class PictureShelf {
 public:
  static constexpr int kKeep = 6;

  // Keeps the pictures in `folder` (created when missing); an empty path keeps nothing.
  static void SetFolder(std::filesystem::path folder);
  static const std::filesystem::path& Folder();

  // The kept pictures, newest first.
  static std::vector<ShelvedPicture> List();
  // Puts a finished wall on the shelf (at the front); returns its entry
  // (with the stars of an earlier copy of the same wall). Drops the oldest
  // beyond kKeep. Nothing, with a log line, when it can't be written.
  static std::optional<ShelvedPicture> Add(const std::string& name, const Picture& picture);
  // The wall picture of an entry; nothing, with a log line, when it is gone or unreadable.
  static std::optional<Picture> Load(const std::string& id);
  // Moves an entry to the front (played again).
  static void Touch(const std::string& id);
  // Records the stars an entry has reached.
  static void SetStars(const std::string& id, int stars);

  // A name safe to show: the file name without folders, control characters
  // or more than 40 characters ("picture" when nothing is left).
  static std::string DisplayName(const std::string& name);
};

}  // namespace game
