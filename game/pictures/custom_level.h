#pragma once
// A level made of a player's own picture: the wall picture with what the
// catalogue's levels carry (booster bricks, star rewards, brick count, the arm
// to buy) and its reach sets, built the way the authoring tool builds them.

#include <map>
#include <optional>
#include <string>

#include "game/levels/list_position.h"
#include "game/levels/picture.h"
#include "game/levels/picture_info.h"
#include "game/pictures/pixel_art.h"

namespace game {

class GameDataManager;
class WallLayout;

struct CustomLevel {
  // How the player knows it: the file's name ("cat.png").
  std::string name;
  // The level's entry; its sprite holds the picture in memory.
  PictureInfo info;
  // For each arm length (segments), the bricks of this wall its saw can touch.
  std::map<int, ListPosition> reach;
  // Its entry on the picture shelf ("" when not kept) and the stars reached before.
  std::string shelfId;
  int stars = 0;
};

// The level around a finished wall picture. `spritePath` names the picture
// (textures and log lines show it); `level` (0-based) is the catalogue level
// whose star rewards it follows; `seed` fixes the booster draw (else the
// clock's).
CustomLevel MakeCustomLevel(const std::string& name, const std::string& spritePath, Picture picture,
                            const WallLayout& layout, int level, std::optional<std::uint32_t> seed = std::nullopt);

// How a player's picture is drawn for the catalogue level `level` (0-based):
// the longer side of that level's wall (so the arm and the prices it was
// tuned for fit), at least 32 bricks so a photo stays recognisable, with
// the palette of the catalogue's largest pictures.
PixelArtStyle CustomPictureStyle(const GameDataManager& catalogue, int level);

// Fewest bricks a custom wall may have: half the smallest catalogue level, so
// a speck of a picture can't pay a whole level's stars.
int CustomMinBricks(const GameDataManager& catalogue);

}  // namespace game
