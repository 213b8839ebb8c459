#include "game/services/ads/AdRecords.h"

#include "game/foundation/SdkGameSaveData.h"

namespace ZenkorSDK {

// Read on first use rather than in Awake, so a record is there for whoever asks first in the frame.
GDPRConfirm& DataGDPRConfirm::Record() {
  if (!loaded_) {
    loaded_ = true;
    if (auto saved = GameSaveData::Instance()->Load<GDPRConfirm>(kKey))
      gdprConfirm_ = *saved;
    else
      Save();  // a new record is saved at once
  }
  return gdprConfirm_;
}

void DataGDPRConfirm::Save() { GameSaveData::Instance()->Save(kKey, gdprConfirm_); }

bool DataGDPRConfirm::GetGDPRFirstShow() { return Record().firstShow; }
bool DataGDPRConfirm::GetGDPRAgreeState() { return Record().agree; }

void DataGDPRConfirm::SetGDPRFirstShow(bool firstShow) {
  Record().firstShow = firstShow;
  Save();
}

void DataGDPRConfirm::SetGDPRAgreeState(bool agree) {
  Record().agree = agree;
  Save();
}

RateController::RateCtrlSaveDate& RateController::Record() {
  if (!loaded_) {
    loaded_ = true;
    if (auto saved = GameSaveData::Instance()->Load<RateCtrlSaveDate>(kKey)) saveData_ = *saved;
  }
  return saveData_;
}

void RateController::SetIsRated(bool rated) {
  Record().isRated = rated;
  GameSaveData::Instance()->Save(kKey, saveData_);
}

}  // namespace ZenkorSDK
