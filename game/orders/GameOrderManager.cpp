/*
 * Turns the "Orders" rows into a catalogue and draws new orders from it for idle characters.
 * Events registered in Listen lead to CreateOrder or ForceUpdateOrderList; both narrow the level's
 * weights with Candidates, take ids one at a time with Draw and record each result in
 * DataGameOrder. The catalogue is one shared vector that GetOrderList re-sorts in place, so a
 * pointer from GetGameOrder must not be kept across that call or a reload. A draw needs
 * PieceManager and DataGameOrder to exist already.
 */
#include "game/orders/GameOrderManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "game/board/BoardPiece.h"
#include "game/board/MergeObject.h"
#include "game/board/PieceManager.h"
#include "game/board/PiecesReproductionManager.h"
#include "game/board/TableRows.h"
#include "game/board/UIControl.h"
#include "game/board/UIMap.h"
#include "game/economy/DataUser.h"
#include "game/economy/LevelManager.h"
#include "game/foundation/EventDefine.h"
#include "game/foundation/RandomUtils.h"
#include "game/orders/DataGameOrder.h"
#include "game/ports/Port.h"
#include "game/ports/Tutorial.h"

namespace {

// Level 0 stands in when there is no level manager, which leaves only orders with unlock level 0
// unlocked.
int PlayerLevel() {
  LevelManager* levels = LevelManager::Instance();
  return levels ? levels->GetUserLevel() : 0;
}

// Without a user the stock reads as 0, so a price of 1 or more is not covered.
int Stock(const std::string& id) {
  DataUser* user = DataUser::Instance();
  return user ? user->GetOrderPricesCount(id) : 0;
}

// No manager gives an empty list, which the callers read as "nothing is retired".
std::vector<std::string> RetiredProduce() {
  PiecesReproductionManager* reproduction = PiecesReproductionManager::Instance();
  return reproduction ? reproduction->GetOrderPriceRecover() : std::vector<std::string>{};
}

bool Contains(const std::vector<std::string>& list, std::string_view id) {
  return std::find(list.begin(), list.end(), id) != list.end();
}

// Pieces without merge data are skipped, so the result can be shorter than `pieces` and its
// indexes need not match.
std::vector<std::string> ObidsOf(const std::vector<BoardPiece*>& pieces) {
  std::vector<std::string> ids;
  for (BoardPiece* piece : pieces)
    if (const MergeObject* data = BoardPiece::DataOf(piece)) ids.push_back(data->obid);
  return ids;
}

// The main board's characters as the draw sees them; none off the board.
std::vector<std::string> BoardOrderCharacters() {
  UIMap* map = BoardScene::Get().map.get();
  return map ? ObidsOf(map->GetAllOrderCharacter()) : std::vector<std::string>{};
}

std::vector<std::string> BoardUselessCharacters() {
  UIMap* map = BoardScene::Get().map.get();
  return map ? ObidsOf(map->GetAllUselessCharacter()) : std::vector<std::string>{};
}

// A repeated id in one row is a slip of the table's author: the units add up, and the row still loads.
void AddEntry(engine::OrderedMap<std::string, int>& into, const CurrencyObject& c, const std::string& row,
              const char* list) {
  // An id already present is left as it was and `it` points at it, so the sum lands in the first
  // entry and keeps its place in row order: PR_A5 1, PR_B5 2, PR_A5 2 becomes PR_A5 3, PR_B5 2.
  auto [it, added] = into.emplace(c.Currency, c.Amount);
  if (added) return;
  it->second += c.Amount;
  engine::Log::Error("Orders " + row + ": " + list + " names \"" + c.Currency + "\" twice; the amounts are summed");
}

}  // namespace

GameOrderManager::~GameOrderManager() = default;

void GameOrderManager::OnDestroy() {
  Singleton<GameOrderManager>::OnDestroy();
  // The callbacks capture `this`, so they have to go before the object does; a later broadcast
  // would otherwise call into a destroyed manager.
  for (const auto& [name, token] : listeners_) PubSub::RemoveListener(name, token);
  listeners_.clear();
}

void GameOrderManager::Listen() {
  // A second LoadData must not register again, or one event would run the draw twice.
  if (!listeners_.empty()) return;
  listeners_.emplace_back(EventDefine::FORCE_UPDATE_ORDER,
                          GameEvent::FORCE_UPDATE_ORDER.AddListener([this] { ForceUpdateOrderList(); }));
  // The board is built, a character has come into play or the ingredient stock changed: idle characters may
  // take an order now.
  listeners_.emplace_back(EventDefine::GAME_START, GameEvent::GAME_START.AddListener([this] { CreateOrder(); }));
  listeners_.emplace_back(EventDefine::CHARACTER_CREATED,
                          GameEvent::CHARACTER_CREATED.AddListener([this](Character* const&) { CreateOrder(); }));
  listeners_.emplace_back(EventDefine::UPDATE_PLANT_ORDER,
                          GameEvent::UPDATE_PLANT_ORDER.AddListener(
                              [this](const std::string&, const int&) { CreateOrder(); }));
}

