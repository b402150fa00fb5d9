/*
 * Looks up a kind's icon path and shares one sprite per path.
 */
#include "game/boosters/booster_icons.h"

#include <map>
#include <string>

#include "engine/ui/sprite.h"
#include "game/boosters/booster_info.h"

namespace game {

std::shared_ptr<engine::Sprite> BoosterIcon(BoosterType type) {
  static std::map<std::string, std::shared_ptr<engine::Sprite>> cache;
  std::string path = BoosterInfo::Instance().IconOf(type);
  if (path.empty()) return nullptr;
  // For a new path operator[] adds an empty entry; as long as that holds null, later calls try the
  // load again.
  auto& sprite = cache[path];
  if (!sprite) sprite = engine::Sprite::Load(path);
  return sprite;
}

}  // namespace game
