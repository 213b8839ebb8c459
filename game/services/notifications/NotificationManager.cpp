/*
 * Answers, for each kind of reminder, how many seconds remain until it is worth announcing, worked
 * out at the moment of the call from what the ports report. Init loads the built-in switch rows
 * and then listens for remote text; both go through LoadFrom, which swaps the rows whole or not at
 * all. The delay methods store nothing and begin with the same Playing gate. Some test their own
 * switch and others leave that to the caller, so a caller must know which kind it is using. The
 * two Gaming variants apply looser filters, for the worker tip.
 */
#include "game/services/notifications/NotificationManager.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <optional>

#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "game/foundation/EventDefine.h"
#include "game/foundation/FreeEnergySlots.h"
#include "game/foundation/TimeLeft.h"
#include "game/foundation/Utils.h"
#include "game/ports/Board.h"
#include "game/ports/Festival.h"
#include "game/ports/Orders.h"
#include "game/ports/PlayerRecord.h"
#include "game/ports/Port.h"
#include "game/ports/Quests.h"
#include "game/ports/Shop.h"
#include "game/ports/Tutorial.h"
#include "game/startup/GameManager.h"
#include "game/startup/ResourceManager.h"

namespace {

constexpr int kBackGameDelay = 82800;          // 23 hours
// Building and order waits must be strictly longer than this; the obstacle delay compares the
// step's full length instead and accepts exactly 900.
constexpr int kAnnouncedAbove = 900;           // shorter waits are not worth a notification
constexpr int kBeforeSlotCloses = 900;
constexpr int kAfterNextSlotOpens = 6300;      // 1 hour 45 minutes
constexpr int kSecondsPerEnergyPoint = 180;

// Nothing is due before the game is entered or while the tutorial runs.
bool Playing() {
  // The manager is tested for null and for an entered game first, so the tutorial port is not
  // asked before then.
  GameManager* game = GameManager::Instance();
  return game && game->enterGame && ports::Use<Tutorial>().IsGuideFinished();
}

// The smallest value offered (the first of equals), else 0.
class Smallest {
 public:
  // The optional keeps "nothing offered yet" apart from an offered 0, so an offered 0 beats every
  // positive wait.
  void Offer(int value) {
    if (!best_ || value < *best_) best_ = value;
  }
  int value() const { return best_.value_or(0); }

 private:
  std::optional<int> best_;
};

engine::DateTime LocalNow() { return Utils::TimeStampToDateTime(Utils::GetTimeStamp()); }

// The day is taken by value, so clearing its smaller fields to reach the exact hour leaves the
// caller's date alone.
int LocalAt(engine::DateTime day, int hour, int dayOffset = 0) {
  day.day += dayOffset;
  day.hour = hour;
  day.minute = day.second = day.millisecond = 0;
  return Utils::DateTimeToTimeStamp(day);
}

}  // namespace

// The built-in rows load before the subscription, so a remote list lands on top of them. A second
// Init reloads the built-in rows but adds no second listener.
void NotificationManager::Init() {
  LoadData();
  if (!configToken_)
    configToken_ = GameEvent::NOTIFICATION_CONFIG.AddListener([this](const std::string& config) {
      NotificationConfig(config);
    });
}

// The listener captured `this`, so it must not outlive the manager.
void NotificationManager::OnDestroy() {
  Singleton::OnDestroy();
  if (configToken_) GameEvent::NOTIFICATION_CONFIG.RemoveListener(configToken_);
}

// A load that throws is logged and swallowed; the rows stay as they were, and with no rows yet
// every switch reads as off.
void NotificationManager::LoadData() {
  try {
    LoadFrom(ResourceManager::LoadXxteaJson("NotificationControl"));
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("NotificationControl: ") + e.what());
  }
}

bool NotificationManager::LoadFrom(std::string_view json) {
  // Parsing fills a local list, so a text that fails halfway cannot leave the live switches half
  // replaced.
  std::vector<NotificationControlObject> rows;
  try {
    engine::json::FromText(json, rows);
  } catch (const engine::json::ReadError& e) {
    engine::Log::Error(std::string("Notification switches not replaced: ") + e.what());
    return false;
  }
  notificationControlObjects = std::move(rows);
  return true;
}

void NotificationManager::NotificationConfig(const std::string& config) {
  if (!config.empty()) LoadFrom(config);
}

// The first row whose Uid matches exactly, case included, decides; later duplicates are not looked
// at.
bool NotificationManager::IsActivate(std::string_view pointKey) const {
  for (const auto& row : notificationControlObjects)
    if (row.Uid == pointKey) return row.Activate == 1;
  return false;
}

int NotificationManager::GetBackGame() const {
  if (!Playing()) return 0;
  return IsActivate("BackToGame") ? kBackGameDelay : 0;
}

// Short waits are skipped, not reported: with 600 s and 1,200 s left the answer is 1,200. The
// switch is the caller's to test.
int NotificationManager::GetBuildingFinishedDelay() const {
  if (!Playing()) return 0;
  const int now = Utils::GetTimeStamp();
  Smallest smallest;
  for (const auto& piece : ports::Use<Board>().Buildings()) {
    if (piece.isBuildingActive || !piece.delay || *piece.delay <= 0) continue;
    const int remaining = time_left::Left(piece.startBuildingTime, *piece.delay, now);
    if (remaining > kAnnouncedAbove) smallest.Offer(remaining);
  }
  return smallest.value();
}

