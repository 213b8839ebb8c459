#pragma once
// The player record's owner: loads or creates "DataUserSave", upgrades old versions, and writes every change at
// once (camera changes 2 s later). The wallet methods add a signed amount, clamp at 0, announce the new value
// unless `onlyData` asks for silence (a reward that flies to the HUD announces itself), send their analytics and
// save. Energy refills one point per period while the game runs, and the time away is caught up on start and
// on return; a 1 s day check runs the daily reset when the local date moves past the last reset's. A clock set
// back keeps the day's state, and neither the last reset nor the last pause ever moves back with it.
//
//   DataUser::Instance()->Init();                          // last of loading step 2
//   DataUser::Instance()->UpdateCoin(-80, false, Define::CurrencyChangeType::SHOP, "market", "A3");
#include <any>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/routines/Routine.h"
#include "game/economy/DataUserSave.h"
#include "game/foundation/Define.h"
#include "game/foundation/Singleton.h"

class DataUser : public Singleton<DataUser> {
 public:
  static constexpr const char* DataUserSaveName = "DataUserSave";
  static constexpr int VERSION = 8;
  static constexpr int kBaseRefillSeconds = 180;
  static constexpr int kEnergyPerLevel = 77;  // capacity = level + 77
  static constexpr float kDelayedSaveSeconds = 2.0f;

  // ---- Life cycle ----
  void Init();
  void NewUser();
  void Save();
  // Debug: the stored record replaces the one in memory (no upgrade, no save).
  void TestUserData();
  DataUserSave& GetDataUser() { return dataUserSave; }
  const DataUserSave& GetDataUser() const { return dataUserSave; }

  // ---- Wallet (any amount below 1 is a spend; 0 counts as a spend of 0) ----
  void UpdateCoin(int num, bool onlyData = false,
                  Define::CurrencyChangeType changeType = Define::CurrencyChangeType::UNKNOW,
                  const std::string& extrasParam = {}, const std::string& pieceId = {});
  void UpdateCrystal(int num, bool onlyData = false,
                     Define::CurrencyChangeType changeType = Define::CurrencyChangeType::UNKNOW,
                     const std::string& extrasParam = {}, const std::string& pieceId = {});
  void UpdateMana(int num, bool onlyData = false);
  // Refused at the level cap: only "exp_updated" (num) is sent.
  void UpdateExp(int num, bool onlyData = false);
  // No upper cap: a reward may push energy above the capacity.
  void UpdateEnergy(int num, bool onlyData, Define::CurrencyChangeType changeType = Define::CurrencyChangeType::UNKNOW);
  void UpdateMaxEnergy(int userLevel);
  void UpdateWorker(int num, bool onlyData = false);
  void UpdateMaxWorker(int num);
  // The idle workers set to what the capacity leaves after the board's tasks under way.
  void SettleIdleWorkers();
  void UpdateRewardAD(int num, bool onlyData = false);

  // ---- Energy, login and the day ----
  // The refill period: floor(180 × festival factor), at least 1 s.
  static int RefillPeriod();
  // One step of the 1 s energy routine.
  void EnergyTimeUpdate();
  void ApplicationPause();
  void ApplicationFocus();
  // The catch-up of the time away not yet counted live.
  void UpdateEnergy();
  // The board is shown: the time away, the idle workers settled against the board's tasks, the day check.
  void LoginGame();
  // One run of the day check; answers true (keep repeating).
  bool DayCheck();
  void ResetData();
  bool IsFirstDay() const { return dataUserSave.isFirstDay; }
  int GetEnergyTime() const { return energyTime; }

  // ---- Save upgrade ----
  static constexpr int kOldLevelWidths[32] = {15,    150,   200,   450,   1050,  2250,   3500,   5000,
                                              6500,  8000,  9500,  11000, 12500, 15000,  17500,  20000,
                                              22500, 25500, 27000, 30000, 34500, 38500,  42500,  50000,
                                              65000, 90000, 125000, 150000, 250000, 500000, 750000, 1250000};
  void UpdateData();
  void ChangeToNewBalance();

