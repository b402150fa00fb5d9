/*
 * Drives a side slot that either starts a timed booster or sells arm segments, with `type` picking
 * the branch. For a timed booster, Initialize sets the face and the full duration, Click hands the
 * choice to the booster panel, StartTime arms the count-down, Update runs it down and StopTime
 * brings back the idle face. For the arm, money events and the reach check in Update lead to the
 * same three-way choice: buy, watch a video, or greyed out. Owned counts, money and arm level live
 * outside the slot and are read afresh at each decision; the reach result is cached in
 * `outOfReach_`.
 */
#include "game/boosters/side_booster_info.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/shine.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_material.h"
#include "game/boosters/booster_controller.h"
#include "game/boosters/booster_icons.h"
#include "game/boosters/booster_info.h"
#include "game/boosters/booster_panel.h"
#include "game/boosters/booster_panel_controller.h"
#include "game/camera/camera_controller.h"
#include "game/economy/cash_data.h"
#include "game/economy/upgrape_info.h"
#include "game/economy/wallet.h"
#include "game/events/event_dispatcher.h"
#include "game/hud/screen_links.h"
#include "game/levels/game_controller.h"
#include "game/levels/game_data_manager.h"
#include "game/bricks/brick_field.h"
#include "game/bricks/brick_script.h"
#include "game/saw/saw_movement.h"
#include "game/saw/saw_script.h"
#include "engine/ik/fabrik.h"
#include "engine/physics/sphere_collider.h"
#include "game/state/playerprefs_manager.h"
#include "game/ui/slide_button.h"
#include "sdk/ads/ads_controller.h"
#include "sdk/services/utilities/extension.h"

