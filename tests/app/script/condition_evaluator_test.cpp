/*
 * Checks how the condition text of a script step turns into an outcome and a detail that explains
 * it. Eval parses the text and judges it against the current state of the preferences, the UI, the
 * scene objects and the log. Tests therefore change that state between calls and ask again. Three
 * outcomes are kept apart: the condition holds, it does not hold, or it is an error because the
 * question has no clear answer.
 */
#include "app/script/condition_evaluator.h"

#include <gtest/gtest.h>

#include "app/script/log_watch.h"
#include "app/script/script_parser.h"
#include "engine/core/log.h"
#include "engine/platform/prefs.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/canvas_group.h"
#include "tests/app/script/script_fixture.h"

namespace app::script {
namespace {

using Outcome = Evaluation::Outcome;

// The condition of an `expect` line.
Condition Parse(const std::string& condition) {
  // Wrapping the condition in an expect line sends it through the same parser as a real script.
  Script script = ParseScript("expect " + condition);
  EXPECT_TRUE(script.Valid()) << condition;
  // After a parse error steps[0] may not exist, so an empty condition is returned; the failed
  // EXPECT has already marked the test.
  return script.Valid() ? std::get<ExpectStep>(script.steps[0].action).condition : Condition{};
}

class ConditionEvaluatorTest : public testing::ScriptTest {
 protected:
  // Each call makes a new evaluator, so only the log watch carries anything from one call to the
  // next.
  Evaluation Eval(const std::string& condition) const { return ConditionEvaluator(&log).Evaluate(Parse(condition)); }
  // The watch is told its texts up front and exists before the test body runs, so it can see the
  // lines the body logs.
  LogWatch log{{"Start level 1", "Start level 2"}};
};

TEST_F(ConditionEvaluatorTest, ComparesAStoreKeyByTheSlotItHolds) {
  engine::Prefs::SetInt("dollar", 40);
  engine::Prefs::SetFloat("volume", 0.7f);
  engine::Prefs::SetString("skin", "Red");
  engine::Prefs::SetString("code", "40");
  struct Case {
    const char* condition;
    Outcome outcome;
  };
  // The stored type picks the kind of comparison. Against the int 40, the value 40.0 is equal and
  // 40.5 is greater, and quotes around 40 change nothing. The string "40" is not greater than 5,
  // because as text '4' sorts before '5'. The float 0.7f is slightly below the double 0.7, so
  // comparing in double precision would wrongly make "volume < 0.7" hold.
  const Case cases[] = {
      {"pref dollar == 40", Outcome::Holds},
      {"pref dollar != 40", Outcome::DoesNotHold},
      {"pref dollar >= 40", Outcome::Holds},
      {"pref dollar > 40", Outcome::DoesNotHold},
      {"pref dollar <= 39", Outcome::DoesNotHold},
      {"pref dollar < 41", Outcome::Holds},
      {"pref dollar == 40.0", Outcome::Holds},
      {"pref dollar < 40.5", Outcome::Holds},
      {"pref dollar == +40", Outcome::Holds},
      {"pref dollar > -3", Outcome::Holds},
      {"pref dollar == forty", Outcome::Error},
      {"pref dollar == \"40\"", Outcome::Holds},
      // A float key is compared in the store's precision: 0.7 is the stored 0.7f.
      {"pref volume == 0.7", Outcome::Holds},
      {"pref volume < 0.7", Outcome::DoesNotHold},
      {"pref volume > 0.69", Outcome::Holds},
      {"pref volume != 1", Outcome::Holds},
      {"pref volume >= loud", Outcome::Error},
      // A string key compares as text, even when it looks like a number.
      {"pref skin == Red", Outcome::Holds},
      {"pref skin == red", Outcome::DoesNotHold},
      {"pref skin != Blue", Outcome::Holds},
      {"pref skin < Sed", Outcome::Holds},
      {"pref code == 40", Outcome::Holds},
      {"pref code > 5", Outcome::DoesNotHold},
      // A missing key satisfies no comparison, so its negation holds.
      {"pref gems >= 0", Outcome::DoesNotHold},
      {"not pref gems == 0", Outcome::Holds},
      {"not pref dollar == 40", Outcome::DoesNotHold},
      // Negation leaves errors as they are.
      {"not pref dollar == forty", Outcome::Error},
  };
  for (const Case& c : cases) {
    Evaluation e = Eval(c.condition);
    EXPECT_EQ(e.outcome, c.outcome) << c.condition << ": " << e.detail;
  }
  EXPECT_EQ(Eval("pref dollar >= 100").detail, "\"dollar\" is 40 (int)");
  // The float is shown in its short form, not as the longer decimal that 0.7f really holds.
  EXPECT_EQ(Eval("pref volume > 1").detail, "\"volume\" is 0.7 (float)");
  EXPECT_EQ(Eval("pref gems > 1").detail, "the store has no key \"gems\"");
  EXPECT_NE(Eval("pref dollar == forty").detail.find("\"forty\" is not a number"), std::string::npos);
}

TEST_F(ConditionEvaluatorTest, TellsActiveFromSwitchedOffAndMissingObjects) {
  EXPECT_TRUE(Eval("active PlayButton").Holds());
  EXPECT_TRUE(Eval("active Canvas/Menu/PlayButton").Holds());
  EXPECT_TRUE(Eval("active Menu/PlayButton").Holds());
  EXPECT_FALSE(Eval("active enu/PlayButton").Holds());  // paths match whole names
  EXPECT_TRUE(Eval("active /Canvas/Menu").Holds());
  EXPECT_FALSE(Eval("active /Menu").Holds());  // a leading slash starts at a root

  Evaluation title = Eval("active Title");
  EXPECT_EQ(title.outcome, Outcome::DoesNotHold);
  // Title itself is switched on, so the detail names the parent that hides it.
  EXPECT_EQ(title.detail, "\"Title\" is not active: its parent \"Canvas/Popup\" is switched off");
  EXPECT_TRUE(Eval("not active Title").Holds());

  Evaluation missing = Eval("active Nowhere");
  EXPECT_EQ(missing.outcome, Outcome::DoesNotHold);
  EXPECT_EQ(missing.detail, "no object named \"Nowhere\"");
  // A missing object counts as not visible and is no error, so a script can check that something
  // has gone.
  EXPECT_TRUE(Eval("not visible Nowhere").Holds());

  // Both buttons have a "Label": a script must say which one it means.
  Evaluation label = Eval("not active Label");
  // "not" must not turn an ambiguous name into a pass, so the outcome stays an error.
  EXPECT_EQ(label.outcome, Outcome::Error);
  EXPECT_NE(label.detail.find("2 objects are named \"Label\""), std::string::npos) << label.detail;
  EXPECT_NE(label.detail.find("\"Canvas/Menu/PlayButton/Label\""), std::string::npos) << label.detail;
  // Adding the parent's name is enough to tell the two labels apart.
  EXPECT_TRUE(Eval("active PlayButton/Label").Holds());

  // An object destroyed this frame is already gone for scripts.
  engine::GameObject::Destroy(&shop->gameObject());
  EXPECT_FALSE(Eval("active ShopButton").Holds());
}

TEST_F(ConditionEvaluatorTest, VisibleMeansOnTheScreenAndNotFadedOut) {
  EXPECT_TRUE(Eval("visible PlayButton").Holds());
  // The button stays active but moves 3000 units sideways, well past the edge of a screen 1080
  // wide.
  play->gameObject().GetComponent<engine::RectTransform>()->SetAnchoredPosition({3000, 0});
  Evaluation off = Eval("visible PlayButton");
  EXPECT_EQ(off.outcome, Outcome::DoesNotHold);
  EXPECT_NE(off.detail.find("off the screen"), std::string::npos) << off.detail;

  shop->gameObject().AddComponent<engine::CanvasGroup>()->SetAlpha(0);
  EXPECT_EQ(Eval("visible ShopButton").detail, "\"ShopButton\" is faded out by a canvas group");
  EXPECT_FALSE(Eval("visible Title").Holds());
}

TEST_F(ConditionEvaluatorTest, ASceneObjectIsVisibleInFrontOfTheMainCamera) {
  engine::GameObject* cameraObject = engine::GameObject::Create("Main Camera");
  cameraObject->SetTag("MainCamera");
  cameraObject->AddComponent<engine::Camera>();
  engine::GameObject* ahead = engine::GameObject::Create("Ahead");
  // The camera stands at its default place and looks along positive z, so z = 5 is in front of it
  // and z = -5 behind.
  ahead->transform().SetPosition({0, 0, 5});
  engine::GameObject* behind = engine::GameObject::Create("Behind");
  behind->transform().SetPosition({0, 0, -5});
  engine::GameObject* switchedOff = engine::GameObject::Create("Unlit");
  switchedOff->transform().SetPosition({0, 0, 5});
  // Unlit stands where Ahead stands, so only the disabled renderer can hide it. Ahead has no
  // renderer at all and still counts as visible, so the rule applies just to objects that have
  // one.
  engine::MeshRenderer::AddTo(switchedOff, engine::MeshBuilder::Cube(1.0f), nullptr)->SetEnabled(false);
  frames->Step();

  EXPECT_TRUE(Eval("visible Ahead").Holds()) << Eval("visible Ahead").detail;
  EXPECT_EQ(Eval("visible Behind").detail, "\"Behind\" is outside the main camera's view");
  EXPECT_EQ(Eval("visible Unlit").detail, "\"Unlit\" has no renderer switched on");
}

TEST_F(ConditionEvaluatorTest, ReadsTheTextAnElementShows) {
  EXPECT_TRUE(Eval("text PlayButton == \"Play\"").Holds());  // the button's label
  EXPECT_TRUE(Eval("text PlayButton contains la").Holds());
  EXPECT_TRUE(Eval("text PlayButton != Shop").Holds());
  EXPECT_EQ(Eval("text ShopButton == \"Play\"").detail, "\"ShopButton\" shows \"Shop\"");
  // A switched-off element shows nothing, whatever its text.
  EXPECT_FALSE(Eval("text Title == \"Level 2\"").Holds());
  // Title's own switch was on all along; turning on its parent is what makes its text count.
  title->transform().Parent()->gameObject().SetActive(true);
  EXPECT_TRUE(Eval("text Title == \"Level 2\"").Holds());
  EXPECT_TRUE(Eval("text Title contains \"el 2\"").Holds());
  engine::UiFactory::CreateImage("Icon", &canvas->transform());
  EXPECT_EQ(Eval("text Icon == x").detail, "\"Icon\" shows no text");
  // A panel with several labels: which one is meant?
  Evaluation menu = Eval("text Menu == x");
  // A button with one label is clear, but a panel with two is an error; the evaluator does not
  // pick the first.
  EXPECT_EQ(menu.outcome, Outcome::Error);
  EXPECT_NE(menu.detail.find("\"Menu\" shows 2 texts (\"Canvas/Menu/PlayButton/Label\""), std::string::npos)
      << menu.detail;
}

TEST_F(ConditionEvaluatorTest, SeesLogLinesButNotTheDriversOwn) {
  EXPECT_FALSE(Eval("log \"Start level 1\"").Holds());
  // The driver logs each step it runs, so a step that waits for a text also writes that text.
  // Without the exception for its own lines, such a wait would fulfil itself.
  engine::Log::Debug("script: 3: wait-until log \"Start level 2\"");
  engine::Log::Debug("Start level 1");
  EXPECT_TRUE(Eval("log \"Start level 1\"").Holds());
  EXPECT_FALSE(Eval("log \"Start level 2\"").Holds());
  EXPECT_EQ(Eval("log \"Start level 2\"").detail, "no log line has contained \"Start level 2\"");
}

}  // namespace
}  // namespace app::script
