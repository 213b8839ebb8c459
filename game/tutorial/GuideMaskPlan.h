#pragma once
// What the tutorial's mask does at each step, as data: whether it stands in front with its dark background,
// which holes turn on, fade in or off, and the few extra actions of single steps. GuideMaskControl applies it.
#include <vector>

namespace guide_mask {

inline constexpr int kHoleCount = 12;

enum class HoleAction { On, FadeIn, Off };
struct HoleStep {
  int hole = 0;
  HoleAction action = HoleAction::On;
  bool operator==(const HoleStep&) const = default;
};

struct MaskPlan {
  bool front = false;  // in front of its sibling panels with the background shown; else behind, background hidden
  std::vector<HoleStep> holes;
  bool startArrowTimer = false;   // step 3: the arrow over the first character, 0.6 s later
  bool cancelArrow = false;       // the pending arrow and any shown one go
  bool restart = false;           // every hole off
  bool boostCRPosition = false;   // holes 10 and 11 follow the wildcard's cell
  bool finish = false;            // the mask's tutorial part goes, the magic-ball panel opens
};

MaskPlan PlanFor(int step);

}  // namespace guide_mask
