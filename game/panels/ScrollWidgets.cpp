/*
 * Routes pointer drags between nested scroll views and switches off the contents of list rows
 * outside the window. CustomScrollRect decides once, when a drag begins, and keeps to that
 * decision until the next one begins. UIScrollViewLayers decides again at every drag step and
 * enables both views when the drag ends. VerticalScrollControl works out its row capacity in
 * Awake, and each scroll change then restarts a pass that walks the rows over several frames.
 */
#include "game/panels/ScrollWidgets.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/EventSystem.h"

ScrollDirection DragDirectionOf(engine::Vector2 delta) {
  return std::fabs(delta.x) > std::fabs(delta.y) ? ScrollDirection::Horizontal : ScrollDirection::Vertical;
}

float DragAngleFromUp(engine::Vector2 delta) {
  // Single precision throughout, so a step of equal sideways and upward movement lands on 45 exactly.
  const float length = std::sqrt(delta.x * delta.x + delta.y * delta.y);
  // A zero length would make the division below yield NaN.
  if (length < 1e-15f) return 0.0f;
  // Rounding can push the quotient just past 1, where acos returns NaN, hence the clamp.
  const float cosine = std::fmin(std::fmax(delta.y / length, -1.0f), 1.0f);
  return std::acos(cosine) * 57.29578f;
}

bool IsSidewaysDrag(engine::Vector2 delta) {
  const float angle = DragAngleFromUp(delta);
  // A step of (4, 3) lies about 53° from up and is sideways; (3, 4) lies about 37° from up and is
  // not.
  return angle > 45.0f && angle < 135.0f;
}

void CustomScrollRect::Start() {
  ScrollRect::Start();
  // The search starts at the parent, so the view cannot find itself.
  if (engine::Transform* parent = transform()->parent())
    m_Parent = parent->gameObject()->GetComponentInParent<CustomScrollRect>();
  _direction = horizontal() ? ScrollDirection::Horizontal : ScrollDirection::Vertical;
}

void CustomScrollRect::OnBeginDrag(engine::PointerEventData& e) {
  if (m_Parent) {
    // Stored for the whole gesture: HandsOn compares it in OnDrag and OnEndDrag, so the view that
    // got the beginning also gets the rest.
    _beginDragDirection = DragDirectionOf(e.delta);
    if (_beginDragDirection != _direction) {
      engine::ExecuteEvents::Execute(m_Parent->gameObject(), e, &engine::IBeginDragHandler::OnBeginDrag);
      return;
    }
  }
  ScrollRect::OnBeginDrag(e);
}

void CustomScrollRect::OnDrag(engine::PointerEventData& e) {
  if (HandsOn()) engine::ExecuteEvents::Execute(m_Parent->gameObject(), e, &engine::IDragHandler::OnDrag);
  else ScrollRect::OnDrag(e);
}

void CustomScrollRect::OnEndDrag(engine::PointerEventData& e) {
  if (HandsOn()) engine::ExecuteEvents::Execute(m_Parent->gameObject(), e, &engine::IEndDragHandler::OnEndDrag);
  else ScrollRect::OnEndDrag(e);
}

void CustomScrollRect::OnScroll(engine::PointerEventData& e) {
  // A wheel event follows the direction of the last drag, which counts as vertical before the
  // first one.
  if (HandsOn()) engine::ExecuteEvents::Execute(m_Parent->gameObject(), e, &engine::IScrollHandler::OnScroll);
  else ScrollRect::OnScroll(e);
}

void UIScrollViewLayers::Awake() { thisScrollRect = gameObject()->GetComponent<engine::ScrollRect>(); }

void UIScrollViewLayers::OnBeginDrag(engine::PointerEventData& e) {
  if (anotherScrollRect) anotherScrollRect->OnBeginDrag(e);
}

void UIScrollViewLayers::OnDrag(engine::PointerEventData& e) {
  if (!anotherScrollRect) return;
  const bool sideways = IsSidewaysDrag(e.delta);
  // With isHorizontal false, a sideways step enables this view and disables the other; any other
  // step does the reverse.
  if (thisScrollRect) thisScrollRect->SetEnabled(sideways ? !isHorizontal : isHorizontal);
  anotherScrollRect->SetEnabled(sideways ? isHorizontal : !isHorizontal);
  if (sideways) {
    e.delta = {e.delta.x, 0};
    if (thisScrollRect && thisScrollRect->enabled()) thisScrollRect->OnDrag(e);
  } else {
    e.delta = {0, e.delta.y};
    if (anotherScrollRect->enabled()) anotherScrollRect->OnDrag(e);
  }
}

void UIScrollViewLayers::OnEndDrag(engine::PointerEventData& e) {
  if (!anotherScrollRect) return;
  anotherScrollRect->OnEndDrag(e);
  // The last step may have left either view disabled.
  if (thisScrollRect) thisScrollRect->SetEnabled(true);
  anotherScrollRect->SetEnabled(true);
}

int VisibleRowCapacity(float viewHeight, float rowHeight, float spacing, int rowCount) {
  const float pitch = rowHeight + spacing;
  if (!(pitch > 0)) return rowCount;
  // A view of 600 with rows of 90 and spacing 10 has a pitch of 100, which gives 6 + 2 = 8.
  return static_cast<int>(viewHeight / pitch) + 2;
}

void VerticalScrollControl::Awake() {
  if (mScrollRect) {
    mScrollRect->SetHorizontal(false);
    if (addVisibleListener) mScrollRect->onValueChanged().AddListener([this](engine::Vector2 p) { SetItemsVisible(p); }, this);
  }
  // The capacity below is asked for with a row count of 0, so this flag alone carries the case of
  // a pitch that is not positive.
  everyRow_ = !(verticalItemHeight + VerticalItemSpacing > 0);
  canShowVerticalItemNum_ =
      VisibleRowCapacity(viewPort ? viewPort->sizeDelta().y : 0, verticalItemHeight, VerticalItemSpacing, 0);
}

void VerticalScrollControl::SetItemsVisible(engine::Vector2 /*pos*/) {
  // An earlier pass may still be suspended halfway down the list; left running, it would work
  // alongside the new one.
  if (pass_) StopCoroutine(pass_);
  pass_ = StartCoroutine(VisibilityPass());
}

engine::Routine VerticalScrollControl::VisibilityPass() {
  const float maxY = verticalItemHeight * 0.5f;
  // Rows of 90, spacing 10 and capacity 8 give a window from -755 to 45, both ends excluded.
  const float minY = maxY - (VerticalItemSpacing + verticalItemHeight) * static_cast<float>(canShowVerticalItemNum_);
  // Parent and child count are read again each round, as rows may come or go while the pass is
  // suspended.
  for (int i = 0; itemsParent && i < itemsParent->childCount(); ++i) {
    engine::Transform* row = itemsParent->GetChild(i);
    if (row->childCount() > 0) {
      auto* rowRect = dynamic_cast<engine::RectTransform*>(row);
      const float y = (rowRect ? rowRect->anchoredPosition().y : 0) + itemsParent->anchoredPosition().y;
      // Only the row's first child is switched; the row itself stays active.
      row->GetChild(0)->gameObject()->SetActive(everyRow_ || (minY < y && y < maxY));
    }
    // Suspends after every second row, so ten rows are spread over five steps.
    if (i % 2 == 1) co_await engine::NextFrame{};
  }
}
