/*
 * Turns the rows of the market table into the lists a shop tab shows, and settles the store's
 * answers for two kinds of product. LoadData must run first: it registers the purchase listeners
 * and fills marketObjects, which the five tab getters then walk in table order. A getter refreshes
 * the unlock flag on the rows of its tab, fills template rows with a concrete piece and returns
 * copies. Those writes land in marketObjects itself, so the result of one lookup can shape the
 * next until the table is loaded again. Purchase events arrive through PubSub, find their product
 * in ShopManager and end in a panel, a grant or an analytics event.
 */
#include "game/shop/MarketManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/board/DataMap.h"
#include "game/board/PieceManager.h"
#include "game/board/TableRows.h"
#include "game/catalogue/PieceTypesManager.h"
#include "game/economy/DataUser.h"
#include "game/foundation/EventDefine.h"
#include "game/foundation/RandomUtils.h"
#include "game/orders/CollectionManager.h"
#include "game/orders/DataCollection.h"
#include "game/panels/ModuleEnum.h"
#include "game/panels/UIManager.h"
#include "game/ports/EventIsland.h"
#include "game/ports/Port.h"
#include "game/ports/Rush.h"
#include "game/ports/Season.h"
#include "game/rewards/AnimateManager.h"
#include "game/rewards/DataExtraWorker.h"
#include "game/shop/ShopParts.h"
#include "game/services/analytics/TAEvent.h"
#include "game/shop/DataOrder.h"
#include "game/shop/MarketRows.h"
#include "game/shop/ShopManager.h"

namespace {

using shop_parts::AdActive;
using shop_parts::AdReady;

// "Base" and "Main" count as the same here; a season or rush name is matched separately by the
// getters that accept one.
bool IsMainRow(const MarketObject& row) { return row.GameType == "Base" || row.GameType == "Main"; }

// The flag is worked out again on a lookup rather than trusted from the table, so a level gained
// since the last lookup shows at once. Without a user the row stays locked. A row with unlock
// amount 5 is locked at level 4 and open at level 5.
void SetUnlock(MarketObject& row) {
  DataUser* user = DataUser::Existing();
  row.IsUnlock = user && user->GetCurLevel() >= row.UnlockLevel.Amount;
}


// "PR_C3" → 'C'; none for another id.
std::optional<char> PlantLetter(const std::string& obid) {
  // The size test comes first because obid[3] is read only when the id has at least four
  // characters; "PR_" alone gives none.
  if (obid.size() < 4 || obid.compare(0, 3, "PR_") != 0 || obid[3] < 'A' || obid[3] > 'Z') return std::nullopt;
  return obid[3];
}

// Only the type letter survives from the plant grown: "PR_C3" gives 'C', which is sold as "PR_C5".
std::string LevelFivePlant(char letter) { return std::string("PR_") + letter + "5"; }

// A building id "B4" → 'B'; none when it is not a letter and digits.
std::optional<char> BuildingLetter(const std::string& obid) {
  // Two characters are the minimum, so a bare "B" is refused, and the loop then rejects a
  // non-digit after the letter. That keeps castle ids such as "BM" from being read as buildings.
  if (obid.size() < 2 || obid[0] < 'A' || obid[0] > 'Z') return std::nullopt;
  for (size_t i = 1; i < obid.size(); ++i)
    if (obid[i] < '0' || obid[i] > '9') return std::nullopt;
  return obid[0];
}

// A castle id "BM" or "BMFake" → 'B'.
std::optional<char> CastleLetter(const std::string& obid) {
  // With at least two characters present, substr(2) below is valid even for "BM", where it yields
  // an empty rest.
  if (obid.size() < 2 || obid[0] < 'A' || obid[0] > 'Z' || obid[1] != 'M') return std::nullopt;
  const std::string rest = obid.substr(2);
  if (!rest.empty() && rest != "Fake") return std::nullopt;
  return obid[0];
}

// Gathers the distinct plant letters from the current loot weights, highest letter first. Weights
// for PR_A1, PR_C2, PR_F1 and PR_A3 give F, C, A: the second A is dropped by the find. The result
// is empty when there is no PieceManager or neither weight list holds a plant, and callers must
// allow for that.
std::vector<char> PlantTypes() {
  std::vector<char> types;
  auto gather = [&types](const auto& weights) {
    for (const auto& [obid, weight] : weights) {
      if (PieceManager::GetPieceTypeByKey(obid) != Define::PieceType::PLANT) continue;
      if (auto letter = PlantLetter(obid); letter && std::find(types.begin(), types.end(), *letter) == types.end())
        types.push_back(*letter);
    }
  };
  // The second list is consulted only when the first yields no plant, so the two are never mixed.
  if (PieceManager* pieces = PieceManager::Instance()) {
    gather(pieces->resourceLootWeight());
    // Levels whose loot grows its plants from the piece weights sell those plants.
    if (types.empty()) gather(pieces->plantLootWeight());
  }
  std::sort(types.begin(), types.end(), std::greater<>());
  return types;
}

// Level 0 stands for having no user, which lets analytics go out without a null check at the call.
int CurrentLevel() {
  DataUser* user = DataUser::Existing();
  return user ? user->GetCurLevel() : 0;
}

}  // namespace

