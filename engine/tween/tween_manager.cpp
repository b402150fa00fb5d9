#include "engine/tween/tween_manager.h"

#include <algorithm>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/main_loop.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/tween/tween_core.h"

namespace engine {
namespace {

using detail::TweenCore;

struct ManagerState {
  std::vector<std::shared_ptr<TweenCore>> active;
  // Tweens by the object or component whose destruction kills them.
  std::unordered_map<const void*, std::vector<std::weak_ptr<TweenCore>>> links;
  const void* freeing = nullptr;  // being destroyed right now
  int ticking = 0;
  int hook = 0;
  int listener = 0;
};

ManagerState& M() {
  static ManagerState state;
  return state;
}

// Kills the tweens linked to `freed`, an object or component about to go.
void OnFreed(const void* freed) {
  auto& m = M();
  auto it = m.links.find(freed);
  if (it == m.links.end()) return;
  auto linked = std::move(it->second);
  m.links.erase(it);
  const void* outer = m.freeing;
  m.freeing = freed;  // an OnKill that tweens the dying object again is killed too
  for (auto& weak : linked)
    if (auto core = weak.lock()) core->Kill();
  m.freeing = outer;
}

void EnsureListening() {
  auto& m = M();
  if (!m.listener) m.listener = World::AddDestroyListener(OnFreed);
}

// Drops killed and nested tweens from the list, outside any tween's call.
void Compact() {
  auto& m = M();
  if (m.ticking) return;
  std::vector<std::shared_ptr<TweenCore>> gone;
  auto keep = std::stable_partition(m.active.begin(), m.active.end(),
                                    [](const auto& c) { return !c->killed && !c->nested; });
  std::move(keep, m.active.end(), std::back_inserter(gone));
  m.active.erase(keep, m.active.end());
  for (auto& core : gone) {
    if (!core->killed) continue;  // nested: its sequence has it
    detail::Unlink(*core);
    core->Release();
  }
}

// Whether `target` is the target or link of a top-level tween itself (a
// sequence is not paused or completed for one of the tweens it plays).
bool OwnTarget(const TweenCore& core, const void* target) {
  return target && (core.target == target || core.link == target);
}

template <class F>
void ForEachTopLevel(F&& call) {
  auto& m = M();
  ++m.ticking;
  size_t count = m.active.size();
  for (size_t i = 0; i < count && i < m.active.size(); ++i) {
    TweenCore* core = m.active[i].get();
    if (!core->killed && !core->nested) call(*core);
  }
  --m.ticking;
  Compact();
}

}  // namespace

namespace detail {

void Register(std::shared_ptr<TweenCore> core) {
  EnsureListening();
  M().active.push_back(std::move(core));
}

void LinkTo(const std::shared_ptr<TweenCore>& core, const void* owner) {
  auto& m = M();
  EnsureListening();
  if (core->killed) return;
  if (core->link && core->link != owner) Unlink(*core);
  core->link = owner;
  if (owner == m.freeing) {
    core->Kill();
    return;
  }
  m.links[owner].push_back(core);
}

void Unlink(TweenCore& core) {
  auto& m = M();
  if (!core.link) return;
  auto it = m.links.find(core.link);
  if (it != m.links.end()) {
    auto& list = it->second;
    list.erase(std::remove_if(list.begin(), list.end(),
                              [&](const std::weak_ptr<TweenCore>& w) {
                                auto c = w.lock();
                                return !c || c.get() == &core;
                              }),
               list.end());
    if (list.empty()) m.links.erase(it);
  }
  core.link = nullptr;
}

}  // namespace detail

void TweenManager::Install() {
  auto& m = M();
  EnsureListening();
  if (m.hook) return;
  m.hook = MainLoop::AddHook(LoopPhase::Update, [] { Tick(Time::DeltaTime(), Time::UnscaledDeltaTime()); });
}

void TweenManager::Tick(float deltaSeconds, float unscaledDeltaSeconds) {
  // Tweens made during the tick (by callbacks) start with the next one.
  ForEachTopLevel([&](TweenCore& core) {
    if (core.paused) return;
    core.clock += core.unscaled ? unscaledDeltaSeconds : deltaSeconds;
    core.GoTo(core.clock);
    if (core.complete && !core.killed) core.Kill();
  });
}

int TweenManager::Kill(const void* target, bool complete) {
  if (!target) return 0;
  int n = 0;
  ForEachTopLevel([&](TweenCore& core) { n += core.KillMatching(target, complete); });
  return n;
}

void TweenManager::KillAll(bool complete) {
  ForEachTopLevel([&](TweenCore& core) {
    if (complete) core.JumpToEnd();
    core.Kill();
  });
}

int TweenManager::Complete(const void* target) {
  int n = 0;
  ForEachTopLevel([&](TweenCore& core) {
    if (OwnTarget(core, target)) {
      core.JumpToEnd();
      core.Kill();
      ++n;
    }
  });
  return n;
}

void TweenManager::Pause(const void* target) {
  ForEachTopLevel([&](TweenCore& core) {
    if (OwnTarget(core, target)) core.paused = true;
  });
}

void TweenManager::Play(const void* target) {
  ForEachTopLevel([&](TweenCore& core) {
    if (OwnTarget(core, target)) core.paused = false;
  });
}

bool TweenManager::IsTweening(const void* target) {
  if (!target) return false;
  for (auto& core : M().active)
    if (!core->killed && !core->nested && core->Matches(target)) return true;
  return false;
}

size_t TweenManager::ActiveCount() {
  size_t n = 0;
  for (auto& core : M().active)
    if (!core->killed && !core->nested) ++n;
  return n;
}

void TweenManager::Reset() {
  auto& m = M();
  for (auto& core : m.active) {
    core->Release();  // no callbacks left to fire
    core->Kill();
  }
  if (m.ticking) return;  // the list goes at the end of the tick
  m.active.clear();
  m.links.clear();
}

}  // namespace engine
