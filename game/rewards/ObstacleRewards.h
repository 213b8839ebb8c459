#pragma once
// The reward flights of a finished cut on the main board: coins at once, experience 0.3 s after them, diamonds
// 0.3 s after each earlier flight, each with a rising label over the piece. The flights credit the player; this
// only starts them. Registered into the board's hooks by rewards::InstallPorts.
#include "engine/core/Math.h"

class Obstacle;

namespace ObstacleRewards {
void UpdateRemoveObstacleReward(const Obstacle& obj, engine::Vector3 objPos);
}  // namespace ObstacleRewards
