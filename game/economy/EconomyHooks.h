#pragma once
// What the economy asks of other subsystems, filled by them for each run (the economy never names their
// classes). Until a hook is filled its operation does nothing and its query answers the neutral value noted,
// except the table reader, without which a table load fails with an error text.
//
//   EconomyHooks::Get().readTable = [](std::string_view name) { return ResourceManager::LoadXxteaJson(name); };
//   EconomyHooks::Get().dailyReset[DailyReset::Video] = [] { DataVideo::Instance()->ResetData(); };
#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/Module.h"
#include "engine/json/OrderedMap.h"
#include "game/services/analytics/AnalyticsValue.h"

class BoardPiece;

// The day-bound state of other features, cleared by the daily reset in this order (the player record's own
// counters follow the last).
enum class DailyReset : int {
  Quests,              // a new set of daily quests
  ShopEnergyActivity,  // today's claimed free scratch-energy slots (after the big-pack count is cleared)
  RushEvents,          // the timed-event passes: event-island slot, then main-land slot
  Festival,            // the festival pass
  Video,               // the ad counters of the day
  Firefly,
  Greeting,
  EventLand,
  Count
};

struct EconomyHooks final : engine::Module {
  static EconomyHooks& Get() { return engine::Use<EconomyHooks>(); }

  // ---- Tables and remote configuration ----
  // A configuration table's JSON text by name; it may throw.
  std::function<std::string(std::string_view table)> readTable;
  // A remote configuration value as text ("" when absent, and without the hook).
  std::function<std::string(std::string_view key)> remoteConfigText;

  // ---- Constants ----
  // The market's last refresh time and the last rewarded-ad energy claim (clock seconds; 0 without the hook).
  std::function<int()> shopRefreshTime;
  std::function<int()> shopADEnergyTime;

  // ---- Levels ----
  // Marks the tutorial event island as due (reaching level 7).
  std::function<void(bool)> setRushTutorialState;

  // ---- Player record ----
  // The names of the running rushes: main-land slot, event-island slot ("" when none).
  std::function<std::pair<std::string, std::string>()> currentRushNames;
  // The store's localized prices, product id to text (empty: none known yet).
  std::function<engine::OrderedMap<std::string, std::string>()> storePrices;
  // Registers a saved record's key with the cloud save.
  std::function<void(std::string_view key)> registerCloudData;
  // Whether the tutorial is finished (true without the hook: an old record is never wiped by mistake).
  std::function<bool()> isGuideFinished;
  // Turns the settings record's drag offset off and saves it (old records).
  std::function<void()> clearDragOffset;
  // A new player: clears the market's bought counts and restarts its refresh time.
  std::function<void()> clearShopCapacity;

  // ---- Wallet ----
  // The number of cleared fog areas, for analytics (0 without the hook).
  std::function<int()> clearedAreaCount;
  // Workers now busy on board tasks (0 without the hook).
  std::function<int()> busyWorkers;
  // The board's red-worker booster views, sent with "red_worker_finished_tip".
  std::function<std::vector<BoardPiece*>()> redWorkerPieces;
  // The running worker-ruby record's change type, "" when there is none.
  std::function<std::string()> workerRubyChangeType;
  // The running worker record's analytics properties (piece id, level, energy, time), empty when none.
  std::function<AnalyticsProps()> workerEnergyProps;
  // Sends a milestone to the mobile analytics backend and to the attribution service.
  std::function<void(std::string_view backendEvent, std::string_view attributionEvent)> sendSdkEvent;

  // ---- Energy and the day ----
  // The festival factor of the energy refill period (1 without the hook).
  std::function<float()> energyRefillFactor;
  std::array<std::function<void()>, static_cast<size_t>(DailyReset::Count)> dailyReset;
  // Runs when the day check sees a new local date, after the daily reset (the special-offer cards).
  std::function<void()> newDayChecked;
  // Runs on every day check, new date or not (expiring offers, the extra-worker period).
  std::vector<std::function<void()>> everyDayCheck;

  // The table's text through readTable; throws std::runtime_error naming the table when no reader is installed.
  static std::string ReadTable(std::string_view table);
  void RunDailyReset(DailyReset step) const;
};
