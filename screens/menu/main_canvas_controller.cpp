/*
 * Runs the main menu. Awake fills the money label and loads the current box into rewardData; Start
 * then picks what opens by itself, among the go-shop offer, the reward box and the daily calendar;
 * the remaining methods answer button taps. Awake has to come first, since the box test in Start
 * compares the stored video count with rewardData. Progress is read again from PlayerprefsManager
 * at each check, so an offer that had to wait simply calls its opening method again and repeats
 * the tests.
 */
#include "screens/menu/main_canvas_controller.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/platform/prefs.h"
#include "engine/tween/tweens.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "game/events/event_dispatcher.h"
#include "game/levels/game_controller.h"
#include "game/state/playerprefs_manager.h"
#include "screens/daily/daily_reward_canvas_controller.h"
#include "screens/daily/daily_reward_data.h"
#include "screens/popups/modal_screens.h"
#include "screens/registry/static_canvas_controller.h"
#include "screens/rewards/reward_popup_canvas.h"
#include "screens/rewards/reward_video_popup.h"
#include "screens/settings/setting_canvas_controller.h"
#include "screens/skins/shop_canvas_controller.h"
#include "screens/tryout/try_out_pop_up_controller.h"
#include "screens/widgets/slide_button.h"
#include "sdk/services/utilities/extension.h"

