#pragma once
// The content of the try-out popup: the skin on offer and every button the
// three offers use; which of them show depends on the offer.

#include "engine/core/component.h"
#include "game/skins/skin_type.h"

namespace engine {
class Button;
class Text;
class UiImage;
}  // namespace engine

namespace screens {

class TryOutPopup : public engine::Component {
 public:
  // Scene data.
  engine::UiImage* Skin = nullptr;
  engine::Button* btnGoShop = nullptr;
  engine::Button* btnTryIt = nullptr;
  engine::Button* btnKeepIt = nullptr;
  engine::Button* btnNoKeepIt = nullptr;
  engine::Button* btnTryItNoReward = nullptr;
  engine::Button* btnNoTryIt = nullptr;
  engine::Text* countDown = nullptr;

  // Shows the owned picture of the skin (none for skin 0 or no machine).
  TryOutPopup* Initialize(game::SkinType skintype, int idSkin);
};

}  // namespace screens
