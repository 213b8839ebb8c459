/*
 * Answers the Orders and Codex ports by passing each question to the order book, the order
 * catalogue, the collection record or the collection manager. The two adapters hold no data and
 * look the singletons up at each call, so answers follow the current state and results are handed
 * out as copies. InstallPorts has to run before callers can get these answers, and the singletons
 * behind a question must exist when it is asked.
 */
#include "game/orders/OrdersPorts.h"

#include <memory>

#include "game/board/PieceManager.h"
#include "game/foundation/Utils.h"
#include "game/orders/CollectionManager.h"
#include "game/orders/DataCollection.h"
#include "game/orders/DataGameOrder.h"
#include "game/orders/GameOrderManager.h"
#include "game/orders/OrderCooking.h"
#include "game/ports/Codex.h"
#include "game/ports/Orders.h"
#include "game/ports/Port.h"
#include "game/rewards/AnimateManager.h"

namespace orders {
namespace {

// An absent order stays absent; otherwise only the character's id is passed on.
std::optional<std::string> CharacterOf(const std::optional<GameOrderData>& order) {
  return order ? std::optional<std::string>(order->characterId) : std::nullopt;
}

// Each answer reads the record as it is at the call; a cooking state is the order panel's rule (order_cooking) at
// the network clock's second.
struct OrderBook final : Orders {
  // Dereferenced directly, so the book must have been created before a port call that reads it.
  static DataGameOrder& Book() { return *DataGameOrder::Instance(); }
  // GetGameOrder may return null for an id the catalogue does not hold; CookTime accepts that and
  // falls back to the fixed length, or to 0.
  static int CookTimeOf(const GameOrderData& order) {
    return order_cooking::CookTime(order, GameOrderManager::Instance()->GetGameOrder(order.uid));
  }

  bool CharacterHasOrder(std::string_view obid) override { return Book().IsExistCharacterById(obid); }
  bool CharacterOrderUseless(std::string_view obid) override { return Book().IsExistCharacterUselessById(obid); }
  std::optional<std::string> OrderWithNoReward() override {
    // Held in a local because the answer is copied from its first element; an empty list means no
    // such order.
    const std::vector<GameOrderData> done = Book().GetOrderWithNoReward();
    return done.empty() ? std::nullopt : std::optional<std::string>(done.front().characterId);
  }
  std::optional<std::string> OrderMinDelay() override { return CharacterOf(Book().GetOrderMinDelay()); }
  std::optional<std::string> OrderCanMake() override { return CharacterOf(Book().GetOrderCanMake()); }
  std::vector<std::string> OrderCharacters() override {
    std::vector<std::string> characters;
    for (const GameOrderData& order : Book().GetOrderList()) characters.push_back(order.characterId);
    return characters;
  }
  std::vector<int> CookingSecondsLeft() override {
    std::vector<int> left;
    // One clock reading serves the whole list, so the state and the seconds of each order are
    // measured at the same moment.
    const int now = Utils::GetTimeStamp();
    for (const GameOrderData& order : Book().GetOrderList()) {
      const int cookTime = CookTimeOf(order);
      // Waiting and cooked orders are left out, so the list can be shorter than the book and holds
      // no zeros.
      if (order_cooking::StateOf(order, cookTime, now) == Cooking::Cooking)
        left.push_back(order_cooking::SecondsLeft(order, cookTime, now));
    }
    return left;
  }
  std::optional<CharacterOrder> OrderOfCharacter(std::string_view obid) override {
    // The pointer leads into the book's own record, so it is used at once and what leaves here is
    // a copy.
    const GameOrderData* order = Book().GetOrderByCharacterId(obid);
    if (!order) return std::nullopt;
    const int now = Utils::GetTimeStamp();
    const int cookTime = CookTimeOf(*order);
    // The last value is the stock test without the delay limit, and it is worked out whatever the
    // cooking state, so an order already cooking can read false once its ingredients are spent.
    return CharacterOrder{order->uid, order_cooking::StateOf(*order, cookTime, now),
                          order_cooking::SecondsLeft(*order, cookTime, now),
                          GameOrderManager::Instance()->IsCanMakeOrder(order->uid)};
  }
  void CreateOrder() override { GameOrderManager::Instance()->CreateOrder(); }
  void RemoveOrder(const std::string& uid) override { Book().RemoveOrder(uid); }
  std::vector<std::pair<std::string, int>> DishRewards(std::string_view uid) override {
    return RowOf(uid, &GameOrder::rewards);
  }
  std::vector<std::pair<std::string, int>> DishIngredients(std::string_view uid) override {
    return RowOf(uid, &GameOrder::prices);
  }

