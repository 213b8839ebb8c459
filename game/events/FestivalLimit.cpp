/*
 * Decides which one-day festival runs and turns the boost table into the factors that other code
 * multiplies by. A remote switch reaches the manager as an event, is parsed and stored, and then
 * makes the record run its daily decision, which starts, keeps or ends a festival and saves the
 * result. The getters ask Running() for the current key on each call, so a boost follows the
 * record at once. Manager and record find each other through their singletons, and a refused table
 * makes Running() answer empty while leaving the saved festival alone.
 */
#include "game/events/FestivalLimit.h"

#include <exception>

#include "engine/core/Log.h"
#include "game/board/DataMap.h"
#include "game/board/TableRows.h"
#include "game/economy/LevelManager.h"
#include "game/foundation/EventDefine.h"
#include "game/foundation/GameSaveData.h"
#include "game/foundation/Utils.h"
#include "game/panels/UIManager.h"
#include "game/ports/CloudSave.h"
#include "game/ports/Port.h"
#include "game/services/analytics/TAEvent.h"
#include "game/services/remoteconfig/FirebaseManager.h"
#include "game/shop/DataOffer.h"

namespace festival_limit {
namespace {

// The rows whose value multiplies a time or a price: each lies between 0 and 1.
constexpr const char* kFactorKeys[] = {"EnergyIncreaseRefillRateFactor", "BuildingDelayModifier",
                                       "TimersPriceModifier", "ShortenHarvestTimeFactor", "OrderDelayModifier"};
// The energy a purchase pays: no content means more than this.
constexpr float kMaxShoppingEnergy = 100;

// Compares the text itself, case included, so a key in another spelling is not range-checked as a
// factor.
bool IsFactorKey(const std::string& key) {
  for (const char* k : kFactorKeys)
    if (key == k) return true;
  return false;
}

}  // namespace

// All or nothing: one bad row refuses the whole table. Rows with keys not named in the checks pass
// with whatever value they hold.
std::optional<std::vector<FestivalLimitObject>> ReadRows(const std::string& text, std::string* error) {
  // The error pointer may be null; the reason is then dropped and only the empty result tells of
  // the failure.
  auto fail = [&](const std::string& why) -> std::optional<std::vector<FestivalLimitObject>> {
    if (error) *error = why;
    return std::nullopt;
  };
  std::vector<FestivalLimitObject> rows;
  try {
    engine::json::FromText(text, rows);
  } catch (const std::exception& e) {
    return fail(e.what());
  }
  for (size_t i = 0; i < rows.size(); ++i) {
    const FestivalLimitObject& r = rows[i];
    // Counts rows from 1 in the message, so index 1 is reported as row 2.
    const std::string at = "row " + std::to_string(i + 1) + " \"" + r.Key + "\"";
    // Written as a negated range so that a NaN is refused too: both comparisons are false for it,
    // while a plain test for below 0 or above 1 would let it through.
    if (IsFactorKey(r.Key) && !(r.Value >= 0 && r.Value <= 1))
      return fail(at + ": " + std::to_string(r.Value) + " is outside 0 to 1");
    if (r.Key == "ShoppingEnergyReward" && !(r.Value >= 0 && r.Value <= kMaxShoppingEnergy))
      return fail(at + ": " + std::to_string(r.Value) + " is outside 0 to " + std::to_string(int(kMaxShoppingEnergy)));
  }
  return rows;
}

std::optional<FestivalLimitOnObject> ReadSwitch(const std::string& text, std::string* error) {
  FestivalLimitOnObject s;
  try {
    engine::json::Json tree = engine::json::ParseTree(text);
    // Throws into the catch below, so that valid JSON of another shape, such as [1, 2], is refused
    // with a reason like text that does not parse.
    if (!tree.is_object()) throw std::runtime_error("not an object");
    engine::json::FromJson(tree, s);
  } catch (const std::exception& e) {
    if (error) *error = e.what();
    return std::nullopt;
  }
  return s;
}

// An empty answer does not stop the festival; it only means that no popup is queued for it.
std::optional<ModuleEnum> PopupOf(std::string_view festival) {
  if (festival == kFastWorker) return ModuleEnum::UIBuildingPowerLogic;
  if (festival == kFastEnergy) return ModuleEnum::UIEnergeticTimeLogic;
  if (festival == kEnergyFirefly) return ModuleEnum::UIEnergyFireflyLogic;
  if (festival == kCoinSpeedUp) return ModuleEnum::UIGoldAcceleratorLogic;
  if (festival == kFastGrow) return ModuleEnum::UIGrowWildlyLogic;
  if (festival == kEnergyShopping) return ModuleEnum::UILuckyShopperLogic;
  if (festival == kFastOrder) return ModuleEnum::UIMasterChefLogic;
  return std::nullopt;
}

}  // namespace festival_limit