namespace game {
namespace {

// How often the arm-length slot looks whether anything is left in reach, seconds.
constexpr double kReachCheckSeconds = 1.0;

using P = PlayerprefsManager;

// From this roller level on, the treadmill slot reads "Max" instead of "x2".
constexpr int kRollerLevelOfMaxSpeed = 20;
// The spotlight on the arm-length slot during the first level.
constexpr float kTutorialHoleSize = 400;
constexpr float kTutorialProgressFrom = 0.40f;
constexpr float kTutorialProgressTo = 0.45f;

void Post(EventID id, const EventParam& param = {}) { EventDispatcher::Instance()->PostEvent(id, param); }

bool FirstPlayOfFirstLevel() { return P::Level() == 0 && P::CheckReplay() == 0; }

}  // namespace

// None and All are untimed too, so Click does nothing for them beyond hiding the count, and
// Duration gives 0.
bool SideBoosterInfo::IsTimed(BoosterType kind) {
  return kind == BoosterType::Treadmill || kind == BoosterType::Multiplier || kind == BoosterType::Power ||
         kind == BoosterType::Size;
}

float SideBoosterInfo::Duration(BoosterType kind) {
  // The scene's booster controller may have other durations than the data.
  const BoosterController* controller = engine::World::FindObjectOfType<BoosterController>();
  const BoosterInfo& info = BoosterInfo::Instance();
  switch (kind) {
    case BoosterType::Size: return controller ? controller->tempSizeTime : info.tempSizeTime;
    case BoosterType::Power: return controller ? controller->tempPowerTime : info.tempPowerTime;
    case BoosterType::Treadmill: return controller ? controller->tempSpeedTime : info.tempSpeedTime;
    case BoosterType::Multiplier: return controller ? controller->tempMultiphierTime : info.tempMultiphierTime;
    default: return 0;
  }
}

int SideBoosterInfo::ArmPrice(int armLevel) { return CashData::Instance().GetArmPrice(armLevel); }

// The threshold scales the price: at a price of 200 and a threshold of 0.5 this holds below 100
// dollars. Callers that also look at affordability let money win, so a player who can pay is never
// sent to a video from here.
bool SideBoosterInfo::isShowRewardLastArm() const {
  int armLevel = P::ArmLevel();
  return GameDataManager::Instance().GetMaxLength() == armLevel + 1 &&
         P::Dollar() < static_cast<float>(ArmPrice(armLevel)) * UpgrapeInfo::Instance().lastArmThreshold;
}

// Relies on `outOfReach_` as Update last left it, so the answer can lag behind the wall by up to
// the check interval.
bool SideBoosterInfo::OffersArmForVideo() const {
  if (isShowRewardLastArm()) return true;
  return outOfReach_ && P::ArmLevel() < GameDataManager::Instance().GetMaxLength() &&
         P::Dollar() < static_cast<float>(ArmPrice(P::ArmLevel()));
}

// Gives false when the arm or the wall cannot be found, and also for a cleared wall, so that a
// missing scene part or a finished level never triggers the video offer.
bool SideBoosterInfo::NothingLeftInReach() {
  GameController* controller = GameController::Instance();
  SawMovement* movement = controller ? controller->sawMovement : nullptr;
  engine::FABRIK* solver = movement ? movement->Solver() : nullptr;
  if (!solver || !controller->brickField || controller->brickField->StandingCount() == 0) return false;
  // The blade's reach from the arm's root, without the brick's half: a brick
  // just at the edge counts as out of reach, so the offer comes rather than not.
  float blade = 0;
  if (SawScript* saw = controller->sawScript(); saw && saw->headCollder) {
    glm::vec3 scale = glm::abs(saw->transform().LossyScale());
    // A sphere under uneven scale is taken at its largest axis. With a radius of 0.5, a scale of 2
    // and a rod of 3, the reach is 3 + 1 = 4, and a brick centred 4.1 away is out of reach.
    blade = saw->headCollder->Radius() * std::max({scale.x, scale.y, scale.z});
  }
  const glm::vec3 root = solver->transform().Position();
  const float reach = movement->rodLength + blade;
  bool nothing = true;
  controller->brickField->ForEachStanding([&](int, int, const BrickCell& brick) {
    if (glm::distance(brick.position, root) <= reach) nothing = false;
  });
  return nothing;
}

void SideBoosterInfo::Awake() {
  if (takeButton) {
    takeButton->onClick.AddListener([this] { Click(); });
  }
}

// The first-play block comes last on purpose: UpdateArmPrice may just have switched the video sign
// on, and the very first play must show neither sign nor count.
void SideBoosterInfo::Start() {
  if (type == BoosterType::Length) {
    if (timeSlideButton) timeSlideButton->gameObject().SetActive(false);
    UpdateArmPrice();
    EventDispatcher::Instance()->RegisterListener(EventID::ChangeDollar,
                                                  EventCallback::Of<&SideBoosterInfo::OnChangeDollar>(this));
    // Remembered in a flag instead of being derived from `type` in OnDestroy, because Initialize
    // can change `type` after the listener was registered.
    listensToDollar_ = true;
    // The first level's spotlight on this slot goes once the slot is used.
    if (P::Level() == 0 && !P::tut0() && takeButton)
      zoomOutListener_ = takeButton->onClick.AddListener([] { ScreenLinks::TutorialZoomOut(); });
  }
  if (FirstPlayOfFirstLevel()) {
    ShowVideoSign(false);
    ShowAmount(false);
  }
}

void SideBoosterInfo::OnDestroy() {
  *alive_ = false;
  if (listensToDollar_)
    if (auto* events = EventDispatcher::Existing())
      events->RemoveListener(EventID::ChangeDollar, EventCallback::Of<&SideBoosterInfo::OnChangeDollar>(this));
  StopAllCoroutines();
}

// Can be called again on a slot already in use. Only `time` is refreshed; `tempTime` and
// `isTimeStart` are left alone, so a running count-down keeps its remainder and its active face.
void SideBoosterInfo::Initialize(BoosterType kind, float timeshow) {
  gameObject().SetActive(true);
  // Named after its kind, so automation can find "BoosterSlot/Size".
  gameObject().SetName(std::string(ToString(kind)));
  if (timeSlideButton) timeSlideButton->gameObject().SetActive(isTimeStart);
  if (boosterIcon) boosterIcon->SetSprite(BoosterIcon(kind));
  ShowVideoSign(false);
  type = kind;
  if (takeButton) takeButton->SetInteractable(true);
  if (IsTimed(kind)) {
    if (takeButtonImage) {
      takeButtonImage->SetSprite(isTimeStart ? activeTakeButton : deactiveTakeButton);
      takeButtonImage->SetColor(isTimeStart ? activeColor : deactiveColor);
    }
    time = Duration(kind);
    UpdateAmount(BoosterPanelController::OwnedAmount(kind));
    // The multiplier slot reads "x2" at any level. The treadmill slot does so only below the top
    // roller level: "x2" at 19, "Max" at 20.
    bool doubles = kind == BoosterType::Multiplier ||
                   (kind == BoosterType::Treadmill && P::SpeedRollerLevel() < kRollerLevelOfMaxSpeed);
    if (textBoosterMax) textBoosterMax->SetText(doubles ? "x2" : "Max");
  }
  // A slot coming on screen starts out of view and slides in.
  if (takeSlideButton && !takeSlideButton->isShow) takeSlideButton->Hide({}, false, true);
  // Drops a slide-in still waiting from an earlier call, so that only the latest delay counts.
  StopCoroutine(showSideRoutine_);
  showSideRoutine_ = StartCoroutine(ShowSide(timeshow));
}

engine::Task<> SideBoosterInfo::ShowSide(float seconds) {
  if (seconds > 0) co_await engine::WaitForSeconds(seconds);
  if (takeSlideButton) takeSlideButton->Show();
}

// A timed slot spends an owned booster first and falls back to the panel's video claim only when
// none is left. The arm slot tries money first, then the video; when neither applies the tap buys
// nothing, though it still marks the tutorial as done.
void SideBoosterInfo::Click() {
  ShowAmount(false);
  if (IsTimed(type)) {
    if (!boosterPanelController || !boosterPanelController->boosterPanel) return;
    if (BoosterPanelController::OwnedAmount(type) >= 1) {
      boosterPanelController->boosterPanel->TakeReward(type);
      ReduceAmountBooster(type);
    } else {
      boosterPanelController->boosterPanel->AdsClaimType(type);
    }
    return;
  }
  if (type != BoosterType::Length) return;
  P::Settut0(true);
  // Read before the upgrade event, which moves ArmLevel on. At level 3 this is the price of
  // segment 3; after the event the level is 4, and ArmPrice(4 - 1) names the same segment for
  // SpendMoney.
  int p = ArmPrice(P::ArmLevel());
  if (Wallet::CanAfford(static_cast<float>(p))) {
    Post(EventID::TempUpgrapeArmLength);
    // The notice is held back with Notice::Later and announced only after SpendMoney has gone out,
    // and only if the spending succeeded.
    auto spent = Wallet::Spend(static_cast<float>(p), DollarReason::ArmLength, Wallet::Notice::Later);
    // The segment just paid for, now that the arm has it.
    Post(EventID::SpendMoney, ArmPrice(P::ArmLevel() - 1));
    if (spent) Wallet::Announce(*spent);
    UpdateArmPrice();
    SlideOutWhenArmComplete();
  } else if (OffersArmForVideo()) {
    auto onFail = [](bool) { ScreenLinks::Notify("Ads not available"); };
    // The answer can arrive after this slot is destroyed, so `this` may be used only once `alive`
    // has been checked. The weak pointer covers a freed slot, the flag one that is destroyed but
    // not yet freed.
    auto onSuccess = [this, alive = std::weak_ptr<bool>(alive_)](bool rewarded) {
      if (!rewarded) return;
      // Posted before the check on the slot, since the player has earned the segment even if the
      // slot is gone. Only the slot's own display depends on it still being there.
      Post(EventID::TempUpgrapeArmLength);
      std::shared_ptr<bool> here = alive.lock();
      if (!here || !*here) return;
      UpdateArmPrice();
      SlideOutWhenArmComplete();
    };
    sdk::AdsController::Instance().ShowReward2(onFail, onSuccess, "UpgrapeLength");
  }
}

void SideBoosterInfo::SlideOutWhenArmComplete() {
  if (P::ArmLevel() >= GameDataManager::Instance().GetMaxLength() && takeSlideButton) takeSlideButton->Hide();
}

// Sets the running look at once, but `isTimeStart` only after the camera delay and the tab's
// slide, so Update takes no time off the booster during either. An arm slot has no count-down and
// only checks whether it should leave the screen.
engine::Task<> SideBoosterInfo::StartTime() {
  if (type == BoosterType::Length) {
    SlideOutWhenArmComplete();
    co_return;
  }
  if (timeText) timeText->SetText(sdk::Extension::ToShortTimeString(time));
  ShowVideoSign(false);
  if (takeButton) takeButton->SetInteractable(false);
  if (takeButtonImage) {
    takeButtonImage->SetSprite(activeTakeButton);
    takeButtonImage->SetColor(activeColor);
  }
  Post(EventID::ChangeAmount);
  ShowAmount(false);
  // The count-down waits for the camera's booster moment to end.
  if (CameraController* camera = CameraController::Instance())
    co_await engine::WaitForSeconds(camera->totalTimeDelayInMilliseconds() / 1000.0);
  if (timeSlideButton) {
    timeSlideButton->gameObject().SetActive(true);
    co_await timeSlideButton->Show();
  }
  // No wait lies between these two assignments, so Update cannot see the running flag together
  // with an old `tempTime`.
  isTimeStart = true;
  tempTime = time;
}

void SideBoosterInfo::Update() {
  if (type == BoosterType::Length && engine::Time::GameTime() >= nextReachCheck_) {
    nextReachCheck_ = engine::Time::GameTime() + kReachCheckSeconds;
    // The look is repeated on a timer because bricks can leave the arm's reach without any money
    // changing hands. The button is refreshed only when the answer flips.
    if (bool out = NothingLeftInReach(); out != outOfReach_) {
      outOfReach_ = out;
      UpdateArmPrice();
    }
  }
  if (!isTimeStart) return;
  // Repeated each frame because UpdateAmount may switch the sign on while the booster runs.
  ShowVideoSign(false);
  if (timeText) timeText->SetText(sdk::Extension::ToShortTimeString(tempTime));
  tempTime -= engine::Time::DeltaTime();
  // The booster ends on the first frame that takes the remainder below zero; exactly zero still
  // runs one more frame.
  if (tempTime < 0) {
    if (timeSlideButton) timeSlideButton->Hide();
    StopTime();
  }
}

// Reads the owned count afresh, as it may have changed during the run, and so decides between
// count and video sign for the next tap.
void SideBoosterInfo::StopTime() {
  isTimeStart = false;
  if (takeButton) takeButton->SetInteractable(true);
  if (IsTimed(type)) {
    if (takeButtonImage) {
      takeButtonImage->SetSprite(deactiveTakeButton);
      takeButtonImage->SetColor(deactiveColor);
    }
    UpdateAmount(BoosterPanelController::OwnedAmount(type));
  }
}

// The count and the video sign exclude each other; each branch hides one before showing the other.
void SideBoosterInfo::UpdateAmount(int amount) {
  if (amount == 0) {
    ShowAmount(false);
    ShowVideoSign(true);
  } else {
    ShowVideoSign(false);
    ShowAmount(true);
    if (textAmountBooster) textAmountBooster->SetText(std::to_string(amount));
  }
}

// At a price of 120, a player with 150 dollars gets an active button without the video sign. With
// 80 dollars the button is active with the sign if a video is on offer, and grey otherwise.
void SideBoosterInfo::UpdateArmPrice() {
  price = static_cast<float>(ArmPrice(P::ArmLevel()));
  if (armPriceText) armPriceText->SetText(std::to_string(static_cast<int>(price)));
  bool affordable = P::Dollar() >= price;
  if (affordable || OffersArmForVideo()) EnableTakeButton(!affordable);
  else DisableTakeButton(false);
}

// Makes the same choice as UpdateArmPrice but leaves the price text alone, since a change of money
// does not alter the price.
void SideBoosterInfo::OnChangeDollar(const EventParam&) {
  price = static_cast<float>(ArmPrice(P::ArmLevel()));
  if (P::Dollar() < price) {
    if (OffersArmForVideo()) EnableTakeButton(true);
    else DisableTakeButton(false);
  } else {
    EnableTakeButton(false);
  }
  if (P::Level() == 0 && !P::tut0()) {
    GameController* controller = GameController::Instance();
    float progress = controller ? controller->GetProgress() : 0.0f;
    // Both bounds are exclusive: a progress of 0.42 opens the spotlight, 0.40 and 0.45 do not. It
    // can reopen on each money change until Click sets tut0.
    if (progress > kTutorialProgressFrom && progress < kTutorialProgressTo)
      ScreenLinks::TutorialZoomIn(gameObject().GetComponent<engine::RectTransform>(), kTutorialHoleSize);
  }
}

// Has no lower bound of its own, so the caller must make sure at least one is owned, as Click
// does.
void SideBoosterInfo::ReduceAmountBooster(BoosterType kind) {
  BoosterPanelController::SetOwnedAmount(kind, BoosterPanelController::OwnedAmount(kind) - 1);
  Post(EventID::ChangeAmount);
}

void SideBoosterInfo::EnableTakeButton(bool enableAds) {
  if (takeButton) takeButton->SetInteractable(true);
  // Clears the grey material that DisableTakeButton puts on.
  if (takeButtonImage) takeButtonImage->SetMaterial(nullptr);
  SetAttention(true);
  ShowVideoSign(enableAds);
}

void SideBoosterInfo::DisableTakeButton(bool enableAds) {
  if (takeButton) takeButton->SetInteractable(false);
  if (takeButtonImage) takeButtonImage->SetMaterial(engine::UiMaterial::Grey());
  SetAttention(false);
  ShowVideoSign(enableAds);
}

void SideBoosterInfo::CorrectTakeButtonInteractable() {
  if (takeButton) takeButton->SetInteractable(!isTimeStart);
}

void SideBoosterInfo::DisableTakeButtonInteractable() {
  if (takeButton) takeButton->SetInteractable(false);
}

void SideBoosterInfo::SetAttention(bool on) {
  if (uieffect) {
    uieffect->SetEnabled(on);
    uieffect->SetLoop(on);
    // This runs on every money change, so a shine already playing is left to go on instead of
    // starting over.
    if (on && !uieffect->IsPlaying()) uieffect->Play();
  }
  if (on) tweenEffect.Play();
  else tweenEffect.Pause();
}

void SideBoosterInfo::ShowVideoSign(bool show) {
  if (adsIcon) adsIcon->gameObject().SetActive(show);
}

void SideBoosterInfo::ShowAmount(bool show) {
  if (textAmountBooster) textAmountBooster->gameObject().SetActive(show);
}

}  // namespace game
