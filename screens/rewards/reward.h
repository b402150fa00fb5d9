#pragma once
// One reward of a box as its popups list it: a skin picture, or a booster
// icon or money with its amount.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "game/boosters/booster_type.h"

namespace engine {
class Sprite;
class Text;
class UiImage;
}  // namespace engine

namespace screens {

class Reward : public engine::Component {
 public:
  // Scene data.
  engine::UiImage* imageBooster = nullptr;  // the main picture
  engine::UiImage* imageAmount = nullptr;   // the plate under the amount
  engine::Text* textAmount = nullptr;
  std::shared_ptr<engine::Sprite> spriteMoney;

  // Shows the reward; a skin the player already owns hides the tile.
  Reward* Initialize(game::BoosterType type, int amount, int money, int idSkinBucket, int idSkinCrusher);

  // "1.5k" from 1000 on, "+500" below.
  static std::string MoneyLabel(int money);
};

// The tiles of a reward popup, in the order of the box's entries.
class RewardPanelController : public engine::Component {
 public:
  std::vector<Reward*> lstReward;
};

}  // namespace screens
