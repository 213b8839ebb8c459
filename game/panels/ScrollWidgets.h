#pragma once
// Scroll views that share drags by direction: CustomScrollRect hands a drag that starts across its own axis to
// the nearest outer CustomScrollRect; UIScrollViewLayers splits each drag step between its own view and another
// by the step's angle; VerticalScrollControl hides the contents of the rows of a long list that are out of view.
#include "engine/routines/Routine.h"
#include "engine/ui/ScrollRect.h"

enum class ScrollDirection { Horizontal, Vertical };

// Which way a drag goes by its first movement; a tie counts as vertical.
ScrollDirection DragDirectionOf(engine::Vector2 delta);

// The angle in degrees between a drag step and straight up, in single precision; 0 for no movement.
float DragAngleFromUp(engine::Vector2 delta);

// Sideways strictly between 45° and 135°: exactly 45°, 135° and no movement go the other way.
bool IsSidewaysDrag(engine::Vector2 delta);

class CustomScrollRect : public engine::Cloneable<CustomScrollRect, engine::ScrollRect> {
 public:
  void Start() override;
  void OnBeginDrag(engine::PointerEventData& e) override;
  void OnDrag(engine::PointerEventData& e) override;
  void OnEndDrag(engine::PointerEventData& e) override;
  void OnScroll(engine::PointerEventData& e) override;

  CustomScrollRect* m_Parent = nullptr;  // a template may preset it for a view without a parent transform
  ScrollDirection direction() const { return _direction; }

 private:
  bool HandsOn() const { return m_Parent && _direction != _beginDragDirection; }

  ScrollDirection _direction = ScrollDirection::Vertical;
  ScrollDirection _beginDragDirection = ScrollDirection::Vertical;
};

class UIScrollViewLayers : public engine::Cloneable<UIScrollViewLayers, engine::MonoBehaviour>,
                           public engine::IBeginDragHandler,
                           public engine::IDragHandler,
                           public engine::IEndDragHandler {
 public:
  void Init(engine::ScrollRect* parentScroll) { anotherScrollRect = parentScroll; }
  void Awake() override;
  void OnBeginDrag(engine::PointerEventData& e) override;
  void OnDrag(engine::PointerEventData& e) override;
  void OnEndDrag(engine::PointerEventData& e) override;

  bool isHorizontal = false;
  engine::ScrollRect* anotherScrollRect = nullptr;

 private:
  engine::ScrollRect* thisScrollRect = nullptr;
};

// The rows the visibility pass treats as visible: the rows that fit the window, plus one above and one below.
// A zero or negative row pitch shows every one of `rowCount` rows.
int VisibleRowCapacity(float viewHeight, float rowHeight, float spacing, int rowCount);

class VerticalScrollControl : public engine::Cloneable<VerticalScrollControl, engine::MonoBehaviour> {
 public:
  void Awake() override;
  // Restarts the visibility pass from the first row; shaped as the scroll view's value-changed listener.
  void SetItemsVisible(engine::Vector2 pos);

  engine::ScrollRect* mScrollRect = nullptr;
  bool addVisibleListener = false;
  engine::RectTransform* viewPort = nullptr;
  engine::RectTransform* itemsParent = nullptr;
  float verticalItemHeight = 0;
  float VerticalItemSpacing = 0;

  int canShowVerticalItemNum() const { return canShowVerticalItemNum_; }

 private:
  engine::Routine VisibilityPass();

  int canShowVerticalItemNum_ = 0;
  bool everyRow_ = false;  // the pitch was not positive: the pass shows every row
  engine::RoutineHandle pass_{};
};
