#pragma once
// The view of a piece on an event island: a BoardPiece, so the board core's drag, long press and merge routines
// take island pieces as they take the main board's. It draws the piece's picture (the island's sprite of its
// object id) with the main board's tile looks (UITileEffect, island values), and carries the island's own looks:
// gray while its area is closed, purple while its tile is purple. Only an available piece takes taps and merges.
//
//   Piece* piece = Piece::Create(board->FogsParent(), std::move(data), board->Int3ToPos(tile));
//   piece->SetSortingOrder(tile->sortOrder);
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/board/BoardPiece.h"

class PieceData;
class TileData;
namespace engine {
class Image;
class Transform;
}  // namespace engine

class Piece : public BoardPiece {
 public:
  static constexpr const char* kTemplate = "Prefabs/Lands/Pieces/Piece";
  // The size of a piece's picture on its tile, in world units.
  static constexpr float kSide = 110;

  // Makes the view of `data` under `parent` at `position`; sends "land_piece_created". Null without data.
  static Piece* Create(engine::Transform* parent, std::unique_ptr<PieceData> data, engine::Vector3 position);

  PieceData* pieceData() const;
  int32_t pid = 0;  // creation number of the view
  std::string obid;

  // The tile that holds this piece, through the island manager; null when none.
  TileData* AttachTileData() const;

  // The fog look from the tile: gray and unavailable under fog, else normal.
  void Init() override;
  void FogUnLock(bool actualUnlock, bool isFly) override;
  void SetPurple(bool isPurple) override;
  virtual void SetGray(bool isGray);
  bool IsGray() const { return gray_; }
  bool IsPurple() const { return purple_; }
  // Sends "land_actual_unlock_piece" then "event_land_actual_unlock_piece".
  virtual void ActualUnlockPiece();
  void MergeOperation() override;
  void SetSortingOrder(int32_t order);
  int32_t sortingOrder() const { return sortingOrder_; }
  void UpdateView();
  // Slides to a world point, then `done` (not when the view is gone first).
  void JumpTo(engine::Vector3 from, engine::Vector3 to, Done done) override;

 private:
  engine::Ref<engine::Image> image_;
  int32_t sortingOrder_ = 0;
  bool gray_ = false;
  bool purple_ = false;
};
