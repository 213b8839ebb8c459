#pragma once
// The bubble over a piece that holds loot, with the icon of the first loot; red while the board has no free
// cell. Not pooled: each opening makes one from "Prefabs/UI/UILootTips", each closing destroys it after its
// "out" clip. A tap on it is a tap on the piece.
#include <string_view>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Object.h"

namespace engine {
class Animator;
class GameObject;
class Image;
}  // namespace engine
class UIPiece;

class UILootTipsBase : public engine::Cloneable<UILootTipsBase, engine::MonoBehaviour> {
 public:
  engine::Ref<engine::Image> uiIcon;
  engine::Ref<engine::Image> uiRedIcon;
  engine::Ref<engine::GameObject> uiRed;
  engine::Ref<engine::GameObject> uiNormal;
  engine::Ref<engine::GameObject> uiWait;
  engine::Ref<engine::GameObject> uiRedPoint;
  engine::Ref<engine::GameObject> uiGreenPoint;

  void OnCloned(const engine::CloneMap& map) override;
};

class UILootTips : public engine::MonoBehaviour {
 public:
  static constexpr const char* kTemplate = "Prefabs/UI/UILootTips";

  engine::Ref<UILootTipsBase> uILootTipsBase;
  engine::Ref<UIPiece> uIpiece;
  engine::Ref<engine::Animator> animator;

  // A new bubble on the board canvas, shown for `piece` when it is given; null (logged) without the template.
  static UILootTips* Create(UIPiece* piece);
  void Show(UIPiece* piece);
  virtual void SetPosition(UIPiece* piece);
  virtual void Hide();
  void ShowFull();
  // The sprite of `spriteName`, placed by its icon row; without a row the sprite keeps its size and an error
  // is logged.
  void SetImageIcon(engine::Image* image, std::string_view spriteName);

  void Awake() override;

 private:
  void OnTap();
};
