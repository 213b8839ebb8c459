#include "game/shop/ShopPorts.h"

#include <memory>

#include "game/ports/Port.h"
#include "game/ports/Shop.h"
#include "game/shop/DataOrder.h"
#include "game/shop/IAPManager.h"

namespace shop {
namespace {

struct ShopAnswers final : Shop::Absent {
  std::optional<std::string> OrderProduct(const std::string& orderId) override {
    DataOrder* orders = DataOrder::Existing();
    if (!orders || !orders->IsPending(orderId)) return std::nullopt;  // a delivered order is never delivered again
    return orders->GetByOrderId(orderId)->produceName;
  }
  void SetOrderDelivered(const std::string& orderId) override {
    if (DataOrder* orders = DataOrder::Existing()) orders->SetOrder(orderId, DataOrder::kDelivered);
  }
  engine::OrderedMap<std::string, std::string> StorePrices() override {
    IAPManager* store = IAPManager::Existing();
    return store ? engine::OrderedMap<std::string, std::string>(store->IAPkey)
                 : engine::OrderedMap<std::string, std::string>();
  }
  void BuyProduct(const std::string& productId, std::function<void(const std::string&)> done) override {
    IAPManager* store = IAPManager::Existing();
    const std::string error = store ? store->BuyProductID(productId) : "the store is not started";
    if (done) done(error);
  }
};

}  // namespace

void InstallPorts() { ports::Install<Shop>(std::make_unique<ShopAnswers>()); }

}  // namespace shop
