#pragma once
// The gifts this player has been paid ("DataCompensationSave"), by id, so a gift is paid once whatever the lists
// offer again. Registered for the cloud save: claims travel with a restore. Saved on every change.
//
//   DataCompensation::Instance()->Init();                       // loading step 2, after DataStorage
//   if (!DataCompensation::Instance()->IsExist(gift.UniqueID)) { pay; AddCompensationObject(gift); }
#include <string>
#include <vector>

#include "engine/json/JsonRecord.h"
#include "game/cloudsave/CompensationGifts.h"
#include "game/foundation/Singleton.h"

struct CompensationData {
  std::string uniqueID;
  std::string createDate;
  JSON_RECORD(CompensationData, uniqueID, createDate)
};

struct DataCompensationSave {
  std::vector<CompensationData> compensationObjectList;
  JSON_RECORD(DataCompensationSave, compensationObjectList)
};

class DataCompensation : public Singleton<DataCompensation> {
 public:
  static constexpr const char* SaveName = "DataCompensationSave";

  // Loads the record or creates and saves an empty one, then registers it for the cloud save.
  void Init();
  void Save();
  bool IsExist(const std::string& uniqueID) const;
  // Records the gift as claimed; a gift already claimed is not recorded twice.
  void AddCompensationObject(const cloudsave::CompensationObject& gift);

  DataCompensationSave save;
};
