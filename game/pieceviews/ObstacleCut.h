#pragma once
// The cuts of an obstacle or resource holder, as plain rules on its model. A piece of level N needs N cuts; each
// cut costs the energy of its step row and holds a worker: the intermediate ones for 2 s, the last one for its
// step's delay. Only the start of the running cut is saved; what is left is worked out again at every check, so
// a cut that ended while the game was closed ends at the first check after it.
//
//   if (obstacle_cut::Remaining(*model, now) < 1) ...   // the running cut is over
#include <optional>
#include <string>
#include <vector>

#include "game/board/PieceConfigs.h"
#include "game/foundation/Define.h"

class Obstacle;

namespace obstacle_cut {

constexpr int kIntermediateSeconds = 2;
// The cut bubble stands this far above the piece, and higher still for the last cut (its duration row shows).
constexpr float kBubbleRaise = 170;
constexpr float kLastCutRaise = 30;

// The two tutorial obstacles: their own row serves every cut, and their last cut shows no countdown.
bool IsTutorial(const std::string& obid);
bool IsResource(const Obstacle& o);
bool IsRunning(const Obstacle& o);
// The running (or next, when none runs) cut is the last.
bool IsLastCut(const Obstacle& o);
bool NextIsLast(const Obstacle& o);
// The step row's id of cut `step`: the piece's own id for a tutorial obstacle, else the kind's id of that level.
std::string StepObid(const Obstacle& o, int step);
// The length of the running cut, and the seconds left of it (0 without one; below 1 once it is over).
int CutLength(const Obstacle& o);
int Remaining(const Obstacle& o, int32_t now);
float BubbleRaise(const Obstacle& o);

// A cut starts: counted and stamped (the bubble saves it before paying). A cancel takes the count back; the
// energy stays paid.
void Start(Obstacle& o, int32_t now);
void Cancel(Obstacle& o);

// Odd levels of a resource holder are plain pieces that merge; even levels are cut.
bool IsPlainResource(const Obstacle& o);
// The resource a holder's last cut drops beside it: "HL3_X" for level 2, "HL5_X" for level 4, none otherwise.
std::optional<std::string> ResourceBonus(const Obstacle& o);

// The bar of cuts left under the piece: shown only between cuts without loot in hand; an obstacle from its first
// cut, an even resource always.
struct Bar {
  bool shown = false;
  int value = 0;
  int max = 0;
};
Bar BarOf(const Obstacle& o);

// "Dynamic_A1"/"Dynamic_A2" stand for a building of level 1 or 2: 0 for any other id.
int PlaceholderLevel(const std::string& obid);
// A castle line's state on the board, in the building lines' order (A first).
enum class CastleLine { None, Foundation, Finished };
// The building line placeholders turn into: the first line, walking A on, with no castle on the board gives the
// piece's own line, the first still a foundation gives that line; when every line has a finished castle, the
// piece's own.
Define::BuildingType PlaceholderLine(const std::vector<std::pair<Define::BuildingType, CastleLine>>& lines,
                                     Define::BuildingType own);
// Every placeholder's count moves onto the building of that line and level (added to a count already there),
// keeping the table's order otherwise.
void ResolvePlaceholders(LootTable& loots, Define::BuildingType line);

}  // namespace obstacle_cut
