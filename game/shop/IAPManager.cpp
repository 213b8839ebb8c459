/*
 * Runs purchases between the game's event bus and the store. A request opens the wait screen and
 * goes to the store, whose answer comes back through callbacks into ProcessPurchase or
 * OnPurchaseFailed. A reported purchase is stored as an order, saved, announced to the listeners
 * that grant it, and saved again before the store is told it is complete. Nothing can be bought
 * until both the manager and its store count as initialised.
 */
#include "game/shop/IAPManager.h"

#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/economy/DataUser.h"
#include "game/foundation/EventDefine.h"
#include "game/services/analytics/AFInAppEvents.h"
#include "game/services/analytics/FirebaseEvent.h"
#include "game/services/analytics/GAEvent.h"
#include "game/shop/DataOrder.h"
#include "game/shop/StoreProducts.h"
#include "game/startup/GamingData.h"

namespace {

constexpr StorageType kStorageOffer = static_cast<StorageType>(5);  // the cloud upload after a purchase

// The store handed in for the run's manager, until it is made.
struct NextStore final : engine::Module {
  std::unique_ptr<engine::Store> store;
};

std::string WithoutUs(std::string text) {
  // Takes out every "US", searching on from the place of the last removal: "US$9.99" becomes
  // "$9.99", and a text without it is unchanged.
  for (size_t at = text.find("US"); at != std::string::npos; at = text.find("US", at)) text.erase(at, 2);
  return text;
}

void CloseWaitLoading() { GameEvent::CLOSE_WAIT_LOADING.Broadcast(); }

// The gift-bag record of the selling panel, finished with the purchase's outcome (1 bought, 2 failed).
void SendGiftBag(int succeed) {
  GamingData* data = GamingData::Existing();
  if (!data) return;
  OfferProcessData record = data->OnGetOfferProcessData();
  record.succeed = succeed;
  record.btn_click = 1;
  // The finished record goes out before the send event, so that what is sent carries the outcome.
  GameEvent::OFFER_PROCESS_DATA_SET.Broadcast(record);
  GameEvent::OFFER_PROCESS_DATA_SEND.Broadcast();
}

}  // namespace

void IAPManager::UseStore(std::unique_ptr<engine::Store> store) { engine::Use<NextStore>().store = std::move(store); }

void IAPManager::Awake() { GameEvent::PURCHASE_REQUEST.AddListener(this, &IAPManager::OnPurchaseRequest); }

void IAPManager::OnEnable() {
  // Being enabled again keeps the running store and its callbacks.
  if (!store_) InitializePurchasing();
}

void IAPManager::OnDestroy() {
  GameEvent::PURCHASE_REQUEST.RemoveListener(this, &IAPManager::OnPurchaseRequest);
  store_.reset();
  Singleton<IAPManager>::OnDestroy();
}

void IAPManager::InitializePurchasing() {
  if (IsInitialized() || store_) return;
  store_ = std::move(engine::Use<NextStore>().store);
  if (!store_) store_ = std::make_unique<engine::LocalStore>(engine::LocalStore::ProductsFile());
  // The callbacks may run after the manager is gone, so each goes through this reference and tests
  // it rather than capturing this.
  engine::Ref<IAPManager> self(this);
  store_->Initialize({
      .initialized = [self](const std::vector<engine::StoreProduct>& products) {
        if (IAPManager* m = self.get()) m->OnInitialized(products);
      },
      .initializeFailed = [self](const std::string& reason) {
        if (IAPManager* m = self.get()) m->OnInitializeFailed(reason);
      },
      .purchased = [self](const engine::StoreTransaction& t) {
        IAPManager* m = self.get();
        // With no manager to record the order, Pending leaves the purchase unfinished at the store
        // instead of losing it.
        return m ? m->ProcessPurchase(t) : engine::StoreAnswer::Pending;
      },
      .purchaseFailed = [self](const std::string& id, engine::StoreFailureReason reason) {
        if (IAPManager* m = self.get()) m->OnPurchaseFailed(id, reason);
      },
  });
}

bool IAPManager::IsInitialized() const { return initialized_ && store_ && store_->IsInitialized(); }