  // One of a dish's id → count lists, in table order; empty for a dish of no order.
  static std::vector<std::pair<std::string, int>> RowOf(std::string_view uid,
                                                       engine::OrderedMap<std::string, int> GameOrder::*list) {
    // The member pointer picks the list, `prices` or `rewards`, so both port calls share one
    // lookup and one rule for unknown ids. Amounts repeated in a row were already summed at load,
    // so each id appears once.
    std::vector<std::pair<std::string, int>> out;
    if (const GameOrder* definition = GameOrderManager::Instance()->GetGameOrder(uid))
      for (const auto& [id, count] : definition->*list) out.emplace_back(id, count);
    return out;
  }
};

struct PieceCodex final : Codex {
  static DataCollection& Record() { return *DataCollection::Instance(); }

  bool Exists() override { return true; }
  void ClearWorkers() override { Record().ClearWorker(); }
  std::vector<std::string> Characters() override {
    std::vector<std::string> ids;
    for (const Collection& entry : Record().GetAllCharacter()) ids.push_back(entry.obid);
    return ids;
  }
  // A character's entry is kept apart from the other kinds'; either counts as found here.
  bool HasCollection(std::string_view obid) override {
    const DataCollection& record = Record();
    // The piece type decides which lookup is asked, and there is no second try in the other one.
    if (PieceManager::GetPieceTypeByKey(obid) == Define::PieceType::CHARACTER) return record.GetCharacterById(obid) != nullptr;
    return record.GetCollectionById(obid) != nullptr;
  }
  void CollectionAnimate(engine::Vector3 uiPos, const std::string& obid) override {
    // Without an animation manager the call does nothing.
    if (AnimateManager* flights = AnimateManager::Instance()) flights->CollectionAnimate(uiPos, obid, {}, 0);
  }
  std::optional<std::string> NextCharacter() override { return CollectionManager::Instance()->GetNextChracter(); }
  bool HasDecoration(std::string_view obid) override { return Record().GetDecorationById(obid) != nullptr; }
  std::vector<std::string> CollectedBuildings() override {
    std::vector<std::string> ids;
    // Reads the building entries only; characters and other kinds have their own questions.
    for (const Collection& entry : Record().GetDataCollection().building) ids.push_back(entry.obid);
    return ids;
  }
  std::optional<std::vector<std::string>> CollectionObjectList(std::string_view obid) override {
    // An object without a family gives an empty list inside a filled optional, so callers must
    // test for emptiness and not for a missing value.
    const std::vector<std::string>* family = CollectionManager::Instance()->GetCollectionObjectList(obid);
    return family ? *family : std::vector<std::string>{};
  }
  bool HasCharacter(std::string_view obid) override { return Record().GetCharacterById(obid) != nullptr; }
  bool CollectionNotReward() override { return Record().CollectionNotReward(); }
  int RedWorkerEntries() override { return static_cast<int>(Record().GetAllRedWorkers().size()); }
};

}  // namespace

// Ownership of both adapters passes to the port registry.
void InstallPorts() {
  ports::Install<Orders>(std::make_unique<OrderBook>());
  ports::Install<Codex>(std::make_unique<PieceCodex>());
}

}  // namespace orders
