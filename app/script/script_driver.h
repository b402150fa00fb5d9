#pragma once
// Runs an automation script against the running game, the way a device test
// driver would: the steps run in order as one routine on the main loop, at
// least a frame apart, after the game's own start-up. A failing step logs
// its line, the step and why it failed, and ends the program with exit code
// 1; the end of the script or `quit` ends it with 0.

#include <memory>
#include <string>

#include "app/script/condition_evaluator.h"
#include "app/script/log_watch.h"
#include "app/script/script_step.h"
#include "engine/core/routine.h"
#include "engine/platform/date_time.h"

namespace app::script {

class ScriptDriver {
 public:
  enum class State { Waiting, Running, Passed, Failed };

  // Starts watching the log for the script's log conditions at once, so
  // lines of the game's start-up count.
  explicit ScriptDriver(Script script);
  ~ScriptDriver();
  ScriptDriver(const ScriptDriver&) = delete;
  ScriptDriver& operator=(const ScriptDriver&) = delete;

  // Starts the steps on the main loop; the first runs in the next frame.
  void Start();

  State GetState() const { return state_; }
  // 0 when the script passed; 1 when it failed or the game stopped before
  // its end (which is logged here).
  int ExitCode();

  // Logs every error of a script that cannot run.
  static void ReportErrors(const Script& script);

 private:
  engine::Task<> Run();
  engine::Task<std::string> RunStep(const Step& step);
  engine::Task<std::string> WaitUntil(const WaitUntilStep& step);
  engine::Task<std::string> Screenshot(const ScreenshotStep& step);
  std::string Expect(const ExpectStep& step) const;
  std::string DumpTree(const DumpTreeStep& step) const;
  void PrintPref(const PrintPrefStep& step) const;
  void ReloadScene(const ReloadSceneStep& step);
  void MoveDeviceClock(double seconds);
  void PrintClock() const;
  void Finish(State state);

  Script script_;
  std::unique_ptr<LogWatch> log_;
  ConditionEvaluator evaluator_;
  State state_ = State::Waiting;
  const Step* current_ = nullptr;
  // The device clock once a step has moved it.
  bool clockMoved_ = false;
  engine::DateTime deviceClockBase_;
  double deviceClockBaseRealtime_ = 0;
  double deviceClockShift_ = 0;
};

}  // namespace app::script
