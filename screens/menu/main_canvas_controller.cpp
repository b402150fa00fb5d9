/*
 * Drives the main menu: the money label, the reward box, relax mode and the Play button. Awake
 * loads the data of the current reward box, and Start then listens for video count changes and
 * tries the opening once itself. Both routes end in OpenRewardBox, which checkRewardBoxShow
 * guards. The relax buttons keep the stored flag and its indicator in step, with a first-time
 * prompt in front of the toggle.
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
#include "screens/registry/static_canvas_controller.h"
#include "screens/settings/setting_canvas_controller.h"
#include "screens/widgets/slide_button.h"
#include "sdk/services/utilities/extension.h"

namespace screens {

using game::EventCallback;
using game::EventDispatcher;
using game::EventID;
using game::PlayerprefsManager;

namespace {

int BoxCount() { return RewardBoxData::Instance().Count(); }

bool LevelBeingPlayed() {
  // No controller counts as no level being played, so the reward box is not held back by its
  // absence.
  game::GameController* controller = game::GameController::Instance();
  return controller && controller->gamePlayShow;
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
  // Once the stored checkpoint has reached the number of boxes there is nothing left to open, so
  // no listener is added.
  if (PlayerprefsManager::CheckPointRewardBox() < BoxCount()) AddEventRewardBox();
  // A direct try catches a box that was already full before the listener existed; otherwise it
  // would wait for the next count change. The empty parameter is fine because the handler ignores
  // it.
  if (!isShowPopup) OpenRewardBox({});
}

void MainCanvasController::OnDestroy() { RemoveEventRewardBox(); }

void MainCanvasController::UpdateDollarText() {
  if (dollarText) dollarText->SetText(sdk::Extension::ToShortNumberString(PlayerprefsManager::Dollar()));
}

void MainCanvasController::CheckRewardBox() {
  int checkPoint = PlayerprefsManager::CheckPointRewardBox();
  // The checkpoint is an index into the boxes. With 5 boxes, 0 to 4 are valid and 5 means all are
  // done; leaving here keeps the lookup below within the list.
  if (checkPoint >= BoxCount()) {
    if (RewardBox) RewardBox->SetActive(false);
    RemoveEventRewardBox();
    return;
  }
  rewardData = RewardBoxData::Instance().rewardBoxData[checkPoint];
}

void MainCanvasController::AddEventRewardBox() {
  // The flag prevents a second registration, which could make one event call the handler twice.
  if (listening_) return;
  EventDispatcher::Instance()->RegisterListener(EventID::ChangeAmountVideo,
                                                EventCallback::Of<&MainCanvasController::OpenRewardBox>(this));
  listening_ = true;
}

void MainCanvasController::RemoveEventRewardBox() {
  listening_ = false;
  // Uses Existing, so that tearing down the menu copes with a dispatcher that is no longer there.
  if (auto* bus = EventDispatcher::Existing())
    bus->RemoveListener(EventID::ChangeAmountVideo, EventCallback::Of<&MainCanvasController::OpenRewardBox>(this));
}

bool MainCanvasController::checkRewardBoxShow() const {
  // All four conditions must hold: enough videos for the loaded box, popup not yet shown, no level
  // being played, and a box remaining. If numberAds is 3, a stored count of 2 fails and 3 passes.
  return PlayerprefsManager::AmountRewardVideo() >= rewardData.numberAds && !rewardPopupShown_ &&
         !LevelBeingPlayed() && PlayerprefsManager::CheckPointRewardBox() < BoxCount();
}

void MainCanvasController::OpenRewardBox(const game::EventParam&) {
  if (!checkRewardBoxShow()) return;
  // The opening ends in the box popup; without it the menu must not lose its rows.
  if (!rewardPopupCanvas) {
    engine::Log::Debug("screens: the reward box is full; its opening popup is not in this scene");
    return;
  }
  // From here the menu is rearranged for the opening: the main panel gives way to the box panel,
  // the side rows hide, and the box moves and doubles in size over the same 1.5 seconds.
  if (PanelRectangle) PanelRectangle->gameObject().SetActive(false);
  if (PanelRewardBox) PanelRewardBox->gameObject().SetActive(true);
  if (Box && EndPointBox) engine::Tweens::Move(Box->transform(), EndPointBox->transform().Position(), 1.5f);
  if (UpperSlide) UpperSlide->Hide();
  if (LowerSlide) LowerSlide->Hide();
  if (Shop) Shop->Show();
  if (Box) engine::Tweens::Scale(Box->transform(), glm::vec3(2.0f), 1.5f);
  // Makes checkRewardBoxShow fail from now on, so further video events do not restart the opening.
  rewardPopupShown_ = true;
}

void MainCanvasController::ButtonRelaxMode() {
  // The flag is read once, and both the indicator and the stored value are set from its opposite,
  // so they agree afterwards.
  bool relax = PlayerprefsManager::RelaxMode();
  if (panelRelax) panelRelax->SetActive(!relax);
  PlayerprefsManager::SetRelaxMode(!relax);
}

void MainCanvasController::ButtonRelaxModeInPopup() {
  if (panelRelaxShowFirst) panelRelaxShowFirst->SetActive(false);
  // Marks the prompt as answered, so the next TapRelax toggles directly. The "later" button
  // records the same, so declining also ends the prompt.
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
  // The prompt comes up until it has been answered, and showing it changes no setting. If the
  // scene has no prompt panel, the tap falls through to the plain toggle.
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
  // The shop screen is not in this scene yet; the rows stay where they are.
  engine::Log::Debug("screens: the shop is not in this scene");
}

void MainCanvasController::OpenShop(int, int) { OpenShop(); }

void MainCanvasController::OpenDailyReward() { engine::Log::Debug("screens: daily rewards are not in this scene"); }

void MainCanvasController::OpenRewardVideoPopup() {
  engine::Log::Debug("screens: the reward-box videos popup is not in this scene");
}

void MainCanvasController::PlayButton() {
  game::GameController* controller = game::GameController::Instance();
  if (!controller) {
    engine::Log::Warning("screens: Play without a level in the scene");
    return;
  }
  // A repeated press while the level runs is dropped, so neither Play nor the screen change
  // happens twice.
  if (controller->IsPlaying()) return;
  controller->Play();
  // The level is started before the screens switch, and it starts even when there is no canvas
  // registry.
  if (StaticCanvasController* registry = StaticCanvasController::Instance()) registry->ShowPlayScreens();
}

}  // namespace screens
