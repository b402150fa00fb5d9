/*
 * Holds actions in one mutex-guarded queue until RunPending, hooked into the update phase by
 * Install, takes the whole batch and runs it in order.
 */
#include "engine/platform/main_thread_dispatcher.h"

#include <mutex>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/main_loop.h"

namespace engine {
namespace {

struct Queue {
  std::mutex mutex;
  std::vector<std::function<void()>> actions;
  bool installed = false;
};

Queue& Q() {
  static Queue queue;
  return queue;
}

}  // namespace

void MainThreadDispatcher::Enqueue(std::function<void()> action) {
  std::lock_guard lock(Q().mutex);
  Q().actions.push_back(std::move(action));
}

void MainThreadDispatcher::RunPending() {
  std::vector<std::function<void()>> run;
  {
    std::lock_guard lock(Q().mutex);
    // Swapping under the lock and running outside it lets an action call Enqueue without deadlock;
    // what it adds waits for the next pass.
    run.swap(Q().actions);
  }
  for (auto& action : run) {
    // One throwing action is logged and the rest still run.
    try {
      action();
    } catch (const std::exception& e) {
      Log::Error(std::string("dispatcher: queued action failed: ") + e.what());
    }
  }
}

size_t MainThreadDispatcher::PendingCount() {
  std::lock_guard lock(Q().mutex);
  return Q().actions.size();
}

void MainThreadDispatcher::Install() {
  if (Q().installed) return;
  Q().installed = true;
  MainLoop::AddHook(LoopPhase::Update, [] { RunPending(); });
}

}  // namespace engine
