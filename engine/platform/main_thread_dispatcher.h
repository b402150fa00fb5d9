#pragma once
// Runs actions queued from any thread on the main thread, at the next
// per-frame pass, in queue order.

#include <functional>

namespace engine {

class MainThreadDispatcher {
 public:
  // Thread-safe.
  static void Enqueue(std::function<void()> action);
  // Runs what was queued before the call; the main loop calls it each frame.
  static void RunPending();
  static size_t PendingCount();
  // Joins the main loop's update pass (idempotent).
  static void Install();
};

}  // namespace engine
