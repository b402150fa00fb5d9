#pragma once
// The game's event bus. Posting calls, synchronously and in registration
// order, every callback registered for the event when the post began;
// callbacks that register or remove during a post change the next post only.
// The dispatcher lives on its own object that survives scene loads; the
// current service set holds which one is live.

#include <map>
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "game/events/event_callback.h"
#include "game/events/event_id.h"

namespace game {

class EventDispatcher : public engine::Component {
 public:
  // The live dispatcher; created on first use on an object named
  // "Singleton - EventDispatcher".
  static EventDispatcher* Instance();
  // The live dispatcher or null, without creating one.
  static EventDispatcher* Existing();

  void RegisterListener(EventID eventID, EventCallback callback);
  void PostEvent(EventID eventID, const EventParam& param = {});
  void RemoveListener(EventID eventID, const EventCallback& callback);
  void ClearAllListener();

  // Whether the map holds an entry for the event (tests).
  bool HasEntry(EventID eventID) const { return listeners_.count(eventID) > 0; }
  size_t ListenerCount(EventID eventID) const;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  using CallbackList = std::vector<EventCallback>;
  // Each list is a value: changing it makes a new list, so a post keeps
  // iterating the one it found.
  std::map<EventID, std::shared_ptr<const CallbackList>> listeners_;
};

// Shortcuts callable from any component; the component is only the receiver.
class EventDispatcherExtension {
 public:
  static void RegisterListener(const engine::Component* listener, EventID eventID, EventCallback callback);
  static void PostEvent(const engine::Component* sender, EventID eventID, const EventParam& param);
  static void PostEvent(const engine::Component* sender, EventID eventID);
  static void RemoveListener(const engine::Component* listener, EventID eventID, const EventCallback& callback);
};

}  // namespace game