namespace {

// With no level manager the level is 0, which fails the level 7 gates below, so nothing is decided
// before levels are known.
int FestivalLevel() {
  LevelManager* levels = LevelManager::Existing();
  return levels ? levels->GetUserLevel() : 0;
}

// The one place that says which festival counts for the boosts. It answers empty on a refused
// table or without a record, and an empty key matches no festival.
std::string Running() {
  const FestivalLimitManager* manager = FestivalLimitManager::Existing();
  if (manager && manager->TableRefused()) return {};
  DataFestivalLimit* record = DataFestivalLimit::Existing();
  return record ? record->GetCurrentFestival() : std::string();
}

}  // namespace

// ---- The manager ------------------------------------------------------------------------------------------------

void FestivalLimitManager::Init() { Init(board::PackedTables()); }

// May run again with another reader: the table is loaded anew, but listening_ keeps the two
// listeners from being added twice, which would handle each broadcast twice. The listeners capture
// nothing and look the manager up when called, so they hold no pointer to this object.
void FestivalLimitManager::Init(board::TableReader read) {
  read_ = std::move(read);
  LoadData();
  if (listening_) return;
  listening_ = true;
  GameEvent::UPDATE_USER_LEVEL_EFFECT.AddListener([](int level) {
    if (FestivalLimitManager* m = FestivalLimitManager::Existing()) m->UpdateLevel(level);
  });
  GameEvent::FESTIVAL_LIMIT_ADDITION_ON.AddListener([](const std::string& value) {
    if (FestivalLimitManager* m = FestivalLimitManager::Existing()) m->FestivalLimitAdditionOn(value);
  });
}

void FestivalLimitManager::LoadData() {
  std::string why;
  auto rows = festival_limit::ReadRows(read_ ? read_(festival_limit::kTable) : std::string(), &why);
  // Set on each load, so a later table that reads lifts the refusal.
  tableRefused_ = !rows;
  if (!rows) {
    // A boost table the game cannot trust runs no festival: the game starts without one and the saved festival
    // state waits, untouched, for a table that reads.
    engine::Log::Error(std::string("table \"") + festival_limit::kTable + "\" refused, no festival runs: " + why);
    festivalLimitList.clear();
    return;
  }
  festivalLimitList = std::move(*rows);
}

// Below level 7 the switch is dropped, not stored for later; UpdateLevel asks for it again once
// the level is reached.
void FestivalLimitManager::FestivalLimitAdditionOn(const std::string& value) {
  if (FestivalLevel() < 7 || value.empty()) return;
  std::string why;
  auto parsed = festival_limit::ReadSwitch(value, &why);
  if (!parsed) {
    // The previous switch stays in force.
    engine::Log::Error("festival_limit_addition_on: the remote switch does not read (" + why + "): " + value);
    return;
  }
  festivalLimitOnObject = std::move(*parsed);
  // The new switch must be stored first, because DataProcess reads it back through the manager.
  DataFestivalLimit::Instance()->DataProcess();
  // Asked after the decision, so the event is sent only if a festival runs under the new switch.
  const std::string running = Running();
  if (running.empty()) return;
  DataMap* map = DataMap::Existing();
  TAEvent::SendEvent("festival_limit_addition", {{"user_level", FestivalLevel()},
                                                 {"user_island", map ? map->GetClearedAreaCount() : 0},
                                                 {"event_type", running}});
}

void FestivalLimitManager::UpdateLevel(int userLevel) {
  // The fetch's broadcast brings the switch again, so a level 7 reached on the festival day starts it that day.
  if (userLevel > 6)
    if (FirebaseManager* remote = FirebaseManager::Existing()) remote->RequestActivityOn();
}

// Needs both the running festival and a row. The first row with the key wins, and no value lets
// each getter choose its own neutral answer.
std::optional<float> FestivalLimitManager::Boost(const char* festival, const char* key) const {
  if (Running() != festival) return std::nullopt;
  for (const FestivalLimitObject& row : festivalLimitList)
    if (row.Key == key) return row.Value;
  return std::nullopt;
}

