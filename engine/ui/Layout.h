/*
 * Declares the components that measure and arrange rectangles, plus helper functions to query
 * sizes and trigger a pass. Per-axis state uses index 0 for horizontal and 1 for vertical, so one
 * routine can serve both directions. A group is an element and a controller at once: its calculate
 * calls produce totals that a parent group or a fitter can read, and its set calls then place its
 * children. Setters here just store a value, so a change shows in the rectangles after the next
 * layout pass or a forced rebuild.
 */
#pragma once
// Automatic layout: groups place and size their active children (inactive ones and those whose layout element
// ignores layout are skipped), fitters size their own rectangle, elements state sizes. It runs in the layout
// pass each frame (reads before it see last frame's result), or at once through LayoutRebuilder. A disabled
// group leaves its children where they are.
#include "engine/core/MonoBehaviour.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// Nine-point alignment, rows from the top.
enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

// Whole-unit insets. Brace initialisation follows the declared order left, right, top, bottom, so
// {10, 10, 20, 20} means 10 at each side and 20 above and below: horizontal() gives 20 and
// vertical() gives 40.
struct RectOffset {
  int left = 0, right = 0, top = 0, bottom = 0;
  int horizontal() const { return left + right; }
  int vertical() const { return top + bottom; }
};

// Base of the arranging groups. It owns the padding, the alignment, the child list and the
// measured totals; derived classes decide how totals are computed and where children go. The child
// list and totals are private, so derived classes read them through accessors.
class LayoutGroup : public MonoBehaviour, public ILayoutElement, public ILayoutController {
 public:
  RectOffset padding() const { return padding_; }
  void SetPadding(RectOffset p) { padding_ = p; }
  TextAnchor childAlignment() const { return childAlignment_; }
  void SetChildAlignment(TextAnchor a) { childAlignment_ = a; }

  // These six report the cached totals and compute nothing, so they are as old as the last
  // calculate calls. Before the first one they give 0, not -1, which counts as an opinion of zero
  // size.
  float minWidth() const override { return totalMin_[0]; }
  float preferredWidth() const override { return totalPreferred_[0]; }
  float flexibleWidth() const override { return totalFlexible_[0]; }
  float minHeight() const override { return totalMin_[1]; }
  float preferredHeight() const override { return totalPreferred_[1]; }
  float flexibleHeight() const override { return totalFlexible_[1]; }

  // The concrete groups override this again. Derived classes see the child list through a const
  // reference, so filling it is left to this class's own code.
  void CalculateLayoutInputHorizontal() override;
  void OnEnable() override;
  void OnDisable() override;

 protected:
  LayoutGroup() = default;
  // Copies settings and leaves the child list empty and the totals at zero. The list holds
  // pointers to the source's children, which a copy must not arrange as its own.
  LayoutGroup(const LayoutGroup& o)
      : MonoBehaviour(o), padding_(o.padding_), childAlignment_(o.childAlignment_) {}

  RectTransform* rectTransform() const;
  const std::vector<RectTransform*>& rectChildren() const { return rectChildren_; }
  // The way for derived classes to write the private totals: axis 0 feeds the width getters and
  // axis 1 the height getters.
  void SetLayoutInputForAxis(float min, float preferred, float flexible, int axis);
  float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;
  float GetAlignmentOnAxis(int axis) const;
  static void SetChildAlongAxis(RectTransform* child, int axis, float pos);
  static void SetChildAlongAxis(RectTransform* child, int axis, float pos, float size);
  float totalMin(int axis) const { return totalMin_[axis]; }
  float totalPreferred(int axis) const { return totalPreferred_[axis]; }
  float totalFlexible(int axis) const { return totalFlexible_[axis]; }

 private:
  RectOffset padding_;
  TextAnchor childAlignment_ = TextAnchor::UpperLeft;
  // Plain pointers that own nothing; the children belong to the object tree.
  std::vector<RectTransform*> rectChildren_;
  // Indexed by axis: [0] is width, [1] is height.
  float totalMin_[2] = {0, 0}, totalPreferred_[2] = {0, 0}, totalFlexible_[2] = {0, 0};
};

