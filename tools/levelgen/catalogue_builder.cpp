/*
 * Fills a level catalogue from finished pictures, turns it into text and lays pictures out on one
 * sheet. BuildCatalogue runs the catalogue's own steps in a fixed order, then adds star rewards
 * and gathers warnings. CatalogueText takes the finished catalogue and puts its JSON together by
 * hand to control the line breaks. PreviewSheet shares no data with the other two.
 */
#include "tools/levelgen/catalogue_builder.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/core/text_format.h"
#include "game/pictures/reach_sets.h"
#include "game/pictures/star_rewards.h"

namespace levelgen {

BuiltCatalogue BuildCatalogue(const LevelPlan& plan, const game::WallLayout& layout,
                              const std::vector<game::LevelSprite>& levels, const game::LevelSprite& defaultSprite) {
  BuiltCatalogue built;
  game::GameDataManager& catalogue = built.catalogue;
  // The seed goes in before the booster draws below, whose outcome depends on it.
  catalogue.SetAuthoringSeed(plan.seed);
  catalogue.defaultSprite = defaultSprite;
  catalogue.isUseCombineMesh = plan.isUseCombineMesh;
  catalogue.blockCombineValue = plan.blockCombineValue;

  catalogue.tempSprite = levels;
  catalogue.AddTempSpriteToListPic();
  // The pictures now are levels; the game has no use for the authoring input.
  catalogue.tempSprite.clear();

  catalogue.SetMinLength();
  catalogue.SetBlockValue();
  catalogue.RandomBoosterPosition();
  // RandomTargetBoosterLevel takes no arguments, so the levels to redraw must be in the catalogue
  // before the call.
  catalogue.targetLevelRandomBooster = plan.targetLevelRandomBooster;
  catalogue.RandomTargetBoosterLevel();
  catalogue.AssignTotalBlock();

  std::vector<const game::Picture*> pictures;
  for (const game::PictureInfo& info : catalogue.lstPic) pictures.push_back(&info.sprite.GetPicture());
  pictures.push_back(&defaultSprite.GetPicture());
  // The sets must exist before AssignRequireLength, which takes a level's arm length from their
  // keys: key 7 with a base of 4 gives 3.
  catalogue.cachePos = game::BuildReachSets(layout, game::UnionOfBricks(pictures));
  catalogue.OnAfterDeserialize();
  catalogue.AssignRequireLength();

  for (size_t i = 0; i < catalogue.lstPic.size(); ++i) {
    game::PictureInfo& info = catalogue.lstPic[i];
    const int level = static_cast<int>(i);
    info.starPopupInfos = i < plan.levels.size() && plan.levels[i].stars ? *plan.levels[i].stars
                                                                         : game::DefaultStarRewards(level);
    for (const SkinReward& skin : plan.skinRewards) {
      // Stars count from 1, so star 2 writes entry 1. A level planned with a single star has no
      // such entry, and the reward is skipped.
      if (skin.level != level || skin.star > static_cast<int>(info.starPopupInfos.size())) continue;
      game::StarPopupInfo& star = info.starPopupInfos[static_cast<size_t>(skin.star - 1)];
      star.isContainReward = true;
      star.IdSkinBucket = skin.IdSkinBucket;
      star.IdSkinCrusher = skin.IdSkinCrusher;
    }

    const game::Picture& picture = info.sprite.GetPicture();
    if (picture.OpaqueCount() == 0) {
      built.warnings.push_back(engine::Format("level {0} ({1}) has no bricks", level + 1, info.sprite.Path()));
    }
    bool inReach = true;
    for (const glm::vec2& p : picture.OpaquePositions()) {
      // After the first miss the && skips further reach checks. A picture without bricks stays in
      // reach and gets just the warning above.
      inReach = inReach && layout.CanReach(static_cast<int>(p.x), static_cast<int>(p.y), layout.maxSegmentCount);
    }
    if (!inReach) {
      built.warnings.push_back(engine::Format("level {0} ({1}) is not fully in reach of a {2}-segment arm", level + 1,
                                              info.sprite.Path(), layout.maxSegmentCount));
    }
  }
  return built;
}

std::string CatalogueText(const game::GameDataManager& catalogue) {
  nlohmann::json json = catalogue.ToJson();
  std::string text = "{\n";
  auto list = [&](const char* key) {
    text += std::string("  \"") + key + "\": [";
    const auto& items = json.at(key);
    for (size_t i = 0; i < items.size(); ++i) text += (i ? ",\n    " : "\n    ") + items[i].dump();
    text += items.empty() ? "],\n" : "\n  ],\n";
  };
  auto value = [&](const char* key, bool last = false) {
    text += std::string("  \"") + key + "\": " + json.at(key).dump() + (last ? "\n" : ",\n");
  };
  list("lstPic");
  value("defaultSprite");
  value("isUseCombineMesh");
  value("blockCombineValue");
  value("tempSprite");
  value("targetLevelRandomBooster");
  // Both endings of list put the comma second from last, which is the character the erase below
  // takes out.
  list("cachePos");
  // The last list's trailing comma goes.
  text.erase(text.size() - 2, 1);
  text += "}\n";
  return text;
}

game::Picture PreviewSheet(const std::vector<const game::Picture*>& pictures, int scale, int columns) {
  const int gap = 2 * scale;
  int cell = 0;
  for (const game::Picture* picture : pictures) cell = std::max({cell, picture->Width(), picture->Height()});
  cell *= scale;
  // Rounds up: 13 pictures in 8 columns give (13 + 7) / 8 = 2 rows.
  const int rows = (static_cast<int>(pictures.size()) + columns - 1) / columns;
  game::Picture sheet(columns * (cell + gap) + gap, rows * (cell + gap) + gap);
  for (int y = 0; y < sheet.Height(); ++y) {
    for (int x = 0; x < sheet.Width(); ++x) sheet.SetPixel(x, y, {64, 64, 72, 255});
  }
  for (size_t i = 0; i < pictures.size(); ++i) {
    const game::Picture& picture = *pictures[i];
    // With scale 4 and a largest side of 16, cell is 64 and gap 8. In two rows of 8 the sheet is
    // 152 high, and picture 9 lands at left 80, bottom 8.
    const int left = gap + static_cast<int>(i % columns) * (cell + gap);
    // Sheet rows count from the bottom; the first pictures go on top.
    const int bottom = sheet.Height() - (static_cast<int>(i / columns) + 1) * (cell + gap);
    for (int y = 0; y < cell; ++y) {
      for (int x = 0; x < cell; ++x) {
        const int px = x / scale, py = y / scale;
        game::Color32 colour = ((px + py) & 1) ? game::Color32{200, 200, 205, 255} : game::Color32{230, 230, 235, 255};
        // A smaller picture sits at the bottom left of its cell. The bounds are tested first so
        // that IsOpaque isn't asked about pixels outside it.
        if (px < picture.Width() && py < picture.Height() && picture.IsOpaque(px, py)) colour = picture.GetPixel(px, py);
        sheet.SetPixel(left + x, bottom + y, colour);
      }
    }
  }
  return sheet;
}

}  // namespace levelgen
