#pragma once
// One callback of the event bus. A callback is identified by its target
// object and its method: two callbacks made separately from the same object
// and method compare equal, which is how a listener removes the callback it
// registered by building it again.
//
//   auto cb = EventCallback::Of<&SawScript::OnUpgrapeSize>(this);
//
// The method takes the event's parameter (`const std::any&`) or nothing.

#include <any>
#include <functional>
#include <type_traits>

namespace game {

using EventParam = std::any;

class EventCallback {
 public:
  template <auto Method, class T>
  static EventCallback Of(T* target) {
    return EventCallback(target, reinterpret_cast<const void*>(&Thunk<Method, T>), &Thunk<Method, T>);
  }

  // A callback from a free function or lambda; `identity` stands in for the
  // method when comparing (use the same value to remove it again).
  static EventCallback Make(const void* target, const void* identity, std::function<void(const EventParam&)> fn) {
    EventCallback c(target, identity, nullptr);
    c.function_ = std::move(fn);
    return c;
  }

  void operator()(const EventParam& param) const {
    if (thunk_) thunk_(const_cast<void*>(target_), param);
    else if (function_) function_(param);
  }

  bool operator==(const EventCallback& other) const {
    return target_ == other.target_ && method_ == other.method_;
  }

  const void* Target() const { return target_; }

 private:
  using ThunkFn = void (*)(void*, const EventParam&);

  EventCallback(const void* target, const void* method, ThunkFn thunk)
      : target_(target), method_(method), thunk_(thunk) {}

  template <auto Method, class T>
  static void Thunk(void* target, const EventParam& param) {
    T* self = static_cast<T*>(target);
    if constexpr (std::is_invocable_v<decltype(Method), T*, const EventParam&>) {
      (self->*Method)(param);
    } else {
      (self->*Method)();
    }
  }

  const void* target_;
  const void* method_;
  ThunkFn thunk_;
  std::function<void(const EventParam&)> function_;
};

}  // namespace game
