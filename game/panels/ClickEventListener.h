#pragma once
// Hands an object's pointer notifications to callbacks set in code: click, double click (a click whose count is
// exactly 2), down, up, held (every frame while pressed), begin drag, drag, end drag. One callback per kind; an
// empty one switches that kind off. No sound, no panel test.
//
//   ClickEventListener::Get(shovel)->SetBeginDragHandler([](engine::PointerEventData& e) { ... });
#include <functional>

#include "engine/core/MonoBehaviour.h"
#include "engine/ui/EventSystem.h"

class ClickEventListener : public engine::MonoBehaviour,
                           public engine::IPointerClickHandler,
                           public engine::IPointerDownHandler,
                           public engine::IPointerUpHandler,
                           public engine::IBeginDragHandler,
                           public engine::IEndDragHandler,
                           public engine::IDragHandler {
 public:
  using Handler = std::function<void(engine::PointerEventData&)>;

  // The listener of `obj`, added when it has none. Null for a null object.
  static ClickEventListener* Get(engine::GameObject* obj);

  void SetClickEventHandler(Handler handler) { mClickedHandler = std::move(handler); }
  void SetDoubleClickEventHandler(Handler handler) { mDoubleClickedHandler = std::move(handler); }
  void SetPointerDownHandler(Handler handler) { mOnPointerDownHandler = std::move(handler); }
  void SetPointerUpHandler(Handler handler) { mOnPointerUpHandler = std::move(handler); }
  void SetPointerPressedHandler(Handler handler) { mOnPointerPressedHandler = std::move(handler); }
  void SetBeginDragHandler(Handler handler) { mOnBeginDragHandler = std::move(handler); }
  void SetEndDragHandler(Handler handler) { mOnEndDragHandler = std::move(handler); }
  void SetDragHandler(Handler handler) { mOnDragHandler = std::move(handler); }

  bool IsPressd() const { return mIsPressed; }

  void OnPointerClick(engine::PointerEventData& eventData) override;
  void OnPointerDown(engine::PointerEventData& eventData) override;
  void OnPointerUp(engine::PointerEventData& eventData) override;
  void OnBeginDrag(engine::PointerEventData& eventData) override;
  void OnEndDrag(engine::PointerEventData& eventData) override;
  void OnDrag(engine::PointerEventData& eventData) override;

 protected:
  void Update() override;

 private:
  // The held record belongs to its event system, which keeps it for as long as it lives.
  engine::PointerEventData* HeldRecord() const;
  void ReleaseHeld();

  Handler mClickedHandler, mDoubleClickedHandler, mOnPointerDownHandler, mOnPointerUpHandler,
      mOnPointerPressedHandler, mOnBeginDragHandler, mOnEndDragHandler, mOnDragHandler;
  bool mIsPressed = false;
  engine::PointerEventData* mHeldEventData = nullptr;
  engine::Ref<engine::EventSystem> heldSystem_;
};
