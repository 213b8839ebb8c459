#pragma once
// Offer packs: table "Offers" (the rows) and the switches that turn groups of them on ("offerSwitch", or the
// remote "fa_offer_switch", replaced later by each "offer_switch" event). It hears the game events that can start
// an offer and decides which start (DataOffer keeps them), and answers the store's results for offer products:
// a failure or cancel opens the result popup, a purchase books the offer and opens the popup whose close delivers.
//
//   OfferManager::Instance()->Init();   // loading step 1
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/json/JsonRecord.h"
#include "game/board/TableReader.h"
#include "game/economy/RowObjects.h"
#include "game/foundation/PubSub.h"
#include "game/foundation/Singleton.h"
#include "game/shop/DataOrder.h"

enum class OfferConditionType {
  None = 0, NPCPiece = 1, OfferEnd = 2, OfferPass = 3, OfferBuy = 4, Level = 5, EventType = 6, LackOfResouce = 7,
  PieceDisappear = 8, EventRemainDate = 9
};

// The result popup's mode: an OK button, or the stay/leave question.
enum class OfferPopupType { None = 0, Ok = 1, Stay = 2, StayAndLeave = 3 };

struct OfferConditionObject {
  std::string Name;
  std::string Target;
  OfferConditionType ConditionType = OfferConditionType::None;  // from Name at load
  JSON_RECORD(OfferConditionObject, Name, Target)
};

// The pack panel's badge.
struct OfferSaleObject {
  float Value = 0;
  std::string Type;
  JSON_RECORD(OfferSaleObject, Value, Type)
};

struct OfferObject {
  std::string Uid;
  std::string Field;  // "main": the main island; anything else: event islands
  std::string OfferIcon;
  std::vector<CurrencyObject> RewardsDef;
  std::vector<std::vector<CurrencyObject>> CycleRewardsDef;
  std::vector<CurrencyObject> EndRewardsDef;
  CurrencyObject Price;  // whole dollars
  int32_t Duration = 0;  // seconds; below 1: one-time
  int32_t Repeat = 0;    // 1: may start again on another day once ended
  int32_t ShowDelay = 0;
  std::vector<OfferConditionObject> Conditions;
  std::optional<OfferSaleObject> SaleDef;  // none: the special-offer badge
  std::string SaleDefDesc;
  std::string Title;
  std::string Desc;
  std::string Hero;
  std::string PurchaseKey;
  std::string SaleKey;
  JSON_RECORD(OfferObject, Uid, Field, OfferIcon, RewardsDef, CycleRewardsDef, EndRewardsDef, Price, Duration, Repeat,
              ShowDelay, Conditions, SaleDef, SaleDefDesc, Title, Desc, Hero, PurchaseKey, SaleKey)
};

struct OfferSwitchObject {
  std::string Uid;
  std::vector<std::string> OfferGroup;
  int32_t Activate = 0;
  JSON_RECORD(OfferSwitchObject, Uid, OfferGroup, Activate)
};

// The offer pack panel as the deciders and the record see it (the panel installs itself while open).
class OfferPackPanel {
 public:
  virtual ~OfferPackPanel() = default;
  virtual std::string ShownUid() const = 0;
  // Closes at once, passing its offer.
  virtual void ForceClose() = 0;
  // Closes as after a purchase.
  virtual void Close() = 0;
};

class OfferManager : public Singleton<OfferManager> {
 public:
  static constexpr const char* kTableName = "Offers";
  static constexpr const char* kSwitchTableName = "offerSwitch";
  static constexpr const char* kRemoteSwitch = "fa_offer_switch";

  // LoadData, then the listeners.
  void Init();
  void Init(const board::TableReader& read, const std::string& remoteSwitch);
  // The rows and the switches: the remote list when it reads, else the built-in table. A table that does not
  // read, or an order pack whose level threshold is no whole number, fails the load naming the row; a condition
  // name it does not know never holds.
  void LoadData();
  void LoadData(const board::TableReader& read, const std::string& remoteSwitch);
  // Replaces the switches with a JSON list; an empty or broken text keeps them (a broken one is logged).
  void OfferSwitchConfig(const std::string& config);

  bool IsActivateOffer(std::string_view uid) const;
  const OfferObject* GetOfferObject(std::string_view uid) const;
  // The first switched-on row selling the product.
  const OfferObject* GetOfferByPurchaseKey(std::string_view purchaseKey) const;
  // The first row selling the product, whatever the switches say (a paid offer is delivered even when its
  // switch went off after the purchase).
  const OfferObject* GetOfferByPurchaseKeyAny(std::string_view purchaseKey) const;
  const std::vector<std::vector<CurrencyObject>>* GetCycleRewards(std::string_view uid) const;

  // Low-energy offers.
  bool IsOpenEnergyPack();
  bool IsOpenLandEnergyPack();
  void ShowEventEnergyPack();

  // The store's results for offer products.
  void BuyGemFail(const std::string& produceName);
  void BuyUserCancelled(const std::string& produceName);
  void BuyGemSucess(const std::string& orderId);

  // Delivers the purchase of a pending order, and marks it delivered in the same flush: an order pack the
  // ingredients its order saved (the shown list, else the placeholder's, only for an order saved without any),
  // another pack its contents (currencies credited, pieces onto one reward ship). `from` is where the flights
  // start. False, with nothing credited, for an order that is not pending or whose product is no offer's.
  bool PurchaseRewards(const std::string& orderId, engine::Vector3 from = {});
  // The order pack panel's shown contents: kept here and handed to the store flow for the next order.
  void SetOrderIAPItems(std::vector<OrderIAPItem> items);

  // The deciders.
  void ProcessSingleCondition(const std::string& conValue, OfferConditionType offerConditionType);
  void ProcessMutilCondition(const std::string& conValue);
  void ProcessSingleOrderCondition();

  // Whether two time stamps fall on the same local date.
  static bool IsSameDay(int64_t a, int64_t b);

  std::vector<OfferObject> offerObjects;
  std::vector<OfferSwitchObject> offerSwitchObjects;
  // The ingredient list of the order pack panel last shown (in memory only); an order saved with its own list
  // delivers that one.
  std::vector<OrderIAPItem> orderIAPItems;
  // The pack panel while it is open, else null.
  OfferPackPanel* packPanel = nullptr;

 protected:
  void OnDestroy() override;

 private:
  void Listen();
  bool Renewed(const OfferObject& row);
  void Failed(const std::string& produceName, const char* textKey, const char* succeed);
  void SendPurchaseEvent(const OfferObject& row, const std::string& orderId, const char* succeed);
  bool HeroPackShown() const;

  std::vector<std::pair<const char*, PubSub::Token>> listeners_;
};
