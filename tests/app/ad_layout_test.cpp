// Every screen that shows a banner or an MREC, laid out on the three window
// shapes as the app assembles it (start-up scene, then the level scene, the
// simulated networks online): no control a player can tap lies under an ad,
// and every ad has its size in density-independent units at its place.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/scenes/main_game_scene.h"
#include "app/scenes/startup_scene.h"
#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "engine/platform/prefs.h"
#include "engine/platform/screen.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/canvas.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_system.h"
#include "game/levels/game_controller.h"
#include "game/levels/level_complete_flow.h"
#include "screens/complete/complete_canvas_controller.h"
#include "screens/registry/static_canvas_controller.h"
#include "sdk/vendors/adsim/ad_view_registry.h"
#include "sdk/vendors/adsim/sim_device.h"
#include "support/services_fixture.h"

namespace {

using sdk::vendors::AdViewRegistry;
using sdk::vendors::AdViewState;
using sdk::vendors::SimDevice;

struct Shape {
  const char* name;
  int width, height;
};

class AdLayout : public testsupport::ServicesTest, public ::testing::WithParamInterface<Shape> {
 protected:
  void SetUp() override {
    ServicesTest::SetUp();
    engine::Screen::SetSize(GetParam().width, GetParam().height);
    engine::UiSystem::Install();
    engine::UiSystem::Reset();
    engine::UiSystem::SetScreenSize(GetParam().width, GetParam().height);
    engine::TweenManager::Install();
    engine::SceneManager::RegisterBuilder(app::kStartupSceneName, app::BuildStartupScene);
    app::RegisterMainGameScene();
    engine::Prefs::SetInt("check_first_privacy", 1);
    engine::Prefs::SetInt("first_open_game", 1);
    // A few levels in: the popups show their MREC from the third stage on.
    engine::Prefs::SetInt("level", 4);
    engine::Prefs::SetInt("stage_current", 5);
  }
  void TearDown() override {
    engine::TweenManager::KillAll();
    engine::World::DestroyAll();
    engine::UiSystem::Reset();
    engine::Screen::Reset();
    AdViewRegistry::Clear();
    ServicesTest::TearDown();
  }

  static engine::GameObject* Find(const char* path) { return engine::GameObject::Find(path); }
  static screens::StaticCanvasController& Registry() { return *screens::StaticCanvasController::Instance(); }

  // An ad's rectangle on the screen in pixels, origin at the bottom-left like the UI's.
  static engine::UiRect Pixels(const AdViewState& view) {
    float d = SimDevice::ScreenDensity();
    const auto& r = view.rect;
    return {r.x * d, engine::Screen::Height() - (r.y + r.height) * d, r.width * d, r.height * d};
  }
  static bool Overlap(const engine::UiRect& a, const engine::UiRect& b) {
    return a.x < b.max().x && b.x < a.max().x && a.y < b.max().y && b.y < a.max().y;
  }

  // Waits for the screen's ads to be on, then checks them and the controls under `root`.
  void ExpectClear(const std::string& screen, const std::vector<std::string>& formats) {
    driver().StepUntil([&] { return Shown(formats) && !Tappable().empty(); }, 10);
    driver().StepSeconds(1.5);  // popups grow in, panels settle, late buttons come
    std::vector<AdViewState> shown = AdViewRegistry::Shown();
    std::string up;
    for (const auto& ad : shown) up += " " + ad.format + "@" + ad.position;
    std::string controls;
    for (engine::GameObject* object : Tappable()) controls += " " + object->Path();
    ASSERT_TRUE(Shown(formats)) << screen << ": not every ad of the screen is up, only" << up << "; controls" << controls;
    const float d = SimDevice::ScreenDensity();
    for (const AdViewState& ad : shown) {
      engine::UiRect px = Pixels(ad);
      if (ad.format == "mrec") {
        EXPECT_FLOAT_EQ(ad.rect.width, 300) << screen;
        EXPECT_FLOAT_EQ(ad.rect.height, 250) << screen;
      } else {
        EXPECT_FLOAT_EQ(ad.rect.height, SimDevice::IsTablet() ? 90 : 50) << screen;
      }
      EXPECT_NEAR(px.width, ad.rect.width * d, 0.01) << screen;
      EXPECT_NEAR(ad.rect.y + ad.rect.height, SimDevice::SafeAreaHeightDp(), 0.01) << screen << ": at the bottom";
      int controls = 0;
      for (engine::GameObject* object : Tappable()) {
        ++controls;
        EXPECT_FALSE(Overlap(engine::UiSystem::ScreenRectOf(object), px))
            << screen << ": " << object->Path() << " lies under the " << ad.format;
      }
      EXPECT_GT(controls, 0) << screen;
    }
  }
  // The controls a player can tap: visible, interactable and the top-most thing at their centre.
  static std::vector<engine::GameObject*> Tappable() {
    std::vector<engine::GameObject*> out;
    for (engine::Selectable* control : engine::World::FindObjectsOfType<engine::Selectable>()) {
      engine::GameObject* object = &control->gameObject();
      if (!engine::UiSystem::IsVisible(object) || !engine::UiSystem::IsInteractable(object)) continue;
      engine::GameObject* hit = engine::UiSystem::Raycast(engine::UiSystem::ScreenRectOf(object).center());
      for (engine::Transform* t = hit ? &hit->transform() : nullptr; t; t = t->Parent())
        if (&t->gameObject() == object) {
          out.push_back(object);
          break;
        }
    }
    return out;
  }
  static bool Shown(const std::vector<std::string>& formats) {
    std::vector<AdViewState> shown = AdViewRegistry::Shown();
    for (const std::string& format : formats) {
      bool found = false;
      for (const auto& ad : shown) found = found || ad.format == format;
      if (!found) return false;
    }
    return shown.size() == formats.size();
  }
};

TEST_P(AdLayout, NoControlOfAScreenWithAnAdLiesUnderIt) {
  engine::SceneManager::LoadSceneNow(app::kStartupSceneName);
  ASSERT_TRUE(driver().StepUntil([] { return engine::World::ActiveScene().Name() == "MainGame"; }, 10));
  driver().StepSeconds(6);  // the first start's app-open ad comes and goes
  ExpectClear("main menu", {"banner"});

  ASSERT_TRUE(engine::UiSystem::Tap(Find("MainMenu/UpperPanel/SettingsButton")));
  ExpectClear("settings", {"mrec"});
  ASSERT_TRUE(engine::UiSystem::Tap(Find("Settings/Card/CloseButton")));
  driver().StepSeconds(1);

  // Play at this level first offers a skin to try.
  game::GameController::Instance()->Play();
  ExpectClear("try-out", {"mrec"});
  ASSERT_TRUE(engine::UiSystem::Tap(Find("NoTryItButton")));
  ExpectClear("gameplay", {"banner"});

  ASSERT_TRUE(game::LevelCompleteFlow::SetStars(2, 0.86f));
  driver().StepSeconds(3);
  ExpectClear("level complete", {"mrec"});
}

INSTANTIATE_TEST_SUITE_P(WindowShapes, AdLayout,
                         ::testing::Values(Shape{"Phone9x16", 540, 960}, Shape{"Phone9x19_5", 540, 1170},
                                           Shape{"Tablet3x4", 768, 1024}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
