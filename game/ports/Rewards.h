#pragma once
// What the lower libraries ask of the rewards library: the reward flights, a chest's contents. While the rewards
// are not in the game nothing flies and nothing is credited by a flight, and a chest holds nothing.
//
// The library's own entry points are the functions of namespace `rewards` (game/rewards/Rewards.h).
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "game/foundation/Define.h"

class Chest;
class Obstacle;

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

  // Asked by the piece views.
  // The currency flight (and crediting) of a collected pile, from a point of the interface.
  virtual void PlayCurrencyAnimate(Define::Currency currency, int amount, engine::Vector3 uiStart,
                                   const std::string& obid) = 0;
  // The contents a chest holds when its first view is made, one id per piece.
  virtual std::vector<std::string> CalChestObjects(const Chest& chest) = 0;
};

class Rewards::Absent : public Rewards {
 public:
  void RemoveObstacleReward(const Obstacle&, engine::Vector3) override {}
  void WorkerAnimate(engine::Vector3, std::function<void()>, int) override {}
  void PlayCurrencyAnimate(Define::Currency, int, engine::Vector3, const std::string&) override {}
  std::vector<std::string> CalChestObjects(const Chest&) override { return {}; }
};
