/*
 * Moves a content rectangle under a viewport in response to drags, the wheel, scrollbars and code,
 * and keeps it in motion afterwards. Input handlers place the content directly, while LateUpdate
 * adds the motion over time: the pull back from an overrun edge, coasting, and the speed estimate
 * taken during a drag. Edge tests compare two boxes in the viewport's local space, ViewBounds and
 * ContentBounds, and CalculateOffset turns them into the correction that the movement modes share.
 * LateUpdate must record prevPosition_ after its own moves, since the next frame's drag speed is
 * measured from it.
 */
#include "engine/ui/ScrollRect.h"

#include <cmath>

#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Axis.h"

namespace engine {
namespace {
using ui_axis::Get;
// Writable counterpart of Get: axis 0 is x, any other value is y.
float& At(Vector2& v, int a) { return a == 0 ? v.x : v.y; }

// Damps an overrun so that it grows ever more slowly and stays below viewSize. With a view of 200,
// pulling 100 past the edge gives (1 - 1 / 1.275) * 200, about 43. The sign of the overrun is
// kept.
float RubberDelta(float over, float viewSize) {
  return (1 - 1 / (std::fabs(over) * 0.55f / viewSize + 1)) * viewSize * (over < 0 ? -1.0f : 1.0f);
}

// Critically damped spring step: velocity carries over between calls through the reference, and e
// approximates the exponential decay for this step. The caller must pass dt above zero, because
// the overshoot branch divides by it.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
  smoothTime = std::max(0.0001f, smoothTime);
  float omega = 2 / smoothTime;
  float x = omega * dt;
  float e = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * e;
  float out = target + (change + temp) * e;
  // The step has reached or crossed the target, so it lands there with zero velocity instead of
  // swinging back.
  if ((target - current > 0) == (out > target)) {
    out = target;
    velocity = (out - target) / dt;
  }
  return out;
}
}  // namespace

// Copies settings and references only. Speed, drag state and onValueChanged listeners start fresh,
// and the listener ids stay 0, which is how OnEnable knows that the copy still has to subscribe to
// its bars.
ScrollRect::ScrollRect(const ScrollRect& o)
    : Cloneable(o), content_(o.content_), viewport_(o.viewport_), horizontal_(o.horizontal_), vertical_(o.vertical_),
      movement_(o.movement_), elasticity_(o.elasticity_), inertia_(o.inertia_), deceleration_(o.deceleration_),
      sensitivity_(o.sensitivity_), hBar_(o.hBar_), vBar_(o.vBar_) {}

void ScrollRect::OnCloned(const CloneMap& map) {
  map.Remap(content_);
  map.Remap(viewport_);
  map.Remap(hBar_);
  map.Remap(vBar_);
}

RectTransform* ScrollRect::viewport() const {
  if (viewport_) return viewport_.get();
  return gameObject() ? gameObject()->transformAs<RectTransform>() : nullptr;
}

// Drops the subscription on the old bar before taking the new one, so a replaced bar no longer
// moves this view. The callback tests its reference before use and ignores changes made while
// UpdateScrollbars is running, which prevents a feedback loop.
void ScrollRect::SetHorizontalScrollbar(Scrollbar* s) {
  if (hBar_) hBar_->onValueChanged().RemoveListener(hBarListener_);
  hBar_ = s;
  Ref<ScrollRect> self(this);
  if (s) hBarListener_ = s->onValueChanged().AddListener([self](float v) {
    if (self && !self->updatingBars_) self->SetNormalizedAxis(v, 0);
  });
}

void ScrollRect::SetVerticalScrollbar(Scrollbar* s) {
  if (vBar_) vBar_->onValueChanged().RemoveListener(vBarListener_);
  vBar_ = s;
  Ref<ScrollRect> self(this);
  if (s) vBarListener_ = s->onValueChanged().AddListener([self](float v) {
    if (self && !self->updatingBars_) self->SetNormalizedAxis(v, 1);
  });
}

ScrollRect::Bounds ScrollRect::ViewBounds() const {
  RectTransform* v = viewport();
  if (!v) return {};
  Rect r = v->rect();
  return {r.position(), {r.xMax(), r.yMax()}};
}

// Transforms all four corners, so scaled or rotated content still yields an upright box in the
// viewport's space.
ScrollRect::Bounds ScrollRect::ContentBounds() const {
  RectTransform* c = content_.get();
  RectTransform* v = viewport();
  if (!c || !v) return {};
  Vector3 w[4];
  c->GetWorldCorners(w);
  Bounds b{{1e30f, 1e30f}, {-1e30f, -1e30f}};
  for (auto& p : w) {
    Vector3 l = v->InverseTransformPoint(p);
    b.min = {std::min(b.min.x, l.x), std::min(b.min.y, l.y)};
    b.max = {std::max(b.max.x, l.x), std::max(b.max.y, l.y)};
  }
  // Content smaller than the view behaves as if it filled the view, around its pivot.
  Bounds view = ViewBounds();
  // With a view 300 high, content 100 high and pivot y of 1, the excess of 200 all goes below, so
  // the content rests against the top. After this the box is at least as large as the view, so a
  // single axis cannot overrun at both ends.
  for (int a = 0; a < 2; ++a) {
    float excess = Get(view.size(), a) - Get(b.size(), a);
    if (excess > 0) {
      float p = Get(c->pivot(), a);
      At(b.min, a) -= excess * p;
      At(b.max, a) += excess * (1 - p);
    }
  }
  return b;
}

