#pragma once
// Resource loading by path under the assets folder.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

class Resources {
 public:
  // The assets folder: $BRICKMILL_ASSETS, else "assets" beside the executable's
  // source tree.
  static const std::filesystem::path& AssetRoot();
  static void SetAssetRoot(std::filesystem::path root);
  static std::filesystem::path PathOf(std::string_view relative);
  static bool Exists(std::string_view relative);
  // The file's bytes as text; nothing (and an error line) when it can't be read.
  static std::optional<std::string> ReadText(std::string_view relative);
  // Parsed JSON; a missing file gives nothing quietly when `optional`,
  // a malformed one gives nothing with an error line.
  static std::optional<nlohmann::json> LoadJson(std::string_view relative, bool optional = false);
};

}  // namespace engine
