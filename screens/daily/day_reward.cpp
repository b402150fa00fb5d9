/*
 * Fills one tile of the daily calendar with its rewards and lays out the boosters. Initialize
 * first hides the reward widgets, then switches on those the day gives, and calls Arrange last.
 * Arrange depends on that order, because it reads which booster widgets are active to centre them.
 * The positions found on the first layout are kept, and later layouts start from them.
 */
#include "screens/daily/day_reward.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/text_format.h"
#include "engine/core/transform.h"
#include "engine/ui/rect_transform.h"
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

// The order is a contract with Arrange: 0 to 3 are the icons, 4 and 5 the amounts, 6 the shared
// amount, 7 the plate. Reordering this list breaks the fixed indexes used there.
std::array<engine::Component*, 8> DayReward::BoosterWidgets() const {
  return {Booster1, Booster2, Booster3, Booster4, AmountBooster1, AmountBooster2, TextAllBooster, PanelBooster};
}

void DayReward::Arrange(bool all, bool pictureShown) {
  auto widgets = BoosterWidgets();
  auto rect = [](engine::Component* c) { return c ? engine::RectTransform::Of(c->gameObject()) : nullptr; };
  // Positions are read once, before anything moves. Reading them again on a later call would pick
  // up already shifted places and the widgets would drift. A missing widget keeps a base of zero.
  if (!layoutTaken_) {
    for (size_t i = 0; i < widgets.size(); ++i)
      if (auto* r = rect(widgets[i])) base_[i] = r->AnchoredPosition();
    layoutTaken_ = true;
  }
  std::array<glm::vec2, 8> place = base_;
  if (all && PanelBooster) {
    // Four icons evenly over the plate.
    glm::vec2 plate = base_[7];
    float width = engine::RectTransform::Of(PanelBooster->gameObject())->SizeDelta().x;
    // With a plate 400 wide centred at 0, the icons land at -150, -50, 50 and 150, each in the
    // middle of its quarter.
    for (int i = 0; i < 4; ++i) place[size_t(i)] = {plate.x + (i - 1.5f) * width / 4.0f, base_[0].y};
  }
  // One or two boosters are centred as a group over the plate's place.
  if (!all) {
    // The reversed limits mark an empty group: if no icon or amount is active, lo stays above hi
    // and the shift is skipped.
    float lo = 1e9f, hi = -1e9f;
    for (size_t i : {size_t(0), size_t(1), size_t(4), size_t(5)})
      if (widgets[i] && widgets[i]->gameObject().ActiveSelf()) {
        lo = std::min(lo, place[i].x);
        hi = std::max(hi, place[i].x);
      }
    if (lo <= hi) {
      // Moves the middle of the group onto the plate's x. Active widgets at -60 and 20 have their
      // middle at -20, so with the plate at 0 they shift by 20 to -40 and 40.
      float shift = base_[7].x - (lo + hi) * 0.5f;
      for (size_t i : {size_t(0), size_t(1), size_t(4), size_t(5)}) place[i].x += shift;
    }
  }
  // Boosters alone take the picture's place, larger.
  float scale = 1.0f;
  glm::vec2 lift(0.0f);
  auto* skinRect = rect(Skin);
  // Applies only when the picture's anchored x is exactly 0; a tile with its picture off to the
  // side keeps its boosters at normal size in their row.
  if (!pictureShown && skinRect && skinRect->AnchoredPosition().x == 0) {
    scale = 1.6f;
    lift = {0, skinRect->AnchoredPosition().y - base_[0].y};
  }
  for (size_t i = 0; i < widgets.size(); ++i) {
    auto* r = rect(widgets[i]);
    if (!r) continue;
    glm::vec2 rowCentre(base_[7].x, base_[0].y);
    // Scaling runs about the row's centre, so gaps grow with the icons: 40 to the right of it
    // becomes 64 at 1.6. The lift then carries the row to the picture's height.
    r->SetAnchoredPosition(rowCentre + (place[i] - rowCentre) * scale + lift);
    r->transform().SetLocalScale(glm::vec3(scale, scale, 1));
  }
}

std::string DayReward::MoneyLabel(int money) {
  // Integer division shows whole thousands: 2000 reads "+2K$", while 999 stays "+999$".
  if (money >= 1000) return engine::Format("+{0}K$", money / 1000);
  return engine::Format("+{0}$", money);
}

DayReward* DayReward::Initialize(int daynumber, int money, game::SkinType skinType, int IdSkin,
                                 BoosterType boosterType1, BoosterType boosterType2, int amountBooster,
                                 BoosterType all) {
  if (DayNumber) DayNumber->SetText(engine::Format("{0}", daynumber));
  // Everything goes off first because the branches below only need to switch on what they use, so
  // a second call leaves nothing from the earlier day.
  for (engine::Component* c : std::initializer_list<engine::Component*>{
           Skin, ImageMoney, Money, Booster1, Booster2, Booster3, Booster4, PanelBooster, AmountBooster1,
           AmountBooster2, TextAllBooster})
    Show(c, false);
  const bool machine = skinType == game::SkinType::Bucket || skinType == game::SkinType::Crusher;
  bool pictureShown = false;
  if (IdSkin > 0 && machine) {
    if (const game::ListSkinData* skin = game::SkinData::Instance().Find(skinType, IdSkin)) {
      if (Skin) Skin->SetSprite(skin->infoSkin.imageUnlocked(skinType));
      Show(Skin, true);
      pictureShown = true;
    }
    Show(ImageMoney, false);
  }
  // Money takes precedence over a skin: when both are given, the picture set above is hidden
  // again.
  if (money > 0) {
    pictureShown = true;
    Show(Skin, false);
    if (ImageMoney) ImageMoney->SetSprite(RewardSprites::Money());
    Show(ImageMoney, true);
    if (Money) Money->SetText(MoneyLabel(money));
    Show(Money, true);
  }
  bool allShown = false;
  // A value in `all` rules out the one and two booster cases, so BoosterType::All wins even if
  // single types are passed too.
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
    allShown = true;
    Show(PanelBooster, true);
    Icon(Booster1, BoosterType::Treadmill);
    Icon(Booster2, BoosterType::Multiplier);
    Icon(Booster3, BoosterType::Power);
    Icon(Booster4, BoosterType::Size);
    Amount(TextAllBooster, amountBooster);
  }
  Arrange(allShown, pictureShown);
  return this;
}

}  // namespace screens
