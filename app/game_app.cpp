#include "app/game_app.h"

#include <cstdio>
#include <filesystem>
#include <memory>

#include "engine/audio/audio_device.h"
#include "engine/core/log.h"
#include "engine/core/main_loop.h"
#include "engine/core/random.h"
#include "engine/core/scene_manager.h"
#include "engine/platform/main_thread_dispatcher.h"
#include "engine/platform/prefs.h"
#include "sdk/services/utilities/singleton.h"
#include "sdk/vendors/vendor_settings.h"

namespace app {
namespace {

void ApplyPrefOverrides(const AppOptions& options) {
  for (const PrefOverride& p : options.prefs) {
    if (p.slot == "int") engine::Prefs::SetInt(p.key, std::stoi(p.value));
    else if (p.slot == "float") engine::Prefs::SetFloat(p.key, std::stof(p.value));
    else engine::Prefs::SetString(p.key, p.value);
  }
  engine::Prefs::Save();
}

void DumpPrefs() {
  for (const auto& e : engine::Prefs::All())
    std::printf("%s\t%s\t%s\n", e.key.c_str(), engine::PrefSlotName(e.slot), e.value.c_str());
  std::fflush(stdout);
}

}  // namespace

int RunGame(const AppOptions& options) {
  std::filesystem::path dataDir = ResolveDataDir(options);
  std::error_code ec;
  std::filesystem::create_directories(dataDir, ec);
  if (ec) engine::Log::Error("app: cannot create the data folder " + dataDir.string() + ": " + ec.message());

  engine::Prefs::Open(dataDir / "prefs.sqlite");
  ApplyPrefOverrides(options);
  if (options.dumpPrefs) {
    DumpPrefs();
    engine::Prefs::Close();
    return 0;
  }
  if (options.seed) engine::Random::SetFixedSeed(*options.seed);
  sdk::vendors::VendorSettings vendors;
  vendors.remoteConfig = options.remoteConfig;
  vendors.attribution = options.attribution;
  vendors.backendUrl = options.backendUrl;
  vendors.offline = options.offline;
  vendors.dataDir = dataDir;
  sdk::vendors::VendorSettings::Set(vendors);

  engine::LoopOptions loopOptions;
  loopOptions.maxFrames = options.frames;
  loopOptions.maxSeconds = options.seconds;
  if (!options.headless) engine::Log::Warning("app: no window support in this build yet; running headless");
  engine::MainLoop loop(std::make_unique<engine::HeadlessPlatform>(options.realtime), loopOptions);
  engine::MainThreadDispatcher::Install();
  // Sound only in a window: headless runs keep the null device, which still times every voice.
  if (!options.headless) engine::AudioDevice::OpenMixer();
  engine::MainLoop::AddHook(engine::LoopPhase::Quit, [] { sdk::SingletonRegistry::SetApplicationQuitting(true); });

  engine::SceneManager::RegisterBuilder("Empty", [](engine::Scene&) {});
  engine::SceneManager::LoadSceneNow("Empty");
  int code = loop.Run();
  engine::AudioDevice::Close();
  engine::Prefs::Close();
  return code;
}

}  // namespace app