// Returns the shift that would bring the content back to its edges after a move by delta, or zero
// when it covers the view. For a view spanning 0 to 100 and content 0 to 300, a delta of 20 leaves
// a gap on the left and gives -20. Axes that are switched off contribute zero.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
  Vector2 offset;
  if (movement_ == MovementType::Unrestricted) return offset;
  Bounds view = ViewBounds(), content = ContentBounds();
  Vector2 min = content.min + delta, max = content.max + delta;
  if (horizontal_) {
    if (min.x > view.min.x) offset.x = view.min.x - min.x;
    else if (max.x < view.max.x) offset.x = view.max.x - max.x;
  }
  if (vertical_) {
    if (max.y < view.max.y) offset.y = view.max.y - max.y;
    else if (min.y > view.min.y) offset.y = view.min.y - min.y;
  }
  return offset;
}

void ScrollRect::SetContentAnchoredPosition(Vector2 p) {
  RectTransform* c = content_.get();
  if (!c) return;
  Vector2 cur = c->anchoredPosition();
  if (!horizontal_) p.x = cur.x;
  if (!vertical_) p.y = cur.y;
  if (p.x != cur.x || p.y != cur.y) c->SetAnchoredPosition(p);
}

// Share of the hidden width lying left of the view: view 0 to 100 and content -50 to 250 give 50 /
// 200 = 0.25. The result is not clamped, so an elastic overrun reads below 0 or above 1. The early
// return avoids dividing by a hidden width near zero.
float ScrollRect::horizontalNormalizedPosition() const {
  Bounds view = ViewBounds(), content = ContentBounds();
  float hidden = content.size().x - view.size().x;
  if (hidden <= 1e-4f) return view.min.x > content.min.x ? 1.0f : 0.0f;
  return (view.min.x - content.min.x) / hidden;
}

float ScrollRect::verticalNormalizedPosition() const {
  Bounds view = ViewBounds(), content = ContentBounds();
  float hidden = content.size().y - view.size().y;
  if (hidden <= 1e-4f) return view.min.y > content.min.y ? 1.0f : 0.0f;
  return (view.min.y - content.min.y) / hidden;
}

// Inverse of the normalized getters: finds where the content's lower edge must lie, then shifts
// the anchored position by the difference. With 200 hidden and the view starting at 0, a value of
// 0.25 puts that edge at -50. Moves of 0.01 or less are ignored; a real move also stops coasting
// on that axis.
void ScrollRect::SetNormalizedAxis(float value, int axis) {
  RectTransform* c = content_.get();
  if (!c) return;
  Bounds view = ViewBounds(), content = ContentBounds();
  float hidden = Get(content.size(), axis) - Get(view.size(), axis);
  float contentMin = Get(view.min, axis) - value * hidden;
  Vector2 pos = c->anchoredPosition();
  float next = Get(pos, axis) + contentMin - Get(content.min, axis);
  if (std::fabs(Get(pos, axis) - next) > 0.01f) {
    At(pos, axis) = next;
    c->SetAnchoredPosition(pos);
    At(velocity_, axis) = 0;
  }
}

bool ScrollRect::PointerInView(const PointerEventData& e, Vector2& local) const {
  RectTransform* v = viewport();
  Canvas* canvas = nullptr;
  // The nearest canvas at or above the viewport decides the camera; an overlay canvas is converted
  // with none.
  for (Transform* t = v; t && !canvas; t = t->parent()) canvas = t->gameObject()->GetComponent<Canvas>();
  Camera* cam = canvas && !canvas->drawsAsOverlay() ? canvas->eventCamera() : nullptr;
  return v && RectTransformUtility::ScreenPointToLocalPointInRectangle(v, e.position, cam, local);
}

// Halts coasting before a drag has begun, so a press catches a moving view.
void ScrollRect::OnInitializePotentialDrag(PointerEventData&) { velocity_ = {}; }

// Stores both starting points. OnDrag works from them rather than adding up small steps, so errors
// do not accumulate and the content stays under the pointer.
void ScrollRect::OnBeginDrag(PointerEventData& e) {
  if (!isActiveAndEnabled() || !content_) return;
  pointerStart_ = {};
  PointerInView(e, pointerStart_);
  contentStart_ = content_->anchoredPosition();
  dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
  if (!dragging_ || !isActiveAndEnabled() || !content_) return;
  Vector2 local;
  if (!PointerInView(e, local)) return;
  Vector2 position = contentStart_ + (local - pointerStart_);
  Vector2 offset = CalculateOffset(position - content_->anchoredPosition());
  // Puts the content exactly on the edge; elastic mode then lets it out again by the damped
  // amount. Dragged 100 past the edge of a 200 view, it shows a gap of about 43.
  position += offset;
  if (movement_ == MovementType::Elastic) {
    Bounds view = ViewBounds();
    if (offset.x != 0) position.x -= RubberDelta(offset.x, view.size().x);
    if (offset.y != 0) position.y -= RubberDelta(offset.y, view.size().y);
  }
  SetContentAnchoredPosition(position);
}