namespace screens {

using game::EventCallback;
using game::EventDispatcher;
using game::EventID;
using game::PlayerprefsManager;

namespace {

int BoxCount() { return RewardBoxData::Instance().Count(); }

// False as well when the scene has no GameController, so the menu's offers are not held back
// there.
bool LevelBeingPlayed() {
  game::GameController* controller = game::GameController::Instance();
  return controller && controller->gamePlayShow;
}

StaticCanvasController* Registry() { return StaticCanvasController::Instance(); }
DailyRewardCanvasController* Daily() { return Registry() ? Registry()->DailyRewardController : nullptr; }
TryOutPopUpController* TryOutController() { return Registry() ? Registry()->tryOutPopUpController : nullptr; }
ShopCanvasController* ShopScreen() { return Registry() ? Registry()->shopCanvasController : nullptr; }

// The daily entry at the claim index of `week`, or null past its end.
const DailyData* EntryToClaim(const std::vector<DailyData>& week) {
  // The stored count of claimed days doubles as the index of the next one: with 7 entries, 0 to 6
  // give an entry and 7 gives null. The pointer goes into the vector itself, so use it at once and
  // don't keep it across a change of the week.
  int n = PlayerprefsManager::AmountDayClaim();
  if (n < 0 || n >= static_cast<int>(week.size())) return nullptr;
  return &week[static_cast<size_t>(n)];
}

}  // namespace

void MainCanvasController::Awake() {
  UpdateDollarText();
  CheckRewardBox();
  if (imageNotify) imageNotify->gameObject().SetActive(false);
  // The indicator follows the stored flag from the first frame on.
  if (panelRelax) panelRelax->SetActive(PlayerprefsManager::RelaxMode());
  if (panelRelaxShowFirst) panelRelaxShowFirst->SetActive(false);
}

void MainCanvasController::Start() {
  // Listening makes sense only while a box is left to fill; once the checkpoint reaches the box
  // count the event has nothing to open.
  if (PlayerprefsManager::CheckPointRewardBox() < BoxCount()) AddEventRewardBox();
  // The go-shop offer takes the place of the reward box in this scene start. The listener goes
  // first, so a ChangeAmountVideo arriving under the offer can't open the box over it.
  if (TryOutPopUpController::isShowPopupGoShop && TryOutController()) {
    RemoveEventRewardBox();
    TryOutController()->ShowGoShop();
  } else if (!isShowPopup) {
    // A box that was already full when the scene loaded gets no new event, so the handler is
    // called directly. It ignores its parameter, hence the empty one.
    OpenRewardBox({});
  }
  // Comes after the box on purpose: OpenRewardBox sets the popup's isShow at once, and the
  // calendar then sees a popup in front and waits.
  CheckDailyReward();
  int level = PlayerprefsManager::Level();
  // Assigned on each start, so the block set at levels 6, 10 and 14 is lifted again by the next
  // start at another level.
  TryOutPopUpController::isBlockShowPopUp = level == 6 || level == 10 || level == 14;
  if (TryOutPopUpController::TurnShowPopup >= 2) {
    PlayerprefsManager::SetSkinTypeTry(1);
    if (TryOutController()) TryOutController()->ResetListTryOut();
    TryOutPopUpController::resetSkinTry = false;
  }
  CheckTryOutData();
}

void MainCanvasController::OnDestroy() { RemoveEventRewardBox(); }

void MainCanvasController::UpdateDollarText() {
  if (dollarText) dollarText->SetText(sdk::Extension::ToShortNumberString(PlayerprefsManager::Dollar()));
}

void MainCanvasController::CheckRewardBox() {
  int checkPoint = PlayerprefsManager::CheckPointRewardBox();
  // The checkpoint is the index of the box being filled. With 3 boxes, 0 to 2 pick an entry, while
  // 3 means all are claimed, so the widget is hidden and rewardData keeps its previous value.
  if (checkPoint >= BoxCount()) {
    if (RewardBox) RewardBox->SetActive(false);
    RemoveEventRewardBox();
    return;
  }
  rewardData = RewardBoxData::Instance().rewardBoxData[checkPoint];
}

void MainCanvasController::AddEventRewardBox() {
  // Guards against a double registration, which a second call without a removal between would
  // otherwise cause.
  if (listening_) return;
  EventDispatcher::Instance()->RegisterListener(EventID::ChangeAmountVideo,
                                                EventCallback::Of<&MainCanvasController::OpenRewardBox>(this));
  listening_ = true;
}

// May be called when nothing is registered, as OnDestroy does after an earlier removal. The bus
// can be null here, so it is tested before use.
void MainCanvasController::RemoveEventRewardBox() {
  listening_ = false;
  if (auto* bus = EventDispatcher::Existing())
    bus->RemoveListener(EventID::ChangeAmountVideo, EventCallback::Of<&MainCanvasController::OpenRewardBox>(this));
}

bool MainCanvasController::checkRewardBoxShow() const {
  // isShow turns true as soon as the opening animation starts, so further video events during it
  // fail this test instead of starting a second opening.
  bool opening = rewardPopupCanvas && rewardPopupCanvas->isShow;
  return PlayerprefsManager::AmountRewardVideo() >= rewardData.numberAds && !opening &&
         !LevelBeingPlayed() && PlayerprefsManager::CheckPointRewardBox() < BoxCount();
}

void MainCanvasController::OpenRewardBox(const game::EventParam&) {
  if (!checkRewardBoxShow()) return;
  // The opening ends in the box popup; without it the menu must not lose its rows.
  if (!rewardPopupCanvas) {
    engine::Log::Debug("screens: the reward box is full; its opening popup is not in this scene");
    return;
  }
  if (ModalScreens::AnyOpen()) {
    // Several events can arrive while one popup stays open; the running check keeps them to a
    // single waiting coroutine.
    if (!boxWait_.IsRunning()) boxWait_ = StartCoroutine(OpenRewardBoxWhenFree());
    return;
  }
  if (PanelRectangle) PanelRectangle->gameObject().SetActive(false);
  if (PanelRewardBox) PanelRewardBox->gameObject().SetActive(true);
  // Shares its 1.5 seconds with the scaling below, so the box reaches the end point just as it
  // reaches double size and the popup effect begins.
  if (Box && EndPointBox) engine::Tweens::Move(Box->transform(), EndPointBox->transform().Position(), 1.5f);
  if (UpperSlide) UpperSlide->Hide();
  if (LowerSlide) LowerSlide->Hide();
  if (Shop) Shop->Show();
  if (Box) {
    RewardPopupCanvas* popup = rewardPopupCanvas;
    // The tween is linked to this component, and the callback holds only the popup pointer.
    // Without a Box there is no tween to wait for, so the other branch starts the effect
    // immediately.
    engine::Tweens::Scale(Box->transform(), glm::vec3(2.0f), 1.5f).SetLink(this).OnComplete([popup] {
      popup->EffectOpen();
    });
  } else {
    rewardPopupCanvas->EffectOpen();
  }
  rewardPopupCanvas->isShow = true;
}

void MainCanvasController::CheckDailyReward() {
  // Must precede the two checks below: both skip an entry whose Unlock flag is not set.
  if (DailyRewardCanvasController* daily = Daily()) daily->UnlockRewarDay();
  ShowImageNotify();
  // The argument is the exact level at which the calendar opens by itself, so levels 1, 2 and 4
  // pass this test but stop inside AutoShowDailyReward.
  if (PlayerprefsManager::Level() >= 1) AutoShowDailyReward(3);
}

void MainCanvasController::ShowImageNotify() {
  DailyRewardData& data = DailyRewardData::Instance();
  // The week shown depends on isFirst, and the claim index is applied to whichever list is chosen.
  // An index past its end leaves the dot as Awake set it, hidden.
  const DailyData* entry = EntryToClaim(data.isFirst ? data.dataRewardWeek : data.dataRewardFirstWeek);
  if (!entry || !entry->Unlock || entry->Get) return;
  if (DailyRewardCanvasController* daily = Daily()) daily->ShowClaimButtons(true);
  if (imageNotify) imageNotify->gameObject().SetActive(true);
}

void MainCanvasController::AutoShowDailyReward(int level) {
  const DailyData* entry = EntryToClaim(DailyRewardData::Instance().dataRewardFirstWeek);
  if (!entry || !entry->Unlock || entry->Get || PlayerprefsManager::Level() != level) return;
  if (PopupInFront()) {
    if (!dailyWait_.IsRunning()) dailyWait_ = StartCoroutine(AutoShowDailyRewardWhenFree(level));
    return;
  }
  if (DailyRewardCanvasController* daily = Daily()) daily->OpenDailyReward();
}

// Tests the reward popup's own flag too, since isShow is already true while the box is still
// flying and its popup effect has not started.
bool MainCanvasController::PopupInFront() const {
  return ModalScreens::AnyOpen() || (rewardPopupCanvas && rewardPopupCanvas->isShow);
}

engine::Task<> MainCanvasController::OpenRewardBoxWhenFree() {
  engine::Log::Debug("screens: the full reward box waits for the popup in front");
  co_await engine::WaitUntil([] { return !ModalScreens::AnyOpen(); });
  // Goes through the full test again, because the box may have been claimed or a level started
  // during the wait.
  OpenRewardBox({});
}

engine::Task<> MainCanvasController::AutoShowDailyRewardWhenFree(int level) {
  engine::Log::Debug("screens: the daily calendar waits for the popup in front");
  co_await engine::WaitUntil([this] { return !PopupInFront(); });
  // Play may have been pressed meanwhile: the calendar is for the menu.
  if (!LevelBeingPlayed()) AutoShowDailyReward(level);
}

void MainCanvasController::CheckTryOutData() {
  TryOutPopUpController* tryOut = TryOutController();
  if (!tryOut) return;
  tryOut->CheckSkinUnlocked();
  tryOut->CheckSkinIsTry();
  tryOut->CheckUnlockAllSkinTry();
  tryOut->SetIndexTry();
  tryOut->SetSkinTry();
}

void MainCanvasController::ButtonRelaxMode() {
  // The old value is read once and both the indicator and the store get its opposite, so the two
  // can't drift apart.
  bool relax = PlayerprefsManager::RelaxMode();
  if (panelRelax) panelRelax->SetActive(!relax);
  PlayerprefsManager::SetRelaxMode(!relax);
}

void MainCanvasController::ButtonRelaxModeInPopup() {
  if (panelRelaxShowFirst) panelRelaxShowFirst->SetActive(false);
  // Either answer stores this flag, which is what makes TapRelax skip the prompt from then on.
  engine::Prefs::SetInt(PREF_RELAX_PROMPT_ANSWERED, 1);
  PlayerprefsManager::SetRelaxMode(true);
  if (panelRelax) panelRelax->SetActive(true);
}

void MainCanvasController::ButtonRelaxModeLater() {
  if (panelRelaxShowFirst) panelRelaxShowFirst->SetActive(false);
  engine::Prefs::SetInt(PREF_RELAX_PROMPT_ANSWERED, 1);
  PlayerprefsManager::SetRelaxMode(false);
}

void MainCanvasController::TapRelax() {
  // A missing key reads as 0, meaning not answered. If the scene has no prompt panel the tap goes
  // straight to the switch, so relax mode stays reachable.
  if (engine::Prefs::GetInt(PREF_RELAX_PROMPT_ANSWERED, 0) == 0 && panelRelaxShowFirst) {
    panelRelaxShowFirst->SetActive(true);
    return;
  }
  ButtonRelaxMode();
}

void MainCanvasController::OpenSettingCanvas() {
  StaticCanvasController* registry = StaticCanvasController::Instance();
  if (registry && registry->settingCanvasController) registry->settingCanvasController->OpenPopup();
}

void MainCanvasController::OpenShop() {
  ShopCanvasController* shop = ShopScreen();
  if (!shop) {
    engine::Log::Debug("screens: the shop is not in this scene");
    return;
  }
  (shop->shopPanel ? shop->shopPanel : &shop->gameObject())->SetActive(true);
  if (LowerSlide) LowerSlide->Hide();
  if (Shop) Shop->Hide();
  if (RewardBox) RewardBox->SetActive(false);
  // With the listener gone, a video event raised while the shop is up can't start the box
  // animation behind it.
  RemoveEventRewardBox();
  shop->OpenShop(game::SkinType::Bucket, 0);
}

void MainCanvasController::OpenShop(int type, int id) {
  ShopCanvasController* shop = ShopScreen();
  if (!shop) {
    engine::Log::Debug("screens: the shop is not in this scene");
    return;
  }
  if (RewardBox) RewardBox->SetActive(false);
  (shop->shopPanel ? shop->shopPanel : &shop->gameObject())->SetActive(true);
  if (LowerSlide) LowerSlide->Hide();
  if (Shop) Shop->Hide();
  shop->OpenShop(static_cast<game::SkinType>(type), id);
}

void MainCanvasController::OpenDailyReward() {
  if (DailyRewardCanvasController* daily = Daily()) daily->OpenDailyReward();
  else engine::Log::Debug("screens: daily rewards are not in this scene");
}

void MainCanvasController::OpenRewardVideoPopup() {
  if (rewardVideoPopup) rewardVideoPopup->OpenPopup();
  else engine::Log::Debug("screens: the reward-box videos popup is not in this scene");
}

void MainCanvasController::PlayButton() {
  game::GameController* controller = game::GameController::Instance();
  if (!controller) {
    engine::Log::Warning("screens: Play without a level in the scene");
    return;
  }
  // A second tap on Play during a running level is ignored rather than passed on to the
  // controller.
  if (controller->IsPlaying()) return;
  controller->Play();
}

}  // namespace screens
