#include "app/game_app.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <random>

#include "app/autoplay_bot.h"
#include "app/demo_scene.h"
#include "app/run_limit.h"
#include "app/scenes/main_game_scene.h"
#include "app/scenes/startup_scene.h"
#include "app/services.h"
#include "app/script/script_driver.h"
#include "app/script/script_parser.h"
#include "engine/audio/audio_device.h"
#include "engine/core/log.h"
#include "engine/core/main_loop.h"
#include "engine/core/random.h"
#include "engine/core/scene_manager.h"
#include "engine/input/sdl_input.h"
#include "engine/platform/clock.h"
#include "engine/platform/file_drop.h"
#include "engine/platform/frame_driver.h"
#include "engine/platform/main_thread_dispatcher.h"
#include "engine/platform/prefs.h"
#include "engine/physics/physics_world.h"
#include "engine/platform/screen.h"
#include "engine/platform/window_platform.h"
#include "engine/render/render_quality.h"
#include "engine/render/renderer.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/ui_renderer.h"
#include "engine/ui/ui_system.h"
#include "game/levels/game_controller.h"
#include "game/pictures/picture_level_maker.h"
#include "game/pictures/picture_shelf.h"
#include "sdk/services/utilities/singleton.h"
#include "sdk/vendors/adsim/windowed_ad_overlay_presenter.h"
#include "sdk/vendors/vendor_settings.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#define BRICKMILL_WEB_EXPORT EMSCRIPTEN_KEEPALIVE
#else
#define BRICKMILL_WEB_EXPORT
#endif

