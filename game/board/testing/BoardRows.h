#pragma once
// Tests and benches: a small main island drawn as rows of cells ("." ground, "#" water, otherwise the object id
// standing there), loaded as the map and saved as the board record, so a UIMap builds it as the island does.
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "game/board/DataMap.h"
#include "game/board/MapManager.h"
#include "game/board/PieceManager.h"
#include "game/board/testing/MapTables.h"

namespace board::testing {

struct BoardRows {
  std::vector<std::vector<std::string>> cells;  // [y][x]
  int col = 0;
};

inline BoardRows ParseRows(const std::vector<std::string>& rows) {
  BoardRows b;
  for (const std::string& row : rows) {
    std::istringstream in(row);
    b.cells.emplace_back();
    for (std::string t; in >> t;) b.cells.back().push_back(t);
  }
  b.col = b.cells.empty() ? 0 : static_cast<int>(b.cells[0].size());
  return b;
}

// Loads the rows' land into the map and replaces the board record's pieces with theirs (keyed by grass index,
// the order the board lays its tiles in). Returns the ids that name no piece kind (nothing is saved for them).
inline std::vector<std::string> SeedBoard(const BoardRows& b) {
  std::string grass;
  for (const auto& row : b.cells)
    for (const std::string& t : row) grass += (grass.empty() ? "" : ",") + std::string(t == "#" ? "0" : "1");
  MapManager::Instance()->Init(MapTables(
      {{"Land_00001", "{\"landId\":1,\"row\":" + std::to_string(b.cells.size()) + ",\"col\":" + std::to_string(b.col) +
                          ",\"offsetX\":0,\"offsetY\":0,\"grass\":[" + grass + "]}"},
       {"Areas", "[]"},
       {"SnAreas", "[]"}}));
  DataMapSave& record = DataMap::Instance()->GetDataMap();
  record.pieces = {};
  std::vector<std::string> unknown;
  const std::vector<MapTile*> order = MapManager::Instance()->GroundInGrassOrder();
  int index = 0;
  for (size_t i = 0; i < order.size(); ++i) {
    const std::string& t = b.cells[order[i]->y][order[i]->x];
    if (t == "." || t == "#") continue;
    std::unique_ptr<MergeObject> m = PieceManager::Instance()->MakePieceData(t, CreatePieceSource::Normal, nullptr);
    if (!m) {
      unknown.push_back(t);
      continue;
    }
    ++index;
    record.pieces.Set(index, DataMap::MakeSaveData(index, *m, static_cast<int32_t>(i)));
  }
  record.objectIndex = index;
  return unknown;
}

}  // namespace board::testing
