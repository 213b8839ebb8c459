/*
 * Manages a tile's piece and fog references, and derives its fog status from the grass flag first,
 * then from whether a fog object is held.
 */
#include "game/islands/land/TileData.h"

#include "engine/core/GameObject.h"
#include "game/board/BoardPiece.h"

void TileData::SetPiece(BoardPiece* piece) { piece_ = engine::Ref<BoardPiece>(piece); }

void TileData::SetFog(engine::GameObject* fog, int32_t status) {
  fog_ = engine::Ref<engine::GameObject>(fog);
  fogState_ = status;
}

void TileData::RemoveFog() {
  if (engine::GameObject* fog = fog_.get()) engine::Object::Destroy(fog);
  fog_.reset();
  fogState_ = kOpen;
}

int32_t TileData::FogStatus() const {
  if (!isGrass) return kNotGrass;
  // The stored status counts only while fog_ is set; without it, grass reads as open.
  return fog_ ? fogState_ : kOpen;
}

std::string TileData::ToString() const {
  return "tileIndex " + std::to_string(tileIndex) + " int3Pos (" + std::to_string(int3Pos.x) + ", " +
         std::to_string(int3Pos.y) + ", " + std::to_string(int3Pos.z) + ")";
}
