/*
 * Starts shop offers when game events meet their table conditions, and handles what the store
 * reports about them. Loading fills the offer rows and the switch groups; Listen then ties events
 * to the condition passes, which hand matching rows to DataOffer, where the record of each started
 * offer is kept. Store failures arrive by product name and successes by order id. PurchaseRewards
 * pays a pending order and marks it delivered, which stops a second payment. Lookups return
 * pointers into the loaded rows, so none may be kept across a reload.
 */
#include "game/shop/OfferManager.h"

#include <charconv>

#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/board/DataMap.h"
#include "game/board/PieceManager.h"
#include "game/board/TableRows.h"
#include "game/economy/DataUser.h"
#include "game/foundation/EventDefine.h"
#include "game/foundation/Utils.h"
#include "game/hud/UIFrameLogic.h"
#include "game/panels/ModuleEnum.h"
#include "game/panels/UIManager.h"
#include "game/ports/Port.h"
#include "game/ports/Rush.h"
#include "game/services/analytics/TAEvent.h"
#include "game/services/remoteconfig/FirebaseManager.h"
#include "game/rewards/AnimateManager.h"
#include "game/shop/DataOffer.h"
#include "game/shop/CardManager.h"
#include "game/shop/StoreProducts.h"
#include "game/startup/TimerManager.h"
#include "game/startup/GameManager.h"

namespace {

constexpr int kOfferShopEnergyTab = 4;

OfferConditionType OfferConditionTypeOf(const std::string& name) {
  // The names must match the table's text letter for letter, including the spelling
  // "LackOfResouce".
  static constexpr std::pair<const char*, OfferConditionType> kNames[] = {
      {"None", OfferConditionType::None},           {"NPCPiece", OfferConditionType::NPCPiece},
      {"OfferEnd", OfferConditionType::OfferEnd},   {"OfferPass", OfferConditionType::OfferPass},
      {"OfferBuy", OfferConditionType::OfferBuy},   {"Level", OfferConditionType::Level},
      {"EventType", OfferConditionType::EventType}, {"LackOfResouce", OfferConditionType::LackOfResouce},
      {"PieceDisappear", OfferConditionType::PieceDisappear},
      {"EventRemainDate", OfferConditionType::EventRemainDate}};
  for (const auto& [text, type] : kNames)
    if (name == text) return type;
  // An unknown name raises no error here. It becomes None, which matches nothing in
  // ProcessSingleCondition.
  return OfferConditionType::None;
}

// Tests the row's Uid. PurchaseRewards asks a similar question of the store product name instead,
// through store_products.
bool IsOrderPack(std::string_view uid) {
  return uid == "OrderResourcePack1" || uid == "OrderResourcePack2" || uid == "OrderResourcePack3";
}

// A whole number, none for anything else (a sign, spaces or a fraction included).
std::optional<int> OfferWholeNumber(std::string_view text) {
  int value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops at the first character it cannot use, so the end is compared too: "12a"
  // yields 12 but stops early and is refused. A number too large for int sets ec.
  if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// Without a user the level is 0, so a threshold of 1 or more is not reached.
int OfferLevel() {
  DataUser* user = DataUser::Existing();
  return user ? user->GetCurLevel() : 0;
}

int OfferNow() { return Utils::GetTimeStamp(); }

// An exception from the reader passes through to the two callers. Both catch it and still hold
// their previous list, because the assignment has not happened yet.
std::vector<OfferSwitchObject> ParseOfferSwitches(const std::string& text) {
  std::vector<OfferSwitchObject> switches;
  engine::json::FromText(text, switches);
  return switches;
}

}  // namespace

// Compares calendar dates, not a span of 24 hours: 23:59 and 00:01 two minutes later are different
// days.
bool OfferManager::IsSameDay(int64_t a, int64_t b) {
  const engine::DateTime x = Utils::TimeStampToDateTime(a), y = Utils::TimeStampToDateTime(b);
  return x.year == y.year && x.month == y.month && x.day == y.day;
}

// The tables load before the listeners are added, so no event reaches a handler while the rows are
// still empty.
void OfferManager::Init() {
  LoadData();
  Listen();
}

// The same order with the caller's own table reader and switch text, without asking
// FirebaseManager.
void OfferManager::Init(const board::TableReader& read, const std::string& remoteSwitch) {
  LoadData(read, remoteSwitch);
  Listen();
}

void OfferManager::LoadData() {
  FirebaseManager* remote = FirebaseManager::Existing();
  // With no FirebaseManager the text is empty, which selects the built-in switch table below.
  LoadData(board::PackedTables(), remote ? remote->OnGetRemoteConfigBySign(kRemoteSwitch) : std::string());
}

// Everything is read into locals and moved into the members at the end, so an exception on the way
// leaves the previous rows and switches in place. The final move invalidates pointers returned
// earlier by GetOfferObject and its siblings.
void OfferManager::LoadData(const board::TableReader& read, const std::string& remoteSwitch) {
  std::vector<OfferObject> rows = board::ReadRows<OfferObject>(read, kTableName);
  for (size_t i = 0; i < rows.size(); ++i) {
    OfferObject& row = rows[i];
    // The table carries only the condition's name. The passes switch on ConditionType, so it has
    // to be filled in before the rows are used.
    for (OfferConditionObject& c : row.Conditions) c.ConditionType = OfferConditionTypeOf(c.Name);
    // The order packs' level threshold is read at every order event; a bad one is refused here, named.
    if (IsOrderPack(row.Uid) && (row.Conditions.empty() || !OfferWholeNumber(row.Conditions.front().Target)))
      board::TableFailure(kTableName, "row " + std::to_string(i) + " (" + row.Uid +
                                          "): the level threshold is no whole number: \"" +
                                          (row.Conditions.empty() ? std::string() : row.Conditions.front().Target) +
                                          "\"");
  }
  std::vector<OfferSwitchObject> switches;
  bool fromRemote = false;
  if (!remoteSwitch.empty()) {
    try {
      switches = ParseOfferSwitches(remoteSwitch);
      // Set only after the parse returns, so a throw leaves it false and the built-in table is
      // read. A remote list that reads correctly but has no entries still counts as remote, and
      // then no offer is active.
      fromRemote = true;
    } catch (const std::exception& e) {
      engine::Log::Error(std::string(kRemoteSwitch) + ": the switch list does not read (" + e.what() +
                         "); using the built-in \"" + kSwitchTableName + "\"");
    }
  }
  if (!fromRemote) switches = board::ReadRows<OfferSwitchObject>(read, kSwitchTableName);
  offerObjects = std::move(rows);
  offerSwitchObjects = std::move(switches);
}

// Replaces the switches while the game runs. Empty or unreadable text keeps the current list. No
// condition pass is run here, so a newly enabled offer waits for its next event.
void OfferManager::OfferSwitchConfig(const std::string& config) {
  if (config.empty()) return;
  try {
    offerSwitchObjects = ParseOfferSwitches(config);
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("offer_switch: the switch list does not read (") + e.what() +
                       "); keeping the current switches");
  }
}