void MarketManager::LoadData() { LoadData(board::PackedTables()); }

// Replaces the whole list, which also discards the pieces that earlier lookups wrote into template
// rows, so they are chosen afresh. It may be called repeatedly, since Listen registers just once.
void MarketManager::LoadData(const board::TableReader& read) {
  Listen();
  marketObjects = board::ReadRows<MarketObject>(read, kTableName);
  // A damaged row is left out on its own; the rest of the market stays.
  std::erase_if(marketObjects, [](const MarketObject& row) {
    // An empty string means the row is fit to sell; other text is the reason, which goes to the
    // log with the row's Uid.
    const std::string why = market_rows::Fault(row);
    if (!why.empty())
      engine::Log::Error("Market row " + std::to_string(row.Uid) + " is refused: " + why);
    return !why.empty();
  });
}

void MarketManager::Listen() {
  // Loading again must not add a second set of callbacks, or one purchase answer would be handled
  // twice.
  if (!listeners_.empty()) return;
  // The success event carries an order id, while the two events below carry a product name. That
  // is why the success path looks up an order first and the other two go straight to the shop.
  listeners_.emplace_back(EventDefine::PURCHASE_SUCCESS, GameEvent::PURCHASE_SUCCESS.AddListener(
                                                             [this](const std::string& id) { BuyGemSucess(id); }));
  listeners_.emplace_back(EventDefine::PURCHASE_FAIL,
                          GameEvent::PURCHASE_FAIL.AddListener([this](const std::string& id) { BuyGemFail(id); }));
  listeners_.emplace_back(EventDefine::PURCHASE_USERCANCELLED, GameEvent::PURCHASE_USERCANCELLED.AddListener(
                                                                   [this](const std::string& id) { BuyUserCancelled(id); }));
}

// The callbacks capture this, so they are removed before the singleton is torn down; otherwise a
// later broadcast would call into a destroyed object. Clearing the list also lets Listen register
// again.
void MarketManager::OnDestroy() {
  for (auto& [name, token] : listeners_) PubSub::RemoveListener(name, token);
  listeners_.clear();
  Singleton<MarketManager>::OnDestroy();
}

std::vector<MarketObject> MarketManager::GetMainCoins() {
  std::vector<MarketObject> out;
  for (MarketObject& row : marketObjects) {
    if (!IsMainRow(row) || row.TabType != "Coins") continue;
    SetUnlock(row);
    // The unlock flag is already written at this point, so a hidden ad row still has a current
    // flag in the shared list.
    if (row.Price.Currency == "AD" && !AdActive("ShopFreeCoin")) continue;
    out.push_back(row);
  }
  return out;
}

