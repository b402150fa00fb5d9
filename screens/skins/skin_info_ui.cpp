/*
 * Switches the parts of a shop tile on and off to give it one of several looks. Init first sets a
 * common starting state, then takes either the owned path through SkinUnlocked or a locked look
 * chosen by unlock method. Backgrounds come from the shop controller, and ShowWorn lays the worn
 * one on top. Tile parts and the shop pointer may be null; the step that needs them is then
 * skipped.
 */
#include "screens/skins/skin_info_ui.h"

#include "engine/core/game_object.h"
#include "engine/core/text_format.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "game/state/playerprefs_manager.h"
#include "screens/skins/shop_canvas_controller.h"

namespace screens {
namespace {

void Show(engine::GameObject* object, bool visible) {
  if (object) object->SetActive(visible);
}
void Show(engine::Component* component, bool visible) {
  if (component) component->gameObject().SetActive(visible);
}

}  // namespace

// Without a sprite the image keeps the one it has, but the tint is always overwritten.
void PanelLook::ApplyTo(engine::UiImage* image) const {
  if (!image) return;
  if (sprite) image->SetSprite(sprite);
  image->SetColor(color);
}

SkinInfoUI* SkinInfoUI::Init(int numberRank, int unlock, game::MethodUnlock method, int amount,
                             std::shared_ptr<engine::Sprite> imageSkinUnlocked,
                             std::shared_ptr<engine::Sprite> imageSkinLock) {
  if (rank) rank->SetText(std::to_string(numberRank));
  // The same tile is initialised again at each shop refresh, so parts left over from its earlier
  // look are reset before one is chosen.
  Show(unlocked, true);
  Show(skinLock, true);
  Show(panel, true);
  Show(imagevideo, false);
  Show(skinUnlocked, false);
  if (skinLock) skinLock->SetSprite(std::move(imageSkinLock));
  using game::MethodUnlock;
  const bool owned = unlock == 1;
  // Only the value 1 counts as owned. A skin with no unlock method takes the owned look whatever
  // its flag says.
  if (owned || method == MethodUnlock::None) {
    SkinUnlocked(std::move(imageSkinUnlocked));
    return this;
  }
  switch (method) {
    case MethodUnlock::Video:
      Show(unlocked, false);
      Show(imagevideo, true);
      Show(textLevel, false);
      Show(textDay, false);
      Show(number, false);
      if (shop) shop->PanelVideo.ApplyTo(panel);
      break;
    case MethodUnlock::Level:
      Show(unlocked, false);
      Show(imagevideo, false);
      if (shop) shop->PanelLock.ApplyTo(panel);
      // Progress against the goal: stored level 3 with amount 10 reads "3/10".
      if (number) number->SetText(engine::Format("{0}/{1}", game::PlayerprefsManager::Level(), amount));
      Show(number, true);
      Show(textLevel, true);
      Show(textDay, false);
      break;
    case MethodUnlock::Daily:
      Show(unlocked, false);
      Show(imagevideo, false);
      Show(textLevel, false);
      Show(textDay, true);
      if (number) number->SetText(engine::Format("{0}", amount));
      Show(number, true);
      if (shop) shop->PanelLock.ApplyTo(panel);
      break;
    default: break;
  }
  return this;
}

void SkinInfoUI::SkinUnlocked(std::shared_ptr<engine::Sprite> imageSkinUnlocked) {
  Show(unlocked, true);
  Show(imagevideo, false);
  Show(skinLock, false);
  if (skinUnlocked) skinUnlocked->SetSprite(std::move(imageSkinUnlocked));
  Show(skinUnlocked, true);
  if (shop) shop->PanelUnlock.ApplyTo(panel);
  Show(textLevel, false);
  Show(textDay, false);
  Show(number, false);
}

// Changes the background only, so it has to follow Init, which would put the plain owned
// background back.
void SkinInfoUI::ShowWorn() {
  if (shop) shop->PanelClick.ApplyTo(panel);
}

}  // namespace screens
