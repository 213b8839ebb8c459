/*
 * Turns the level table into one row per level and places the player's total experience on it.
 * Loading has to come first: SetLevelData walks the rows to fix currentLevel_ and levelExp_, and
 * most of the queries read these together with the rows. When the level moves away from a known
 * one, SendLevelChange announces it before the energy cap is updated. CheckLevelUp and
 * GetExpNeeded look up level L at position L - 1, so the table must list its levels in order from
 * 1.
 */
#include "game/economy/LevelManager.h"

#include <stdexcept>
#include <utility>

#include "engine/routines/Routine.h"
#include "game/economy/ConstantsManager.h"
#include "game/economy/DataUser.h"
#include "game/foundation/EventDefine.h"
#include "game/ports/Port.h"
#include "game/ports/Rush.h"
#include "game/services/remoteconfig/FirebaseManager.h"
#include "game/services/analytics/TAEvent.h"
#include "game/startup/ResourceManager.h"

namespace {

constexpr int kStorageLevelUp = 1;  // StorageType.LevelUp: the level-up cloud upload
constexpr int kRushTutorialLevel = 7;
constexpr int kOrderHintLevel = 4;
constexpr float kOrderHintDelay = 0.5f;

// Refuses a duplicate key instead of keeping either value, so a level that lists one id or
// currency twice stops the load with an error naming both.
template <class K>
void Insert(engine::OrderedMap<K, int>& map, const K& key, int value, int level, const char* what) {
  if (map.find(key) == map.end()) {
    map.emplace(K(key), int(value));
    return;
  }
  throw std::runtime_error("Level table: level " + std::to_string(level) + " lists " + what + " twice");
}

engine::OrderedMap<std::string, int> WeightMap(const std::vector<WeightObject>& list, int level) {
  engine::OrderedMap<std::string, int> map;
  for (const WeightObject& w : list) Insert(map, w.Uid, w.Weight, level, ("weight id \"" + w.Uid + "\"").c_str());
  return map;
}

// The event name is taken by value because the coroutine outlives the call; a reference could
// dangle by the time the wait ends.
engine::Routine BroadcastAfter(float seconds, std::string event) {
  co_await engine::WaitForSecondsRealtime{seconds};
  PubSub::Broadcast(event);
}

}  // namespace

void LevelManager::LoadLevelData() { LoadFrom(ResourceManager::LoadXxteaJson(kTableName)); }

void LevelManager::LoadFrom(std::string_view levelJson) {
  std::vector<LevelObject> rows;
  engine::json::FromText(levelJson, rows);
  // Assigned only once the whole table is built, so a load that throws leaves the previous rows in
  // place. Row pointers from GetOrderNewUnlock do not survive a successful reload.
  levelConfig_ = BuildConfig(rows);
}

std::vector<LevelConfig> LevelManager::BuildConfig(const std::vector<LevelObject>& rows) {
  if (rows.size() < static_cast<size_t>(kTableRows))
    throw std::runtime_error("Level table has " + std::to_string(rows.size()) + " rows, needs " +
                             std::to_string(kTableRows));
  std::vector<LevelConfig> out;
  out.reserve(kTableRows);
  // Rows beyond kTableRows are ignored; a shorter table was refused above, which keeps rows[i] in
  // range.
  for (int i = 0; i < kTableRows; ++i) {
    const LevelObject& row = rows[i];
    LevelConfig c;
    c.level = row.Index;
    c.orderDelay = row.OrdersDelay;
    c.exp = row.Price.Amount;
    c.orderWeight = WeightMap(row.OrdersWeights, row.Index);
    c.pieceWeight = WeightMap(row.PieceWeights, row.Index);
    c.resourceWeight = WeightMap(row.ResourcesWeights, row.Index);
    for (const auto& hard : row.HardOrders) {
      auto uid = hard.find("Uid");
      // A hard order without a "Uid" becomes an empty string, so the list keeps its length and
      // positions.
      c.hardOrders.push_back(uid == hard.end() ? std::string() : uid->second);
    }
    for (const CurrencyObject& r : row.Rewards)
      Insert(c.rewards, Define::ToCurrency(r.Currency), r.Amount, row.Index,
             ("reward currency \"" + r.Currency + "\"").c_str());
    out.push_back(std::move(c));
  }
  return out;
}

