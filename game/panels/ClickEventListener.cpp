/*
 * Forwards pointer events to stored callbacks and turns a press into one call per frame.
 * OnPointerDown keeps the event record together with its event system, and Update reads that
 * record until a release, a drop or the loss of the event system ends the press.
 */
#include "game/panels/ClickEventListener.h"

namespace {

void Run(const ClickEventListener::Handler& handler, engine::PointerEventData& record) {
  if (handler) handler(record);
}

}  // namespace

ClickEventListener* ClickEventListener::Get(engine::GameObject* obj) {
  return obj ? obj->GetOrAddComponent<ClickEventListener>() : nullptr;
}

void ClickEventListener::OnPointerClick(engine::PointerEventData& eventData) {
  Run(eventData.clickCount == 2 ? mDoubleClickedHandler : mClickedHandler, eventData);
}

void ClickEventListener::OnPointerDown(engine::PointerEventData& eventData) {
  mHeldEventData = &eventData;
  heldSystem_ = eventData.eventSystem();
  mIsPressed = true;
  Run(mOnPointerDownHandler, eventData);
}

void ClickEventListener::OnPointerUp(engine::PointerEventData& eventData) {
  // The press is cleared before the callback runs, so the callback sees IsPressd() as false and
  // may start from a clean state.
  ReleaseHeld();
  mIsPressed = false;
  Run(mOnPointerUpHandler, eventData);
}

void ClickEventListener::OnBeginDrag(engine::PointerEventData& eventData) { Run(mOnBeginDragHandler, eventData); }
void ClickEventListener::OnEndDrag(engine::PointerEventData& eventData) { Run(mOnEndDragHandler, eventData); }
void ClickEventListener::OnDrag(engine::PointerEventData& eventData) { Run(mOnDragHandler, eventData); }

engine::PointerEventData* ClickEventListener::HeldRecord() const {
  // A record whose event system has gone went with it.
  return mHeldEventData && heldSystem_ ? mHeldEventData : nullptr;
}

void ClickEventListener::ReleaseHeld() {
  mHeldEventData = nullptr;
  heldSystem_.reset();
}

void ClickEventListener::Update() {
  if (!mIsPressed) return;
  engine::PointerEventData* held = HeldRecord();
  if (!held) {  // its event system is gone, and the press with it
    mIsPressed = false;
    ReleaseHeld();
    return;
  }
  // A press that hovers nothing or has no selected object ends here: the up callback runs first,
  // with IsPressd() still true, then one last held call, and only then is the record let go.
  const bool dropped = (held->hovered().empty() || !held->selectedObject());
  if (dropped) {
    Run(mOnPointerUpHandler, *held);
    mIsPressed = false;
  }
  Run(mOnPointerPressedHandler, *held);
  if (dropped) ReleaseHeld();
}