void IAPManager::OnInitialized(const std::vector<engine::StoreProduct>& products) {
  engine::Log::Info("OnInitialized: PASS");
  // Set even for an empty product list; purchases then pass the readiness test and are refused
  // because the product is not found.
  initialized_ = true;
  if (products.empty()) return;
  for (const engine::StoreProduct& p : products) {
    // One product without a price discards the prices already collected: "$9.99" followed by a
    // missing one leaves the map empty. That empty map is still passed to the user data below.
    if (!p.localizedPrice) {
      IAPkey = {};
      break;
    }
    IAPkey[p.id] = WithoutUs(*p.localizedPrice);
  }
  if (DataUser* user = DataUser::Existing()) user->SetIAPkey(IAPkey);
}

void IAPManager::OnInitializeFailed(const std::string& reason) {
  engine::Log::Warning("OnInitializeFailed InitializationFailureReason:" + reason);
}

std::string IAPManager::BuyProductID(const std::string& productId) {
  // Sent before any check, so each refusal below has to close the wait screen again before it
  // reports the failure.
  GameEvent::OPEN_WAIT_LOADING.Broadcast();
  if (!IsInitialized()) {
    engine::Log::Warning("BuyProductID FAIL. Not initialized.");
    CloseWaitLoading();
    GameEvent::PURCHASE_FAIL.Broadcast(productId);
    return "the store is not initialised";
  }
  for (const engine::StoreProduct& p : store_->Products()) {
    // A product that is listed but not available is skipped like an unknown one, and both end in
    // the refusal after the loop.
    if (p.id != productId || !p.availableToPurchase) continue;
    engine::Log::Info("Purchasing product asychronously: '" + productId + "'");
    // No close event is sent on this path; the wait screen is left to the store's answer.
    store_->Purchase(productId);
    return "";
  }
  CloseWaitLoading();
  GameEvent::PURCHASE_FAIL.Broadcast(productId);
  engine::Log::Warning(
      "BuyProductID: FAIL. Not purchasing product, either is not found or is not available for purchase");
  return "the store does not sell " + productId;
}

// Can run more than once for the same receipt, which serves as the order id. Pending means the
// store must keep the purchase and report it again; Complete ends it, so it is returned only when
// the delivery is saved, now or earlier.
engine::StoreAnswer IAPManager::ProcessPurchase(const engine::StoreTransaction& t) {
  DataOrder* orders = DataOrder::Instance();
  // An empty id is never known, and without a store the list is empty, so both cases are left
  // pending.
  const bool known = t.productId.empty() ? false : [&] {
    for (const engine::StoreProduct& p : store_ ? store_->Products() : std::vector<engine::StoreProduct>{})
      if (p.id == t.productId) return true;
    return false;
  }();
  if (!known || t.receipt.empty() || !orders) {
    engine::Log::Warning("ProcessPurchase: " + t.productId + " reported without a product or receipt; left pending");
    return engine::StoreAnswer::Pending;
  }
  // After a restart the items in memory are empty, so they are taken from the saved placeholder
  // order. This has to happen before CreateOrder, which gives them to the new order.
  if (orders->orderItems.empty())
    if (const OrderObject* unique = orders->UniqueOrder(); unique && unique->rewardItem)
      orders->orderItems = *unique->rewardItem;
  // Only an order that is no longer pending stops here. One recorded earlier but not delivered
  // goes on and is announced again, so an interrupted delivery can still finish.
  if (const OrderObject* existing = orders->GetByOrderId(t.receipt); existing && !orders->IsPending(t.receipt)) {
    // The store reported a purchase the game has delivered: it is finished, and nothing is granted again.
    engine::Log::Info("ProcessPurchase: order " + t.receipt + " was delivered already");
    CloseWaitLoading();
    return engine::StoreAnswer::Complete;
  }
  orders->CreateOrder(t.receipt, t.productId);
  // The order is on disk before anything is granted.
  if (!engine::PlayerPrefs::Save()) {
    engine::Log::Error("ProcessPurchase: order " + t.receipt + " could not be saved; the store keeps the purchase");
    CloseWaitLoading();
    return engine::StoreAnswer::Pending;
  }
  CloseWaitLoading();
  // Listeners grant the goods in answer to this event, and the save further down counts on them
  // having done so when the broadcast returns.
  GameEvent::PURCHASE_SUCCESS.Broadcast(t.receipt);
  GameEvent::STORE_USER_DATA.Broadcast(kStorageOffer);
  iap_analytics::SendPurchase(t.productId);
  SendGiftBag(1);
  // Complete only once what was granted is on disk too; otherwise the store reports it again at the next start.
  if (!engine::PlayerPrefs::Save()) {
    engine::Log::Error("ProcessPurchase: the delivery of " + t.receipt + " could not be saved; left pending");
    return engine::StoreAnswer::Pending;
  }
  return engine::StoreAnswer::Complete;
}

