#pragma once
// A list of listeners raised together, in the order they were added:
//
//   ActionEvent<> OnRemoteConfigDone;
//   int id = OnRemoteConfigDone.Add([] { … });
//   OnRemoteConfigDone.Invoke();
//   OnRemoteConfigDone.Remove(id);
//
// Invoke calls the list as it was when the call began, so a listener may add
// or remove listeners.

#include <functional>
#include <utility>
#include <vector>

namespace sdk {

template <class... Args>
class ActionEvent {
 public:
  using Listener = std::function<void(Args...)>;

  // Adds a listener; returns its id for Remove.
  int Add(Listener listener) {
    int id = nextId_++;
    listeners_.emplace_back(id, std::move(listener));
    return id;
  }

  void Remove(int id) {
    std::erase_if(listeners_, [id](const auto& entry) { return entry.first == id; });
  }

  void Invoke(Args... args) const {
    auto snapshot = listeners_;
    for (auto& [id, listener] : snapshot)
      if (listener) listener(args...);
  }

  void Clear() { listeners_.clear(); }
  size_t Count() const { return listeners_.size(); }

 private:
  std::vector<std::pair<int, Listener>> listeners_;
  int nextId_ = 1;
};

}  // namespace sdk
