#pragma once
// What the main board asks of the subsystems above it, filled by them for each run (the board never names their
// classes). An unfilled hook makes nothing: the board then stands without piece views, and drops no loot.
//
//   BoardHooks::Get().createPieceView = [](PieceViewRequest&& r) { return UIPiece::Create(std::move(r)); };
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/Math.h"
#include "engine/core/Module.h"
#include "game/board/BaseObject.h"
#include "game/board/MergeObject.h"

namespace engine {
class Transform;
}
struct MapTile;
class UIGrass;
class UIPiece;

// One piece view to make. The view takes the model (a piece's data is owned by its view).
struct PieceViewRequest {
  std::unique_ptr<MergeObject> data;
  MapTile* tile = nullptr;              // the cell the piece stands on (for a 2x2 piece, its lower-right cell)
  UIGrass* grass = nullptr;             // the tile view of that cell; null when the piece stands on no tile
  UIGrass* start = nullptr;             // the tile the piece jumps from, or null to appear in place
  engine::Transform* parent = nullptr;  // the board's pieces layer
  engine::Vector3 position;             // world position of the piece on its tile (already lifted for pieces)
};

struct BoardHooks final : engine::Module {
  static BoardHooks& Get() { return engine::Use<BoardHooks>(); }

  // Makes and places the view of one piece; returns it, or null when it makes none (the model is then freed).
  // The board links the returned view to the tile's slot of its piece map.
  std::function<UIPiece*(PieceViewRequest&&)> createPieceView;
  // Sets a made view up once the board has linked it to its tile (its looks read the cell it stands on).
  std::function<void(UIPiece*)> initPieceView;

  // Drops loot onto the board: object ids, the cell they fly from (null: the board picks) and their source.
  std::function<void(const std::vector<std::string>& obids, MapTile* from, CreatePieceSource source)> dropLoot;

  // A piece view's model and its object index, read back for the save (null model: not a piece view).
  std::function<MergeObject*(UIPiece*)> pieceData;
  // Returns a removed piece view to its pool.
  std::function<void(UIPiece*)> releasePieceView;
  // Moves a placed view to another tile (the board has already relinked it).
  std::function<void(UIPiece*, UIGrass*)> movePieceView;
  // A piece view's purple look (the tile under it turned purple or back).
  std::function<void(UIPiece*, bool)> setPiecePurple;

  // ---- Fog and guidance ----
  // A piece made under unlocked fog, and its fog lifting (actualUnlock false: its tile turned purple).
  std::function<void(UIPiece*)> pieceFogCreate;
  std::function<void(UIPiece*, bool actualUnlock, bool isFly)> pieceFogUnlock;
  // The kind's own arrow for `delay` seconds (a kind may glide the camera there itself).
  std::function<void(UIPiece*, float delay)> showKindArrow;
  // The plain arrow, shown only when the view is of the view class of `viewKind`; false when it is not.
  std::function<bool(UIPiece*, Define::PieceType viewKind, float delay)> showBaseArrow;
  // The arrow with a camera glide (a negative delay: until hidden), and hiding it.
  std::function<void(UIPiece*, float delay)> forceShowArrow;
  std::function<void(UIPiece*)> hideArrow;
  // The piece's loot tip is open.
  std::function<bool(UIPiece*)> showsLootTips;
  // A character view's loot-tips animation (which glides the camera there).
  std::function<void(UIPiece*)> lootsTipsAnimation;
};
