#pragma once
// A mergeable ornament: the base view, with its sprite set when it is placed.
#include "game/pieceviews/UIPiece.h"

class UIDecoration : public UIPiece {
 public:
  static UIDecoration* Create(engine::Transform* parent, MergeObject* data, engine::Vector3 position) {
    return CreateKind<UIDecoration>(parent, data, position, kTemplateKey, false);
  }
  void Init() override {
    UIPiece::Init();
    UpdateView();
  }
};