// Shared base of the row and column groups. The switches are kept as pairs indexed by axis, and
// the two protected workers take the axis and the stacking direction as separate arguments, so one
// pair of methods covers both axes of both kinds of group.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
 public:
  float spacing() const { return spacing_; }
  void SetSpacing(float s) { spacing_ = s; }
  bool childForceExpandWidth() const { return forceExpand_[0]; }
  void SetChildForceExpandWidth(bool v) { forceExpand_[0] = v; }
  bool childForceExpandHeight() const { return forceExpand_[1]; }
  void SetChildForceExpandHeight(bool v) { forceExpand_[1] = v; }
  bool childControlWidth() const { return control_[0]; }
  void SetChildControlWidth(bool v) { control_[0] = v; }
  bool childControlHeight() const { return control_[1]; }
  void SetChildControlHeight(bool v) { control_[1] = v; }
  bool childScaleWidth() const { return scale_[0]; }
  void SetChildScaleWidth(bool v) { scale_[0] = v; }
  bool childScaleHeight() const { return scale_[1]; }
  void SetChildScaleHeight(bool v) { scale_[1] = v; }
  bool reverseArrangement() const { return reverse_; }
  void SetReverseArrangement(bool v) { reverse_ = v; }

 protected:
  HorizontalOrVerticalLayoutGroup() = default;
  // Copies this class's settings member by member, while the base copy constructor it calls still
  // drops the child list and totals.
  HorizontalOrVerticalLayoutGroup(const HorizontalOrVerticalLayoutGroup&) = default;
  void CalcAlongAxis(int axis, bool isVertical);
  void SetChildrenAlongAxis(int axis, bool isVertical);

 private:
  // Hands back three results through the reference arguments. The control and expand switches are
  // passed in by the caller, one axis at a time.
  void GetChildSizes(RectTransform* child, int axis, bool control, bool expand, float& min, float& preferred,
                     float& flexible) const;
  float spacing_ = 0;
  // Expansion and control start on for both axes, so a new group resizes its children. Callers who
  // want children at their preferred size along the stack turn expansion off for that axis.
  bool forceExpand_[2] = {true, true};
  bool control_[2] = {true, true};
  bool scale_[2] = {false, false};
  bool reverse_ = false;
};

class HorizontalLayoutGroup : public Cloneable<HorizontalLayoutGroup, HorizontalOrVerticalLayoutGroup> {
 public:
  HorizontalLayoutGroup() = default;
  void CalculateLayoutInputHorizontal() override;
  void CalculateLayoutInputVertical() override;
  void SetLayoutHorizontal() override;
  void SetLayoutVertical() override;
};

class VerticalLayoutGroup : public Cloneable<VerticalLayoutGroup, HorizontalOrVerticalLayoutGroup> {
 public:
  VerticalLayoutGroup() = default;
  void CalculateLayoutInputHorizontal() override;
  void CalculateLayoutInputVertical() override;
  void SetLayoutHorizontal() override;
  void SetLayoutVertical() override;
};

// Places children in cells of one common size, so a child's own preferred size does not set its
// cell. Start corner and start axis choose where filling begins and in which direction it runs.
class GridLayoutGroup : public Cloneable<GridLayoutGroup, LayoutGroup> {
 public:
  enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
  enum class Axis { Horizontal, Vertical };
  enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

  GridLayoutGroup() = default;
  Vector2 cellSize() const { return cellSize_; }
  void SetCellSize(Vector2 s) { cellSize_ = s; }
  Vector2 spacing() const { return spacing_; }
  void SetSpacing(Vector2 s) { spacing_ = s; }
  Corner startCorner() const { return startCorner_; }
  void SetStartCorner(Corner c) { startCorner_ = c; }
  Axis startAxis() const { return startAxis_; }
  void SetStartAxis(Axis a) { startAxis_ = a; }
  Constraint constraint() const { return constraint_; }
  void SetConstraint(Constraint c) { constraint_ = c; }
  int constraintCount() const { return constraintCount_; }
  // Zero and negative counts become 1, so a fixed row or column count set here is at least one;
  // passing 0 or -3 stores 1.
  void SetConstraintCount(int n) { constraintCount_ = n > 0 ? n : 1; }