void OfferManager::Listen() {
  // A second Init reloads the tables but adds no listeners; otherwise each event would be handled
  // twice.
  if (!listeners_.empty()) return;
  // The name is stored beside the token because RemoveListener needs both. The handlers capture
  // this, so they must be removed before the object goes away.
  auto add = [this](const char* name, PubSub::Token token) { listeners_.emplace_back(name, token); };
  // The type passed along matters only to PieceDisappear and EventRemainDate rows. None keeps
  // those two out, while the other kinds compare the value alone.
  add(EventDefine::NEW_PIECE_UNLOCKED, GameEvent::NEW_PIECE_UNLOCKED.AddListener([this](const std::string& obid) {
        ProcessSingleCondition(obid, OfferConditionType::None);
      }));
  add(EventDefine::ORDER_OFFER_CONDITION,
      GameEvent::ORDER_OFFER_CONDITION.AddListener([this] { ProcessSingleOrderCondition(); }));
  // The uid is not passed on, because the pass looks up the state of each condition's target in
  // DataOffer.
  add(EventDefine::OFFERPASS,
      GameEvent::OFFERPASS.AddListener([this](const std::string&) { ProcessMutilCondition(""); }));
  add(EventDefine::OFFERBUY, GameEvent::OFFERBUY.AddListener([this](const std::string& uid) {
        engine::Log::Info("OfferBuy " + uid);
        ProcessMutilCondition("");
      }));
  add(EventDefine::UPDATE_USER_LEVEL_EFFECT,
      GameEvent::UPDATE_USER_LEVEL_EFFECT.AddListener([this](int) { ProcessMutilCondition(""); }));
  add(EventDefine::EVENTTYPE, GameEvent::EVENTTYPE.AddListener([this](const std::string& name) {
        ProcessSingleCondition(name, OfferConditionType::None);
      }));
  // Both passes run, yet no row is considered by both: the first takes rows with exactly one
  // condition, the second rows with two or more.
  add(EventDefine::LACKOFRESOUCE, GameEvent::LACKOFRESOUCE.AddListener([this](const std::string& name) {
        ProcessSingleCondition(name, OfferConditionType::None);
        ProcessMutilCondition(name);
      }));
  add(EventDefine::EVENTREMAINDATE, GameEvent::EVENTREMAINDATE.AddListener([this](const std::string& value) {
        ProcessSingleCondition(value, OfferConditionType::EventRemainDate);
      }));
  add(EventDefine::PIECEDISAPPEAR, GameEvent::PIECEDISAPPEAR.AddListener([this](const std::string& obid) {
        ProcessSingleCondition(obid, OfferConditionType::PieceDisappear);
      }));
  add(EventDefine::PURCHASE_FAIL,
      GameEvent::PURCHASE_FAIL.AddListener([this](const std::string& id) { BuyGemFail(id); }));
  add(EventDefine::PURCHASE_SUCCESS,
      GameEvent::PURCHASE_SUCCESS.AddListener([this](const std::string& id) { BuyGemSucess(id); }));
  add(EventDefine::PURCHASE_USERCANCELLED,
      GameEvent::PURCHASE_USERCANCELLED.AddListener([this](const std::string& id) { BuyUserCancelled(id); }));
  add(EventDefine::OFFER_SWITCH,
      GameEvent::OFFER_SWITCH.AddListener([this](const std::string& text) { OfferSwitchConfig(text); }));
}

