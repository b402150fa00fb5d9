#pragma once
// Timed routines and awaitable tasks on C++20 coroutines.
//
//   Task<> Blink() {
//     co_await WaitForSeconds(1.0f);      // game time (pauses with time scale)
//     co_await WaitForSecondsRealtime(1); // real time
//     co_await NextFrame();
//     co_await WaitUntil([&] { return ready; });
//     int n = co_await CountSomething();  // another Task<int>
//   }
//
// A Task is lazy: it runs when awaited, or when started on the scheduler with
// Routines::Start (or Component::StartCoroutine), which runs it at once up to
// its first wait. Waiting routines resume once per frame, after Update, on the
// main thread, never in the frame they began waiting. Stopping a routine
// destroys its frame and everything it awaits, once it is suspended.

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

namespace engine {

// Ends cancellable waits early. Copies share one flag.
class CancellationToken {
 public:
  CancellationToken() = default;
  bool IsCancellationRequested() const { return state_ && *state_; }
  bool CanBeCanceled() const { return state_ != nullptr; }
  static CancellationToken None() { return {}; }

 private:
  friend class CancellationSource;
  explicit CancellationToken(std::shared_ptr<bool> state) : state_(std::move(state)) {}
  std::shared_ptr<bool> state_;
};

class CancellationSource {
 public:
  CancellationSource() : state_(std::make_shared<bool>(false)) {}
  void Cancel() { *state_ = true; }
  bool IsCancellationRequested() const { return *state_; }
  CancellationToken Token() const { return CancellationToken(state_); }

