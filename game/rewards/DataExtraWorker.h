#pragma once
// The third worker's period: a free trial once, or bought in the shop. The record "DataExtraWorkerSave" holds
// the period in network-clock seconds, so it also runs out while the game is closed; the day check ends it
// within a second (capacity back to 2, the purchase panel queued again). Starting a period leaves the capacity to
// the caller (`DataUser::UpdateMaxWorker(1)`).
//
//   DataExtraWorker::Instance()->SetUseFree();  DataUser::Instance()->UpdateMaxWorker(1);
#include "engine/json/JsonRecord.h"
#include "game/foundation/Singleton.h"

struct DataExtraWorkerSave {
  int id = 0;  // the shop id of the last period's offer; -1 for the free trial
  bool AddWorkerBtnActive = false;
  bool isUseFree = false;
  int startTime = 0;  // 0 while no period runs
  int endTime = 0;
  JSON_RECORD(DataExtraWorkerSave, id, AddWorkerBtnActive, isUseFree, startTime, endTime)
};

class DataExtraWorker : public Singleton<DataExtraWorker> {
 public:
  static constexpr const char* SaveName = "DataExtraWorkerSave";
  static constexpr int kTrialEndedOffer = 703000;
  static constexpr int kBoughtEndedOffer = 702000;

  // Loads or creates the record (the economy's day check reaches CheckExpire through the rewards' port). Once
  // per run.
  void Init() { InitData(); }
  void InitData();
  void Save();
  // A new period from now; a running one restarts with the new length. A length constant that is not a decimal
  // integer throws std::invalid_argument and starts nothing.
  void BuyWorker(int id);
  void SetUseFree() { BuyWorker(-1); }
  bool IsUseFree() const { return datasave.isUseFree; }
  void CheckExpire();
  const DataExtraWorkerSave& GetDataWorker() const { return datasave; }
  bool IsAddWorkerBtnActive() const { return datasave.AddWorkerBtnActive; }
  void SetAddWorkerBtnActive();

  DataExtraWorkerSave datasave;

};
