/*
 * Records store purchases as orders and announces those still waiting for delivery. CreateOrder
 * adds an order as pending, SetOrder changes its status once the goods are granted, and
 * CheckOrders broadcasts PURCHASE_SUCCESS for the pending ones at each game start. The order id is
 * the key throughout, so a purchase reported twice yields one order.
 */
#include "game/shop/DataOrder.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "game/foundation/EventDefine.h"
#include "game/foundation/GameSaveData.h"
#include "game/ports/CloudSave.h"
#include "game/ports/Port.h"
#include "game/services/analytics/TAEvent.h"
#include "game/shop/StoreProducts.h"

void DataOrder::Init() {
  InitData();
  // Init can run again to reload the record; without the flag the listener would be added a second
  // time.
  if (!listening_) {
    GameEvent::GAME_START.AddListener(this, &DataOrder::LoginGame);
    listening_ = true;
  }
}

void DataOrder::OnDestroy() {
  if (listening_) GameEvent::GAME_START.RemoveListener(this, &DataOrder::LoginGame);
  listening_ = false;
  Singleton<DataOrder>::OnDestroy();
}

void DataOrder::InitData() {
  if (auto stored = GameSaveData::Instance()->Load<DataOrderSave>(SaveName))
    datasave = std::move(*stored);
  else
    datasave = {};
  // Adds the placeholder to a fresh record. If the loaded one has it, CreateOrder leaves it and
  // its saved items alone.
  CreateOrder(kUniqueOrder, kUniqueOrder);
  Save();
  ports::Use<CloudSave>().RegisterCloudData(SaveName);
}

void DataOrder::LoginGame() { CheckOrders(); }

OrderObject* DataOrder::CreateOrder(const std::string& orderId, const std::string& produceName) {
  // Null tells the caller that this purchase is already booked, whatever its status.
  if (GetByOrderId(orderId)) {
    Save();
    return nullptr;
  }
  OrderObject order;
  order.orderId = orderId;
  order.produceName = produceName;
  // The placeholder starts as delivered, so CheckOrders does not announce it as a purchase.
  order.status = orderId == kUniqueOrder ? kDelivered : kPending;
  // The order gets its own copy of the ingredients, so a later change of `orderItems` does not
  // alter what was paid for.
  if (store_products::IsOrderResourcePack(produceName)) order.rewardItem = orderItems;
  datasave.orderList.push_back(std::move(order));
  Save();
  // Valid only until the next order is appended, which may move the list.
  return &datasave.orderList.back();
}

void DataOrder::SetOrder(const std::string& orderId, int status) {
  if (OrderObject* order = GetByOrderId(orderId)) order->status = status;
  Save();
}

OrderObject* DataOrder::GetByOrderId(std::string_view oid) {
  auto& list = datasave.orderList;
  auto it = std::find_if(list.begin(), list.end(), [&](const OrderObject& o) { return o.orderId == oid; });
  return it == list.end() ? nullptr : &*it;
}

bool DataOrder::IsPending(std::string_view oid) {
  const OrderObject* order = GetByOrderId(oid);
  return order && order->status == kPending;
}

// A product delivered twice appears twice.
std::vector<std::string> DataOrder::GetUserProducts() const {
  std::vector<std::string> out;
  for (const OrderObject& o : datasave.orderList)
    if (o.status == kDelivered) out.push_back(o.produceName);
  return out;
}

void DataOrder::SetUniqueOrder(const std::vector<OrderIAPItem>& items) {
  if (OrderObject* unique = GetByOrderId(kUniqueOrder)) unique->rewardItem = items;
  Save();
}

const OrderObject* DataOrder::UniqueOrder() const {
  for (const OrderObject& o : datasave.orderList)
    if (o.orderId == kUniqueOrder) return &o;
  return nullptr;
}

void DataOrder::CheckOrders() {
  // Announced from a copy: a listener's delivery writes the list.
  std::vector<OrderObject> pending;
  for (const OrderObject& o : datasave.orderList)
    if (o.status == kPending) pending.push_back(o);
  for (const OrderObject& order : pending) {
    if (!store_products::Find(order.produceName)) {
      engine::Log::Error("DataOrderSave: the pending order " + order.orderId + " is for \"" + order.produceName +
                         "\", which this game does not sell; it stays pending");
      continue;
    }
    // The copy can be out of date: with orders A and B pending, a listener handling A may deliver
    // B too. The live list is asked again so that B is not announced after its delivery.
    if (!IsPending(order.orderId)) continue;
    TAEvent::SendEvent("check_order",
                       {{"order_id", AnalyticsValue(order.orderId)}, {"produceName", AnalyticsValue(order.produceName)}});
    GameEvent::PURCHASE_SUCCESS.Broadcast(order.orderId);
  }
}

void DataOrder::Save() { GameSaveData::Instance()->Save(SaveName, datasave); }
