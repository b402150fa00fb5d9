#pragma once
// The running-booster badge: the booster's icon beside its time.

#include <array>
#include <memory>

#include "engine/core/component.h"
#include "game/boosters/booster_type.h"

namespace engine {
class Sprite;
class Text;
class UiImage;
}  // namespace engine

namespace screens {

class TimePanel : public engine::Component {
 public:
  // Scene data.
  engine::Text* timeText = nullptr;
  engine::UiImage* boosterIcon = nullptr;
  // Icons by booster kind (Treadmill, Multiplier, Power, Size, Length).
  std::array<std::shared_ptr<engine::Sprite>, 5> icons{};

  // Shows the icon of booster `type`; kinds without an icon hide it.
  void Initialize(game::BoosterType type);
};

}  // namespace screens
