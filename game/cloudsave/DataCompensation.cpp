/*
 * Keeps the list of claimed gift ids in memory and writes it back whole after each new claim. Init
 * must run before the other methods are used, since it replaces `save` with the stored record.
 */
#include "game/cloudsave/DataCompensation.h"

#include <algorithm>

#include "game/cloudsave/StorageManager.h"
#include "game/foundation/GameSaveData.h"
#include "game/ports/CloudSave.h"
#include "game/ports/Port.h"

void DataCompensation::Init() {
  if (auto stored = GameSaveData::Instance()->Load<DataCompensationSave>(SaveName)) {
    save = std::move(*stored);
  } else {
    // Clears claims left in memory by an earlier Init, then writes the empty record so that the
    // key exists before the first claim.
    save = {};
    Save();
  }
  ports::Use<CloudSave>().RegisterCloudData(SaveName);
  // A restore takes the claims only when they read, so a restored save cannot stop the loading here.
  StorageManager::Instance()->SetRecordCheck(SaveName, [](const std::string& text) -> std::string {
    try {
      save_detail::Parse<DataCompensationSave>(text);
    } catch (const engine::json::ReadError& e) {
      return e.what();
    }
    return {};
  });
}

void DataCompensation::Save() { GameSaveData::Instance()->Save(SaveName, save); }

bool DataCompensation::IsExist(const std::string& uniqueID) const {
  const auto& list = save.compensationObjectList;
  return std::any_of(list.begin(), list.end(), [&](const CompensationData& d) { return d.uniqueID == uniqueID; });
}

void DataCompensation::AddCompensationObject(const cloudsave::CompensationObject& gift) {
  // Returning early also skips the write, so repeating a claim costs only the search.
  if (IsExist(gift.UniqueID)) return;
  save.compensationObjectList.push_back({gift.UniqueID, gift.CreateDate});
  Save();
}
