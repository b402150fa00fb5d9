#include "engine/core/routine.h"

#include <algorithm>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/time.h"

namespace engine {
namespace detail {

struct RoutineEntry {
  uint64_t id = 0;
  const void* owner = nullptr;
  Task<> root;
  std::coroutine_handle<> current;   // innermost running task of the chain
  std::function<bool()> resumeWhen;  // empty: resume at the next tick
  uint64_t resumableFrom = 0;        // first tick that may resume it
  bool running = false;
  bool finished = false;
  bool stopped = false;
};

}  // namespace detail

namespace {

using detail::RoutineEntry;

struct Scheduler {
  std::vector<std::unique_ptr<RoutineEntry>> entries;
  uint64_t nextId = 1;
  int ticking = 0;
  uint64_t ticks = 0;         // ticks begun
  bool inTick = false;
  bool framePending = false;  // a frame has begun and its tick has not run yet
};

Scheduler& S() {
  static Scheduler scheduler;
  return scheduler;
}

RoutineEntry* FindEntry(uint64_t id) {
  for (auto& e : S().entries)
    if (e->id == id && !e->finished && !e->stopped) return e.get();
  return nullptr;
}

void ReportFailure(RoutineEntry& entry) {
  auto handle = entry.root.handle();
  if (!handle || !handle.promise().error) return;
  try {
    std::rethrow_exception(handle.promise().error);
  } catch (const std::exception& e) {
    Log::Error(std::string("routine: stopped by an error: ") + e.what());
  } catch (...) {
    Log::Error("routine: stopped by an unknown error");
  }
}

// Destroys finished or stopped frames once nothing is running them.
void Collect() {
  auto& s = S();
  if (s.ticking) return;
  std::vector<std::unique_ptr<RoutineEntry>> dead;
  auto it = std::stable_partition(s.entries.begin(), s.entries.end(),
                                  [](auto& e) { return e->running || !(e->finished || e->stopped); });
  std::move(it, s.entries.end(), std::back_inserter(dead));
  s.entries.erase(it, s.entries.end());
  // Frames are destroyed after the list is consistent: their destructors may
  // start or stop other routines.
  dead.clear();
}

// The tick after the current frame's: a routine that suspends before this
// frame's tick (started from Update, say) must not resume in it.
uint64_t NextFrameTick() {
  auto& s = S();
  return s.ticks + (!s.inTick && s.framePending ? 2 : 1);
}

void Resume(RoutineEntry& entry) {
  entry.running = true;
  entry.resumeWhen = nullptr;
  entry.current.resume();
  entry.running = false;
  entry.resumableFrom = NextFrameTick();
  if (entry.finished) ReportFailure(entry);
}

}  // namespace

namespace detail {

void SetResumeCondition(PromiseBase& promise, std::function<bool()> condition) {
  if (promise.entry) promise.entry->resumeWhen = std::move(condition);
}

void EnterChild(PromiseBase& parent, std::coroutine_handle<> parentHandle, PromiseBase& child,
                std::coroutine_handle<> childHandle) {
  child.entry = parent.entry;
  child.continuation = parentHandle;
  if (parent.entry) {
    parent.entry->current = childHandle;
    parent.entry->resumeWhen = nullptr;
  }
}

std::coroutine_handle<> LeaveTask(PromiseBase& promise) {
  if (promise.continuation) {
    if (promise.entry) promise.entry->current = promise.continuation;
    return promise.continuation;
  }
  if (promise.entry) promise.entry->finished = true;
  return std::noop_coroutine();
}

}  // namespace detail

bool RoutineHandle::IsRunning() const { return id_ != 0 && FindEntry(id_) != nullptr; }

RoutineHandle Routines::Start(const void* owner, Task<> task) {
  if (!task.Valid()) return {};
  auto& s = S();
  auto entry = std::make_unique<RoutineEntry>();
  entry->id = s.nextId++;
  entry->owner = owner;
  entry->root = std::move(task);
  entry->root.handle().promise().entry = entry.get();
  entry->current = entry->root.handle();
  RoutineEntry* raw = entry.get();
  s.entries.push_back(std::move(entry));
  ++s.ticking;  // keep `raw` alive through the first run
  Resume(*raw);
  --s.ticking;
  RoutineHandle handle(raw->id);
  Collect();
  return handle;
}

void Routines::Stop(RoutineHandle& handle) {
  if (RoutineEntry* e = FindEntry(handle.Id())) e->stopped = true;
  handle = RoutineHandle();
  Collect();
}

void Routines::StopOwner(const void* owner) {
  bool any = false;
  for (auto& e : S().entries)
    if (e->owner == owner && !e->finished) {
      e->stopped = true;
      any = true;
    }
  if (any) Collect();
}

void Routines::StopAll() {
  for (auto& e : S().entries) e->stopped = true;
  S().framePending = false;
  Collect();
}

void Routines::BeginFrame() { S().framePending = true; }

void Routines::Tick() {
  auto& s = S();
  ++s.ticking;
  ++s.ticks;
  bool wasInTick = s.inTick;
  s.inTick = true;
  s.framePending = false;
  // Routines started during the tick wait for the next one.
  size_t count = s.entries.size();
  for (size_t i = 0; i < count; ++i) {
    RoutineEntry* e = s.entries[i].get();
    if (e->finished || e->stopped || e->running) continue;
    if (e->resumableFrom > s.ticks) continue;
    if (e->resumeWhen && !e->resumeWhen()) continue;
    if (e->stopped) continue;  // the condition itself may have stopped it
    Resume(*e);
  }
  s.inTick = wasInTick;
  --s.ticking;
  Collect();
}

size_t Routines::RunningCount() {
  size_t n = 0;
  for (auto& e : S().entries)
    if (!e->finished && !e->stopped) ++n;
  return n;
}

std::function<bool()> Delay::Condition() {
  double end = (realtime_ ? Time::RealtimeSinceStartup() : Time::GameTime()) + seconds_;
  bool realtime = realtime_;
  CancellationToken token = token_;
  return [end, realtime, token] {
    if (token.IsCancellationRequested()) return true;
    return (realtime ? Time::RealtimeSinceStartup() : Time::GameTime()) + Time::kEpsilonSeconds >= end;
  };
}

}  // namespace engine
