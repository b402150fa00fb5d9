/*
 * Turns pointer, wheel and key input into handler calls on UI objects, and builds the flat draw
 * list that its hit tests search. Once installed, ProcessInput runs at frame start: it lays out
 * the root canvases, then takes the pointer events in order, then the wheel, then the confirm and
 * back keys. What a pointer hovers, presses and drags is kept between events in its PointerRecord,
 * inside one shared State. Hit tests rebuild the draw list and search it from the end, since what
 * is drawn last lies on top.
 */
#include "engine/ui/ui_system.h"

#include <algorithm>
#include <map>
#include <unordered_set>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/main_loop.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/mask.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"

namespace engine {
namespace {

// Kept per pointer id from one event to the next. The pressed flag is set by a Down that may press
// controls and cleared by the Up; it tells a move whether the pointer is held.
struct PointerRecord {
  PointerEventData data;
  std::vector<GameObject*> hovered;  // the entered objects, from the hit one upwards
  bool pressed = false;
};

// An id of 0 in hookId or destroyListener means not registered yet.
struct State {
  glm::ivec2 screen{1080, 1920};
  std::map<int, PointerRecord> pointers;
  float dragThreshold = 10.0f;
  int hookId = 0;
  int destroyListener = 0;
};

State& S() {
  static State state;
  return state;
}

// The pointer records let go of an object as it is freed, so a pointer they
// still hold is to a live object; one marked for destruction this frame
// takes no more events.
void Forget(const void* freed) {
  // The freed address is only compared, never read through, so this works however little of the
  // object is left.
  for (auto& [id, record] : S().pointers) {
    PointerEventData& data = record.data;
    for (GameObject** held : {&data.pointerEnter, &data.pointerPress, &data.pointerDrag, &data.rawPointerPress})
      if (*held == freed) *held = nullptr;
    auto& hovered = record.hovered;
    hovered.erase(std::remove(hovered.begin(), hovered.end(), freed), hovered.end());
  }
}

bool Alive(GameObject* object) { return object && !object->IsDestroyed(); }

template <class H>
std::vector<H*> HandlersOn(GameObject* object) {
  std::vector<H*> out;
  // An inactive object yields no handlers, so a search up the parents passes over it.
  if (!object || !object->ActiveInHierarchy()) return out;
  for (auto& c : object->Components())
    if (auto* h = dynamic_cast<H*>(c.get()); h && c->isActiveAndEnabled()) out.push_back(h);
  return out;
}

template <class H>
GameObject* EventHandler(GameObject* start) {
  // Climbs from the start object to the nearest one with an enabled handler. A hit on a label
  // inside a button thus finds the button.
  for (Transform* t = start ? &start->transform() : nullptr; t; t = t->Parent())
    if (!HandlersOn<H>(&t->gameObject()).empty()) return &t->gameObject();
  return nullptr;
}

template <class H, class F>
bool Execute(GameObject* target, F call) {
  // The handlers are collected before the first call, so a handler that adds a component does not
  // disturb this loop. The result says that a handler existed, not what it did.
  auto handlers = HandlersOn<H>(target);
  for (H* h : handlers) call(*h);
  return !handlers.empty();
}

template <class H, class F>
GameObject* ExecuteHierarchy(GameObject* start, F call) {
  // The event goes to the nearest object that handles it and climbs no further; null means nobody
  // took it.
  GameObject* target = EventHandler<H>(start);
  if (target) Execute<H>(target, call);
  return target;
}

std::vector<GameObject*> Chain(GameObject* object) {
  std::vector<GameObject*> chain;
  for (Transform* t = object ? &object->transform() : nullptr; t; t = t->Parent()) chain.push_back(&t->gameObject());
  return chain;
}

// Exit events for what the pointer left, enter events for what it reached;
// objects above both get neither.
void UpdateHover(PointerRecord& record, GameObject* hit) {
  // Moving from an icon to a label in the same button turns the chain icon, button, panel into
  // label, button, panel: the icon gets an exit, the label an enter, and the other two nothing.
  std::vector<GameObject*> now = Chain(hit);
  std::unordered_set<GameObject*> nowSet(now.begin(), now.end());
  std::unordered_set<GameObject*> wasSet(record.hovered.begin(), record.hovered.end());
  PointerEventData& data = record.data;
  // Set before the exit calls, so exit handlers already see the object the pointer has reached.
  data.pointerEnter = hit;
  for (GameObject* old : record.hovered)
    if (!nowSet.count(old) && Alive(old)) Execute<IPointerExitHandler>(old, [&](auto& h) { h.OnPointerExit(data); });
  record.hovered = now;
  for (GameObject* o : now)
    if (!wasSet.count(o)) Execute<IPointerEnterHandler>(o, [&](auto& h) { h.OnPointerEnter(data); });
}

// Works from parent to child: the group fits its own size, the element's rectangle is applied, the
// group arranges its children, and then each child is laid out in turn. Children depend on the
// parent's result, so the steps cannot be swapped.
void LayoutNode(Transform& t) {
  GameObject& o = t.gameObject();
  if (!o.ActiveInHierarchy()) return;
  LayoutGroup* group = o.GetComponent<LayoutGroup>();
  if (group && !group->isActiveAndEnabled()) group = nullptr;
  if (group) group->FitSelf();
  if (auto* rt = o.GetComponent<RectTransform>()) rt->ApplyLayout();
  if (group) group->ArrangeChildren();
  // Walks a copy of the child list, so a change to the hierarchy during layout does not invalidate
  // the loop.
  for (Transform* child : std::vector<Transform*>(t.Children())) LayoutNode(*child);
}

// Handed down by value, so what one branch changes never reaches its siblings. The clip rectangle
// has meaning only while clipped is true.
struct WalkState {
  bool clipped = false;
  UiRect clip;
  float alpha = 1;
  bool blocks = true;
};

// Depth first in hierarchy order, carrying the world matrix down so no
// element walks its parents again.
void Walk(GameObject& o, Canvas* canvas, WalkState state, bool isRoot, const glm::mat4& parentToScreen,
          std::vector<UiSystem::DrawItem>& out) {
  if (!o.ActiveInHierarchy() || o.IsDestroyed()) return;
  glm::mat4 toScreen = parentToScreen * o.transform().LocalMatrix();
  Mask* mask = nullptr;
  bool clips = false;
  // Marks where this object's own items begin, so they can be completed or dropped once its
  // components have all been seen.
  size_t firstGraphic = out.size();
  for (auto& c : o.Components()) {
    Component* component = c.get();
    if (!component->isActiveAndEnabled()) continue;
    if (auto* g = dynamic_cast<Graphic*>(component)) {
      UiSystem::DrawItem item;
      item.graphic = g;
      item.canvas = canvas;
      item.clipped = state.clipped;
      item.clip = state.clip;
      item.toScreen = toScreen;
      item.raycast = g->RaycastTarget();
      out.push_back(item);
    } else if (dynamic_cast<RectTransform*>(component)) {
      continue;
    } else if (auto* group = dynamic_cast<CanvasGroup*>(component)) {
      // Alphas multiply down the tree: 0.5 from above and 0.5 here give 0.25. A group that ignores
      // its parents starts again from 1 and gives 0.5.
      if (group->IgnoreParentGroups()) state.alpha = 1, state.blocks = true;
      state.alpha *= group->Alpha();
      state.blocks = state.blocks && group->BlocksRaycasts();
    } else if (auto* m = dynamic_cast<Mask*>(component)) {
      mask = m;
      clips = true;
    } else if (dynamic_cast<RectMask2D*>(component)) {
      clips = true;
    } else if (auto* nested = dynamic_cast<Canvas*>(component); nested && !isRoot && nested->DrawsSeparately()) {
      // Drops the items this object has already added and skips its children, or they would be
      // listed twice. The isRoot flag keeps the canvas whose turn it is from dropping itself.
      out.resize(firstGraphic);
      return;  // drawn in its own turn
    }
  }
  // Groups on the object count for its own graphics too.
  for (size_t i = firstGraphic; i < out.size(); ++i) {
    // Done after the loop because a group may come later in the component list than the graphic it
    // affects.
    out[i].alpha = state.alpha;
    out[i].raycast = out[i].raycast && state.blocks;
    // A hidden mask graphic stays in the list with draw off, so it can still be hit.
    out[i].draw = !(mask && !mask->ShowMaskGraphic());
  }
  // Narrowed only after the object's own items were stored: a mask clips its children, while its
  // own graphic keeps the clip from above.
  if (clips)
    if (auto* rt = o.GetComponent<RectTransform>()) {
      UiRect r = rt->ScreenRect();
      state.clip = state.clipped ? state.clip.Intersect(r) : r;
      state.clipped = true;
    }
  for (Transform* child : o.transform().Children()) Walk(child->gameObject(), canvas, state, false, toScreen, out);
}

// What the ancestors of a separately drawn nested canvas pass down to it.
WalkState Inherited(Canvas* canvas) {
  WalkState state;
  auto effect = CanvasGroup::EffectOn(canvas->gameObject());
  state.alpha = effect.alpha;
  state.blocks = effect.blocksRaycasts;
  // Starts at the parent because Walk applies a mask on the canvas object itself. Each active mask
  // further up narrows the clip to the common part.
  for (Transform* t = canvas->transform().Parent(); t; t = t->Parent()) {
    GameObject& o = t->gameObject();
    auto* mask = o.GetComponent<Mask>();
    auto* rectMask = o.GetComponent<RectMask2D>();
    if ((mask && mask->isActiveAndEnabled()) || (rectMask && rectMask->isActiveAndEnabled()))
      if (auto* rt = o.GetComponent<RectTransform>()) {
        UiRect r = rt->ScreenRect();
        state.clip = state.clipped ? state.clip.Intersect(r) : r;
        state.clipped = true;
      }
  }
  return state;
}

bool Hits(const UiSystem::DrawItem& item, glm::vec2 point) {
  if (!item.raycast) return false;
  if (item.clipped && !item.clip.Contains(point)) return false;
  RectTransform* rt = item.graphic->Rect();
  glm::vec3 scale = rt->transform().LossyScale();
  // A zero scale makes the matrix singular, so it could not be inverted below.
  if (scale.x == 0 || scale.y == 0) return false;
  // Takes the screen point back into the element's local space, so rotated and scaled elements are
  // tested against their plain rectangle.
  glm::vec2 local(glm::inverse(item.toScreen) * glm::vec4(point, 0, 1));
  return rt->Rect().Contains(local) && item.graphic->IsRaycastLocationValid(local);
}

void PointerDown(PointerRecord& record, glm::vec2 position) {
  PointerEventData& data = record.data;
  GameObject* hit = UiSystem::Raycast(position);
  data.position = data.pressPosition = position;
  data.delta = {0, 0};
  data.dragging = false;
  data.used = false;
  data.eligibleForClick = true;
  // Hover comes first, so an object gets its enter event before its down event.
  UpdateHover(record, hit);
  GameObject* pressed = ExecuteHierarchy<IPointerDownHandler>(hit, [&](auto& h) { h.OnPointerDown(data); });
  // With no down handler in the chain, the nearest click handler counts as pressed, so that it can
  // still be clicked on release.
  if (!pressed) pressed = EventHandler<IPointerClickHandler>(hit);
  data.pointerPress = pressed;
  data.rawPointerPress = hit;
  // Looked up apart from the press, so a button inside a draggable list can record the button as
  // pressed and the list as dragged.
  data.pointerDrag = EventHandler<IDragHandler>(hit);
  if (data.pointerDrag)
    Execute<IInitializePotentialDragHandler>(data.pointerDrag, [&](auto& h) { h.OnInitializePotentialDrag(data); });
}

void PointerMove(PointerRecord& record, glm::vec2 position, bool held) {
  PointerEventData& data = record.data;
  // Must be taken before the position is overwritten, as it is the step since the last event.
  data.delta = position - data.position;
  data.position = position;
  UpdateHover(record, UiSystem::Raycast(position));
  if (!held || !data.pointerDrag) return;
  if (!Alive(data.pointerDrag)) {
    data.pointerDrag = nullptr;
    return;
  }
  // With a threshold of 10, a press at (100, 100) becomes a drag at (106, 108), exactly 10 away,
  // but not at (106, 107), about 9.2 away. The distance is measured from the press point, so slow
  // moves add up.
  if (!data.dragging && glm::length(position - data.pressPosition) >= S().dragThreshold) {
    Execute<IBeginDragHandler>(data.pointerDrag, [&](auto& h) { h.OnBeginDrag(data); });
    data.dragging = true;
    // A drag taken by something else than the pressed control cancels the press.
    if (data.pointerPress && data.pointerPress != data.pointerDrag) {
      // The control gets its up event now, since PointerUp will find no pressed object later.
      if (Alive(data.pointerPress)) Execute<IPointerUpHandler>(data.pointerPress, [&](auto& h) { h.OnPointerUp(data); });
      data.eligibleForClick = false;
      data.pointerPress = nullptr;
      data.rawPointerPress = nullptr;
    }
  }
  // Also runs on the move that began the drag, so OnBeginDrag is followed at once by OnDrag.
  if (data.dragging) Execute<IDragHandler>(data.pointerDrag, [&](auto& h) { h.OnDrag(data); });
}

void PointerUp(PointerRecord& record, glm::vec2 position, bool isTouch) {
  PointerEventData& data = record.data;
  data.delta = position - data.position;
  data.position = position;
  GameObject* hit = UiSystem::Raycast(position);
  if (data.pointerPress && Alive(data.pointerPress)) {
    Execute<IPointerUpHandler>(data.pointerPress, [&](auto& h) { h.OnPointerUp(data); });
    // A click needs the release to find the same object that was pressed; sliding off a button
    // before letting go gives it an up event but no click.
    GameObject* clickHandler = EventHandler<IPointerClickHandler>(hit);
    if (clickHandler == data.pointerPress && data.eligibleForClick)
      Execute<IPointerClickHandler>(clickHandler, [&](auto& h) { h.OnPointerClick(data); });
  }
  if (data.dragging && data.pointerDrag && Alive(data.pointerDrag))
    Execute<IEndDragHandler>(data.pointerDrag, [&](auto& h) { h.OnEndDrag(data); });
  // Cleared after the up, click and end-drag calls, whose handlers still read these fields.
  data.pointerPress = data.rawPointerPress = data.pointerDrag = nullptr;
  data.dragging = false;
  data.eligibleForClick = false;
  // A lifted finger leaves everything it was over; the mouse keeps hovering.
  UpdateHover(record, isTouch ? nullptr : hit);
}

}  // namespace

void UiSystem::Install() {
  // A nonzero id means the hook is in place, so a second call adds no second hook.
  if (S().hookId) return;
  Input::Install();
  S().hookId = MainLoop::AddHook(LoopPhase::FrameStart, [] { ProcessInput(); });
}

void UiSystem::Uninstall() {
  if (S().hookId) MainLoop::RemoveHook(S().hookId);
  S().hookId = 0;
}

// Forgets the pointers without sending any exit, up or end-drag events.
void UiSystem::Reset() { S().pointers.clear(); }

void UiSystem::SetScreenSize(int width, int height) {
  // A size that is not positive is ignored and the last one stays.
  if (width > 0 && height > 0) S().screen = {width, height};
}

glm::ivec2 UiSystem::ScreenSize() { return S().screen; }
float UiSystem::DragThreshold() { return S().dragThreshold; }
void UiSystem::SetDragThreshold(float pixels) { S().dragThreshold = pixels; }

void UiSystem::UpdateLayout() {
  glm::ivec2 screen = S().screen;
  for (Canvas* canvas : std::vector<Canvas*>(Canvas::Enabled())) {
    // Nested canvases are reached as children of their root, so they are not laid out twice.
    if (!canvas->IsRootCanvas()) continue;
    canvas->FitScreen(screen.x, screen.y);
    for (Transform* child : std::vector<Transform*>(canvas->transform().Children())) LayoutNode(*child);
  }
}

std::vector<UiSystem::DrawItem> UiSystem::CollectDrawList() {
  std::vector<DrawItem> out;
  for (Canvas* canvas : Canvas::DrawOrder()) {
    WalkState state = canvas->IsRootCanvas() ? WalkState{} : Inherited(canvas);
    Transform* parent = canvas->transform().Parent();
    // A nested canvas starts from its parent's world matrix; one without a parent starts from
    // identity.
    Walk(canvas->gameObject(), canvas, state, true, parent ? parent->LocalToWorldMatrix() : glm::mat4(1.0f), out);
  }
  return out;
}

std::vector<Graphic*> UiSystem::RaycastAll(glm::vec2 point) {
  std::vector<Graphic*> hits;
  auto items = CollectDrawList();
  for (auto it = items.rbegin(); it != items.rend(); ++it)
    if (Hits(*it, point)) hits.push_back(it->graphic);
  return hits;
}

GameObject* UiSystem::Raycast(glm::vec2 point) {
  auto items = CollectDrawList();
  for (auto it = items.rbegin(); it != items.rend(); ++it)
    if (Hits(*it, point)) return &it->graphic->gameObject();
  return nullptr;
}

void UiSystem::ProcessInput() {
  // Registered before any event is handled, because the records hold raw pointers that must be
  // cleared when objects are freed.
  if (!S().destroyListener) S().destroyListener = World::AddDestroyListener(Forget);
  UpdateLayout();
  for (const PointerEvent& e : std::vector<PointerEvent>(Input::PointerEvents())) {
    PointerRecord& record = S().pointers[e.pointerId];
    record.data.pointerId = e.pointerId;
    // Only the left button and touches press controls; other buttons hover.
    bool presses = e.pointerId == -1 || e.pointerId >= 0;
    switch (e.action) {
      case PointerAction::Down:
        if (presses) PointerDown(record, e.position);
        record.pressed = presses;
        break;
      case PointerAction::Move:
        PointerMove(record, e.position, record.pressed);
        break;
      case PointerAction::Up:
        if (presses && record.pressed) PointerUp(record, e.position, e.pointerId >= 0);
        record.pressed = false;
        // A touch record ends with the finger, while mouse records stay so that hovering
        // continues.
        if (e.pointerId >= 0) S().pointers.erase(e.pointerId);
        break;
    }
  }
  glm::vec2 wheel = Input::MouseScrollDelta();
  if (wheel != glm::vec2(0.0f)) {
    PointerEventData data;
    data.pointerId = -1;
    data.position = Input::MousePosition();
    data.scrollDelta = wheel;
    ExecuteHierarchy<IScrollHandler>(Raycast(data.position), [&](auto& h) { h.OnScroll(data); });
  }
  if (Input::ConfirmDown()) PressKeyButton(Button::KeyRole::Confirm);
  if (Input::BackDown()) PressKeyButton(Button::KeyRole::Back);
}

Button* UiSystem::PressKeyButton(Button::KeyRole role) {
  auto items = CollectDrawList();
  std::vector<Button*> seen;
  for (auto it = items.rbegin(); it != items.rend(); ++it) {
    auto* button = it->graphic->gameObject().GetComponentInParent<Button>();
    if (!button || button->GetKeyRole() != role) continue;
    // A button with several graphics turns up once for each, so it is tested only the first time.
    if (std::find(seen.begin(), seen.end(), button) != seen.end()) continue;
    seen.push_back(button);
    // A covered or disabled button is passed over and the search goes on to the next one below it.
    if (!IsInteractable(&button->gameObject())) continue;
    Log::Debug(std::string("ui: ") + (role == Button::KeyRole::Confirm ? "confirm" : "back") + " key presses " +
               button->gameObject().Path());
    button->Press();
    return button;
  }
  return nullptr;
}

UiRect UiSystem::ScreenRectOf(GameObject* object) {
  if (!object) return {};
  auto* rt = object->GetComponent<RectTransform>();
  return rt ? rt->ScreenRect() : UiRect{};
}

bool UiSystem::IsVisible(GameObject* object) {
  if (!object || !object->ActiveInHierarchy() || object->IsDestroyed()) return false;
  auto* rt = object->GetComponent<RectTransform>();
  Canvas* canvas = rt ? rt->GetCanvas() : nullptr;
  if (!canvas || !canvas->isActiveAndEnabled() || !canvas->RootCanvas()->isActiveAndEnabled()) return false;
  if (CanvasGroup::EffectOn(*object).alpha <= 0.001f) return false;
  UiRect r = rt->ScreenRect();
  // Half a pixel or less in either direction counts as not visible.
  if (r.width <= 0.5f || r.height <= 0.5f) return false;
  UiRect screen{0, 0, float(S().screen.x), float(S().screen.y)};
  if (!r.Overlaps(screen)) return false;
  // Masks above it.
  for (Transform* t = object->transform().Parent(); t; t = t->Parent()) {
    GameObject& o = t->gameObject();
    auto* mask = o.GetComponent<Mask>();
    auto* rectMask = o.GetComponent<RectMask2D>();
    if ((mask && mask->isActiveAndEnabled()) || (rectMask && rectMask->isActiveAndEnabled()))
      if (auto* mrt = o.GetComponent<RectTransform>(); mrt && !r.Overlaps(mrt->ScreenRect())) return false;
  }
  return true;
}

bool UiSystem::IsInteractable(GameObject* object) {
  if (!IsVisible(object)) return false;
  if (auto* selectable = object->GetComponent<Selectable>(); selectable && !selectable->IsInteractable()) return false;
  if (!CanvasGroup::EffectOn(*object).interactable) return false;
  // Tests the centre point only. A hit on the object or on something inside it passes; a popup
  // that takes the hit there makes it fail.
  GameObject* hit = Raycast(ScreenRectOf(object).center());
  for (Transform* t = hit ? &hit->transform() : nullptr; t; t = t->Parent())
    if (&t->gameObject() == object) return true;
  return false;
}

void UiSystem::InjectPointer(PointerAction action, float x, float y, int pointerId) {
  Input::InjectPointer(action, {x, y}, pointerId);
}

// True means that both events were injected, not that a handler ran: the handlers are called when
// ProcessInput takes the events.
bool UiSystem::Tap(GameObject* object, int pointerId) {
  if (!IsVisible(object)) return false;
  glm::vec2 centre = ScreenRectOf(object).center();
  InjectPointer(PointerAction::Down, centre.x, centre.y, pointerId);
  InjectPointer(PointerAction::Up, centre.x, centre.y, pointerId);
  return true;
}

}  // namespace engine
