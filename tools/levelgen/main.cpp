// levelgen: makes the level pictures from the colour emoji font and writes
// the level catalogue. See README.md.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include "game/levels/game_data_manager.h"
#include "game/levels/wall_layout.h"
#include "tools/levelgen/catalogue_builder.h"
#include "tools/levelgen/emoji_font.h"
#include "tools/levelgen/level_plan.h"
#include "tools/levelgen/output_file.h"

namespace fs = std::filesystem;

namespace {

// Returns the exit code, so a caller can report and leave in one statement.
int Fail(const std::string& message) {
  std::fprintf(stderr, "levelgen: %s\n", message.c_str());
  return 1;
}

bool ReadJson(const fs::path& file, nlohmann::json* json, std::string* error) {
  std::ifstream in(file);
  if (!in) {
    *error = "cannot read " + file.string();
    return false;
  }
  *json = nlohmann::json::parse(in, nullptr, /*allow_exceptions=*/false);
  // With exceptions turned off, a syntax error comes back as a discarded value instead of being
  // thrown.
  if (json->is_discarded()) {
    *error = file.string() + " is not valid JSON";
    return false;
  }
  return true;
}

bool WriteText(const fs::path& file, const std::string& text, std::string* error) {
  return levelgen::WriteFileIfChanged(file, std::vector<std::uint8_t>(text.begin(), text.end()), error);
}

}  // namespace