 private:
  std::shared_ptr<bool> state_;
};

namespace detail {

struct RoutineEntry;

struct PromiseBase {
  RoutineEntry* entry = nullptr;
  std::coroutine_handle<> continuation;
  std::exception_ptr error;
};

// Sets what the scheduler waits for before resuming the routine's chain.
void SetResumeCondition(PromiseBase& promise, std::function<bool()> condition);
// Makes `child` the running part of the chain of `parent`.
void EnterChild(PromiseBase& parent, std::coroutine_handle<> parentHandle, PromiseBase& child,
                std::coroutine_handle<> childHandle);
// Called when a task finishes; returns where execution continues.
std::coroutine_handle<> LeaveTask(PromiseBase& promise);

struct FinalAwaiter {
  bool await_ready() noexcept { return false; }
  template <class P>
  std::coroutine_handle<> await_suspend(std::coroutine_handle<P> h) noexcept {
    return LeaveTask(h.promise());
  }
  void await_resume() noexcept {}
};

template <class T>
struct ValuePromise : PromiseBase {
  std::optional<T> value;
  void return_value(T v) { value = std::move(v); }
  T Take() { return std::move(*value); }
};

template <>
struct ValuePromise<void> : PromiseBase {
  void return_void() {}
  void Take() {}
};

}  // namespace detail

template <class T = void>
class [[nodiscard]] Task {
 public:
  struct promise_type : detail::ValuePromise<T> {
    Task get_return_object() { return Task(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    detail::FinalAwaiter final_suspend() noexcept { return {}; }
    void unhandled_exception() { this->error = std::current_exception(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Task() = default;
  explicit Task(Handle h) : handle_(h) {}
  Task(Task&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Task& operator=(Task&& other) noexcept {
    if (this != &other) {
      Reset();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  ~Task() { Reset(); }

  bool Valid() const { return static_cast<bool>(handle_); }
  bool IsDone() const { return handle_ && handle_.done(); }
  Handle handle() const { return handle_; }
  Handle Release() { return std::exchange(handle_, {}); }

  struct Awaiter {
    Handle child;
    bool await_ready() { return !child || child.done(); }
    template <class P>
    std::coroutine_handle<> await_suspend(std::coroutine_handle<P> parent) {
      detail::EnterChild(parent.promise(), parent, child.promise(), child);
      return child;
    }
    T await_resume() {
      if (child.promise().error) std::rethrow_exception(child.promise().error);
      return child.promise().Take();
    }
  };
  Awaiter operator co_await() & { return Awaiter{handle_}; }
  Awaiter operator co_await() && { return Awaiter{handle_}; }

 private:
  void Reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

// A routine on the scheduler; empty when it was never started.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(uint64_t id) : id_(id) {}
  uint64_t Id() const { return id_; }
  bool IsRunning() const;
  explicit operator bool() const { return IsRunning(); }

 private:
  uint64_t id_ = 0;
};

// The scheduler of every routine of the process.
class Routines {
 public:
  // Starts `task` owned by `owner` (any address, usually a component); it runs
  // at once up to its first wait.
  static RoutineHandle Start(const void* owner, Task<> task);
  static void Stop(RoutineHandle& handle);
  static void StopOwner(const void* owner);
  static void StopAll();
  // Resumes every routine whose wait is over. The main loop calls it once per frame.
  static void Tick();
  // Tells the scheduler a frame has begun, so a routine that waits before
  // this frame's Tick resumes in the next frame, not this one. The main loop
  // calls it; without it (tests ticking by hand) every Tick is a frame.
  static void BeginFrame();
  static size_t RunningCount();
};

namespace detail {

// WARNING: GCC 12 destroys a lambda written inside a co_await expression
// twice (fixed in GCC 13). That is harmless while its captures are trivial
// ([&], [this], numbers), but a std::string, shared_ptr or std::function
// captured by value then corrupts memory. Name such a lambda first:
//   auto loaded = [op] { return op->IsDone(); };
//   co_await WaitUntil(loaded);
template <class F>
constexpr bool SafeInCoAwait() {
#if defined(__GNUC__) && !defined(__clang__) && __GNUC__ < 13
  using Plain = std::remove_cvref_t<F>;
  return std::is_lvalue_reference_v<F> || std::is_trivially_destructible_v<Plain> ||
         std::is_same_v<Plain, std::function<bool()>>;
#else
  return true;
#endif
}

}  // namespace detail

// Generic wait: resumes when `condition` holds (checked once per frame).
class WaitUntil {
 public:
  template <class F>
    requires std::is_invocable_r_v<bool, F&>
  explicit WaitUntil(F&& condition) : condition_(std::forward<F>(condition)) {
    static_assert(detail::SafeInCoAwait<F>(),
                  "this compiler destroys a temporary lambda in co_await twice: name a lambda that "
                  "captures by value before passing it (see routine.h)");
  }
  bool await_ready() { return false; }
  template <class P>
  void await_suspend(std::coroutine_handle<P> h) {
    detail::SetResumeCondition(h.promise(), std::move(condition_));
  }
  void await_resume() {}

 private:
  std::function<bool()> condition_;
};

class WaitWhile : public WaitUntil {
 public:
  template <class F>
    requires std::is_invocable_r_v<bool, F&>
  explicit WaitWhile(F&& condition) : WaitUntil(Negate(std::function<bool()>(std::forward<F>(condition)))) {
    static_assert(detail::SafeInCoAwait<F>(),
                  "this compiler destroys a temporary lambda in co_await twice: name a lambda that "
                  "captures by value before passing it (see routine.h)");
  }

 private:
  static std::function<bool()> Negate(std::function<bool()> c) {
    return [c = std::move(c)] { return !c(); };
  }
};

// Resumes in the next frame.
class NextFrame : public WaitUntil {
 public:
  NextFrame() : WaitUntil([] { return true; }) {}
};

// Waits a number of seconds of game time (or real time with `realtime`).
// Resumes with true when the time has passed, false when `token` was cancelled.
class Delay {
 public:
  explicit Delay(double seconds, CancellationToken token = {}, bool realtime = false)
      : seconds_(seconds), token_(std::move(token)), realtime_(realtime) {}
  bool await_ready() { return token_.IsCancellationRequested(); }
  template <class P>
  void await_suspend(std::coroutine_handle<P> h) {
    detail::SetResumeCondition(h.promise(), Condition());
  }
  bool await_resume() { return !token_.IsCancellationRequested(); }

 private:
  std::function<bool()> Condition();
  double seconds_;
  CancellationToken token_;
  bool realtime_;
};

class WaitForSeconds : public Delay {
 public:
  explicit WaitForSeconds(double seconds, CancellationToken token = {}) : Delay(seconds, std::move(token), false) {}
};

class WaitForSecondsRealtime : public Delay {
 public:
  explicit WaitForSecondsRealtime(double seconds, CancellationToken token = {})
      : Delay(seconds, std::move(token), true) {}
};

}  // namespace engine
