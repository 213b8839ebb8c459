#pragma once
// What the board asks of the rewards: the flights a finished cut or a worker piece starts. While the rewards are
// not in the game nothing flies and nothing is credited by a flight.
//
// In namespace ports: the rewards' own entry (`Rewards::Init()`) is a namespace of that name.
#include <functional>

#include "engine/core/Math.h"

class Obstacle;

namespace ports {

class Rewards {
 public:
  class Absent;
  virtual ~Rewards() = default;

  // Asked by the board.
  // The reward flights of a finished cut, from the piece's world position.
  virtual void RemoveObstacleReward(const Obstacle& obstacle, engine::Vector3 piecePos) = 0;
  // A worker flight from a point of the main canvas to the main screen's worker counter, flight `index` from 1;
  // `onLand` runs once when it lands.
  virtual void WorkerAnimate(engine::Vector3 uiStart, std::function<void()> onLand, int index) = 0;
};

class Rewards::Absent : public Rewards {
 public:
  void RemoveObstacleReward(const Obstacle&, engine::Vector3) override {}
  void WorkerAnimate(engine::Vector3, std::function<void()>, int) override {}
};

}  // namespace ports
