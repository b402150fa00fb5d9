/*
 * Delivers events through a map from event to an unchanging callback list. Registering and
 * removing swap in an altered copy, so a running post can keep walking the list it took. Instance,
 * Awake and OnDestroy share one slot in the current service set that says which component is live;
 * the extension methods forward to that component and ignore their component argument.
 */
#include "game/events/event_dispatcher.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "sdk/services/utilities/service_set.h"

namespace game {
namespace {

// The current service set's dispatcher.
struct DispatcherSlot {
  EventDispatcher* instance = nullptr;
};

EventDispatcher*& Slot() { return sdk::ServiceSet::Current().Get<DispatcherSlot>().instance; }

}  // namespace

EventDispatcher* EventDispatcher::Instance() {
  // A reference to the slot, not a copy: if AddComponent runs Awake at once, the assignment made
  // there shows up here and the fallback below is skipped.
  EventDispatcher*& instance = Slot();
  if (instance && !instance->IsDestroyed()) return instance;
  instance = nullptr;
  engine::GameObject* object = engine::GameObject::Create("EventDispatcher");
  EventDispatcher* dispatcher = object->AddComponent<EventDispatcher>();
  // Awake waits while a scene is being built; the dispatcher is in charge now.
  if (!instance) {
    instance = dispatcher;
    engine::GameObject::DontDestroyOnLoad(object);
  }
  object->SetName("Singleton - EventDispatcher");
  engine::Log::Debug("Create singleton " + object->Name());
  return instance;
}

EventDispatcher* EventDispatcher::Existing() {
  EventDispatcher* instance = Slot();
  return instance && !instance->IsDestroyed() ? instance : nullptr;
}

void EventDispatcher::Awake() {
  EventDispatcher*& instance = Slot();
  if (instance && instance != this && !instance->IsDestroyed()) {
    engine::GameObject::Destroy(&gameObject());
    return;
  }
  instance = this;
  engine::GameObject::DontDestroyOnLoad(&gameObject());
}

void EventDispatcher::OnDestroy() {
  EventDispatcher*& instance = Slot();
  // A duplicate that Awake turned away also ends up here and must not empty the slot of the live
  // dispatcher.
  if (instance != this) return;
  listeners_.clear();
  instance = nullptr;
}

void EventDispatcher::RegisterListener(EventID eventID, EventCallback callback) {
  auto it = listeners_.find(eventID);
  // The current list is copied because a post may be iterating it. Equal callbacks are not merged,
  // so registering twice means being called twice.
  auto list = it == listeners_.end() ? std::make_shared<CallbackList>() : std::make_shared<CallbackList>(*it->second);
  list->push_back(std::move(callback));
  listeners_[eventID] = std::move(list);
}

void EventDispatcher::PostEvent(EventID eventID, const EventParam& param) {
  auto it = listeners_.find(eventID);
  if (it == listeners_.end()) return;
  // Holding a share keeps this list alive when a callback registers, removes or clears and the map
  // drops its own.
  std::shared_ptr<const CallbackList> list = it->second;
  // Removing the last callback leaves an empty list behind; its entry is dropped at the next post.
  if (list->empty()) {
    listeners_.erase(it);
    return;
  }
  for (const EventCallback& callback : *list) callback(param);
}

void EventDispatcher::RemoveListener(EventID eventID, const EventCallback& callback) {
  auto it = listeners_.find(eventID);
  if (it == listeners_.end()) return;
  const CallbackList& current = *it->second;
  auto last = std::find(current.rbegin(), current.rend(), callback);
  if (last == current.rend()) return;
  auto list = std::make_shared<CallbackList>(current);
  // Turns the reverse iterator into a forward index. In a list of three with the match in the
  // middle, the distance to rend is 2, so index 1 is erased. Of several equal callbacks the latest
  // goes first.
  list->erase(list->begin() + (std::distance(last, current.rend()) - 1));
  it->second = std::move(list);
}

void EventDispatcher::ClearAllListener() { listeners_.clear(); }

size_t EventDispatcher::ListenerCount(EventID eventID) const {
  auto it = listeners_.find(eventID);
  return it == listeners_.end() ? 0 : it->second->size();
}

void EventDispatcherExtension::RegisterListener(const engine::Component*, EventID eventID, EventCallback callback) {
  EventDispatcher::Instance()->RegisterListener(eventID, std::move(callback));
}

void EventDispatcherExtension::PostEvent(const engine::Component*, EventID eventID, const EventParam& param) {
  EventDispatcher::Instance()->PostEvent(eventID, param);
}

void EventDispatcherExtension::PostEvent(const engine::Component*, EventID eventID) {
  EventDispatcher::Instance()->PostEvent(eventID, EventParam{});
}

void EventDispatcherExtension::RemoveListener(const engine::Component*, EventID eventID,
                                              const EventCallback& callback) {
  EventDispatcher::Instance()->RemoveListener(eventID, callback);
}

}  // namespace game
