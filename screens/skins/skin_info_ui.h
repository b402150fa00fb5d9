#pragma once
// One tile of the shop: the skin's picture (owned) or silhouette (locked),
// its number, and how it unlocks: a video badge, "level/amount" or the
// calendar day. The tile's button puts the skin on (UnlockController).

#include <memory>

#include <glm/vec4.hpp>

#include "engine/core/component.h"
#include "game/skins/skin_type.h"

namespace engine {
class Button;
class GameObject;
class Sprite;
class Text;
class UiImage;
}  // namespace engine

namespace screens {

// A tile background: a sprite and its tint.
struct PanelLook {
  std::shared_ptr<engine::Sprite> sprite;
  glm::vec4 color{1.0f};
  void ApplyTo(engine::UiImage* image) const;
};

class ShopCanvasController;

class SkinInfoUI : public engine::Component {
 public:
  // Scene data.
  engine::UiImage* panel = nullptr;
  engine::Text* rank = nullptr;
  engine::UiImage* skinLock = nullptr;
  engine::UiImage* skinUnlocked = nullptr;
  engine::GameObject* unlocked = nullptr;
  engine::UiImage* imagevideo = nullptr;
  engine::Text* number = nullptr;
  engine::GameObject* textLevel = nullptr;
  engine::GameObject* textDay = nullptr;
  engine::Button* button = nullptr;
  // Where the tile backgrounds come from.
  ShopCanvasController* shop = nullptr;

  // Shows skin number `numberRank` as owned (`unlock` = 1) or locked, by its unlock method.
  SkinInfoUI* Init(int numberRank, int unlock, game::MethodUnlock method, int amount,
                   std::shared_ptr<engine::Sprite> imageSkinUnlocked, std::shared_ptr<engine::Sprite> imageSkinLock);
  // The owned look.
  void SkinUnlocked(std::shared_ptr<engine::Sprite> imageSkinUnlocked);
  // The worn skin's background.
  void ShowWorn();
};

}  // namespace screens
