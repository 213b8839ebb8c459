#pragma once
// The tutorial's hand: it presses on a board cell, drags a see-through copy of the piece there (the ghost piece)
// to the target cell, lets go and starts again, until the step ends. Both stand on the board's world canvas,
// above the tutorial mask and the lifted pieces.
//
//   UIHand* hand = UIHand::Create(startGrass, targetGrass);
//   hand->PlayAnimate();
//   hand->Destory();
#include <optional>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"

namespace engine {
class CanvasGroup;
class GameObject;
class Image;
class Transform;
}  // namespace engine
class UIGrass;

// The ghost piece: a piece picture without a board piece behind it, so no board lookup ever finds it.
class UIGuidePiece : public engine::Cloneable<UIGuidePiece, engine::MonoBehaviour> {
 public:
  static constexpr float kFade = 0.2f;
  static UIGuidePiece* Create(engine::Transform* parent, const std::string& obid, engine::Vector3 pos);
  void UpdateView();
  void Show();
  void Hide();
  void Destory();

  std::string obid;
  engine::Ref<engine::CanvasGroup> canvasGroup;
};

class UIHand : public engine::Cloneable<UIHand, engine::MonoBehaviour> {
 public:
  static constexpr const char* kTemplate = "Prefabs/UI/UIHand";
  static UIHand* Create(UIGrass* startGrass, UIGrass* targetGrass);

  void PlayAnimate();
  void StopAnimate();
  void Show();
  void Hide();
  void Destory();
  bool Animating() const { return sequence.has_value(); }

  engine::Ref<engine::GameObject> uiHand;
  engine::Ref<engine::GameObject> uiHandPress;
  engine::Ref<engine::CanvasGroup> uiCanvasGroup;
  engine::Ref<UIGuidePiece> uiGuidePiece;
  engine::Ref<UIGrass> startGrass, targetGrass;
  engine::Vector3 startPos, endPos;
  std::optional<engine::Sequence> sequence;

 protected:
  void Awake() override;

 private:
  void Press(bool pressed);
};
