/*
 * Keeps the ad counts in memory and writes the whole record back after each change made through
 * the update methods or the reset. Loading replaces the record in memory, so InitData has to run
 * before views are counted. Lookups go by placement uid, then by window index.
 */
#include "game/services/ads/DataVideo.h"

#include <algorithm>

#include "game/foundation/GameSaveData.h"
#include "game/foundation/Utils.h"
#include "game/ports/CloudSave.h"
#include "game/ports/Port.h"
#include "game/services/ads/ADManager.h"

// When nothing can be loaded, an empty record is saved at once, so an entry exists under SaveName
// before it is registered for the cloud save.
void DataVideo::InitData() {
  if (auto saved = GameSaveData::Instance()->Load<VideoDataSave>(SaveName)) {
    datasave = std::move(*saved);
  } else {
    datasave = {};
    Save();
  }
  ports::Use<CloudSave>().RegisterCloudData(SaveName);
}

void DataVideo::Save() { GameSaveData::Instance()->Save(SaveName, datasave); }

const DataVideo::VideoData* DataVideo::GetVideoData(std::string_view uid) const {
  auto it = std::find_if(datasave.videoList.begin(), datasave.videoList.end(),
                         [&](const VideoData& d) { return d.uid == uid; });
  return it == datasave.videoList.end() ? nullptr : &*it;
}

// A placement without a counted view has no entry and answers 0.
int DataVideo::GetMaxLimit(std::string_view uid) const {
  const VideoData* data = GetVideoData(uid);
  return data ? data->curMaxLimit : 0;
}

int DataVideo::GetLimitPerLife(std::string_view uid, int lifeTimeIndex) const {
  const VideoData* data = GetVideoData(uid);
  if (!data) return 0;
  for (const LifeTime& life : data->lifeTime)
    if (life.index == lifeTimeIndex) return life.curLimitPerLife;
  return 0;
}

// Adds one to the placement's total and to the window's count, creating whichever entry is
// missing. A first view in window 2 gives total 1 and {2, 1}; a next one in window 3 gives total 2
// and adds {3, 1}.
void DataVideo::UpdateMaxLimit(std::string_view uid, int lifeTimeIndex) {
  const int now = Utils::GetTimeStamp();
  auto it = std::find_if(datasave.videoList.rbegin(), datasave.videoList.rend(),
                         [&](const VideoData& d) { return d.uid == uid; });
  if (it != datasave.videoList.rend()) {
    ++it->curMaxLimit;
    it->startTime = now;
    auto life = std::find_if(it->lifeTime.begin(), it->lifeTime.end(),
                             [&](const LifeTime& l) { return l.index == lifeTimeIndex; });
    if (life != it->lifeTime.end()) ++life->curLimitPerLife;
    else it->lifeTime.push_back({lifeTimeIndex, 1});
  } else {
    datasave.videoList.push_back({std::string(uid), 1, now, {{lifeTimeIndex, 1}}});
  }
  Save();
}

void DataVideo::UpdateInsertADMaxLimit() {
  ++datasave.curInsertADMaxLimit;
  datasave.insertADStartTime = Utils::GetTimeStamp();
  Save();
}

void DataVideo::ResetData() {
  datasave.videoList.clear();
  datasave.curInsertADMaxLimit = 0;
  datasave.insertADStartTime = 0;
  Save();
}
