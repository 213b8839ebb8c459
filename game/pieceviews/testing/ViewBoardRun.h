#pragma once
// Tests: a small main board with real tile and piece views. The map is drawn as rows of cells ("." ground, "#"
// water, otherwise an object id standing there), saved as the board record and built by a UIMap the way the
// island builds it, over the piece-view run.
//
//   ViewBoardRun board({"PR_A2 PR_A2 .", ".     PR_A2 ."});
//   UIGrass* g = board.At(1, 0);
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/board/DataMap.h"
#include "game/board/UIGrass.h"
#include "game/board/UIMap.h"
#include "game/board/testing/BoardRows.h"
#include "game/pieceviews/testing/PieceViewRun.h"
#include "game/pieceviews/testing/TestDataFolder.h"

struct ViewBoardRun {
  // `beforeBuild` runs once the piece views are in, before the board makes its pieces (a test's own views).
  explicit ViewBoardRun(const std::vector<std::string>& rows, const std::function<void()>& beforeBuild = nullptr)
      : rows_(board::testing::ParseRows(rows)) {
    EXPECT_EQ(board::testing::SeedBoard(rows_), std::vector<std::string>{}) << "ids of no piece kind";
    if (beforeBuild) beforeBuild();
    map = engine::GameObject::Create("UIMap")->AddComponent<UIMap>();
    for (int i = 0; i < 10 && !map->built(); ++i) fx.run.app.Step();
    EXPECT_TRUE(map->built());
  }

  UIGrass* At(int x, int y) const { return map->GetGrassByXY(x, y); }
  UIPiece* PieceAt(int x, int y) const { return dynamic_cast<UIPiece*>(map->GetPieceByGrass(At(x, y))); }
  // The object id on a tile, "" when none.
  std::string IdAt(int x, int y) const {
    UIPiece* p = PieceAt(x, y);
    return p ? p->obid : std::string();
  }
  // The board drawn back as rows, as the constructor reads them.
  std::vector<std::string> Rows() const {
    std::vector<std::string> out;
    for (size_t y = 0; y < rows_.cells.size(); ++y) {
      std::string line;
      for (int x = 0; x < rows_.col; ++x) {
        const int yi = static_cast<int>(y);
        const std::string id = At(x, yi) ? IdAt(x, yi) : "#";
        line += (x ? " " : "") + (id.empty() ? std::string(".") : id);
      }
      out.push_back(line);
    }
    return out;
  }
  void RunFor(float seconds) { fx.run.app.RunFor(seconds); }

  TestDataFolder folder;
  PieceViewRun fx;
  UIMap* map = nullptr;

 private:
  board::testing::BoardRows rows_;
};