void OfferManager::OnDestroy() {
  for (auto& [name, token] : listeners_) PubSub::RemoveListener(name, token);
  // An empty list is also what lets Listen register again.
  listeners_.clear();
  Singleton<OfferManager>::OnDestroy();
}

// The first group that lists the uid decides. If an earlier group has Activate 0 and a later one
// 1, the offer is off; a uid in no group is off as well.
bool OfferManager::IsActivateOffer(std::string_view uid) const {
  for (const OfferSwitchObject& s : offerSwitchObjects)
    for (const std::string& id : s.OfferGroup)
      if (id == uid) return s.Activate == 1;
  return false;
}

const OfferObject* OfferManager::GetOfferObject(std::string_view uid) const {
  for (const OfferObject& row : offerObjects)
    if (row.Uid == uid) return &row;
  return nullptr;
}

// Rows may share a purchase key, so a switched-off row is passed over and the first active one in
// table order wins.
const OfferObject* OfferManager::GetOfferByPurchaseKey(std::string_view purchaseKey) const {
  for (const OfferObject& row : offerObjects)
    if (row.PurchaseKey == purchaseKey && IsActivateOffer(row.Uid)) return &row;
  return nullptr;
}

// Used for paid orders, which must still find their row if the offer was switched off after the
// purchase began. An active row is preferred; failing that, the first row with the key is taken.
const OfferObject* OfferManager::GetOfferByPurchaseKeyAny(std::string_view purchaseKey) const {
  if (const OfferObject* on = GetOfferByPurchaseKey(purchaseKey)) return on;
  for (const OfferObject& row : offerObjects)
    if (row.PurchaseKey == purchaseKey) return &row;
  return nullptr;
}

// Null means the uid is unknown. A known offer without cycles gives a pointer to an empty list.
const std::vector<std::vector<CurrencyObject>>* OfferManager::GetCycleRewards(std::string_view uid) const {
  const OfferObject* row = GetOfferObject(uid);
  return row ? &row->CycleRewardsDef : nullptr;
}

// Renewal: a repeatable offer that ended on an earlier date starts over.
bool OfferManager::Renewed(const OfferObject& row) {
  // True means the offer may start, either because it has no record or because its old one was
  // just deleted here. A repeatable offer started on Monday and ended gives false for the rest of
  // Monday and true on Tuesday. If it is still running on Tuesday, the answer stays false. The
  // start date is compared, not the end date.
  DataOffer* data = DataOffer::Instance();
  const DataOffer::OfferData* record = data->GetOfferDataByUid(row.Uid);
  if (!record) return true;
  if (row.Repeat == 1 && record->endOfferState == DataOffer::OfferState::OfferEnd &&
      !IsSameDay(record->startTime, OfferNow())) {
    data->DelOffer(row.Uid);
    return true;
  }
  return false;
}

