/*
 * Two controls that keep a number and place rects to match it. In both classes the value setters
 * go through the private Set(v, notify), and the pair SetValue and SetValueWithoutNotify differ
 * only in that flag. Setters that change the limits or the stepping store the new setting first
 * and then pass the current value through Set again, quietly. Setters for direction and rects
 * leave the value alone and only call UpdateVisuals. Pointer events reach both through the
 * overridden handlers.
 */
#pragma once
// A value picked by dragging a handle or pressing along a track (Slider), and the bar beside a scroll view
// (Scrollbar: value 0..1 and a handle size).
#include "engine/ui/Selectable.h"

namespace engine {

// Shared by both controls, and each starts out as LeftToRight.
enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Cloneable<Slider, Selectable>, public IDragHandler, public IInitializePotentialDragHandler {
 public:
  Slider() = default;
  Slider(const Slider& o);

  float minValue() const { return min_; }
  // The new bound is stored before Set runs, so the old value is judged against the new range. The
  // false keeps listeners silent even if the value has to move; a caller that needs them told must
  // do so itself.
  void SetMinValue(float v) { min_ = v; Set(value_, false); }
  float maxValue() const { return max_; }
  void SetMaxValue(float v) { max_ = v; Set(value_, false); }
  bool wholeNumbers() const { return whole_; }
  void SetWholeNumbers(bool v) { whole_ = v; Set(value_, false); }
  float value() const { return value_; }
  void SetValue(float v) { Set(v, true); }
  void SetValueWithoutNotify(float v) { Set(v, false); }
  float normalizedValue() const;
  void SetNormalizedValue(float n);
  SliderDirection direction() const { return direction_; }
  // Turning the control round changes only where things are drawn: value_ keeps its number and no
  // event is raised.
  void SetDirection(SliderDirection d) { direction_ = d; UpdateVisuals(); }
  // Stretched from the track's start to the value.
  RectTransform* fillRect() const { return fill_.get(); }
  void SetFillRect(RectTransform* r) { fill_ = r; UpdateVisuals(); }
  // Anchored at the value.
  RectTransform* handleRect() const { return handle_.get(); }
  void SetHandleRect(RectTransform* r) { handle_ = r; UpdateVisuals(); }
  UIEvent<float>& onValueChanged() { return onValueChanged_; }

  void OnPointerDown(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  // Clearing the threshold lets a drag begin with the first movement, so small adjustments are not
  // swallowed.
  void OnInitializePotentialDrag(PointerEventData& e) override { e.useDragThreshold = false; }
  void OnEnable() override;

 protected:
  void OnCloned(const CloneMap& map) override;

 private:
  void Set(float v, bool notify);
  void UpdateVisuals();
  void UpdateDrag(const PointerEventData& e);
  int axis() const;
  bool reversed() const;

  float min_ = 0, max_ = 1, value_ = 0;
  bool whole_ = false;
  SliderDirection direction_ = SliderDirection::LeftToRight;
  // A Ref tests empty once its object is destroyed, so the getters can return null and callers
  // have to check.
  Ref<RectTransform> fill_, handle_;
  UIEvent<float> onValueChanged_;
};

class Scrollbar : public Cloneable<Scrollbar, Selectable>,
                  public IBeginDragHandler,
                  public IDragHandler,
                  public IInitializePotentialDragHandler {
 public:
  Scrollbar() = default;
  Scrollbar(const Scrollbar& o);

  float value() const { return value_; }
  void SetValue(float v) { Set(v, true); }
  void SetValueWithoutNotify(float v) { Set(v, false); }
  // The handle's share of the track, 0..1.
  float size() const { return size_; }
  void SetSize(float s);
  // 0: continuous; otherwise the value snaps to this many steps.
  int numberOfSteps() const { return steps_; }
  // The count is stored before the current value goes through Set again, so the value is brought
  // onto the new steps at once, without an event.
  void SetNumberOfSteps(int n) { steps_ = n; Set(value_, false); }
  SliderDirection direction() const { return direction_; }
  void SetDirection(SliderDirection d) { direction_ = d; UpdateVisuals(); }
  RectTransform* handleRect() const { return handle_.get(); }
  void SetHandleRect(RectTransform* r) { handle_ = r; UpdateVisuals(); }
  UIEvent<float>& onValueChanged() { return onValueChanged_; }

  void OnPointerDown(PointerEventData& e) override;
  void OnBeginDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnInitializePotentialDrag(PointerEventData& e) override { e.useDragThreshold = false; }
  void OnEnable() override;

 protected:
  void OnCloned(const CloneMap& map) override;

 private:
  void Set(float v, bool notify);
  void UpdateVisuals();
  int axis() const;
  bool reversed() const;

  float value_ = 0, size_ = 0.2f;
  int steps_ = 0;
  SliderDirection direction_ = SliderDirection::LeftToRight;
  Ref<RectTransform> handle_;
  Vector2 grabOffset_;
  UIEvent<float> onValueChanged_;
};

}  // namespace engine
