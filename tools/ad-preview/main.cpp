// ad-preview: puts a simulated full-screen ad, banners and MRECs on screen
// with the windowed presenter, runs a few frames in a real window and saves
// the last one as a PNG.

#include <cstdio>
#include <string>

#include "engine/core/log.h"
#include "engine/core/main_loop.h"
#include "engine/platform/window_platform.h"
#include "engine/render/renderer.h"
#include "engine/ui/ui_renderer.h"
#include "engine/ui/ui_system.h"
#include "sdk/vendors/adsim/ad_view_registry.h"
#include "sdk/vendors/adsim/windowed_ad_overlay_presenter.h"

namespace {

using sdk::vendors::AdViewRegistry;
using sdk::vendors::ViewAnchor;

// Puts one view into the registry, already visible and filled, so it can be drawn without any load
// step. The unit name is built from the format: "banner" gives "preview-banner". Position name and
// rectangle both come from the same anchor, so they agree.
void AddView(const std::string& format, ViewAnchor anchor, float width, float height) {
  sdk::vendors::AdViewState view;
  view.network = "AppLovin MAX";
  view.unit = "preview-" + format;
  view.format = format;
  view.position = AdViewRegistry::AnchorName(anchor);
  view.rect = AdViewRegistry::RectAt(anchor, width, height);
  view.visible = true;
  view.hasAd = true;
  AdViewRegistry::Add(view);
}

}  // namespace

int main(int argc, char** argv) {
  std::string ad = "interstitial", banner = "bottom", mrec = "none", out = "ad-preview.png";
  int frames = 90, width = 1080, height = 1920;
  // Arguments are read as key and value pairs, and the loop stops when a key has no value after
  // it: with "--ad" alone argc is 2, 1 + 1 < 2 is false, and the defaults stay. An unknown key is
  // skipped together with its value.
  for (int i = 1; i + 1 < argc; i += 2) {
    std::string key = argv[i], value = argv[i + 1];
    if (key == "--ad") ad = value;  // interstitial, rewarded_video, app_open, consent, none
    else if (key == "--banner") banner = value;  // top, bottom, none
    else if (key == "--mrec") mrec = value;      // center, bottom, none
    else if (key == "--frames") frames = std::stoi(value);
    else if (key == "--out") out = value;
    else if (key == "--size") std::sscanf(value.c_str(), "%dx%d", &width, &height);
  }
  engine::WindowOptions options;
  options.title = "ad-preview";
  options.width = width;
  options.height = height;
  options.resizable = false;
  std::unique_ptr<engine::WindowPlatform> window = engine::WindowPlatform::Create(options);
  // Without a window nothing else has been set up yet, so there is nothing to tear down here.
  if (!window) return 1;
  engine::LoopOptions loopOptions;
  loopOptions.maxFrames = frames;
  // The loop takes ownership of the window; the local pointer is null from here on.
  engine::MainLoop loop(std::move(window), loopOptions);
  engine::Renderer::Initialize(engine::RenderBackend::OpenGL);
  engine::UiSystem::Install();
  engine::Renderer::AddOverlayPass(100, [](const engine::OverlayContext& frame) {
    if (frame.gpu) engine::UiRenderer::Draw(frame.width, frame.height);
  });
  sdk::vendors::WindowedAdOverlayPresenter::Install();

  // Values that match no line, such as "none", add no view.
  if (banner == "top") AddView("banner", ViewAnchor::TopCenter, 320, 50);
  if (banner == "bottom") AddView("banner", ViewAnchor::BottomCenter, 320, 50);
  if (mrec == "center") AddView("mrec", ViewAnchor::Centered, 300, 250);
  if (mrec == "bottom") AddView("mrec", ViewAnchor::BottomCenter, 300, 250);
  sdk::vendors::AdPresentation presentation;
  presentation.network = "AppLovin MAX";
  presentation.format = ad;
  presentation.durationSeconds = 15;
  presentation.closableBeforeEnd = ad != "interstitial";
  // Consent has its own form, and the answer given there is ignored. Text other than "consent" and
  // "none" goes to the presenter as the format.
  if (ad == "consent") sdk::vendors::AdOverlayPresenter::Current().ShowConsentForm([](bool) {});
  else if (ad != "none") sdk::vendors::AdOverlayPresenter::Current().Show(presentation, {});

  // The picture is saved from a Quit hook, inside Run, because the renderer is shut down soon
  // after Run returns. The path is captured by value.
  engine::MainLoop::AddHook(engine::LoopPhase::Quit, [out] { engine::Renderer::SaveScreenshot(out); });
  int code = loop.Run();
  // The presenter and the UI's GL objects go before the renderer is shut down.
  sdk::vendors::AdOverlayPresenter::Reset();
  engine::UiRenderer::ReleaseGl();
  engine::Renderer::Shutdown();
  std::printf("ad-preview: %s\n", out.c_str());
  return code;
}