bool OfferManager::HeroPackShown() const {
  auto isHero = [](std::string_view uid) {
    return uid == "CompleteHero1" || uid == "CompleteHero2" || uid == "CompleteHero3" || uid == "HeroBoost1";
  };
  UIManager* panels = UIManager::Existing();
  if (!panels) return false;
  // The pointer alone is not enough: the panel must also exist in UIManager before its uid is
  // asked for.
  if (packPanel && panels->IsExistUI(ModuleEnum::UIPurchasePackageLogic) && isHero(packPanel->ShownUid()))
    return true;
  // A pack waiting in the queue counts as shown. Its uid is read from the first argument, which
  // must be a std::string; the pointer form of any_cast gives null for another type instead of
  // throwing.
  if (CallbackObejct* queued = panels->GetQueueUI(ModuleEnum::UIPurchasePackageLogic)) {
    if (!queued->args.empty())
      if (const std::string* uid = std::any_cast<std::string>(&queued->args.front()); uid && isHero(*uid))
        return true;
  }
  return false;
}

// Handles rows with exactly one condition. conValue is whatever the event carried, such as a piece
// id, a resource name or an event name.
void OfferManager::ProcessSingleCondition(const std::string& conValue, OfferConditionType offerConditionType) {
  DataOffer* data = DataOffer::Instance();
  // By index: starting an offer can reach code that reloads nothing, but the rows stay put either way.
  for (size_t i = 0; i < offerObjects.size(); ++i) {
    const OfferObject& row = offerObjects[i];
    // The switch is tested first, so a switched-off offer keeps its old record. Renewed can delete
    // a record, so its place in this test matters.
    if (!IsActivateOffer(row.Uid) || !Renewed(row)) continue;
    if (row.Conditions.size() != 1) continue;
    const OfferConditionObject& c = row.Conditions.front();
    bool match = false;
    switch (c.ConditionType) {
      case OfferConditionType::NPCPiece:
        // This target stands for a whole range: any DECORATION piece of level 4 or higher matches,
        // so level 5 does and level 3 does not. Other targets need the exact piece id.
        if (c.Target == "NPC_C4") {
          const board::PieceInfo info = PieceManager::GetPieceInfo(conValue);
          match = info.pieceType == Define::PieceType::DECORATION && info.level >= 4;
        } else {
          match = c.Target == conValue;
        }
        // Returns from the whole pass, not just this row: while a hero pack is open or queued, the
        // rows further down are not tried for this event either.
        if (match && HeroPackShown()) return;
        break;
      case OfferConditionType::EventType:
        // These three names also need the activity slot to have step rewards, so a matching name
        // with stepRewards at 0 starts nothing.
        if (conValue == "Chest" || conValue == "Order" || conValue == "Gnome") {
          match = c.Target == conValue && ports::Use<Rush>().ActivitySlot().stepRewards > 0;
        } else if (GameManager* game = GameManager::Existing(); game && game->IsExistActivityNotMain(conValue)) {
          // Here the target is compared with the running event's type from the slot, not with the
          // name the event carried.
          const Rush::Slot slot = ports::Use<Rush>().EventSlot();
          match = c.Target == slot.eventType && slot.stepRewards > 0;
        } else {
          match = c.Target == conValue;
        }
        break;
      case OfferConditionType::LackOfResouce:
        match = c.Target == conValue;
        break;
      case OfferConditionType::PieceDisappear:
        // The type check is needed because NEW_PIECE_UNLOCKED also brings piece ids here. Without
        // it, unlocking a piece would start the offer meant for its disappearance.
        match = c.Target == conValue && offerConditionType == OfferConditionType::PieceDisappear;
        break;
      case OfferConditionType::EventRemainDate:
        match = c.Target == conValue && offerConditionType == OfferConditionType::EventRemainDate;
        break;
      default:
        break;
    }
    // The triggering value goes along with the row, whereas the pass for several conditions hands
    // over an empty one.
    if (match) data->AddNewOffer(&offerObjects[i], conValue);
  }
}

