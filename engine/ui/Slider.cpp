/*
 * Converts between a pointer position on a track and a value, for a slider with its own range and
 * a scrollbar fixed to 0..1. Pointer events pass through LocalPointer and TrackValue to a
 * normalized position, which is flipped for reversed directions. Both Set methods limit the value,
 * store it, redraw and then notify, so listeners read the new value. Drawing moves only the
 * anchors along the active axis, leaving the other axis alone.
 */
#include "engine/ui/Slider.h"

#include <cmath>

#include "engine/ui/Canvas.h"
#include "engine/ui/Axis.h"

namespace engine {
namespace {
using ui_axis::Get;
void Set2(Vector2& v, int a, float x) { (a == 0 ? v.x : v.y) = x; }

// The pointer in `rect`'s local space, through the camera of the canvas it is on.
bool LocalPointer(const RectTransform* rect, const PointerEventData& e, Vector2& local) {
  // The search starts at the parent, so a canvas on the rectangle itself is not considered.
  // Overlay canvases convert without a camera, even if one is assigned.
  Canvas* c = nullptr;
  for (Transform* t = rect ? rect->parent() : nullptr; t && !c; t = t->parent()) c = t->gameObject()->GetComponent<Canvas>();
  Camera* cam = c ? c->eventCamera() : nullptr;
  if (c && c->drawsAsOverlay()) cam = nullptr;
  return rect && RectTransformUtility::ScreenPointToLocalPointInRectangle(rect, e.position, cam, local);
}

// Value along the container of `handle` (or `fill`) at the pointer, 0..1.
bool TrackValue(const RectTransform* track, const PointerEventData& e, int axis, float handleSize, Vector2 grab,
                float& out) {
  // A handle's centre can travel only the track length minus the handle size. On a track from 0 to
  // 200 with a handle of 40, a pointer at 100 gives (100 - 20) / 160 = 0.5, and anything up to 20
  // gives 0. Subtracting grab keeps the handle at the point where it was taken. When this returns
  // false, out is not written and must not be read.
  Vector2 local;
  if (!track || !LocalPointer(track, e, local)) return false;
  Rect r = track->rect();
  float len = Get(r.size(), axis) - handleSize;
  if (len <= 0) return false;
  out = Mathf::Clamp01((Get(local - grab, axis) - Get(r.position(), axis) - handleSize / 2) / len);
  return true;
}
}  // namespace

Slider::Slider(const Slider& o)
    : Cloneable(o), min_(o.min_), max_(o.max_), value_(o.value_), whole_(o.whole_), direction_(o.direction_),
      fill_(o.fill_), handle_(o.handle_) {}

void Slider::OnCloned(const CloneMap& map) {
  // The base call remaps the target graphic, which would otherwise be skipped by this override.
  Selectable::OnCloned(map);
  map.Remap(fill_);
  map.Remap(handle_);
}

int Slider::axis() const {
  return direction_ == SliderDirection::LeftToRight || direction_ == SliderDirection::RightToLeft ? 0 : 1;
}
bool Slider::reversed() const {
  return direction_ == SliderDirection::RightToLeft || direction_ == SliderDirection::TopToBottom;
}

// An empty range reads as 0 rather than being divided by. The setter also works when min is above
// max: from 10 to 0, a position of 0.25 gives 7.5.
float Slider::normalizedValue() const { return max_ == min_ ? 0.0f : Mathf::InverseLerp(min_, max_, value_); }
void Slider::SetNormalizedValue(float n) { SetValue(Mathf::LerpUnclamped(min_, max_, Mathf::Clamp01(n))); }

void Slider::Set(float v, bool notify) {
  // The limits are sorted first, so a range given backwards still clamps properly.
  float lo = std::min(min_, max_), hi = std::max(min_, max_);
  v = Mathf::Clamp(v, lo, hi);
  if (whole_) v = std::round(v);
  bool changed = v != value_;
  value_ = v;
  // Redraws even when the value is unchanged, which OnEnable relies on to place the fill and
  // handle.
  UpdateVisuals();
  if (changed && notify) onValueChanged_.Invoke(value_);
}

void Slider::UpdateVisuals() {
  int a = axis();
  float n = normalizedValue();
  if (RectTransform* f = fill_.get()) {
    Vector2 mn = f->anchorMin(), mx = f->anchorMax();
    // At 0.3 the fill spans anchors 0 to 0.3, or 0.7 to 1 when reversed. The handle gets the same
    // anchor for both ends, so it keeps its own size along the axis.
    Set2(mn, a, reversed() ? 1 - n : 0);
    Set2(mx, a, reversed() ? 1 : n);
    f->SetAnchors(mn, mx);
  }
  if (RectTransform* h = handle_.get()) {
    Vector2 mn = h->anchorMin(), mx = h->anchorMax();
    float p = reversed() ? 1 - n : n;
    Set2(mn, a, p);
    Set2(mx, a, p);
    h->SetAnchors(mn, mx);
  }
}

void Slider::UpdateDrag(const PointerEventData& e) {
  // The handle's parent is the track, with the fill's parent as a fallback for a slider without a
  // handle. A handle size of 0 is passed because the handle's anchor runs over the full track.
  RectTransform* track = handle_ ? dynamic_cast<RectTransform*>(handle_->parent())
                                 : fill_ ? dynamic_cast<RectTransform*>(fill_->parent()) : nullptr;
  float n;
  if (!TrackValue(track, e, axis(), 0, {}, n)) return;
  SetNormalizedValue(reversed() ? 1 - n : n);
}

void Slider::OnPointerDown(PointerEventData& e) {
  Selectable::OnPointerDown(e);
  // The value jumps to the pointer on the press itself, before any drag.
  if (IsInteractable()) UpdateDrag(e);
}

void Slider::OnDrag(PointerEventData& e) {
  if (IsInteractable()) UpdateDrag(e);
}

void Slider::OnEnable() {
  Selectable::OnEnable();
  // Brings the stored value within its limits and draws it, without telling listeners.
  Set(value_, false);
}

Scrollbar::Scrollbar(const Scrollbar& o)
    : Cloneable(o), value_(o.value_), size_(o.size_), steps_(o.steps_), direction_(o.direction_), handle_(o.handle_) {}

void Scrollbar::OnCloned(const CloneMap& map) {
  Selectable::OnCloned(map);
  map.Remap(handle_);
}

int Scrollbar::axis() const {
  return direction_ == SliderDirection::LeftToRight || direction_ == SliderDirection::RightToLeft ? 0 : 1;
}
bool Scrollbar::reversed() const {
  return direction_ == SliderDirection::RightToLeft || direction_ == SliderDirection::TopToBottom;
}

void Scrollbar::SetSize(float s) {
  size_ = Mathf::Clamp01(s);
  UpdateVisuals();
}

void Scrollbar::Set(float v, bool notify) {
  v = Mathf::Clamp01(v);
  // Snaps to evenly spaced stops, ends included: with 5 steps, 0.6 becomes round(2.4) / 4 = 0.5.
  // One step or fewer means smooth movement and avoids a division by zero.
  if (steps_ > 1) v = std::round(v * (steps_ - 1)) / (steps_ - 1);
  bool changed = v != value_;
  value_ = v;
  UpdateVisuals();
  if (changed && notify) onValueChanged_.Invoke(value_);
}

void Scrollbar::UpdateVisuals() {
  RectTransform* h = handle_.get();
  if (!h) return;
  int a = axis();
  // The handle fills size_ of the track and slides through the rest. With size 0.25 and value 0.2,
  // move is 0.15, so the handle spans 0.15 to 0.4, or 0.6 to 0.85 when reversed.
  float move = value_ * (1 - size_);
  Vector2 mn = h->anchorMin(), mx = h->anchorMax();
  if (reversed()) {
    Set2(mn, a, 1 - move - size_);
    Set2(mx, a, 1 - move);
  } else {
    Set2(mn, a, move);
    Set2(mx, a, move + size_);
  }
  h->SetAnchors(mn, mx);
}

void Scrollbar::OnPointerDown(PointerEventData& e) {
  Selectable::OnPointerDown(e);
  grabOffset_ = {};
  RectTransform* h = handle_.get();
  if (!h || !IsInteractable()) return;
  Vector2 local;
  if (LocalPointer(h, e, local) && h->rect().Contains(local)) {
    // Remembers how far from its centre the handle was taken, so that a drag does not make it jump
    // to the pointer.
    grabOffset_ = local - h->rect().center();
    return;
  }
  // A press on the track pages towards the pointer.
  Vector2 inHandle;
  if (!LocalPointer(h, e, inHandle)) return;
  float along = Get(inHandle, axis()) - Get(h->rect().center(), axis());
  // Reversed bars grow the other way, so the side of the handle that was pressed is flipped. A
  // page is one handle length, or 0.1 when the size is 0 or 1.
  bool forward = (along > 0) != reversed();
  float page = size_ > 0 && size_ < 1 ? size_ : 0.1f;
  SetValue(value_ + (forward ? page : -page));
}

// Nothing to set up: OnPointerDown has already stored the grab offset.
void Scrollbar::OnBeginDrag(PointerEventData&) {}

void Scrollbar::OnDrag(PointerEventData& e) {
  RectTransform* h = handle_.get();
  auto* track = h ? dynamic_cast<RectTransform*>(h->parent()) : nullptr;
  if (!track || !IsInteractable()) return;
  // The length comes from size_, the same share that UpdateVisuals gives the handle, so dragging
  // and drawing agree.
  float handleSize = Get(track->rect().size(), axis()) * size_;
  float n;
  if (!TrackValue(track, e, axis(), handleSize, grabOffset_, n)) return;
  SetValue(reversed() ? 1 - n : n);
}

void Scrollbar::OnEnable() {
  Selectable::OnEnable();
  UpdateVisuals();
}

}  // namespace engine
