#pragma once
// What the board and the piece pool ask of the piece views: making a piece's view, taking it back, and the
// figures the board's build makes. While the piece views are not in the game the board stands without views
// (a piece's model is freed at once) and the pool takes nothing off what it keeps.
//
// The library's own entry points are the functions of namespace `pieceviews` (game/pieceviews/PieceViews.h).
#include <cstdint>

namespace engine {
class Component;
class GameObject;
}  // namespace engine
struct PieceViewRequest;

class PieceViews {
 public:
  class Absent;
  virtual ~PieceViews() = default;

  // Asked by the board.
  // Makes and places the view of one piece, taking the request's model, and hands it back in the request's
  // `view`; that stays null when it makes none (the model then goes with the request). The board links the view
  // to its tile and then calls its Init.
  virtual void CreateView(PieceViewRequest& request) = 0;
  // A view's object leaving the board goes back to its pool.
  virtual void ReleaseView(engine::GameObject& view) = 0;
  // The board's build: one cached figure per character that has none yet, before the pieces are restored; the
  // draggable loot ship of a saved ship index.
  virtual void PreloadCharacterPieces() = 0;
  virtual void CreateShip(int32_t shipIndex) = 0;

  // Asked by the piece pool.
  // Whether a component is a piece view (a pooled object loses them; the next user adds its own).
  virtual bool IsPieceView(const engine::Component& component) = 0;
};

class PieceViews::Absent : public PieceViews {
 public:
  void CreateView(PieceViewRequest&) override {}
  void ReleaseView(engine::GameObject&) override {}
  void PreloadCharacterPieces() override {}
  void CreateShip(int32_t) override {}
  bool IsPieceView(const engine::Component&) override { return false; }
};