  void CalculateLayoutInputHorizontal() override;
  void CalculateLayoutInputVertical() override;
  // The vertical pass follows the horizontal one, so both axes of a cell are settled only after
  // the second call.
  void SetLayoutHorizontal() override { SetCellsAlongAxis(0); }
  void SetLayoutVertical() override { SetCellsAlongAxis(1); }

 private:
  void SetCellsAlongAxis(int axis);
  Vector2 cellSize_{100, 100};
  Vector2 spacing_;
  Corner startCorner_ = Corner::UpperLeft;
  Axis startAxis_ = Axis::Horizontal;
  Constraint constraint_ = Constraint::Flexible;
  int constraintCount_ = 2;
};

// Sizes its own rectangle to its content's minimum or preferred size.
class ContentSizeFitter : public Cloneable<ContentSizeFitter, MonoBehaviour>, public ILayoutSelfController {
 public:
  enum class FitMode { Unconstrained, MinSize, PreferredSize };
  ContentSizeFitter() = default;
  FitMode horizontalFit() const { return fit_[0]; }
  void SetHorizontalFit(FitMode m) { fit_[0] = m; }
  FitMode verticalFit() const { return fit_[1]; }
  void SetVerticalFit(FitMode m) { fit_[1] = m; }
  // Width is fitted before height, which lets content whose height depends on its width, such as
  // wrapped text, be measured at its final width.
  void SetLayoutHorizontal() override { Fit(0); }
  void SetLayoutVertical() override { Fit(1); }
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Fit(int axis);
  // Each axis is fitted on its own. Both start Unconstrained, so a mode must be chosen before the
  // fitter has a size to apply.
  FitMode fit_[2] = {FitMode::Unconstrained, FitMode::Unconstrained};
};

// Sizes stated by hand (-1: no opinion), or leaves the object out of its group's layout.
class LayoutElement : public Cloneable<LayoutElement, MonoBehaviour>, public ILayoutElement, public ILayoutIgnorer {
 public:
  LayoutElement() = default;
  bool ignoreLayout() const override { return ignore_; }
  void SetIgnoreLayout(bool v) { ignore_ = v; }
  float minWidth() const override { return v_[0]; }
  void SetMinWidth(float v) { v_[0] = v; }
  float minHeight() const override { return v_[1]; }
  void SetMinHeight(float v) { v_[1] = v; }
  float preferredWidth() const override { return v_[2]; }
  void SetPreferredWidth(float v) { v_[2] = v; }
  float preferredHeight() const override { return v_[3]; }
  void SetPreferredHeight(float v) { v_[3] = v; }
  float flexibleWidth() const override { return v_[4]; }
  void SetFlexibleWidth(float v) { v_[4] = v; }
  float flexibleHeight() const override { return v_[5]; }
  void SetFlexibleHeight(float v) { v_[5] = v; }
  int layoutPriority() const override { return priority_; }
  void SetLayoutPriority(int p) { priority_ = p; }

 private:
  bool ignore_ = false;
  // Slots are minimum, preferred and flexible in turn, each as width then height, so the index is
  // 2 * kind + axis: preferred height is 2 * 1 + 1 = 3. Storing -1 through a setter withdraws that
  // opinion.
  float v_[6] = {-1, -1, -1, -1, -1, -1};
  // One above the interface's default of 0, so a size stated here beats one from a group on the
  // same object. A slot left at -1 has no opinion, and the lower priority is used for it.
  int priority_ = 1;
};

namespace LayoutUtility {
// The axis is 0 for width and 1 for height, as in the two shorthands below.
float GetMinSize(const RectTransform* rect, int axis);
float GetPreferredSize(const RectTransform* rect, int axis);
float GetFlexibleSize(const RectTransform* rect, int axis);
inline float GetPreferredWidth(const RectTransform* r) { return GetPreferredSize(r, 0); }
inline float GetPreferredHeight(const RectTransform* r) { return GetPreferredSize(r, 1); }
}  // namespace LayoutUtility

namespace LayoutRebuilder {
// Lays out `rect` and everything under it now, within the current frame.
void ForceRebuildLayoutImmediate(RectTransform* rect);
// Layout runs every frame anyway; this records `rect` in the run's layout rebuild list (CanvasUpdateRegistry)
// until the next layout pass. Null does nothing.
void MarkLayoutForRebuild(RectTransform* rect);
}  // namespace LayoutRebuilder

}  // namespace engine
