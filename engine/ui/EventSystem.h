#pragma once
// Pointer events for the UI. Each frame (input phase) the event system reads InputFeed's pointer samples, finds
// the topmost graphic under each pointer that takes raycasts (by camera, sorting layer, order, then hierarchy;
// canvas groups that block no raycasts hide their subtree, masks cut hits, a graphic's nearest canvas needs a
// GraphicRaycaster) and sends down, up, click (with click count), begin drag (past a threshold), drag, end drag,
// drop and scroll to the nearest handler at or above it. On release: up, then click (same handler, no other
// object took the drag) or drop, then end drag. Handlers can send an event on to another object with
// ExecuteEvents::Execute. Every handler runs guarded: an exception is logged and the rest go on.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Contain.h"
#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"

namespace engine {

class Camera;
class EventSystem;
class Graphic;

struct RaycastResult {
  GameObject* gameObject = nullptr;
  Graphic* graphic = nullptr;
  Camera* camera = nullptr;  // null for overlay canvases
  Vector2 screenPosition;
  Vector3 worldPosition;
  int sortingLayer = 0, sortingOrder = 0;
  int depth = 0;  // draw position: higher is drawn later
  bool overlay = false;
  bool isValid() const { return gameObject != nullptr; }
};

class BaseEventData {
 public:
  explicit BaseEventData(EventSystem* system) : eventSystem_(system) {}
  virtual ~BaseEventData() = default;
  EventSystem* eventSystem() const { return eventSystem_; }
  // The event system's selected object (the pressed interactable control; a press elsewhere clears it).
  GameObject* selectedObject() const;
  void Use() { used_ = true; }
  bool used() const { return used_; }
  void Reset() { used_ = false; }

 private:
  EventSystem* eventSystem_;
  bool used_ = false;
};

// One record per pointer, updated in place and kept by the event system for its lifetime.
class PointerEventData : public BaseEventData {
 public:
  explicit PointerEventData(EventSystem* system) : BaseEventData(system) {}

  int pointerId = 0;
  Vector2 position;
  Vector2 delta;  // movement since the last event; handlers may rewrite it for those that read it later
  Vector2 pressPosition;
  Vector2 scrollDelta;
  int clickCount = 0;
  double clickTime = 0;  // unscaled time of the last press
  bool eligibleForClick = false;
  bool dragging = false;
  bool useDragThreshold = true;
  RaycastResult pointerCurrentRaycast;
  RaycastResult pointerPressRaycast;

  GameObject* pointerEnter() const { return pointerEnter_.get(); }
  void SetPointerEnter(GameObject* g) { pointerEnter_ = g; }
  GameObject* pointerPress() const { return pointerPress_.get(); }
  // The previous press moves to lastPress.
  void SetPointerPress(GameObject* g);
  GameObject* lastPress() const { return lastPress_.get(); }
  GameObject* rawPointerPress() const { return rawPointerPress_.get(); }
  void SetRawPointerPress(GameObject* g) { rawPointerPress_ = g; }
  // The object that receives drag events; a begin-drag handler may hand the drag to another.
  GameObject* pointerDrag() const { return pointerDrag_.get(); }
  void SetPointerDrag(GameObject* g) { pointerDrag_ = g; }
  // Objects under the pointer, from the hit up to its root (empty over nothing).
  std::vector<GameObject*> hovered() const;
  bool IsPointerMoving() const { return delta.sqrMagnitude() > 0; }

