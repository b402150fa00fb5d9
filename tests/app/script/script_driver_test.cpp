/*
 * Plays short scripts against a small UI and checks that the driver turns them into pointer, stick
 * and key input and ends as passed or failed. A test arranges the scene, hands the script to Start
 * and lets RunToEnd move the frames until the driver is done. Recorder components note the input
 * as the game receives it, while the log capture holds the driver's messages. A failed step ends
 * the script, so tests check both the reason logged and that later steps had no effect.
 */
#include "app/script/script_driver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/input/joystick.h"
#include "engine/render/camera.h"
#include "engine/platform/prefs.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/ui_sprites.h"
#include "tests/app/script/script_fixture.h"
#include "tests/support/temp_dir.h"

namespace app::script {
namespace {

using State = ScriptDriver::State;

class ScriptDriverTest : public testing::ScriptTest {
 protected:
  void SetUp() override {
    ScriptTest::SetUp();
    // The console switch is global, so TearDown turns it back on for the tests that follow.
    engine::Log::SetConsoleEnabled(false);
  }
  void TearDown() override {
    engine::Log::SetConsoleEnabled(true);
    ScriptTest::TearDown();
  }
  engine::LogCapture log;
};

// Records what the pointer does on a full-screen area.
struct DragRecorder : engine::Component, engine::IPointerDownHandler, engine::IDragHandler, engine::IPointerUpHandler {
  std::vector<glm::vec2> points;
  // No pixel on the screen has the position -1, so an event that never came cannot pass for a real
  // one.
  glm::vec2 down{-1}, up{-1};
  void OnPointerDown(engine::PointerEventData& e) override { down = e.position; }
  void OnDrag(engine::PointerEventData& e) override { points.push_back(e.position); }
  void OnPointerUp(engine::PointerEventData& e) override { up = e.position; }
};

// Keeps the largest joystick deflection and every key press it saw.
struct InputRecorder : engine::Component {
  engine::Joystick* joystick = nullptr;
  // The peak is kept because the stick is back at zero by the time the test looks.
  glm::vec2 strongest{0.0f};
  // The first counts presses, the second the frames the key is held.
  int spaceDowns = 0, leftFrames = 0;
  void Update() override {
    if (joystick && glm::length(joystick->Direction()) > glm::length(strongest)) strongest = joystick->Direction();
    if (engine::Input::GetKeyDown("space")) ++spaceDowns;
    if (engine::Input::GetKey("left")) ++leftFrames;
  }
};

TEST_F(ScriptDriverTest, TapsAButtonByNameAndPassesAtTheEnd) {
  Start("tap PlayButton\ntap Canvas/Menu/PlayButton\nexpect active PlayButton\n");
  EXPECT_EQ(RunToEnd(), State::Passed);
  EXPECT_EQ(plays, 2);
  EXPECT_EQ(driver->ExitCode(), 0);
  EXPECT_TRUE(log.Contains("script: test.script: passed"));
}

TEST_F(ScriptDriverTest, AFailingStepNamesItsLineTheStepAndTheReason) {
  Start("# menu\ntap PlayButton\n\ntap PlayButtn\ntap PlayButton\n");
  EXPECT_EQ(RunToEnd(), State::Failed);
  EXPECT_EQ(plays, 1);  // nothing after the failure runs
  EXPECT_EQ(driver->ExitCode(), 1);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                           "script: test.script:4: failed: tap PlayButtn: no object named \"PlayButtn\""));
}