// Reads and checks the inputs, renders and writes each picture, removes stale ones, then builds
// and writes the catalogue. A failure ends the run with code 1 at that step; files written before
// it stay.
int main(int argc, char** argv) {
  const fs::path source = BRICKMILL_SOURCE_DIR;
  fs::path planFile = source / "tools/levelgen/levels.json";
  fs::path assets = source / "assets";
  std::string font;
  std::string preview;
  int previewScale = 4;

  CLI::App app{"Makes the level pictures and the level catalogue."};
  app.add_option("--plan", planFile, "the level plan")->check(CLI::ExistingFile);
  app.add_option("--assets", assets, "the assets folder to write into")->check(CLI::ExistingDirectory);
  app.add_option("--font", font, "the colour emoji font (default: the plan's)");
  app.add_option("--preview", preview, "also write a contact sheet of every level to this PNG");
  app.add_option("--preview-scale", previewScale, "pixels per brick in the contact sheet")->check(CLI::Range(1, 16));
  // This macro returns from main by itself on a bad option or on --help.
  CLI11_PARSE(app, argc, argv);

  std::string error;
  nlohmann::json json;
  if (!ReadJson(planFile, &json, &error)) return Fail(error);
  auto plan = levelgen::LevelPlan::FromJson(json, &error);
  if (!plan) return Fail(planFile.string() + ": " + error);
  // A font given on the command line wins over the plan's.
  if (font.empty()) font = plan->font;

  game::WallLayout layout;
  // json can be reused here because FromJson has already copied what it needs into plan.
  if (!ReadJson(assets / "data/WallLayout.json", &json, &error)) return Fail(error);
  try {
    layout.FromJson(json);
  } catch (const std::exception& e) {
    return Fail(std::string("data/WallLayout.json: ") + e.what());
  }
  // Arm lengths in the catalogue are segments beyond this base. If the two numbers differed, a
  // level needing seven segments would be stored with the wrong count to buy.
  if (layout.baseSegmentCount != game::GameDataManager::kBaseArmSegments) {
    return Fail("the catalogue counts arm lengths from " + std::to_string(game::GameDataManager::kBaseArmSegments) +
                " segments, but data/WallLayout.json starts the arm with " + std::to_string(layout.baseSegmentCount));
  }

  auto emoji = levelgen::EmojiFont::Open(font, &error);
  if (!emoji) return Fail(error);
  // Renders one planned picture, writes its PNG and hands the sprite to out. The reason for a
  // failure is left in the shared error string, which the callers below prefix with the picture's
  // name.
  auto render = [&](const levelgen::PlannedPicture& planned, const std::string& path, game::LevelSprite* out) {
    auto image = emoji->Render(planned.emoji, &error);
    if (!image) return false;
    game::Picture picture = game::MakePixelArt(*image, planned.style);
    // Encoding comes before the sprite is made, because that step moves the picture away.
    if (!levelgen::WriteFileIfChanged(assets / path, game::EncodePng(picture), &error)) return false;
    *out = game::LevelSprite(path, std::move(picture));
    return true;
  };

  // Sized up front so that slot i matches plan level i, the order BuildCatalogue expects.
  std::vector<game::LevelSprite> levels(plan->levels.size());
  for (size_t i = 0; i < plan->levels.size(); ++i) {
    if (!render(plan->levels[i], plan->AssetPath(static_cast<int>(i)), &levels[i])) {
      return Fail(plan->levels[i].name + ": " + error);
    }
  }
  game::LevelSprite defaultSprite;
  if (!render(plan->defaultSprite, levelgen::LevelPlan::DefaultAssetPath(), &defaultSprite)) {
    return Fail("default picture: " + error);
  }

  // A renamed or removed level must not leave its old picture behind.
  std::set<fs::path> written;
  // Paths compare by their text, not by the file they lead to. These are built from assets just
  // like the folder iterated below, so the two forms match.
  for (size_t i = 0; i < levels.size(); ++i) written.insert(assets / plan->AssetPath(static_cast<int>(i)));
  // Reached after every picture was rendered and written, so a failed render deletes nothing.
  for (const auto& entry : fs::directory_iterator(assets / "levels")) {
    const std::string name = entry.path().filename().string();
    // The whole name must match two digits, an underscore and a level name. default.png doesn't
    // match and is kept, as are other files not named like a level.
    if (std::regex_match(name, std::regex(R"(\d\d_[a-z0-9_-]+\.png)")) && !written.count(entry.path())) {
      fs::remove(entry.path());
      std::printf("levelgen: removed %s, no longer a level\n", entry.path().string().c_str());
    }
  }

  levelgen::BuiltCatalogue built = levelgen::BuildCatalogue(*plan, layout, levels, defaultSprite);
  const fs::path catalogueFile = assets / "data" / (std::string(game::GameDataManager::FileName()) + ".json");
  if (!WriteText(catalogueFile, levelgen::CatalogueText(built.catalogue), &error)) return Fail(error);

  std::printf("level  picture                        size    bricks  arm to buy\n");
  for (const game::PictureInfo& info : built.catalogue.lstPic) {
    const game::Picture& picture = info.sprite.GetPicture();
    // The last column counts segments beyond the base arm, so 0 means the starting arm reaches the
    // whole level.
    std::printf("%5d  %-30s %3dx%-3d %6d  %d\n", info.id + 1, info.sprite.Path().c_str(), picture.Width(),
                picture.Height(), info.totalBlock, info.maxArmLength);
  }
  // Warnings don't change the exit code, and the catalogue has been written by now.
  for (const std::string& warning : built.warnings) std::printf("levelgen: warning: %s\n", warning.c_str());
  std::printf("levelgen: wrote %zu levels and %s\n", levels.size(), catalogueFile.string().c_str());

  // The sheet shows the levels in play order, 8 to a row, with the default picture last. Its path
  // is used as given, not placed under assets.
  if (!preview.empty()) {
    std::vector<const game::Picture*> pictures;
    for (const game::LevelSprite& sprite : levels) pictures.push_back(&sprite.GetPicture());
    pictures.push_back(&defaultSprite.GetPicture());
    if (!levelgen::WriteFileIfChanged(preview, game::EncodePng(levelgen::PreviewSheet(pictures, previewScale, 8)),
                                      &error)) {
      return Fail(error);
    }
  }
  return 0;
}
