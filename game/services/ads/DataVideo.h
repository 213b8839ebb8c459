#pragma once
// Today's ad counts, saved under "VideoDataSave": views per rewarded placement and per hour window, and the
// interstitials shown with the time of the last. The daily reset empties it.
#include <string>
#include <string_view>
#include <vector>

#include "engine/json/JsonRecord.h"
#include "game/foundation/Singleton.h"

class DataVideo : public Singleton<DataVideo> {
 public:
  static constexpr const char* SaveName = "VideoDataSave";

  struct LifeTime {
    int index = 0;            // the window's place in the placement's row
    int curLimitPerLife = 0;  // views in that window today
    JSON_RECORD(LifeTime, index, curLimitPerLife)
  };
  struct VideoData {
    std::string uid;
    int curMaxLimit = 0;
    int startTime = 0;  // time stamp of the last counted view
    std::vector<LifeTime> lifeTime;
    JSON_RECORD(VideoData, uid, curMaxLimit, startTime, lifeTime)
  };
  struct VideoDataSave {
    std::vector<VideoData> videoList;
    int curInsertADMaxLimit = 0;
    int insertADStartTime = 0;  // 0: no interstitial today
    JSON_RECORD(VideoDataSave, videoList, curInsertADMaxLimit, insertADStartTime)
  };

  void Init() { InitData(); }
  void InitData();
  void Save();
  VideoDataSave& GetData() { return datasave; }
  const VideoData* GetVideoData(std::string_view uid) const;
  int GetMaxLimit(std::string_view uid) const;
  int GetLimitPerLife(std::string_view uid, int lifeTimeIndex) const;
  void UpdateMaxLimit(std::string_view uid, int lifeTimeIndex);
  void UpdateInsertADMaxLimit();
  void ResetData();

  VideoDataSave datasave;
};