void LevelManager::SetLevelData() { SetLevelData(DataUser::Instance()->GetDataUser().exp); }

// Row costs add up to upper bounds that still belong to their level. With costs 100 and 200, a
// total of 100 is level 1 with 100 gained, and 101 is level 2 with 1 gained. A total above the
// last bound leaves the level and its experience as they were.
void LevelManager::SetLevelData(int totalExp) {
  const int oldLevel = currentLevel_;
  int sum = 0;
  for (const LevelConfig& row : levelConfig_) {
    sum += row.exp;
    if (totalExp <= sum) {
      currentLevel_ = row.level;
      levelExp_ = totalExp - (sum - row.exp);
      break;
    }
  }
  // An old level below 1 means none was known yet, so the first placement is not announced as a
  // level change.
  if (oldLevel >= 1 && oldLevel != currentLevel_) SendLevelChange(currentLevel_);
  DataUser::Instance()->UpdateMaxEnergy(currentLevel_);
  GameEvent::USER_UPDATE_LEVEL.Broadcast();
}

void LevelManager::SendLevelChange(int newLevel) {
  if (newLevel == kRushTutorialLevel) {
    ports::Use<Rush>().SetRushTutorialState(true);
    const FirebaseManager* remote = FirebaseManager::Instance();
    std::string config = remote ? remote->OnGetRemoteConfigBySign("fa_event_config") : std::string();
    // The constants table supplies the event configuration when the remote one is missing or
    // empty.
    if (config.empty()) config = ConstantsManager::Instance()->GetConstantsData("rushEventTime");
    GameEvent::EVENT_CONFIG.Broadcast(config);
  }
  GameEvent::UPDATE_USER_LEVEL_EFFECT.Broadcast(newLevel);
  GameEvent::STORE_USER_DATA.Broadcast(static_cast<StorageType>(kStorageLevelUp));
  TAEvent::SendUserProps(TAEventType::SET, "user_level", AnalyticsValue(static_cast<int64_t>(newLevel)));
  GameEvent::LEVEL_UP.Broadcast(newLevel);
  if (newLevel == kOrderHintLevel) StartCoroutine(BroadcastAfter(kOrderHintDelay, std::string(EventDefine::ORDER_REDPOINT)));
  GameEvent::FORCE_UPDATE_ORDER.Broadcast();
}

bool LevelManager::CheckLevelUp() const {
  const int row = currentLevel_ - 1;
  if (row < 0 || row >= static_cast<int>(levelConfig_.size()))
    throw std::out_of_range("CheckLevelUp before the level is known");
  // With a cost of 100, level 1 answers true at exactly 100, although SetLevelData moves to level
  // 2 only at 101.
  return levelExp_ >= levelConfig_[row].exp;
}

int LevelManager::GetExpNeeded() const {
  const int row = currentLevel_ - 1;
  if (row < 0 || row >= static_cast<int>(levelConfig_.size())) return 0;
  // Level 1 starts at 0 and later levels one point past a bound, hence the extra point. With costs
  // 100 and 200, level 1 spans 0 to 100 and needs 101; level 2 spans 101 to 300 and needs 200.
  return levelConfig_[static_cast<size_t>(row)].exp + (currentLevel_ == 1 ? 1 : 0);
}

int LevelManager::GetOrderUnLockLevel(std::string_view orderId) const {
  for (const LevelConfig& row : levelConfig_) {
    auto it = row.orderWeight.find(std::string(orderId));
    // Only a weight of exactly 1 marks the unlock here, whereas GetOrderNewUnlock accepts a
    // positive weight. An order with no such row gives 0.
    if (it != row.orderWeight.end() && it->second == 1) return row.level;
  }
  return 0;
}

const LevelConfig* LevelManager::GetOrderNewUnlock() const {
  for (const LevelConfig& row : levelConfig_) {
    if (row.level != currentLevel_) continue;
    for (const auto& [id, weight] : row.orderWeight)
      if (weight > 0) return &row;
  }
  return nullptr;
}

std::optional<engine::OrderedMap<Define::Currency, int>> LevelManager::GetLevelReward() const {
  if (currentLevel_ - 1 < 0) return std::nullopt;
  // The reward sits on the row just left: at level 5 this returns a copy of level 4's rewards.
  for (const LevelConfig& row : levelConfig_)
    if (row.level + 1 == currentLevel_) return row.rewards;
  return std::nullopt;
}
