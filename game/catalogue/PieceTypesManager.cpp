#include "game/catalogue/PieceTypesManager.h"

#include <limits>

#include "game/catalogue/PieceTypeRows.h"

namespace {

// .NET's "D2": at least two digits, the sign in front of the padding.
void AppendD2(std::string& text, int32_t value) {
  int64_t magnitude = value;
  if (magnitude < 0) {
    text += '-';
    magnitude = -magnitude;
  }
  if (magnitude < 10) text += '0';
  text += std::to_string(magnitude);
}

}  // namespace

void PieceTypesManager::Init() { LoadTypes(); }

void PieceTypesManager::LoadTypes() { pieceTypes_ = std::make_shared<PieceTypeTable>(MakePieceTypeRows()); }

PieceTypePtr PieceTypesManager::Share(const PieceType* entry) const {
  // Aliases the table, so an entry keeps the table that holds it alive.
  return entry ? PieceTypePtr(pieceTypes_, entry) : nullptr;
}

PieceTypePtr PieceTypesManager::GetPieceTypeById(int32_t id) const {
  return pieceTypes_ ? Share(pieceTypes_->FindById(id)) : nullptr;
}

PieceTypePtr PieceTypesManager::GetPieceTypeByObid(std::string_view obid) const {
  return pieceTypes_ ? Share(pieceTypes_->FindByObid(obid)) : nullptr;
}

std::string PieceTypesManager::PieceTypeToID(const PieceType& pieceType) {
  std::string text = std::to_string(pieceType.categoryId);
  AppendD2(text, pieceType.typeId);
  AppendD2(text, pieceType.level);
  return text;
}

PieceTypePtr PieceTypesManager::GetPieceTypeByLevel(const PieceType& pieceType, int32_t level) const {
  // The id is computed, not built as text and parsed: within these ranges the two agree, and outside them the
  // text would name another family's entry or fail to parse.
  if (level < 0 || level > 99 || pieceType.typeId < 0 || pieceType.typeId > 99 || pieceType.categoryId < 0) {
    return nullptr;
  }
  int64_t id = int64_t{pieceType.categoryId} * 10000 + pieceType.typeId * 100 + level;
  if (id > std::numeric_limits<int32_t>::max()) return nullptr;
  return GetPieceTypeById(static_cast<int32_t>(id));
}

int32_t PieceTypesManager::GetPieceTypeMaxLevel(const PieceType& pieceType) const {
  return pieceTypes_ ? pieceTypes_->MaxLevel(pieceType.categoryId, pieceType.typeId) : 0;
}
