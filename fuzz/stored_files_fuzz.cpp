// Files the game reads back from its data folder or its assets, which a
// damaged disk or an edit may change: the attribution install record, the
// picture shelf's index, the localization table, and the picture names that
// go into the index. The first byte picks the file. None of these readers
// may throw: each logs and falls back, so an exception here is a finding.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/resources.h"
#include "engine/localization/localization.h"
#include "fuzz/fuzz_support.h"
#include "game/pictures/picture_shelf.h"
#include "sdk/vendors/appsflyer/local_apps_flyer.h"
#include "sdk/vendors/vendor_settings.h"

namespace {

namespace fs = std::filesystem;

// A scratch folder of this process, removed at exit.
const fs::path& Folder() {
  static const fs::path folder = [] {
    fs::path f = fs::temp_directory_path() / ("brickmill-fuzz-files-" + std::to_string(::getpid()));
    fs::create_directories(f / "data");
    fs::create_directories(f / "pictures");
    std::atexit([] {
      std::error_code ignored;
      fs::remove_all(Folder(), ignored);
    });
    return f;
  }();
  return folder;
}

void Write(const fs::path& file, const std::string& text) {
  std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietLog();
  if (size == 0) return 0;
  const std::string text = fuzz::Text(data + 1, size - 1);
  switch (data[0] % 4) {
    case 0:
      // The index is JSON: whatever a file name holds, the name kept must print.
      (void)nlohmann::json(game::PictureShelf::DisplayName(text)).dump();
      break;
    case 1: {
      Write(Folder() / "appsflyer.json", text);
      sdk::vendors::VendorSettings settings;
      settings.dataDir = Folder();
      sdk::vendors::VendorSettings::Set(settings);
      sdk::vendors::LocalAppsFlyer appsFlyer;
      appsFlyer.InitSdk("fuzz", "", nullptr);
      (void)appsFlyer.ConversionDataText();
      break;
    }
    case 2:
      game::PictureShelf::SetFolder(Folder() / "pictures");
      Write(Folder() / "pictures" / "pictures.json", text);
      for (const auto& picture : game::PictureShelf::List()) (void)nlohmann::json(picture.name).dump();
      break;
    case 3:
      Write(Folder() / "data" / "Localization.json", text);
      engine::Resources::SetAssetRoot(Folder());
      engine::Localization::Reset();
      (void)engine::Localization::Get("menu.play");
      (void)engine::Localization::SelectedLocale();
      break;
  }
  return 0;
}
