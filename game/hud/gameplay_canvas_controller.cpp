/*
 * Runs the gameplay HUD from the first brick to the end of the level. SetProgress moves the bar
 * and starts a CheckMileStone coroutine, which counts the milestones reached and then plays the
 * new stars one after another. Next and Back are the two ways out and share the ending_ flag, so
 * only one of them takes effect. Next hands the star count to the level completion, if need be
 * after the rating popup, while Back reports a loss and restarts. The end of the tutorial brings
 * in the back and length buttons and sets the level's start time.
 */
#include "game/hud/gameplay_canvas_controller.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/text_format.h"
#include "engine/core/world.h"
#include "engine/platform/clock.h"
#include "engine/platform/prefs.h"
#include "engine/localization/localized_text.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "game/audio/audio_manager.h"
#include "game/boosters/booster_panel_controller.h"
#include "game/boosters/side_booster_info.h"
#include "game/events/event_dispatcher.h"
#include "game/hud/reach_star_effect.h"
#include "game/hud/screen_links.h"
#include "game/hud/star_script.h"
#include "game/levels/game_controller.h"
#include "game/levels/level_complete_flow.h"
#include "game/state/playerprefs_manager.h"
#include "game/ui/slide_button.h"
#include "sdk/ads/ads_controller.h"
#include "sdk/services/analytics/game_analytics_v2.h"
#include "sdk/services/remote_config/remote_config_manager.h"
#include "sdk/services/remote_config/remote_config_manager_i.h"