// Handles rows with two or more conditions, which must hold together. Most are answered from state
// held in DataOffer or the user's level, so it can run after any event that may have changed
// either.
void OfferManager::ProcessMutilCondition(const std::string& conValue) {
  DataOffer* data = DataOffer::Instance();
  for (size_t i = 0; i < offerObjects.size(); ++i) {
    const OfferObject& row = offerObjects[i];
    if (!IsActivateOffer(row.Uid) || !Renewed(row)) continue;
    if (row.Conditions.size() < 2) continue;
    bool all = true;
    for (const OfferConditionObject& c : row.Conditions) {
      switch (c.ConditionType) {
        case OfferConditionType::OfferEnd:
          // For this pack a record from another date is enough, whatever its state: started on the
          // 3rd, it satisfies the condition on the 4th. If it was never started, the condition
          // fails.
          if (c.Target == "StarterEnergyPack1") {
            const DataOffer::OfferData* r = data->GetOfferDataByUid(c.Target);
            all = r && !IsSameDay(r->startTime, OfferNow());
          } else {
            all = data->isOfferEnd(c.Target);
          }
          break;
        case OfferConditionType::OfferPass:
          all = data->isOfferPass(c.Target);
          break;
        case OfferConditionType::OfferBuy:
          all = data->isOfferBuy(c.Target);
          break;
        case OfferConditionType::Level: {
          // An unreadable level fails the condition. With the target "10", level 9 fails and level
          // 10 passes.
          const std::optional<int> level = OfferWholeNumber(c.Target);
          all = level && OfferLevel() >= *level;
          break;
        }
        case OfferConditionType::LackOfResouce:
          all = c.Target == conValue;
          break;
        default:
          break;
      }
      // The breaks above leave only the switch. This one ends the loop, and it must, because each
      // case overwrites the flag and a later success would hide an earlier failure.
      if (!all) break;
    }
    if (all) data->AddNewOffer(&offerObjects[i], "");
  }
}

// Goes through the three order packs, notes which thresholds the level has reached and which packs
// already have a record, then starts one pack at most.
void OfferManager::ProcessSingleOrderCondition() {
  engine::Log::Info("ProcessSingleOrderCondition");
  DataOffer* data = DataOffer::Instance();
  bool reached1 = false, reached2 = false, reached3 = false, blocked = false, held2 = false, held3 = false;
  const int level = OfferLevel();
  for (const OfferObject& row : offerObjects) {
    if (!IsActivateOffer(row.Uid) || !IsOrderPack(row.Uid) || row.Conditions.empty()) continue;
    const std::optional<int> threshold = OfferWholeNumber(row.Conditions.front().Target);  // checked at load
    if (!threshold || *threshold > level) continue;
    const DataOffer::OfferData* record = data->GetOfferDataByUid(row.Uid);
    // Unlike Renewed, this does not ask whether the offer has ended: a repeatable pack's record
    // from another date is enough.
    const bool renew = record && row.Repeat == 1 && !IsSameDay(record->startTime, OfferNow());
    if (row.Uid == "OrderResourcePack1") {
      reached1 = true;
      if (!record) {
        blocked = false;
      } else if (renew) {
        data->DelOffer(row.Uid);
        blocked = false;
      } else {
        // A record from today, or one belonging to a pack that does not repeat, keeps a new pack
        // from starting.
        blocked = true;
      }
    } else {
      bool& held = row.Uid == "OrderResourcePack2" ? held2 : held3;
      (row.Uid == "OrderResourcePack2" ? reached2 : reached3) = true;
      held = record != nullptr;
      if (renew) {
        data->DelOffer(row.Uid);
        blocked = false;
      }
    }
  }
  if (held2 || held3 || blocked) return;
  // The highest pack reached wins. With thresholds of 5, 10 and 20, a level 12 player gets
  // OrderResourcePack2, provided nothing above stopped the pass.
  const char* uid = reached3 ? "OrderResourcePack3" : reached2 ? "OrderResourcePack2" : reached1 ? "OrderResourcePack1"
                                                                                                 : nullptr;
  if (uid) data->AddNewOffer(GetOfferObject(uid), "");
}

// ---- Low-energy offers -----------------------------------------------------------------------------------------

bool OfferManager::IsOpenEnergyPack() {
  // A balance of 350 coins or more closes the pack. Below that, if StarterEnergyPack1 started on
  // Monday, the answer is no on Monday and yes from Tuesday until EnergyPack2 has a record. Once
  // EnergyPack2 starts on Tuesday, the answer is no until it has ended and the date has changed.
  DataUser* user = DataUser::Existing();
  if (user && user->GetDataUser().coin > 349) return false;
  DataOffer* data = DataOffer::Instance();
  const DataOffer::OfferData* first = data->GetOfferDataByUid("StarterEnergyPack1");
  if (!first) return true;
  if (IsSameDay(first->startTime, OfferNow())) return false;
  const DataOffer::OfferData* second = data->GetOfferDataByUid("EnergyPack2");
  if (!second) return true;
  if (second->endOfferState != DataOffer::OfferState::OfferEnd) return false;
  return !IsSameDay(second->startTime, OfferNow());
}

