/*
 * Plays a parsed script against the running game, one step at a time, as a routine owned by the
 * driver. Start launches Run, which hands each step to RunStep and stops at the first one that
 * returns a non-empty text; Finish then records the result and asks the main loop to quit. Steps
 * that take time are awaited, so the game keeps running its frames meanwhile. Conditions go to the
 * evaluator, which reads the log watch made in the constructor, before any step runs. ExitCode
 * belongs after the loop has ended, since it turns a script still running into a failed one.
 */
#include "app/script/script_driver.h"

#include <cmath>
#include <filesystem>
#include <sstream>

#include "app/app_options.h"
#include "app/object_tree.h"
#include "app/script/input_actions.h"
#include "engine/core/log.h"
#include "engine/core/main_loop.h"
#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "engine/core/time.h"
#include "engine/platform/clock.h"
#include "engine/platform/file_drop.h"
#include "engine/platform/prefs.h"
#include "engine/render/renderer.h"
#include "engine/ui/ui_system.h"
#include "screens/startup/fade_panel.h"

namespace app::script {
namespace {

// Collects the texts the log watch must listen for from the start. It sees no others, so a new
// kind of step that carries a log condition has to be added here or its text would never be seen.
std::vector<std::string> LogTexts(const Script& script) {
  std::vector<std::string> texts;
  for (const Step& step : script.steps) {
    const Condition* c = nullptr;
    if (auto* w = std::get_if<WaitUntilStep>(&step.action)) c = &w->condition;
    if (auto* e = std::get_if<ExpectStep>(&step.action)) c = &e->condition;
    if (c && c->kind == Condition::Kind::Log) texts.push_back(c->subject);
  }
  return texts;
}

// A stream drops trailing zeros, so 2.0 reads "2 s" where std::to_string would give "2.000000".
std::string SecondsText(double seconds) {
  std::ostringstream out;
  out << seconds << " s";
  return out.str();
}

}  // namespace

// Members are initialised in the order the class declares them, so script_ must be declared before
// log_, and log_ before evaluator_, which keeps a plain pointer to the watch. The texts are read
// from script_ because the parameter has been moved from.
ScriptDriver::ScriptDriver(Script script)
    : script_(std::move(script)), log_(std::make_unique<LogWatch>(LogTexts(script_))), evaluator_(log_.get()) {}

// The routine uses this object and refers to steps inside script_, so it has to be stopped before
// the members are destroyed.
ScriptDriver::~ScriptDriver() { engine::Routines::StopOwner(this); }

void ScriptDriver::ReportErrors(const Script& script) {
  for (const ParseError& e : script.errors)
    engine::Log::Error("script: " + script.name + (e.line > 0 ? ":" + std::to_string(e.line) : "") + ": " + e.message);
  engine::Log::Error("script: " + script.name + " has " + std::to_string(script.errors.size()) +
                     (script.errors.size() == 1 ? " error" : " errors") + "; it did not run");
}

void ScriptDriver::Start() {
  // A driver plays its script once; later calls do nothing.
  if (state_ != State::Waiting) return;
  // Taps, drags and keys reach the game through the input system's frame.
  engine::UiSystem::Install();
  state_ = State::Running;
  engine::Routines::Start(this, Run());
}

// Asking while the script is still running logs where it stopped and marks it failed, so a second
// call does not log again. A driver that was never started also gives 1, without a message.
int ScriptDriver::ExitCode() {
  if (state_ == State::Passed) return 0;
  if (state_ == State::Running) {
    std::string where = current_ ? " at line " + std::to_string(current_->line) + " (" + current_->source + ")" : "";
    engine::Log::Error("script: " + script_.name + ": the game stopped before the script ended" + where);
    state_ = State::Failed;
  }
  return 1;
}

void ScriptDriver::Finish(State state) {
  state_ = state;
  if (engine::MainLoop* loop = engine::MainLoop::Current()) loop->Quit(state == State::Passed ? 0 : 1);
}

engine::Task<> ScriptDriver::Run() {
  // The first scene has woken and run its first frame before the first step.
  co_await engine::NextFrame();
  for (const Step& step : script_.steps) {
    // Points into script_.steps, so that list must not change during the run; ExitCode reads it to
    // name the step that was cut off.
    current_ = &step;
    engine::Log::Debug("script: " + std::to_string(step.line) + ": " + step.source);
    std::string failure = co_await RunStep(step);
    if (!failure.empty()) {
      engine::Log::Error("script: " + script_.name + ":" + std::to_string(step.line) + ": failed: " + step.source +
                         ": " + failure);
      Finish(State::Failed);
      co_return;
    }
    // A quit step ends the run as passed, whatever steps follow it.
    if (std::holds_alternative<QuitStep>(step.action)) break;
    // Gives the game a frame to react before the next step looks at it.
    co_await engine::NextFrame();
  }
  current_ = nullptr;
  engine::Log::Debug("script: " + script_.name + ": passed");
  Finish(State::Passed);
}

// A step holds one action, so at most one branch matches. Steps that can fail or take time return
// from their branch; the rest act at once and fall through to the empty result. A type without a
// branch passes silently, as the quit step does, which Run handles.
engine::Task<std::string> ScriptDriver::RunStep(const Step& step) {
  const StepAction& a = step.action;
  if (auto* s = std::get_if<TapStep>(&a)) co_return co_await InputActions::Tap(s->target);
  if (auto* s = std::get_if<DragStep>(&a)) co_return co_await InputActions::Drag(*s);
  if (auto* s = std::get_if<JoystickStep>(&a)) co_return co_await InputActions::HoldJoystick(*s);
  if (auto* s = std::get_if<KeyStep>(&a)) co_return co_await InputActions::PressKey(*s);
  if (auto* s = std::get_if<WaitStep>(&a)) {
    co_await engine::WaitForSeconds(s->seconds);
    co_return std::string();
  }
  if (auto* s = std::get_if<LeaveAppStep>(&a)) {
    // Through the platform: a window is minimised and restored as its window manager would.
    auto leave = [](bool away) {
      if (engine::MainLoop* loop = engine::MainLoop::Current()) loop->Platform().SendToBackground(away);
      else engine::World::BroadcastApplicationPause(away);
    };
    leave(true);
    // Counted in real time, so the wait does not depend on game time advancing while the game is
    // paused.
    co_await engine::WaitForSecondsRealtime(s->seconds);
    leave(false);
    co_await engine::NextFrame();
    co_return std::string();
  }
  if (auto* s = std::get_if<WaitUntilStep>(&a)) co_return co_await WaitUntil(*s);
  if (auto* s = std::get_if<ExpectStep>(&a)) co_return Expect(*s);
  if (auto* s = std::get_if<ScreenshotStep>(&a)) co_return co_await Screenshot(*s);
  if (auto* s = std::get_if<DumpTreeStep>(&a)) co_return DumpTree(*s);
  if (auto* s = std::get_if<PrintPrefStep>(&a)) PrintPref(*s);
  if (auto* s = std::get_if<ReloadSceneStep>(&a)) ReloadScene(*s);
  if (auto* s = std::get_if<SetPrefStep>(&a)) WritePref({s->key, s->slot, s->value});
  if (std::holds_alternative<ClearStoreStep>(a)) engine::Prefs::DeleteAll();
  if (auto* s = std::get_if<DeviceClockStep>(&a)) MoveDeviceClock(s->seconds);
  if (std::holds_alternative<PrintClockStep>(a)) PrintClock();
  if (auto* s = std::get_if<DropStep>(&a)) {
    std::filesystem::path file = s->file;
    // Relative files are looked up beside the script: with the script "tests/shop.txt", "a.json"
    // becomes "tests/a.json".
    if (file.is_relative()) file = std::filesystem::path(script_.name).parent_path() / file;
    engine::FileDrop::Deliver(file.string());
  }
  co_return std::string();  // the other steps cannot fail
}

void ScriptDriver::ReloadScene(const ReloadSceneStep& step) {
  const std::string name = engine::World::ActiveScene().Name();
  engine::Log::Debug("script: reloading the scene " + name + (step.fade ? " through the fade" : ""));
  // Without a fade panel in place, a fade request falls back to the direct load below.
  if (step.fade && screens::FadePanel::Instance()) {
    screens::FadePanel::LoadScene(name);
    return;
  }
  engine::SceneManager::LoadScene(name);
}

void ScriptDriver::MoveDeviceClock(double seconds) {
  // The device clock from here on: what it read at the first move plus the
  // time gone by since, plus every move so far.
  if (!clockMoved_) {
    // The base is read only once because the shift is a running total; a base read from an already
    // moved clock would count earlier moves twice. With a base of 12:00:00, moves of 3600 and 60
    // seconds and 10 seconds gone by, the clock reads 13:01:10.
    clockMoved_ = true;
    deviceClockBase_ = engine::Clock::DeviceUtcNow();
    deviceClockBaseRealtime_ = engine::Time::RealtimeSinceStartup();
  }
  deviceClockShift_ += seconds;
  // Copied into locals so that the time source holds no pointer to the driver and can outlive it.
  engine::DateTime base = deviceClockBase_;
  double baseRealtime = deviceClockBaseRealtime_;
  double shift = deviceClockShift_;
  engine::Clock::SetDeviceTimeSourceForTests([base, baseRealtime, shift] {
    return base.AddSeconds(engine::Time::RealtimeSinceStartup() - baseRealtime + shift);
  });
  engine::Log::Debug("script: device clock moved by " + SecondsText(seconds));
}

void ScriptDriver::PrintClock() const {
  engine::DateTime now = engine::Clock::UtcNow();
  engine::Log::Debug("script: clock " + std::to_string(now.Ticks()) + " " + now.ToIsoString());
}

engine::Task<std::string> ScriptDriver::WaitUntil(const WaitUntilStep& step) {
  const double start = engine::Time::GameTime();
  for (;;) {
    // Judged before the timeout is checked, so even a timeout of zero gets one look, and a
    // condition that comes true on the last frame still passes. An error ends the wait at once,
    // since more frames would not settle it.
    Evaluation e = evaluator_.Evaluate(step.condition);
    if (e.Holds()) co_return std::string();
    if (e.IsError()) co_return e.detail;
    if (engine::Time::GameTime() - start >= step.timeoutSeconds)
      co_return "still not true after " + SecondsText(step.timeoutSeconds) + " of game time: " + e.detail;
    co_await engine::NextFrame();
  }
}

// Judges the condition once, as things stand now. An error's detail is passed on without "not
// true", because the condition could not be judged at all.
std::string ScriptDriver::Expect(const ExpectStep& step) const {
  Evaluation e = evaluator_.Evaluate(step.condition);
  if (e.Holds()) return {};
  return e.IsError() ? e.detail : "not true: " + e.detail;
}

engine::Task<std::string> ScriptDriver::Screenshot(const ScreenshotStep& step) {
  // Having no GPU is not a failure, so the same script can also run headless.
  if (!engine::Renderer::HasGpu()) {
    engine::Log::Debug("script: note: no image for " + step.file + ": headless runs draw nothing to capture");
    co_return std::string();
  }
  // The frame that shows everything done so far is drawn at the end of this one.
  co_await engine::NextFrame();
  if (!engine::Renderer::SaveScreenshot(step.file)) co_return "could not write the screenshot " + step.file;
  co_return std::string();
}

std::string ScriptDriver::DumpTree(const DumpTreeStep& step) const {
  std::string error;
  if (!ObjectTree::DumpToFile(step.file, error)) return error;
  engine::Log::Debug("script: wrote the object tree to " + step.file);
  return {};
}

// A key that is not in the store is only noted in the log; it does not fail the script.
void ScriptDriver::PrintPref(const PrintPrefStep& step) const {
  for (const engine::Prefs::Entry& e : engine::Prefs::All())
    if (e.key == step.key) {
      engine::Log::Debug("script: pref " + e.key + " = " + e.value + " (" + engine::PrefSlotName(e.slot) + ")");
      return;
    }
  engine::Log::Debug("script: pref " + step.key + " is not in the store");
}

}  // namespace app::script