namespace game {

using P = PlayerprefsManager;

// The level controller asks for the HUD after every broken brick: the
// instance is known from construction on, not searched for.
GameplayCanvasController::GameplayCanvasController() { instance_ = this; }

// A newer HUD may have registered itself before this one is destroyed, and its entry must survive.
GameplayCanvasController::~GameplayCanvasController() {
  if (instance_ == this) instance_ = nullptr;
}

GameplayCanvasController* GameplayCanvasController::Instance() {
  // A destroyed component can still be in memory, so the pointer alone does not prove that the HUD
  // is alive.
  if (instance_ && !instance_->IsDestroyed()) return instance_;
  instance_ = engine::World::FindObjectOfType<GameplayCanvasController>(true);
  return instance_;
}

float GameplayCanvasController::thresholdLine() { return GameController::PassThreshold(); }

void GameplayCanvasController::Awake() {
  EventDispatcher::Instance()->RegisterListener(EventID::EndTutorial,
                                                EventCallback::Of<&GameplayCanvasController::OnEndTutorial>(this));
  // Must be measured before SetStarPos, which computes the marker positions from this width.
  if (rectProgressBar) widthProgressBar = rectProgressBar->Rect().width;
  SetStarPos();
  if (line) line->gameObject().SetActive(true);
}

void GameplayCanvasController::OnEnable() {
  EventDispatcher::Instance()->RegisterListener(EventID::ChangeAmount,
                                                EventCallback::Of<&GameplayCanvasController::ChangeAmount>(this));
  if (slider) slider->SetValue(0);
  if (boosterPanel) boosterPanel->SetActive(false);
}

void GameplayCanvasController::OnDisable() {
  // Existing is used because Instance would create a new dispatcher during teardown just to remove
  // listeners from it.
  if (auto* events = EventDispatcher::Existing()) {
    events->RemoveListener(EventID::ChangeAmount, EventCallback::Of<&GameplayCanvasController::ChangeAmount>(this));
    events->RemoveListener(EventID::EndTutorial, EventCallback::Of<&GameplayCanvasController::OnEndTutorial>(this));
  }
}

// A CheckMileStone run may still be waiting on an animation and must not resume on a HUD that is
// gone.
void GameplayCanvasController::OnDestroy() { StopAllCoroutines(); }

// Puts the pass line and the stars at their fractions of the bar. Positions count from the bar's
// middle, hence the subtraction of half the width: on a bar of 800, a fraction of 0.3 lands at
// -160 and 0.9 at 320. The height is kept, and surplus stars or milestones are skipped.
void GameplayCanvasController::SetStarPos() {
  const float w = widthProgressBar;
  auto place = [w](engine::Component* marker, float fraction) {
    if (!marker) return;
    engine::RectTransform* rect = marker->gameObject().GetComponent<engine::RectTransform>();
    if (!rect) return;
    glm::vec2 at = rect->AnchoredPosition();
    rect->SetAnchoredPosition({w * fraction - w / 2, at.y});
  };
  place(line, thresholdLine());
  for (size_t i = 0; i < starScripts.size() && i < mileStone.size(); ++i) place(starScripts[i], mileStone[i]);
}

void GameplayCanvasController::SetLevelText(int level) {
  // Levels count from 0 in the code, so level 0 is shown as 1.
  if (levelText) levelText->SetText(std::to_string(level + 1));
}

void GameplayCanvasController::SetCustomLevelText() {
  if (levelText) levelText->SetText("");
  if (!levelCaption) return;
  engine::LocalizedText::Bind(levelCaption, "hud.picture");
  levelCaption->SetAlignment(engine::TextAnchor::MiddleCenter);
  // With the number emptied, the caption takes over the whole pill.
  levelCaption->Rect()->Stretch(18, 0, 18, 0);
}

void GameplayCanvasController::SetProgress(float percent, engine::GameObject* go) {
  if (slider) slider->SetValue(percent);
  // Bricks that fall before play (the screen not up yet) light no star.
  if (percent > 0 && isActiveAndEnabled()) StartCoroutine(CheckMileStone(percent, go));
}

// Gives the place of the last star reached. With none reached the index is -1, and the overload
// below answers with the zero vector.
glm::vec3 GameplayCanvasController::GetStarPos() const { return GetStarPos(mileStoneSucceed - 1); }

glm::vec3 GameplayCanvasController::GetStarPos(int index) const {
  if (index < 0 || index >= static_cast<int>(starScripts.size()) || !starScripts[static_cast<size_t>(index)])
    return glm::vec3(0.0f);
  return starScripts[static_cast<size_t>(index)]->transform().Position();
}

// Runs once per progress report, so several runs can overlap while stars are still animating.
engine::Task<> GameplayCanvasController::CheckMileStone(float percent, engine::GameObject* go) {
  // Every milestone the brick reached counts at once, so a level ended
  // during a star's animation is paid for all of them.
  int reached = 0;
  // Relies on ascending milestones, as the highest one passed sets the count: 0.65 against 0.3,
  // 0.6 and 0.9 gives 2.
  for (int i = 0; i < totalStars(); ++i)
    if (percent >= mileStone[static_cast<size_t>(i)]) reached = i + 1;
  // The count never falls, even if a later report carries a lower share.
  mileStoneSucceed = std::max(mileStoneSucceed, reached);
  for (int i = 0; i < reached; ++i) {
    StarScript* star = i < static_cast<int>(starScripts.size()) ? starScripts[static_cast<size_t>(i)] : nullptr;
    if (!star || star->hasReach) continue;
    // Claimed before the first co_await, so an overlapping run skips this star instead of playing
    // it twice.
    star->hasReach = true;
    AudioManager::Instance()->PlaySfx("Star-Appear");
    // This run claimed star i: its trail and its popup are star i's, even
    // when a later brick's run has moved the count on meanwhile.
    if (reachStarEffect) co_await reachStarEffect->ReachStar(go, i);
    AudioManager::Instance()->PlaySfx("Star-Add");
    co_await star->SetActive(true, true);
    ScreenLinks::SetStarPopup(percent, i + 1);
  }
}

void GameplayCanvasController::Next() {
  // One level end per level: the control goes once pressed.
  if (ending_) return;
  // Also blocks Back and keeps ShowNextButton from bringing the button up again.
  ending_ = true;
  if (nextButton) nextButton->SetActive(false);
  sdk::AdsController::Instance().ShowInters2(nullptr, "Next");
  double rateLevel =
      sdk::RemoteConfigManager::GetDouble(sdk::RemoteConfigManagerI::RC_LEVEL_SHOW_RATE_US, kDefaultRateLevel);
  // An exact comparison with the stored level, so a configured value with a fraction never
  // matches.
  if (rateLevel == static_cast<double>(P::Level())) {
    // The level is completed only when the popup calls back.
    ScreenLinks::OpenRatePopup([this] { CanVasDone(); });
  } else {
    CanVasDone();
  }
}

// Completes the level with the stars counted so far. With no GameController in the scene, the
// stars are still recorded, with a broken share of 0.
void GameplayCanvasController::CanVasDone() {
  if (GameController* controller = GameController::Instance())
    controller->CompleteLevel(mileStoneSucceed, controller->BrokenShare());
  else
    LevelCompleteFlow::SetStars(mileStoneSucceed, 0.0f);
  P::SetLoseCount(0);
}

void GameplayCanvasController::Back() {
  if (ending_) return;
  ending_ = true;
  if (backButton)
    if (auto* button = backButton->GetComponent<engine::Button>()) button->SetInteractable(false);
  sdk::AdsController::Instance().ShowInters2(nullptr, "Back");
  // Posting is synchronous, so the listeners have finished with the lost level before Restart
  // begins.
  EventDispatcher::Instance()->PostEvent(EventID::LoseLevel);
  if (GameController* controller = GameController::Instance()) controller->Restart();
  P::SetCheckReplay(P::CheckReplay() + 1);
}

void GameplayCanvasController::OnEndTutorial(const EventParam&) {
  // Both buttons are put in their hidden position before they are activated, so that Show can
  // slide them in.
  if (backSlideButton) backSlideButton->Hide({}, false, true);
  if (lengthUpgrapeSlideButton) lengthUpgrapeSlideButton->Hide({}, false, true);
  if (backButton) backButton->SetActive(true);
  if (lengthUpgrapeSlideButton) lengthUpgrapeSlideButton->gameObject().SetActive(true);
  if (backSlideButton) backSlideButton->Show();
  if (lengthUpgrapeSlideButton) lengthUpgrapeSlideButton->Show();

  CheckAmountBooster();
  // Time spent in the tutorial is left out of the level's time.
  if (GameController* controller = GameController::Instance()) controller->startTime = engine::Clock::Now();

  // The stored key makes this a one-time report: the first level's start is logged here once, and
  // replays of level 0 skip it.
  if (P::Level() == 0 && engine::Prefs::GetInt(kTutLevelZeroKey, 0) == 0) {
    sdk::GameAnalyticsV2::LogStageStart(1, "normal", true, {});
    sdk::GameAnalyticsV2::LogPlayCountStart(1, "normal", {});
    engine::Log::Debug(engine::Format("Start level {0}", 1));
    engine::Prefs::SetInt(kTutLevelZeroKey, 1);
  }
}

void GameplayCanvasController::CheckAmountBooster() {
  if (!boosterPanelController) return;
  for (BoosterType kind : {BoosterType::Size, BoosterType::Power, BoosterType::Treadmill, BoosterType::Multiplier})
    if (BoosterPanelController::OwnedAmount(kind) > 0) boosterPanelController->SetBooster(kind, 0);
}

void GameplayCanvasController::ChangeAmount(const EventParam&) {
  if (!boosterPanelController) return;
  // The event's parameter is not used; the amounts are read again for the slots currently shown.
  for (SideBoosterInfo* slot : boosterPanelController->lstBoosterInfo)
    if (slot && slot->gameObject().ActiveSelf()) slot->UpdateAmount(BoosterPanelController::OwnedAmount(slot->type));
}

void GameplayCanvasController::ShowNextButton() {
  // A brick that lands after Next or Back was pressed must not bring the button back.
  if (nextButton && !ending_) nextButton->SetActive(true);
}

void GameplayCanvasController::ShowScreen() {
  // Activating the HUD alone would not be enough, because an inactive parent keeps its children
  // off the screen.
  for (engine::Transform* t = &transform(); t; t = t->Parent()) t->gameObject().SetActive(true);
}

// Puts away what the tutorial's end brings in, so the level starts with these controls out of
// view.
void GameplayCanvasController::PrepareForPlay() {
  if (boosterPanelController) boosterPanelController->DisableSideBoosterShowOnStart();
  if (backSlideButton) backSlideButton->Hide({}, false, true);
  if (lengthUpgrapeSlideButton) lengthUpgrapeSlideButton->Hide({}, false, true);
}

void GameplayCanvasController::HideBackButton() {
  if (backButton) backButton->SetActive(false);
}

}  // namespace game
