/*
 * Computes sizes and positions for trees of rectangles, one axis at a time (0 horizontal, 1
 * vertical). For each axis, sizes are gathered from the leaves up and then applied from the root
 * down; the horizontal axis is finished first, so heights can depend on final widths. Groups keep
 * their child list and totals from the gathering calls and read them back when they place
 * children, so the Calculate calls must precede the Set calls. RebuildAllLayouts picks the topmost
 * rectangles to start from out of the registered controllers.
 */
#include "engine/ui/Layout.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasUpdateRegistry.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/Axis.h"

namespace engine {
namespace {

using ui_axis::Get;

// A component that is not a Behaviour has no enabled flag and counts as usable until it is marked
// for destruction.
bool Usable(const Component* c) {
  if (c->IsMarkedForDestroy()) return false;
  auto* b = dynamic_cast<const Behaviour*>(c);
  return !b || b->enabled();
}

// The element with the highest layoutPriority decides, and among equals the largest value wins.
// With 50 and 80 at priority 0 and 30 at priority 1, the result is 30; without the last one it is
// 80.
template <class F>
float LayoutProperty(const RectTransform* rect, F&& get, float fallback) {
  if (!rect) return 0;
  float value = fallback;
  int best = INT_MIN;
  for (const auto& cp : rect->gameObject()->components()) {
    auto* e = dynamic_cast<const ILayoutElement*>(cp.get());
    if (!e || !Usable(cp.get())) continue;
    float prop = get(e);
    // A negative value means the element has no say. Skipping it before priorities are compared
    // keeps it from hiding a lower-priority element that does give a size.
    if (prop < 0) continue;
    int p = e->layoutPriority();
    if (p > best) {
      value = prop;
      best = p;
    } else if (p == best && prop > value) {
      value = prop;
    }
  }
  return value;
}

void CalcInputs(Transform* t, int axis) {
  // Children go first because a group's totals are built from what its children report.
  for (Transform* c : t->children())
    if (c->gameObject()->activeSelf()) CalcInputs(c, axis);
  for (const auto& cp : t->gameObject()->components()) {
    auto* e = dynamic_cast<ILayoutElement*>(cp.get());
    if (!e || !Usable(cp.get())) continue;
    axis == 0 ? e->CalculateLayoutInputHorizontal() : e->CalculateLayoutInputVertical();
  }
}

void SetLayout(Transform* t, int axis) {
  GameObject* g = t->gameObject();
  // Self controllers first: a fitter sizes the rectangle its group then fills.
  for (int pass = 0; pass < 2; ++pass)
    for (const auto& cp : g->components()) {
      auto* c = dynamic_cast<ILayoutController*>(cp.get());
      if (!c || !Usable(cp.get())) continue;
      bool self = dynamic_cast<ILayoutSelfController*>(c) != nullptr;
      if (self != (pass == 0)) continue;
      axis == 0 ? c->SetLayoutHorizontal() : c->SetLayoutVertical();
    }
  // Children go last: their controllers divide up a rectangle that this object's controllers may
  // just have resized.
  for (Transform* c : t->children())
    if (c->gameObject()->activeSelf()) SetLayout(c, axis);
}

// The four steps must stay in this order. The horizontal gathering also collects each group's
// children for the vertical steps, and the vertical gathering may read widths set by the second
// step. An inactive root is left alone.
void Rebuild(RectTransform* rt) {
  if (!rt || !rt->gameObject()->activeInHierarchy()) return;
  CalcInputs(rt, 0);
  SetLayout(rt, 0);
  CalcInputs(rt, 1);
  SetLayout(rt, 1);
}

bool HasEnabledGroup(const GameObject* g) {
  for (const auto& cp : g->components())
    if (auto* lg = dynamic_cast<const LayoutGroup*>(cp.get()); lg && Usable(cp.get())) return true;
  return false;
}

}  // namespace

namespace detail {
void RebuildAllLayouts() {
  const auto& controllers = LayoutControllers();
  if (controllers.empty()) return;
  std::vector<RectTransform*> roots;
  for (Behaviour* b : controllers) {
    if (!b->gameObject() || !b->gameObject()->activeInHierarchy()) continue;
    // Climbs while the direct parent has a usable group, since a change of size here can move
    // siblings and alter the parent's totals. The climb stops at the first parent without one.
    Transform* t = b->transform();
    while (t->parent() && HasEnabledGroup(t->parent()->gameObject())) t = t->parent();
    if (auto* rt = dynamic_cast<RectTransform*>(t)) roots.push_back(rt);
  }
  std::vector<RectTransform*> top;
  for (RectTransform* r : roots) {
    // A root below another root is reached by that root's recursion, so it is dropped here.
    // Several controllers under one group yield the same root; the find keeps one entry of it.
    bool nested = std::any_of(roots.begin(), roots.end(), [r](RectTransform* o) { return o != r && r->IsChildOf(o); });
    if (!nested && std::find(top.begin(), top.end(), r) == top.end()) top.push_back(r);
  }
  for (RectTransform* r : top) Rebuild(r);
}
}  // namespace detail

namespace LayoutRebuilder {
// Works at once and from the given rectangle down; groups above it are not recalculated.
void ForceRebuildLayoutImmediate(RectTransform* rect) { Rebuild(rect); }

// Only registers the rectangle for a later rebuild; nothing is measured or moved here.
void MarkLayoutForRebuild(RectTransform* rect) {
  if (rect) CanvasUpdateRegistry::RegisterCanvasElementForLayoutRebuild(rect);
}
}  // namespace LayoutRebuilder

namespace LayoutUtility {
float GetMinSize(const RectTransform* rect, int axis) {
  return axis == 0 ? LayoutProperty(rect, [](const ILayoutElement* e) { return e->minWidth(); }, 0)
                   : LayoutProperty(rect, [](const ILayoutElement* e) { return e->minHeight(); }, 0);
}
float GetPreferredSize(const RectTransform* rect, int axis) {
  float pref = axis == 0 ? LayoutProperty(rect, [](const ILayoutElement* e) { return e->preferredWidth(); }, 0)
                         : LayoutProperty(rect, [](const ILayoutElement* e) { return e->preferredHeight(); }, 0);
  // Preferred never falls below minimum: a minimum of 100 with a preferred size of 60 gives 100.
  return std::max(GetMinSize(rect, axis), pref);
}
float GetFlexibleSize(const RectTransform* rect, int axis) {
  return axis == 0 ? LayoutProperty(rect, [](const ILayoutElement* e) { return e->flexibleWidth(); }, 0)
                   : LayoutProperty(rect, [](const ILayoutElement* e) { return e->flexibleHeight(); }, 0);
}
}  // namespace LayoutUtility

RectTransform* LayoutGroup::rectTransform() const {
  return gameObject() ? gameObject()->transformAs<RectTransform>() : nullptr;
}

void LayoutGroup::OnEnable() {
  detail::EnsureUIInstalled();
  detail::RegisterLayoutController(this);
}

void LayoutGroup::OnDisable() { detail::UnregisterLayoutController(this); }

// Fills the child list that the vertical calculation and both placing passes reuse, so it has to
// run before them. Inactive children, children without a RectTransform and ignored ones are left
// out and keep their own placement.
void LayoutGroup::CalculateLayoutInputHorizontal() {
  rectChildren_.clear();
  RectTransform* rt = rectTransform();
  if (!rt) return;
  for (Transform* c : rt->children()) {
    if (!c->gameObject()->activeSelf()) continue;
    auto* crt = dynamic_cast<RectTransform*>(c);
    if (!crt) continue;
    bool ignored = false;
    // One usable ignorer that says yes is enough to drop the child; a disabled one has no effect.
    for (const auto& cp : c->gameObject()->components())
      if (auto* ig = dynamic_cast<const ILayoutIgnorer*>(cp.get()); ig && Usable(cp.get()) && ig->ignoreLayout())
        ignored = true;
    if (!ignored) rectChildren_.push_back(crt);
  }
}

void LayoutGroup::SetLayoutInputForAxis(float min, float preferred, float flexible, int axis) {
  totalMin_[axis] = min;
  totalPreferred_[axis] = preferred;
  totalFlexible_[axis] = flexible;
}

// The alignment value counts through a 3 by 3 grid row by row, and the result is 0, 0.5 or 1.
// Value 5 gives 5 % 3 = 2, so 1 horizontally, and 5 / 3 = 1, so 0.5 vertically.
float LayoutGroup::GetAlignmentOnAxis(int axis) const {
  int a = static_cast<int>(childAlignment_);
  return axis == 0 ? (a % 3) * 0.5f : (a / 3) * 0.5f;
}

// Distance from the left or top edge to the content. With width 200, padding 10 on both sides and
// content 100, the surplus is 80, and centred content starts at 10 + 40 = 50. Content that is too
// large makes the surplus negative, so centred content overhangs both ends.
float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
  float required = requiredSpaceWithoutPadding + (axis == 0 ? padding_.horizontal() : padding_.vertical());
  float available = Get(rectTransform()->rect().size(), axis);
  float surplus = available - required;
  return static_cast<float>(axis == 0 ? padding_.left : padding_.top) + surplus * GetAlignmentOnAxis(axis);
}

