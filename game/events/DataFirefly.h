#pragma once
// The fireflies' saved day: the main island's counted taps today, all kinds together and per kind with each hour
// window's count, under "FireflyDataSave" (mirrored to the cloud save). The daily reset clears it and restarts
// the waves ("firefly_data_reset").
//
//   DataFirefly::Instance()->UpdateMaxLimit("main", 0);   // a tap in the first window
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/json/JsonRecord.h"
#include "game/foundation/Singleton.h"

struct DataFireflyRecord {
  struct LifeTime {
    int32_t index = 0;            // the window's place in the row's list
    int32_t curLimitPerLife = 0;  // counted taps in it today
    JSON_RECORD(LifeTime, index, curLimitPerLife)
  };
  struct UserFireflyData {
    std::string uid;
    int32_t curMaxLimit = 0;  // counted taps of the kind today
    int32_t startTime = 0;    // the last one's time stamp
    std::vector<LifeTime> lifeTime;
    JSON_RECORD(UserFireflyData, uid, curMaxLimit, startTime, lifeTime)
  };
  struct FireflyDataSave {
    std::vector<UserFireflyData> fireflyList;
    int32_t curMaxLimit = 0;  // counted main-island taps today, all kinds
    JSON_RECORD(FireflyDataSave, fireflyList, curMaxLimit)
  };
};

class DataFirefly : public Singleton<DataFirefly> {
 public:
  using FireflyDataSave = DataFireflyRecord::FireflyDataSave;
  using UserFireflyData = DataFireflyRecord::UserFireflyData;
  static constexpr const char* SaveName = "FireflyDataSave";

  // A damaged record is set aside by the foundation; the counts go on from its last good copy, else from zero.
  void Init();
  void InitData();
  void Save();
  // The daily reset: the counts cleared and saved, then "firefly_data_reset".
  void ResetData();

  FireflyDataSave& GetData() { return datasave; }
  int GetMaxLimit(std::string_view uid) const;
  const UserFireflyData* GetFireflyData(std::string_view uid) const;
  int GetLimitPerLife(std::string_view uid, int lifeTimeIndex) const;
  // The day's count + 1, saved.
  void UpdateFirefly();
  // The kind's count and that window's + 1, saved.
  void UpdateMaxLimit(const std::string& uid, int lifeTimeIndex);

 private:
  FireflyDataSave datasave;
};
