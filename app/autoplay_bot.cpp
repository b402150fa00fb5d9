#include "app/autoplay_bot.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "app/object_tree.h"
#include "app/scenes/startup_scene.h"
#include "app/script/screen_probe.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/main_loop.h"
#include "engine/core/scene_manager.h"
#include "engine/core/text_format.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/ik/fabrik.h"
#include "engine/input/joystick.h"
#include "engine/physics/sphere_collider.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "game/bricks/brick_field.h"
#include "game/levels/game_controller.h"
#include "game/saw/saw_movement.h"
#include "game/saw/saw_script.h"
#include "screens/registry/flexible_canvas.h"
#include "screens/tutorial/tutorial_canvas_controller.h"
#include "sdk/vendors/adsim/ad_overlay_presenter.h"
#include "sdk/vendors/adsim/ad_overlay_screen.h"

namespace app {
namespace {

using bot::SeenControl;
using engine::Format;
using engine::PointerAction;

void Say(const std::string& text) { engine::Log::Debug("bot: " + text); }

// Seconds without getting closer before a target counts as out of reach.
constexpr double kStuckSeconds = 1.5;
// How often the bot looks for a better target, seconds.
constexpr double kRetargetSeconds = 0.25;
// A tap takes two frames to land; the next waits this long, seconds.
constexpr double kTapSeconds = 0.4;
// A control tapped again waits this long for its last tap to work, seconds.
constexpr double kRetapSeconds = 2.0;
// The arm-length slot is tapped at most this often (a video asked for, a
// notice shown), seconds.
constexpr double kSlotSeconds = 3.0;
// Frames between two looks at the screen (a player's reaction is slower).
constexpr long kLookFrames = 6;
// Seconds with nothing in reach before skipped bricks are tried again.
constexpr double kRetrySkippedSeconds = 5.0;
// The finger the bot steers and taps with.
constexpr int kFinger = 0;

// Buttons that answer a popup by declining, in the order a player prefers them.
constexpr const char* kDeclines[] = {"NoThanksButton", "NoKeepItButton", "NoTryItButton", "LaterButton",
                                     "ContinueButton", "OkButton",       "CloseButton",   "DeclineButton"};
// Buttons that take what a popup offers: a video, a claim, a try-out.
constexpr const char* kTakes[] = {"ClaimX2Button", "ClaimButton", "WatchButton", "TryItButton",  "TryItFreeButton",
                                  "KeepItButton",  "TakeButton",  "CollectButton", "BuyButton", "TurnOnButton",
                                  "AcceptButton",  "GoShopButton"};
// Buttons that leave the game (store pages, the browser) or belong to the
// developers' tool: a monkey that taps them tests the browser, not the game.
constexpr const char* kNeverTapped[] = {"RateButton", "UpdateButton", "TermsButton", "PrivacyButton",
                                        "LanguageButton", "SubmitButton"};
// Where buttons live that are part of a screen, not a popup over it.
constexpr const char* kScreenParts[] = {"MainMenu/LowerPanel/", "MainMenu/UpperPanel/", "Gameplay/", "Joystick/",
                                        "Tool/", "ToolKey/"};

constexpr const char* kJoystickPanel = "Joystick/JoystickPanel";
constexpr const char* kNextButton = "Gameplay/Hud/NextButton";
constexpr const char* kArmSlot = "BoosterSlot/Length";
constexpr const char* kPlayButton = "MainMenu/LowerPanel/BottomRow/PlayButton";
constexpr const char* kAdClose = "AdOverlay/CloseButton";
// The main menu's upgrades; a visit buys at most one, the seed picks which.
constexpr const char* kUpgrades[] = {"UpgradePanel/SizeButton", "UpgradePanel/PowerButton",
                                     "UpgradePanel/SpeedButton", "UpgradePanel/IncomeButton"};
// Other screens a seed may look at before Play, by the control that opens them.
constexpr const char* kMenuVisits[] = {"DailyRewardButton", "RewardBox", "ShopButton"};

template <size_t N>
int IndexIn(const char* const (&names)[N], const std::string& name) {
  for (size_t i = 0; i < N; ++i)
    if (name == names[i]) return static_cast<int>(i);
  return -1;
}

bool IsScreenPart(const std::string& path) {
  for (const char* part : kScreenParts)
    if (path.rfind(part, 0) == 0) return true;
  return false;
}

std::string ParentPath(const std::string& path) {
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(0, slash);
}

std::string Why(engine::GameObject* object) {
  return object ? script::ScreenProbe::WhyNotTappable(*object) : std::string();
}

}  // namespace

AutoplayBot* AutoplayBot::Create(int levels, unsigned seed) {
  engine::GameObject* object = engine::GameObject::Create("AutoplayBot");
  engine::GameObject::DontDestroyOnLoad(object);
  auto* bot = object->AddComponent<AutoplayBot>();
  bot->levelsToPlay = levels;
  bot->random_.seed(seed);
  // A seed is a player: some take every video, some none.
  bot->takeOffers_ = std::uniform_real_distribution<double>(0.1, 0.6)(bot->random_);
  bot->stopAtNext_ = std::uniform_real_distribution<double>(0.3, 0.9)(bot->random_);
  bot->buysUpgrades_ = std::uniform_real_distribution<double>(0.2, 0.8)(bot->random_);
  Say(Format("seed {0}: takes {1}% of the offers, stops at Next on {2}% of the levels, looks at an upgrade on "
             "{3}% of the menu visits",
             seed, std::lround(bot->takeOffers_ * 100), std::lround(bot->stopAtNext_ * 100),
             std::lround(bot->buysUpgrades_ * 100)));
  return bot;
}

void AutoplayBot::Awake() {
  // Objects of a reloaded scene may reuse the old ones' addresses: a load,
  // not a new pointer, starts the next level.
  sceneListener_ = engine::SceneManager::AddSceneLoadedListener([this](engine::Scene&) { OnSceneLoaded(); });
  lastProgress_ = engine::Time::UnscaledTime();
}

void AutoplayBot::OnDestroy() { engine::SceneManager::RemoveSceneLoadedListener(sceneListener_); }

bool AutoplayBot::Chance(double probability) {
  return std::uniform_real_distribution<double>(0.0, 1.0)(random_) < probability;
}

void AutoplayBot::OnSceneLoaded() {
  controller_ = nullptr;
  movement_ = nullptr;
  joystick_ = nullptr;
  target_.reset();
  fingerDown_ = false;  // the old scene's touch area is gone, and the finger with it
  nextTap_ = 0;
  menuPlanned_ = false;
  answers_.clear();
  offers_.clear();
  scan_.Invalidate();
  Progressed();
  // Every load after a played level is that level's end.
  if (!levelStarted_) return;
  levelStarted_ = false;
  EndLevel();
}

void AutoplayBot::EndLevel() {
  ++levelsEnded_;
  if (levelsToPlay >= 0 && levelsEnded_ >= levelsToPlay) {
    Say(Format("played {0} levels in {1} s of game time; quitting", levelsEnded_,
               std::lround(engine::Time::UnscaledTime())));
    quitting_ = true;
    if (engine::MainLoop* loop = engine::MainLoop::Current()) loop->Quit(0);
    // Keep the bot from starting the next level while the loop winds down.
    SetEnabled(false);
  }
}

void AutoplayBot::Progressed() {
  lastProgress_ = engine::Time::UnscaledTime();
  tappedSinceProgress_.clear();
}

void AutoplayBot::Update() {
  if (quitting_ || stalled_) return;
  // Full-screen ads stop game time; the watch runs on the loop's own clock.
  CheckStall();
  if (stalled_) return;
  if (game::GameController* controller = game::GameController::Instance();
      controller && !controller->IsDestroyed() && engine::World::ActiveScene().Name() != kStartupSceneName) {
    if (controller_ != controller) StartLevel(*controller);
    if (controller->breakBrick != brokenSeen_) {
      brokenSeen_ = controller->breakBrick;
      Progressed();
    }
  }
  // The screen is looked at a few times a second, and on the next frame
  // when a control the bot wants to tap was still moving.
  const long frame = engine::Time::FrameCount();
  if (frame - scan_.LookedAt() >= kLookFrames || (settling_ && engine::Time::UnscaledTime() >= nextTap_)) {
    settling_ = false;
    scan_.Look();
    Decide();
  } else if (fingerDown_ && controller_) {
    Steer(*controller_);
  }
}

void AutoplayBot::Decide() {
  awaited_ = {};
  describeWall_ = false;
  if (AnswerTestAd() || AnswerSpotlight() || AnswerPopup()) return;
  if (engine::World::ActiveScene().Name() == kStartupSceneName) {
    Await("the start-up to load the level");
    return;
  }
  game::GameController* controller = controller_;
  if (!controller) {
    Await("the level scene");
    return;
  }
  if (!controller->IsPlaying())
    MenuStep(*controller);
  else
    PlayStep(*controller);
}

bool AutoplayBot::AnswerTestAd() {
  sdk::vendors::AdOverlayScreen* ad = sdk::vendors::AdOverlayScreen::Existing();
  if (!ad || !ad->gameObject().ActiveInHierarchy()) {
    // Headless, a full-screen ad fills the screen without a picture; the
    // player watches it to its end.
    if (!sdk::vendors::AdOverlayPresenter::Current().IsShowing()) return false;
    Release();
    Await("the full-screen ad to end");
    return true;
  }
  Release();
  // A rewarded ad pays only when watched to its end; the countdown says when.
  for (engine::Text* text : ad->gameObject().GetComponentsInChildren<engine::Text>())
    if (text->gameObject().Name() == "Countdown" && text->GetText().rfind("Reward in", 0) == 0) {
      Await("the rewarded test ad to pay (" + text->GetText() + ")");
      return true;
    }
  if (const SeenControl* close = scan_.Find(kAdClose); close && close->Tappable())
    Tap(*close);
  else
    Await(kAdClose, "the close button is not offered yet");
  return true;
}

bool AutoplayBot::AnswerSpotlight() {
  if (!screens::TutorialCanvasController::isShow) return false;
  screens::FlexibleCanvas* flexible = screens::FlexibleCanvas::Instance();
  screens::TutorialCanvasController* tutorial = flexible ? flexible->tutorialCanvasController : nullptr;
  if (!tutorial || !tutorial->targetTrans) return false;
  Release();
  engine::GameObject* target = &tutorial->targetTrans->gameObject();
  for (const SeenControl& control : scan_.Visible())
    if (control.object == target && control.Tappable()) {
      Tap(control, "the control the spotlight shows");
      return true;
    }
  Await("the spotlit " + target->Path(), target);
  return true;
}

bool AutoplayBot::AnswerPopup() {
  // The popups in front are those whose buttons a tap would reach.
  std::map<std::string, std::vector<const SeenControl*>> popups;
  const SeenControl* blocked = nullptr;
  for (const SeenControl& control : scan_.Visible()) {
    if (IsScreenPart(control.path) || IndexIn(kNeverTapped, control.name) >= 0) continue;
    if (IndexIn(kDeclines, control.name) < 0 && IndexIn(kTakes, control.name) < 0) continue;
    if (control.Tappable())
      popups[ParentPath(control.path)].push_back(&control);
    else if (!blocked)
      blocked = &control;
  }
  // An appearance ends when its popup goes: the next one draws afresh.
  for (auto it = answers_.begin(); it != answers_.end();)
    it = popups.count(it->first) ? std::next(it) : answers_.erase(it);
  if (popups.empty()) {
    // A popup whose buttons show but cannot be tapped holds the player up.
    if (!blocked) return false;
    Release();
    Await(blocked->path, blocked->object);
    return true;
  }
  Release();
  const auto& [path, buttons] = *popups.begin();
  auto answer = answers_.find(path);
  if (answer == answers_.end()) answer = answers_.emplace(path, Chance(takeOffers_)).first;
  std::vector<const SeenControl*> takes, declines;
  for (const SeenControl* button : buttons) (IndexIn(kTakes, button->name) >= 0 ? takes : declines).push_back(button);
  std::sort(declines.begin(), declines.end(), [](const SeenControl* a, const SeenControl* b) {
    return IndexIn(kDeclines, a->name) < IndexIn(kDeclines, b->name);
  });
  const SeenControl* choice = nullptr;
  if (!takes.empty() && (answer->second || declines.empty()))
    choice = takes[std::uniform_int_distribution<size_t>(0, takes.size() - 1)(random_)];
  else
    choice = declines.front();
  // An offer that does not take (no video to show) leaves its popup up: the
  // next look declines.
  if (Tap(*choice) && IndexIn(kTakes, choice->name) >= 0) answer->second = false;
  return true;
}

void AutoplayBot::MenuStep(game::GameController& controller) {
  Release();
  if (!menuPlanned_) {
    menuPlanned_ = true;
    menuPlan_.clear();
    // Some visits buy an upgrade first, some look around; most go straight to Play.
    if (Chance(buysUpgrades_))
      menuPlan_.push_back(kUpgrades[std::uniform_int_distribution<size_t>(0, std::size(kUpgrades) - 1)(random_)]);
    for (const char* visit : kMenuVisits)
      if (Chance(0.12)) menuPlan_.push_back(visit);
  }
  while (!menuPlan_.empty()) {
    const SeenControl* control = scan_.Find(menuPlan_.front());
    if (control && control->Tappable()) {
      if (Tap(*control)) menuPlan_.erase(menuPlan_.begin());
      return;
    }
    menuPlan_.erase(menuPlan_.begin());
  }
  const SeenControl* play = scan_.Find(kPlayButton);
  if (!play || !play->Tappable()) {
    Await(kPlayButton, play ? Why(play->object) : std::string("it is not on the screen"));
    return;
  }
  Tap(*play, Format("press Play on level {0}", controller.level + 1));
}

void AutoplayBot::PlayStep(game::GameController& controller) {
  const double now = engine::Time::UnscaledTime();
  const SeenControl* next = scan_.Find(kNextButton);
  if (next && !next->Tappable()) next = nullptr;
  if (next && stopsAtNext_) {
    Release();
    Tap(*next, Format("press Next at {0} of {1} bricks", controller.breakBrick, controller.totalBrick));
    return;
  }
  // Offers that slide in beside the play field: the booster offer and the
  // side slots, each drawn once per appearance.
  for (auto it = offers_.begin(); it != offers_.end();) {
    const SeenControl* seen = scan_.Find(it->first);
    it = seen && seen->Tappable() ? std::next(it) : offers_.erase(it);
  }
  for (const SeenControl& control : scan_.Visible()) {
    if (control.path.rfind("Gameplay/", 0) != 0) continue;
    const bool offer = control.path.find("BoosterOffer") != std::string::npos &&
                       (control.name == "TakeButton" || control.name == "BuyButton");
    const bool slot = control.path.find("BoosterSlot/") != std::string::npos &&
                      !bot::ControlScan::PathEndsWith(control.path, kArmSlot);
    if ((!offer && !slot) || !control.Tappable()) continue;
    auto [it, fresh] = offers_.emplace(control.path, false);
    if (fresh) it->second = Chance(offer ? takeOffers_ : takeOffers_ * 0.3);
    if (!it->second) continue;
    Release();
    if (Tap(control)) it->second = false;
    return;
  }
  Steer(controller);
  if (target_) {
    noTargetSince_ = -1;
    return;
  }
  if (noTargetSince_ < 0) noTargetSince_ = now;
  Release();
  if (controller.brickField && controller.brickField->StandingCount() == 0) {
    Await(next ? kNextButton : "the level to end");
    if (next) Tap(*next, "press Next with the wall cleared");
    return;
  }
  // Nothing left in reach: a longer arm, else Next.
  const SeenControl* slot = scan_.Find(kArmSlot);
  if (slot && slot->Tappable() && now >= nextSlotTap_) {
    if (Tap(*slot, "tap the arm-length slot: no brick in reach")) {
      nextSlotTap_ = now + kSlotSeconds;
      targets_.Forget();
    }
    return;
  }
  if (next) {
    Tap(*next, Format("press Next at {0} of {1} bricks: nothing left in reach", controller.breakBrick,
                      controller.totalBrick));
    return;
  }
  if (targets_.AnySkipped() && now - noTargetSince_ > kRetrySkippedSeconds) {
    targets_.Forget();
    noTargetSince_ = now;
  }
  if (slot)
    Await(std::string("a brick in reach, or ") + kArmSlot, Why(slot->object));
  else
    Await("a brick in reach", "no arm-length slot shows");
  describeWall_ = true;
}

std::string AutoplayBot::DescribeWall(game::GameController& controller) const {
  // What a player would see: where the bricks left stand, and the blade.
  std::string left = Format("{0} of {1} bricks broken", controller.breakBrick, controller.totalBrick);
  if (controller.brickField) {
    const bot::Reach reach = CurrentReach(controller);
    std::optional<glm::ivec2> nearest;
    glm::vec3 at(0.0f);
    float beyond = 0;
    controller.brickField->ForEachStanding([&](int x, int y, const game::BrickCell& brick) {
      float d = glm::distance(brick.position, reach.root) - reach.distance;
      if (!nearest || d < beyond) nearest = glm::ivec2(x, y), at = brick.position, beyond = d;
    });
    if (nearest) {
      const glm::vec3 saw = controller.sawScript() ? controller.sawScript()->transform().Position() : glm::vec3(0);
      left += Format(", {0} standing; the nearest, brick ({1}, {2}) at ({3}, {4}), {5} units beyond the arm's reach "
                     "of {6}; the blade at ({7}, {8})",
                     controller.brickField->StandingCount(), nearest->x, nearest->y,
                     engine::ShortestText(at.x), engine::ShortestText(at.y), engine::ShortestText(beyond),
                     engine::ShortestText(reach.distance), engine::ShortestText(saw.x), engine::ShortestText(saw.y));
    }
  }
  return left;
}

bool AutoplayBot::Tap(const SeenControl& control, const std::string& note) {
  if (engine::Time::UnscaledTime() < nextTap_ || !control.Tappable()) {
    Await(control.path, control.object);
    return false;
  }
  // A player taps what holds still: a control that slides in, or grows with
  // its popup, is tapped once it stays where it was on the last look.
  // The same control again only once its last tap has had time to work.
  if (control.path == lastTapPath_ && engine::Time::UnscaledTime() < lastTapAt_ + kRetapSeconds) {
    Await(control.path, "its last tap is still being answered");
    return false;
  }
  if (!scan_.HoldsStill(control)) {
    settling_ = true;
    Await(control.path, "it is still moving");
    return false;
  }
  if (!note.empty()) Say(note);
  Say("tap " + control.path);
  engine::UiSystem::Tap(control.object, kFinger);
  Await(control.path, "tapped; what it opens or closes has not come");
  nextTap_ = engine::Time::UnscaledTime() + kTapSeconds;
  lastTapPath_ = control.path;
  lastTapAt_ = engine::Time::UnscaledTime();
  // Tapping the same controls over and over is no progress.
  if (tappedSinceProgress_.insert(control.path).second) lastProgress_ = engine::Time::UnscaledTime();
  return true;
}

void AutoplayBot::Await(const std::string& what, engine::GameObject* object) { Await(what, Why(object)); }

void AutoplayBot::Await(const std::string& what, const std::string& why) {
  awaited_.what = what;
  awaited_.why = why;
}

void AutoplayBot::StartLevel(game::GameController& controller) {
  controller_ = &controller;
  movement_ = engine::World::FindObjectOfType<game::SawMovement>();
  joystick_ = nullptr;
  target_.reset();
  targets_.Forget();
  touched_ = false;
  noTargetSince_ = -1;
  brokenSeen_ = controller.breakBrick;
  stopsAtNext_ = Chance(stopAtNext_);
  levelStarted_ = true;
  Say(Format("level {0}: {1} bricks{2}", controller.level + 1, controller.totalBrick,
             stopsAtNext_ ? "" : "; clearing the whole wall"));
}

bot::Reach AutoplayBot::CurrentReach(game::GameController& controller) const {
  bot::Reach reach;
  engine::FABRIK* fabrik = movement_ ? movement_->Solver() : nullptr;
  if (!fabrik) return reach;
  float blade = 0.1f;
  if (game::SawScript* saw = controller.sawScript(); saw && saw->headCollder) {
    glm::vec3 scale = glm::abs(saw->transform().LossyScale());
    blade = saw->headCollder->Radius() * std::max({scale.x, scale.y, scale.z});
  }
  reach.root = fabrik->transform().Position();
  // The blade's edge breaks a brick as soon as it touches the brick's face.
  reach.distance = movement_->rodLength + blade + 0.5f * controller.size;
  return reach;
}

bool AutoplayBot::Press(const SeenControl& panel) {
  if (!panel.Tappable()) return false;
  pressedAt_ = panel.centre;
  engine::UiSystem::InjectPointer(PointerAction::Down, pressedAt_.x, pressedAt_.y, kFinger);
  fingerDown_ = true;
  if (!touched_) {
    touched_ = true;
    Say("touch the screen");
  }
  return true;
}

void AutoplayBot::Release() {
  if (!fingerDown_) return;
  engine::UiSystem::InjectPointer(PointerAction::Up, pressedAt_.x, pressedAt_.y, kFinger);
  fingerDown_ = false;
  // The release lands next frame; a tap queued with it would land as a drag.
  nextTap_ = std::max(nextTap_, engine::Time::UnscaledTime() + 2.0 * engine::Time::FixedDeltaTime());
}

void AutoplayBot::Steer(game::GameController& controller) {
  if (!movement_ || !controller.brickField) {
    target_.reset();
    return;
  }
  const double now = engine::Time::UnscaledTime();
  const glm::vec3 point = movement_->transform().Position();
  game::BrickField& field = *controller.brickField;
  if (target_ && !field.IsStanding(target_->x, target_->y)) target_.reset();
  if (!target_ || now >= nextRetarget_) {
    std::optional<glm::ivec2> next = targets_.Choose(controller, point, CurrentReach(controller));
    if (next != target_) {
      target_ = next;
      targetSince_ = now;
      targetDistance_ =
          target_ ? glm::distance(glm::vec2(field.At(target_->x, target_->y)->position), glm::vec2(point)) : 0;
    }
    nextRetarget_ = now + kRetargetSeconds;
  }
  if (!target_) return;
  glm::vec2 to = glm::vec2(field.At(target_->x, target_->y)->position) - glm::vec2(point);
  if (engine::Time::FrameCount() == scan_.LookedAt())
    Await(Format("the saw to cut brick ({0}, {1})", target_->x, target_->y),
          Format("{0} units to go", engine::ShortestText(glm::length(to))));
  float distance = glm::length(to);
  if (distance < targetDistance_ - 0.02f) {
    targetDistance_ = distance;
    targetSince_ = now;
  } else if (now - targetSince_ > kStuckSeconds) {
    targets_.Skip(*target_);
    target_.reset();
    return;
  }
  if (!fingerDown_) {
    const SeenControl* panel = scan_.Find(kJoystickPanel);
    if (!panel || !Press(*panel)) {
      Await(kJoystickPanel, panel ? Why(panel->object) : std::string("it is not on the screen"));
      return;
    }
  }
  if (!joystick_) joystick_ = engine::World::FindObjectOfType<engine::Joystick>();
  float radius = 100.0f;
  if (joystick_ && joystick_->Background() && joystick_->Background()->gameObject().ActiveInHierarchy())
    radius = 0.5f * engine::UiSystem::ScreenRectOf(&joystick_->Background()->gameObject()).width;
  // Screen y is up, as is the wall's; the finger pushes the knob to the
  // edge of its base, or less for the last stretch.
  glm::vec2 push = distance > 1e-4f ? to / std::max(distance, 0.05f) : glm::vec2(0);
  glm::vec2 at = pressedAt_ + push * radius;
  engine::UiSystem::InjectPointer(PointerAction::Move, at.x, at.y, kFinger);
}

void AutoplayBot::CheckStall() {
  if (engine::Time::UnscaledTime() - lastProgress_ < stallSeconds) return;
  Stall();
}

std::string AutoplayBot::ScreenInFront() const {
  if (auto* ad = sdk::vendors::AdOverlayScreen::Existing(); ad && ad->gameObject().ActiveInHierarchy())
    return "the test ad";
  if (sdk::vendors::AdOverlayPresenter::Current().IsShowing()) return "the full-screen ad";
  glm::vec2 centre = glm::vec2(engine::UiSystem::ScreenSize()) * 0.5f;
  engine::GameObject* top = engine::UiSystem::Raycast(centre);
  std::string scene = engine::World::ActiveScene().Name();
  if (!top) return "scene " + ObjectTree::Quote(scene) + ", nothing over its centre";
  std::string path = top->Path();
  size_t second = path.find('/', path.find('/') + 1);
  return "scene " + ObjectTree::Quote(scene) + ", " + ObjectTree::Quote(path.substr(0, second));
}

void AutoplayBot::Stall() {
  stalled_ = true;
  Release();
  std::string what = awaited_.what.empty() ? "something to tap" : awaited_.what;
  std::string message =
      Format("bot: stalled at {0} s: nothing moved on for {1} s; screen in front: {2}; waiting for {3}",
             std::lround(engine::Time::UnscaledTime()), engine::ShortestText(stallSeconds), ScreenInFront(), what);
  std::string why = awaited_.why;
  // Walking the wall for the message costs too much to do on every look.
  if (describeWall_ && controller_) why = DescribeWall(*controller_) + (why.empty() ? "" : "; " + why);
  if (!why.empty()) message += " (" + why + ")";
  engine::Log::Error(message);
  std::ostringstream tree;
  ObjectTree::DumpScreens(tree);
  std::istringstream lines(tree.str());
  for (std::string line; std::getline(lines, line);) engine::Log::Debug("bot: tree: " + line);
  if (engine::MainLoop* loop = engine::MainLoop::Current()) loop->Quit(kStallExitCode);
  SetEnabled(false);
}

}  // namespace app