// No coin limit applies here, and a first pack from another date means open at once. The second
// pack is consulted only when the first started today: with no record it is open, while running it
// is closed, and after ending it opens on another date.
bool OfferManager::IsOpenLandEnergyPack() {
  DataOffer* data = DataOffer::Instance();
  const DataOffer::OfferData* first = data->GetOfferDataByUid("EventEnergy_Pack1");
  if (!first || !IsSameDay(first->startTime, OfferNow())) return true;
  const DataOffer::OfferData* second = data->GetOfferDataByUid("EventEnergy_Pack2");
  if (!second) return true;
  if (second->endOfferState != DataOffer::OfferState::OfferEnd) return false;
  return !IsSameDay(second->startTime, OfferNow());
}

// Either announces the shortage, which reaches both condition passes through the LACKOFRESOUCE
// listener, or opens the shop on its energy tab.
void OfferManager::ShowEventEnergyPack() {
  if (IsOpenLandEnergyPack()) {
    DataOffer* data = DataOffer::Instance();
    const bool exists = data->isOfferExist("EventEnergy_Pack1");
    engine::Log::Info("ShowEventEnergyPack: EventEnergy_Pack1 exists=" + std::to_string(exists) +
                       " ended=" + std::to_string(data->isOfferEnd("EventEnergy_Pack1")) +
                       " passed=" + std::to_string(data->isOfferPass("EventEnergy_Pack1")) +
                       " bought=" + std::to_string(data->isOfferBuy("EventEnergy_Pack1")));
    // The shortage is announced when the first pack was never started, was bought, or has both
    // ended and passed with no second pack yet. A first pack still running and not bought leads to
    // the shop instead.
    if (!exists || data->isOfferBuy("EventEnergy_Pack1") ||
        (!data->isOfferExist("EventEnergy_Pack2") && data->isOfferEnd("EventEnergy_Pack1") &&
         data->isOfferPass("EventEnergy_Pack1"))) {
      GameEvent::LACKOFRESOUCE.Broadcast(std::string("EventEnergy"));
      return;
    }
  }
  if (UIManager* panels = UIManager::Existing()) panels->OpenUI(ModuleEnum::UIShopLogic, {std::any(kOfferShopEnergyTab)});
}

// ---- Store results ---------------------------------------------------------------------------------------------

void OfferManager::SendPurchaseEvent(const OfferObject& row, const std::string& orderId, const char* succeed) {
  // Static, because the reference below may be bound to it when there is no user; the event then
  // reports default balances. The succeed code is "1" for a delivery, "0" for a failure and "2"
  // for a cancellation.
  static const DataUserSave empty{};
  DataUser* user = DataUser::Existing();
  const DataUserSave& s = user ? user->GetDataUser() : empty;
  DataMap* map = DataMap::Existing();
  TAEvent::SendEvent("purchase_event", {{"id", AnalyticsValue(row.Uid)},
                                        {"order_id", AnalyticsValue(orderId)},
                                        {"price", AnalyticsValue(row.Price.Amount)},
                                        {"succeed", AnalyticsValue(succeed)},
                                        {"user_level", AnalyticsValue(OfferLevel())},
                                        {"user_island", AnalyticsValue(map ? map->GetClearedAreaCount() : 0)},
                                        {"user_energy", AnalyticsValue(s.curEnergy)},
                                        {"user_coin", AnalyticsValue(s.coin)},
                                        {"user_ruby", AnalyticsValue(s.crystal)}});
}

void OfferManager::Failed(const std::string& produceName, const char* textKey, const char* succeed) {
  // Only active rows are looked up, so a failed purchase of a switched-off offer shows no popup
  // and sends no event.
  const OfferObject* row = GetOfferByPurchaseKey(produceName);
  if (!row) return;  // another feature's product
  if (UIManager* panels = UIManager::Existing())
    panels->OpenUI(ModuleEnum::UIPurchasePackagePopupLogic,
                   {std::string(textKey), std::any(OfferPopupType::Ok), std::string()});
  SendPurchaseEvent(*row, "", succeed);
}

// Failure and cancellation bring the product name, while success brings an order id, so the string
// parameters are not interchangeable.
void OfferManager::BuyGemFail(const std::string& produceName) {
  engine::Log::Info("BuyGemFail " + produceName);
  Failed(produceName, "window.offer.buy.fail", "0");
}

