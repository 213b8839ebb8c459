/*
 * Turns the frame's pointer samples into calls on UI handler components. Process takes the samples
 * in order, fetches the record kept for that pointer, raycasts at its position, updates the hover
 * path and then runs Press, Move or Release. The record carries state from one sample to the next:
 * what was pressed, what is dragged and whether a click is still possible. Handlers may destroy
 * objects in use, the event system included, so targets are held by Ref and read again after a
 * dispatch. RaycastAll is the shared hit test and needs no record.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/render/Camera.h"
#include "engine/input/feed/InputFeed.h"
#include "engine/time/Time.h"
#include "engine/ui/UISystem.h"
#include "engine/core/App.h"

namespace engine {
namespace {
struct EventSystems final : Module {
  // Enabled systems in the order they were enabled; OnEnable adds the raw pointer and OnDisable
  // must remove it. Switching a system off and on moves it to the back, so current() may then
  // return another.
  std::vector<EventSystem*> list;
};
std::vector<EventSystem*>& Systems() { return Use<EventSystems>().list; }
}  // namespace

namespace ExecuteEvents::detail {
bool ShouldSend(const Component* c) {
  if (c->IsMarkedForDestroy() || !c->gameObject() || !c->gameObject()->activeInHierarchy()) return false;
  // A component that is not a Behaviour has no enabled switch, so its object being active is
  // enough.
  auto* b = dynamic_cast<const Behaviour*>(c);
  return !b || b->isActiveAndEnabled();
}

std::string HandlerName(const Component* c) {
  if (!c) return "a pointer handler whose object was destroyed";
  return "the pointer handler " + c->TypeName() + " on '" + (c->gameObject() ? c->gameObject()->name() : "") + "'";
}
}  // namespace ExecuteEvents::detail

GameObject* BaseEventData::selectedObject() const {
  return eventSystem_ ? eventSystem_->currentSelectedGameObject() : nullptr;
}

void PointerEventData::SetPointerPress(GameObject* g) {
  if (pointerPress_.get() == g) return;
  // Release sets the press to null, which moves the released object to lastPress_ for the next
  // Press to compare. Setting null a second time returns above, so lastPress_ survives.
  lastPress_ = pointerPress_;
  pointerPress_ = g;
}

std::vector<GameObject*> PointerEventData::hovered() const {
  std::vector<GameObject*> out;
  for (const auto& h : hovered_)
    if (h) out.push_back(h.get());
  return out;
}

EventSystem* EventSystem::current() {
  for (EventSystem* s : Systems())
    if (s->isActiveAndEnabled()) return s;
  return nullptr;
}

void EventSystem::OnEnable() {
  detail::EnsureUIInstalled();
  Systems().push_back(this);
}

void EventSystem::OnDisable() {
  std::erase(Systems(), this);
  // Switched off: nothing stays pressed or hovered, and the selection goes.
  for (auto& [id, d] : pointers_) {
    UpdateHover(*d, true);
    d->SetPointerPress(nullptr);
    d->SetRawPointerPress(nullptr);
    d->SetPointerDrag(nullptr);
    d->dragging = false;
    d->eligibleForClick = false;
    d->pressed_ = false;
    d->pointerCurrentRaycast = {};
  }
  SetSelectedGameObject(nullptr);
}

void EventSystem::SetSelectedGameObject(GameObject* g) {
  if (selected_.get() == g) return;
  BaseEventData data(this);
  Ref<GameObject> old = selected_, next = g;  // a deselect handler may destroy either
  // Set before the handlers run, so one that asks for the selection already sees the new object.
  selected_ = g;
  if (old) ExecuteEvents::Execute(old.get(), data, &IDeselectHandler::OnDeselect);
  if (next) ExecuteEvents::Execute(next.get(), data, &ISelectHandler::OnSelect);
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
  auto it = pointers_.find(pointerId);
  return it != pointers_.end() && it->second->pointerCurrentRaycast.isValid();
}

PointerEventData& EventSystem::GetPointerEventData(int pointerId) { return *Record(pointerId); }

std::shared_ptr<PointerEventData> EventSystem::Record(int pointerId) {
  auto& p = pointers_[pointerId];
  if (!p) {
    p = std::make_shared<PointerEventData>(this);
    p->pointerId = pointerId;
  }
  return p;
}

void EventSystem::RaycastAll(Vector2 screen, std::vector<RaycastResult>& results) {
  results.clear();
  int base = 0;
  for (Canvas* root : Canvas::rootCanvases()) {
    if (auto* scaler = root->gameObject()->GetComponent<CanvasScaler>(); scaler && scaler->enabled()) scaler->Apply();
    root->UpdatePlacement();
    Camera* cam = root->eventCamera();
    bool overlay = root->drawsAsOverlay();
    if (!overlay && !cam) continue;
    if (cam && !cam->pixelRect().Contains(screen)) continue;
    RectTransform* rootRt = root->rectTransform();
    Vector3 forward = cam && cam->transform() ? cam->transform()->rotation() * Vector3::forward() : Vector3::forward();
    auto* raycaster = root->gameObject()->GetComponent<GraphicRaycaster>();
    bool ignoreReversed = !raycaster || raycaster->ignoreReversedGraphics();
    int count = 0;
    detail::VisitCanvas(root, [&](Graphic* g, const detail::UIVisit& s) {
      // Counted before any filter, so a graphic that takes no hits still uses up a draw position.
      // After a first root with 40 graphics, depth 3 in the next root becomes 43.
      ++count;
      if (!g->raycastTarget() || !s.raycaster || !s.blocksRaycasts) return;
      RectTransform* rt = g->rectTransform();
      if (!rt) return;
      Vector2 local;
      if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(rt, screen, overlay ? nullptr : cam, local)) return;
      if (!rt->rect().Contains(local)) return;
      Vector3 world = rt->TransformPoint({local.x, local.y, 0});
      if (s.clipped) {
        Vector3 r = rootRt->InverseTransformPoint(world);
        if (!s.clip.Contains({r.x, r.y})) return;
      }
      // A graphic whose forward is at 90 degrees or more to the view direction is seen edge-on or
      // from behind and takes no hit, unless the root's raycaster allows it.
      if (ignoreReversed && Vector3::Dot(forward, rt->rotation() * Vector3::forward()) <= 0) return;
      if (!g->IsRaycastLocationValid(local)) return;
      RaycastResult hit;
      hit.gameObject = g->gameObject();
      hit.graphic = g;
      hit.camera = overlay ? nullptr : cam;
      hit.screenPosition = screen;
      hit.worldPosition = world;
      hit.sortingLayer = s.layer;
      hit.sortingOrder = s.order;
      hit.depth = base + s.depth;
      hit.overlay = overlay;
      results.push_back(hit);
    });
    base += count;
  }
  // Overlay canvases come first, then the higher camera depth, sorting layer, order and draw
  // position. The stable sort keeps ties in the order they were visited.
  std::stable_sort(results.begin(), results.end(), [](const RaycastResult& a, const RaycastResult& b) {
    if (a.overlay != b.overlay) return a.overlay;
    if (a.camera != b.camera && a.camera && b.camera && a.camera->depth() != b.camera->depth())
      return a.camera->depth() > b.camera->depth();
    if (a.sortingLayer != b.sortingLayer) return a.sortingLayer > b.sortingLayer;
    if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
    return a.depth > b.depth;
  });
}

bool EventSystem::IsScreenPointOverUI(Vector2 screenPoint) {
  static thread_local std::vector<RaycastResult> results;
  RaycastAll(screenPoint, results);
  return !results.empty();
}

void EventSystem::Raycast(PointerEventData& d) {
  RaycastAll(d.position, results_);
  d.pointerCurrentRaycast = results_.empty() ? RaycastResult{} : results_.front();
  d.hit_ = d.pointerCurrentRaycast.gameObject;
}

void EventSystem::UpdateHover(PointerEventData& d, bool leave) {
  // Handles throughout: an enter or exit handler may destroy any object on either path.
  using Path = std::vector<Ref<GameObject>>;
  auto contains = [](const Path& path, GameObject* g) {
    return std::any_of(path.begin(), path.end(), [g](const Ref<GameObject>& r) { return r.get() == g; });
  };
  Path now;
  GameObject* over = leave ? nullptr : d.hit_.get();
  for (Transform* t = over ? over->transform() : nullptr; t; t = t->parent()) now.emplace_back(t->gameObject());
  // Exits run from the old hit up towards the root, enters from the root down to the new hit, and
  // objects on both paths get neither. Moving from [label A, row A, list] to [label B, row B,
  // list] exits label A and row A, then enters row B and label B.
  const Path before = d.hovered_;
  for (const auto& g : before)
    if (g && !contains(now, g.get())) ExecuteEvents::Execute(g.get(), d, &IPointerExitHandler::OnPointerExit);
  d.hovered_ = now;
  d.SetPointerEnter(now.empty() ? nullptr : now.front().get());
  for (auto it = now.rbegin(); it != now.rend(); ++it)
    if (*it && !contains(before, it->get())) ExecuteEvents::Execute(it->get(), d, &IPointerEnterHandler::OnPointerEnter);
}

void EventSystem::DeselectIfSelectionChanged(GameObject* over, BaseEventData& d) {
  // A press on a child of the selected control finds that same control, so the selection stays.
  // Otherwise it is only cleared here; selecting the new control is left to the handlers.
  GameObject* handler = ExecuteEvents::GetEventHandler<ISelectHandler>(over);
  if (handler != selected_.get()) SetSelectedGameObject(nullptr);
  (void)d;
}

void EventSystem::Press(PointerEventData& d) {
  d.pressed_ = true;
  d.eligibleForClick = true;
  d.delta = {};
  d.dragging = false;
  d.useDragThreshold = true;
  d.pressPosition = d.position;
  d.pointerPressRaycast = d.pointerCurrentRaycast;
  // Read through the handle after each dispatch: handlers may destroy what is under the pointer.
  DeselectIfSelectionChanged(d.hit_.get(), d);
  GameObject* pressed = ExecuteEvents::ExecuteHierarchy(d.hit_.get(), d, &IPointerDownHandler::OnPointerDown);
  // When nothing took the down event, the nearest click handler becomes the press target, so
  // objects that handle only clicks still get them.
  if (!pressed) pressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(d.hit_.get());
  const double now = Time::unscaledTime();
  // Compared before SetPointerPress below, which may overwrite lastPress. Presses of one object at
  // 0, 0.2 and 0.6 s count 1, 2, 1, as the last gap of 0.4 is past kMultiClickTime.
  if (pressed && pressed == d.lastPress()) {
    d.clickCount = now - d.clickTime < kMultiClickTime ? d.clickCount + 1 : 1;
  } else {
    d.clickCount = 1;
  }
  d.clickTime = now;
  d.SetPointerPress(pressed);
  d.SetRawPointerPress(d.hit_.get());
  d.SetPointerDrag(ExecuteEvents::GetEventHandler<IDragHandler>(d.hit_.get()));
  if (d.pointerDrag())
    ExecuteEvents::Execute(d.pointerDrag(), d, &IInitializePotentialDragHandler::OnInitializePotentialDrag);
}

void EventSystem::Move(PointerEventData& d) {
  if (!d.pressed_ || !d.pointerDrag()) return;
  if (!d.dragging) {
    float threshold = static_cast<float>(dragThreshold_);
    // Both sides are squared, which saves a square root: with a threshold of 10, a move of (6, 8)
    // gives 100 and begins the drag.
    bool far = !d.useDragThreshold || (d.position - d.pressPosition).sqrMagnitude() >= threshold * threshold;
    if (!far) return;
    ExecuteEvents::Execute(d.pointerDrag(), d, &IBeginDragHandler::OnBeginDrag);
    d.dragging = true;
  }
  // The drag belongs to another object than the press, such as a scrolling area around a button:
  // the pressed one gets its up event now and can no longer be clicked. When both are the same
  // object, a click on release stays possible.
  if (d.pointerPress() && d.pointerPress() != d.pointerDrag()) {
    ExecuteEvents::Execute(d.pointerPress(), d, &IPointerUpHandler::OnPointerUp);
    d.eligibleForClick = false;
    d.SetPointerPress(nullptr);
    d.SetRawPointerPress(nullptr);
  }
  if (d.pointerDrag()) ExecuteEvents::Execute(d.pointerDrag(), d, &IDragHandler::OnDrag);
}

void EventSystem::Release(PointerEventData& d) {
  if (!d.pressed_) return;
  d.pressed_ = false;
  ExecuteEvents::Execute(d.pointerPress(), d, &IPointerUpHandler::OnPointerUp);
  GameObject* upHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(d.hit_.get());
  if (d.pointerPress() && d.pointerPress() == upHandler && d.eligibleForClick) {
    ExecuteEvents::Execute(d.pointerPress(), d, &IPointerClickHandler::OnPointerClick);
  } else if (d.pointerDrag() && d.dragging) {
    ExecuteEvents::ExecuteHierarchy(d.hit_.get(), d, &IDropHandler::OnDrop);
  }
  d.eligibleForClick = false;
  d.SetPointerPress(nullptr);
  d.SetRawPointerPress(nullptr);
  // End drag comes after the drop, and pointerDrag is cleared last so that both handlers can still
  // read what was dragged.
  if (d.pointerDrag() && d.dragging) ExecuteEvents::Execute(d.pointerDrag(), d, &IEndDragHandler::OnEndDrag);
  d.dragging = false;
  d.SetPointerDrag(nullptr);
}

void EventSystem::Scroll(PointerEventData& d) {
  ExecuteEvents::ExecuteHierarchy(d.hit_.get(), d, &IScrollHandler::OnScroll);
}

void EventSystem::Process() {
  auto samples = InputFeed::pointers();
  using K = PointerSample::Kind;
  Ref<EventSystem> self(this);  // a handler may destroy the event system itself
  for (size_t i = 0; i < samples.size() && self; ++i) {
    const PointerSample& s = samples[i];
    // Several moves of one pointer in a frame make one move to the last position.
    if (s.kind == K::Move) {
      // The delta is measured from the last processed position, so skipped moves lose no distance:
      // from x = 0, moves to 5 and 12 give one move of 12.
      bool later = false;
      for (size_t j = i + 1; j < samples.size() && !later; ++j)
        if (samples[j].pointerId == s.pointerId) later = samples[j].kind == K::Move;
      if (later) continue;
    }
    const std::shared_ptr<PointerEventData> record = Record(s.pointerId);
    PointerEventData& d = *record;
    d.Reset();
    // A scroll is sent at the pointer's last known position and changes neither position nor
    // hover.
    if (s.kind == K::Scroll) {
      d.scrollDelta = s.scroll;
      Raycast(d);
      Scroll(d);
      d.scrollDelta = {};
      continue;
    }
    d.delta = s.position - d.position;
    d.position = s.position;
    Raycast(d);
    UpdateHover(d, false);
    if (!self) return;
    switch (s.kind) {
      case K::Down:
        Press(d);
        break;
      case K::Move:
        if (d.IsPointerMoving()) Move(d);
        break;
      case K::Up:
        // The lift may come at a new position, so the drag gets it before the release. A press and
        // lift within one frame can thus still begin a drag.
        if (d.IsPointerMoving()) Move(d);
        Release(d);
        // A finger that lifts leaves everything it was over; the mouse stays where it is.
        if (s.pointerId != 0) UpdateHover(d, true);
        break;
      default:
        break;
    }
  }
  if (!self) return;
  // Runs after the samples, so it goes to the selection that this frame's pointer events left.
  if (GameObject* sel = selected_.get()) {
    BaseEventData data(this);
    ExecuteEvents::Execute(sel, data, &IUpdateSelectedHandler::OnUpdateSelected);
  }
}

}  // namespace engine
