#pragma once
// The rules of the tutorial's hints, on plain lists of cells: how long the board must stay untouched, which
// group of linked equal pieces a hint lights, and what the shovel lights or greys.
#include <vector>

#include "game/foundation/Define.h"
#include "game/ports/Tutorial.h"

namespace guide_hints {

using Tile = Tutorial::Tile;
using Group = std::vector<Tile>;

// From this step on (and after the tutorial) the board waits longer before it hints.
inline constexpr int kLongWaitFromStep = 21;
inline constexpr float kLongWait = 20.0f, kShortWait = 8.0f;
// A hint stays lit this long, then the wait starts again.
inline constexpr float kHintShows = 5.0f;
// Up to this step, a hint lights only the first three cells of a bigger group.
inline constexpr int kPartialUpToStep = 24;
// Up to this step nothing is lit at all.
inline constexpr int kNoLightsUpToStep = 13;

float IdleWaitSeconds(bool finished, int curStep);

// Each object id's groups, smallest first (stable), the ids kept in order: the order groups are offered in.
std::vector<Group> OfferingOrder(const std::vector<std::vector<Group>>& byId);

// The cells an idle hint lights: the first group ready to merge (3, 5 or 10; a later one only when larger),
// else the largest group when it has 4 or more. `whole` false lights only the first three cells.
Group PickReadyGroup(const std::vector<Group>& offered, bool whole);

// The group a wildcard booster would complete (2, 4 or 9; a later one only when larger); empty for none.
Group PickBoosterGroup(const std::vector<Group>& offered);

enum class ShovelLook { Removable, Greyed, Untouched };
ShovelLook ShovelLookOf(Define::PieceType kind, int level, bool active);

}  // namespace guide_hints
