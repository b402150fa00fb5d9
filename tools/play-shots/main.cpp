// play-shots: opens the level scene "MainGame" in a window of a chosen size,
// drives it into one state of the play loop's screens, and saves the frame:
//   hud       play under way: a third of the wall down, owned boosters in their slots
//   booster   the same with an owned booster taken: its slot runs its count-down
//   upgrade   the main screen's upgrade panel, some tracks affordable, one at its cap
//   offer     the booster offer after a booster brick broke
//   complete  the level-complete popup with two stars
//   star      the star popup of the second milestone

#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "app/scenes/main_game_scene.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/main_loop.h"
#include "engine/core/random.h"
#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "engine/platform/clock.h"
#include "engine/platform/prefs.h"
#include "engine/platform/window_platform.h"
#include "engine/render/renderer.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_renderer.h"
#include "engine/ui/ui_system.h"
#include "game/boosters/booster_panel_controller.h"
#include "game/boosters/side_booster_info.h"
#include "game/bricks/brick_field.h"
#include "game/bricks/brick_script.h"
#include "game/economy/upgrape_info.h"
#include "game/events/event_dispatcher.h"
#include "game/hud/gameplay_canvas_controller.h"
#include "game/levels/game_controller.h"
#include "game/levels/level_complete_flow.h"
#include "game/state/playerprefs_manager.h"
#include "screens/complete/star_popup_canvas.h"
#include "screens/registry/static_canvas_controller.h"
#include "sdk/services/remote_config/remote_config_manager.h"
#include "sdk/vendors/firebase/firebase_remote_config.h"

namespace {

using P = game::PlayerprefsManager;

// The remote values a shipped game would fetch: Next at 80% of the wall.
class ShotRemoteConfig : public sdk::vendors::FirebaseRemoteConfig {
 public:
  void SetDefaultsAsync(const sdk::vendors::ConfigDefaults&, std::function<void()> done) override {
    if (done) done();
  }
  void FetchAsync(double, std::function<void(const sdk::vendors::ConfigInfo&)> done) override { done(Info()); }
  void ActivateAsync(std::function<void(bool)> done) override { done(false); }
  sdk::vendors::ConfigValue GetValue(std::string_view key) const override {
    if (key == "pass_level_threshold") return sdk::vendors::ConfigValue("80", sdk::vendors::ValueSource::RemoteValue);
    for (const auto& [k, v] : sdk::RemoteConfigManager::Current().defaults)
      if (k == key) return sdk::vendors::ConfigValue::FromDefault(v);
    return {};
  }
  sdk::vendors::ConfigInfo Info() const override { return {}; }
};

// A window whose frames are 1/60 s of game time however long they take to
// draw, so a state is reached the same way on any machine.
class FixedStepWindow : public engine::FramePlatform {
 public:
  explicit FixedStepWindow(std::unique_ptr<engine::WindowPlatform> window) : window_(std::move(window)) {}
  double NowSeconds() override { return seconds_; }
  bool PumpEvents() override { return window_->PumpEvents(); }
  void Present() override { window_->Present(); }
  void Pace(double, int) override { seconds_ += 1.0 / 60.0; }

