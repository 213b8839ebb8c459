#pragma once
// What the lower libraries ask of the rewards library: the reward flights, a chest's contents, the main canvas and
// the extra-worker record. While the rewards are not in the game nothing flies, so every landing callback runs at
// once, exactly once; nothing is credited by a flight, a chest or pack holds nothing, a point of the screen stays
// where it is and no extra worker is on offer.
//
// The library's own entry points are the functions of namespace `rewards` (game/rewards/Rewards.h).
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "game/foundation/Define.h"

class Chest;
class Obstacle;
class SKPack;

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
  // The same for a starter pack.
  virtual std::vector<std::string> CalSKPackObjects(const SKPack& pack) = 0;

  // Asked by the game controller.
  enum class TokenKind { Rush, Season, EventRush };
  // Queues one currency flight (coin to crystal only, amount at least 1); false when the flights refuse it.
  virtual bool PushFlight(Define::Currency currency, int amount, engine::Vector3 start, bool isUIAnimate,
                          int shown) = 0;
  // Flies one token icon; `onLand` runs once, at its landing.
  virtual void FlyToken(TokenKind kind, engine::Vector3 start, std::function<void()> onLand, int index) = 0;
  // One produce icon to the order button.
  virtual void FlyPlant(engine::Vector3 start, const std::string& obid, int index) = 0;
  // A screen point as a local point of the main canvas; none without the canvas.
  virtual std::optional<engine::Vector3> ScreenToUi(engine::Vector3 screenPos) = 0;

  // Asked by the main screen: the extra-worker record. The add-worker button is on offer; the free trial was
  // taken; the start of the running period (below 1: none).
  virtual bool AddWorkerBtnActive() = 0;
  // Asked by the mines: the first finished build of a mine past line A puts the add-worker button on offer.
  virtual void SetAddWorkerBtnActive() = 0;
  virtual bool ExtraWorkerFreeUsed() = 0;
  virtual int ExtraWorkerStartTime() = 0;

  // Asked by the economy's day check, every second: a finished extra-worker period ends.
  virtual void CheckExtraWorkerPeriod() = 0;
};

class Rewards::Absent : public Rewards {
 public:
  void RemoveObstacleReward(const Obstacle&, engine::Vector3) override {}
  void WorkerAnimate(engine::Vector3, std::function<void()> onLand, int) override { Land(onLand); }
  void PlayCurrencyAnimate(Define::Currency, int, engine::Vector3, const std::string&) override {}
  std::vector<std::string> CalChestObjects(const Chest&) override { return {}; }
  std::vector<std::string> CalSKPackObjects(const SKPack&) override { return {}; }
  bool PushFlight(Define::Currency, int, engine::Vector3, bool, int) override { return false; }
  void FlyToken(TokenKind, engine::Vector3, std::function<void()> onLand, int) override { Land(onLand); }
  void FlyPlant(engine::Vector3, const std::string&, int) override {}
  std::optional<engine::Vector3> ScreenToUi(engine::Vector3) override { return std::nullopt; }
  bool AddWorkerBtnActive() override { return false; }
  void SetAddWorkerBtnActive() override {}
  bool ExtraWorkerFreeUsed() override { return false; }
  int ExtraWorkerStartTime() override { return 0; }
  void CheckExtraWorkerPeriod() override {}

 private:
  static void Land(const std::function<void()>& onLand) {
    if (onLand) onLand();
  }
};
