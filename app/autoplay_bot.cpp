#include "app/autoplay_bot.h"

#include "app/scenes/startup_scene.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/main_loop.h"
#include "engine/core/scene_manager.h"
#include "engine/core/text_format.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/ui/ui_system.h"
#include "engine/ik/fabrik.h"
#include "engine/physics/sphere_collider.h"
#include "engine/platform/clock.h"
#include "engine/platform/prefs.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "game/boosters/side_booster_info.h"
#include "game/bricks/brick_field.h"
#include "game/bricks/brick_script.h"
#include "game/economy/cash_data.h"
#include "game/events/event_dispatcher.h"
#include "game/levels/game_controller.h"
#include "game/levels/game_data_manager.h"
#include "game/levels/level_complete_flow.h"
#include "game/levels/played_level.h"
#include "game/saw/saw_movement.h"
#include "game/saw/saw_script.h"
#include "game/saw/steering_input.h"
#include "game/state/playerprefs_manager.h"
#include "screens/build/screen_names.h"
#include "screens/registry/flexible_canvas.h"
#include "screens/registry/static_canvas_controller.h"
#include "screens/tutorial/tutorial_canvas_controller.h"
#include "sdk/vendors/adsim/ad_overlay_screen.h"

namespace app {
namespace {

using game::EventID;
using game::PlayerprefsManager;
using engine::Format;

void Say(const std::string& text) { engine::Log::Debug("bot: " + text); }

void Post(EventID id, const game::EventParam& param = {}) { game::EventDispatcher::Instance()->PostEvent(id, param); }

// Seconds without getting closer before a target counts as out of reach.
constexpr double kStuckSeconds = 1.5;
// How often the bot looks for a better target, seconds.
constexpr double kRetargetSeconds = 0.25;
// A tap takes two frames to land; the next waits this long, seconds.
constexpr double kTapSeconds = 0.4;
// How far a control may move in a frame and still be tapped, pixels.
constexpr float kStillPixels = 2.0f;
constexpr const char* kAdCloseButton = "AdOverlay/CloseButton";

// Whether the object's path from its root ends with `path`, segment by segment.
bool EndsWith(const engine::GameObject& object, std::string_view path) {
  const engine::Transform* at = &object.transform();
  while (!path.empty()) {
    if (!at) return false;
    size_t slash = path.rfind('/');
    std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    if (at->gameObject().Name() != name) return false;
    path = slash == std::string_view::npos ? std::string_view() : path.substr(0, slash);
    at = at->Parent();
  }
  return true;
}

engine::GameObject* FindBelow(engine::GameObject& object, std::string_view path) {
  if (EndsWith(object, path)) return &object;
  for (engine::Transform* child : object.transform().Children())
    if (engine::GameObject* found = FindBelow(child->gameObject(), path)) return found;
  return nullptr;
}

bool ActiveControl(const std::string& path) {
  engine::GameObject* control = AutoplayBot::FindControl(path);
  return control && control->ActiveInHierarchy();
}

}  // namespace

engine::GameObject* AutoplayBot::FindControl(const std::string& path) {
  for (engine::Scene* scene : {&engine::World::ActiveScene(), &engine::World::PersistentScene()})
    for (engine::GameObject* root : scene->RootObjects()) {
      // Controls live in the screens' canvases; the wall's bricks are skipped whole.
      if (!root->GetComponent<engine::RectTransform>()) continue;
      if (engine::GameObject* found = FindBelow(*root, path)) return found;
    }
  return nullptr;
}

bool AutoplayBot::Tappable(const std::string& path) const { return Tappable(FindControl(path), path); }

bool AutoplayBot::Tappable(engine::GameObject* control, const std::string& path) const {
  if (engine::Time::UnscaledTime() < nextTap_) return false;
  if (!control || !engine::UiSystem::IsInteractable(control)) return false;
  // A player taps what holds still: a control that slides in, or grows with
  // its popup, is tapped once it stays where it was the frame before.
  glm::vec2 centre = engine::UiSystem::ScreenRectOf(control).center();
  long frame = engine::Time::FrameCount();
  Sighting& seen = sightings_[path];
  if (seen.frame != frame) {
    seen.previousCentre = seen.centre;
    seen.previousFrame = seen.frame;
    seen.centre = centre;
    seen.frame = frame;
  }
  return seen.previousFrame == frame - 1 && glm::distance(seen.previousCentre, centre) < kStillPixels;
}

bool AutoplayBot::TapControl(const std::string& path) { return TapControl(FindControl(path), path); }

bool AutoplayBot::TapControl(engine::GameObject* control, const std::string& path) {
  if (!Tappable(control, path)) return false;
  Say("tap " + path);
  engine::UiSystem::Tap(control);
  nextTap_ = engine::Time::UnscaledTime() + kTapSeconds;
  return true;
}

AutoplayBot* AutoplayBot::Create(int levels) {
  engine::GameObject* object = engine::GameObject::Create("AutoplayBot");
  engine::GameObject::DontDestroyOnLoad(object);
  auto* bot = object->AddComponent<AutoplayBot>();
  bot->levelsToPlay = levels;
  return bot;
}

void AutoplayBot::Awake() {
  // Objects of a reloaded scene may reuse the old ones' addresses: a load,
  // not a new pointer, starts the next level.
  sceneListener_ = engine::SceneManager::AddSceneLoadedListener([this](engine::Scene&) { OnSceneLoaded(); });
  if (!game::LevelCompleteFlow::IsInstalled()) {
    game::LevelCompleteFlow::Install([this](int count, float percent) { CompleteLevel(count, percent); });
    installedFlow_ = true;
  }
}

void AutoplayBot::OnDestroy() {
  engine::SceneManager::RemoveSceneLoadedListener(sceneListener_);
  if (installedFlow_) game::LevelCompleteFlow::Uninstall();
}

void AutoplayBot::OnSceneLoaded() {
  controller_ = nullptr;
  nextTap_ = 0;
  sightings_.clear();
  // Every load after a played level is that level's end.
  if (!levelStarted_) return;
  levelStarted_ = false;
  EndLevel();
}

bool AutoplayBot::CloseTestAd() {
  sdk::vendors::AdOverlayScreen* ad = sdk::vendors::AdOverlayScreen::Existing();
  if (!ad || !ad->gameObject().ActiveInHierarchy()) return false;
  if (!ad->RewardPending()) TapControl(kAdCloseButton);
  return true;
}

void AutoplayBot::Update() {
  if (CloseTestAd()) {
    if (controller_ && steering_) steering_->SetHeld({0, 0});
    return;
  }
  // The first start of an install holds on the start-up screen until the
  // player accepts the privacy notice.
  if (engine::World::ActiveScene().Name() == kStartupSceneName) {
    if (engine::GameObject* accept = engine::GameObject::Find("ContinueButton"); accept && engine::UiSystem::IsInteractable(accept) &&
        engine::Time::GameTime() >= nextPrivacyTap_) {
      nextPrivacyTap_ = engine::Time::GameTime() + 0.5;
      engine::Log::Debug("bot: accept the privacy notice");
      engine::UiSystem::Tap(accept);
    }
    return;
  }
  game::GameController* controller = game::GameController::Instance();
  if (!controller || controller->IsDestroyed()) return;
  if (!controller_) StartLevel(*controller);
  if (AnswerPopups()) {
    if (steering_) steering_->SetHeld({0, 0});
    return;
  }
  if (ending_) return;
  if (!controller->IsPlaying()) {
    if (engine::Time::UnscaledTime() < nextTap_) return;
    Say(Format("press Play on level {0}", PlayerprefsManager::Level() + 1));
    if (!TapControl(screens::names::kPlayButton)) controller->Play();
    nextTap_ = engine::Time::UnscaledTime() + kTapSeconds;
    return;
  }
  if (!touched_) FirstTouch(*controller);
  if (AnswerPopups()) return;
  if (controller->NextShown()) {
    PressNext(*controller);
    return;
  }
  if (engine::Time::GameTime() - levelStart_ > giveUpSeconds) {
    GiveUp(*controller);
    return;
  }
  Steer(*controller);
}

void AutoplayBot::StartLevel(game::GameController& controller) {
  controller_ = &controller;
  movement_ = engine::World::FindObjectOfType<game::SawMovement>();
  steering_ = movement_ ? movement_->joystick : nullptr;
  target_ = nullptr;
  skipped_.clear();
  touched_ = false;
  ending_ = false;
  waitingForMoney_ = false;
  levelStart_ = engine::Time::GameTime();
  nextRetarget_ = 0;
  levelStarted_ = true;
  Say(Format("level {0}: {1} bricks, {2} arm segments to buy at most", controller.level + 1, controller.totalBrick,
             game::GameDataManager::Instance().GetMaxLength()));
}

void AutoplayBot::FirstTouch(game::GameController& controller) {
  touched_ = true;
  Say("touch the screen");
  // The tutorial panel waits for a press; without one the bot reports the touch itself.
  screens::StaticCanvasController* registry = screens::StaticCanvasController::Instance();
  if (registry && registry->tutGO && registry->tutGO->ActiveInHierarchy()) {
    glm::vec2 screen = glm::vec2(engine::UiSystem::ScreenSize());
    engine::UiSystem::InjectPointer(engine::PointerAction::Down, screen.x * 0.5f, screen.y * 0.25f);
    engine::UiSystem::InjectPointer(engine::PointerAction::Up, screen.x * 0.5f, screen.y * 0.25f);
    return;
  }
  bool heard = game::EventDispatcher::Instance()->ListenerCount(EventID::EndTutorial) > 0;
  Post(EventID::EndTutorial);
  if (heard) return;
  controller.startTime = engine::Clock::Now();
  if (PlayerprefsManager::Level() == 0 && engine::Prefs::GetInt("tutLevelZero", 0) == 0) {
    engine::Log::Debug(Format("Start level {0}", 1));
    engine::Prefs::SetInt("tutLevelZero", 1);
  }
}

int AutoplayBot::StarsAt(float progress) {
  int stars = 0;
  for (float milestone : kMilestones)
    if (progress >= milestone) ++stars;
  return stars;
}

bool AutoplayBot::AnswerPopups() {
  // The tutorial's spotlight waits for its control to be tapped.
  if (screens::TutorialCanvasController::isShow) {
    screens::FlexibleCanvas* flexible = screens::FlexibleCanvas::Instance();
    screens::TutorialCanvasController* tutorial = flexible ? flexible->tutorialCanvasController : nullptr;
    engine::GameObject* target = tutorial && tutorial->targetTrans ? &tutorial->targetTrans->gameObject() : nullptr;
    if (!Tappable(target, "the spotlit control")) return true;
    // On the first level it points at the arm-length slot.
    auto* slot = target->GetComponent<game::SideBoosterInfo>();
    const int armLevel = PlayerprefsManager::ArmLevel();
    const int price = game::CashData::Instance().GetArmPrice(armLevel);
    if (slot && slot->type == game::BoosterType::Length && PlayerprefsManager::Dollar() >= static_cast<float>(price))
      Say(Format("buy arm segment {0} for {1}$", armLevel + 1, price));
    TapControl(target, "the spotlit control");
    return true;
  }
  // The review prompt after the first won level stands over the level-complete popup.
  if (ActiveControl(screens::names::kReviewLater)) {
    TapControl(screens::names::kReviewLater);
    return true;
  }
  screens::StaticCanvasController* registry = screens::StaticCanvasController::Instance();
  if (ActiveControl("StarPopup/ContinueButton")) {
    TapControl("StarPopup/ContinueButton");
    return true;
  }
  if (registry && registry->rateCanvas && registry->rateCanvas->ActiveInHierarchy()) {
    TapControl(screens::names::kRateClose);
    return true;
  }
  if (ActiveControl("LevelComplete/NoThanksButton") || ActiveControl("LevelComplete/ClaimButton")) {
    ending_ = true;
    TapControl("LevelComplete/NoThanksButton");
    return true;
  }
  return false;
}

void AutoplayBot::PressNext(game::GameController& controller) {
  if (steering_) steering_->SetHeld({0, 0});
  if (FindControl("Hud/NextButton")) {
    if (!Tappable("Hud/NextButton")) return;
    Say(Format("press Next at {0} of {1} bricks", controller.breakBrick, controller.totalBrick));
    if (TapControl("Hud/NextButton")) ending_ = true;
    return;
  }
  float percent = controller.totalBrick > 0
                      ? static_cast<float>(controller.breakBrick) / static_cast<float>(controller.totalBrick)
                      : 0.0f;
  Say(Format("press Next at {0} of {1} bricks", controller.breakBrick, controller.totalBrick));
  game::LevelCompleteFlow::SetStars(StarsAt(percent), percent);
  PlayerprefsManager::SetLoseCount(0);
}

void AutoplayBot::GiveUp(game::GameController& controller) {
  if (steering_) steering_->SetHeld({0, 0});
  Say(Format("cannot finish level {0} in {1} minutes ({2} of {3} bricks); giving up", controller.level + 1,
             giveUpSeconds / 60.0, controller.breakBrick, controller.totalBrick));
  if (FindControl("Hud/BackButton")) {
    if (!Tappable("Hud/BackButton")) return;
    Say("press Back");
    if (TapControl("Hud/BackButton")) ending_ = true;
    return;
  }
  ending_ = true;
  if (engine::GameObject* back = engine::GameObject::Find(screens::names::kBackButton);
      back && engine::UiSystem::IsInteractable(back)) {
    Say("press Back");
    engine::UiSystem::Tap(back);
    EndLevel();
    return;
  }
  Say("press Back");
  Post(EventID::LoseLevel);
  PlayerprefsManager::SetCheckReplay(PlayerprefsManager::CheckReplay() + 1);
  controller.Restart();
}

void AutoplayBot::CompleteLevel(int count, float percent) {
  if (ending_) return;
  ending_ = true;
  if (steering_) steering_->SetHeld({0, 0});
  Say(Format("level complete: {0} stars, {1}% broken", count, std::round(percent * 1000.0f) / 10.0f));
  int amount = static_cast<int>(std::ceil(game::CashData::Instance().GetStarValue(count)));
  if (game::PlayedLevel::Progress() < count) {
    game::PlayedLevel::SetProgress(count);
    bool won = count >= kTotalStars || percent >= game::GameController::PassThreshold();
    Post(won ? EventID::WinLevel : EventID::LoseLevel);
    if (amount != 0) {
      Say(Format("take the plain reward of {0}$", amount));
      PlayerprefsManager::SetDollar(PlayerprefsManager::Dollar() + static_cast<float>(amount));
      Post(EventID::ChangeDollar);
      engine::Log::Debug("Restart");
      StartCoroutine(RestartAfter(1.5f));
      return;
    }
  } else {
    PlayerprefsManager::SetLoseCount(PlayerprefsManager::LoseCount() + 1);
  }
  StartCoroutine(RestartAfter(0.0f));
}

engine::Task<> AutoplayBot::RestartAfter(float seconds) {
  if (seconds > 0) co_await engine::WaitForSeconds(seconds);
  if (game::GameController* controller = game::GameController::Instance()) controller->Restart();
}

void AutoplayBot::EndLevel() {
  ++levelsEnded_;
  if (levelsToPlay >= 0 && levelsEnded_ >= levelsToPlay) {
    Say(Format("played {0} levels; quitting", levelsEnded_));
    ending_ = false;
    controller_ = nullptr;
    if (engine::MainLoop* loop = engine::MainLoop::Current()) loop->Quit(0);
    // Keep the bot from starting the next level while the loop winds down.
    SetEnabled(false);
  }
}

AutoplayBot::Reach AutoplayBot::CurrentReach() const {
  Reach reach;
  if (!movement_) return reach;
  engine::FABRIK* fabrik = movement_->Solver();
  if (!fabrik) return reach;
  float blade = 0.1f;
  if (game::GameController* controller = game::GameController::Instance())
    if (game::SawScript* saw = controller->sawScript())
      if (saw->headCollder) {
        glm::vec3 scale = glm::abs(saw->transform().LossyScale());
        blade = saw->headCollder->Radius() * std::max({scale.x, scale.y, scale.z});
      }
  reach.root = fabrik->transform().Position();
  reach.distance = movement_->rodLength + blade * 0.8f;
  reach.valid = true;
  return reach;
}

game::BrickScript* AutoplayBot::ChooseTarget(game::GameController& controller, const glm::vec3& point) {
  const Reach reach = CurrentReach();
  if (!reach.valid) return nullptr;
  game::BrickField* field = controller.brickField;
  game::BrickScript* best = nullptr;
  float bestScore = 0;
  auto consider = [&](game::BrickScript* brick) {
    if (skipped_.count({static_cast<int>(brick->position.x), static_cast<int>(brick->position.y)})) return;
    glm::vec3 p = brick->transform().Position();
    if (glm::distance(p, reach.root) > reach.distance) return;
    // Nearest first, preferring what lies level or below: the wall is swept
    // bottom-up, so broken bricks fall through the cleared space.
    float score = glm::distance(glm::vec2(p), glm::vec2(point)) + 0.6f * std::max(0.0f, p.y - point.y);
    if (!best || score < bestScore) {
      best = brick;
      bestScore = score;
    }
  };
  // A sweep finds its next brick close by: look near the saw first, then
  // over the whole wall.
  for (float radius : {0.4f, 0.8f, 1.6f}) {
    candidates_.clear();
    field->QuerySphere(point, radius, candidates_);
    for (game::BrickScript* brick : candidates_) consider(brick);
    if (best) return best;
  }
  for (int x = 0; x < field->Width(); ++x)
    for (int y = 0; y < field->Height(); ++y)
      if (game::BrickScript* brick = field->At(x, y)) consider(brick);
  return best;
}

void AutoplayBot::Steer(game::GameController& controller) {
  if (!movement_ || !steering_ || !controller.brickField) return;
  const double now = engine::Time::GameTime();
  const glm::vec3 point = movement_->transform().Position();
  if (target_ && !target_->IsStanding()) target_ = nullptr;
  if (!target_ || now >= nextRetarget_) {
    game::BrickScript* next = ChooseTarget(controller, point);
    if (next != target_) {
      target_ = next;
      targetSince_ = now;
      targetDistance_ = target_ ? glm::distance(glm::vec2(target_->transform().Position()), glm::vec2(point)) : 0;
    }
    nextRetarget_ = now + kRetargetSeconds;
  }
  if (!target_) {
    steering_->SetHeld({0, 0});
    if (controller.brickField->StandingCount() > 0 && !BuyArmSegment() && !waitingForMoney_) {
      waitingForMoney_ = true;
      const int price = game::CashData::Instance().GetArmPrice(PlayerprefsManager::ArmLevel());
      if (PlayerprefsManager::ArmLevel() >= game::GameDataManager::Instance().GetMaxLength())
        Say("no brick in reach of the longest arm; waiting for loose bricks to fall");
      else if (PlayerprefsManager::Dollar() >= static_cast<float>(price))
        Say("no brick in reach; waiting for the arm-length slot");
      else
        Say(Format("no brick in reach; waiting for money ({0}$ of {1}$)",
                   engine::ShortestText(PlayerprefsManager::Dollar()), price));
    }
    return;
  }
  glm::vec2 to = glm::vec2(target_->transform().Position()) - glm::vec2(point);
  float distance = glm::length(to);
  if (distance < targetDistance_ - 0.02f) {
    targetDistance_ = distance;
    targetSince_ = now;
  } else if (now - targetSince_ > kStuckSeconds) {
    skipped_.insert({static_cast<int>(target_->position.x), static_cast<int>(target_->position.y)});
    target_ = nullptr;
    return;
  }
  steering_->SetHeld(distance > 1e-4f ? to / std::max(distance, 0.05f) : glm::vec2(0));
}

bool AutoplayBot::BuyArmSegment() {
  const int armLevel = PlayerprefsManager::ArmLevel();
  if (armLevel >= game::GameDataManager::Instance().GetMaxLength()) {
    // The offer is gone at the level's longest arm; what is left is out of
    // reach for good unless a skipped brick comes free again.
    if (!skipped_.empty()) skipped_.clear();
    return false;
  }
  const int price = game::CashData::Instance().GetArmPrice(armLevel);
  if (PlayerprefsManager::Dollar() < static_cast<float>(price)) return false;
  if (FindControl("BoosterSlot/Length")) {
    if (!Tappable("BoosterSlot/Length")) return false;
    Say(Format("buy arm segment {0} for {1}$", armLevel + 1, price));
    TapControl("BoosterSlot/Length");
    waitingForMoney_ = false;
    skipped_.clear();
    return true;
  }
  Say(Format("buy arm segment {0} for {1}$", armLevel + 1, price));
  PlayerprefsManager::Settut0(true);
  Post(EventID::TempUpgrapeArmLength);
  PlayerprefsManager::SetDollar(PlayerprefsManager::Dollar() - static_cast<float>(price));
  Post(EventID::SpendMoney, game::CashData::Instance().GetArmPrice(PlayerprefsManager::ArmLevel() - 1));
  Post(EventID::ChangeDollar);
  waitingForMoney_ = false;
  skipped_.clear();
  return true;
}

}  // namespace app
