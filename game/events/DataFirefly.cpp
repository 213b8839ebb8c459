/*
 * Keeps the firefly counters of the player: one overall count, and for each uid a count, the time
 * of its last update and counts per lifetime index. Init loads the stored record or writes a fresh
 * one, and must run before the other methods are of use. Each change is saved at once, while the
 * getters only search the list and answer 0 for what was never counted.
 */
#include "game/events/DataFirefly.h"

#include "game/foundation/EventDefine.h"
#include "game/foundation/GameSaveData.h"
#include "game/foundation/Utils.h"
#include "game/ports/CloudSave.h"
#include "game/ports/Port.h"

void DataFirefly::Init() { InitData(); }

void DataFirefly::InitData() {
  if (auto stored = GameSaveData::Instance()->Load<FireflyDataSave>(SaveName)) {
    datasave = std::move(*stored);
  } else {
    datasave = {};
    // Writes the empty record at once, so a stored one exists before the name is registered for
    // the cloud.
    Save();
  }
  ports::Use<CloudSave>().RegisterCloudData(SaveName);
}

void DataFirefly::Save() { GameSaveData::Instance()->Save(SaveName, datasave); }

void DataFirefly::ResetData() {
  datasave.fireflyList.clear();
  datasave.curMaxLimit = 0;
  // Saved before the broadcast, so listeners find the emptied record both in memory and in
  // storage.
  Save();
  GameEvent::FIREFLY_DATA_RESET.Broadcast();
}

int DataFirefly::GetMaxLimit(std::string_view uid) const {
  const UserFireflyData* d = GetFireflyData(uid);
  return d ? d->curMaxLimit : 0;
}

// The pointer leads into the list and holds only until the list is changed: UpdateMaxLimit may add
// an entry, and ResetData clears them.
const DataFirefly::UserFireflyData* DataFirefly::GetFireflyData(std::string_view uid) const {
  for (const UserFireflyData& d : datasave.fireflyList)
    if (d.uid == uid) return &d;
  return nullptr;
}

int DataFirefly::GetLimitPerLife(std::string_view uid, int lifeTimeIndex) const {
  for (const UserFireflyData& d : datasave.fireflyList) {
    if (d.uid != uid) continue;
    for (const DataFireflyRecord::LifeTime& l : d.lifeTime)
      if (l.index == lifeTimeIndex) return l.curLimitPerLife;
  }
  return 0;
}

// Raises the overall count only; the counts per uid are UpdateMaxLimit's.
void DataFirefly::UpdateFirefly() {
  ++datasave.curMaxLimit;
  Save();
}

// Counts one firefly for a uid and lifetime. A first call with index 2 creates the entry with
// count 1 and {2, 1}; a second with index 3 makes the count 2 and adds {3, 1}. The overall count
// is not touched.
void DataFirefly::UpdateMaxLimit(const std::string& uid, int lifeTimeIndex) {
  const int32_t now = Utils::GetTimeStamp();
  UserFireflyData* entry = nullptr;
  for (UserFireflyData& d : datasave.fireflyList)
    if (d.uid == uid) entry = &d;  // the last of the kind
  if (entry) {
    ++entry->curMaxLimit;
    entry->startTime = now;
    bool counted = false;
    for (DataFireflyRecord::LifeTime& l : entry->lifeTime)
      if (l.index == lifeTimeIndex) {
        ++l.curLimitPerLife;
        counted = true;
        break;
      }
    if (!counted) entry->lifeTime.push_back({lifeTimeIndex, 1});
  } else {
    UserFireflyData d;
    d.uid = uid;
    d.curMaxLimit = 1;
    d.startTime = now;
    d.lifeTime.push_back({lifeTimeIndex, 1});
    datasave.fireflyList.push_back(std::move(d));
  }
  Save();
}
