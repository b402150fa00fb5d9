/*
 * Runs the skin shop from opening to closing. OpenShop activates the screen, refreshes the tiles,
 * picks and scrolls a tab, frames the machine and detaches the menu's reward-box event; CloseShop
 * undoes this and switches the screen off after a delay. isShowBucket decides which machine
 * ZoomCam frames, so the tab handlers set it before zooming. isShowShop blocks closing until its
 * timer clears it.
 */
#include "screens/skins/shop_canvas_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_system.h"
#include "game/camera/camera_controller.h"
#include "game/line/crusher_script.h"
#include "screens/menu/main_canvas_controller.h"
#include "screens/registry/static_canvas_controller.h"
#include "screens/rewards/reward_grants.h"
#include "screens/skins/unlock_controller.h"
#include "screens/tryout/try_out_pop_up_controller.h"
#include "screens/widgets/slide_button.h"
#include "sdk/ads/ads_controller.h"

namespace screens {

using game::SkinType;

namespace {

// The scroll position of a tile row: rows are elementSize.y high with 40
// between them, and the first rows fit above the fold.
constexpr float kFoldOffset = 378.0f;
// Must equal the vertical spacing of the tile grid, or ScrollTo drifts further off with each row.
constexpr float kRowSpacing = 40.0f;

MainCanvasController* Menu() {
  StaticCanvasController* registry = StaticCanvasController::Instance();
  return registry ? registry->mainCanvasController : nullptr;
}

// A tab shows its state on its face (the button's own image only catches pointers).
void Look(engine::Button* button, const PanelLook& look) {
  // Falls back to the button's own image when there is no "Face" child.
  if (!button) return;
  engine::Transform* face = button->transform().Find("Face");
  look.ApplyTo(face ? face->gameObject().GetComponent<engine::UiImage>() : button->gameObject().GetComponent<engine::UiImage>());
}

}  // namespace

void ShopCanvasController::Awake() { RefreshTiles(); }

void ShopCanvasController::Start() { ZoomCam(); }

void ShopCanvasController::RefreshTiles() {
  if (UnlockController* unlock = UnlockController::instance()) {
    unlock->ShowSkinBucket();
    unlock->ShowSkinCrusher();
  }
}

void ShopCanvasController::OpenShop(SkinType type, int id) {
  if (shopPanel && !shopPanel->ActiveSelf()) shopPanel->SetActive(true);
  if (!gameObject().ActiveSelf()) gameObject().SetActive(true);
  RewardGrants::ShowAdScreen(sdk::AdScreenType::Shop);
  RefreshTiles();
  isShowShop = true;
  // An id of 0 means no particular skin, so the tab and scroll position stay as they were left.
  if (id != 0) {
    if (type == SkinType::Bucket) {
      isShowBucket = true;
      ScrollTo(bucketScroll, id);
      BucketClick();
    } else if (type == SkinType::Crusher) {
      isShowBucket = false;
      ScrollTo(crusherScroll, id);
      CrusherClick();
    }
  }
  ZoomCam();
  if (MainCanvasController* menu = Menu()) {
    if (menu->UpperSlide) menu->UpperSlide->Hide();
    // Detached while the shop is open; CloseShop attaches it again as its last step.
    menu->RemoveEventRewardBox();
  }
  if (UnlockController* unlock = UnlockController::instance()) unlock->isShowShop = true;
  // Stopping the earlier timer gives a reopened shop its full 2 seconds instead of the rest of the
  // old wait.
  StopCoroutine(guardRoutine_);
  guardRoutine_ = StartCoroutine(ClearShowGuard());
}

void ShopCanvasController::ScrollTo(engine::ScrollRect* scroll, int id) {
  if (!scroll || !scroll->Content() || columnSize <= 0) return;
  int row = id / columnSize;
  // With 3 columns and tiles 360 high, id 13 is in row 4: 1440 - 378 + (160 - 40) = 1182. Id 4 is
  // in row 1: 360 - 378 + 0 = -18, which the clamp below turns into 0.
  float target = elementSize.y * row - kFoldOffset + (kRowSpacing * row - kRowSpacing);
  engine::RectTransform* content = scroll->Content();
  // The tab may have just been switched on: its sizes come from this frame's layout.
  engine::UiSystem::UpdateLayout();
  // Content shorter than the viewport, or no viewport at all, leaves the range at 0, so the list
  // goes to its top.
  float range = 0;
  if (engine::RectTransform* viewport = scroll->Viewport())
    range = std::max(0.0f, content->Size().y - viewport->Size().y);
  target = std::clamp(target, 0.0f, range);
  // Only y is animated; x is read afresh at each step. The link ties the tween to this component.
  engine::Tweens::To(
      [content] { return content->AnchoredPosition().y; },
      [content](float y) { content->SetAnchoredPosition({content->AnchoredPosition().x, y}); }, target, 1.0f)
      .SetLink(this);
}

engine::Task<> ShopCanvasController::ClearShowGuard() {
  co_await engine::WaitForSeconds(kCloseGuardSeconds);
  isShowShop = false;
}

void ShopCanvasController::BucketClick() {
  Look(bucketButton, buttonOn);
  Look(crusherButton, buttonOff);
  if (bucketPanel) bucketPanel->SetActive(true);
  if (crusherPanel) crusherPanel->SetActive(false);
  isShowBucket = true;
  // The camera moves only when the other tab was the last one clicked, so tapping the open tab
  // again does not restart the framing. Both flags start true, so the first click on either tab
  // also zooms.
  if (isClickCrusher) ZoomCam();
  isClickBucket = true;
  isClickCrusher = false;
}

void ShopCanvasController::CrusherClick() {
  Look(crusherButton, buttonOn);
  Look(bucketButton, buttonOff);
  if (crusherPanel) crusherPanel->SetActive(true);
  if (bucketPanel) bucketPanel->SetActive(false);
  isShowBucket = false;
  if (isClickBucket) ZoomCam();
  isClickCrusher = true;
  isClickBucket = false;
}

void ShopCanvasController::ZoomCam() {
  game::CameraController* camera = game::CameraController::Instance();
  if (!camera) return;
  UnlockController* unlock = UnlockController::instance();
  if (isShowBucket) {
    engine::Transform* bucket = unlock ? unlock->sawTrans : nullptr;
    // Frames the parent of the saw's transform when it has one, otherwise the saw itself.
    if (bucket && bucket->Parent()) bucket = bucket->Parent();
    if (bucket) camera->FocusOnSkin(FramingOffset(1.0f), bucket);
  } else {
    // The worn crusher's model stands where the crusher is seen; the crusher's own object may be its foot.
    engine::Transform* crusher = unlock && unlock->crusherTrans ? unlock->crusherTrans
                                 : crusherScript              ? &crusherScript->transform()
                                                              : nullptr;
    if (crusher) camera->FocusOnSkin(FramingOffset(1.5f), crusher);
  }
}

float ShopCanvasController::FramingOffset(float offset) {
  game::CameraController* camera = game::CameraController::Instance();
  if (!camera) return offset;
  // The framing puts the skin `offset` above the middle of a camera looking
  // straight ahead; a camera tilted down would see it that much higher.
  float tilt = std::asin(std::clamp(-camera->transform().Forward().y, -1.0f, 1.0f));
  // A level camera gives the offset back unchanged. Tilted down 10 degrees, an offset of 1 is
  // about 3.8 degrees at distance 15, so the result is 15 * tan(-6.2 degrees), about -1.6.
  return kFramingDistance * std::tan(std::atan(offset / kFramingDistance) - tilt);
}

void ShopCanvasController::CloseShop() {
  if (isShowShop) return;
  RewardGrants::ShowAdScreen(sdk::AdScreenType::Main);
  sdk::AdsController::Instance().ShowInters2(nullptr, "Shop");
  MainCanvasController* menu = Menu();
  if (menu) {
    // Must be read before isShowPopup is cleared further down. When a box is waiting, the lower
    // buttons are left hidden.
    bool boxWaiting = MainCanvasController::isShowPopup && menu->checkRewardBoxShow();
    if (menu->LowerSlide && !boxWaiting) menu->LowerSlide->Show();
    if (menu->Shop) menu->Shop->Show();
    if (menu->RewardBox) menu->RewardBox->SetActive(true);
    menu->CheckRewardBox();
    menu->OpenRewardBox({});
  }
  StopCoroutine(closeRoutine_);
  // The delay leaves the screen active for another half second while the menu's buttons come back.
  closeRoutine_ = StartCoroutine(DeactivateLater());
  if (game::CameraController* camera = game::CameraController::Instance()) camera->ZoomOutSkin();
  if (UnlockController* unlock = UnlockController::instance()) unlock->isShowShop = false;
  MainCanvasController::isShowPopup = false;
  StaticCanvasController* registry = StaticCanvasController::Instance();
  // Skins may have been unlocked in the shop, so the try-out offer is worked out again.
  if (TryOutPopUpController* tryOut = registry ? registry->tryOutPopUpController : nullptr) {
    tryOut->CheckSkinUnlocked();
    tryOut->CheckUnlockAllSkinTry();
    tryOut->SetIndexTry();
    tryOut->SetSkinTry();
  }
  if (menu) {
    if (menu->UpperSlide) menu->UpperSlide->Show();
    menu->AddEventRewardBox();
  }
}

engine::Task<> ShopCanvasController::DeactivateLater() {
  co_await engine::WaitForSeconds(kCloseSeconds);
  (shopPanel ? shopPanel : &gameObject())->SetActive(false);
}

}  // namespace screens
