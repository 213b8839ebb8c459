/*
 * Keeps the list of open orders and answers which are cooking, which are done and which the stock
 * can pay for. The methods share the list in `datasave`: those that change it write the whole
 * record back through Save, and the queries on time and stock join each order with its table row
 * through Definition. Init needs the catalogue loaded first, because it drops orders that have no
 * row there.
 */
#include "game/orders/DataGameOrder.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "game/economy/DataUser.h"
#include "game/foundation/EventDefine.h"
#include "game/foundation/GameSaveData.h"
#include "game/foundation/TimeLeft.h"
#include "game/foundation/Utils.h"
#include "game/orders/GameOrderManager.h"
#include "game/ports/CloudSave.h"
#include "game/ports/Port.h"

namespace {

const GameOrder* Definition(std::string_view uid) {
  GameOrderManager* catalogue = GameOrderManager::Instance();
  return catalogue ? catalogue->GetGameOrder(uid) : nullptr;
}

int HeldStock(const std::string& id) {
  DataUser* user = DataUser::Instance();
  return user ? user->GetOrderPricesCount(id) : 0;
}

bool Covered(const GameOrder& order) {
  // Each price is compared with the whole stock; nothing is set aside for other orders. An order
  // without prices is covered.
  for (const auto& [id, amount] : order.prices)
    if (HeldStock(id) < amount) return false;
  return true;
}

}  // namespace

void DataGameOrder::Init() {
  if (auto stored = GameSaveData::Instance()->Load<GameOrderDataSave>(SaveName)) {
    datasave = std::move(*stored);
    auto& list = datasave.gameOrderList;
    // remove_if keeps the survivors in their order, which the first-match queries depend on. With
    // no catalogue, every order would count as stale and the emptied list would be saved.
    const auto stale = std::remove_if(list.begin(), list.end(), [](const GameOrderData& order) {
      if (Definition(order.uid)) return false;
      engine::Log::Error("GameOrderDataSave: order \"" + order.uid + "\" of " + order.characterId +
                         " is not in the Orders table; dropped");
      return true;
    });
    if (stale != list.end()) {
      list.erase(stale, list.end());
      Save();
    }
  } else {
    datasave = {};
    Save();
  }
  ports::Use<CloudSave>().RegisterCloudData(SaveName);
}

void DataGameOrder::Save() { GameSaveData::Instance()->Save(SaveName, datasave); }

bool DataGameOrder::IsExistOrder(std::string_view uid) const {
  const auto& list = datasave.gameOrderList;
  return std::any_of(list.begin(), list.end(), [&](const GameOrderData& o) { return o.uid == uid; });
}

bool DataGameOrder::IsExistCharacterById(std::string_view characterId) const {
  const auto& list = datasave.gameOrderList;
  return std::any_of(list.begin(), list.end(), [&](const GameOrderData& o) { return o.characterId == characterId; });
}

bool DataGameOrder::IsExistCharacterUselessById(std::string_view characterId) const {
  for (const GameOrderData& order : datasave.gameOrderList) {
    if (order.characterId != characterId || order.startTime != 0) continue;
    GameOrderManager* catalogue = GameOrderManager::Instance();
    return catalogue && catalogue->GetCurOrderWheatherHasUnseasonPrices(order.uid);
  }
  return false;
}

// The pointer goes into the vector, so adding or removing an order can invalidate it. Edits made
// through it stay in memory until the next Save.
GameOrderData* DataGameOrder::GetOrder(std::string_view uid) {
  for (GameOrderData& order : datasave.gameOrderList)
    if (order.uid == uid) return &order;
  return nullptr;
}

GameOrderData* DataGameOrder::GetOrderByCharacterId(std::string_view characterId) {
  for (GameOrderData& order : datasave.gameOrderList)
    if (order.characterId == characterId) return &order;
  return nullptr;
}

void DataGameOrder::InsertNewOrder(const std::string& characterId, const std::string& uid) {
  // The start time stays 0, so the order waits. A second order of the same character is not
  // refused here; the caller has to ask first.
  datasave.gameOrderList.push_back({.characterId = characterId, .uid = uid});
  Save();
}

void DataGameOrder::RemoveOrder(const std::string& uid) {
  auto& list = datasave.gameOrderList;
  const auto it = std::find_if(list.begin(), list.end(), [&](const GameOrderData& o) { return o.uid == uid; });
  if (it != list.end()) list.erase(it);
  Save();
  GameEvent::ORDER_REDPOINT.Broadcast();
}

