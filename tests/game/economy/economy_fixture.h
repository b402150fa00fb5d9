#pragma once
// A clean world and store with the shipped catalogue and data assets; tests
// set the asset fields they depend on.

#include <any>
#include <map>
#include <utility>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/platform/prefs.h"
#include "game/boosters/booster_type.h"
#include "game/events/event_dispatcher.h"
#include "game/state/playerprefs_manager.h"
#include "support/services_world_fixture.h"

namespace testing_support {

// The world fixture's fresh services give every test its own data assets.
class EconomyTest : public ServicesWorldTest {};

// Stands in for the scene components that raise a track's stored level on
// IncreaseLevel (saw blade, saw arm, roller, magnet).
class LevelRaiser : public engine::Component {
 public:
  static LevelRaiser* AddToScene() {
    using P = game::PlayerprefsManager;
    auto* raiser = engine::GameObject::Create("Upgrade handlers")->AddComponent<LevelRaiser>();
    raiser->Listen(game::EventID::UpgrapeSawSize, &P::SetSawSizeLevel, &P::SawSizeLevel);
    raiser->Listen(game::EventID::UpgrapeSawPower, &P::SetPowerLevel, &P::PowerLevel);
    raiser->Listen(game::EventID::UpgrapeRollerSpeed, &P::SetSpeedRollerLevel, &P::SpeedRollerLevel);
    raiser->Listen(game::EventID::UpgrapeMultiplier, &P::SetMultiplierLevel, &P::MultiplierLevel);
    return raiser;
  }

  void Listen(game::EventID id, void (*store)(int), int (*read)()) {
    auto raise = [store, read](const game::EventParam& p) {
      if (std::any_cast<game::BoosterUpdateType>(p) == game::BoosterUpdateType::IncreaseLevel) store(read() + 1);
    };
    game::EventDispatcher::Instance()->RegisterListener(
        id, game::EventCallback::Make(this, reinterpret_cast<const void*>(read), raise));
  }
};

}  // namespace testing_support
