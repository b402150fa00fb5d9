#pragma once
// A level picture asset, named by its path under the assets folder
// ("levels/05_lemon.png"). The pixels are read on first use and shared by
// every copy of the handle, so the catalogue can list all levels without
// decoding them at start-up.

#include <memory>
#include <string>

#include "game/levels/picture.h"

namespace game {

class LevelSprite {
 public:
  // No picture.
  LevelSprite() = default;
  explicit LevelSprite(std::string path);
  // A picture already in memory under its asset path (authoring, tests).
  LevelSprite(std::string path, Picture picture);

  const std::string& Path() const;
  bool IsNone() const { return !state_; }

  // The pixels; an empty picture when there is none or the file can't be read
  // (logged once per asset).
  const Picture& GetPicture() const;

  // Two handles are the same sprite when they name the same asset.
  friend bool operator==(const LevelSprite& a, const LevelSprite& b) { return a.Path() == b.Path(); }

 private:
  struct State {
    std::string path;
    Picture picture;
    bool loaded = false;
  };
  std::shared_ptr<State> state_;
};

}  // namespace game
