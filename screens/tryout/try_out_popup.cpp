/*
 * Swaps the popup's picture for the skin on offer; `Initialize` hides the image first, so a skin
 * id below 1, another skin type or a failed lookup leaves no earlier picture showing.
 */
#include "screens/tryout/try_out_popup.h"

#include "engine/core/game_object.h"
#include "engine/ui/ui_image.h"
#include "game/skins/skin_data.h"

namespace screens {

TryOutPopup* TryOutPopup::Initialize(game::SkinType skintype, int idSkin) {
  if (!Skin) return this;
  Skin->gameObject().SetActive(false);
  bool machine = skintype == game::SkinType::Bucket || skintype == game::SkinType::Crusher;
  if (!machine || idSkin < 1) return this;
  if (const game::ListSkinData* skin = game::SkinData::Instance().Find(skintype, idSkin)) {
    Skin->SetSprite(skin->infoSkin.imageUnlocked(skintype));
    Skin->gameObject().SetActive(true);
  }
  return this;
}

}  // namespace screens