float FestivalLimitManager::GetEnergyIncreaseRefillRateFactor() const {
  auto v = Boost(festival_limit::kFastEnergy, "EnergyIncreaseRefillRateFactor");
  // The row holds the share taken off: 0.25 gives a factor of 0.75, and 1 means no change.
  return v ? 1 - *v : 1;
}
float FestivalLimitManager::GetBuildingDelayModifier() const {
  auto v = Boost(festival_limit::kFastWorker, "BuildingDelayModifier");
  return v ? 1 - *v : 1;
}
float FestivalLimitManager::GetTimersPriceModifier() const {
  // Handed over as the table has it, not as 1 minus the value, so the neutral answer here is 0 and
  // not 1.
  return Boost(festival_limit::kCoinSpeedUp, "TimersPriceModifier").value_or(0.0f);
}
float FestivalLimitManager::GetShortenHarvestTimeFactor() const {
  auto v = Boost(festival_limit::kFastGrow, "ShortenHarvestTimeFactor");
  return v ? 1 - *v : 1;
}
float FestivalLimitManager::GetOrderDelayModifier() const {
  auto v = Boost(festival_limit::kFastOrder, "OrderDelayModifier");
  return v ? 1 - *v : 1;
}
bool FestivalLimitManager::GetShoppingEnergyReward(int& rewardCount) const {
  // The default for a festival whose table has no reward row. It is written before the check, so
  // the caller's variable changes even when the answer is false.
  rewardCount = 3;
  if (!isActiveEnergyShopping()) return false;
  // The cast cuts off the fraction: 4.9 pays 4.
  if (auto v = Boost(festival_limit::kEnergyShopping, "ShoppingEnergyReward")) rewardCount = static_cast<int>(*v);
  return true;
}
bool FestivalLimitManager::isActiveEnergyShopping() const { return Running() == festival_limit::kEnergyShopping; }
bool FestivalLimitManager::GetEnergyFirefly() const { return Running() == festival_limit::kEnergyFirefly; }

// ---- The record -------------------------------------------------------------------------------------------------

void DataFestivalLimitRecord::DataFestivalLimitSave::ResetActivity() {
  // Without this a second reset would overwrite lastFestival with an empty key, lose the place in
  // the rotation and broadcast again.
  if (currentFestival.empty()) return;
  lastFestival = currentFestival;
  delayActivityEndTime = 0;
  currentFestival.clear();
  // Sent after the fields are cleared, so listeners that read the record find no festival running.
  GameEvent::RESET_FESTIVAL_LIMIT_DATA.Broadcast();
}

void DataFestivalLimit::Init() { InitData(); }

void DataFestivalLimit::InitData() {
  // A damaged record is set aside by the foundation (logged, kept under ".corrupt"); the festival goes on from
  // its last good copy, else from a fresh record.
  if (auto stored = GameSaveData::Instance()->Load<DataFestivalLimitSave>(SaveName)) {
    datasave = std::move(*stored);
  } else {
    datasave = {};
    Save();
  }
  ports::Use<CloudSave>().RegisterCloudData(SaveName);
}

void DataFestivalLimit::Save() { GameSaveData::Instance()->Save(SaveName, datasave); }

void DataFestivalLimit::DataProcess() {
  if (FestivalLevel() < 7) return;
  // Leaves before anything is reset, which is what keeps the saved festival for a later table.
  if (const FestivalLimitManager* m = FestivalLimitManager::Existing(); m && m->TableRefused()) return;
  // Ends last week's festival before the weekday test. On the same weekday a week later
  // CreateNewActivity would otherwise find it still running and never move on to the next key.
  if (Utils::GetWeekOfYear() != datasave.weekOfYear) datasave.ResetActivity();
  FestivalLimitManager* manager = FestivalLimitManager::Existing();
  const std::optional<FestivalLimitOnObject> none;
  const std::optional<FestivalLimitOnObject>& on = manager ? manager->GetFestivalLimitOnObject() : none;
  const int64_t now = Utils::GetTimeStamp();
  // An absent switch counts as off, so a pass made before the switch arrives ends a saved
  // festival.
  if (on && on->on == 1 && Utils::TimeStampToDateTime(now).dayOfWeek() == on->week) {
    CreateNewActivity();
    datasave.delayActivityEndTime = Utils::NextLocalMidnight(now);
    GameEvent::EVENTTYPE.Broadcast(datasave.currentFestival);
  } else {
    datasave.ResetActivity();
  }
  GameEvent::FESTIVAL_LIMIT_STATE_UPDATE.Broadcast();
  Save();
}

void DataFestivalLimit::CreateNewActivity() {
  FestivalLimitManager* manager = FestivalLimitManager::Existing();
  // A running festival is kept, which makes repeated passes on one day harmless: no new key and no
  // second popup.
  if (!datasave.currentFestival.empty() || !manager || !manager->GetFestivalLimitOnObject()) return;
  const std::vector<std::string>& list = manager->GetFestivalLimitOnObject()->activitylist;
  if (list.empty()) return;
  // Stays 0 when lastFestival is empty or no longer in the list, so the rotation then starts at
  // its first entry.
  size_t index = 0;
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i] == datasave.lastFestival) {
      // Wraps at the end: with three entries and the last festival at index 2, (2 + 1) % 3 gives
      // 0.
      index = (i + 1) % list.size();
      break;
    }
  // Stamped together with the choice, so that DataProcess can tell a later week from this one.
  datasave.weekOfYear = Utils::GetWeekOfYear();
  datasave.currentFestival = list[index];
  if (DataOffer* offers = DataOffer::Existing()) offers->DelOfferByEventName(datasave.currentFestival);
  Save();
  if (auto module = festival_limit::PopupOf(datasave.currentFestival))
    if (UIManager* ui = UIManager::Instance()) ui->PushUI(*module);
}
