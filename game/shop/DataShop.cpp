/*
 * Keeps the shop record and runs the ticker that ends each market period. Once a second Tick asks
 * ConstantsManager for the time left, clears the bought counts when it has run out, and broadcasts
 * the result. Methods that change the record save it at once, either directly or through
 * UpdateRefreshTime.
 */
#include "game/shop/DataShop.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "game/economy/ConstantsManager.h"
#include "game/foundation/EventDefine.h"
#include "game/foundation/GameSaveData.h"
#include "game/foundation/Utils.h"
#include "game/ports/CloudSave.h"
#include "game/ports/Port.h"

void DataShop::Init() { InitData(); }

void DataShop::InitData() {
  if (auto stored = GameSaveData::Instance()->Load<ShopDataSave>(SaveName)) {
    datasave = std::move(*stored);
    DropRepeatedSlots();
  } else {
    datasave = {};
    Save();
  }
  ports::Use<CloudSave>().RegisterCloudData(SaveName);
  // InitData may be called again to reload; the flag keeps a single ticker, as a second one would
  // double the broadcasts.
  if (!ticking_) {
    ticking_ = true;
    StartCoroutine(Ticker(), {.name = "DataShop.Ticker"});
  }
}

void DataShop::Save() { GameSaveData::Instance()->Save(SaveName, datasave); }

// A slot is claimed once a day: a record that names one twice (damaged by hand or by an older build) keeps the first.
void DataShop::DropRepeatedSlots() {
  // A list of 3, 1, 3 becomes 3, 1 with the order kept. The record is written again only if
  // something was dropped.
  std::vector<int32_t> kept;
  for (const int32_t slot : datasave.energyRewardList) {
    if (std::find(kept.begin(), kept.end(), slot) == kept.end()) {
      kept.push_back(slot);
      continue;
    }
    engine::Log::Error(std::string(SaveName) + ": the scratch slot " + std::to_string(slot) +
                       " is claimed more than once; it counts once");
  }
  if (kept.size() == datasave.energyRewardList.size()) return;
  datasave.energyRewardList = std::move(kept);
  Save();
}

void DataShop::UpdateCapacity(int uid) {
  auto& list = datasave.shopList;
  auto it = std::find_if(list.begin(), list.end(), [&](const ShopData& d) { return d.uid == uid; });
  // Capacity counts units bought, not units left, so a new entry starts at 0 and the next line
  // makes it 1. The iterator is taken from the insert because growth invalidates the old one.
  if (it == list.end()) it = list.insert(list.end(), ShopData{uid, 0});
  ++it->capacity;
  Save();
}

void DataShop::ReleaseCapacity(int uid) {
  auto& list = datasave.shopList;
  auto it = std::find_if(list.begin(), list.end(), [&](const ShopData& d) { return d.uid == uid; });
  // The count never drops below zero, and an item that was not bought stays untouched. An entry
  // reduced to 0 remains and reads the same as a missing one.
  if (it == list.end() || it->capacity < 1) return;
  --it->capacity;
  Save();
}

int DataShop::GetCapacity(int uid) const {
  for (const ShopData& d : datasave.shopList)
    if (d.uid == uid) return d.capacity;
  return 0;
}

void DataShop::ClearCapacity() {
  datasave.shopList.clear();
  // This also saves, so the emptied list and the new period start are written together.
  UpdateRefreshTime();
}

void DataShop::UpdateRefreshTime() {
  datasave.refreshTime = Utils::GetTimeStamp();
  Save();
}

int DataShop::GetRefreshTime() {
  // Zero means no period has begun yet, so the first read starts one and saves it.
  if (datasave.refreshTime < 1) UpdateRefreshTime();
  return datasave.refreshTime;
}

void DataShop::UpdateRefreshADEnergyTime() {
  datasave.refreshADEnergyTime = Utils::GetTimeStamp();
  Save();
}

void DataShop::UpdateRefreshADEventEnergyTime() {
  datasave.refreshADEventEnergyTime = Utils::GetTimeStamp();
  Save();
}

// Ask IsExist first, because a repeated index is stored as it comes and removed only at the next
// load.
void DataShop::AddEnergyRewardIndex(int index) {
  datasave.energyRewardList.push_back(index);
  Save();
}

bool DataShop::IsExist(int rewardIndex) const {
  const auto& list = datasave.energyRewardList;
  return std::find(list.begin(), list.end(), rewardIndex) != list.end();
}

void DataShop::ClearEnergyActivityData() {
  datasave.energyRewardList.clear();
  Save();
}

int DataShop::Tick() {
  ConstantsManager* constants = ConstantsManager::Instance();
  int left = constants ? constants->CalShopDelay() : 0;
  if (left < 1) {
    ClearCapacity();
    // An overdue period, say -5 seconds, is reported as 0.
    left = 0;
  }
  GameEvent::SHOP_CAPACITY_TIME_UPDATE.Broadcast(left);
  return left;
}

engine::Routine DataShop::Ticker() {
  for (;;) {
    // The first pass comes before the first wait, so a period that ran out while the game was
    // closed ends without a second's delay.
    Tick();
    engine::WaitForSecondsRealtime second{1.0f};
    co_await second;
  }
}