// velocity_ is kept, so LateUpdate can coast from the speed of the drag.
void ScrollRect::OnEndDrag(PointerEventData&) { dragging_ = false; }

void ScrollRect::OnScroll(PointerEventData& e) {
  if (!isActiveAndEnabled() || !content_) return;
  // Wheel up shows what is above: the content moves down.
  Vector2 delta{-e.scrollDelta.x, -e.scrollDelta.y};
  // A view with one axis follows the stronger wheel component, so a sideways wheel still scrolls a
  // vertical list.
  if (vertical_ && !horizontal_) {
    if (std::fabs(delta.x) > std::fabs(delta.y)) delta.y = delta.x;
    delta.x = 0;
  }
  if (horizontal_ && !vertical_) {
    if (std::fabs(delta.y) > std::fabs(delta.x)) delta.x = delta.y;
    delta.y = 0;
  }
  Vector2 position = content_->anchoredPosition() + delta * sensitivity_;
  // Elastic mode may overrun here, because LateUpdate pulls the content back.
  if (movement_ == MovementType::Clamped) position += CalculateOffset(position - content_->anchoredPosition());
  SetContentAnchoredPosition(position);
}

void ScrollRect::LateUpdate() {
  RectTransform* c = content_.get();
  if (!c) return;
  float dt = Time::unscaledDeltaTime();
  Vector2 offset = CalculateOffset({});
  // A held drag owns the position, so springs and coasting wait until it ends. The dt test
  // protects the divisions by dt.
  if (!dragging_ && dt > 0 && (offset.x != 0 || offset.y != 0 || velocity_.x != 0 || velocity_.y != 0)) {
    Vector2 position = c->anchoredPosition();
    for (int a = 0; a < 2; ++a) {
      if (movement_ == MovementType::Elastic && Get(offset, a) != 0) {
        float speed = Get(velocity_, a);
        At(position, a) = SmoothDamp(Get(position, a), Get(position, a) + Get(offset, a), speed, elasticity_, dt);
        if (std::fabs(speed) < 1) speed = 0;
        At(velocity_, a) = speed;
      } else if (inertia_) {
        // The rate is the share of speed left after one second, so slowing does not depend on
        // frame rate: at 0.135, a speed of 1000 falls to 135 in a second. Below 1 it snaps to
        // zero, which ends the motion.
        At(velocity_, a) *= std::pow(deceleration_, dt);
        if (std::fabs(Get(velocity_, a)) < 1) At(velocity_, a) = 0;
        At(position, a) += Get(velocity_, a) * dt;
      } else {
        At(velocity_, a) = 0;
      }
    }
    if (movement_ == MovementType::Clamped) position += CalculateOffset(position - c->anchoredPosition());
    SetContentAnchoredPosition(position);
  }
  if (dragging_ && inertia_ && dt > 0) {
    Vector2 v = (c->anchoredPosition() - prevPosition_) / dt;
    // Blends towards the latest speed to smooth out uneven pointer events; at 60 frames per second
    // each frame contributes a sixth.
    velocity_ = Vector2::Lerp(velocity_, v, dt * 10);
  }
  prevPosition_ = c->anchoredPosition();
  Vector2 n = normalizedPosition();
  if (!(n == prevNormalized_)) {
    bool first = prevNormalized_.x < 0;
    prevNormalized_ = n;
    UpdateScrollbars();
    if (!first) onValueChanged_.Invoke(n);
  }
}

// Handle size is the visible share of the content: a 200 view over 800 gives 0.25. Values are set
// without notification, so the bars do not drive the view in return.
void ScrollRect::UpdateScrollbars() {
  Bounds view = ViewBounds(), content = ContentBounds();
  updatingBars_ = true;
  if (Scrollbar* h = hBar_.get()) {
    h->SetSize(content.size().x > 0 ? Mathf::Clamp01(view.size().x / content.size().x) : 1);
    h->SetValueWithoutNotify(horizontalNormalizedPosition());
  }
  if (Scrollbar* v = vBar_.get()) {
    v->SetSize(content.size().y > 0 ? Mathf::Clamp01(view.size().y / content.size().y) : 1);
    v->SetValueWithoutNotify(verticalNormalizedPosition());
  }
  updatingBars_ = false;
}

// Subscribes to bars that are referenced but have no listener yet, as on a fresh clone.
void ScrollRect::OnEnable() {
  if (hBar_ && !hBarListener_) SetHorizontalScrollbar(hBar_.get());
  if (vBar_ && !vBarListener_) SetVerticalScrollbar(vBar_.get());
}

// Clears drag and speed so that the view does not resume moving when enabled again.
void ScrollRect::OnDisable() {
  dragging_ = false;
  velocity_ = {};
}

}  // namespace engine
