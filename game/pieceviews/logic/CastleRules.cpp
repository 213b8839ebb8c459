/*
 * Works out a castle's state from its fields on each call and stores no stage, so a changed field
 * or a later `now` shows at once. StageOf and MayTakeRedWorker both count the production wait
 * through WaitRemaining, and only AddUpgradePoints changes the castle.
 */
#include "game/pieceviews/logic/CastleRules.h"

#include "game/board/MergeObject.h"
#include "game/foundation/TimeLeft.h"

namespace castle_rules {

int WaitRemaining(const Castle& c, int productionDelay, int32_t now) {
  if (c.startUnearthTime < 1) return 0;
  return time_left::Left(c.startUnearthTime, productionDelay, now);
}

Stage StageOf(const Castle& c, int productionDelay, int32_t now) {
  if (!c.loots.empty()) return Stage::LootPending;
  if (c.startBuildingTime >= 1) return Stage::Building;
  if (c.buildingIndexs.size() >= static_cast<size_t>(kSlots)) return Stage::FullBase;
  if (c.isBase) return Stage::Feeding;
  if (WaitRemaining(c, productionDelay, now) > 0) return Stage::Producing;
  return Stage::Ready;
}

bool MayTakeRedWorker(const Castle& c, int productionDelay, int32_t now) {
  if (!c.loots.empty()) return false;
  if (c.isBase) return c.startBuildingTime >= 1 || c.buildingIndexs.size() >= static_cast<size_t>(kSlots);
  // With 3601 s left the answer is no, from 3600 down to 1 it is yes, and at 0 no again.
  const int left = WaitRemaining(c, productionDelay, now);
  return c.startUnearthTime > 0 && left >= 1 && left <= kRedWorkerWindow;
}

bool AddUpgradePoints(Castle& c, int points, int nextPrice) {
  c.curUpgradePrice += points;
  if (c.curUpgradePrice < nextPrice) return false;
  ++c.level;
  // With 0 points, 25 added against a price of 10 leaves 15. That would pay for another level, but
  // it is only tested on the next call.
  c.curUpgradePrice -= nextPrice;
  return true;
}

}  // namespace castle_rules
