/*
 * Holds the list of offered cards in memory and hands the whole record to GameSaveData after each
 * change. Init has to run first, because it fills the list and makes the purchase lists of every
 * item agree. The other methods find an item by its uid and change it in place. DailyReset
 * combines LastPurchase with the day count of SpecialOfferManager to decide which bought cards get
 * a new reward.
 */
#include "game/shop/DataCards.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "game/foundation/EventDefine.h"
#include "game/foundation/GameSaveData.h"
#include "game/foundation/SharedRecords.h"
#include "game/foundation/Utils.h"
#include "game/ports/CloudSave.h"
#include "game/ports/Port.h"
#include "game/shop/CardManager.h"

void DataSpecialOffer::Init() {
  // A record that does not read is set aside by the foundation (logged, kept under ".corrupt"); the cards go on
  // from its last good copy, else from none.
  if (auto stored = GameSaveData::Instance()->Load<DataSpecialOfferSave>(SaveName)) datasave = std::move(*stored);
  else datasave = {};
  // An item is read by its purchase lists: a count that disagrees with them is evened out, never indexed by.
  for (DataSpecialOfferSaveObject& item : datasave.specialOfferList) {
    // The shorter list wins: with 3 variants, 2 times and a count of 3, n is 2, so the third
    // variant is dropped and the count becomes 2.
    const size_t n = std::min(item.buyId.size(), item.buyTime.size());
    if (item.buyId.size() == n && item.buyTime.size() == n && item.buyTimes == static_cast<int32_t>(n)) continue;
    engine::Log::Error(std::string(SaveName) + ": card " + item.uid + " counts " + std::to_string(item.buyTimes) +
                       " purchases with " + std::to_string(item.buyId.size()) + " variants and " +
                       std::to_string(item.buyTime.size()) + " times; read as " + std::to_string(n));
    item.buyId.resize(n);
    item.buyTime.resize(n);
    item.buyTimes = static_cast<int32_t>(n);
    // A bought item without purchases has no variant to count days from, so DailyReset could never
    // make it claimable. It goes back to offered.
    if (n == 0 && item.status == DataSpecialOfferSaveObject::kBought) item.status = DataSpecialOfferSaveObject::kOffered;
  }
  Save();
  ports::Use<CloudSave>().RegisterCloudData(SaveName);
}

void DataSpecialOffer::Save() { GameSaveData::Instance()->Save(SaveName, datasave); }

// The pointer leads into the vector, so it holds only until the list grows or is reloaded.
DataSpecialOfferSaveObject* DataSpecialOffer::GetItem(std::string_view uid) {
  for (DataSpecialOfferSaveObject& item : datasave.specialOfferList)
    if (item.uid == uid) return &item;
  return nullptr;
}

// Expects a uid that is not in the list yet: GetItem stops at the first match and would not reach
// a second item.
void DataSpecialOffer::SetNewItem(const SpecialOfferObject& row) {
  DataSpecialOfferSaveObject item;
  item.uid = row.Uid;
  item.firstShowTime = Utils::GetTimeStamp();
  datasave.specialOfferList.push_back(std::move(item));
  Save();
}

void DataSpecialOffer::SetItem(const DataSpecialOfferSaveObject& item) {
  if (DataSpecialOfferSaveObject* found = GetItem(item.uid)) *found = item;
  Save();
}

void DataSpecialOffer::SetItemCheckboxStatus(std::string_view uid, bool val) {
  if (DataSpecialOfferSaveObject* found = GetItem(uid)) found->checkbox = val;
  Save();
}

std::optional<DataSpecialOffer::Purchase> DataSpecialOffer::LastPurchase(const DataSpecialOfferSaveObject& item) {
  // A negative count is raised to 0 before the cast, which would otherwise turn -1 into a huge
  // size. The smallest of the three keeps n - 1 inside both lists.
  const size_t n = std::min({item.buyId.size(), item.buyTime.size(), static_cast<size_t>(std::max(item.buyTimes, 0))});
  if (n == 0) return std::nullopt;
  return Purchase{item.buyId[n - 1], item.buyTime[n - 1]};
}

void DataSpecialOffer::DailyReset() {
  const int64_t now = Utils::GetTimeStamp();
  std::vector<std::string> claimable;
  for (DataSpecialOfferSaveObject& item : datasave.specialOfferList) {
    if (item.notificationStatus == DataSpecialOfferSaveObject::kEnded) continue;
    // The last day still counts: when DayLists gives 7, the card becomes claimable on day 7 and no
    // longer on day 8.
    if (item.status == DataSpecialOfferSaveObject::kBought)
      if (const auto last = LastPurchase(item);
          last && SpecialOfferManager::DayLists(last->offerUid) >= SpecialOfferManager::CurrentDay(item, now)) {
        item.todayRewardStatus = DataSpecialOfferSaveObject::kClaimable;
        claimable.push_back(item.uid);
      }
    item.checkbox = false;
  }
  // Saved before any broadcast, so listeners find the finished state of all cards.
  Save();
  for (const std::string& uid : claimable) GameEvent::UPDATE_SPECIAL_ICON_TIPS.Broadcast(uid);
  // The reminder ticks cleared too: the tips of the cards still on offer come back.
  for (const DataSpecialOfferSaveObject& item : datasave.specialOfferList)
    if (item.notificationStatus != DataSpecialOfferSaveObject::kEnded &&
        item.status != DataSpecialOfferSaveObject::kBought)
      GameEvent::UPDATE_SPECIAL_ICON_TIPS.Broadcast(item.uid);
}