TEST_F(ScriptDriverTest, RefusesToTapWhatAPlayerCouldNotTap) {
  struct Case {
    // Makes the button impossible to tap. It reads the fixture's pointers when called, so it works
    // on the objects SetUp has just rebuilt.
    std::function<void()> arrange;
    const char* reason;
  };
  const Case cases[] = {
      {[this] { play->gameObject().SetActive(false); }, "\"PlayButton\" is not active: it is switched off"},
      {[this] { play->SetInteractable(false); }, "\"PlayButton\" is not interactable"},
      {[this] { canvas->gameObject().AddComponent<engine::CanvasGroup>()->SetInteractable(false); },
       "\"PlayButton\" is made inert by a canvas group"},
      {[this] { engine::UiFactory::CreateDim("Dim", &canvas->transform()); },
       "\"PlayButton\" is covered by \"Canvas/Dim\""},
  };
  for (const Case& c : cases) {
    // Each case gets a fresh UI. The test framework has already run SetUp once and will run
    // TearDown at the end, so this order keeps the calls paired. The log capture is not renewed,
    // but the reasons all differ, so a message from an earlier case cannot match.
    TearDown();
    SetUp();
    c.arrange();
    frames->Step();
    Start("tap PlayButton\n");
    EXPECT_EQ(RunToEnd(), State::Failed) << c.reason;
    EXPECT_EQ(plays, 0) << c.reason;
    EXPECT_TRUE(log.Contains(std::string("failed: tap PlayButton: ") + c.reason)) << c.reason;
  }
}

// Slides a button sideways by `step` pixels a frame for `frames` frames (forever when negative), back and forth.
struct Slider : engine::Component {
  engine::RectTransform* rect = nullptr;
  float step = 200;
  int frames = -1;
  void Update() override {
    if (frames == 0) return;
    if (frames > 0) --frames;
    glm::vec2 at = rect->AnchoredPosition();
    // From x = 0 the button goes to 200, then back to 0, so it keeps moving without drifting away.
    rect->SetAnchoredPosition({at.x > 0 ? at.x - step : at.x + step, at.y});
  }
};

TEST_F(ScriptDriverTest, TapsAButtonOnceItHoldsStillAndGivesUpOnOneThatNeverDoes) {
  auto* slider = canvas->gameObject().AddComponent<Slider>();
  slider->rect = play->gameObject().GetComponent<engine::RectTransform>();
  slider->frames = 12;
  Start("tap PlayButton\n");
  EXPECT_EQ(RunToEnd(), State::Passed);
  // The script passes only after its tap, so frames left over here would mean that the tap came
  // during the slide.
  EXPECT_EQ(slider->frames, 0) << "tapped while it moved";
  EXPECT_EQ(plays, 1);

  slider->frames = -1;
  Start("tap PlayButton\n");
  EXPECT_EQ(RunToEnd(), State::Failed);
  // Still 1 from the first script: the driver gave up without tapping.
  EXPECT_EQ(plays, 1);
  EXPECT_TRUE(log.Contains("failed: tap PlayButton: \"PlayButton\" did not hold still for 2 s"));
}

// Where the pointer went down, in screen pixels.
struct PressRecorder : engine::Component {
  std::vector<glm::vec2> presses;
  void Update() override {
    // Reads the raw pointer events, because a scene object has no UI handler that could receive
    // the tap.
    for (const engine::PointerEvent& e : engine::Input::PointerEvents())
      if (e.action == engine::PointerAction::Down) presses.push_back(e.position);
  }
};

TEST_F(ScriptDriverTest, TapsASceneObjectWhereTheMainCameraSeesIt) {
  engine::GameObject* camera = engine::GameObject::Create("Main Camera");
  camera->SetTag("MainCamera");
  camera->AddComponent<engine::Camera>();
  engine::GameObject::Create("Crate")->transform().SetPosition({0, 0, 5});
  auto* recorder = engine::GameObject::Create("Recorder")->AddComponent<PressRecorder>();
  // With the canvas off, no UI can lie over the crate.
  canvas->gameObject().SetActive(false);
  frames->Step();
  Start("tap Crate\n");
  EXPECT_EQ(RunToEnd(), State::Passed);
  ASSERT_EQ(recorder->presses.size(), 1u);
  // The crate is straight ahead of the camera, so the tap lands in the middle of the 1080×1920
  // screen, at 540, 960.
  EXPECT_NEAR(recorder->presses[0].x, 540, 0.5f);
  EXPECT_NEAR(recorder->presses[0].y, 960, 0.5f);

  // A popup's dimming layer over the scene takes the tap instead.
  canvas->gameObject().SetActive(true);
  engine::UiFactory::CreateDim("Dim", &canvas->transform());
  frames->Step();
  Start("tap Crate\n");
  EXPECT_EQ(RunToEnd(), State::Failed);
  EXPECT_TRUE(log.Contains("failed: tap Crate: \"Crate\" is covered by \"Canvas/Dim\""));
}

