#pragma once
// Puts the meta-progression screens into a level scene: the shop, the two
// reward-box popups, the daily-reward calendar and the try-out popup (drawn
// in that order, the try-out on top), entered in the screen registry and
// the main menu. The scene builder adds the UnlockController with its
// machine mounts.
//
//   MetaScreens screens = MetaScreens::Build(&canvas->transform(), registry, menu);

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
  ShopCanvasController* shop = nullptr;
  RewardVideoPopup* rewardVideo = nullptr;
  RewardPopupCanvas* rewardOpening = nullptr;
  DailyRewardCanvasController* daily = nullptr;
  TryOutPopUpController* tryOut = nullptr;

  // `registry` and `menu` may be null.
  static MetaScreens Build(engine::Transform* canvas, StaticCanvasController* registry, MainCanvasController* menu);
};

}  // namespace screens