 private:
  friend class EventSystem;
  Ref<GameObject> pointerEnter_, pointerPress_, lastPress_, rawPointerPress_, pointerDrag_;
  // The current raycast's object as a handle: the raycast result's pointer dangles once a handler destroys it.
  Ref<GameObject> hit_;
  std::vector<Ref<GameObject>> hovered_;
  bool pressed_ = false;
};

class IEventSystemHandler {
 public:
  virtual ~IEventSystemHandler() = default;
};
struct IPointerEnterHandler : virtual IEventSystemHandler { virtual void OnPointerEnter(PointerEventData&) = 0; };
struct IPointerExitHandler : virtual IEventSystemHandler { virtual void OnPointerExit(PointerEventData&) = 0; };
struct IPointerDownHandler : virtual IEventSystemHandler { virtual void OnPointerDown(PointerEventData&) = 0; };
struct IPointerUpHandler : virtual IEventSystemHandler { virtual void OnPointerUp(PointerEventData&) = 0; };
struct IPointerClickHandler : virtual IEventSystemHandler { virtual void OnPointerClick(PointerEventData&) = 0; };
struct IInitializePotentialDragHandler : virtual IEventSystemHandler {
  virtual void OnInitializePotentialDrag(PointerEventData&) = 0;
};
struct IBeginDragHandler : virtual IEventSystemHandler { virtual void OnBeginDrag(PointerEventData&) = 0; };
struct IDragHandler : virtual IEventSystemHandler { virtual void OnDrag(PointerEventData&) = 0; };
struct IEndDragHandler : virtual IEventSystemHandler { virtual void OnEndDrag(PointerEventData&) = 0; };
struct IDropHandler : virtual IEventSystemHandler { virtual void OnDrop(PointerEventData&) = 0; };
struct IScrollHandler : virtual IEventSystemHandler { virtual void OnScroll(PointerEventData&) = 0; };
struct ISelectHandler : virtual IEventSystemHandler { virtual void OnSelect(BaseEventData&) = 0; };
struct IDeselectHandler : virtual IEventSystemHandler { virtual void OnDeselect(BaseEventData&) = 0; };
// Each frame while selected (text entry reads its keys here).
struct IUpdateSelectedHandler : virtual IEventSystemHandler { virtual void OnUpdateSelected(BaseEventData&) = 0; };

namespace ExecuteEvents {
namespace detail {
bool ShouldSend(const Component* c);
// The handler as the log names it: its type and object (null: destroyed by the time it is named).
std::string HandlerName(const Component* c);
}  // namespace detail

// Sends the event to every active, enabled component of `target` that handles it; true when one did. A
// handler that destroys its object (or another handler) at once only stops the handlers not yet called.
template <class H, class D>
bool Execute(GameObject* target, D& data, void (H::*fn)(D&)) {
  if (!target || !target->alive()) return false;
  struct Handler {
    Ref<Component> component;
    H* handler;
  };
  std::vector<Handler> handlers;
  for (const auto& c : target->components())
    if (auto* h = dynamic_cast<H*>(c.get()); h && detail::ShouldSend(c.get())) handlers.push_back({c.get(), h});
  for (const Handler& h : handlers) {
    if (!h.component) continue;
    Contained([&h] { return detail::HandlerName(h.component.get()); }, [&] { (h.handler->*fn)(data); });
  }
  return !handlers.empty();
}

template <class H>
bool CanHandleEvent(const GameObject* g) {
  if (!g) return false;
  for (const auto& c : g->components())
    if (dynamic_cast<H*>(c.get()) && detail::ShouldSend(c.get())) return true;
  return false;
}

// The nearest object at or above `root` that handles H.
template <class H>
GameObject* GetEventHandler(GameObject* root) {
  for (Transform* t = root ? root->transform() : nullptr; t; t = t->parent())
    if (CanHandleEvent<H>(t->gameObject())) return t->gameObject();
  return nullptr;
}

// Sends to the nearest handler at or above `root`; returns it (null when none, or when it destroyed itself).
template <class H, class D>
GameObject* ExecuteHierarchy(GameObject* root, D& data, void (H::*fn)(D&)) {
  Ref<GameObject> h = GetEventHandler<H>(root);
  if (h) Execute(h.get(), data, fn);
  return h.get();
}
}  // namespace ExecuteEvents

class EventSystem : public Cloneable<EventSystem, MonoBehaviour> {
 public:
  EventSystem() = default;
  EventSystem(const EventSystem& o) : Cloneable(o), dragThreshold_(o.dragThreshold_) {}

  // The enabled event system of an active object that was enabled first; null when none.
  static EventSystem* current();

  // Pixels a press must move before a drag begins.
  int pixelDragThreshold() const { return dragThreshold_; }
  void SetPixelDragThreshold(int px) { dragThreshold_ = px; }
  // Presses of the same object within this many seconds count up the click count.
  static constexpr float kMultiClickTime = 0.3f;

  GameObject* currentSelectedGameObject() const { return selected_.get(); }
  void SetSelectedGameObject(GameObject* g);
  // The last hit of that pointer (mouse 0) was a UI graphic.
  bool IsPointerOverGameObject(int pointerId = 0) const;
  // The record kept for a pointer (made on first use).
  PointerEventData& GetPointerEventData(int pointerId);

  // Everything that takes raycasts under a screen point, topmost first. Works without an event system.
  static void RaycastAll(Vector2 screenPoint, std::vector<RaycastResult>& results);
  static bool IsScreenPointOverUI(Vector2 screenPoint);

  // The input phase's step (called by the UI's frame hook).
  void Process();

  void OnEnable() override;
  void OnDisable() override;

 private:
  std::shared_ptr<PointerEventData> Record(int pointerId);
  void Raycast(PointerEventData& d);
  void UpdateHover(PointerEventData& d, bool leave);
  void Press(PointerEventData& d);
  void Move(PointerEventData& d);
  void Release(PointerEventData& d);
  void Scroll(PointerEventData& d);
  void DeselectIfSelectionChanged(GameObject* over, BaseEventData& d);

  int dragThreshold_ = 10;
  Ref<GameObject> selected_;
  // Shared so that a record outlives a handler that destroys this event system while it is in use.
  std::map<int, std::shared_ptr<PointerEventData>> pointers_;
  std::vector<RaycastResult> results_;
};

}  // namespace engine
