/*
 * Keeps a process-wide table of listeners and passes each dropped path to them synchronously, on
 * the thread that calls Deliver.
 */
#include "engine/platform/file_drop.h"

#include <map>

#include "engine/core/log.h"

namespace engine {
namespace {

struct Listeners {
  int next = 1;
  std::map<int, FileDrop::Listener> byId;
};

Listeners& L() {
  static Listeners listeners;
  return listeners;
}

}  // namespace

int FileDrop::AddListener(Listener listener) {
  // Ids only grow, so the map's key order is the order of adding.
  const int id = L().next++;
  L().byId[id] = std::move(listener);
  return id;
}

void FileDrop::RemoveListener(int id) { L().byId.erase(id); }

void FileDrop::Deliver(const std::string& path) {
  if (L().byId.empty()) {
    Log::Debug("window: dropped " + path + "; nothing takes files");
    return;
  }
  // Copy: a listener may add or remove listeners.
  auto listeners = L().byId;
  // A listener removed during this pass still gets the path.
  for (auto& [id, listener] : listeners) listener(path);
}

}  // namespace engine
