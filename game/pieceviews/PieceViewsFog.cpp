// The board's fog and guidance arrows, answered by the piece views.
#include "engine/core/GameObject.h"
#include "game/board/UIControl.h"
#include "game/pieceviews/PieceViews.h"
#include "game/pieceviews/UICurrency.h"
#include "game/pieceviews/UILootTips.h"
#include "game/pieceviews/UIPiece.h"

// Of the kind views only the currency view exists yet; the others are told apart by their model until theirs do.
bool UIPiece::ShowBaseArrow(Define::PieceType viewKind, float delay) {
  if (!data) return false;
  const bool matches = viewKind == Define::PieceType::CURRENCY
                           ? dynamic_cast<UICurrency*>(this) != nullptr
                           : data->GetDataType() == viewKind || (viewKind == Define::PieceType::OBSTACLE &&
                                                                  data->GetDataType() == Define::PieceType::RESOURCE);
  if (matches) UIPiece::ShowArrowDelay(delay);
  return matches;
}

bool UIPiece::ShowsLootTips() const { return uiLootTips && uiLootTips->gameObject()->activeInHierarchy(); }