TEST_F(ScriptDriverTest, WaitUntilGivesUpAfterItsTimeoutOfGameTime) {
  Start("wait-until active Popup 1.5\n");
  const double start = engine::Time::GameTime();
  EXPECT_EQ(RunToEnd(), State::Failed);
  // The tolerance allows for the few frames around the start and the end of the wait.
  EXPECT_NEAR(engine::Time::GameTime() - start, 1.5, 0.1);
  EXPECT_TRUE(
      log.Contains("failed: wait-until active Popup 1.5: still not true after 1.5 s of game time: "
                   "\"Popup\" is not active: it is switched off"));
}

TEST_F(ScriptDriverTest, WaitUntilGoesOnOnceTheConditionHolds) {
  // The waits give no timeout of their own and must outlast the seconds stepped below.
  Start("wait-until pref dollar >= 100\nexpect pref dollar == 100\nwait-until text Title == \"Level 2\"\n");
  frames->StepSeconds(1);
  EXPECT_EQ(driver->GetState(), State::Running);
  engine::Prefs::SetInt("dollar", 100);
  frames->StepSeconds(1);
  // Still running now means something else: the first two steps are done and the second wait is
  // holding for Title.
  EXPECT_EQ(driver->GetState(), State::Running);
  title->transform().Parent()->gameObject().SetActive(true);
  EXPECT_EQ(RunToEnd(), State::Passed);
}

TEST_F(ScriptDriverTest, AnAmbiguousNameFailsAWaitAtOnce) {
  Start("wait-until text Label == Play 20\n");
  const double start = engine::Time::GameTime();
  EXPECT_EQ(RunToEnd(), State::Failed);
  // The wait was allowed 20 s, but more time cannot make an ambiguous name clear, so an error ends
  // it at once.
  EXPECT_LT(engine::Time::GameTime() - start, 0.2);
  EXPECT_TRUE(log.Contains("2 objects are named \"Label\""));
}

TEST_F(ScriptDriverTest, ExpectFailsWithWhatItFound) {
  engine::Prefs::SetInt("dollar", 40);
  Start("expect pref dollar >= 100\n");
  EXPECT_EQ(RunToEnd(), State::Failed);
  EXPECT_TRUE(
      log.Contains("script: test.script:1: failed: expect pref dollar >= 100: not true: \"dollar\" is 40 (int)"));
}

TEST_F(ScriptDriverTest, QuitEndsTheScriptAsPassed) {
  // The tap on Nowhere would fail the script if quit let it run.
  Start("tap PlayButton\nquit\ntap Nowhere\n");
  EXPECT_EQ(RunToEnd(), State::Passed);
  EXPECT_EQ(plays, 1);
  EXPECT_EQ(driver->ExitCode(), 0);
}

TEST_F(ScriptDriverTest, AGameThatStopsBeforeTheEndIsAFailure) {
  Start("wait 10\ntap PlayButton\n");
  frames->StepSeconds(1);
  // Only 1 of the 10 s has passed, so the script is still on its first step. Asking for the exit
  // code now must give a failure, or a game that stopped early would look like a pass.
  EXPECT_EQ(driver->ExitCode(), 1);
  EXPECT_TRUE(log.Contains("the game stopped before the script ended at line 1 (wait 10)"));
}

TEST_F(ScriptDriverTest, WaitsInGameTime) {
  Start("wait 2\ntap PlayButton\n");
  // Just short of the 2 s, so the tap must not have happened yet.
  frames->StepSeconds(1.9);
  EXPECT_EQ(plays, 0);
  EXPECT_EQ(RunToEnd(), State::Passed);
  EXPECT_EQ(plays, 1);
}

