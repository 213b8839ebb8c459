#pragma once
// The player's shop record, saved under "ShopDataSave" and mirrored to the cloud save: the market items bought in
// this market period, when the period began, the last rewarded-ad energy claims and today's claimed free
// scratch-energy slots. A one-second ticker ends the period ("MarketUpdateDelay" seconds after it began) and
// broadcasts "Shop_Capacity_Time_Update" with the seconds left.
//
//   DataShop::Instance()->Init();   // loading step 2
#include <vector>

#include "engine/routines/Routine.h"
#include "engine/json/JsonRecord.h"
#include "game/foundation/Singleton.h"

struct ShopData {
  int32_t uid = 0;
  int32_t capacity = 0;
  JSON_RECORD(ShopData, uid, capacity)
};

struct ShopDataSave {
  std::vector<ShopData> shopList;
  int32_t refreshTime = 0;
  int32_t refreshADEnergyTime = 0;
  int32_t refreshADEventEnergyTime = 0;
  std::vector<int32_t> energyRewardList;
  JSON_RECORD(ShopDataSave, shopList, refreshTime, refreshADEnergyTime, refreshADEventEnergyTime, energyRewardList)
};

class DataShop : public Singleton<DataShop> {
 public:
  static constexpr const char* SaveName = "ShopDataSave";

  void Init();
  void InitData();
  void Save();
  void UpdateCapacity(int uid);
  // Takes one bought unit back (a purchase whose record the disk refused).
  void ReleaseCapacity(int uid);
  int GetCapacity(int uid) const;
  void ClearCapacity();
  void UpdateRefreshTime();
  int GetRefreshTime();
  void UpdateRefreshADEnergyTime();
  int GetRefreshADEnergyTime() const { return datasave.refreshADEnergyTime; }
  void UpdateRefreshADEventEnergyTime();
  int GetRefreshADEventEnergyTime() const { return datasave.refreshADEventEnergyTime; }
  void AddEnergyRewardIndex(int index);
  bool IsExist(int rewardIndex) const;
  void ClearEnergyActivityData();
  // One pass of the ticker: the seconds left in the market period (0 at its end, which clears the bought counts).
  int Tick();

  const ShopDataSave& record() const { return datasave; }

 private:
  engine::Routine Ticker();
  void DropRepeatedSlots();

  ShopDataSave datasave;
  bool ticking_ = false;
};
