/*
 * Lets ten small fakes share one set of values, so a changed field shows in the next answer
 * without installing anything again. Each fake holds a plain pointer back to the struct and
 * derives from its port's Absent class, overriding a few calls and leaving the rest to Absent.
 * Values flow from the fields to the code under test, except for the Hud fake, which writes the
 * texts it is given back into landTips.
 */
#pragma once
// What the reminders read, as plain fields a test sets: Install() puts fakes of the answering subsystems' ports
// in the running App, each reading these fields (which outlive the run).
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/ports/Board.h"
#include "game/ports/EventIsland.h"
#include "game/ports/Festival.h"
#include "game/ports/Hud.h"
#include "game/ports/Orders.h"
#include "game/ports/PlayerRecord.h"
#include "game/ports/Port.h"
#include "game/ports/Quests.h"
#include "game/ports/Rush.h"
#include "game/ports/Shop.h"
#include "game/ports/Tutorial.h"

// After Install() the fakes point at this very object, so it must stay at its address: a copy's
// fields would not be read, and moving it elsewhere would leave the fakes on the old one.
struct ReminderSources {
  // True from the start, so a test that does not care about the tutorial is not held back by it.
  bool guideFinished = true;
  std::vector<Board::Building> buildings;
  std::vector<Board::Plant> plants;
  std::vector<Board::Castle> castles;
  std::vector<Board::Mine> mines;
  std::vector<Board::Obstacle> obstacles;
  std::vector<int> orderSecondsLeft;  // each cooking order's
  bool dailyQuest = false;
  int freeRefreshDelay = 0;
  bool holdsFreeEnergyPack = false;
  // Unset and an empty list are different answers, and the fake shop passes on whichever is set.
  std::optional<std::vector<int>> freeEnergySlots;
  // May stay empty, which means that no slot is taken.
  std::function<bool(int)> isSlotTaken;
  // A double, so a fraction such as 1800.7 reaches the caller uncut.
  double energySlotDelay = 0;
  PlayerRecord::Energy energy;
  float refillFactor = 1.0f;
  int freeWorkers = 0;
  std::vector<std::string> landTips;  // what the travel button showed
  int lastRushStep = 0;
  std::string eventIslandName;

  // Each port owns its fake, while all the fakes share `this`. Fields may be set before or after
  // this call, since they are read when a port is asked and not here.
  void Install() {
    ports::Install<Tutorial>(std::make_unique<FakeTutorial>(this));
    ports::Install<Board>(std::make_unique<FakeBoard>(this));
    ports::Install<Orders>(std::make_unique<FakeOrders>(this));
    ports::Install<Quests>(std::make_unique<FakeQuests>(this));
    ports::Install<Shop>(std::make_unique<FakeShop>(this));
    ports::Install<PlayerRecord>(std::make_unique<FakeRecord>(this));
    ports::Install<Festival>(std::make_unique<FakeFestival>(this));
    ports::Install<Hud>(std::make_unique<FakeHud>(this));
    ports::Install<Rush>(std::make_unique<FakeRush>(this));
    ports::Install<EventIsland>(std::make_unique<FakeIsland>(this));
  }

 private:
  struct FakeTutorial final : Tutorial::Absent {
    explicit FakeTutorial(ReminderSources* s) : s(s) {}
    bool IsGuideFinished() override { return s->guideFinished; }
    ReminderSources* s;
  };
  // The lists are returned by value, so a caller that sorts or trims its list does not change the
  // fields. An empty list means nothing of that kind is in progress.
  struct FakeBoard final : Board::Absent {
    explicit FakeBoard(ReminderSources* s) : s(s) {}
    std::vector<Building> Buildings() override { return s->buildings; }
    std::vector<Plant> Plants() override { return s->plants; }
    std::vector<Castle> Castles() override { return s->castles; }
    std::vector<Mine> Mines() override { return s->mines; }
    std::vector<Obstacle> Obstacles() override { return s->obstacles; }
    ReminderSources* s;
  };
  struct FakeOrders final : Orders::Absent {
    explicit FakeOrders(ReminderSources* s) : s(s) {}
    std::vector<int> CookingSecondsLeft() override { return s->orderSecondsLeft; }
    ReminderSources* s;
  };
  struct FakeQuests final : Quests::Absent {
    explicit FakeQuests(ReminderSources* s) : s(s) {}
    bool HasUnrewardedDailyQuest() override { return s->dailyQuest; }
    ReminderSources* s;
  };
  struct FakeShop final : Shop::Absent {
    explicit FakeShop(ReminderSources* s) : s(s) {}
    int FreeRefreshDelay() override { return s->freeRefreshDelay; }
    bool HoldsFreeEnergyPack() override { return s->holdsFreeEnergyPack; }
    std::optional<std::vector<int>> FreeEnergySlots() override { return s->freeEnergySlots; }
    // Tests the function before calling it, as calling an empty std::function throws. With
    // isSlotTaken unset, index 0 answers false.
    bool IsSlotTaken(int index) override { return s->isSlotTaken && s->isSlotTaken(index); }
    double EnergySlotDelay() override { return s->energySlotDelay; }
    ReminderSources* s;
  };
  struct FakeRecord final : PlayerRecord::Absent {
    explicit FakeRecord(ReminderSources* s) : s(s) {}
    Energy EnergyRefill() override { return s->energy; }
    int FreeWorkers() override { return s->freeWorkers; }
    ReminderSources* s;
  };
  struct FakeFestival final : Festival::Absent {
    explicit FakeFestival(ReminderSources* s) : s(s) {}
    float EnergyRefillFactor() override { return s->refillFactor; }
    ReminderSources* s;
  };
  // The one fake that records: texts are appended in call order and never cleared here, so a test
  // that checks several rounds clears landTips itself.
  struct FakeHud final : Hud::Absent {
    explicit FakeHud(ReminderSources* s) : s(s) {}
    void ShowLandTips(const std::string& text) override { s->landTips.push_back(text); }
    ReminderSources* s;
  };
  struct FakeRush final : Rush::Absent {
    explicit FakeRush(ReminderSources* s) : s(s) {}
    int LastRushStep() override { return s->lastRushStep; }
    ReminderSources* s;
  };
  struct FakeIsland final : EventIsland::Absent {
    explicit FakeIsland(ReminderSources* s) : s(s) {}
    std::string CurrentName() override { return s->eventIslandName; }
    ReminderSources* s;
  };
};