 private:
  std::unique_ptr<engine::WindowPlatform> window_;
  double seconds_ = 0;
};

void Steps(engine::MainLoop& loop, int frames) {
  for (int i = 0; i < frames; ++i) loop.Step();
}

// Breaks a share of the wall, bottom rows first, as the saw would.
void BreakWall(float share) {
  game::GameController* controller = game::GameController::Instance();
  if (!controller) return;
  int goal = static_cast<int>(share * static_cast<float>(controller->totalBrick));
  game::BrickField& field = *controller->brickField;
  for (int x = 0; x < field.Width(); ++x)
    for (int y = 0; y < field.Height(); ++y) {
      if (controller->breakBrick >= goal) return;
      const game::BrickCell* cell = field.At(x, y);
      if (!cell || cell->type != game::BoosterType::None) continue;
      game::BrickScript* brick = field.Brick(x, y);
      if (!brick) continue;
      brick->Hit();
      controller->breakBrick += 1;
      controller->CheckGameState(&brick->gameObject());
    }
}

// The player's first touch, low on the screen where the steering area is.
void Touch(engine::MainLoop& loop) {
  glm::vec2 screen = glm::vec2(engine::UiSystem::ScreenSize());
  engine::UiSystem::InjectPointer(engine::PointerAction::Down, screen.x * 0.5f, screen.y * 0.2f);
  engine::UiSystem::InjectPointer(engine::PointerAction::Up, screen.x * 0.5f, screen.y * 0.2f);
  Steps(loop, 60);
}

bool Drive(const std::string& state, engine::MainLoop& loop) {
  Steps(loop, 3);
  game::GameController* controller = game::GameController::Instance();
  if (!controller) return false;
  if (state == "upgrade") {
    Steps(loop, 40);
    return true;
  }
  if (!controller->IsPlaying()) controller->Play();
  Steps(loop, 2);
  Touch(loop);
  if (state == "hud") {
    BreakWall(0.22f);
    Steps(loop, 50);
  } else if (state == "booster") {
    BreakWall(0.22f);
    Steps(loop, 50);
    for (game::SideBoosterInfo* slot : engine::World::FindObjectsOfType<game::SideBoosterInfo>())
      if (slot->type == game::BoosterType::Power && slot->takeButton) slot->takeButton->onClick.Invoke();
    // Past the camera's close-up of the blade, with the count-down tab out.
    Steps(loop, 200);
  } else if (state == "offer") {
    BreakWall(0.12f);
    game::BrickScript* brick = nullptr;
    glm::ivec2 last(-1);
    game::BrickField& field = *controller->brickField;
    field.ForEachStanding([&](int x, int y, const game::BrickCell&) { last = glm::ivec2(x, y); });
    brick = field.Brick(last.x, last.y);
    brick->type = game::BoosterType::Size;
    game::BoosterPanelController::Instance()->AnnounceBooster(brick);
    Steps(loop, 60 * 4 + 50);
  } else if (state == "complete") {
    BreakWall(0.86f);
    Steps(loop, 30);
    game::LevelCompleteFlow::SetStars(2, 0.86f);
    Steps(loop, 60 * 3 + 40);
  } else if (state == "star") {
    BreakWall(0.62f);
    Steps(loop, 60 * 5);
  } else {
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  std::string state = "hud", out = "play-shot.png";
  int width = 1080, height = 1920;
  for (int i = 1; i + 1 < argc; i += 2) {
    std::string key = argv[i], value = argv[i + 1];
    if (key == "--state") state = value;
    else if (key == "--out") out = value;
    else if (key == "--size") std::sscanf(value.c_str(), "%dx%d", &width, &height);
  }
  engine::Prefs::OpenInMemory();
  engine::Random::SetFixedSeed(7);
  // A player a few levels in (past the level that opens the daily reward by
  // itself), with money and boosters.
  P::SetFirstOpenGame(state == "upgrade" ? 1 : 0);
  P::SetLevel(state == "upgrade" ? 4 : 0);
  P::SetAmountBoosterPower(2);
  P::SetAmountBoosterSize(1);
  if (state == "upgrade") {
    // The roller bought to its cap on a ladder that grew on the way.
    const int cap = static_cast<int>(game::UpgrapeInfo::Instance().additionalSpeed.size()) - 1;
    float price = 520;
    for (int n = 1; n <= cap; ++n, price *= 1.18f) P::SetUpgrapeCost(n, std::round(price));
    P::SetSpeedRollerLevel(cap);
    P::SetPowerLevel(4);
    P::SetSawSizeLevel(1);
    P::SetDollar(800);
  } else {
    P::SetDollar(150);
  }
  sdk::vendors::FirebaseRemoteConfig::SetInstance(std::make_unique<ShotRemoteConfig>());
  sdk::RemoteConfigManager::SetDefaultParam();
  sdk::RemoteConfigManager::Current().isFirebaseInitialized = true;

  engine::WindowOptions window;
  window.width = width;
  window.height = height;
  window.resizable = false;
  window.vsync = false;
  auto platform = engine::WindowPlatform::Create(window);
  if (!platform) {
    std::fprintf(stderr, "play-shots: no display\n");
    return 1;
  }
  engine::MainLoop loop(std::make_unique<FixedStepWindow>(std::move(platform)), {});
  engine::Renderer::Initialize(engine::RenderBackend::OpenGL);
  engine::TweenManager::Install();
  engine::UiSystem::Install();
  engine::Clock::Start();
  // The UI draws into the renderer's frame, so the screenshot holds it.
  engine::Renderer::AddOverlayPass(100, [](const engine::OverlayContext& frame) {
    if (frame.gpu) engine::UiRenderer::Draw(frame.width, frame.height);
  });
  app::RegisterMainGameScene();
  engine::SceneManager::LoadSceneNow(game::GameController::kSceneName);
  bool ok = Drive(state, loop);
  loop.Step();
  if (ok) engine::Renderer::SaveScreenshot(out);
  else std::fprintf(stderr, "play-shots: unknown state %s\n", state.c_str());
  engine::UiRenderer::ReleaseGl();
  engine::Renderer::Shutdown();
  engine::Prefs::Close();
  return ok ? 0 : 2;
}