void GameOrderManager::LoadData() { LoadData(board::PackedTables()); }

void GameOrderManager::LoadData(const board::TableReader& read) {
  Listen();
  LoadOrderData(read);
}

void GameOrderManager::LoadOrderData(const board::TableReader& read) {
  const auto rows = board::ReadRows<GameOrderObject>(read, kTableName);
  LevelManager* levels = LevelManager::Instance();
  // Rows are built aside and moved in at the end, so a read that throws leaves the old catalogue
  // untouched.
  std::vector<GameOrder> built;
  built.reserve(rows.size());
  for (const GameOrderObject& row : rows) {
    GameOrder order;
    order.id = row.Uid;
    for (const CurrencyObject& c : row.Prices) AddEntry(order.prices, c, row.Uid, "Prices");
    for (const CurrencyObject& c : row.Rewards) AddEntry(order.rewards, c, row.Uid, "Rewards");
    order.delay = row.Delay;
    // The unlock level is fixed here and not asked again, which is why the level table must be
    // loaded first. Without a level manager the order counts as always unlocked.
    order.unLockLevel = levels ? levels->GetOrderUnLockLevel(row.Uid) : 0;
    built.push_back(std::move(order));
  }
  orders = std::move(built);
}

// A linear scan in the current sort order; the pointer refers to a slot of `orders`, so after a
// sort it may show another order.
const GameOrder* GameOrderManager::GetGameOrder(std::string_view uid) const {
  for (const GameOrder& order : orders)
    if (order.id == uid) return &order;
  return nullptr;
}

const std::vector<GameOrder>& GameOrderManager::GetOrderList() {
  const int level = PlayerLevel();
  for (GameOrder& order : orders) order.isLock = level >= order.unLockLevel;
  // Both sorts are stable: the first orders by unlock level and keeps ties as they stood, the
  // second moves unlocked orders ahead without disturbing that order inside either group.
  std::stable_sort(orders.begin(), orders.end(),
                   [](const GameOrder& a, const GameOrder& b) { return a.unLockLevel < b.unLockLevel; });
  std::stable_sort(orders.begin(), orders.end(),
                   [](const GameOrder& a, const GameOrder& b) { return a.isLock && !b.isLock; });
  return orders;
}

bool GameOrderManager::IsCanMakeOrder(std::string_view uid) const {
  const GameOrder* order = GetGameOrder(uid);
  if (!order) return false;
  // Each price is compared on its own and nothing is reserved; an order without prices passes.
  for (const auto& [id, amount] : order->prices)
    if (Stock(id) < amount) return false;
  return true;
}

bool GameOrderManager::CanMakeOrder(std::string_view id) const {
  const GameOrder* order = GetGameOrder(id);
  if (!order) return false;
  size_t examined = 0;
  for (const auto& [price, amount] : order->prices) {
    // Breaks at the fourth price, before its stock is compared, so a shortage there does not
    // matter.
    if (examined++ == kOfferPrices) break;
    // The delay is tested along with a price, so an order with no prices passes whatever its
    // delay. Exactly 180 seconds is still accepted.
    if (Stock(price) < amount || order->delay > kOfferMaxDelay) return false;
  }
  return true;
}

bool GameOrderManager::GetCurOrderWheatherHasUnseasonPrices(std::string_view id) const {
  const GameOrder* order = GetGameOrder(id);
  if (!order) return false;
  const std::vector<std::string> retired = RetiredProduce();
  // One retired ingredient is enough, whatever its amount or the stock.
  for (const auto& [price, amount] : order->prices)
    if (Contains(retired, price)) return true;
  return false;
}

std::vector<std::string> GameOrderManager::GetUnlockOrderPrices() {
  const int level = PlayerLevel();
  const std::vector<std::string> retired = RetiredProduce();
  std::vector<std::string> prices;
  // GetOrderList re-sorts the catalogue in place, which is why this method is not const.
  for (const GameOrder& order : GetOrderList()) {
    if (order.unLockLevel > level) continue;
    for (const auto& [id, amount] : order.prices)
      if (!Contains(retired, id) && !Contains(prices, id)) prices.push_back(id);
  }
  return prices;
}