// Moves the child but passes its current sizeDelta back as its size.
void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos) {
  SetChildAlongAxis(child, axis, pos, Get(child->sizeDelta(), axis));
}

void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos, float size) {
  if (!child) return;
  child->SetInsetAndSizeFromParentEdge(axis == 0 ? RectTransform::Edge::Left : RectTransform::Edge::Top, pos, size);
}

// An uncontrolled child counts with its present size as both minimum and preferred. Expanding
// gives it a flexible share of at least 1 even so; its cell then grows while the child itself does
// not.
void HorizontalOrVerticalLayoutGroup::GetChildSizes(RectTransform* child, int axis, bool control, bool expand,
                                                    float& min, float& preferred, float& flexible) const {
  if (!control) {
    min = Get(child->sizeDelta(), axis);
    preferred = min;
    flexible = 0;
  } else {
    min = LayoutUtility::GetMinSize(child, axis);
    preferred = LayoutUtility::GetPreferredSize(child, axis);
    flexible = LayoutUtility::GetFlexibleSize(child, axis);
  }
  if (expand) flexible = std::max(flexible, 1.0f);
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical) {
  RectOffset p = padding();
  float combinedPadding = static_cast<float>(axis == 0 ? p.horizontal() : p.vertical());
  bool control = control_[axis], useScale = scale_[axis], expand = forceExpand_[axis];
  float totalMin = combinedPadding, totalPreferred = combinedPadding, totalFlexible = 0;
  // True on the axis across the group's direction: axis 1 for a horizontal group, axis 0 for a
  // vertical one. There the largest child decides the totals; along the direction the children add
  // up.
  bool alongOtherAxis = isVertical ^ (axis == 1);
  const auto& kids = rectChildren();
  for (RectTransform* child : kids) {
    float mn, pr, fl;
    GetChildSizes(child, axis, control, expand, mn, pr, fl);
    float s = useScale ? Get(child->localScale(), axis) : 1.0f;
    mn *= s, pr *= s, fl *= s;
    if (alongOtherAxis) {
      totalMin = std::max(mn + combinedPadding, totalMin);
      totalPreferred = std::max(pr + combinedPadding, totalPreferred);
      totalFlexible = std::max(fl, totalFlexible);
    } else {
      totalMin += mn + spacing_;
      totalPreferred += pr + spacing_;
      totalFlexible += fl;
    }
  }
  // Each child added one spacing, but n children have n - 1 gaps. Padding 20, children of 50 and
  // 30 and spacing 5 give 20 + 55 + 35 - 5 = 105. With no children there is nothing to take back.
  if (!alongOtherAxis && !kids.empty()) {
    totalMin -= spacing_;
    totalPreferred -= spacing_;
  }
  // SetChildrenAlongAxis divides by preferred minus minimum, so preferred must not be the smaller
  // one.
  totalPreferred = std::max(totalMin, totalPreferred);
  SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical) {
  RectOffset p = padding();
  float size = Get(rectTransform()->rect().size(), axis);
  bool control = control_[axis], useScale = scale_[axis], expand = forceExpand_[axis];
  float alignment = GetAlignmentOnAxis(axis);
  bool alongOtherAxis = isVertical ^ (axis == 1);
  const auto& kids = rectChildren();
  int n = static_cast<int>(kids.size());
  if (alongOtherAxis) {
    float inner = size - static_cast<float>(axis == 0 ? p.horizontal() : p.vertical());
    for (RectTransform* child : kids) {
      float mn, pr, fl;
      GetChildSizes(child, axis, control, expand, mn, pr, fl);
      float s = useScale ? Get(child->localScale(), axis) : 1.0f;
      // Without a flexible share a child stops at its preferred size; with one it may fill the
      // inner space. For inner 80, minimum 20 and preferred 50, that is 50 or 80. The minimum
      // holds even if it overflows the group.
      float required = Mathf::Clamp(inner, mn, fl > 0 ? size : pr);
      float start = GetStartOffset(axis, required * s);
      if (control) {
        SetChildAlongAxis(child, axis, start, required);
      } else {
        // The group may not resize this child, so it is aligned within the cell it would have
        // filled.
        float offsetInCell = (required - Get(child->sizeDelta(), axis)) * alignment;
        SetChildAlongAxis(child, axis, start + offsetInCell * s);
      }
    }
    return;
  }
  float pos = static_cast<float>(axis == 0 ? p.left : p.top);
  float itemFlexibleMultiplier = 0;
  float surplus = size - totalPreferred(axis);
  if (surplus > 0) {
    // With no flexible child the surplus shifts the whole row by the alignment; otherwise it is
    // shared out per unit of flexibility and the row starts at the padding. GetStartOffset adds
    // the padding itself, so it is subtracted from the total here.
    if (totalFlexible(axis) == 0)
      pos = GetStartOffset(axis, totalPreferred(axis) - static_cast<float>(axis == 0 ? p.horizontal() : p.vertical()));
    else if (totalFlexible(axis) > 0)
      itemFlexibleMultiplier = surplus / totalFlexible(axis);
  }
  // Short of the preferred total, the children all shrink by the same fraction of their range.
  // Size 150 between a minimum of 100 and a preferred 200 gives 0.5, so a child ranging from 40 to
  // 80 gets 60. Below the minimum total the factor stays 0 and the children overflow. Equal totals
  // skip the division.
  float minMaxLerp = 0;
  if (totalMin(axis) != totalPreferred(axis))
    minMaxLerp = Mathf::Clamp01((size - totalMin(axis)) / (totalPreferred(axis) - totalMin(axis)));
  for (int k = 0; k < n; ++k) {
    // Reversing changes only which child comes next; positions still run from the left or top.
    RectTransform* child = kids[static_cast<size_t>(reverse_ ? n - 1 - k : k)];
    float mn, pr, fl;
    GetChildSizes(child, axis, control, expand, mn, pr, fl);
    float s = useScale ? Get(child->localScale(), axis) : 1.0f;
    float childSize = Mathf::LerpUnclamped(mn, pr, minMaxLerp) + fl * itemFlexibleMultiplier;
    if (control) {
      SetChildAlongAxis(child, axis, pos, childSize);
    } else {
      float offsetInCell = (childSize - Get(child->sizeDelta(), axis)) * alignment;
      SetChildAlongAxis(child, axis, pos + offsetInCell);
    }
    // The step uses the scaled size, matching the totals from CalcAlongAxis, while the size given
    // to the child is unscaled.
    pos += childSize * s + spacing_;
  }
}