TEST_F(ScriptDriverTest, DragsFromTopLeftFractionsOverTheDuration) {
  // The image is fully transparent and fills the screen: it draws nothing but receives the pointer
  // everywhere.
  engine::UiImage* area = engine::UiFactory::CreateImage("Area", &canvas->transform(), nullptr, {0, 0, 0, 0});
  area->Rect()->Stretch();
  auto* recorder = area->gameObject().AddComponent<DragRecorder>();
  frames->Step();
  Start("drag 0.25 0.25 0.75 0.75 0.5\n");
  EXPECT_EQ(RunToEnd(), State::Passed);
  // Top-left fractions become pixels from the bottom-left of 1080×1920.
  EXPECT_EQ(recorder->down, glm::vec2(270, 1440));
  // Across, 0.75 × 1080 = 810. Down, the fraction is counted from the top, so 0.75 becomes (1 -
  // 0.75) × 1920 = 480, and the start at 0.25 becomes 1440.
  EXPECT_EQ(recorder->up, glm::vec2(810, 480));
  // Half a second at 60 frames a second is about 30 moves, so 25 leaves some slack.
  ASSERT_GE(recorder->points.size(), 25u);  // about one move a frame for half a second
  EXPECT_TRUE(std::is_sorted(recorder->points.begin(), recorder->points.end(),
                             [](glm::vec2 a, glm::vec2 b) { return a.x < b.x; }));
  // The last move must reach the end point before the pointer is let go, or a drag would stop
  // short of its target.
  EXPECT_EQ(recorder->points.back(), glm::vec2(810, 480));
}

TEST_F(ScriptDriverTest, HoldsTheOnScreenJoystickAndLetsGo) {
  engine::UiImage* area = engine::UiFactory::CreateImage("JoystickArea", &canvas->transform(), nullptr, {0, 0, 0, 0});
  area->Rect()->SetAnchors({0, 0}, {1, 0.5f});
  // With no size added, the area is exactly what its anchors span: the full width and the lower
  // half of the screen.
  area->Rect()->SetSizeDelta({0, 0});
  area->Rect()->SetAnchoredPosition({0, 0});
  engine::RectTransform* base =
      engine::UiFactory::CreateImage("Base", &area->transform(), engine::UiSprites::Circle())->Rect();
  base->SetSizeDelta({300, 300});
  auto* joystick = area->gameObject().AddComponent<engine::Joystick>();
  joystick->SetBackground(base);
  auto* recorder = engine::GameObject::Create("Recorder")->AddComponent<InputRecorder>();
  recorder->joystick = joystick;
  frames->Step();

  Start("joystick 0.6 -0.3 1\n");
  frames->StepSeconds(0.5);
  // Halfway through the 1 s hold the stick must still be held.
  EXPECT_TRUE(joystick->IsHeld());
  EXPECT_EQ(RunToEnd(), State::Passed);
  // The recorder keeps the strongest deflection, so this also shows that the stick was never
  // pushed further than asked.
  EXPECT_NEAR(recorder->strongest.x, 0.6f, 0.02f);
  EXPECT_NEAR(recorder->strongest.y, -0.3f, 0.02f);
  EXPECT_FALSE(joystick->IsHeld());
  EXPECT_EQ(joystick->Direction(), glm::vec2(0, 0));
}

TEST_F(ScriptDriverTest, HoldsTheControllerStickWhenNoJoystickIsOnScreen) {
  struct SteeringRecorder : engine::Component {
    glm::vec2 strongest{0.0f};
    void Update() override {
      // With no joystick in the scene, the push can only be seen in the steering input.
      glm::vec2 v = engine::Input::SteeringVector();
      if (glm::length(v) > glm::length(strongest)) strongest = v;
    }
  };
  auto* recorder = engine::GameObject::Create("Recorder")->AddComponent<SteeringRecorder>();
  Start("joystick 0.5 0.25 1\n");
  EXPECT_EQ(RunToEnd(), State::Passed);
  EXPECT_NEAR(recorder->strongest.x, 0.5f, 0.01f);
  EXPECT_NEAR(recorder->strongest.y, 0.25f, 0.01f);
  // The stick must return to zero when the step ends, or the game would go on steering.
  EXPECT_EQ(engine::Input::SteeringVector(), glm::vec2(0, 0));
}

TEST_F(ScriptDriverTest, JoystickFailsWhenTheOnScreenOneIsCovered) {
  engine::UiImage* area = engine::UiFactory::CreateImage("JoystickArea", &canvas->transform(), nullptr, {0, 0, 0, 0});
  area->Rect()->Stretch();
  area->gameObject().AddComponent<engine::Joystick>();
  engine::UiFactory::CreateDim("Dim", &canvas->transform());
  frames->Step();
  Start("joystick 1 0 1\n");
  // A joystick that is on screen but covered is a failure; the driver must not fall back to the
  // controller stick, as a player's finger could not do that.
  EXPECT_EQ(RunToEnd(), State::Failed);
  EXPECT_TRUE(log.Contains("failed: joystick 1 0 1: the joystick cannot be touched: \"JoystickArea\" is covered by "
                           "\"Canvas/Dim\""));
}

