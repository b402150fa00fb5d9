#pragma once
// Tiny level pictures drawn as text, top row first as they read:
//   '#' a brick (alpha 255), 'o' almost a brick (alpha 254), '.' empty.

#include <string>
#include <vector>

#include "game/levels/level_sprite.h"
#include "game/levels/picture.h"

namespace testing_support {

inline game::Picture PictureFromArt(const std::vector<std::string>& rows) {
  const int height = static_cast<int>(rows.size());
  const int width = height ? static_cast<int>(rows[0].size()) : 0;
  game::Picture picture(width, height);
  for (int line = 0; line < height; ++line) {
    for (int x = 0; x < width; ++x) {
      char c = rows[static_cast<size_t>(line)][static_cast<size_t>(x)];
      std::uint8_t alpha = c == '#' ? 255 : c == 'o' ? 254 : 0;
      picture.SetPixel(x, height - 1 - line, {200, 40, 40, alpha});
    }
  }
  return picture;
}

inline game::LevelSprite SpriteFromArt(const std::string& path, const std::vector<std::string>& rows) {
  return game::LevelSprite(path, PictureFromArt(rows));
}

}  // namespace testing_support
