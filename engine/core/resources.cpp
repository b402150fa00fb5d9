/*
 * Finds and reads files under one process-wide assets folder, as raw text or parsed JSON. Every
 * lookup joins its path through PathOf, so changing the root redirects all later reads. Unreadable
 * and malformed files come back as an empty optional.
 */
#include "engine/core/resources.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/core/log.h"
#include "engine/core/json_limits.h"

namespace engine {
namespace {

std::filesystem::path& Root() {
  // Runs once, on first use: later changes to the environment variable have no effect, and an
  // empty value counts as unset.
  static std::filesystem::path root = [] {
    if (const char* env = std::getenv("BRICKMILL_ASSETS"); env && *env) return std::filesystem::path(env);
    return std::filesystem::path(BRICKMILL_SOURCE_DIR) / "assets";
  }();
  return root;
}

}  // namespace

const std::filesystem::path& Resources::AssetRoot() { return Root(); }
void Resources::SetAssetRoot(std::filesystem::path root) { Root() = std::move(root); }
std::filesystem::path Resources::PathOf(std::string_view relative) { return Root() / std::filesystem::path(relative); }
bool Resources::Exists(std::string_view relative) {
  // A path that cannot be looked at (no permission on a folder on the way) counts as missing.
  std::error_code unreadable;
  return std::filesystem::exists(PathOf(relative), unreadable);
}

std::optional<std::string> Resources::ReadText(std::string_view relative) {
  // Binary mode keeps line endings as stored on every platform.
  std::ifstream in(PathOf(relative), std::ios::binary);
  if (!in) {
    Log::Error("resources: cannot read " + PathOf(relative).string());
    return std::nullopt;
  }
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::optional<nlohmann::json> Resources::LoadJson(std::string_view relative, bool optional) {
  // Checking first keeps a missing optional file away from ReadText, which would log an error.
  if (optional && !Exists(relative)) return std::nullopt;
  auto text = ReadText(relative);
  if (!text) return std::nullopt;
  auto json = ParseLimitedJson(*text, "resources");
  if (json.is_discarded()) {
    Log::Error("resources: malformed JSON in " + PathOf(relative).string());
    return std::nullopt;
  }
  return json;
}

}  // namespace engine
