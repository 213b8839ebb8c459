// Which pieces of some kind are in play: one walk of the piece map per query, in its slot order, so a 2x2 piece
// (one entry per tile it covers) is listed once per entry.
#include <string>

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "game/board/BoardPiece.h"
#include "game/board/MapTile.h"
#include "game/board/MergeObject.h"
#include "game/board/UIControl.h"
#include "game/board/UIGrass.h"
#include "game/board/UIMap.h"
#include "game/ports/Orders.h"
#include "game/ports/Port.h"

namespace {

using K = Define::PieceType;

// CharactersWhere leaves this id out, so the character queries do not list such pieces.
constexpr const char* kWorker = "Worker1";

bool Clear(const UIGrass* g) { return g && g->data && g->data->fogStatus() == 0; }
bool ClearAndReachable(const UIGrass* g) { return Clear(g) && g->IsAvailable(); }

}  // namespace

// The tile comes from the piece, not from `grassIndex`, so all entries of a 2x2 piece share one
// tile. The index is merely carried along, which is why the castle queries can pass -1.
UIMap::PieceEntry UIMap::EntryOf(int grassIndex, BoardPiece* piece) const {
  PieceEntry e;
  e.piece = piece;
  e.grassIndex = grassIndex;
  e.data = BoardPiece::DataOf(piece);
  e.tile = GetGrassByIndex(GetGrassIndexByPiece(piece));
  return e;
}

// Entries without a model or a tile are dropped before `keep` is asked, so the filters may use
// both without a null check.
std::vector<BoardPiece*> UIMap::PiecesWhere(const std::function<bool(const PieceEntry&)>& keep) const {
  std::vector<BoardPiece*> out;
  for (const auto& [index, piece] : grassPieceMap) {
    const PieceEntry e = EntryOf(index, piece);
    if (e.data && e.tile && keep(e)) out.push_back(piece);
  }
  return out;
}

engine::Vector3 UIMap::PieceWorldPosition(BoardPiece* piece) const {
  if (piece) return piece->transform()->position();
  const UIGrass* g = GetGrassByIndex(GetGrassIndexByPiece(piece));
  if (!g) return {};
  const UIGame* game = BoardScene::Get().game.get();
  return game ? game->FixGrassPosForPiece(g->transform()->position()) : g->transform()->position();
}

// Tests a single point, the piece's position, with the screen edges included: on a screen 1080
// wide, x 1080 counts and 1081 does not. Without a camera nothing is on screen, and the queries
// that use this find no pieces.
bool UIMap::IsOnScreen(BoardPiece* piece) const {
  if (!gameCamera) return false;
  const engine::Vector3 s = gameCamera->WorldToScreenPoint(PieceWorldPosition(piece));
  return s.x >= 0 && s.y >= 0 && s.x <= static_cast<float>(engine::Screen::width()) &&
         s.y <= static_cast<float>(engine::Screen::height());
}

std::vector<BoardPiece*> UIMap::PiecesOfKind(Define::PieceType kind, bool reachable) const {
  return PiecesWhere([&](const PieceEntry& e) {
    // Two separate flags are asked here: the tile's IsAvailable() only when `reachable` is set,
    // and the model's own IsAvailable in both cases.
    return e.data->GetDataType() == kind && (reachable ? ClearAndReachable(e.tile) : Clear(e.tile)) &&
           e.data->IsAvailable;
  });
}

std::vector<BoardPiece*> UIMap::GetAllPiecesByObid(const std::string& obid) const {
  return PiecesWhere(
      [&](const PieceEntry& e) { return Clear(e.tile) && e.data->IsAvailable && e.data->obid == obid; });
}

