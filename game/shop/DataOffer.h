#pragma once
// The offers that have started, saved under "DataOfferDataSave" and mirrored to the cloud save: when each began,
// when its panel is due and when it ends, and whether it passed or was bought. The one-second day check opens a
// due panel and passes an offer whose time is up. A uid has at most one record; an ended record stays (its ended,
// passed and bought answers are read by the deciders) until renewal, an event's withdrawal or `Clear`.
//
//   DataOffer::Instance()->Init();   // loading step 2
#include <string>
#include <string_view>
#include <vector>

#include "engine/json/JsonRecord.h"
#include "game/foundation/Singleton.h"

struct OfferObject;

struct DataOfferRecord {
  enum class OfferState { OfferNormal = 0, OfferEnd = 1, OfferPass = 2, OfferBuy = 3 };
  struct OfferData {
    std::string uid;
    std::string field;
    int32_t startTime = 0;
    int32_t endTime = 0;      // startTime for a one-time offer
    int32_t endShowTime = 0;  // 0: no panel pending
    std::string eventName;    // what started it; empty for multi-condition and order offers
    OfferState buyOfferState = OfferState::OfferNormal;
    OfferState endOfferState = OfferState::OfferNormal;
    JSON_RECORD(OfferData, uid, field, startTime, endTime, endShowTime, eventName, buyOfferState, endOfferState)
  };
  struct DataOfferDataSave {
    std::vector<OfferData> offerDatas;
    JSON_RECORD(DataOfferDataSave, offerDatas)
  };
};

class DataOffer : public Singleton<DataOffer> {
 public:
  using OfferState = DataOfferRecord::OfferState;
  using OfferData = DataOfferRecord::OfferData;
  using DataOfferDataSave = DataOfferRecord::DataOfferDataSave;
  static constexpr const char* SaveName = "DataOfferDataSave";

  // Loads the record (a damaged one: set aside, its last good copy, else an empty one) and registers it for the
  // cloud save.
  void Init();
  void Save();
  DataOfferDataSave& GetOfferData() { return datasave; }
  void Clear();

  // A started offer: ended at once when its duration is below 1; its panel at once when its delay is below 1.
  void AddNewOffer(const OfferObject* offerObject, const std::string& eventName);
  void OpenOffer(const std::string& uid);
  void PassOffer(const std::string& uid);
  void BuyOffer(const std::string& uid);
  void DelOffer(const std::string& uid);
  // Removes every record the event started, and the island pack's record.
  void DelOfferByEventName(const std::string& eventName);
  // Opens due panels and passes offers whose time is up, records appended during the walk included.
  void CheckExpireOffer();

  OfferData* GetOfferDataByUid(std::string_view uid);
  bool isOfferExist(std::string_view uid) { return GetOfferDataByUid(uid) != nullptr; }
  bool isOfferEnd(std::string_view uid);
  bool isOfferPass(std::string_view uid);
  bool isOfferBuy(std::string_view uid);

  // The running offers of the current land, in record order.
  std::vector<std::string> GetAcitveAndNotEnd();
  std::vector<const OfferObject*> GetAcitveShopItem();

 private:
  // Whether the pack panel shows `uid`; if so it is force-closed.
  static void CloseOpenPanel(const std::string& uid);
  static void RefreshButtons();

  DataOfferDataSave datasave;
};
