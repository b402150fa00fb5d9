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
#include "game/bricks/brick_field.h"
#include "game/bricks/brick_script.h"
#include "game/economy/cash_data.h"
#include "game/events/event_dispatcher.h"
#include "game/levels/game_controller.h"
#include "game/levels/game_data_manager.h"
#include "game/levels/level_complete_flow.h"
#include "game/saw/saw_movement.h"
#include "game/saw/saw_script.h"
#include "game/saw/steering_input.h"
#include "game/state/playerprefs_manager.h"
#include "screens/build/screen_names.h"
#include "screens/registry/flexible_canvas.h"
#include "screens/tutorial/tutorial_canvas_controller.h"
#include "engine/ui/ui_system.h"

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

}  // namespace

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
  sceneListener_ = engine::SceneManager::AddSceneLoadedListener([this](engine::Scene&) { controller_ = nullptr; });
  if (!game::LevelCompleteFlow::IsInstalled()) {
    game::LevelCompleteFlow::Install([this](int count, float percent) { CompleteLevel(count, percent); });
    installedFlow_ = true;
  }
}

void AutoplayBot::OnDestroy() {
  engine::SceneManager::RemoveSceneLoadedListener(sceneListener_);
  if (installedFlow_) game::LevelCompleteFlow::Uninstall();
}

void AutoplayBot::Update() {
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
  if (ending_) return;
  if (!controller->IsPlaying()) {
    PressPlay(*controller);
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
  nextPlayTap_ = 0;
  nextTap_ = 0;
  ending_ = false;
  waitingForMoney_ = false;
  levelStart_ = engine::Time::GameTime();
  nextRetarget_ = 0;
  Say(Format("level {0}: {1} bricks, {2} arm segments to buy at most", controller.level + 1, controller.totalBrick,
             game::GameDataManager::Instance().GetMaxLength()));
}

void AutoplayBot::PressPlay(game::GameController& controller) {
  if (engine::GameObject::Find(screens::names::kPlayButton)) {
    TapWhenShown(screens::names::kPlayButton, Format("press Play on level {0}", PlayerprefsManager::Level() + 1));
    return;
  }
  // No main menu in front (a scene without screens): the control's own call.
  if (engine::Time::GameTime() < nextPlayTap_) return;
  nextPlayTap_ = engine::Time::GameTime() + 0.5;
  Say(Format("press Play on level {0}", PlayerprefsManager::Level() + 1));
  controller.Play();
}

void AutoplayBot::FirstTouch(game::GameController& controller) {
  touched_ = true;
  Say("touch the screen");
  // The tutorial panel hears the first touch and reports it; without a HUD
  // to hear that, the bot does what the HUD would.
  bool heard = game::EventDispatcher::Instance()->ListenerCount(EventID::EndTutorial) > 0;
  if (engine::GameObject::Find(screens::names::kTutorialPanel)) {
    glm::vec2 screen = engine::UiSystem::ScreenSize();
    engine::UiSystem::InjectPointer(engine::PointerAction::Down, screen.x * 0.5f, screen.y * 0.2f);
    engine::UiSystem::InjectPointer(engine::PointerAction::Up, screen.x * 0.5f, screen.y * 0.2f);
  } else {
    Post(EventID::EndTutorial);
  }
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

bool AutoplayBot::TapWhenShown(const char* path, const std::string& what) {
  engine::GameObject* control = engine::GameObject::Find(path);
  if (!control || !engine::UiSystem::IsVisible(control)) return false;
  // Sliding or growing in, or a tap still landing: wait until its centre holds
  // still (a pulsing button may keep changing its size).
  engine::UiRect rect = engine::UiSystem::ScreenRectOf(control);
  bool still = path == lastTapPath_ && glm::distance(rect.center(), lastTapRect_.center()) < 1.5f;
  stillFrames_ = still ? stillFrames_ + 1 : 0;
  lastTapPath_ = path;
  lastTapRect_ = rect;
  if (stillFrames_ < 3 || engine::Time::GameTime() < nextTap_ || !engine::UiSystem::IsInteractable(control))
    return true;
  nextTap_ = engine::Time::GameTime() + 1.0;
  Say(what);
  engine::UiSystem::Tap(control);
  tapped_ = true;
  return true;
}

bool AutoplayBot::AnswerPopups() {
  tapped_ = false;
  // The tutorial spotlight holds the screen until its element is tapped.
  if (screens::FlexibleCanvas* flexible = screens::FlexibleCanvas::Instance())
    if (screens::TutorialCanvasController* spotlight = flexible->tutorialCanvasController;
        spotlight && spotlight->targetTrans) {
      std::string path = spotlight->targetTrans->gameObject().Path();
      if (TapWhenShown(path.c_str(), "tap what the tutorial points at")) return true;
    }
  if (TapWhenShown(screens::names::kStarContinueButton, "take the star reward")) return true;
  if (TapWhenShown(screens::names::kRateClose, "close the rating prompt")) return true;
  if (!engine::GameObject::Find(screens::names::kLevelCompletePopup)) return false;
  if (steering_) steering_->SetHeld({0, 0});
  // The no-thanks button comes a few seconds after the popup.
  TapWhenShown(screens::names::kNoThanksButton, "take the plain reward");
  if (tapped_) {
    ending_ = true;
    EndLevel();
  }
  return true;
}

void AutoplayBot::PressNext(game::GameController& controller) {
  if (steering_) steering_->SetHeld({0, 0});
  if (engine::GameObject::Find(screens::names::kNextButton)) {
    TapWhenShown(screens::names::kNextButton,
                 Format("press Next at {0} of {1} bricks", controller.breakBrick, controller.totalBrick));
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
  EndLevel();
  if (!ending_) return;
  controller.Restart();
}

void AutoplayBot::CompleteLevel(int count, float percent) {
  if (ending_) return;
  ending_ = true;
  if (steering_) steering_->SetHeld({0, 0});
  Say(Format("level complete: {0} stars, {1}% broken", count, std::round(percent * 1000.0f) / 10.0f));
  int amount = static_cast<int>(std::ceil(game::CashData::Instance().GetStarValue(count)));
  if (PlayerprefsManager::Progress() < count) {
    PlayerprefsManager::SetProgress(count);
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
  EndLevel();
  if (!ending_) co_return;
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
      Say(Format("no brick in reach; waiting for money ({0}$ of {1}$)",
                 engine::ShortestText(PlayerprefsManager::Dollar()),
                 game::CashData::Instance().GetArmPrice(PlayerprefsManager::ArmLevel())));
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
