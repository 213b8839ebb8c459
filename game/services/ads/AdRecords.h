#pragma once
// The two saved records the ad layer reads: the player's consent to personalised ads ("GDPRConfirm") and
// whether the player has rated the app ("RateCtrlSaveDate", with the rate prompt's schedule). Both are scene singletons over the SDK's record
// store; every change is saved at once.
#include "engine/json/JsonRecord.h"
#include "game/foundation/ZenkorSingleton.h"

namespace ZenkorSDK {

// Consent is not given until the player answers: a new record asks (firstShow) and does not agree.
struct GDPRConfirm {
  bool firstShow = true;
  bool agree = false;
  JSON_RECORD(GDPRConfirm, firstShow, agree)
};

class DataGDPRConfirm : public Singleton<DataGDPRConfirm> {
 public:
  static constexpr const char* kKey = "GDPRConfirm";

  bool GetGDPRFirstShow();
  void SetGDPRFirstShow(bool firstShow);
  bool GetGDPRAgreeState();
  void SetGDPRAgreeState(bool agree);

  const GDPRConfirm& gdprConfirm() { return Record(); }

 private:
  GDPRConfirm& Record();
  void Save();
  bool loaded_ = false;
  GDPRConfirm gdprConfirm_;
};

class RateController : public Singleton<RateController> {
 public:
  static constexpr const char* kKey = "RateCtrlSaveDate";

  struct RateCtrlSaveDate {
    int askedRateTime = 0;
    bool isRated = false;
    JSON_RECORD(RateCtrlSaveDate, askedRateTime, isRated)
  };

  bool rated() { return Record().isRated; }
  void SetIsRated(bool rated);
  // Counts one ask while the cross-promotion is showable and the player has not rated; due on every
  // "rate_pop"-th ask (never when the option is below 1).
  bool IsShowRate();
  // Four or five stars open the store page; any rating ends the prompts.
  void Rate(int star);
  // The store page as a web address (the platform opens only http and https).
  void ShowRate();
  const RateCtrlSaveDate& saveData() { return Record(); }

 private:
  RateCtrlSaveDate& Record();
  bool loaded_ = false;
  RateCtrlSaveDate saveData_;
};

}  // namespace ZenkorSDK
