#pragma once
// A piece view held across frames by board code, which never names the view's class: reads null once the view is
// destroyed or its object went back to the pool (the pool strips the view component).
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/board/BoardHooks.h"

class UIPiece;

class PieceRef {
 public:
  PieceRef() = default;
  PieceRef(UIPiece* piece)  // NOLINT: a view reads as its handle
      : piece_(piece), life_(piece && BoardHooks::Get().pieceComponent ? BoardHooks::Get().pieceComponent(piece) : nullptr) {}

  UIPiece* get() const { return life_ ? piece_ : nullptr; }
  engine::Component* component() const { return life_.get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const UIPiece* p) const { return get() == p; }
  void reset() {
    piece_ = nullptr;
    life_.reset();
  }

 private:
  UIPiece* piece_ = nullptr;
  engine::Ref<engine::Component> life_;
};
