/*
 * Maps a step number to the mask's plan for it, with no state between calls. A step without a case
 * gets no hole changes, so the holes stay as the step before left them, but front is still worked
 * out for it.
 */
#include "game/tutorial/GuideMaskPlan.h"

namespace guide_mask {

MaskPlan PlanFor(int step) {
  MaskPlan plan;
  plan.front = step < 12 || step == 23 || step == 24 || step == 27 || step == 28;
  using A = HoleAction;
  // Holes 2 to 6 are the board's cells the first merges walk over: each step keeps the earlier ones on.
  auto keepOn = [&](int from, int to) {
    for (int h = from; h <= to; ++h) plan.holes.push_back({h, A::On});
  };
  switch (step) {
    case 2: plan.holes = {{0, A::FadeIn}}; break;
    case 3:
      plan.holes = {{0, A::Off}, {1, A::On}};
      plan.cancelArrow = true;
      plan.startArrowTimer = true;
      break;
    case 4: plan.cancelArrow = true; break;
    case 6:
      plan.cancelArrow = true;
      plan.holes = {{1, A::Off}, {2, A::FadeIn}};
      break;
    // Step 9 turns holes 2 to 4 on at once and fades in hole 5; step 7 has just hole 2 to keep and
    // fades in hole 3.
    case 7: case 8: case 9: case 10: case 11:
      keepOn(2, step - 5);
      plan.holes.push_back({step - 4, A::FadeIn});
      break;
    case 12:
      plan.restart = true;
      plan.front = false;
      break;
    case 23: plan.holes = {{8, A::On}}; break;
    case 24: plan.holes = {{8, A::Off}, {9, A::On}}; break;
    case 27: plan.holes = {{9, A::Off}, {10, A::On}}; break;
    case 28:
      plan.holes = {{10, A::On}, {11, A::On}};
      plan.boostCRPosition = true;
      break;
    case 29: plan.finish = true; break;
    default: break;
  }
  return plan;
}

}  // namespace guide_mask
