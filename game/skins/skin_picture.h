#pragma once
// The 2D pictures of a skin, painted from its look: the picture shown once
// the skin is owned (shop tiles, rewards, the try-out offer), the dark
// silhouette shown while it is locked, and the arm texture of a bucket
// skin. Pictures are painted once per look and kept.

#include <memory>

#include "game/skins/skin_look.h"
#include "game/skins/skin_type.h"

namespace engine {
class Sprite;
class Texture;
}  // namespace engine

namespace game {

class SkinPicture {
 public:
  // Side of the square pictures, pixels.
  static constexpr int kSize = 256;

  // The skin as the player sees it once owned.
  static std::shared_ptr<engine::Sprite> Unlocked(SkinType type, const SkinLook& look);
  // The skin's silhouette while it is locked.
  static std::shared_ptr<engine::Sprite> Locked(SkinType type, const SkinLook& look);
  // Stripes in the bucket's colours for the arm segments.
  static std::shared_ptr<engine::Texture> ArmTexture(const SkinLook& look);
};

}  // namespace game