std::vector<MarketObject> MarketManager::GetMainMaterials() {
  const std::vector<char> types = PlantTypes();
  const int count = static_cast<int>(types.size());
  std::vector<MarketObject> out;
  // Easy and hard rows advance separately, and both start from the highest letter. With types F,
  // C, A, the rows easy, easy, hard, easy become F5, C5, F5, A5.
  int easy = 0, hard = 0;
  for (MarketObject& row : marketObjects) {
    if (!IsMainRow(row) || row.TabType != "Supplies") continue;
    SetUnlock(row);
    if (row.Bundle == "IngredientsEasy" || row.Bundle == "IngredientsHard") {
      int& next = row.Bundle == "IngredientsEasy" ? easy : hard;
      // Once the types run out, further rows of that bundle are left out instead of repeating a
      // plant.
      if (next >= count) continue;
      row.Weight.Uid = LevelFivePlant(types[next++]);
      out.push_back(row);
    } else if (!row.Bundle.empty()) {
      // A bundle other than the two ingredient ones is not sold on this tab, even when the row
      // names a piece.
      continue;
    } else if (row.Price.Currency != "AD") {
      // A plain row keeps the piece the table gave it.
      out.push_back(row);
    } else if (AdReady("ShopFreeMaterials") && count > 0) {
      // The draw happens only while the row still says "Empty". After that the drawn plant stays,
      // so reopening the tab does not reroll the offer.
      if (row.Weight.Uid == "Empty") row.Weight.Uid = LevelFivePlant(types[RandomUtils::Random(0, count - 1)]);
      out.push_back(row);
    }
  }
  return out;
}

std::vector<MarketObject> MarketManager::GetMainBuilding() {
  DataCollection* codex = DataCollection::Instance();
  // The chest letter falls back to 'A' when the codex is missing or empty, or when its highest
  // entry is not a plain building id.
  char top = 'A';
  std::vector<char> codexTypes;
  if (codex) {
    // GetMaxBuilding is asked only after the list is known to hold something.
    const auto all = codex->GetAllBuilding();
    if (!all.empty())
      if (auto letter = BuildingLetter(codex->GetMaxBuilding().obid)) top = *letter;
    for (const Collection& entry : all)
      if (auto letter = BuildingLetter(entry.obid);
          letter && std::find(codexTypes.begin(), codexTypes.end(), *letter) == codexTypes.end())
        codexTypes.push_back(*letter);
  }
  std::vector<char> castleTypes;
  if (DataMap* map = DataMap::Instance())
    for (const PieceSaveData* p : map->GetAllCastlePiece())
      if (!p->isBase)
        if (auto letter = CastleLetter(p->obid)) castleTypes.push_back(*letter);
  // Highest letter first, because front() below is taken as the highest castle, and the Unreal
  // rows use up the castles in this order.
  std::sort(castleTypes.begin(), castleTypes.end(), std::greater<>());
  std::vector<char> newTypes;
  // Without a castle only type A is offered, whatever the codex holds. Otherwise the new types are
  // the codex letters above the highest castle: castles B and D with codex types A to F give E and
  // F.
  if (castleTypes.empty()) {
    newTypes.push_back('A');
  } else {
    for (char t : codexTypes)
      if (t > castleTypes.front()) newTypes.push_back(t);
    // The codex lists its buildings highest first; the market sells the next type up first.
    std::sort(newTypes.begin(), newTypes.end());
  }
  // Without a codex nothing counts as found, so the generated building ids become empty and their
  // rows are left out.
  auto found = [codex](const std::string& obid) { return codex && codex->GetBuildingById(obid); };

  std::vector<MarketObject> out;
  // These counters run across the whole table: type picks the letter, used counts the rows spent
  // on it, and castle picks the next castle. The order of the rows therefore decides which row
  // sells what.
  size_t used = 0, type = 0, castle = 0;
  for (MarketObject& row : marketObjects) {
    if (!IsMainRow(row) || row.TabType != "Building") continue;
    SetUnlock(row);
    if (row.Bundle == "Chests") {
      // With top 'F' the three random types give CH1_F, CH2_F and CH3_F; a chest row with another
      // random type keeps its piece.
      const std::string letter(1, top);
      if (row.RandomType == "BaseChestsFirst") row.Weight.Uid = "CH1_" + letter;
      else if (row.RandomType == "BaseChestsSecond") row.Weight.Uid = "CH2_" + letter;
      else if (row.RandomType == "BaseChestsLast") row.Weight.Uid = "CH3_" + letter;
      row.Description.clear();
      out.push_back(row);
    } else if (row.Bundle == "Pieces" && row.RandomType == "BasePiecesUnreal") {
      if (castle >= castleTypes.size()) continue;
      // The castle is used up even when its level 6 building is not in the codex. With castles D
      // and B and only D6 known, the first row sells D6 and the second is left out.
      const std::string obid = std::string(1, castleTypes[castle++]) + "6";
      row.Weight.Uid = found(obid) ? obid : "";
      if (!row.Weight.Uid.empty()) out.push_back(row);
    } else if (row.Bundle == "Pieces") {
      if (type >= newTypes.size()) continue;
      const int level = row.RandomType == "BasePiecesEasy"     ? 2
                        : row.RandomType == "BasePiecesNormal" ? 4
                        : row.RandomType == "BasePiecesHard"   ? 6
                                                               : 0;
      // A row with another random type has level 0 and keeps its own piece, yet it still takes one
      // of the three places counted below.
      if (level > 0) {
        const std::string obid = std::string(1, newTypes[type]) + std::to_string(level);
        row.Weight.Uid = found(obid) ? obid : "";
      }
      // Three rows belong to one letter, and a row counts even when its building is missing. If F4
      // is unknown, the next row still sells F6 and does not slip to another type.
      if (++used == 3) {
        ++type;
        used = 0;
      }
      if (!row.Weight.Uid.empty() && row.Weight.Uid != "Empty") out.push_back(row);
    }
  }
  return out;
}

