/*
 * Turns the card table into rows, decides at every game start which of them run, and books paid
 * variants into the saved card items. Loading fills `specialOfferData`, and `activeOffer` holds
 * pointers into that vector, so the two are always replaced together. The game-start pass takes
 * one snapshot of the player, weighs each row against its saved item and broadcasts the resulting
 * list. A booking finds its card through that list, else among the rows that already have an item,
 * and hands the changed item back to the record. The offers must be loaded first, because the
 * rows' variants are checked against them.
 */
#include "game/shop/CardManager.h"

#include <algorithm>
#include <charconv>
#include <optional>

#include "engine/core/Log.h"
#include "game/board/TableRows.h"
#include "game/economy/DataUser.h"
#include "game/foundation/EventDefine.h"
#include "game/foundation/Utils.h"
#include "game/panels/ModuleEnum.h"
#include "game/panels/UIManager.h"
#include "game/shop/DataOrder.h"
#include "game/shop/DataCards.h"
#include "game/shop/OfferManager.h"
#include "game/shop/StoreProducts.h"

namespace {

constexpr int64_t kDay = 86400;

// The whole text has to be one int. `from_chars` skips no blanks and takes no plus sign, and the
// end check refuses leftovers, so "10" reads while " 10", "+10", "5.5" and a number beyond int
// give nothing.
std::optional<int> CardWholeNumber(std::string_view text) {
  int value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// "a,b": two whole numbers; none for anything else.
std::optional<std::pair<int, int>> PurchaseRange(std::string_view text) {
  // Only the first comma splits. In "1,4,6" the second part is "4,6", which is no whole number, so
  // the pair is refused.
  const size_t comma = text.find(',');
  if (comma == std::string_view::npos) return std::nullopt;
  const std::optional<int> a = CardWholeNumber(text.substr(0, comma)), b = CardWholeNumber(text.substr(comma + 1));
  if (!a || !b) return std::nullopt;
  return std::pair{*a, *b};
}

// These keys must match the branches of `ConditionHolds`. A key added only there would work but be
// reported as unknown at every load.
bool KnownKey(std::string_view key) {
  return key == "Level" || key == "Ruby" || key == "LoginDays" || key == "LoginHours" || key == "PurchaseTimes";
}

// Uses the same parsers as `ConditionHolds`, so what is logged at the load is exactly what later
// fails to hold.
bool ValueReads(const std::string& key, const std::string& val) {
  return key == "PurchaseTimes" ? PurchaseRange(val).has_value() : CardWholeNumber(val).has_value();
}

}  // namespace

void SpecialOfferManager::Init() { Init(board::PackedTables()); }

void SpecialOfferManager::Init(const board::TableReader& read) {
  LoadData(read);
  Listen();
}

// `Init` may run again to reload the table; the flag keeps that from registering a second
// listener, which would run the start pass twice per broadcast.
void SpecialOfferManager::Listen() {
  if (listening_) return;
  listening_ = true;
  GameEvent::GAME_START.AddListener(this, &SpecialOfferManager::OnGameStart);
}

void SpecialOfferManager::OnDestroy() {
  if (listening_) GameEvent::GAME_START.RemoveListener(this, &SpecialOfferManager::OnGameStart);
  listening_ = false;
  Singleton<SpecialOfferManager>::OnDestroy();
}

void SpecialOfferManager::LoadData(const board::TableReader& read) {
  std::vector<SpecialOfferObject> rows = board::ReadRows<SpecialOfferObject>(read, kTableName);
  OfferManager* offers = OfferManager::Existing();
  std::vector<SpecialOfferObject> kept;
  for (size_t i = 0; i < rows.size(); ++i) {
    SpecialOfferObject& row = rows[i];
    const std::string where = std::string(kTableName) + " row " + std::to_string(i) + " (" + row.Uid + ")";
    // Without an offer manager no variant can be checked, so every row is left out.
    const bool known = row.ChildGroup.size() == 2 && offers &&
                       std::all_of(row.ChildGroup.begin(), row.ChildGroup.end(),
                                   [&](const std::string& uid) { return offers->GetOfferObject(uid) != nullptr; });
    if (!known) {
      engine::Log::Error(where + ": a card sells exactly two offers of \"Offers\"; left out");
      continue;
    }
    // A bad condition is only logged and the row stays, since another map of the same card may
    // still hold.
    for (const auto& map : row.Conditions)
      for (const auto& [key, val] : map) {
        if (!KnownKey(key))
          engine::Log::Warning(where + ": condition \"" + key + "\" is unknown and never holds");
        else if (!ValueReads(key, val))
          engine::Log::Error(where + ": condition \"" + key + "\" has the value \"" + val +
                             "\", which is no whole number" + (key == "PurchaseTimes" ? " pair" : "") +
                             "; it never holds");
      }
    kept.push_back(std::move(row));
  }
  // The pointers go before the rows they point into are replaced. Any row pointer handed out
  // earlier is invalid from here on, and the list stays empty until the next start or booking.
  activeOffer.clear();
  specialOfferData = std::move(kept);
}

// ---- Availability ----------------------------------------------------------------------------------------------

SpecialOfferManager::PlayerFacts SpecialOfferManager::CurrentPlayer() {
  // A record that does not exist yet leaves its facts at their zero defaults.
  PlayerFacts p;
  p.now = Utils::GetTimeStamp();
  if (DataUser* user = DataUser::Existing()) {
    p.level = user->GetCurLevel();
    p.crystals = user->GetDataUser().crystal;
    p.firstLoginTime = user->GetDataUser().firstLoginTime;
    p.loginSeconds = user->GetLoginHours();
  }
  if (DataOrder* orders = DataOrder::Existing())
    for (const OrderObject& o : orders->record().orderList)
      if (o.status == DataOrder::kDelivered && o.orderId != DataOrder::kUniqueOrder) ++p.deliveredPurchases;
  return p;
}

bool SpecialOfferManager::ConditionHolds(const std::string& key, const std::string& val, const PlayerFacts& p) {
  if (key == "PurchaseTimes") {
    const auto range = PurchaseRange(val);
    if (!range) return false;
    const auto [a, b] = *range;
    const int n = p.deliveredPurchases;
    // Equal bounds ask for exactly that count; otherwise both ends are excluded. "0,0" holds
    // before any purchase, "1,4" for two or three, and "1,2" for no count.
    return a == b ? n == a : a < n && n < b;
  }
  const std::optional<int> v = CardWholeNumber(val);
  if (!v) return false;
  // The bounds are strict: "Level" "10" needs level 11, "Ruby" "50" needs 49 crystals or fewer.
  if (key == "Level") return p.level > *v;
  if (key == "Ruby") return p.crystals < *v;
  // The first login's own day counts as 1, so "3" holds from day 4 on.
  if (key == "LoginDays") return GetDelayTime(p.firstLoginTime, p.now) > *v;
  if (key == "LoginHours") return p.loginSeconds > static_cast<double>(*v) * 3600.0;
  return false;
}

bool SpecialOfferManager::ConditionsHold(const Conditions& conditions, const PlayerFacts& player) {
  // The maps are alternatives and the pairs within a map must all hold. An empty list therefore
  // never holds, while an empty map always does.
  for (const auto& map : conditions) {
    bool all = true;
    for (const auto& [key, val] : map)
      if (!ConditionHolds(key, val, player)) {
        all = false;
        break;
      }
    if (all) return true;
  }
  return false;
}

bool SpecialOfferManager::GetConditionsResult(const Conditions& conditions) const {
  return ConditionsHold(conditions, CurrentPlayer());
}

bool SpecialOfferManager::GetSimpleConditionResult(const std::string& key, const std::string& val) const {
  return ConditionHolds(key, val, CurrentPlayer());
}

// ---- Days ------------------------------------------------------------------------------------------------------

int SpecialOfferManager::GetDelayTime(int64_t preTime) { return GetDelayTime(preTime, Utils::GetTimeStamp()); }

int SpecialOfferManager::GetDelayTime(int64_t preTime, int64_t now) {
  if (now <= preTime) return 0;
  // The midnight that ends the day of `preTime` is found by going one day ahead and clearing the
  // clock: 23:00 on the 10th gives 00:00 on the 11th.
  engine::DateTime next = Utils::TimeStampToDateTime(preTime + kDay);
  next.hour = next.minute = next.second = next.millisecond = 0;
  const int64_t midnight = Utils::DateTimeToTimeStamp(next);
  if (now < midnight) return 1;
  // Day 2 starts at that midnight. 49 hours after it two full days have passed, which makes 2 + 2
  // = 4.
  return static_cast<int>(2 + (now - midnight) / kDay);
}

// Only the last purchase sets the day, and one day comes off however many purchases came before
// it. A renewal on a Sunday gives 0 that day and 1 on Monday.
int SpecialOfferManager::CurrentDay(const DataSpecialOfferSaveObject& item, int64_t now) {
  const auto last = DataSpecialOffer::LastPurchase(item);
  if (!last) return 0;
  // The purchase's own second already lies on its day 1.
  return std::max(1, GetDelayTime(last->time, now)) - (item.buyTimes > 1 ? 1 : 0);
}

int SpecialOfferManager::DayLists(std::string_view offerUid) {
  OfferManager* offers = OfferManager::Existing();
  const auto* lists = offers ? offers->GetCycleRewards(offerUid) : nullptr;
  return lists ? static_cast<int>(lists->size()) : 0;
}

bool SpecialOfferManager::IsCardProduct(std::string_view productId) {
  const store_products::Product* p = store_products::Find(productId);
  return p && p->soldAs == store_products::SoldAs::DiamondCard;
}

// ---- Active cards ----------------------------------------------------------------------------------------------

void SpecialOfferManager::OnGameStart() {
  activeOffer.clear();
  DataSpecialOffer* data = DataSpecialOffer::Instance();
  OfferManager* offers = OfferManager::Instance();
  // One snapshot for the whole pass, so all rows are judged by the same moment and the same
  // player.
  const PlayerFacts player = CurrentPlayer();
  for (SpecialOfferObject& row : specialOfferData) {
    DataSpecialOfferSaveObject* item = data->GetItem(row.Uid);
    if (!item) {
      // A card that is switched off or whose conditions fail gets no item, so it is asked again at
      // the next start.
      if (!offers->IsActivateOffer(row.Uid) || !ConditionsHold(row.Conditions, player)) continue;
      data->SetNewItem(row);
      activeOffer.push_back(&row);
      if (UIManager* panels = UIManager::Existing())
        panels->PushUI(ModuleEnum::UIPurchaseDiamondCardLogic, UIArgs::Value(false, 1, 1.0f),
                       {row, std::string("auto")});
      continue;
    }
    // An ended card is passed over before any condition is read; only a booking sets it running
    // again.
    if (item->notificationStatus != DataSpecialOfferSaveObject::kRunning) continue;
    if (item->status == DataSpecialOfferSaveObject::kBought) {
      const auto last = DataSpecialOffer::LastPurchase(*item);
      // With seven day lists the card still runs on day 7 and ends on day 8. The switches are not
      // asked here.
      if (!last || CurrentDay(*item, player.now) > DayLists(last->offerUid)) {
        DataSpecialOfferSaveObject ended = *item;
        ended.notificationStatus = DataSpecialOfferSaveObject::kEnded;
        data->SetItem(ended);
        continue;
      }
      activeOffer.push_back(&row);
      continue;
    }
    if (!offers->IsActivateOffer(row.Uid)) continue;  // off for now, not ended
    // Both must be true to end the card. The days run from its first showing: with `StayDays` 2 it
    // stays through day 2 and ends at a start on day 3, while conditions that hold keep it at any
    // age.
    if (!ConditionsHold(row.Conditions, player) && GetDelayTime(item->firstShowTime, player.now) > row.StayDays) {
      DataSpecialOfferSaveObject ended = *item;
      ended.notificationStatus = DataSpecialOfferSaveObject::kEnded;
      data->SetItem(ended);
      continue;
    }
    activeOffer.push_back(&row);
  }
  GameEvent::UPDATE_SPECIAL_PACKAGE.Broadcast(activeOffer);
}

SpecialOfferObject* SpecialOfferManager::GetItem(std::string_view uid) {
  for (SpecialOfferObject* row : activeOffer)
    if (row->Uid == uid) return row;
  return nullptr;
}

// When two running cards share a variant, the one earlier in the list wins.
SpecialOfferObject* SpecialOfferManager::GetItemByChildId(std::string_view offerUid) {
  for (SpecialOfferObject* row : activeOffer)
    if (std::find(row->ChildGroup.begin(), row->ChildGroup.end(), offerUid) != row->ChildGroup.end()) return row;
  return nullptr;
}

SpecialOfferObject* SpecialOfferManager::GetRow(std::string_view uid) {
  for (SpecialOfferObject& row : specialOfferData)
    if (row.Uid == uid) return &row;
  return nullptr;
}

// ---- Booking ---------------------------------------------------------------------------------------------------

SpecialOfferObject* SpecialOfferManager::BookPurchase(const std::string& offerUid, const std::string& orderId) {
  DataSpecialOffer* data = DataSpecialOffer::Instance();
  SpecialOfferObject* card = GetItemByChildId(offerUid);
  if (!card) {
    // Paid for while the card was not listed (its last day passed meanwhile): still the card that sells it, as
    // long as it was offered.
    for (SpecialOfferObject& row : specialOfferData)
      if (std::find(row.ChildGroup.begin(), row.ChildGroup.end(), offerUid) != row.ChildGroup.end() &&
          data->GetItem(row.Uid)) {
        card = &row;
        break;
      }
  }
  DataSpecialOfferSaveObject* found = card ? data->GetItem(card->Uid) : nullptr;
  if (!found) {
    engine::Log::Error("SpecialOffer: no offered card sells " + offerUid + " (order " + orderId + "); not booked");
    return nullptr;
  }
  // Checked before anything changes, so a repeated report of the same order leaves the item as it
  // was and broadcasts nothing.
  if (std::find(found->orderIds.begin(), found->orderIds.end(), orderId) != found->orderIds.end()) return nullptr;
  DataSpecialOfferSaveObject item = *found;
  // The three lists grow together, so the same index in each belongs to one purchase, and
  // `buyTimes` follows their length.
  item.buyId.push_back(offerUid);
  item.buyTime.push_back(Utils::GetTimeStamp());
  item.orderIds.push_back(orderId);
  item.status = DataSpecialOfferSaveObject::kBought;
  item.notificationStatus = DataSpecialOfferSaveObject::kRunning;
  item.buyTimes = static_cast<int32_t>(item.buyId.size());
  data->SetItem(item);
  // A card found outside the running list joins it now instead of at the next start; the lookup
  // keeps a listed card from appearing twice.
  if (!GetItem(card->Uid)) activeOffer.push_back(card);
  // Sent after the item and the list are up to date, so listeners can read the booked state.
  GameEvent::UPDATE_SPECIAL_PACKAGE_ITEM.Broadcast(card);
  if (UIManager* panels = UIManager::Existing()) panels->CloseUI(ModuleEnum::UIPurchaseDiamondCardLogic);
  std::string times;
  for (int t : item.buyTime) times += (times.empty() ? "" : ",") + std::to_string(t);
  std::string ids;
  for (const std::string& id : item.buyId) ids += (ids.empty() ? "" : ",") + id;
  engine::Log::Info("SpecialOffer booked: " + card->Uid + " buyId=" + ids + " buyTime=" + times +
                    " buyTimes=" + std::to_string(item.buyTimes) + " status=" + std::to_string(item.status) +
                    " todayRewardStatus=" + std::to_string(item.todayRewardStatus));
  return card;
}
