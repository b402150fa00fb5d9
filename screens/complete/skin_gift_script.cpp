/*
 * Shows progress towards the next skin as a radial fill with a percentage, and hands the skin over
 * when it is collected. Initialize takes the offer, remembers its id and kind and starts the fill.
 * Collecting uses those two values to store ownership, then restarts the scene with a callback
 * that opens the shop on the new skin and puts it on. Initialize must therefore run before the
 * button is used.
 */
#include "screens/complete/skin_gift_script.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/text_format.h"
#include "engine/tween/tween_manager.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "game/levels/game_controller.h"
#include "game/state/playerprefs_manager.h"
#include "screens/menu/main_canvas_controller.h"
#include "screens/registry/static_canvas_controller.h"
#include "screens/skins/unlock_controller.h"

namespace screens {
namespace {

using P = game::PlayerprefsManager;

// Marks skin `id` of a kind as owned in the store.
void StoreOwned(int type, int id) {
  // The list is indexed by skin id and holds 1 for owned. It grows when needed: with 3 entries, id
  // 5 resizes it to 6, the gap filled with 0.
  if (id < 0) return;
  std::vector<int> owned = type == SkinGiftScript::kCrusher ? P::SkinCrusher() : P::SkinBucket();
  if (static_cast<int>(owned.size()) <= id) owned.resize(static_cast<size_t>(id) + 1, 0);
  owned[static_cast<size_t>(id)] = 1;
  if (type == SkinGiftScript::kCrusher) P::SetSkinCrusher(owned);
  else P::SetSkinBucket(owned);
}

}  // namespace

void SkinGiftScript::OnEnable() {
  if (collectBtn) collectListener_ = collectBtn->onClick.AddListener([this] { Collect(); });
}

void SkinGiftScript::OnDisable() {
  if (collectBtn) collectBtn->onClick.RemoveAllListeners();
  // Only the gift's own tweens: the scene's fade may be running while it goes.
  if (skinImage) engine::TweenManager::Kill(skinImage);
}

void SkinGiftScript::Initialize(const Data& data) {
  id = data.id;
  type = data.type;
  if (dimpSkinImage) dimpSkinImage->SetSprite(data.imageUnlocked);
  if (skinImage) skinImage->SetSprite(data.imageUnlocked);
  // The level counter gets one added: at level 3 with 8 levels to play, 4 / 8 gives "50%". An
  // amount of 0 or less counts as complete, which also avoids the division.
  float ratio = data.amount > 0 ? static_cast<float>(P::Level() + 1) / static_cast<float>(data.amount) : 1.0f;
  if (percentText) percentText->SetText(engine::Format("{0}%", static_cast<int>(std::floor(ratio * 100.0f))));
  if (skinImage) {
    // Ends a fill still running from an earlier call, so that two tweens do not write the same
    // amount.
    engine::TweenManager::Kill(skinImage);
    engine::Tweens::FillAmount(skinImage, &engine::UiImage::FillAmount, &engine::UiImage::SetFillAmount, ratio, 1.0f);
  }
  if (UnlockController* skins = UnlockController::instance()) skins->UnlockSkinLevel();
}

void SkinGiftScript::Collect() { CollectReward(); }

void SkinGiftScript::CollectReward() {
  // Disabled first, so a second tap cannot start another restart.
  if (collectBtn) collectBtn->SetInteractable(false);
  StoreOwned(type, id);
  MainCanvasController::isShowPopup = true;
  // Once the new scene is up, the shop shows the skin and puts it on.
  const int kind = type, skin = id;
  auto showInShop = [kind, skin] {
    StaticCanvasController* registry = StaticCanvasController::Instance();
    if (MainCanvasController* menu = registry ? registry->mainCanvasController : nullptr) menu->OpenShop(kind, skin);
    if (UnlockController* skins = UnlockController::instance()) {
      if (kind == kCrusher) skins->UsingSkinCrusher(skin);
      else skins->UsingSkinBucket(skin);
    }
  };
  if (game::GameController* controller = game::GameController::Instance()) controller->Restart(showInShop);
}

void SkinGiftScript::EnableCollectButton(bool isActive) {
  if (collectBtn) collectBtn->gameObject().SetActive(isActive);
}

}  // namespace screens