std::vector<BoardPiece*> UIMap::GetAllChestPieces() const { return PiecesOfKind(K::CHEST, false); }
std::vector<BoardPiece*> UIMap::GetAllPlantPieces() const { return PiecesOfKind(K::PLANT, false); }
std::vector<BoardPiece*> UIMap::GetAllFoodPieces() const { return PiecesOfKind(K::FOOD, false); }
std::vector<BoardPiece*> UIMap::GetAllBuildingPieces() const { return PiecesOfKind(K::BUILDING, false); }
std::vector<BoardPiece*> UIMap::GetAllSpecialPieces() const { return PiecesOfKind(K::SN, false); }
// Castles and mines must also stand on an available tile, while the kinds above need only a
// fog-free one. A castle that covers four tiles appears four times.
std::vector<BoardPiece*> UIMap::GetAllCastlePieces() const { return PiecesOfKind(K::CASTLE, true); }
std::vector<BoardPiece*> UIMap::GetAllMinePieces() const { return PiecesOfKind(K::MINE, true); }

std::vector<BoardPiece*> UIMap::GetAllBoostWR5Pieces() const {
  return PiecesWhere([](const PieceEntry& e) {
    // Only level 5 exactly counts. CalTileAvailable broadcasts this list after each fill.
    return e.data->GetDataType() == K::BOOST_WR && Clear(e.tile) && e.data->IsAvailable && e.data->level == 5;
  });
}

std::vector<BoardPiece*> UIMap::GetAllRedWorker() const { return GetAllBoostWR5Pieces(); }

std::vector<BoardPiece*> UIMap::CharactersWhere(const std::function<bool(const MergeObject&)>& keep) const {
  return PiecesWhere([&](const PieceEntry& e) {
    return e.data->GetDataType() == K::CHARACTER && Clear(e.tile) && e.data->IsAvailable && e.data->obid != kWorker &&
           keep(*e.data);
  });
}

std::vector<BoardPiece*> UIMap::GetAllCharacter() const {
  return CharactersWhere([](const MergeObject&) { return true; });
}

std::vector<BoardPiece*> UIMap::GetAllOrderCharacter() const {
  Orders& orders = ports::Use<Orders>();
  // Order state is asked only for characters whose startTime is 0, as the first test cuts the rest
  // off.
  return CharactersWhere([&](const MergeObject& m) { return m.startTime == 0 && !orders.CharacterHasOrder(m.obid); });
}

std::vector<BoardPiece*> UIMap::GetAllUselessCharacter() const {
  Orders& orders = ports::Use<Orders>();
  return CharactersWhere(
      [&](const MergeObject& m) { return m.startTime == 0 && orders.CharacterOrderUseless(m.obid); });
}

std::vector<BoardPiece*> UIMap::GetAllObstaclePieces() const {
  // Unlike PiecesOfKind, this does not ask the model's IsAvailable, so an obstacle with that flag
  // off is listed too.
  return PiecesWhere(
      [](const PieceEntry& e) { return e.data->GetDataType() == K::OBSTACLE && ClearAndReachable(e.tile); });
}

std::vector<BoardPiece*> UIMap::GetAllObstacleAndResPieces() const {
  return PiecesWhere([](const PieceEntry& e) {
    const K k = e.data->GetDataType();
    return (k == K::OBSTACLE || k == K::RESOURCE) && ClearAndReachable(e.tile);
  });
}

std::vector<BoardPiece*> UIMap::GetAllMergePieces() const {
  return PiecesWhere([this](const PieceEntry& e) {
    // The id test drops any piece with "Boost_CR" anywhere in its id. The camera test comes last,
    // so it runs only for pieces that passed the others.
    return ClearAndReachable(e.tile) && e.data->obid.find("Boost_CR") == std::string::npos &&
           e.data->IsMergeableLevel(e.data->level) && IsOnScreen(e.piece);
  });
}

