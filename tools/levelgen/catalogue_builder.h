#pragma once
// The authoring run that turns the planned pictures into the level
// catalogue: the catalogue's own authoring operations in order, plus the
// reach sets and star rewards only the tool knows how to make.

#include <string>
#include <vector>

#include "game/levels/game_data_manager.h"
#include "game/levels/level_sprite.h"
#include "game/levels/wall_layout.h"
#include "tools/levelgen/level_plan.h"

namespace levelgen {

struct BuiltCatalogue {
  game::GameDataManager catalogue;
  // Things worth a look (a level out of reach of the longest arm, …).
  std::vector<std::string> warnings;
};

// Builds the catalogue from the level pictures (in plan order, with their
// asset paths) and the default picture. Deterministic: the same plan, layout
// and pictures give the same catalogue.
BuiltCatalogue BuildCatalogue(const LevelPlan& plan, const game::WallLayout& layout,
                              const std::vector<game::LevelSprite>& levels, const game::LevelSprite& defaultSprite);

// The catalogue as the JSON text the game reads: one level and one reach set
// per line, so a change to one level shows as a change to one line.
std::string CatalogueText(const game::GameDataManager& catalogue);

// A contact sheet of pictures, each scaled `scale` times on a checkerboard,
// `columns` to a row.
game::Picture PreviewSheet(const std::vector<const game::Picture*>& pictures, int scale, int columns);

}  // namespace levelgen
