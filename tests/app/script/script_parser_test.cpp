/*
 * Feeds script text to ParseScript and compares the steps and errors that come back, without
 * running a step. One table pairs valid lines with the step each must become, and another pairs
 * malformed lines with a fragment of the message each must give. The remaining tests cover line
 * numbers, the stored source text and a file that can't be read. Valid lines are parsed one by
 * one, while the malformed ones are joined into a single script, which also shows that parsing
 * goes on after an error.
 */
#include "app/script/script_parser.h"

#include <gtest/gtest.h>

namespace app::script {

namespace {

// Builds the condition a line should parse to. The defaults suit kinds written without an
// operator, such as Active and Visible; for Log the awaited text itself is the subject.
Condition Make(Condition::Kind kind, std::string subject, bool negated = false, CompareOp op = CompareOp::Equal,
               std::string value = {}) {
  Condition c;
  c.kind = kind;
  c.subject = std::move(subject);
  c.negated = negated;
  c.op = op;
  c.value = std::move(value);
  return c;
}

using K = Condition::Kind;

// One script line and the complete step it must become, including the values the parser fills in
// when the line leaves them out.
struct LineCase {
  const char* line;
  StepAction expected;
};

TEST(ScriptParser, TurnsEveryKindOfLineIntoItsStep) {
  // Key names come out in lower case and under one spelling, so Enter becomes "return" and Esc
  // "escape"; a key without seconds gets 0. In a wait-until the last number is the timeout: "pref
  // dollar >= 100 30" compares with 100 and waits up to 30 seconds. Quotes turn a keyword into a
  // plain name, as in active "not", and a # starts a comment neither inside quotes nor in the
  // middle of a word such as Button#2.
  const LineCase cases[] = {
      {"tap PlayButton", TapStep{"PlayButton"}},
      {"tap Canvas/MainMenu/PlayButton", TapStep{"Canvas/MainMenu/PlayButton"}},
      {"tap \"Main Camera\"", TapStep{"Main Camera"}},
      {"tap \"say \\\"hi\\\" \\\\ now\"", TapStep{"say \"hi\" \\ now"}},
      {"drag 0.5 0.8 0.5 0.2 1.5", DragStep{{0.5f, 0.8f}, {0.5f, 0.2f}, 1.5}},
      {"drag 0 1 1 0 0", DragStep{{0, 1}, {1, 0}, 0}},
      {"joystick -1 0.5 2", JoystickStep{{-1, 0.5f}, 2}},
      {"key Enter", KeyStep{"return", 0}},
      {"key space", KeyStep{"space", 0}},
      {"key Esc", KeyStep{"escape", 0}},
      {"key Left 0.5", KeyStep{"left", 0.5}},
      {"key W", KeyStep{"w", 0}},
      {"key 7", KeyStep{"7", 0}},
      {"wait 2.5", WaitStep{2.5}},
      {"wait 0", WaitStep{0}},
      {"wait-until active Popup", WaitUntilStep{Make(K::Active, "Popup"), kDefaultWaitTimeoutSeconds}},
      {"wait-until active Popup 5", WaitUntilStep{Make(K::Active, "Popup"), 5}},
      {"wait-until not visible Loading 12.5", WaitUntilStep{Make(K::Visible, "Loading", true), 12.5}},
      {"wait-until pref dollar >= 100 30",
       WaitUntilStep{Make(K::Pref, "dollar", false, CompareOp::GreaterEqual, "100"), 30}},
      {"wait-until log \"Start level 1\"", WaitUntilStep{Make(K::Log, "Start level 1"), kDefaultWaitTimeoutSeconds}},
      {"wait-until log \"Start level 2\" 60", WaitUntilStep{Make(K::Log, "Start level 2"), 60}},
      {"expect pref level == 3", ExpectStep{Make(K::Pref, "level", false, CompareOp::Equal, "3")}},
      {"expect pref volume != 0.5", ExpectStep{Make(K::Pref, "volume", false, CompareOp::NotEqual, "0.5")}},
      {"expect pref dollar < 10", ExpectStep{Make(K::Pref, "dollar", false, CompareOp::Less, "10")}},
      {"expect pref dollar <= 10", ExpectStep{Make(K::Pref, "dollar", false, CompareOp::LessEqual, "10")}},
      {"expect pref dollar > 10", ExpectStep{Make(K::Pref, "dollar", false, CompareOp::Greater, "10")}},
      {"expect pref skin == \"Red Bucket\"", ExpectStep{Make(K::Pref, "skin", false, CompareOp::Equal, "Red Bucket")}},
      {"expect not pref dollar == 0", ExpectStep{Make(K::Pref, "dollar", true, CompareOp::Equal, "0")}},
      {"expect text PlayButton == \"Play\"", ExpectStep{Make(K::Text, "PlayButton", false, CompareOp::Equal, "Play")}},
      {"expect text Money contains K", ExpectStep{Make(K::Text, "Money", false, CompareOp::Contains, "K")}},
      {"expect not text Title != \"\"", ExpectStep{Make(K::Text, "Title", true, CompareOp::NotEqual, "")}},
      {"expect active \"not\"", ExpectStep{Make(K::Active, "not")}},
      {"expect log \"#1 done\"", ExpectStep{Make(K::Log, "#1 done")}},
      {"screenshot out/menu.png", ScreenshotStep{"out/menu.png"}},
      {"dump-tree \"my tree.txt\"", DumpTreeStep{"my tree.txt"}},
      {"print-pref dollar", PrintPrefStep{"dollar"}},
      {"reload-scene", ReloadSceneStep{false}},
      {"reload-scene fade", ReloadSceneStep{true}},
      {"set-pref dollar=float:2.5", SetPrefStep{"dollar", "float", "2.5"}},
      {"set-pref \"name=string:a b\"", SetPrefStep{"name", "string", "a b"}},
      {"clear-store", ClearStoreStep{}},
      {"device-clock -1.5", DeviceClockStep{-1.5}},
      {"device-clock +3600", DeviceClockStep{3600}},
      {"print-clock", PrintClockStep{}},
      {"drop \"my photo.jpg\"", DropStep{"my photo.jpg"}},
      {"quit", QuitStep{}},
      {"  tap   Play   # the big green one", TapStep{"Play"}},
      {"tap Button#2", TapStep{"Button#2"}},
  };
  for (const LineCase& c : cases) {
    Script script = ParseScript(c.line);
    // Both assertions come before steps[0] is read, since a line that failed to parse may leave no
    // step there. The message with errors[0] is built only when the assertion fails.
    ASSERT_TRUE(script.Valid()) << c.line << ": " << script.errors[0].message;
    ASSERT_EQ(script.steps.size(), 1u) << c.line;
    // A mismatch here lets the loop go on, so one run can list several wrong lines, each named by
    // its text.
    EXPECT_EQ(script.steps[0].action, c.expected) << c.line;
  }
}

TEST(ScriptParser, KeepsLineNumbersAndTheLineWithoutItsComment) {
  Script script = ParseScript("# a menu check\n\n   \ntap Play  # go\r\n\nquit\n");
  ASSERT_TRUE(script.Valid());
  ASSERT_EQ(script.steps.size(), 2u);
  EXPECT_EQ(script.steps[0].line, 4);
  EXPECT_EQ(script.steps[0].source, "tap Play");
  EXPECT_EQ(script.steps[1].line, 6);
  EXPECT_EQ(script.steps[1].source, "quit");
}

TEST(ScriptParser, ReportsEveryMalformedLineWithItsNumber) {
  struct BadCase {
    const char* line;
    const char* mentions;
  };
  // Each entry must cause exactly one error, and only a fragment of its message is compared.
  // Limits differ by step: a joystick needs more than 0 seconds, while wait and drag accept 0.
  // "nan" needs its own case because number parsers commonly accept it and a check for negative
  // values lets it through. Operators depend on the kind too: contains is refused for pref, and <
  // for text.
  const BadCase cases[] = {
      {"tapp Play", "unknown step 'tapp'"},
      {"\"tap\" Play", "step name"},
      {"tap", "usage: tap NAME"},
      {"tap A B", "usage: tap NAME"},
      {"tap \"\"", "needs a name"},
      {"tap \"Play", "not closed"},
      {"tap \"Play\"x", "followed by a space"},
      {"drag 0.5 0.5 0.5", "usage: drag"},
      {"drag 0.5 0.5 1.5 0.5 1", "X2 must be between 0 and 1"},
      {"drag 0.5 -0.1 0.5 0.5 1", "Y1 must be between 0 and 1"},
      {"drag 0.5 0.5 0.5 0.5 -1", "must not be negative"},
      {"drag a 0.5 0.5 0.5 1", "X1 must be a number, got 'a'"},
      {"drag 0.5 0.5 0.5 0.5 \"1\"", "must be a number"},
      {"joystick 2 0 1", "H must be between -1 and 1"},
      {"joystick 0 1 0", "above 0 seconds"},
      {"joystick 0 1", "usage: joystick"},
      {"key F13", "unknown key 'F13'"},
      {"key", "usage: key"},
      {"key a b", "SECONDS must be a number"},
      {"wait", "usage: wait"},
      {"wait soon", "must be a number"},
      {"wait nan", "must be a number"},
      {"wait -1", "must not be negative"},
      {"expect", "a condition is"},
      {"expect shown Play", "unknown condition 'shown'"},
      {"expect not", "a condition is"},
      {"expect active", "usage: active NAME"},
      {"expect active Play now", "unexpected 'now'"},
      {"expect pref dollar >= ", "usage: pref KEY OP VALUE"},
      {"expect pref dollar => 100", "pref needs == != < <= > or >="},
      {"expect pref dollar contains 1", "pref needs"},
      {"expect text Play < \"b\"", "text needs == != or contains"},
      {"expect log \"\"", "needs a text"},
      {"wait-until active Popup soon", "TIMEOUT must be a number"},
      {"wait-until active Popup 0", "TIMEOUT must be above 0"},
      {"wait-until active Popup 5 6", "unexpected '6'"},
      {"screenshot", "usage: screenshot FILE"},
      {"dump-tree a b", "usage: dump-tree FILE"},
      {"print-pref", "usage: print-pref KEY"},
      {"quit now", "usage: quit"},
      {"reload-scene slowly", "usage: reload-scene [fade]"},
      {"set-pref dollar=100", "needs a type"},
      {"set-pref level=int:x", "not a valid int"},
      {"set-pref", "usage: set-pref"},
      {"clear-store now", "usage: clear-store"},
      {"device-clock back", "SECONDS must be a number"},
      {"print-clock 2", "usage: print-clock"},
      {"drop", "usage: drop FILE"},
  };
  std::string text = "# header\n";
  for (const BadCase& c : cases) text += std::string(c.line) + "\ntap Fine\n";
  Script script = ParseScript(text, "bad.script");
  // This must stop the test on a mismatch, because the loop below indexes errors by the position
  // in cases.
  ASSERT_EQ(script.errors.size(), std::size(cases));
  EXPECT_EQ(script.steps.size(), std::size(cases));  // the good lines between still parse
  for (size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(script.errors[i].line, static_cast<int>(2 + 2 * i)) << cases[i].line;
    EXPECT_NE(script.errors[i].message.find(cases[i].mentions), std::string::npos)
        << cases[i].line << " gave: " << script.errors[i].message;
  }
}

TEST(ScriptParser, AnUnreadableFileIsOneErrorNamingIt) {
  Script script = LoadScript("/nonexistent/menu.script");
  ASSERT_EQ(script.errors.size(), 1u);
  // Lines of a script count from 1, so 0 marks an error that belongs to the file as a whole.
  EXPECT_EQ(script.errors[0].line, 0);
  EXPECT_NE(script.errors[0].message.find("/nonexistent/menu.script"), std::string::npos);
}

}  // namespace
}  // namespace app::script