std::vector<BoardPiece*> UIMap::GetAllCanUseRedWorkerPieces() const {
  // The model's own flag counts as well as the view's answer.
  auto working = [](const PieceEntry& e, bool redWorkerInData) {
    return redWorkerInData || e.piece->IsUsingRedWorker();
  };
  return PiecesWhere([&](const PieceEntry& e) {
    if (!Clear(e.tile) || !e.data->IsAvailable) return false;
    // The cast and the kind must agree before the building's fields are read. A building or
    // special qualifies when it is not active and neither its model nor its view has a red worker
    // at work.
    if (const auto* b = dynamic_cast<const Building*>(e.data); b && e.data->GetDataType() == K::BUILDING)
      return !b->isBuildingActive && !working(e, b->isRedWorker);
    if (const auto* s = dynamic_cast<const Special*>(e.data); s && e.data->GetDataType() == K::SN)
      return !s->isBuildingActive && !working(e, s->isRedWorker);
    // For castles and mines the view alone decides; other kinds are refused.
    const K k = e.data->GetDataType();
    return (k == K::CASTLE || k == K::MINE) && e.piece->CanUseRedWorker();
  });
}

std::vector<UIGrass*> UIMap::GetAllVisibleGrassesByObid(const std::string& obid, UIGrass* uiGrass) const {
  std::vector<UIGrass*> out;
  for (const auto& [index, piece] : grassPieceMap) {
    const PieceEntry e = EntryOf(index, piece);
    if (e.data && e.tile && e.data->IsAvailable && e.data->obid == obid && IsOnScreen(piece)) out.push_back(e.tile);
  }
  // The given tile is a fallback for an empty result and is not added to a list that has entries.
  // With neither, the list stays empty.
  if (out.empty() && uiGrass) out.push_back(uiGrass);
  return out;
}

std::vector<UIGrass*> UIMap::GetAllVisibleGrasses() const {
  std::vector<UIGrass*> out;
  for (const auto& [index, piece] : grassPieceMap) {
    const PieceEntry e = EntryOf(index, piece);
    if (e.data && e.tile && IsOnScreen(piece)) out.push_back(e.tile);
  }
  return out;
}

// Uses the entry's own index for the tile, so a 2x2 piece gives its four different tiles, where
// the visible queries repeat one. Fog, availability and the screen play no part.
std::vector<UIGrass*> UIMap::GetAllGrassesByObid(const std::string& obid) const {
  std::vector<UIGrass*> out;
  for (const auto& [index, piece] : grassPieceMap) {
    const PieceEntry e = EntryOf(index, piece);
    if (e.data && e.data->obid == obid)
      if (UIGrass* g = GetGrassByIndex(index)) out.push_back(g);
  }
  return out;
}

UIGrass* UIMap::GetSpecifyMineByObid(const std::string& obid) const {
  for (const auto& [index, piece] : grassPieceMap) {
    const PieceEntry e = EntryOf(index, piece);
    // The first match in slot order wins, and a mine below level 1 is passed over.
    if (e.data && e.tile && e.data->IsAvailable && e.data->obid == obid && e.data->level >= 1) return e.tile;
  }
  return nullptr;
}

BoardPiece* UIMap::GetCastleAM() const {
  // The loop runs on after a match, so with several such castles the last one in slot order is
  // returned.
  BoardPiece* last = nullptr;
  for (BoardPiece* p : GetAllCastlePieces())
    if (const auto* c = dynamic_cast<const Castle*>(EntryOf(-1, p).data); c && c->objType == Define::BuildingType::A)
      last = p;
  return last;
}

BoardPiece* UIMap::GetCastleById(const std::string& id) const {
  for (BoardPiece* p : GetAllCastlePieces())
    if (EntryOf(-1, p).data->obid == id) return p;
  return nullptr;
}

// Looks at every piece with a model, even under fog or unavailable, and gives null when no piece
// has the index.
BoardPiece* UIMap::GetPieceByObjectIndex(int objectIndex) const {
  for (const auto& [index, piece] : grassPieceMap) {
    const PieceEntry e = EntryOf(index, piece);
    if (e.data && e.data->objectIndex == objectIndex) return piece;
  }
  return nullptr;
}
