// meta-preview: the meta screens over a small machine in a real window; the
// last frame is saved as a PNG. Store keys set with --pref reach any state:
//   meta-preview --scene daily --pref amount_day_claimed_reward=int:2 --size 540x960 --out daily.png

#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/main_loop.h"
#include "engine/core/scene_manager.h"
#include "engine/platform/clock.h"
#include "engine/platform/main_thread_dispatcher.h"
#include "engine/platform/prefs.h"
#include "engine/platform/window_platform.h"
#include "engine/render/renderer.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/ui_renderer.h"
#include "engine/ui/ui_system.h"
#include "tools/meta-preview/preview_scene.h"

namespace {

void ApplyPref(const std::string& text) {
  // The colon is searched for from the equals sign on, so a key may contain one. Only the first
  // colon after it splits, so a string value may contain more.
  size_t eq = text.find('='), colon = text.find(':', eq);
  if (eq == std::string::npos || colon == std::string::npos) {
    std::fprintf(stderr, "meta-preview: --pref wants KEY=int:V, KEY=float:V or KEY=string:V, not %s\n", text.c_str());
    return;
  }
  // For amount_day_claimed_reward=int:2 this gives the slot "int" and the value "2".
  std::string key = text.substr(0, eq), slot = text.substr(eq + 1, colon - eq - 1), value = text.substr(colon + 1);
  if (slot == "int") engine::Prefs::SetInt(key, std::stoi(value));
  else if (slot == "float") engine::Prefs::SetFloat(key, std::stof(value));
  else engine::Prefs::SetString(key, value);
}

}  // namespace

int main(int argc, char** argv) {
  std::string scene = "daily", out = "meta-preview.png";
  int frames = 120;
  int width = 1080, height = 1920;
  std::vector<std::string> prefs;
  // Options are read in pairs of name and value. An unknown name is skipped together with its
  // value, and a last name without a value is ignored.
  for (int i = 1; i + 1 < argc; i += 2) {
    std::string key = argv[i], value = argv[i + 1];
    if (key == "--scene") scene = value;
    else if (key == "--out") out = value;
    else if (key == "--frames") frames = std::stoi(value);
    else if (key == "--size") std::sscanf(value.c_str(), "%dx%d", &width, &height);
    else if (key == "--pref") prefs.push_back(value);
  }
  // The store has to be open before the collected pairs go in, and both come before the scene
  // loads so that the screens start from the chosen state.
  engine::Prefs::OpenInMemory();
  for (const auto& p : prefs) ApplyPref(p);

  engine::WindowOptions window;
  window.width = width;
  window.height = height;
  window.resizable = false;
  // Without a window there is nothing to draw into, and the tool exits with 1, as it does when the
  // picture cannot be saved. An unknown scene exits with 2.
  auto platform = engine::WindowPlatform::Create(window);
  if (!platform) {
    std::fprintf(stderr, "meta-preview: no display (run under xvfb-run)\n");
    return 1;
  }
  engine::MainLoop loop(std::move(platform), {});
  engine::Renderer::Initialize(engine::RenderBackend::OpenGL);
  engine::MainThreadDispatcher::Install();
  engine::TweenManager::Install();
  engine::UiSystem::Install();
  engine::Clock::Start();
  // The UI is drawn as part of the renderer's frame, so the screenshot contains it. A frame
  // without a GPU skips it.
  engine::Renderer::AddOverlayPass(100, [](const engine::OverlayContext& frame) {
    if (frame.gpu) engine::UiRenderer::Draw(frame.width, frame.height);
  });

  // Has to come before the load, since it sets values that must already hold when the scene
  // starts.
  preview::PreviewScene::Prepare(scene);
  engine::SceneManager::RegisterBuilder("MainGame", [](engine::Scene&) { preview::PreviewScene::Build(); });
  engine::SceneManager::LoadSceneNow("MainGame");
  // A few frames run between building the scene and opening a screen on it.
  for (int f = 0; f < 3; ++f) loop.Step();
  if (!preview::PreviewScene::Show(scene)) {
    std::fprintf(stderr, "meta-preview: unknown scene %s\n", scene.c_str());
    return 2;
  }
  // These frames decide how far the opened screen has moved on when it is saved.
  for (int f = 0; f < frames; ++f) loop.Step();
  // Saved before the teardown below, while the renderer still exists. The UI's GL objects are then
  // released ahead of the renderer.
  bool saved = engine::Renderer::SaveScreenshot(out);
  std::printf("meta-preview: %s %s\n", out.c_str(), saved ? "saved" : "NOT saved");
  engine::UiRenderer::ReleaseGl();
  engine::Renderer::Shutdown();
  engine::Prefs::Close();
  return saved ? 0 : 1;
}
