#pragma once
// The game's only door to the in-app store: it registers the products at start, keeps their localized price texts,
// starts purchases and turns the store's answers into bus events the selling features hear:
//   "open_wait_loading" when a purchase starts; "close_wait_loading" at each of its ends, then
//   "purchase_success" (order id), "purchase_fail" (product id) or "purchase_usercancelled" (product id).
// A purchase the store reports becomes a pending order (DataOrder) and is on disk before anything is granted; the
// store is answered "complete" only once the grant is written too, so a purchase is never lost between payment
// and delivery, and a report of an order already delivered grants nothing.
//
//   IAPManager::Instance()->Init();           // loading step 7: starts the store
//   IAPManager::Instance()->BuyProductID("veloria_merge_ruby_0003");
#include <memory>
#include <string>
#include <vector>

#include "engine/json/OrderedMap.h"
#include "engine/services/Store.h"
#include "game/foundation/Singleton.h"

class IAPManager : public Singleton<IAPManager> {
 public:
  // The store this run's manager starts on, handed in before the manager is made (tests hand in a fake); without
  // one, the local store over engine::LocalStore::ProductsFile().
  static void UseStore(std::unique_ptr<engine::Store> store);

  void Init() {}
  void InitializePurchasing();
  bool IsInitialized() const;
  // Starts a purchase. Empty when the store took it (its answer follows on a later frame), else why nothing was
  // asked of the store ("purchase_fail" has gone out then).
  std::string BuyProductID(const std::string& productId);
  // Asks the store to replay its unfinished purchases through ProcessPurchase.
  void RestorePurchases();
  bool HasProduct(const std::string& name);

  // The store's answers.
  void OnInitialized(const std::vector<engine::StoreProduct>& products);
  void OnInitializeFailed(const std::string& reason);
  engine::StoreAnswer ProcessPurchase(const engine::StoreTransaction& transaction);
  void OnPurchaseFailed(const std::string& productId, engine::StoreFailureReason reason);

  // Product id → localized price text, "US" taken out; empty until the store has listed every product's.
  engine::OrderedMap<std::string, std::string> IAPkey;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  void OnPurchaseRequest(const std::string& productId) { BuyProductID(productId); }

  std::unique_ptr<engine::Store> store_;
  bool initialized_ = false;
};

namespace iap_analytics {
// The business, attribution and backend events of a purchased product; none for a product the game does not sell.
void SendPurchase(const std::string& productId);
}  // namespace iap_analytics
