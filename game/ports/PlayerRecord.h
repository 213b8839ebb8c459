#pragma once
// What the game controller asks of the player record (the economy's wallet and level). While it is not in the
// game nothing is credited, every figure reads 0 and experience may still raise the level.
#include "game/foundation/Define.h"

class PlayerRecord {
 public:
  class Absent;
  virtual ~PlayerRecord() = default;

  // Asked by the game controller's rewards.
  // A wallet change; `silent` sends no HUD event. Currencies without a wallet operation change nothing.
  virtual void Credit(Define::Currency currency, int amount, bool silent) = 0;
  // The wallet's figure of a currency (0 for those without one).
  virtual int Figure(Define::Currency currency) = 0;
  // Experience may still raise the level.
  virtual bool CanLevelUp() = 0;
  virtual int UserLevel() = 0;
};

class PlayerRecord::Absent : public PlayerRecord {
 public:
  void Credit(Define::Currency, int, bool) override {}
  int Figure(Define::Currency) override { return 0; }
  bool CanLevelUp() override { return true; }
  int UserLevel() override { return 0; }
};
