#pragma once
// Tests: the game's piece views, each also writing down what the board asks of it ("open A1", "close A1",
// "tap A1", "begin A1", "end A1", "long A1", "build tips A1", "loot tips A1"), through a piece-views port installed over the game's. Every piece
// is a plain piece view; a long press opens whatever `longTouchPanel` makes (none when empty); with
// `takesRedWorkers` a target takes a red worker and with `eatsBuildings` a castle takes a building in (each pair
// noted as target, piece), where the game's views do not yet.
//
//   RecordingViews& views = RecordingViews::Install();
//   ... EXPECT_EQ(views.calls, (std::vector<std::string>{"open A1", "tap A1"}));
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/board/BoardPiece.h"
#include "game/panels/PiecePool.h"
#include "game/pieceviews/PieceViews.h"
#include "game/pieceviews/UIPiece.h"
#include "game/ports/PieceViews.h"
#include "game/ports/Port.h"

class RecordingViews;

class RecordingPiece final : public UIPiece {
 public:
  RecordingViews* views = nullptr;
  void OpenOperation() override;
  void CloseOperation() override;
  void OpenUI() override;
  void BeginDrag() override;
  void EndDrag() override;
  engine::GameObject* OpenLongTouchPanel() override;
  bool ProcessRedGnomesTime(BoardPiece& redWorker) override;
  bool CastleEatBuilding(BoardPiece& building) override;
  void ShowBuildingTips() override;
  void LootsTipsAnimation() override;

 private:
  void Note(const char* what);
};

class RecordingViews final : public PieceViews {
 public:
  // Installs a new one for the running App (after the piece views' Init) and returns it.
  static RecordingViews& Install() {
    auto made = std::make_unique<RecordingViews>();
    RecordingViews& out = *made;
    ports::Install<PieceViews>(std::move(made));
    return out;
  }

  std::vector<std::string> calls;
  std::function<engine::GameObject*()> longTouchPanel;
  bool takesRedWorkers = false, eatsBuildings = false;
  std::vector<std::pair<BoardPiece*, BoardPiece*>> worked, eaten;

  void CreateView(PieceViewRequest& request) override {
    request.view = ::pieceviews::CreatePieceView(request, [this](engine::Transform* parent, MergeObject* model,
                                                                 engine::Vector3 position) -> UIPiece* {
      auto* view = UIPiece::CreateKind<RecordingPiece>(parent, model, position, UIPiece::kTemplateKey);
      view->views = this;
      return view;
    });
  }
  void ReleaseView(engine::GameObject& view) override { PiecePool::Instance()->PushPiece(view.name(), &view); }
  void PreloadCharacterPieces() override {}
  void CreateShip(int32_t) override {}
  bool IsPieceView(const engine::Component& c) override { return dynamic_cast<const UIPiece*>(&c) != nullptr; }
};

inline void RecordingPiece::Note(const char* what) { views->calls.push_back(std::string(what) + " " + obid); }
inline void RecordingPiece::OpenOperation() {
  Note("open");
  UIPiece::OpenOperation();
}
inline void RecordingPiece::CloseOperation() {
  Note("close");
  UIPiece::CloseOperation();
}
inline void RecordingPiece::OpenUI() {
  Note("tap");
  UIPiece::OpenUI();
}
inline void RecordingPiece::BeginDrag() {
  Note("begin");
  UIPiece::BeginDrag();
}
inline void RecordingPiece::EndDrag() {
  Note("end");
  UIPiece::EndDrag();
}
inline engine::GameObject* RecordingPiece::OpenLongTouchPanel() {
  Note("long");
  return views->longTouchPanel ? views->longTouchPanel() : nullptr;
}
inline void RecordingPiece::ShowBuildingTips() {
  Note("build tips");
  UIPiece::ShowBuildingTips();
}
inline void RecordingPiece::LootsTipsAnimation() {
  Note("loot tips");
  UIPiece::LootsTipsAnimation();
}
inline bool RecordingPiece::ProcessRedGnomesTime(BoardPiece& redWorker) {
  if (!views->takesRedWorkers) return UIPiece::ProcessRedGnomesTime(redWorker);
  views->worked.emplace_back(this, &redWorker);
  return true;
}
inline bool RecordingPiece::CastleEatBuilding(BoardPiece& building) {
  if (!views->eatsBuildings) return UIPiece::CastleEatBuilding(building);
  views->eaten.emplace_back(this, &building);
  return true;
}
