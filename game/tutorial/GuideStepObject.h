#pragma once
// One row of the tutorial's step tables ("GuideStep", "GuideStep_Boost") and the piece placements of
// "Guide_001". Cells are the designer's origin cells of the main board (column from 1, row from the bottom);
// the float pairs are truncated towards zero when used.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/json/JsonRecord.h"
#include "game/board/RowObjects.h"
#include "game/ports/Tutorial.h"

struct GuideCell {
  float x = 0;
  float y = 0;
  JSON_RECORD(GuideCell, x, y)

  Tutorial::Tile Tile() const { return {static_cast<int>(x), static_cast<int>(y)}; }
  bool IsNone() const { return Tile() == Tutorial::Tile{}; }
  static GuideCell Of(Tutorial::Tile t) { return {static_cast<float>(t.x), static_cast<float>(t.y)}; }
};

struct GuideStepObject {
  int32_t Id = 0;
  int32_t Group = 0;
  std::vector<std::string> PieceList;
  GuideCell HandStartPos;
  GuideCell HandEndPos;
  std::string QuestId;
  std::vector<std::string> ShowModule;
  PieceIdObject PieceId;
  std::string PopupName;
  std::string Content;
  std::vector<std::string> CompleteCondition;
  bool isWaiting = false;
  bool isLockMap = false;
  std::vector<GuideCell> MaskTile;
  std::vector<GuideCell> TileLight;
  JSON_RECORD(GuideStepObject, Id, Group, PieceList, HandStartPos, HandEndPos, QuestId, ShowModule, PieceId,
              PopupName, Content, CompleteCondition, isWaiting, isLockMap, MaskTile, TileLight)

  // Both ends set: the step shows a hand.
  bool HasHand() const { return !HandStartPos.IsNone() && !HandEndPos.IsNone(); }
};

// "Guide_001": object id -> the cells its pieces go to, in order.
using GuidePlacements = std::map<std::string, std::vector<PositionObject>>;
