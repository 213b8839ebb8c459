#pragma once
// The store's purchase orders, saved under "DataOrderSave" and mirrored to the cloud save. Every purchase the store
// reports becomes a pending order (2) before anything is granted; the feature that grants it sets it delivered
// (3) in the same flush as the grant. A pending order is announced again at the next "game_start", so a purchase
// interrupted between payment and delivery is delivered later. Orders are never removed. The list always holds
// the placeholder "uniqueOrderPackageReward" (delivered), whose items keep the ingredient list of the order pack
// the player last opened, so it survives a restart between paying and delivery.
//
//   DataOrder::Instance()->Init();   // loading step 2
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/json/JsonRecord.h"
#include "game/foundation/Singleton.h"

struct OrderIAPItem {
  std::string id;  // an order ingredient's object id
  int count = 0;
  bool operator==(const OrderIAPItem&) const = default;
  JSON_RECORD(OrderIAPItem, id, count)
};

struct OrderObject {
  std::string orderId;      // the store's receipt text of the purchase
  std::string produceName;  // the product id
  std::optional<std::vector<OrderIAPItem>> rewardItem;
  int status = 0;  // 2 pending, 3 delivered
  JSON_RECORD(OrderObject, orderId, produceName, rewardItem, status)
};

struct DataOrderSave {
  std::vector<OrderObject> orderList;
  JSON_RECORD(DataOrderSave, orderList)
};

class DataOrder : public Singleton<DataOrder> {
 public:
  static constexpr const char* SaveName = "DataOrderSave";
  static constexpr const char* kUniqueOrder = "uniqueOrderPackageReward";
  static constexpr int kPending = 2;
  static constexpr int kDelivered = 3;

  // Loads or creates the record (a damaged one: its last good copy, else a fresh one), makes sure the placeholder
  // is there, saves, and announces the pending orders at each "game_start".
  void Init();
  void InitData();
  // A new pending order; none, with nothing changed, when an order with the id exists. An order pack's order
  // carries `orderItems`, the ingredients its offer chose.
  OrderObject* CreateOrder(const std::string& orderId, const std::string& produceName);
  // Sets the first order with the id; saves either way.
  void SetOrder(const std::string& orderId, int status);
  OrderObject* GetByOrderId(std::string_view oid);
  // Whether the order exists and still waits for its delivery.
  bool IsPending(std::string_view oid);
  // The product of every delivered order, the placeholder included, in list order.
  std::vector<std::string> GetUserProducts() const;
  void SetUniqueOrder(const std::vector<OrderIAPItem>& items);
  const OrderObject* UniqueOrder() const;
  // Announces every pending order a feature can deliver, in list order; one whose product this game does not sell
  // is logged and stays pending.
  void CheckOrders();
  void Save();

  const DataOrderSave& record() const { return datasave; }

  // The ingredient list of the order pack now on offer (the offer panel sets it; a purchase reported without one
  // takes the placeholder's).
  std::vector<OrderIAPItem> orderItems;

 protected:
  void OnDestroy() override;

 private:
  void LoginGame();

  DataOrderSave datasave;
  bool listening_ = false;
};