void HorizontalLayoutGroup::CalculateLayoutInputHorizontal() {
  // The base call must come first, as it collects the children that CalcAlongAxis measures.
  LayoutGroup::CalculateLayoutInputHorizontal();
  CalcAlongAxis(0, false);
}
void HorizontalLayoutGroup::CalculateLayoutInputVertical() { CalcAlongAxis(1, false); }
void HorizontalLayoutGroup::SetLayoutHorizontal() { SetChildrenAlongAxis(0, false); }
void HorizontalLayoutGroup::SetLayoutVertical() { SetChildrenAlongAxis(1, false); }

// The same steps as in the horizontal group, but here axis 0 is the cross axis, so the widest
// child sets the width.
void VerticalLayoutGroup::CalculateLayoutInputHorizontal() {
  LayoutGroup::CalculateLayoutInputHorizontal();
  CalcAlongAxis(0, true);
}
void VerticalLayoutGroup::CalculateLayoutInputVertical() { CalcAlongAxis(1, true); }
void VerticalLayoutGroup::SetLayoutHorizontal() { SetChildrenAlongAxis(0, true); }
void VerticalLayoutGroup::SetLayoutVertical() { SetChildrenAlongAxis(1, true); }

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
  LayoutGroup::CalculateLayoutInputHorizontal();
  int count = static_cast<int>(rectChildren().size());
  int minColumns = 1, preferredColumns = 1;
  if (constraint_ == Constraint::FixedColumnCount) {
    minColumns = preferredColumns = constraintCount_;
  } else if (constraint_ == Constraint::FixedRowCount) {
    // Subtracting 0.001 keeps a quotient that rounding left just above a whole number from adding
    // a column. Seven cells in 3 rows still give ceil(2.332) = 3.
    minColumns = preferredColumns = static_cast<int>(std::ceil(count / static_cast<float>(constraintCount_) - 0.001f));
  } else {
    // Prefers a roughly square grid, such as 4 columns for 10 cells, but can shrink to the single
    // column set above.
    preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
  }
  float ph = static_cast<float>(padding().horizontal());
  // The last column has no gap after it: 3 columns of 100 with spacing 10 and padding 20 need 20 +
  // 330 - 10 = 340.
  SetLayoutInputForAxis(ph + (cellSize_.x + spacing_.x) * minColumns - spacing_.x,
                        ph + (cellSize_.x + spacing_.x) * preferredColumns - spacing_.x, -1, 0);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
  int count = static_cast<int>(rectChildren().size());
  int minRows;
  if (constraint_ == Constraint::FixedColumnCount) {
    minRows = static_cast<int>(std::ceil(count / static_cast<float>(constraintCount_) - 0.001f));
  } else if (constraint_ == Constraint::FixedRowCount) {
    minRows = constraintCount_;
  } else {
    // Rebuild has already applied the horizontal layout, so this is the final width. Adding one
    // spacing makes up for the missing last gap: width 340 with padding 20, spacing 10 and cells
    // of 100 gives 330 / 110 = 3 columns. The 0.001 keeps such an exact fit from rounding down to
    // 2.
    float width = rectTransform()->rect().width;
    int cellCountX = std::max(1, static_cast<int>(std::floor((width - padding().horizontal() + spacing_.x + 0.001f) /
                                                             (cellSize_.x + spacing_.x))));
    minRows = static_cast<int>(std::ceil(count / static_cast<float>(cellCountX)));
  }
  float minSpace = padding().vertical() + (cellSize_.y + spacing_.y) * minRows - spacing_.y;
  SetLayoutInputForAxis(minSpace, minSpace, -1, 1);
}

