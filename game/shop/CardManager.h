#pragma once
// Diamond cards: table "DiamondCards", each card selling two offer rows of "Offers" (its variants). At every
// "game_start" it decides which cards run until the next one: a card switched on whose conditions hold is offered
// (its item made, its panel queued), an unbought one stays `StayDays` after its conditions stop holding, a bought
// one runs until its last purchase's day lists are used up whatever the switches say. The store's purchase of a
// variant is booked here, once per paid order.
//
//   SpecialOfferManager::Instance()->Init();   // loading step 1, before the order record's "game_start" listener
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/json/OrderedMap.h"
#include "game/board/TableReader.h"
#include "game/foundation/SharedRecords.h"
#include "game/foundation/Singleton.h"

struct DataSpecialOfferSaveObject;

class SpecialOfferManager : public Singleton<SpecialOfferManager> {
 public:
  static constexpr const char* kTableName = "DiamondCards";
  static constexpr const char* kInvestCard = "DiamondInvestCard";  // the card the welfare panel shows rewards for
  using Conditions = std::vector<engine::OrderedMap<std::string, std::string>>;

  // What the conditions read of the player.
  struct PlayerFacts {
    int level = 0;
    int crystals = 0;
    int64_t firstLoginTime = 0;
    double loginSeconds = 0;
    int deliveredPurchases = 0;  // paid orders delivered, the placeholder left out
    int64_t now = 0;
  };

  // LoadData, then "game_start".
  void Init();
  void Init(const board::TableReader& read);
  // The rows. A table that does not read fails the load; a card without exactly two variants the offers know is
  // left out, and a condition value that is no whole number (nor "a,b" for "PurchaseTimes") is logged here once
  // and never holds.
  void LoadData(const board::TableReader& read);
  void OnGameStart();

  bool GetConditionsResult(const Conditions& conditions) const;
  bool GetSimpleConditionResult(const std::string& key, const std::string& val) const;
  static bool ConditionsHold(const Conditions& conditions, const PlayerFacts& player);
  static bool ConditionHolds(const std::string& key, const std::string& val, const PlayerFacts& player);
  static PlayerFacts CurrentPlayer();

  // The 1-based local calendar day since `preTime`: 0 up to it, 1 until the local midnight ending its day, then
  // one more per 86,400 s.
  static int GetDelayTime(int64_t preTime);
  static int GetDelayTime(int64_t preTime, int64_t now);
  // A bought card's current day: its last purchase's day, less one after a renewal (the renewal's own day still
  // counts as the previous purchase's last). 0 without a purchase.
  static int CurrentDay(const DataSpecialOfferSaveObject& item, int64_t now);
  // The number of day lists of an offer row; 0 for no row.
  static int DayLists(std::string_view offerUid);
  static bool IsCardProduct(std::string_view productId);

  // The running card with that uid, or with that variant; null when none runs.
  SpecialOfferObject* GetItem(std::string_view uid);
  SpecialOfferObject* GetItemByChildId(std::string_view offerUid);
  // A card row, running or not.
  SpecialOfferObject* GetRow(std::string_view uid);

  // Books a purchase of a variant paid by `orderId` into its card's item and tells the main screen; the card
  // panel closes. Null, booking nothing, when that order was booked already or no offered card sells the variant.
  SpecialOfferObject* BookPurchase(const std::string& offerUid, const std::string& orderId);

  std::vector<SpecialOfferObject> specialOfferData;
  std::vector<SpecialOfferObject*> activeOffer;

 protected:
  void OnDestroy() override;

 private:
  void Listen();
  bool listening_ = false;
};
