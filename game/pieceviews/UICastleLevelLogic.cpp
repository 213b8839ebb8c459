/*
 * Turns a castle's level and gathered points into what its five stars show. StarFills and
 * AttentionState are pure rules over plain numbers; UpdateStar and OnPlayStarAni read the castle
 * and the price of its next level, pass them to those rules, and write the answer to the star
 * images or the animator. Nothing of the castle is kept here, so the caller has to call UpdateStar
 * again after a change.
 */
#include "game/pieceviews/UICastleLevelLogic.h"

#include <algorithm>
#include <string>

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/board/MergeObject.h"
#include "game/board/PiecesMakingManager.h"
#include "game/board/PieceRows.h"
#include "game/pieceviews/BoardReads.h"

namespace {

// The "PiecesMaking" row of a castle's level, or null (logged: the stars then show no progress).
const PiecesMakingObject* LevelRow(const Castle& castle, int level) {
  // The id joins the castle's own id and the level, so an "AM" castle at level 3 reads "AM_3".
  const std::string id = castle.obid + "_" + std::to_string(level);
  const PiecesMakingObject* row = PiecesMakingManager::Instance()->GetPiecesMakingById(id);
  if (!row) engine::Log::Warning("UICastleLevel: no PiecesMaking row " + id);
  return row;
}

}  // namespace

std::array<float, UICastleLevelLogic::kStars> UICastleLevelLogic::StarFills(int level, int points, int price) {
  std::array<float, kStars> fills{};
  for (int i = 1; i <= kStars; ++i) {
    if (level >= i) fills[i - 1] = 1;
    else if (i == level + 1 && price > 0)
      fills[i - 1] = std::clamp(static_cast<float>(points) / static_cast<float>(price), 0.0f, 1.0f);
  }
  return fills;
}

const char* UICastleLevelLogic::AttentionState(int level, int points, int levelFivePrice) {
  static const char* const kStates[] = {"", "", "star02", "star03", "star04", "star05"};
  const int next = level + 1;
  // Level 0 gives next 1, which has no attention state, and level 5 gives next 6, past the last
  // star.
  if (next < 2 || next > kStars) return "";
  if (next == kStars && points >= levelFivePrice) return "";
  return kStates[next];
}

UICastleLevelLogic* UICastleLevelLogic::Create(engine::Vector3 pos) {
  UICastleLevelLogic* ui = CreateUI<UICastleLevelLogic>(kTemplate, pieceviews::GameCanvas());
  if (!ui) return nullptr;
  ui->UpdatePosition(pos);
  ui->transform()->SetLocalScale({kScale, kScale, kScale});
  return ui;
}

void UICastleLevelLogic::UpdateStar(const Castle& castle) {
  int price = 0;
  // At level 5 the price stays 0 without a lookup, so a finished castle logs no missing row.
  if (castle.level < kStars)
    if (const PiecesMakingObject* next = LevelRow(castle, castle.level + 1)) price = next->UpgradePrice;
  const std::array<float, kStars> fills = StarFills(castle.level, castle.curUpgradePrice, price);
  for (int i = 1; i <= kStars; ++i) {
    const std::string path = "Star" + std::to_string(i) + "/Star" + std::to_string(i);
    if (engine::Image* fill = GetImageControl(path)) fill->SetFillAmount(fills[i - 1]);
  }
}

void UICastleLevelLogic::OnPlayStarAni(const Castle& castle) {
  auto* animator = gameObject()->GetComponent<engine::Animator>();
  if (!animator || castle.level + 1 > kStars) return;
  int levelFivePrice = 0;
  // The price matters only for the fifth star. If its row is missing it stays 0, and points of 0
  // or more then give no attention.
  if (castle.level + 1 == kStars)
    if (const PiecesMakingObject* row = LevelRow(castle, kStars)) levelFivePrice = row->UpgradePrice;
  // An empty state means nothing to play, so the animator keeps its current state.
  if (const char* state = AttentionState(castle.level, castle.curUpgradePrice, levelFivePrice); *state)
    animator->Play(state);
}

void UICastleLevelLogic::OnStopPlayStarAni() {
  if (auto* animator = gameObject()->GetComponent<engine::Animator>()) animator->Play("empty");
}
