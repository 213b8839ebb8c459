#pragma once
// A castle's stages and its sums, as plain rules on the model's fields: which stage it stands in, what is left of
// its production wait, when a red worker may work it, and how a dropped building's upgrade points raise its
// level. The castle view runs them and saves after each change.
//
//   switch (castle_rules::StageOf(*castle, row->Delay, now)) { case castle_rules::Stage::Ready: ... }
#include <cstdint>

class Castle;

namespace castle_rules {

// Buildings a base takes before it can be built, and the last level.
constexpr int kSlots = 4;
constexpr int kMaxLevel = 5;
// A built castle takes a red worker only while its wait has at most this many seconds left.
constexpr int kRedWorkerWindow = 3600;

// In the order they are tested: loot to drop comes first, then a running build, then the base's fill.
enum class Stage { LootPending, Building, FullBase, Feeding, Producing, Ready };
// `productionDelay` is the production row's wait of the castle's level.
Stage StageOf(const Castle& c, int productionDelay, int32_t now);

// Seconds left of the production wait; 0 when none runs.
int WaitRemaining(const Castle& c, int productionDelay, int32_t now);

// Whether a red worker may work the castle now (the view adds its own short guard after each use): a base while
// it is full or being built, a built castle while its wait has 1 to kRedWorkerWindow seconds left; never with
// loot waiting.
bool MayTakeRedWorker(const Castle& c, int productionDelay, int32_t now);

// A building's points added toward the next level, whose row asks `nextPrice`: true when the level rose. One
// drop raises one level at most; a surplus stays for the next.
bool AddUpgradePoints(Castle& c, int points, int nextPrice);

}  // namespace castle_rules