  // ---- Counters and flags (each setter saves) ----
  int UpdateBigEnergyPackCount();
  int GetBigEnergyPackCount() const { return dataUserSave.bigEnergyPackCount; }
  void ClearBigEnergyPackCount();
  void UpdateFreebigEnergyPack();
  bool FreebigEnergyPack() const { return dataUserSave.freebigEnergyPack; }
  void UpdateFreeScratchEnergyPack();
  bool FreeScratchEnergyPack() const { return dataUserSave.freeScratchEnergyPack; }
  void SetFreeEnergyPopupCount();
  int GetFreeEnergyPopupCount() const { return dataUserSave.freeEnergyPopupCount; }
  void UpdateFreeScratchArrow();
  bool FreeScratchArrow() const { return dataUserSave.freeScratchArrow; }
  void SetFacebookUserId(const std::string& userId);
  const std::string& GetFacebookUserId() const { return dataUserSave.facebookUserId; }
  void SetFacebookLoginRewarded();
  bool GetFacebookLoginRewarded() const { return dataUserSave.facebookLoginRewarded; }
  void SetFirstDropPlant();
  bool GetFirstDropPlant() const { return dataUserSave.firstDropPlant; }
  void SetNeedDeleteUserData();
  bool GetNeedDeleteUserData() const { return dataUserSave.needDeleteUserData; }
  void SetScaledScene();
  bool GetScaledScene() const { return dataUserSave.isScaledScene; }
  void SetIAPkey(const engine::OrderedMap<std::string, std::string>& prices);
  const engine::OrderedMap<std::string, std::string>& GetIAPkey() const { return dataUserSave.IAPkey; }
  void OnSetOpenUrlActiveTodayShow(bool show);
  bool GetOpenUrlActiveTodayShow() const { return dataUserSave.openUrlActiveTodayShow; }
  void OnSetOpenUrlActiveNotiBool(bool on);
  bool GetOpenUrlActiveNotiBool() const { return dataUserSave.openUrlActiveNotificationToggle; }
  void OnSetOpenUrlActiveData(const OpenUrlActiveUserData& data);
  const OpenUrlActiveUserData& GetOpenUrlActiveData() const { return dataUserSave.openUrlActiveData; }
  void SetSaveLevel(int level);
  int GetSaveLevel() const { return dataUserSave.saveLevel; }
  // One marker per rewarded video that may not have paid (a video the game's end interrupted); the list never
  // holds more than kMaxCrashVideoMarkers, so a damaged save cannot owe the player without end.
  static constexpr size_t kMaxCrashVideoMarkers = 3;
  void OnSetCrashVideoRewards(bool add);
  const std::vector<int>& GetCrashVideoRewards() const { return dataUserSave.crashVideoRewards; }
  void OnClearCrashVideoCompensation();
  void SetShowRedWorker();
  int GetShowRedWorker() const { return dataUserSave.showRedWorker; }
  void SetUserDataRecord(const UserDataRecord& record);
  const UserDataRecord& GetUserDataRecord() const { return dataUserSave.userDataRecord; }
  void SetShowMineMerge();
  bool GetShowMineMerge() const { return dataUserSave.showMineMerge; }
  void SetNewActivityRushOnline(bool online);
  bool GetNewActivityRushOnline() const { return dataUserSave.newRushActivityOnline; }
  void SetNewEventRushOnline(bool online);
  bool GetNewEventRushOnline() const { return dataUserSave.newRushEventOnline; }
  // Adds seconds of play. The record counts its own stretches (start or resume to pause) at each pause.
  void SetLoginHours(float seconds);
  float GetLoginHours() const { return dataUserSave.loginHours; }
  int GetUserCrystal() const { return dataUserSave.crystal; }

  // ---- Order-ingredient stock (no floor at 0) ----
  void UpdateOrderPrices(const std::string& id, int num, bool onlyData = false);
  void RemoveOrderPrice(const std::string& id);
  void RemoveAllOrderPrice();
  int GetOrderPricesCount(const std::string& id) const;
  const engine::OrderedMap<std::string, int>& GetOrderPricesList() const { return dataUserSave.orders; }

  // ---- Cameras (saved 2 s later) ----
  void SetGameCameraPos(const engine::Vector3& pos);
  engine::Vector3 GetGameCameraPos() const { return dataUserSave.gameCameraPos; }
  void SetLandGameCameraPos(const engine::Vector3& pos);
  engine::Vector3 GetLandGameCameraPos() const { return dataUserSave.landGameCameraPos; }
  void SetGameCameraSize(float size);
  float GetGameCameraSize() const;
  void SetLandGameCameraSize(float size);
  float GetLandGameCameraSize() const;

  // The level of the first row whose running experience total reaches `exp`; 0 beyond the table.
  int GetCurLevel() const;

  void OnDestroy() override;
  // Writes a pending delayed save (the cameras' moves) now: on quit and when the board's scene is left.
  void FlushCameraSave();
  void OnApplicationQuit() override;

 private:
  void SaveAsyn();
  static engine::Routine EnergyRoutine(engine::Ref<DataUser> self);
  static engine::Routine DayCheckRoutine(engine::Ref<DataUser> self);
  static engine::Routine DelayedSave(engine::Ref<DataUser> self);
  void Listen();
  void SpendAnalytics(int num, Define::Currency currency);
  void BoundCrashVideoMarkers();

  DataUserSave dataUserSave;
  int energyTime = 0;
  engine::RoutineHandle energyTimeRoutineHandle;
  bool isSaving = false;
  engine::RoutineHandle saveHandle_;

  bool listening_ = false;
  bool dayCheckStarted_ = false;  // one day check for the whole run, however often the game starts
  // The time away since offlineTime has not been caught up yet (set at start and at each pause).
  bool awayUncounted_ = true;
  int awayEndTime_ = 0;  // when live counting took over from the time away
  int liveFrom_ = 0;     // the clock second live counting took over from: never before the last pause
  double stretchStart_ = 0;  // real time of the last start or resume
  std::vector<int> tokens_;
};
