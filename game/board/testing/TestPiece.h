#pragma once
// Tests: board pieces with no view behind them, and the piece views' port that makes them, so the board runs
// its own steps on plain scene objects. A test that needs a view's answer (a castle that takes a building, a
// red worker's target) derives from TestPiece and has the port make its kind.
//
//   TestPieceViews& views = TestPieceViews::Install(made);
//   views.make = [](engine::GameObject* go) -> TestPiece* { return go->AddComponent<CastleThatEats>(); };
#include <deque>
#include <functional>
#include <vector>
#include <memory>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/board/BoardPiece.h"
#include "game/ports/PieceViews.h"
#include "game/ports/Port.h"

namespace board::testing {

// Counts its set-ups and merge reactions, keeps the tile it jumped in from, and gives the red-worker answers a
// test sets.
class TestPiece : public BoardPiece {
 public:
  UIGrass* start = nullptr;
  int inits = 0, merges = 0;
  bool usingRedWorker = false, canUseRedWorker = false;
  void Init() override { ++inits; }
  void MergeOperation() override { ++merges; }
  bool IsUsingRedWorker() const override { return usingRedWorker; }
  bool CanUseRedWorker() const override { return canUseRedWorker; }
};

// One object per piece named "Piece <obid>" under the request's parent, at its position, holding its model. A
// released piece keeps its object (the test may still read it); `made` lists every piece in making order.
class TestPieceViews final : public PieceViews::Absent {
 public:
  explicit TestPieceViews(std::deque<TestPiece*>& made) : made_(made) {}

  // Installs a new one for the running App and returns it.
  static TestPieceViews& Install(std::deque<TestPiece*>& made) {
    auto views = std::make_unique<TestPieceViews>(made);
    TestPieceViews& out = *views;
    ports::Install<PieceViews>(std::move(views));
    return out;
  }

  void CreateView(PieceViewRequest& r) override {
    if (!r.data || (refuse && refuse(*r.data))) return;
    engine::GameObject* go = engine::GameObject::Create("Piece " + r.data->obid);
    if (r.parent) go->transform()->SetParent(r.parent, false);
    go->transform()->SetPosition(r.position);
    TestPiece* piece = make ? make(go) : go->AddComponent<TestPiece>();
    piece->ownedData = std::move(r.data);
    piece->data = piece->ownedData.get();
    piece->start = r.start;
    made_.push_back(piece);
    r.view = piece;
  }

  // Views handed back, as a pool would take them.
  void ReleaseView(engine::GameObject& view) override { released.push_back(&view); }
  std::vector<engine::GameObject*> released;

  // The kind of piece to add to a new object; a plain TestPiece when empty.
  std::function<TestPiece*(engine::GameObject*)> make;
  // Models it makes no view for, as a port that cannot.
  std::function<bool(const MergeObject&)> refuse;

 private:
  std::deque<TestPiece*>& made_;
};

}  // namespace board::testing