void OfferManager::BuyUserCancelled(const std::string& produceName) {
  Failed(produceName, "window.purchase.cancel.text", "2");
}

// Finds the offer through the stored order, so the order must be in DataOrder before the success
// event arrives. It records the purchase and shows the popup but does not pay the rewards;
// PurchaseRewards does that. The numbered steps show how far an order got: step 1 without step 2
// means no order was found, and step 2 without step 3 means no row or an order no longer pending.
void OfferManager::BuyGemSucess(const std::string& orderId) {
  TAEvent::SendEvent("purchase_deubg", {{"order_id", AnalyticsValue(orderId)}, {"step", AnalyticsValue(1)}});
  DataOrder* orders = DataOrder::Existing();
  const OrderObject* order = orders ? orders->GetByOrderId(orderId) : nullptr;
  if (!order) return;
  const std::string produceName = order->produceName;
  TAEvent::SendEvent("purchase_deubg", {{"order_id", AnalyticsValue(orderId)},
                                        {"step", AnalyticsValue(2)},
                                        {"produceName", AnalyticsValue(produceName)}});
  const OfferObject* row = GetOfferByPurchaseKeyAny(produceName);
  if (!row) return;
  // A delivered order reported again books and shows nothing.
  if (!orders->IsPending(orderId)) return;
  TAEvent::SendEvent("purchase_deubg", {{"order_id", AnalyticsValue(orderId)},
                                        {"produceName", AnalyticsValue(produceName)},
                                        {"uid", AnalyticsValue(row->Uid)},
                                        {"step", AnalyticsValue(3)}});
  // Copied so that the calls below do not depend on the row staying where it is.
  const std::string uid = row->Uid;
  if (UIManager* panels = UIManager::Existing())
    panels->OpenUI(ModuleEnum::UIPurchasePackagePopupLogic,
                   {std::string("window.offer.buy.success"), std::any(OfferPopupType::Ok), orderId});
  DataOffer::Instance()->BuyOffer(uid);
  // A diamond card's variant books the card, once per paid order.
  if (SpecialOfferManager::IsCardProduct(produceName))
    if (SpecialOfferManager* cards = SpecialOfferManager::Existing()) cards->BookPurchase(uid, orderId);
}

// ---- Delivery --------------------------------------------------------------------------------------------------

void OfferManager::SetOrderIAPItems(std::vector<OrderIAPItem> items) {
  // The member is filled first and then copied to DataOrder, since items is empty-handed after the
  // move. PurchaseRewards falls back on this list when an order carries no items.
  orderIAPItems = std::move(items);
  if (DataOrder* orders = DataOrder::Existing()) orders->orderItems = orderIAPItems;
}