TEST_F(ScriptDriverTest, PressesAndHoldsKeys) {
  auto* recorder = engine::GameObject::Create("Recorder")->AddComponent<InputRecorder>();
  // The script writes the keys with capitals while the recorder asks for them in lower case, so
  // both spellings must mean the same key. Holding Left for 0.5 s gives about 30 frames at 60 a
  // second.
  Start("key Space\nkey Left 0.5\n");
  EXPECT_EQ(RunToEnd(), State::Passed);
  EXPECT_EQ(recorder->spaceDowns, 1);
  EXPECT_NEAR(recorder->leftFrames, 30, 2);
}

TEST_F(ScriptDriverTest, SeesLogLinesFromBeforeItStarted) {
  Script script = ParseScript("expect log \"Start level 1\"\n", "test.script");
  // The driver is built by hand so that a line can be logged between its construction and its
  // start. It must watch the log from the moment it exists.
  driver = std::make_unique<ScriptDriver>(std::move(script));
  engine::Log::Debug("Start level 1");
  driver->Start();
  EXPECT_EQ(RunToEnd(), State::Passed);
}

TEST_F(ScriptDriverTest, DumpsTheTreeAndPrintsStoreKeys) {
  testsupport::TempDir dir;
  engine::Prefs::SetInt("dollar", 250);
  Start("dump-tree " + (dir.path() / "tree.txt").string() +
        "\nprint-pref dollar\nprint-pref gems\nscreenshot shot.png\n");
  EXPECT_EQ(RunToEnd(), State::Passed);
  EXPECT_TRUE(log.Contains("script: pref dollar = 250 (int)"));
  EXPECT_TRUE(log.Contains("script: pref gems is not in the store"));
  // A screenshot that cannot be drawn is only noted in the log, so the same script can run
  // headless and still pass.
  EXPECT_TRUE(log.Contains("no image for shot.png: headless runs draw nothing"));
  std::vector<std::string> lines = dir.Lines("tree.txt");
  // The match includes the leading spaces, so it checks the depth as well as the name. Each level
  // adds two: Canvas has 2, Popup 4, PlayButton 6 and its Label 8.
  auto has = [&](const std::string& start) {
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.starts_with(start); });
  };
  EXPECT_TRUE(has("scene \"")) << lines.size();
  EXPECT_TRUE(has("  Canvas active rect=0,0 1080x1920"));
  EXPECT_TRUE(has("      PlayButton active rect="));
  EXPECT_TRUE(has("        Label active rect="));
  EXPECT_TRUE(has("    Popup inactive rect="));
  // Title's own switch is on and only Popup is off, which the dump tells apart from plain
  // "inactive".
  EXPECT_TRUE(has("      Title inactive-parent rect="));
  auto play = std::find_if(lines.begin(), lines.end(),
                           [](const std::string& l) { return l.find("PlayButton") != std::string::npos; });
  // Stops the test here if the line is missing, because the next check reads through the iterator.
  ASSERT_NE(play, lines.end());
  EXPECT_NE(play->find("visible interactable"), std::string::npos) << *play;
  auto label = std::find_if(lines.begin(), lines.end(),
                            [](const std::string& l) { return l.find("text=\"Play\"") != std::string::npos; });
  EXPECT_NE(label, lines.end());
}

TEST_F(ScriptDriverTest, AFileThatCannotBeWrittenFailsTheStep) {
  // The directory does not exist, so the file cannot be created and the step must fail with the
  // path in its message.
  Start("dump-tree /nonexistent/dir/tree.txt\n");
  EXPECT_EQ(RunToEnd(), State::Failed);
  EXPECT_TRUE(log.Contains("failed: dump-tree /nonexistent/dir/tree.txt: cannot write /nonexistent/dir/tree.txt"));
}

}  // namespace
}  // namespace app::script
