/*
 * Builds five screens, each on a canvas of its own, and returns them in a struct. The
 * level-complete flow is given a function instead of a pointer: skinGiftSource is set to
 * SkinGiftOffer, which reads the skin data anew on each call, so an offer reflects the skins at
 * that moment and not at build time.
 */
#include "screens/meta/meta_screens.h"

#include <string>

#include "engine/ui/canvas.h"
#include "engine/ui/ui_factory.h"

#include "game/skins/skin_data.h"
#include "screens/complete/complete_canvas_controller.h"
#include "screens/daily/daily_reward_screen.h"
#include "screens/menu/main_canvas_controller.h"
#include "screens/registry/static_canvas_controller.h"
#include "screens/rewards/reward_box_screens.h"
#include "screens/skins/shop_screen.h"
#include "screens/tryout/try_out_screen.h"

namespace screens {

namespace {

// A canvas that keeps the 1080-unit width on every phone shape, like the other screens.
engine::Transform* Canvas(const std::string& name, int order) {
  return &engine::UiFactory::CreateCanvas(name, order, 0.0f)->transform();
}

// The level-complete gift: the next skin earned by playing levels.
CompleteCanvasController::SkinGiftOffer SkinGiftOffer() {
  CompleteCanvasController::SkinGiftOffer offer;
  game::SkinData& skins = game::SkinData::Instance();
  offer.hasAvailableSkin = skins.HasAvailabelSkin();
  // With no skin to give, candidate keeps its default, while hasAvailableSkin has been filled in
  // either way.
  if (auto skin = skins.GetAvaiableSkin()) {
    SkinGiftScript::Data data;
    data.id = skin->Id;
    data.type = static_cast<int>(skin->type);
    data.amount = skin->infoSkin.amount;
    data.imageUnlocked = skin->infoSkin.imageUnlocked(skin->type);
    offer.candidate = data;
  }
  return offer;
}

}  // namespace

MetaScreens MetaScreens::Build(StaticCanvasController* registry, MainCanvasController* menu, Orders orders) {
  MetaScreens s;
  s.shop = ShopScreen::Build(Canvas("ShopCanvas", orders.shop));
  s.rewardVideo = RewardBoxScreens::BuildVideoPopup(Canvas("RewardVideoCanvas", orders.rewardVideo));
  s.rewardOpening = RewardBoxScreens::BuildOpeningPopup(Canvas("RewardBoxOpenCanvas", orders.rewardOpening));
  s.daily = DailyRewardScreen::Build(Canvas("DailyRewardCanvas", orders.daily));
  s.tryOut = TryOutScreen::Build(Canvas("TryOutCanvas", orders.tryOut));
  // A null registry or menu only skips its own assignments; the screens are built all the same.
  if (registry) {
    registry->shopCanvasController = s.shop;
    registry->DailyRewardController = s.daily;
    registry->tryOutPopUpController = s.tryOut;
  }
  if (menu) {
    menu->rewardPopupCanvas = s.rewardOpening;
    menu->rewardVideoPopup = s.rewardVideo;
  }
  // This is a static field, so it is set even without a registry or menu, and a second Build
  // stores the same function again.
  CompleteCanvasController::skinGiftSource = SkinGiftOffer;
  return s;
}

}  // namespace screens