void IAPManager::OnPurchaseFailed(const std::string& productId, engine::StoreFailureReason reason) {
  CloseWaitLoading();
  // A cancelled purchase gets its own event so that listeners can tell it from a failure, but the
  // gift-bag record counts both as outcome 2.
  if (reason == engine::StoreFailureReason::UserCancelled)
    GameEvent::PURCHASE_USERCANCELLED.Broadcast(productId);
  else
    GameEvent::PURCHASE_FAIL.Broadcast(productId);
  SendGiftBag(2);
  engine::Log::Warning("OnPurchaseFailed: FAIL. Product: '" + productId +
                       "', PurchaseFailureReason: " + engine::StoreFailureReasonName(reason));
}

void IAPManager::RestorePurchases() {
  if (!IsInitialized()) {
    engine::Log::Warning("RestorePurchases FAIL. Not initialized.");
    CloseWaitLoading();
    // A restore concerns no single product, so the failure carries an empty id.
    GameEvent::PURCHASE_FAIL.Broadcast(std::string());
    return;
  }
  if (!store_->CanRestore()) {
    CloseWaitLoading();
    GameEvent::PURCHASE_FAIL.Broadcast(std::string());
    engine::Log::Warning("RestorePurchases FAIL. Not supported on this platform. Current = Linux");
    return;
  }
  engine::Log::Info("RestorePurchases started ...");
  // The result is only logged; restored purchases arrive separately through the purchased
  // callback.
  store_->RestoreTransactions([](bool, const std::string& result) {
    engine::Log::Info("RestorePurchases continuing: " + result +
                      ". If no further messages, no purchases available to restore.");
  });
}

bool IAPManager::HasProduct(const std::string& name) {
  DataOrder* orders = DataOrder::Existing();
  // Without an order record the answer is true, so callers treat the product as owned.
  if (!orders) return true;
  const auto products = orders->GetUserProducts();
  return std::find(products.begin(), products.end(), name) != products.end();
}

namespace iap_analytics {

// Sends one purchase to three analytics services from the product's catalogue entry; an id that is
// not in the catalogue sends nothing.
void SendPurchase(const std::string& productId) {
  const store_products::Product* p = store_products::Find(productId);
  if (!p) return;
  const std::string id(p->id), type(p->type), revenue(p->revenue), event(p->event);
  if (GAEvent* ga = GAEvent::Instance()) ga->SendPurchase(p->listPrice, id, type, std::string(p->cart));
  AFInAppEvents::TrackEvent(AFInAppEvents::af_purchase, {{"af_content_id", id},
                                                         {"af_content_type", type},
                                                         {"af_revenue", revenue},
                                                         {"af_currency", "USD"}});
  using S = store_products::SoldAs;
  // These three kinds report their own event name as the property value, the others only their
  // type. The medium gem pack, for example, sends "m" and not "ruby_pack".
  const bool named = p->soldAs == S::CrystalPack || p->soldAs == S::IslandArea || p->soldAs == S::ExtraWorker;
  AFInAppEvents::TrackEvent("af_purchase_" + event, {{"af_purchase", named ? event : type}});
  // The smallest crystal pack has always reported under the backend's own names; the others under the shared ones.
  const std::string prefix = p->constant == "XS_RUBY_PACK" ? "fa_" : "af_";
  // With the prefix "af_" the keys read "af_content_id" and so on; the event name itself starts
  // with "fa_purchase_" for every product.
  if (FirebaseEvent* fb = FirebaseEvent::Instance())
    fb->OnEvent("fa_purchase_" + event, {{prefix + "content_id", id},
                                         {prefix + "content_type", type},
                                         {prefix + "revenue", revenue},
                                         {prefix + "currency", "USD"}});
}

}  // namespace iap_analytics