std::vector<MarketObject> MarketManager::GetMainSpecial() {
  std::optional<char> character;
  if (CollectionManager* codex = CollectionManager::Instance())
    if (auto next = codex->GetNextChracter(); next && next->size() > 4 && next->compare(0, 4, "NPC_") == 0)
      character = (*next)[4];
  Season& season = ports::Use<Season>();
  const std::string current = season.CurrentSeason();
  const bool seasonShown = !current.empty() && season.IsActivityPanelShown();

  std::vector<MarketObject> out;
  for (MarketObject& row : marketObjects) {
    // A season's row needs both a matching name and a panel that is shown; main rows pass
    // regardless of the season.
    if (row.TabType != "Magic" || !(IsMainRow(row) || (seasonShown && row.GameType == current))) continue;
    SetUnlock(row);
    if (row.RandomType == "NPCPieces") {
      if (!character) continue;
      // Only the digit of the stored id matters, and the new id keeps it. "NPC_X1" becomes
      // "NPC_B1" for character B, and a later lookup can still find the '1' and swap the letter
      // again.
      if (row.Weight.Uid.find('1') != std::string::npos) row.Weight.Uid = std::string("NPC_") + *character + "1";
      else if (row.Weight.Uid.find('2') != std::string::npos) row.Weight.Uid = std::string("NPC_") + *character + "2";
      out.push_back(row);
    } else if (row.Price.Currency == "AD") {
      if (!AdReady("ShopFreeSpecial")) continue;
      // As with the free plant, the draw is made once: a drawn Uid replaces "Empty", and later
      // lookups skip this block.
      if (row.Weight.Uid == "Empty") {
        std::vector<const WeightObject*> candidates;
        for (const WeightObject& w : row.Weights)
          if (w.Weight > 0) candidates.push_back(&w);
        // Heaviest first, with equal weights left in table order. The pointers refer into
        // row.Weights, which must not change until the draw is settled.
        std::stable_sort(candidates.begin(), candidates.end(),
                         [](const WeightObject* a, const WeightObject* b) { return a->Weight > b->Weight; });
        std::string ids, weights;
        for (const WeightObject* w : candidates) {
          // The draw takes two comma-separated lists that must line up item by item, such as "A,B"
          // with "30,10".
          ids += (ids.empty() ? "" : ",") + w->Uid;
          weights += (weights.empty() ? "" : ",") + std::to_string(w->Weight);
        }
        if (const auto drawn = RandomUtils::RandBound(ids, weights, ',')) {
          // The draw returns just an id, so the matching entry is looked up again to bring over
          // its amount and description.
          for (const WeightObject* w : candidates)
            if (w->Uid == *drawn) {
              row.Weight.Uid = w->Uid;
              row.Weight.Amount = w->Amount;
              row.Description = w->Description;
              break;
            }
        }
      }
      // The amount shown follows the chosen piece, whether it was drawn just now, drawn earlier or
      // fixed by the table.
      row.Amount = row.Weight.Amount;
      out.push_back(row);
    } else {
      out.push_back(row);
    }
  }
  return out;
}

