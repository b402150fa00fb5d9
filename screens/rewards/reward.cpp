/*
 * Fills one reward tile from a box entry. Initialize tries bucket skin, crusher skin, booster and
 * money in that order and shows the first that applies, so a skin id of 1 or more wins over any
 * amount.
 */
#include "screens/rewards/reward.h"

#include "engine/core/game_object.h"
#include "engine/core/text_format.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "game/skins/skin_data.h"
#include "screens/rewards/reward_sprites.h"
#include "screens/skins/unlock_controller.h"

namespace screens {

using game::SkinType;

namespace {

void Show(engine::Component* c, bool visible) {
  if (c) c->gameObject().SetActive(visible);
}

}  // namespace

std::string Reward::MoneyLabel(int money) {
  // The thousands form drops the plus sign: 999 gives "+999", while 1500 is divided to 1.5 and
  // gives "1.5k".
  if (money >= 1000) return engine::ShortestText(static_cast<float>(money) / 1000.0f) + "k";
  return engine::Format("+{0}", money);
}

Reward* Reward::Initialize(game::BoosterType type, int amount, int money, int idSkinBucket, int idSkinCrusher) {
  gameObject().SetActive(true);
  auto skin = [&](SkinType machine, int id) {
    // An owned skin switches the tile off again and leaves its old picture and texts untouched.
    if (UnlockController::IsOwned(machine, id)) {
      gameObject().SetActive(false);
      return;
    }
    Show(imageAmount, false);
    Show(textAmount, false);
    if (const game::ListSkinData* data = game::SkinData::Instance().Find(machine, id))
      if (imageBooster) imageBooster->SetSprite(data->infoSkin.imageUnlocked(machine));
  };
  if (idSkinBucket >= 1) {
    skin(SkinType::Bucket, idSkinBucket);
    return this;
  }
  if (idSkinCrusher >= 1) {
    skin(SkinType::Crusher, idSkinCrusher);
    return this;
  }
  // The tile may have shown a skin before, which hid the plate and the amount.
  Show(imageAmount, true);
  Show(textAmount, true);
  if (amount > 0) {
    if (imageBooster) imageBooster->SetSprite(RewardSprites::Booster(type));
    if (textAmount) textAmount->SetText(engine::Format("+{0}", amount));
  } else {
    if (textAmount) textAmount->SetText(MoneyLabel(money));
    // The tile's own money sprite wins; the shared one is the fallback.
    if (imageBooster) imageBooster->SetSprite(spriteMoney ? spriteMoney : RewardSprites::Money());
  }
  return this;
}

}  // namespace screens