void GridLayoutGroup::SetCellsAlongAxis(int axis) {
  const auto& kids = rectChildren();
  int count = static_cast<int>(kids.size());
  // The horizontal pass only sizes the cells and anchors them to the top left. Both coordinates
  // wait for the vertical pass, because the row count can depend on the final height.
  if (axis == 0) {
    for (RectTransform* c : kids) {
      c->SetAnchors({0, 1}, {0, 1});
      c->SetSizeDelta(cellSize_);
    }
    return;
  }
  Rect r = rectTransform()->rect();
  int cellCountX = 1, cellCountY = 1;
  if (constraint_ == Constraint::FixedColumnCount) {
    cellCountX = constraintCount_;
    // Integer division rounded up: 7 cells in 3 columns take 2 + 1 = 3 rows.
    if (count > cellCountX) cellCountY = count / cellCountX + (count % cellCountX > 0 ? 1 : 0);
  } else if (constraint_ == Constraint::FixedRowCount) {
    cellCountY = constraintCount_;
    if (count > cellCountY) cellCountX = count / cellCountY + (count % cellCountY > 0 ? 1 : 0);
  } else {
    // A cell plus spacing of zero or less would break the division, so the count becomes unlimited
    // and is clamped to the number of children further down.
    cellCountX = cellSize_.x + spacing_.x <= 0
                     ? INT_MAX
                     : std::max(1, static_cast<int>(std::floor((r.width - padding().horizontal() + spacing_.x + 0.001f) /
                                                               (cellSize_.x + spacing_.x))));
    cellCountY = cellSize_.y + spacing_.y <= 0
                     ? INT_MAX
                     : std::max(1, static_cast<int>(std::floor((r.height - padding().vertical() + spacing_.y + 0.001f) /
                                                               (cellSize_.y + spacing_.y))));
  }
  // The corner's low bit selects the right side and the next bit the bottom, so value 3 flips both
  // axes.
  int cornerX = static_cast<int>(startCorner_) % 2, cornerY = static_cast<int>(startCorner_) / 2;
  int cellsPerMainAxis, actualX, actualY;
  // Must come before the clamps below, since std::clamp with an upper bound of 0 under a lower
  // bound of 1 is undefined.
  if (count == 0) return;
  if (startAxis_ == Axis::Horizontal) {
    cellsPerMainAxis = cellCountX;
    actualX = std::clamp(cellCountX, 1, count);
    actualY = std::clamp(cellCountY, 1, static_cast<int>(std::ceil(count / static_cast<float>(cellsPerMainAxis))));
  } else {
    cellsPerMainAxis = cellCountY;
    actualY = std::clamp(cellCountY, 1, count);
    actualX = std::clamp(cellCountX, 1, static_cast<int>(std::ceil(count / static_cast<float>(cellsPerMainAxis))));
  }
  // Measures the cells in use, not the room available, so that a few cells are aligned as a block.
  Vector2 required{actualX * cellSize_.x + (actualX - 1) * spacing_.x, actualY * cellSize_.y + (actualY - 1) * spacing_.y};
  Vector2 start{GetStartOffset(0, required.x), GetStartOffset(1, required.y)};
  for (int i = 0; i < count; ++i) {
    int px, py;
    if (startAxis_ == Axis::Horizontal) {
      px = i % cellsPerMainAxis;
      py = i / cellsPerMainAxis;
    } else {
      px = i / cellsPerMainAxis;
      py = i % cellsPerMainAxis;
    }
    // Mirrors within the used columns: with 3 per row, child 3 is at column 0 of row 1 and moves
    // to column 3 - 1 - 0 = 2.
    if (cornerX == 1) px = actualX - 1 - px;
    if (cornerY == 1) py = actualY - 1 - py;
    SetChildAlongAxis(kids[static_cast<size_t>(i)], 0, start.x + (cellSize_.x + spacing_.x) * px, cellSize_.x);
    SetChildAlongAxis(kids[static_cast<size_t>(i)], 1, start.y + (cellSize_.y + spacing_.y) * py, cellSize_.y);
  }
}

// Registration makes RebuildAllLayouts consider this object even when no group is near it.
void ContentSizeFitter::OnEnable() {
  detail::EnsureUIInstalled();
  detail::RegisterLayoutController(this);
}

void ContentSizeFitter::OnDisable() { detail::UnregisterLayoutController(this); }

// Takes the size from the layout elements on its own object, a group among them, so their inputs
// for this axis must be calculated first. An unconstrained axis keeps its size.
void ContentSizeFitter::Fit(int axis) {
  auto* rt = gameObject() ? gameObject()->transformAs<RectTransform>() : nullptr;
  if (!rt || fit_[axis] == FitMode::Unconstrained) return;
  float size = fit_[axis] == FitMode::MinSize ? LayoutUtility::GetMinSize(rt, axis) : LayoutUtility::GetPreferredSize(rt, axis);
  rt->SetSizeWithCurrentAnchors(static_cast<RectTransform::Axis>(axis), size);
}

}  // namespace engine
