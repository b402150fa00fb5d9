/*
 * Runs one booster offer from display to reward. Initialize picks the art, labels and buttons for
 * a kind, stores that kind and the price, and starts the closing timer; Open then slides the card
 * in. The take button leads to AdsClaim, which uses up a free take or asks for a rewarded video,
 * and the buy button leads to Claim, which charges the wallet. Both end in TakeReward, which posts
 * the kind's event and starts its slot's count-down. Since Open reads the stored kind, it has to
 * follow an Initialize that returned non-null.
 */
#include "game/boosters/booster_panel.h"

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "game/boosters/booster_icons.h"
#include "game/boosters/booster_panel_controller.h"
#include "game/boosters/side_booster_info.h"
#include "game/camera/camera_controller.h"
#include "game/economy/wallet.h"
#include "game/events/event_dispatcher.h"
#include "game/hud/screen_links.h"
#include "game/levels/game_controller.h"
#include "game/state/playerprefs_manager.h"
#include "game/ui/slide_button.h"
#include "sdk/ads/ads_controller.h"

namespace game {
namespace {

using P = PlayerprefsManager;

// Compared with the stored, zero-based level: up to 19 the roller offer reads as speed x2, from 20
// on as a level going to MAX.
constexpr int kRollerLevelOfMaxSpeed = 19;

void Show(engine::GameObject* object, bool show) {
  if (object) object->SetActive(show);
}
void Show(engine::Component* component, bool show) {
  if (component) component->gameObject().SetActive(show);
}

// Both parts matter: a replay of level 0 gives no free boosters.
bool FirstPlayOfFirstLevel() { return P::Level() == 0 && P::CheckReplay() == 0; }

}  // namespace

std::string BoosterPanel::GetRewardType(BoosterType type) {
  switch (type) {
    case BoosterType::Treadmill: return "GetBoosterSpeed";
    case BoosterType::Multiplier: return "GetBoosterX2";
    case BoosterType::Power: return "GetBoosterPower";
    case BoosterType::Size: return "GetBoosterSize";
    default: return "None";
  }
}

std::string BoosterPanel::GetRewardType() const { return GetRewardType(type); }

void BoosterPanel::Awake() {
  if (adsButton) adsButton->onClick.AddListener([this] { AdsClaim(); });
  if (buyButton) buyButton->onClick.AddListener([this] { Claim(); });
}

// Clearing the flag tells a video callback that is still pending not to touch this panel, even if
// the token itself has not expired yet.
void BoosterPanel::OnDestroy() {
  *alive_ = false;
  StopAllCoroutines();
}

// Hides what an earlier offer may have left visible, then shows only the parts of this kind. The
// take button is not in this reset, so each offered kind sets it in its own case.
BoosterPanel* BoosterPanel::Initialize(BoosterType kind) {
  for (engine::GameObject* art : {boosterTreadmill, boosterMultiplier, boosterPower, boosterSize, textMax, textX2,
                                  textSpeed, textMoney})
    Show(art, false);
  Show(buyButton, false);
  Show(previosLevel, false);
  Show(textLevel, false);
  Show(targetIcon, false);
  // Leaves before type and price are assigned, so they still describe the previous offer; the
  // caller must check for null before opening.
  if (CameraController::isZoom) {
    Close(true);
    return nullptr;
  }
  Show(targetIcon, true);
  price = SideBoosterInfo::ArmPrice(P::ArmLevel());
  if (boosterPrice) boosterPrice->SetText(std::to_string(price));
  if (armPriceText) armPriceText->SetText(std::to_string(price));
  if (boosterIcon) boosterIcon->SetSprite(BoosterIcon(kind));
  type = kind;

  // Levels are stored from zero and shown from one: a stored 3 appears as "4".
  auto showLevel = [this](int levelIndex) {
    if (textLevel) textLevel->SetText(std::to_string(levelIndex + 1));
    Show(previosLevel, true);
    Show(textLevel, true);
  };
  switch (kind) {
    case BoosterType::Treadmill:
      Show(adsButton, true);
      Show(boosterTreadmill, true);
      // Below the limit the x2 wording takes the place of the level, so the arrow that would point
      // from level to MAX is hidden as well.
      if (P::SpeedRollerLevel() <= kRollerLevelOfMaxSpeed) {
        Show(targetIcon, false);
        Show(textSpeed, true);
        Show(textX2, true);
      } else {
        showLevel(P::SpeedRollerLevel());
        Show(textMax, true);
      }
      break;
    case BoosterType::Multiplier:
      Show(boosterMultiplier, true);
      Show(textMoney, true);
      Show(textX2, true);
      Show(adsButton, true);
      Show(targetIcon, false);
      break;
    case BoosterType::Power:
      Show(boosterPower, true);
      Show(adsButton, true);
      showLevel(P::PowerLevel());
      Show(textMax, true);
      break;
    case BoosterType::Size:
      Show(boosterSize, true);
      Show(adsButton, true);
      showLevel(P::SawSizeLevel());
      Show(textMax, true);
      break;
    // Exactly one button shows: buying when the wallet covers the price, otherwise the video.
    case BoosterType::Length: {
      if (textLevel) textLevel->SetText(std::to_string(P::ArmLevel() + 1));
      bool affordable = Wallet::CanAfford(static_cast<float>(price));
      Show(buyButton, affordable);
      Show(adsButton, !affordable);
      break;
    }
    default:
      break;
  }

  gameObject().SetActive(true);
  // The builder leaves the holder around the card inactive, so activating the card alone is not
  // enough.
  if (engine::Transform* parent = transform().Parent()) parent->gameObject().SetActive(true);
  // With a stored level of 35 or more the delay is 0 instead of 5 seconds; the offer is still
  // prepared and returned.
  bool noOffer = (kind == BoosterType::Treadmill && P::SpeedRollerLevel() >= kLevelOfNoOffer) ||
                 (kind == BoosterType::Size && P::SawSizeLevel() >= kLevelOfNoOffer);
  ClosePanel(noOffer ? 0.0f : kOpenSeconds);
  return this;
}

void BoosterPanel::Open() {
  // GET IT shows the video sign whenever it costs one.
  Show(adsIcon, !IsFree(type));
  gameObject().SetActive(true);
  if (engine::Transform* parent = transform().Parent()) parent->gameObject().SetActive(true);
  if (slideButton) slideButton->Show();
}

void BoosterPanel::Close(bool forceClose) {
  if (slideButton) slideButton->Hide({}, false, forceClose);
}

void BoosterPanel::ClosePanel(float time) {
  // Without stopping the old timer, a second offer made 3 seconds after the first would close
  // after 2 seconds instead of 5.
  StopCoroutine(disableRoutine_);
  disableRoutine_ = StartCoroutine(CloseLater(time));
}

engine::Task<> BoosterPanel::CloseLater(float seconds) {
  co_await engine::WaitForSeconds(seconds);
  Close();
}

namespace {

// The first level's one free take of each booster, or null.
bool* FreeFlag(BoosterType kind) {
  switch (kind) {
    case BoosterType::Size: return &GameController::checkBoosterSize;
    case BoosterType::Multiplier: return &GameController::checkBoosterMultiplier;
    case BoosterType::Treadmill: return &GameController::checkBoosterSpeed;
    case BoosterType::Power: return &GameController::checkBoosterPower;
    default: return nullptr;
  }
}

}  // namespace

// Reads and clears the flag in one step, so a second press cannot get the same free take; kinds
// without a flag give false.
bool BoosterPanel::TakeFreeBooster(BoosterType kind) {
  bool* flag = FreeFlag(kind);
  if (!flag || !*flag) return false;
  *flag = false;
  return true;
}

bool BoosterPanel::IsFree(BoosterType kind) {
  const bool* flag = FreeFlag(kind);
  return FirstPlayOfFirstLevel() && flag && *flag;
}

void BoosterPanel::AdsClaim() {
  // The level test comes first so that the flag is not used up on other levels or on a replay.
  if (FirstPlayOfFirstLevel() && TakeFreeBooster(type)) {
    TakeReward();
    Close();
    return;
  }
  auto onFail = [](bool) { ScreenLinks::Notify("Ads not available"); };
  // A panel that never woke gets no OnDestroy: only the weak token tells
  // that it went with its scene.
  auto onSuccess = [this, alive = std::weak_ptr<bool>(alive_), kind = type](bool rewarded) {
    if (!rewarded) return;
    // An empty lock means the panel was destroyed; a false flag means OnDestroy has run. The kind
    // was captured by value because type may change while the video plays.
    std::shared_ptr<bool> here = alive.lock();
    if (here && *here) {
      TakeReward(kind);
      Close();
    } else if (kind != BoosterType::Length) {
      // The level that asked has gone: the booster waits in stock instead.
      BoosterPanelController::SetOwnedAmount(kind, BoosterPanelController::OwnedAmount(kind) + 1);
    }
    // Counts each rewarded video, whether the booster started or went into stock.
    P::SetAmountRewardVideo(P::AmountRewardVideo() + 1);
  };
  sdk::AdsController::Instance().ShowReward2(onFail, onSuccess, GetRewardType());
}

void BoosterPanel::AdsClaimType(BoosterType kind) {
  if (kind == BoosterType::None) return;
  type = kind;
  AdsClaim();
}

void BoosterPanel::Claim() {
  // Checked again at the press, since the balance may have changed after Initialize chose the
  // button.
  if (!Wallet::CanAfford(static_cast<float>(price))) return;
  TakeReward();
  Wallet::Spend(static_cast<float>(price), DollarReason::Booster);
  Close();
}

void BoosterPanel::TakeReward() { TakeReward(type); }

void BoosterPanel::TakeReward(BoosterType kind) {
  if (kind == BoosterType::None) return;
  EventID event = EventID::None;
  switch (kind) {
    case BoosterType::Treadmill: event = EventID::TempUpgrapeRollerSpeed; break;
    case BoosterType::Multiplier: event = EventID::TempUpgrapeMultiplier; break;
    case BoosterType::Power: event = EventID::TempUpgrapeSawPower; break;
    case BoosterType::Size: event = EventID::TempUpgrapeSawSize; break;
    case BoosterType::Length: event = EventID::TempUpgrapeArmLength; break;
    default: break;
  }
  if (event != EventID::None) EventDispatcher::Instance()->PostEvent(event, BoosterUpdateType::ActiveTemp);
  if (boosterPanelController) boosterPanelController->StartTimeBooster(kind);
}

}  // namespace game
