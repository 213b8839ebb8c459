#pragma once
// Base of the controls: interactable (also switched off by a canvas group above that is not interactable),
// a transition of its target graphic between normal, highlighted, pressed, selected and disabled (colour tint or
// sprite swap), and selection by the event system on press.
#include <memory>

#include "engine/render/Texture.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UIEvent.h"

namespace engine {

struct ColorBlock {
  Color normalColor = Color::white();
  Color highlightedColor = Color::FromBytes(245, 245, 245);
  Color pressedColor = Color::FromBytes(200, 200, 200);
  Color selectedColor = Color::FromBytes(245, 245, 245);
  Color disabledColor = Color::FromBytes(200, 200, 200, 128);
  float colorMultiplier = 1;
  float fadeDuration = 0.1f;
};

struct SpriteState {
  std::shared_ptr<Sprite> highlightedSprite, pressedSprite, selectedSprite, disabledSprite;
};

class Image;

class Selectable : public MonoBehaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
 public:
  enum class Transition { None, ColorTint, SpriteSwap, Animation };
  enum class State { Normal, Highlighted, Pressed, Selected, Disabled };

  bool interactable() const { return interactable_; }
  void SetInteractable(bool v);
  // Interactable here and in every canvas group above.
  bool IsInteractable() const;
  Transition transition() const { return transition_; }
  void SetTransition(Transition t) { transition_ = t; }
  Graphic* targetGraphic() const { return targetGraphic_.get(); }
  void SetTargetGraphic(Graphic* g) { targetGraphic_ = g; }
  const ColorBlock& colors() const { return colors_; }
  void SetColors(const ColorBlock& c) { colors_ = c; }
  const SpriteState& spriteState() const { return spriteState_; }
  void SetSpriteState(SpriteState s) { spriteState_ = std::move(s); }
  Image* image() const;
  State currentState() const;
  bool isPointerInside() const { return pointerInside_; }
  bool isPointerDown() const { return pointerDown_; }
  void Select();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;
  void OnPointerDown(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;
  void OnPointerEnter(PointerEventData& e) override;
  void OnPointerExit(PointerEventData& e) override;
  void OnSelect(BaseEventData& e) override;
  void OnDeselect(BaseEventData& e) override;

 protected:
  Selectable() = default;
  Selectable(const Selectable& o);
  void OnCloned(const CloneMap& map) override;
  void ApplyState(bool instant);

 private:
  bool interactable_ = true;
  Transition transition_ = Transition::ColorTint;
  Ref<Graphic> targetGraphic_;
  ColorBlock colors_;
  SpriteState spriteState_;
  std::shared_ptr<Sprite> normalSprite_;
  bool pointerInside_ = false, pointerDown_ = false, selected_ = false;
  State shown_ = State::Normal;
  bool shownOnce_ = false;
};

class Button : public Cloneable<Button, Selectable>, public IPointerClickHandler {
 public:
  Button() = default;
  UIEvent<>& onClick() { return onClick_; }
  // A click from code (also what a pointer click does when interactable).
  void Press();
  void OnPointerClick(PointerEventData& e) override;

 private:
  UIEvent<> onClick_;
};

}  // namespace engine