// Pays one order and returns true, or returns false having paid nothing. The position is where the
// reward animations start.
bool OfferManager::PurchaseRewards(const std::string& orderId, engine::Vector3 from) {
  TAEvent::SendEvent("purchase_deubg", {{"order_id", AnalyticsValue(orderId)}, {"step", AnalyticsValue(5)}});
  DataOrder* orders = DataOrder::Existing();
  if (!orders || !orders->IsPending(orderId)) return false;  // delivered once, whatever reports or closes again
  // The order and the row are both copied because crediting, marking the order and opening panels
  // all happen while they are still needed. The dereference relies on the pending check just
  // above.
  const OrderObject order = *orders->GetByOrderId(orderId);
  const OfferObject* found = GetOfferByPurchaseKeyAny(order.produceName);
  if (!found) return false;
  const OfferObject row = *found;
  TAEvent::SendEvent("purchase_deubg", {{"order_id", AnalyticsValue(orderId)}, {"step", AnalyticsValue(6)}});

  // Order packs pay the items requested with the order; every other offer pays the row's
  // RewardsDef.
  const bool orderPack = store_products::IsOrderResourcePack(order.produceName);
  std::vector<std::string> orderPieces;  // the order pack's piece flights, in order
  LootTable ship;
  // Stays -1 when nothing has to be shipped, and the reward panel is then not opened.
  int shipIndex = -1;
  {
    // The credits, the ship and the delivered order reach the disk together.
    engine::PlayerPrefs::SavedTogether together;
    if (orderPack) {
      std::vector<OrderIAPItem> items;
      // The order's own items come first, then the list last set on this manager, then the unique
      // order's items.
      if (order.rewardItem && !order.rewardItem->empty()) items = *order.rewardItem;
      else if (!orderIAPItems.empty()) items = orderIAPItems;
      else if (const OrderObject* unique = orders->UniqueOrder(); unique && unique->rewardItem) items = *unique->rewardItem;
      // Repeated ids are added up, so counts of 1 and 2 for one piece become a single credit of 3
      // and a single flight.
      engine::OrderedMap<std::string, int> lines;
      for (const OrderIAPItem& item : items) lines[item.id] += item.count;
      for (const auto& [id, count] : lines) {
        // Coins go to the balance with their own animation and must not enter the piece list.
        if (id == "Coins") {
          GameManager::PlayCurrencyAnimateWithUI(Define::Currency::COIN, count, from, Define::CurrencyChangeType::OFFER,
                                                 row.Uid);
          continue;
        }
        if (DataUser* user = DataUser::Existing()) user->UpdateOrderPrices(id, count, false);
        orderPieces.push_back(id);
      }
    } else {
      for (const CurrencyObject& c : row.RewardsDef) {
        const Define::Currency currency = c.Currency == "Crystals"      ? Define::Currency::CRYSTAL
                                          : c.Currency == "Coins"       ? Define::Currency::COIN
                                          : c.Currency == "Energy"      ? Define::Currency::ENERGY
                                          : c.Currency == "EventEnergy" ? Define::Currency::EVENTENERGY
                                                                        : Define::Currency::UNKNOW;
        // The four known currency names are credited directly. Any other name is treated as an
        // item to ship, and duplicates add up: two entries of 1 and 2 ship 3.
        if (currency != Define::Currency::UNKNOW)
          GameManager::PlayCurrencyAnimateWithUI(currency, c.Amount, from, Define::CurrencyChangeType::OFFER, row.Uid);
        else
          ship[c.Currency] += c.Amount;
      }
      if (!ship.empty()) shipIndex = DataShip::Instance()->UpdateShip(ship);
    }
    // Marked inside the saving scope and after the credits, so the payment and the mark are
    // written as one. From here on, a repeated call stops at the pending check.
    orders->SetOrder(orderId, DataOrder::kDelivered);
  }
  // The order button's red point refreshes after the last piece flight, at once with none; while pieces fly to
  // it the button stands above the tutorial's mask.
  auto landed = [] {
    GameEvent::ORDER_REDPOINT.Broadcast();
    GameEvent::ORDER_REWARD_UPDATE_ITEM.Broadcast();
    if (UIFrameLogic* hud = UIFrameLogic::instance()) hud->OnNormalShowOrder();
  };
  if (orderPack) {
    AnimateManager* flights = AnimateManager::Existing();
    // With nothing to fly, or nothing to fly it, no landing would ever be reported, so the refresh
    // runs now.
    if (orderPieces.empty() || !flights) {
      landed();
    } else {
      // Raises the button until landed calls OnNormalShowOrder, so each path from here has to end
      // in landed.
      if (UIFrameLogic* hud = UIFrameLogic::instance()) hud->OnHighlightShowOrder();
      for (size_t i = 0; i < orderPieces.size(); ++i) {
        const std::string obid = orderPieces[i];
        const bool last = i + 1 == orderPieces.size();
        // Captures by value because the timers fire after this function has returned. For the same
        // reason the animation manager is looked up again inside, and if it is gone the last
        // flight still runs landed.
        auto fly = [obid, from, last, landed](int) {
          if (AnimateManager* f = AnimateManager::Existing())
            f->PlantAnimateOrderReward(from, obid, last ? AnimateManager::Landing(landed) : AnimateManager::Landing(), 1);
          else if (last)
            landed();
        };
        // The first piece leaves at once and the rest 0.3 seconds apart: three pieces start at 0,
        // 0.3 and 0.6 seconds, and only the third carries the refresh.
        if (i == 0) fly(0);
        else TimerManager::Add(0.3f * static_cast<float>(i), fly);
      }
    }
  }
  if (shipIndex >= 0)
    if (UIManager* panels = UIManager::Existing())
      panels->OpenUI(ModuleEnum::UIShipRewardLogic, {std::any(shipIndex), row.Field});
  // Both reports sit behind the pending check, so a repeated call does not add the price to the
  // user's total twice.
  TAEvent::SendUserProps(TAEventType::ADD, "user_purchase", AnalyticsValue(row.Price.Amount));
  SendPurchaseEvent(row, orderId, "1");
  // Closed only after the order is marked delivered, so if closing asks for delivery again, that
  // call returns false.
  if (packPanel) packPanel->Close();
  return true;
}
