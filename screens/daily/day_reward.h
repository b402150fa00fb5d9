#pragma once
// One day of the calendar: the day number, what it gives (a skin, money,
// one, two or all four boosters) and its state (locked, claimable with a
// glow and a star, claimed with a check).

#include <array>

#include <glm/vec2.hpp>

#include "engine/core/component.h"
#include "game/boosters/booster_type.h"
#include "game/skins/skin_type.h"

namespace engine {
class GameObject;
class Text;
class UiImage;
}  // namespace engine

namespace screens {

class DayReward : public engine::Component {
 public:
  // Scene data.
  engine::UiImage* Panel = nullptr;
  engine::UiImage* Geted = nullptr;
  engine::UiImage* Skin = nullptr;
  engine::UiImage* ImageMoney = nullptr;
  engine::UiImage* Booster1 = nullptr;
  engine::UiImage* Booster2 = nullptr;
  engine::UiImage* Booster3 = nullptr;
  engine::UiImage* Booster4 = nullptr;
  engine::UiImage* LightEffect = nullptr;
  engine::UiImage* PanelBooster = nullptr;
  engine::Text* DayNumber = nullptr;
  engine::Text* Money = nullptr;
  engine::Text* AmountBooster1 = nullptr;
  engine::Text* AmountBooster2 = nullptr;
  engine::Text* TextAllBooster = nullptr;
  engine::GameObject* Star = nullptr;

  // Shows what the day gives.
  DayReward* Initialize(int daynumber, int money, game::SkinType skinType, int IdSkin, game::BoosterType boosterType1,
                        game::BoosterType boosterType2, int amountBooster, game::BoosterType all);

  // "+{0}K$" for thousands, "+{0}$" below.
  static std::string MoneyLabel(int money);

 private:
  // The booster widgets as the scene placed them; all four boosters spread
  // over their plate, and boosters alone move up to the picture's place.
  void Arrange(bool all, bool pictureShown);
  std::array<engine::Component*, 8> BoosterWidgets() const;
  bool layoutTaken_ = false;
  std::array<glm::vec2, 8> base_{};
};

}  // namespace screens
