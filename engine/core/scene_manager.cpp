/*
 * Queues scene loads by name and replaces the active scene from Tick, which simulates progress by
 * counting frames. Builders, listeners and the queue share one static state, and immediate and
 * queued loads both end in LoadSceneNow. The queue and the caller share each operation, so the
 * caller can watch progress or hold back activation.
 */
#include "engine/core/scene_manager.h"

#include <map>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/world.h"

namespace engine {
namespace {

struct Pending {
  std::shared_ptr<AsyncOperation> operation;
  int frames = 0;
};

struct ManagerState {
  std::map<std::string, SceneManager::Builder> builders;
  std::map<int, std::function<void(Scene&)>> listeners;
  int nextListener = 1;
  std::vector<Pending> pending;
};

ManagerState& M() {
  static ManagerState state;
  return state;
}

}  // namespace

void SceneManager::RegisterBuilder(const std::string& name, Builder builder) {
  M().builders[name] = std::move(builder);
}

bool SceneManager::HasBuilder(const std::string& name) { return M().builders.count(name) > 0; }

void SceneManager::LoadSceneNow(const std::string& name) {
  auto it = M().builders.find(name);
  if (it == M().builders.end()) {
    Log::Error("scene: no builder registered for scene '" + name + "'");
    return;
  }
  Builder builder = it->second;  // a builder may register others
  World::ReplaceActiveScene(name, builder);
  // Iterates over a copy so a listener may add or remove listeners; one removed during this loop
  // is still called this time.
  auto listeners = M().listeners;
  for (auto& [id, listener] : listeners) listener(World::ActiveScene());
}

void SceneManager::LoadScene(const std::string& name) {
  auto op = LoadSceneAsync(name);
  // A plain load is an async one that is ready at the next frame.
  for (auto& p : M().pending)
    if (p.operation == op) p.frames = kLoadFrames;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
  auto op = std::make_shared<AsyncOperation>(name);
  if (!HasBuilder(name)) {
    Log::Error("scene: no builder registered for scene '" + name + "'");
    // A failed request counts as done with progress still 0, so waiting on IsDone ends.
    op->done_ = true;
    return op;
  }
  M().pending.push_back({op, 0});
  return op;
}

int SceneManager::AddSceneLoadedListener(std::function<void(Scene&)> listener) {
  int id = M().nextListener++;
  M().listeners.emplace(id, std::move(listener));
  return id;
}

void SceneManager::RemoveSceneLoadedListener(int id) { M().listeners.erase(id); }

void SceneManager::Tick() {
  auto& pending = M().pending;
  for (auto& p : pending) {
    if (p.frames < kLoadFrames) ++p.frames;
    // Exactly 0.9 once loaded: callers wait for `progress < 0.9` to end.
    p.operation->progress_ = p.frames >= kLoadFrames ? 0.9f : 0.9f * static_cast<float>(p.frames) / kLoadFrames;
  }
  // Loads activate in request order; one activation per frame.
  if (pending.empty()) return;
  Pending& first = pending.front();
  // Only the front is considered, so a load whose activation is held back also delays those behind
  // it.
  if (first.frames >= kLoadFrames && first.operation->allowActivation_) {
    auto op = first.operation;
    // Removed before loading because a builder or listener may queue another load, which can
    // invalidate `first`; `op` keeps the operation alive.
    pending.erase(pending.begin());
    LoadSceneNow(op->sceneName_);
    op->progress_ = 1.0f;
    op->done_ = true;
  }
}

void SceneManager::Reset() {
  M().builders.clear();
  M().listeners.clear();
  M().pending.clear();
}

}  // namespace engine
