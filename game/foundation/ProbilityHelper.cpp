/*
 * Weighs one draw against percent: 0 never wins, 100 always does.
 */
#include "game/foundation/ProbilityHelper.h"

bool ProbilityHelper::PercentProbability(int percent) {
  double draw = GameRandom::Range(0, 1000) * 0.001;
  return draw < percent * 0.01;
}
