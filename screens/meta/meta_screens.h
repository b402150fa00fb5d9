#pragma once
// Puts the meta-progression screens into a level scene, each on its own
// canvas: the shop (over the menu), the two reward-box popups and the
// daily-reward calendar (over the menu's popups), and the try-out popup (over
// the level-complete popup, whose keep-it offer it shows). They are entered
// in the screen registry and the main menu. The scene builder adds the
// UnlockController with its machine mounts.
//
//   MetaScreens screens = MetaScreens::Build(registry, menu);

namespace engine {
class Transform;
}

namespace screens {

class DailyRewardCanvasController;
class MainCanvasController;
class RewardPopupCanvas;
class RewardVideoPopup;
class ShopCanvasController;
class StaticCanvasController;
class TryOutPopUpController;

struct MetaScreens {
  // Sorting orders of the canvases.
  struct Orders {
    int shop = 12;
    int rewardVideo = 26;
    int rewardOpening = 27;
    int daily = 26;
    int tryOut = 32;
  };

  ShopCanvasController* shop = nullptr;
  RewardVideoPopup* rewardVideo = nullptr;
  RewardPopupCanvas* rewardOpening = nullptr;
  DailyRewardCanvasController* daily = nullptr;
  TryOutPopUpController* tryOut = nullptr;

  // `registry` and `menu` may be null.
  static MetaScreens Build(StaticCanvasController* registry, MainCanvasController* menu, Orders orders);
  static MetaScreens Build(StaticCanvasController* registry, MainCanvasController* menu) {
    return Build(registry, menu, Orders{});
  }
};

}  // namespace screens
