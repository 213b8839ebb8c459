/*
 * Reduces pointer, selection and interactable flags to one visual state and shows it on the target
 * graphic as a tint or a sprite. Event handlers change a flag and then call ApplyState, which asks
 * currentState for the winner and does nothing if that state is already shown. LateUpdate makes
 * the same call to catch changes that arrive without an event. Button adds a click event that
 * fires only while the control is active and interactable.
 */
#include "engine/ui/Selectable.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

namespace engine {

// Pointer, selection and shown-state flags are not copied, so a clone starts idle and paints
// itself on its first ApplyState.
Selectable::Selectable(const Selectable& o)
    : MonoBehaviour(o),
      interactable_(o.interactable_),
      transition_(o.transition_),
      targetGraphic_(o.targetGraphic_),
      colors_(o.colors_),
      spriteState_(o.spriteState_) {}

void Selectable::OnCloned(const CloneMap& map) { map.Remap(targetGraphic_); }

// Falls back to a graphic on the same object, then remembers the image's sprite. This has to
// precede the first sprite swap, or a state sprite would be stored as the normal one.
void Selectable::Awake() {
  if (!targetGraphic_ && gameObject()) targetGraphic_ = gameObject()->GetComponent<Graphic>();
  if (Image* img = image()) normalSprite_ = img->sprite();
}

void Selectable::OnEnable() { ApplyState(true); }

// The pointer flags are cleared so that a stale hover or press does not show after enabling again;
// selected_ is left to the select and deselect events.
void Selectable::OnDisable() {
  pointerInside_ = pointerDown_ = false;
  ApplyState(true);
}

// A canvas group above can change without calling this control, so the state is polled each frame.
void Selectable::LateUpdate() { ApplyState(false); }

void Selectable::SetInteractable(bool v) {
  if (interactable_ == v) return;
  interactable_ = v;
  if (!v) {
    // Ends a press in progress and gives up selection if this object holds it. pointerInside_
    // stays, so switching back on under the pointer highlights at once.
    pointerDown_ = false;
    if (EventSystem* es = EventSystem::current(); es && es->currentSelectedGameObject() == gameObject())
      es->SetSelectedGameObject(nullptr);
  }
  ApplyState(false);
}

bool Selectable::IsInteractable() const {
  return interactable_ && CanvasGroup::EffectiveInteractable(gameObject());
}

Image* Selectable::image() const { return dynamic_cast<Image*>(targetGraphic_.get()); }

// The order of tests is the priority: after a click with the pointer still over the control, it
// shows Selected, not Highlighted.
Selectable::State Selectable::currentState() const {
  if (!IsInteractable()) return State::Disabled;
  if (pointerDown_) return State::Pressed;
  if (selected_) return State::Selected;
  if (pointerInside_) return State::Highlighted;
  return State::Normal;
}

void Selectable::ApplyState(bool instant) {
  State s = currentState();
  // shownOnce_ forces the first paint, since shown_ already starts as Normal. New colours or
  // sprites appear at the next state change.
  if (shownOnce_ && s == shown_) return;
  shown_ = s;
  shownOnce_ = true;
  Graphic* g = targetGraphic_.get();
  if (!g) return;
  switch (transition_) {
    case Transition::ColorTint: {
      const ColorBlock& c = colors_;
      Color target = s == State::Disabled      ? c.disabledColor
                     : s == State::Pressed     ? c.pressedColor
                     : s == State::Selected    ? c.selectedColor
                     : s == State::Highlighted ? c.highlightedColor
                                               : c.normalColor;
      g->CrossFadeColor(target * c.colorMultiplier, instant ? 0.0f : c.fadeDuration, true, true);
      break;
    }
    case Transition::SpriteSwap: {
      Image* img = image();
      if (!img) break;
      const SpriteState& ss = spriteState_;
      std::shared_ptr<Sprite> sp = s == State::Disabled      ? ss.disabledSprite
                                   : s == State::Pressed     ? ss.pressedSprite
                                   : s == State::Selected    ? ss.selectedSprite
                                   : s == State::Highlighted ? ss.highlightedSprite
                                                             : nullptr;
      // Normal, and any state without its own sprite, returns to the sprite remembered in Awake.
      img->SetSprite(sp ? sp : normalSprite_);
      break;
    }
    default:
      break;
  }
}

void Selectable::Select() {
  if (EventSystem* es = EventSystem::current()) es->SetSelectedGameObject(gameObject());
}

void Selectable::OnPointerDown(PointerEventData&) {
  if (!IsInteractable()) return;
  // Set before Select, so that a repaint caused by the selection already sees the press.
  pointerDown_ = true;
  Select();
  ApplyState(false);
}

// There is no interactable test here: a release must clear the flag even if the control was
// switched off during the press.
void Selectable::OnPointerUp(PointerEventData&) {
  pointerDown_ = false;
  ApplyState(false);
}

void Selectable::OnPointerEnter(PointerEventData&) {
  pointerInside_ = true;
  ApplyState(false);
}

void Selectable::OnPointerExit(PointerEventData&) {
  pointerInside_ = false;
  ApplyState(false);
}

void Selectable::OnSelect(BaseEventData&) {
  selected_ = true;
  ApplyState(false);
}

void Selectable::OnDeselect(BaseEventData&) {
  selected_ = false;
  ApplyState(false);
}

void Button::Press() {
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  onClick_.Invoke();
}

void Button::OnPointerClick(PointerEventData&) { Press(); }

}  // namespace engine