bool DataGameOrder::MakeOrder(std::string_view uid, int castTime, int startTime) {
  bool found = false;
  for (GameOrderData& order : datasave.gameOrderList) {
    // There is no break on a match: every order with this id gets the same times. When none
    // matches, only the return value tells.
    if (order.uid != uid) continue;
    order.startTime = startTime;
    order.castTime = castTime;
    found = true;
  }
  Save();
  GameEvent::ORDER_REDPOINT.Broadcast();
  return found;
}

void DataGameOrder::ClearMakeTime(std::string_view uid, int remainderTime) {
  // From now when the start lies after it (the clock set back), so the skip is not spent on the gap.
  const int now = Utils::GetTimeStamp();
  // With now 1000, a start of 1100 and 60 s to skip, the start becomes 940 and 60 s have run;
  // counted from 1100 it would be 1040, still ahead of now.
  for (GameOrderData& order : datasave.gameOrderList)
    if (order.uid == uid) order.startTime = time_left::CountedStart(order.startTime, now) - remainderTime;
  Save();
  GameEvent::ORDER_REDPOINT.Broadcast();
}

std::vector<GameOrderData> DataGameOrder::GetOrderWithNoReward() const {
  const int now = Utils::GetTimeStamp();
  std::vector<GameOrderData> done;
  for (const GameOrderData& order : datasave.gameOrderList) {
    if (order.startTime <= 0) continue;
    const GameOrder* definition = Definition(order.uid);
    // Reaching the delay exactly counts as done: 50 s into a delay of 50 leaves 0. `castTime`
    // plays no part here.
    if (definition && definition->delay - static_cast<float>(now - order.startTime) <= 0) done.push_back(order);
  }
  return done;
}

std::optional<GameOrderData> DataGameOrder::GetOrderMinDelay() const {
  const int now = Utils::GetTimeStamp();
  std::optional<GameOrderData> least;
  int leastLeft = 0;
  for (const GameOrderData& order : datasave.gameOrderList) {
    if (order.startTime <= 0) continue;
    const GameOrder* definition = Definition(order.uid);
    if (!definition) continue;
    const float left = definition->delay - static_cast<float>(now - order.startTime);
    if (left <= 0) continue;
    // Cut to whole seconds only after the test above, so 0.7 s left still counts as cooking. The
    // strict `<` below leaves a tie with the earlier order.
    const int whole = static_cast<int>(left);
    if (!least || whole < leastLeft) {
      least = order;
      leastLeft = whole;
    }
  }
  return least;
}

std::optional<GameOrderData> DataGameOrder::GetOrderCanMake() const {
  for (const GameOrderData& order : datasave.gameOrderList) {
    if (order.startTime >= 1) continue;
    const GameOrder* definition = Definition(order.uid);
    if (definition && Covered(*definition)) return order;
  }
  return std::nullopt;
}

bool DataGameOrder::GetOrderCanMakeWhether(std::string_view uid) const {
  for (const GameOrderData& order : datasave.gameOrderList) {
    if (order.uid != uid) continue;
    const GameOrder* definition = Definition(order.uid);
    // An order without a table row counts as makeable here, while GetOrderCanMake passes over it.
    return !definition || Covered(*definition);
  }
  return true;
}

std::vector<DataGameOrder::FoodItem> DataGameOrder::GetOrderCantMake() const {
  std::vector<FoodItem> missing;
  for (const GameOrderData& order : datasave.gameOrderList) {
    if (order.startTime > 0) continue;
    const GameOrder* definition = Definition(order.uid);
    if (!definition) continue;
    for (const auto& [id, amount] : definition->prices) {
      const int held = HeldStock(id);
      if (held >= amount) continue;
      auto it = std::find_if(missing.begin(), missing.end(), [&](const FoodItem& f) { return f.id == id; });
      // Shortfalls add up per ingredient, each taken from the full stock: with 1 held, orders
      // needing 2 and 3 give 1 + 2 = 3.
      if (it == missing.end()) missing.push_back({id, amount - held});
      else it->count += amount - held;
    }
  }
  if (missing.empty()) return missing;
  if (GameOrderManager* catalogue = GameOrderManager::Instance())
    for (const std::string& id : catalogue->GetUnlockOrderPrices())
      if (std::none_of(missing.begin(), missing.end(), [&](const FoodItem& f) { return f.id == id; }))
        missing.push_back({id, 0});
  // Real shortfalls are at least 1, so the padding at 0 sinks to the end. Equal counts stay in the
  // order they were first needed.
  std::stable_sort(missing.begin(), missing.end(), [](const FoodItem& a, const FoodItem& b) { return a.count > b.count; });
  return missing;
}
