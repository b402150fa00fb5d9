/*
 * Builds a level around one picture by running the catalogue's own preparation steps on a
 * temporary catalogue and taking the results out. The other two functions scan the real catalogue
 * for the size and the fewest bricks of a custom wall.
 */
#include "game/pictures/custom_level.h"

#include <algorithm>

#include "game/levels/game_data_manager.h"
#include "game/levels/wall_layout.h"
#include "game/pictures/reach_sets.h"
#include "game/pictures/star_rewards.h"

namespace game {
namespace {

constexpr int kMinCustomSide = 32;
constexpr int kCustomColours = 16;

}  // namespace

CustomLevel MakeCustomLevel(const std::string& name, const std::string& spritePath, Picture picture,
                            const WallLayout& layout, int level, std::optional<std::uint32_t> seed) {
  CustomLevel custom;
  custom.name = name;
  PictureInfo& info = custom.info;
  info.id = level;
  info.sprite = LevelSprite(spritePath, std::move(picture));

  // The catalogue's own operations on a catalogue of this one level.
  GameDataManager scratch;
  // The seed has to be in place before the booster draw below.
  if (seed) scratch.SetAuthoringSeed(*seed);
  scratch.lstPic.push_back(info);
  scratch.SetMinLength();
  scratch.SetBlockValue();
  scratch.RandomBoosterPosition();
  scratch.AssignTotalBlock();
  scratch.cachePos = BuildReachSets(layout, info.sprite.GetPicture().OpaquePositions());
  scratch.OnAfterDeserialize();
  scratch.AssignRequireLength();
  // push_back stored a copy, so what the steps filled in is copied back.
  info = scratch.lstPic.front();
  info.id = level;
  info.starPopupInfos = DefaultStarRewards(std::max(level, 0));
  custom.reach = std::move(scratch.cachePos);
  return custom;
}

PixelArtStyle CustomPictureStyle(const GameDataManager& catalogue, int level) {
  int largest = kMinCustomSide;
  for (const PictureInfo& info : catalogue.lstPic) {
    const Picture& picture = info.sprite.GetPicture();
    largest = std::max({largest, picture.Width(), picture.Height()});
  }
  const Picture& current = catalogue.LoadLevelSprite(level).GetPicture();
  PixelArtStyle style;
  // largest starts at 32, so the clamp's bounds never cross. With a largest side of 64, a 24 x 20
  // level gives 32 and a 48 x 20 one gives 48.
  style.size = std::clamp(std::max(current.Width(), current.Height()), kMinCustomSide, largest);
  style.colours = kCustomColours;
  return style;
}

int CustomMinBricks(const GameDataManager& catalogue) {
  int fewest = 0;
  // Levels without bricks are skipped, and 0 means none counted yet. A smallest level of 90 gives
  // 45; one of 20 gives the floor, 16.
  for (const PictureInfo& info : catalogue.lstPic)
    if (info.totalBlock > 0) fewest = fewest ? std::min(fewest, info.totalBlock) : info.totalBlock;
  return std::max(16, fewest / 2);
}

}  // namespace game