// Both draws stop here while the tutorial is unfinished and does not yet allow orders.
bool GameOrderManager::Gated() const {
  Tutorial& guide = ports::Use<Tutorial>();
  return !guide.IsGuideFinished() && !guide.CanMackOrder();
}

std::vector<std::pair<std::string, int>> GameOrderManager::Candidates(bool unseason) const {
  const int level = PlayerLevel();
  DataGameOrder* book = DataGameOrder::Instance();
  std::vector<std::pair<std::string, int>> candidates;
  for (const auto& [id, weight] : PieceManager::Instance()->ordersLootWeight()) {
    // Only positive weights can be drawn; a negative one is a table slip, never an order.
    if (weight <= 0 || book->IsExistOrder(id)) continue;
    // The two tests exclude each other: below level 6 stock and delay decide and `unseason` has no
    // effect; from level 6 stock is not asked.
    if (level < kOfferLevel) {
      if (!CanMakeOrder(id)) continue;
    } else if (unseason && GetCurOrderWheatherHasUnseasonPrices(id)) {
      continue;
    }
    candidates.emplace_back(id, weight);
  }
  return candidates;
}

// Ids and weights go to RandBound as two parallel comma-separated lists, heaviest first with ties
// in candidate order, for example "O1,O2" with "10,9". An id must therefore contain no comma. The
// drawn id is erased from the caller's list so that the next draw cannot return it.
std::optional<std::string> GameOrderManager::Draw(std::vector<std::pair<std::string, int>>& candidates) {
  std::vector<std::pair<std::string, int>> sorted = candidates;
  std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
  std::string ids, weights;
  for (const auto& [id, weight] : sorted) {
    if (!ids.empty()) {
      ids += ',';
      weights += ',';
    }
    ids += id;
    weights += std::to_string(weight);
  }
  std::optional<std::string> drawn = RandomUtils::RandBound(ids, weights, ',');
  if (drawn)
    candidates.erase(std::find_if(candidates.begin(), candidates.end(),
                                  [&](const auto& c) { return c.first == *drawn; }));
  return drawn;
}

void GameOrderManager::CreateOrder() { CreateOrder(&BoardOrderCharacters); }

void GameOrderManager::CreateOrder(const IdleCharacters& idle) {
  if (Gated()) return;
  DataGameOrder* book = DataGameOrder::Instance();
  // Counted once before the loop, which then bounds the new orders itself: with 2 open, at most 4
  // are added.
  const int open = static_cast<int>(book->GetOrderList().size());
  if (PieceManager::Instance()->ordersLootWeight().empty() || open >= maxOrderCount) return;
  std::vector<std::pair<std::string, int>> candidates = Candidates(false);
  for (int created = 0; created < maxOrderCount - open && !candidates.empty(); ++created) {
    // Asked anew each round, because the order just inserted may have made its character busy.
    const std::vector<std::string> characters = idle();
    if (characters.empty()) break;
    const std::optional<std::string> drawn = Draw(candidates);
    if (!drawn) break;
    // Both bounds are inclusive, hence the minus one.
    const int pick = RandomUtils::Random(0, static_cast<int>(characters.size()) - 1);
    book->InsertNewOrder(characters[pick], *drawn);
  }
  // Sent once per call that reaches the draw, even if no order was created; the early returns
  // above send nothing.
  GameEvent::ORDER_REDPOINT.Broadcast();
}

void GameOrderManager::ForceUpdateOrderList() { ForceUpdateOrderList(BoardUselessCharacters()); }

void GameOrderManager::ForceUpdateOrderList(std::vector<std::string> characters) {
  if (Gated()) return;
  // Tested before anything is removed, so characters do not lose their orders when there are no
  // weights to draw from.
  if (PieceManager::Instance()->ordersLootWeight().empty() || characters.empty()) return;
  DataGameOrder* book = DataGameOrder::Instance();
  // The uid is copied because it belongs to the record that RemoveOrder deletes.
  for (const std::string& character : characters)
    if (const GameOrderData* order = book->GetOrderByCharacterId(character)) book->RemoveOrder(std::string(order->uid));
  // Built after the removals, so the ids just freed are judged again by the offer rules instead of
  // being skipped as open.
  std::vector<std::pair<std::string, int>> candidates = Candidates(true);
  while (!candidates.empty() && !characters.empty()) {
    const std::optional<std::string> drawn = Draw(candidates);
    if (!drawn) break;
    const int pick = RandomUtils::Random(0, static_cast<int>(characters.size()) - 1);
    book->InsertNewOrder(characters[pick], *drawn);
    // The list is not asked again here, so erasing the character is what keeps it from getting a
    // second order.
    characters.erase(characters.begin() + pick);
  }
  GameEvent::ORDER_REDPOINT.Broadcast();
}
