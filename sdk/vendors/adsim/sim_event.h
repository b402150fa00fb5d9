#pragma once
// A vendor callback list: an SDK raises it, adapters add handlers and remove
// them again when they go away.
//
//   int id = sdk.OnSdkInitializedEvent.Add([this](const MaxSdkConfiguration& c) { … });
//   sdk.OnSdkInitializedEvent.Remove(id);

#include <functional>
#include <utility>
#include <vector>

namespace sdk::vendors {

template <class... Args>
class SimEvent {
 public:
  using Handler = std::function<void(Args...)>;

  // Adds a handler; returns its id for Remove.
  int Add(Handler handler) {
    int id = nextId_++;
    handlers_.emplace_back(id, std::move(handler));
    return id;
  }
  void Remove(int id) {
    std::erase_if(handlers_, [id](const auto& entry) { return entry.first == id; });
  }
  // Calls the handlers present when the call began, in the order they were added.
  void Invoke(Args... args) const {
    auto snapshot = handlers_;
    for (auto& entry : snapshot)
      if (entry.second) entry.second(args...);
  }
  void Clear() { handlers_.clear(); }
  size_t Count() const { return handlers_.size(); }

 private:
  std::vector<std::pair<int, Handler>> handlers_;
  int nextId_ = 1;
};

}  // namespace sdk::vendors
