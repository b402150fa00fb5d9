#pragma once
// The steps of an automation script and the conditions they wait for or
// expect, as the parser makes them from the script's lines.
//
// Screen positions in steps are fractions of the screen with the origin at
// the top-left corner (as a tester reads a screenshot); the driver turns them
// into the engine's pixels.

#include <glm/glm.hpp>
#include <string>
#include <variant>
#include <vector>

namespace app::script {

enum class CompareOp { Equal, NotEqual, Less, LessEqual, Greater, GreaterEqual, Contains };

// The operator as written in a script ("==", "contains", …).
const char* CompareOpText(CompareOp op);

struct Condition {
  enum class Kind { Active, Visible, Pref, Text, Log, ControlsInView };
  Kind kind = Kind::Active;
  bool negated = false;
  // The object's name or path, the store key, or the text a log line contains.
  std::string subject;
  // Pref and Text only.
  CompareOp op = CompareOp::Equal;
  std::string value;

  bool operator==(const Condition&) const = default;
};

// The condition as a script would write it.
std::string ToString(const Condition& condition);

// Seconds of game time a wait-until waits when the line names no timeout.
inline constexpr double kDefaultWaitTimeoutSeconds = 30.0;

struct TapStep {
  std::string target;  // object name or path
  bool operator==(const TapStep&) const = default;
};

struct DragStep {
  glm::vec2 from{0.0f};  // screen fractions, top-left origin
  glm::vec2 to{0.0f};
  double seconds = 0;
  bool operator==(const DragStep&) const = default;
};

struct JoystickStep {
  glm::vec2 direction{0.0f};  // horizontal, vertical in [-1, 1], up positive
  double seconds = 0;
  bool operator==(const JoystickStep&) const = default;
};

struct KeyStep {
  std::string key;         // the input system's key name ("return", "left", "a")
  double holdSeconds = 0;  // 0: pressed and released over two frames
  bool operator==(const KeyStep&) const = default;
};

struct WaitStep {
  double seconds = 0;  // game time
  bool operator==(const WaitStep&) const = default;
};

// The player leaves the app (the window minimised) and comes back after `seconds` of real time.
struct LeaveAppStep {
  double seconds = 0;
  bool operator==(const LeaveAppStep&) const = default;
};

struct WaitUntilStep {
  Condition condition;
  double timeoutSeconds = kDefaultWaitTimeoutSeconds;  // game time
  bool operator==(const WaitUntilStep&) const = default;
};

struct ExpectStep {
  Condition condition;
  bool operator==(const ExpectStep&) const = default;
};

struct ScreenshotStep {
  std::string file;
  bool operator==(const ScreenshotStep&) const = default;
};

struct DumpTreeStep {
  std::string file;
  bool operator==(const DumpTreeStep&) const = default;
};

struct PrintPrefStep {
  std::string key;
  bool operator==(const PrintPrefStep&) const = default;
};

// Loads the running scene anew: at once (as when the system recreates the
// game's screen), or through the fade panel as the game's own level restart.
struct ReloadSceneStep {
  bool fade = false;
  bool operator==(const ReloadSceneStep&) const = default;
};

// Writes one store key, as --pref does before start.
struct SetPrefStep {
  std::string key;
  std::string slot;  // "int", "float" or "string"
  std::string value;
  bool operator==(const SetPrefStep&) const = default;
};

// Empties the store (a reset of the saved game).
struct ClearStoreStep {
  bool operator==(const ClearStoreStep&) const = default;
};

// Moves the device clock, as a player does in the system settings.
struct DeviceClockStep {
  double seconds = 0;  // negative: back
  bool operator==(const DeviceClockStep&) const = default;
};

// Logs the tamper-resistant clock's UTC time as "script: clock TICKS ISO".
struct PrintClockStep {
  bool operator==(const PrintClockStep&) const = default;
};

// A file dropped on the window, as the window's drop event delivers it; a
// relative path is taken from the script's folder.
struct DropStep {
  std::string file;
  bool operator==(const DropStep&) const = default;
};

struct QuitStep {
  bool operator==(const QuitStep&) const = default;
};

using StepAction =
    std::variant<TapStep, DragStep, JoystickStep, KeyStep, WaitStep, LeaveAppStep, WaitUntilStep, ExpectStep,
                 ScreenshotStep, DumpTreeStep, PrintPrefStep, ReloadSceneStep, SetPrefStep, ClearStoreStep, DeviceClockStep,
                 PrintClockStep, DropStep, QuitStep>;

struct Step {
  int line = 0;        // 1-based line in the script
  std::string source;  // the line as written, without its comment
  StepAction action;
};

struct ParseError {
  int line = 0;
  std::string message;
  bool operator==(const ParseError&) const = default;
};

struct Script {
  std::string name;  // the file it came from, for messages
  std::vector<Step> steps;
  std::vector<ParseError> errors;
  bool Valid() const { return errors.empty(); }
};

}  // namespace app::script