// Judges by a recorded start time, whatever isBuildingActive says, and has no 900 s floor: started
// 100 s ago with a delay of 700 gives 600.
int NotificationManager::GetBuildingFinishedDelayGaming() const {
  if (!Playing()) return 0;
  const int now = Utils::GetTimeStamp();
  Smallest smallest;
  for (const auto& piece : ports::Use<Board>().Buildings()) {
    if (piece.startBuildingTime <= 0 || !piece.delay || *piece.delay <= 0) continue;
    const int remaining = time_left::Left(piece.startBuildingTime, *piece.delay, now);
    if (remaining > 0) smallest.Offer(remaining);
  }
  return smallest.value();
}

int NotificationManager::GetPlantFinishedDelay() const {
  if (!Playing() || !IsActivate("PlantComplete")) return 0;
  const int now = Utils::GetTimeStamp();
  Smallest smallest;
  for (const auto& plant : ports::Use<Board>().Plants()) {
    if (plant.level != 4 || plant.startCollectTime <= 0 || plant.curLimit <= 0 || !plant.reproductionDelay) continue;
    // Overdue plants are offered too, so one with no time left beside one due in 100 s gives 0,
    // meaning no reminder.
    smallest.Offer(time_left::Left(plant.startCollectTime, *plant.reproductionDelay, now));
  }
  return smallest.value();
}

int NotificationManager::GetOrderFinishedDelay() const {
  if (!Playing() || !IsActivate("OrderComplete")) return 0;
  Smallest smallest;
  // The port already answers seconds left, so no clock is read here.
  for (const int remaining : ports::Use<Orders>().CookingSecondsLeft())
    if (remaining > kAnnouncedAbove) smallest.Offer(remaining);
  return smallest.value();
}

int NotificationManager::GetTaskDailyDelay() const {
  if (!Playing() || !IsActivate("DailyQuestAlmostDone")) return 0;
  if (!ports::Use<Quests>().HasUnrewardedDailyQuest()) return 0;
  const int now = Utils::GetTimeStamp();
  const int target = LocalAt(LocalNow(), 20);
  // At 19:59:30 this gives 30; from 20:00:00 on it gives 0 and does not move to the next day.
  return target > now ? target - now : 0;
}

int NotificationManager::GetChestFreeDelay() const {
  if (!Playing() || !IsActivate("FreeChestRefresh")) return 0;
  return ports::Use<Shop>().FreeRefreshDelay();
}

int NotificationManager::GetFullEnergyDelay() const {
  if (!Playing()) return 0;
  const PlayerRecord::Energy energy = ports::Use<PlayerRecord>().EnergyRefill();
  const int missing = energy.cap - energy.current;
  // Energy above the cap makes `missing` negative, which must stop here before it is multiplied.
  if (missing <= 0) return 0;
  const float factor = ports::Use<Festival>().EnergyRefillFactor();
  // Rounded down once per point, before multiplying: a factor of 0.5 gives 90 s.
  const int interval = static_cast<int>(std::floor(factor * kSecondsPerEnergyPoint));
  return energy.countdown + interval * missing;
}

// Takes the first started base castle in board order, not the one that finishes soonest.
int NotificationManager::GetCastleDelay() const {
  if (!Playing()) return 0;
  const int now = Utils::GetTimeStamp();
  for (const auto& castle : ports::Use<Board>().Castles())
    if (castle.isBase && castle.startBuildingTime > 0)
      return time_left::Left(castle.startBuildingTime, castle.buildingCastTime, now);
  return 0;
}

int NotificationManager::GetMineDelay() const {
  if (!Playing()) return 0;
  for (const auto& mine : ports::Use<Board>().Mines())
    if (mine.startMineBuildingTime > 0) return mine.remaining;
  return 0;
}

int NotificationManager::GetRemoveObstacleDelay() const {
  if (!Playing()) return 0;
  int largest = 0;
  for (const auto& obstacle : ports::Use<Board>().Obstacles()) {
    // Only an obstacle in its last clearing step counts, since earlier steps do not remove it.
    if (obstacle.lastActiveTime <= 0 || obstacle.cutTimes != obstacle.level) continue;
    // The floor applies to the step's configured length, so an 1,800 s step with 200 s left still
    // counts.
    if (!obstacle.stepDelay || *obstacle.stepDelay < kAnnouncedAbove) continue;
    largest = std::max(largest, obstacle.remaining);
  }
  return largest;
}

int NotificationManager::GetRemoveObstacleDelayGaming() const {
  if (!Playing()) return 0;
  int largest = 0;
  for (const auto& obstacle : ports::Use<Board>().Obstacles())
    if (obstacle.lastActiveTime > 0) largest = std::max(largest, obstacle.remaining);
  return largest;
}

int NotificationManager::GetScratchEnergyDelay() const {
  if (!Playing()) return 0;
  Shop& shop = ports::Use<Shop>();
  if (shop.HoldsFreeEnergyPack()) return 0;
  const auto slots = shop.FreeEnergySlots();
  if (!slots || slots->empty()) return 0;

  const FreeEnergyTimes times =
      FreeEnergySlotTimes(Utils::GetTimeStamp(), *slots, [&shop](int i) { return shop.IsSlotTaken(i); });
  const int open = times.claimWindow;
  // With 5,400 s left the reminder is due in 4,500; with 600 left, 15 minutes before is already
  // past, so it is 597. A window of 3 s or less gives 0 or below, which counts as not due.
  if (open >= 1) return open - kBeforeSlotCloses >= 1 ? open - kBeforeSlotCloses : open - 3;
  // At 12:30 with the next slot at 18:00 this is 19,800 + 6,300 = 26,100.
  return times.nextOpening + kAfterNextSlotOpens;
}