std::vector<MarketObject> MarketManager::GetEventLand() {
  EventIsland& island = ports::Use<EventIsland>();
  const std::optional<int> chest = island.ShopChestType();
  const std::string event = ports::Use<Rush>().EventSlot().currentRush;
  PieceManager* pieces = PieceManager::Instance();
  PieceTypesManager* catalogue = PieceTypesManager::Instance();
  std::vector<MarketObject> out;
  for (MarketObject& row : marketObjects) {
    // The test for an empty event name keeps a row with an empty GameType from matching when no
    // rush is running.
    if (row.TabType != "Island" || !(row.GameType == "Event" || (!event.empty() && row.GameType == event))) continue;
    SetUnlock(row);
    const std::string mapped = pieces ? pieces->GetObidByTemplateObid(row.Weight.Uid) : std::string();
    if (!event.empty() && row.GameType == event) {
      engine::Log::Info("Market " + std::to_string(row.Uid) + ": event piece " + mapped);
      // A rush's own row is shown only if its template maps to a piece that the island's
      // collection has. General "Event" rows skip this test.
      if (mapped.empty() || !island.HasIslandCollection(mapped)) continue;
    }
    if (row.Bundle == "Chests") {
      if (!chest || !catalogue) continue;
      const int level = row.RandomType == "BaseChestsFirst"    ? 1
                        : row.RandomType == "BaseChestsSecond" ? 2
                        : row.RandomType == "BaseChestsLast"   ? 3
                                                               : 0;
      // The island's chest type gives the base piece, and the row's random type picks level 1, 2
      // or 3 of it. If either lookup finds nothing, the row is still listed with the piece it had.
      if (level > 0)
        if (PieceTypePtr base = catalogue->GetPieceTypeById(*chest))
          if (PieceTypePtr piece = catalogue->GetPieceTypeByLevel(*base, level)) row.Weight.Uid = piece->obid;
      out.push_back(row);
    } else if (!mapped.empty() && mapped != row.Weight.Uid) {
      // The mapped piece goes into a copy because the shared row must keep its template id; it is
      // the key for the mapping on the next lookup.
      MarketObject copy = row;
      copy.Weight.Uid = mapped;
      out.push_back(std::move(copy));
    } else {
      out.push_back(row);
    }
  }
  return out;
}

