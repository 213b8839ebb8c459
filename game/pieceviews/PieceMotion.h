#pragma once
// The plain geometry of piece views: the control point of a jump between two cells, the points of the jump's
// curve, the on-screen test of culling and the height of a loot bubble over each kind.
#include <vector>

#include "engine/core/Math.h"
#include "game/foundation/Define.h"

namespace pieceviews {

// Slope of the board's diagonal grid; a jump bends along it.
inline constexpr float kDiagonalSlope = 0.56f;

// The control point of a jump from `s` to `e` (both already fixed for the piece): on a diagonal through `s`
// (within 10 units) the flight is straight, so the point is the landing point (e.x, e.y, s.z).
engine::Vector3 JumpControlPoint(engine::Vector3 s, engine::Vector3 e);

// (1−t)²·p0 + 2(1−t)t·p1 + t²·p2: a quadratic curve through three control points.
engine::Vector3 CalculateCubicBezierPoint(float t, engine::Vector3 p0, engine::Vector3 p1, engine::Vector3 p2);
// The points at t = i/segmentNum for i = 1 .. segmentNum (the start is not among them).
std::vector<engine::Vector3> GetBeizerList(engine::Vector3 start, engine::Vector3 control, engine::Vector3 end,
                                           int segmentNum);

// The anchor of a delivered piece's fly-in from `start` to `end` (local space).
engine::Vector3 FlyInAnchor(engine::Vector3 start, engine::Vector3 end);

// Culling: a screen point is visible inside the screen widened by `margin` on every side (strict bounds).
bool IsOnScreen(engine::Vector3 screenPoint, float width, float height, float margin);

// A bubble stands clear of the piece it belongs to: a loot bubble (kLootTipsSide, "Prefabs/UI/UILootTips") over
// it, a timer (kTimerHeight, "Prefabs/UI/UIBuildingTime") under it. A castle or a mine covers a block of four
// cells around its centre, any other piece its cell.
inline constexpr float kCellSide = 128;
inline constexpr float kLootTipsSide = 90;
inline constexpr float kTimerHeight = 56;
inline constexpr float kBubbleGap = 4;
float PieceTop(Define::PieceType kind);  // from the piece's centre to the top of what it covers
float LootTipsHeight(Define::PieceType kind);
float TimerLowering(Define::PieceType kind);
// Where the timer of a piece of `kind` at `piece` (its world centre) stands.
engine::Vector3 TimerPosition(engine::Vector3 piece, Define::PieceType kind);

}  // namespace pieceviews
