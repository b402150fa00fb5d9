#include "screens/daily/day_reward.h"

#include "engine/core/game_object.h"
#include "engine/core/text_format.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "game/skins/skin_data.h"
#include "screens/rewards/reward_sprites.h"

namespace screens {

using game::BoosterType;

namespace {

void Show(engine::Component* c, bool visible) {
  if (c) c->gameObject().SetActive(visible);
}

void Icon(engine::UiImage* image, BoosterType type) {
  if (!image) return;
  image->SetSprite(RewardSprites::Booster(type));
  image->gameObject().SetActive(true);
}

void Amount(engine::Text* text, int amount) {
  if (!text) return;
  text->SetText(engine::Format("+{0}", amount));
  text->gameObject().SetActive(true);
}

}  // namespace

std::string DayReward::MoneyLabel(int money) {
  if (money >= 1000) return engine::Format("+{0}K$", money / 1000);
  return engine::Format("+{0}$", money);
}

DayReward* DayReward::Initialize(int daynumber, int money, game::SkinType skinType, int IdSkin,
                                 BoosterType boosterType1, BoosterType boosterType2, int amountBooster,
                                 BoosterType all) {
  if (DayNumber) DayNumber->SetText(engine::Format("{0}", daynumber));
  for (engine::Component* c : std::initializer_list<engine::Component*>{
           Skin, ImageMoney, Money, Booster1, Booster2, Booster3, Booster4, PanelBooster, AmountBooster1,
           AmountBooster2, TextAllBooster})
    Show(c, false);
  const bool machine = skinType == game::SkinType::Bucket || skinType == game::SkinType::Crusher;
  if (IdSkin > 0 && machine) {
    if (const game::ListSkinData* skin = game::SkinData::Instance().Find(skinType, IdSkin)) {
      if (Skin) Skin->SetSprite(skin->infoSkin.imageUnlocked(skinType));
      Show(Skin, true);
    }
    Show(ImageMoney, false);
  }
  if (money > 0) {
    Show(Skin, false);
    if (ImageMoney) ImageMoney->SetSprite(RewardSprites::Money());
    Show(ImageMoney, true);
    if (Money) Money->SetText(MoneyLabel(money));
    Show(Money, true);
  }
  const bool one = boosterType1 != BoosterType::None && boosterType2 == BoosterType::None && all == BoosterType::None;
  if (one) {
    Icon(Booster1, boosterType1);
    Amount(AmountBooster1, amountBooster);
  } else if (boosterType2 != BoosterType::None && all == BoosterType::None) {
    Icon(Booster1, boosterType1);
    Icon(Booster2, boosterType2);
    Amount(AmountBooster1, amountBooster);
    Amount(AmountBooster2, amountBooster);
  } else if (all == BoosterType::All) {
    Show(PanelBooster, true);
    Icon(Booster1, BoosterType::Treadmill);
    Icon(Booster2, BoosterType::Multiplier);
    Icon(Booster3, BoosterType::Power);
    Icon(Booster4, BoosterType::Size);
    Amount(TextAllBooster, amountBooster);
  }
  return this;
}

}  // namespace screens