namespace app {
namespace {

void ApplyPrefOverrides(const AppOptions& options) {
  for (const PrefOverride& p : options.prefs) WritePref(p);
  engine::Prefs::Save();
}

// Writes one entry per line as key, slot name and value, separated by tabs.
void DumpPrefs() {
  for (const auto& e : engine::Prefs::All())
    std::printf("%s\t%s\t%s\n", e.key.c_str(), engine::PrefSlotName(e.slot), e.value.c_str());
  // Output to a pipe or file is buffered, so it is pushed out before the run goes on to close the
  // store.
  std::fflush(stdout);
}

}  // namespace

int RunGame(const AppOptions& options) {
  int code = 1;
  StartGame(options, [&code](int exitCode) { code = exitCode; });
  return code;
}

void StartGame(const AppOptions& options, std::function<void(int exitCode)> finished) {
  // A script is read first: a broken one stops before anything starts, and a
  // good one hears the log from the first line of start-up on.
  std::unique_ptr<script::ScriptDriver> driver;
  if (!options.script.empty()) {
    script::Script loaded = script::LoadScript(options.script);
    if (!loaded.Valid()) {
      script::ScriptDriver::ReportErrors(loaded);
      finished(1);
      return;
    }
    driver = std::make_unique<script::ScriptDriver>(std::move(loaded));
  }

  std::filesystem::path dataDir = ResolveDataDir(options);
  std::error_code ec;
  std::filesystem::create_directories(dataDir, ec);
  if (ec) engine::Log::Error("app: cannot create the data folder " + dataDir.string() + ": " + ec.message());

  auto services = std::make_shared<Services>(dataDir);
  game::PictureShelf::SetFolder(dataDir / "pictures");
  ApplyPrefOverrides(options);
  if (options.dumpPrefs) {
    DumpPrefs();
    services.reset();
    finished(0);
    return;
  }
  if (options.seed) {
    engine::Random::SetFixedSeed(*options.seed);
    // A seeded run replays the same game: worker threads hand Bullet its
    // contacts in whichever order they finish, so the physics steps on one.
    engine::PhysicsWorld::Configure(engine::PhysicsOptions{1});
  }
  sdk::vendors::VendorSettings vendors;
  vendors.remoteConfig = options.remoteConfig;
  vendors.attribution = options.attribution;
  vendors.backendUrl = options.backendUrl;
  vendors.offline = options.offline;
  vendors.dataDir = dataDir;
  services->Build(vendors, options.adsSim);

  engine::LoopOptions loopOptions;
  loopOptions.fixedFrameSteps = options.fixedFrameSteps;
  std::unique_ptr<engine::FramePlatform> platform;
  if (!options.headless) {
    engine::WindowOptions window;
    if (options.windowWidth > 0) {
      window.width = options.windowWidth;
      window.height = options.windowHeight;
    }
    platform = engine::WindowPlatform::Create(window);
    if (!platform) engine::Log::Warning("app: no display available; running headless");
  }
  const bool windowed = platform != nullptr;
  if (!platform) {
    platform = std::make_unique<engine::HeadlessPlatform>(options.realtime);
    // Headless runs lay out for the window they were asked for, side bars and all.
    if (options.windowWidth > 0) engine::Screen::SetSize(options.windowWidth, options.windowHeight);
  }
  // What the frames use lives on the heap: a browser runs them after this
  // function has returned.
  auto loop = std::make_shared<engine::MainLoop>(std::move(platform), loopOptions);
  engine::Renderer::Initialize(windowed ? engine::RenderBackend::OpenGL : engine::RenderBackend::None);
  engine::MainThreadDispatcher::Install();
  engine::TweenManager::Install();
  engine::UiSystem::Install();
  engine::UiSystem::SetScreenSize(engine::Screen::Width(), engine::Screen::Height());
  engine::Clock::Start();
  if (windowed) {
    engine::SdlInput::Open();
    engine::WindowPlatform::AddEventListener([](const SDL_Event& e) { engine::SdlInput::HandleEvent(&e); });
    // The UI draws over the 3D scene into the same frame, so screenshots hold it too.
    engine::Renderer::AddOverlayPass(100, [](const engine::OverlayContext& frame) {
      if (frame.gpu) engine::UiRenderer::Draw(frame.width, frame.height);
    });
    if (!options.unattendedAds) sdk::vendors::WindowedAdOverlayPresenter::Install();
  }
  // Sound only in a window: headless runs keep the null device, which still times every voice.
  if (!options.headless) engine::AudioDevice::OpenMixer();
  engine::MainLoop::AddHook(engine::LoopPhase::Quit, [] { sdk::SingletonRegistry::SetApplicationQuitting(true); });
  // The last drawn frame stays readable until the renderer shuts down.
  // A screenshot shows the stored (or first-guess) quality level, never one
  // the run stepped down to on a slow machine.
  engine::RenderQuality::SetHold(!options.screenshot.empty());
  if (!options.screenshot.empty())
    engine::MainLoop::AddHook(engine::LoopPhase::Quit, [path = options.screenshot] { engine::Renderer::SaveScreenshot(path); });

  engine::SceneManager::RegisterBuilder(kDemoSceneName, BuildDemoScene);
  RegisterMainGameScene();
  if (options.autoplay) AutoplayBot::Create(options.levels, options.seed ? *options.seed : std::random_device{}());
  engine::SceneManager::RegisterBuilder(kStartupSceneName, BuildStartupScene);
  InstallUpdateOffer();
  engine::SceneManager::LoadSceneNow(kStartupSceneName);
  // A dropped picture, or one named on the command line, becomes a custom
  // level once the level scene is up.
  engine::FileDrop::AddListener([](const std::string& path) { game::PictureLevelMaker::OpenFile(path); });
  if (!options.picture.empty()) game::PictureLevelMaker::OpenFile(options.picture);
  if (driver) driver->Start();
  auto limit = std::make_shared<RunLimit>(options.frames, options.seconds);
  limit->Install();
  std::shared_ptr<script::ScriptDriver> script = std::move(driver);
  engine::FrameDriver::Run(*loop, [loop, limit, script, windowed, services = std::move(services),
                                   finished](int code) mutable {
    limit->Uninstall();
    if (script) code = script->ExitCode();
    if (windowed) {
      sdk::vendors::AdOverlayPresenter::Reset();
      engine::UiRenderer::ReleaseGl();
      engine::SdlInput::Close();
    }
    engine::Renderer::Shutdown();
    engine::AudioDevice::Close();
    // The world went with the main loop's quit; the store closes with the services.
    services.reset();
    finished(code);
  });
}

}  // namespace app

// The browser page's way in: its drop zone and file button read the chosen
// file and hand over its bytes and name (the page has no file path to give).
// The bytes are copied; the caller keeps its buffer.
extern "C" BRICKMILL_WEB_EXPORT void brickmill_open_picture(const unsigned char* bytes, int size, const char* name) {
  std::vector<std::uint8_t> copy;
  if (bytes && size > 0) copy.assign(bytes, bytes + size);
  game::PictureLevelMaker::Open(std::move(copy), name ? name : "picture");
}
