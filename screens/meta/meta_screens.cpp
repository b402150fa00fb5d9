#include "screens/meta/meta_screens.h"

#include "screens/daily/daily_reward_screen.h"
#include "screens/menu/main_canvas_controller.h"
#include "screens/registry/static_canvas_controller.h"
#include "screens/rewards/reward_box_screens.h"
#include "screens/skins/shop_screen.h"
#include "screens/tryout/try_out_screen.h"

namespace screens {

MetaScreens MetaScreens::Build(engine::Transform* canvas, StaticCanvasController* registry,
                               MainCanvasController* menu) {
  MetaScreens s;
  s.shop = ShopScreen::Build(canvas);
  s.rewardVideo = RewardBoxScreens::BuildVideoPopup(canvas);
  s.rewardOpening = RewardBoxScreens::BuildOpeningPopup(canvas);
  s.daily = DailyRewardScreen::Build(canvas);
  s.tryOut = TryOutScreen::Build(canvas);
  if (registry) {
    registry->shopCanvasController = s.shop;
    registry->DailyRewardController = s.daily;
    registry->tryOutPopUpController = s.tryOut;
  }
  if (menu) {
    menu->rewardPopupCanvas = s.rewardOpening;
    menu->rewardVideoPopup = s.rewardVideo;
  }
  return s;
}

}  // namespace screens
