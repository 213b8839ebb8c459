#pragma once
// The diamond cards that have been offered, saved under "DataSpecialOfferSave" and mirrored to the cloud save: one
// item per card, whether it was bought, when it was first shown, each purchase (its variant, time and paid order),
// whether today's reward was claimed and the card panel's reminder tick. The daily reset makes the next day's
// reward of a running card claimable and clears the ticks.
//
//   DataSpecialOffer::Instance()->Init();   // loading step 2
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/json/JsonRecord.h"
#include "game/foundation/Singleton.h"

class SpecialOfferObject;

struct DataSpecialOfferSaveObject {
  static constexpr int kOffered = 1, kBought = 2;        // status
  static constexpr int kRunning = 1, kEnded = 2;         // notificationStatus
  static constexpr int kClaimable = 1, kClaimed = 2;     // todayRewardStatus
  std::string uid;
  std::string productName;
  std::vector<std::string> buyId;  // the variant of each purchase
  int32_t status = kOffered;
  int32_t notificationStatus = kRunning;
  int32_t firstShowTime = 0;
  std::vector<int32_t> buyTime;  // parallel to buyId
  bool checkbox = false;
  int32_t todayRewardStatus = kClaimable;
  int32_t buyTimes = 0;
  // The paid orders already booked: a purchase the store reports again is booked once.
  std::vector<std::string> orderIds;
  JSON_RECORD(DataSpecialOfferSaveObject, uid, productName, buyId, status, notificationStatus, firstShowTime, buyTime,
              checkbox, todayRewardStatus, buyTimes, orderIds)
};

class DataSpecialOffer : public Singleton<DataSpecialOffer> {
 public:
  struct DataSpecialOfferSave {
    std::vector<DataSpecialOfferSaveObject> specialOfferList;
    JSON_RECORD(DataSpecialOfferSave, specialOfferList)
  };
  static constexpr const char* SaveName = "DataSpecialOfferSave";

  // Loads the record (a damaged one: set aside, its last good copy, else an empty one), evens out an item whose
  // purchase count disagrees with its lists, saves and registers it for the cloud save.
  void Init();
  void Save();
  DataSpecialOfferSave& GetUserSave() { return datasave; }

  DataSpecialOfferSaveObject* GetItem(std::string_view uid);
  void SetNewItem(const SpecialOfferObject& row);
  // Replaces the first item with the same uid and saves; with none it only saves.
  void SetItem(const DataSpecialOfferSaveObject& item);
  void SetItemCheckboxStatus(std::string_view uid, bool val);
  // The first tick of a new local date: a running bought card's next day becomes claimable, the ticks clear.
  void DailyReset();

  // The last purchase of an item, none before the first.
  struct Purchase {
    std::string offerUid;
    int time = 0;
  };
  static std::optional<Purchase> LastPurchase(const DataSpecialOfferSaveObject& item);

 private:
  DataSpecialOfferSave datasave;
};
