#pragma once
// A headless game loop with a small menu on a 1080×1920 screen, for the
// script driver's tests:
//   Canvas/Menu/PlayButton (label "Play", counts taps in `plays`)
//   Canvas/Menu/ShopButton (label "Shop")
//   Canvas/Popup (switched off) / Title "Level 2"

#include <gtest/gtest.h>

#include <memory>

#include "app/script/script_driver.h"
#include "app/script/script_parser.h"
#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_system.h"
#include "tests/support/frame_driver.h"

namespace app::script::testing {

class ScriptTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plays = 0;
    frames = std::make_unique<testsupport::FrameDriver>();
    engine::Input::Reset();
    engine::UiSystem::Reset();
    engine::UiSystem::SetScreenSize(1080, 1920);
    engine::UiSystem::Install();
    canvas = engine::UiFactory::CreateCanvas("Canvas");
    engine::RectTransform* menu = engine::UiFactory::CreateStretched("Menu", &canvas->transform());
    play = engine::UiFactory::CreateButton("PlayButton", &menu->transform(), "Play", {0.3f, 0.8f, 0.4f, 1});
    play->onClick.AddListener([this] { ++plays; });
    shop = engine::UiFactory::CreateButton("ShopButton", &menu->transform(), "Shop", {0.9f, 0.6f, 0.2f, 1});
    shop->gameObject().GetComponent<engine::RectTransform>()->SetAnchoredPosition({0, -400});
    engine::UiImage* popup = engine::UiFactory::CreatePanel("Popup", &canvas->transform(), {1, 1, 1, 1});
    popup->Rect()->SetSizeDelta({800, 600});
    title = engine::UiFactory::CreateText("Title", &popup->transform(), "Level 2", 60);
    popup->gameObject().SetActive(false);
    frames->Step();
  }
  void TearDown() override {
    driver.reset();
    frames.reset();
    engine::Input::Reset();
    engine::UiSystem::Reset();
  }

  // Parses `text` (which must be valid) and starts it.
  void Start(const std::string& text) {
    Script script = ParseScript(text, "test.script");
    ASSERT_TRUE(script.Valid()) << script.errors[0].message;
    driver = std::make_unique<ScriptDriver>(std::move(script));
    driver->Start();
  }
  // Steps frames until the script has ended (at most `maxSeconds` of game time).
  ScriptDriver::State RunToEnd(double maxSeconds = 20) {
    frames->StepUntil([this] { return driver->GetState() != ScriptDriver::State::Running; }, maxSeconds);
    return driver->GetState();
  }

  std::unique_ptr<testsupport::FrameDriver> frames;
  std::unique_ptr<ScriptDriver> driver;
  engine::Canvas* canvas = nullptr;
  engine::Button* play = nullptr;
  engine::Button* shop = nullptr;
  engine::Text* title = nullptr;
  int plays = 0;
};

}  // namespace app::script::testing
