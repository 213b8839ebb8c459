/*
 * Computes where pieces fly and where their bubbles stand, from the arguments and fixed sizes
 * alone, with no state kept between calls. For a jump, JumpControlPoint picks the bend and
 * GetBeizerList turns start, bend and end into points. Loot bubbles and timers both build on
 * PieceTop, so a change there moves both.
 */
#include "game/pieceviews/PieceMotion.h"

#include <algorithm>
#include <cmath>

namespace pieceviews {

using engine::Vector3;

Vector3 JumpControlPoint(Vector3 s, Vector3 e) {
  const float k = kDiagonalSlope;
  const Vector3 landing{e.x, e.y, s.z};
  // Heights of the two diagonals through s above e.
  const float u = s.y + k * (e.x - s.x) - e.y;
  const float v = s.y - k * (e.x - s.x) - e.y;
  // Tested first, so the branches below get u and v at least 10 away from zero. From (50, 40) to
  // (450, 120), u is 144 and v is -304: the right wedge, bending at about (321.4, 192).
  if ((u > -10 && u < 10) || (v > -10 && v < 10)) return landing;
  Vector3 c{0, 0, s.z};
  if (u > 0 && v < 0) {  // the wedge to the right of s: along the falling diagonal through e
    if (e.y < s.y) {
      c.x = (e.y + k * e.x - s.y) / k;
      c.y = s.y;
    } else {
      c.x = ((e.y + k * e.x) - (s.y - k * s.x)) / (2 * k);
      c.y = s.y - k * s.x + k * c.x;
    }
  } else if (u <= 0 && v > 0) {  // the wedge to the left: along the rising diagonal through e
    if (e.y < s.y) {
      c.x = (s.y - (e.y - k * e.x)) / k;
      c.y = s.y;
    } else {
      c.x = ((s.y + k * s.x) - (e.y - k * e.x)) / (2 * k);
      c.y = s.y + k * s.x - k * c.x;
    }
  } else {  // above or below, steeper than both diagonals: bend on the start's vertical
    const float t = e.x >= s.x ? -k : k;
    c.x = s.x;
    c.y = e.y + t * (s.x - e.x);
  }
  return c;
}

Vector3 CalculateCubicBezierPoint(float t, Vector3 p0, Vector3 p1, Vector3 p2) {
  const float u = 1 - t;
  return p0 * (u * u) + p1 * (2 * u * t) + p2 * (t * t);
}

std::vector<Vector3> GetBeizerList(Vector3 start, Vector3 control, Vector3 end, int segmentNum) {
  std::vector<Vector3> points;
  // Must precede the cast below, which would turn a negative count into a huge size.
  if (segmentNum <= 0) return points;
  points.reserve(static_cast<size_t>(segmentNum));
  for (int i = 1; i <= segmentNum; ++i)
    points.push_back(CalculateCubicBezierPoint(static_cast<float>(i) / static_cast<float>(segmentNum), start,
                                               control, end));
  return points;
}

Vector3 FlyInAnchor(Vector3 start, Vector3 end) {
  return {start.x + std::fabs(end.x - start.x) / 3, std::max(start.y, end.y) + 200, 0};
}

bool IsOnScreen(Vector3 p, float width, float height, float margin) {
  return p.x > -margin && p.x < width + margin && p.y > -margin && p.y < height + margin;
}

float PieceTop(Define::PieceType kind) {
  return kind == Define::PieceType::CASTLE || kind == Define::PieceType::MINE ? kCellSide : kCellSide / 2;
}

// Half the bubble's side is added because its centre is what gets placed: a chest gives 64 + 45 +
// 4 = 113, a castle 128 + 45 + 4 = 177.
float LootTipsHeight(Define::PieceType kind) { return PieceTop(kind) + kLootTipsSide / 2 + kBubbleGap; }

float TimerLowering(Define::PieceType kind) { return PieceTop(kind) + kTimerHeight / 2 + kBubbleGap; }

engine::Vector3 TimerPosition(engine::Vector3 piece, Define::PieceType kind) {
  piece.y -= TimerLowering(kind);
  return piece;
}

}  // namespace pieceviews
