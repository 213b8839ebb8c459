#pragma once
// The order catalogue ("Orders", read once in the first loading step, after the level table) and the draw that
// hands new orders to idle characters on the main board: at most six open orders, one per character, each order
// id open once. A level change replaces waiting orders whose ingredients went out of season.
//
//   GameOrderManager::Instance()->LoadData();     // loading step 1
//   GameOrderManager::Instance()->CreateOrder();  // fills free order slots
//
// It reads the level's order weights (PieceManager), the player's level and ingredient stock (economy), the
// retired produce (PiecesReproductionManager) and the idle characters of the board (UIMap) as they are at the
// call; the tutorial through its port.
#include <functional>
#include <optional>
#include <utility>
#include <string>
#include <string_view>
#include <vector>

#include "game/board/TableReader.h"
#include "game/foundation/PubSub.h"
#include "game/foundation/Singleton.h"
#include "game/orders/GameOrder.h"

class GameOrderManager : public Singleton<GameOrderManager> {
 public:
  static constexpr const char* kTableName = "Orders";
  static constexpr int maxOrderCount = 6;
  // Below this level only orders the stock already covers, and quick ones, are offered.
  static constexpr int kOfferLevel = 6;
  static constexpr float kOfferMaxDelay = 180.0f;
  static constexpr size_t kOfferPrices = 3;  // the order panel's ingredient slots

  // The character object ids that may take an order now.
  using IdleCharacters = std::function<std::vector<std::string>()>;

  ~GameOrderManager() override;

  // Listens to "force_update_orderlist", "game_start" and stock changes, then reads the packed table. A missing
  // or malformed table throws with its name and leaves the catalogue as it was.
  void LoadData();
  void LoadData(const board::TableReader& read);
  void LoadOrderData(const board::TableReader& read);

  const GameOrder* GetGameOrder(std::string_view uid) const;
  // Refreshes `isLock` and sorts the catalogue: unlocked first, each group by unlock level, ties in table order.
  const std::vector<GameOrder>& GetOrderList();
  // The stock covers every price of the order (delay not considered); false for an unknown id.
  bool IsCanMakeOrder(std::string_view uid) const;
  // The offer test below level 6: the first three prices are covered and the order cooks within 180 s.
  bool CanMakeOrder(std::string_view id) const;
  // Fills free order slots by the weighted draw; `idle` is asked again before each pick. The plain call asks the
  // main board.
  void CreateOrder();
  void CreateOrder(const IdleCharacters& idle);
  // Replaces the waiting orders of `characters` (the plain call: the board's characters whose waiting order needs
  // retired produce) by new draws.
  void ForceUpdateOrderList();
  void ForceUpdateOrderList(std::vector<std::string> characters);
  bool GetCurOrderWheatherHasUnseasonPrices(std::string_view id) const;
  // Distinct ingredients of the unlocked orders, retired produce left out, in first-seen order of the sorted list.
  std::vector<std::string> GetUnlockOrderPrices();

  std::vector<GameOrder> orders;

 protected:
  void OnDestroy() override;

 private:
  bool Gated() const;
  // The weighted ids that may be drawn now; `unseason` also leaves out orders needing retired produce.
  std::vector<std::pair<std::string, int>> Candidates(bool unseason) const;
  static std::optional<std::string> Draw(std::vector<std::pair<std::string, int>>& candidates);
  void Listen();

  std::vector<std::pair<const char*, PubSub::Token>> listeners_;
};