// The user's figures are read at the moment of sending, so a worker purchase reports the state
// after its grant. The succeed text is "1" for a purchase, "0" for a failure and "2" for a
// cancellation.
void MarketManager::SendPurchaseEvent(int uid, int price, const std::string& orderId, const char* succeed) {
  DataUser* user = DataUser::Existing();
  // The empty record must outlive the reference bound to it on the next line, so it is a named
  // local.
  const DataUserSave empty;
  const DataUserSave& s = user ? user->GetDataUser() : empty;
  DataMap* map = DataMap::Instance();
  TAEvent::SendEvent("purchase_event", {{"id", AnalyticsValue(uid)},
                                        {"order_id", AnalyticsValue(orderId)},
                                        {"price", AnalyticsValue(price)},
                                        {"succeed", AnalyticsValue(succeed)},
                                        {"user_level", AnalyticsValue(CurrentLevel())},
                                        {"user_island", AnalyticsValue(map ? map->GetClearedAreaCount() : 0)},
                                        {"user_energy", AnalyticsValue(s.curEnergy)},
                                        {"user_coin", AnalyticsValue(s.coin)},
                                        {"user_ruby", AnalyticsValue(s.crystal)}});
}

void MarketManager::BuyGemSucess(const std::string& orderId) {
  DataOrder* orders = DataOrder::Existing();
  ShopManager* shop = ShopManager::Instance();
  const OrderObject* order = orders ? orders->GetByOrderId(orderId) : nullptr;
  if (!order || !shop) return;
  if (shop->GetShopDiamondByPurchaseKey(order->produceName)) {
    // The success panel grants the pack when it closes, and only while the order is pending.
    if (UIManager* panels = UIManager::Instance()) panels->OpenUI(ModuleEnum::UIPurchaseSucceedLogic, {orderId});
    return;
  }
  const ShopItem* worker = shop->GetShopWorkerByPurchaseKey(order->produceName);
  // The pending test sits before the grant and its events, so a repeated answer changes nothing
  // and sends nothing.
  if (!worker || !orders->IsPending(orderId)) return;  // a delivered order is never granted again
  const int uid = worker->uid, price = worker->PriceAmount();
  {
    // The worker's period and the order's delivery reach the disk together.
    engine::PlayerPrefs::SavedTogether together;
    // Marking the order delivered is what makes the pending test above stop a second broadcast of
    // the same id.
    orders->SetOrder(orderId, DataOrder::kDelivered);
    if (DataExtraWorker* extra = DataExtraWorker::Instance()) extra->BuyWorker(uid);
    if (DataUser* user = DataUser::Existing()) user->UpdateMaxWorker(1);
  }
  // The flight starts after the saving scope has closed, and listeners hear of the new worker
  // through its callback.
  if (AnimateManager* flights = AnimateManager::Instance())
    flights->WorkerAnimate({0, 0, 0}, [] { GameEvent::WORKER_UPDATED.Broadcast(0); }, 1);
  TAEvent::SendUserProps(TAEventType::ADD, "user_purchase", AnalyticsValue(price));
  SendPurchaseEvent(uid, price, orderId, "1");
}

// Shared by failure and cancellation. A product that is neither a crystal pack nor a worker
// returns before the panel and the event, leaving it to other listeners.
void MarketManager::Failed(const std::string& produceName, const char* textKey, const char* succeed) {
  ShopManager* shop = ShopManager::Instance();
  if (!shop) return;
  const ShopItem* item = shop->GetShopDiamondByPurchaseKey(produceName);
  if (!item) item = shop->GetShopWorkerByPurchaseKey(produceName);
  if (!item) return;
  if (UIManager* panels = UIManager::Instance()) {
    UIArgList args;
    // A null key opens the panel without arguments; a cancellation passes its own text key.
    if (textKey) args.emplace_back(std::string(textKey));
    panels->OpenUI(ModuleEnum::UIPurchaseFailLogic, args);
  }
  // No order is known on this path, only a product name, so the order id is sent empty.
  SendPurchaseEvent(item->uid, item->PriceAmount(), "", succeed);
}

void MarketManager::BuyGemFail(const std::string& produceName) { Failed(produceName, nullptr, "0"); }

void MarketManager::BuyUserCancelled(const std::string& produceName) {
  Failed(produceName, "window.purchase.cancel.text", "2");
}
