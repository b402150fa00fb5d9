#pragma once
// A list of listeners a control calls when something happens (a click, a new
// value). Listeners are removed by the id AddListener returned; a listener
// added or removed while the event runs takes effect from the next Invoke.

#include <functional>
#include <utility>
#include <vector>

namespace engine {

template <class... Args>
class UiEvent {
 public:
  using Listener = std::function<void(Args...)>;

  // Adds a listener; returns its id.
  int AddListener(Listener listener) {
    int id = nextId_++;
    listeners_.push_back({id, std::move(listener)});
    return id;
  }
  void RemoveListener(int id) {
    std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
  }
  void RemoveAllListeners() { listeners_.clear(); }
  int ListenerCount() const { return static_cast<int>(listeners_.size()); }

  // Calls every listener in the order they were added.
  void Invoke(Args... args) {
    auto snapshot = listeners_;
    for (auto& entry : snapshot) entry.listener(args...);
  }

 private:
  struct Entry {
    int id;
    Listener listener;
  };
  std::vector<Entry> listeners_;
  int nextId_ = 1;
};

}  // namespace engine
