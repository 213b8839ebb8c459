/*
 * Keeps the consent and rating records in memory, each read from the store once through its own
 * Record() and written back by whatever changes it. Setters go through Record() before they change
 * a field; otherwise the first read would come later and overwrite the change. The rating side
 * also asks AdSdk whether a prompt is allowed and how often, and without an AdSdk it never
 * prompts.
 */
#include "game/services/ads/AdRecords.h"

#include <string>

#include "engine/core/Log.h"
#include "game/foundation/SdkGameSaveData.h"
#include "game/foundation/ZenkorUtils.h"
#include "game/services/ads/AdSdk.h"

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
    // Set even when nothing is stored, so the store is asked only once. Unlike the consent record,
    // a missing one is not written until its first change.
    loaded_ = true;
    if (auto saved = GameSaveData::Instance()->Load<RateCtrlSaveDate>(kKey)) saveData_ = *saved;
  }
  return saveData_;
}

void RateController::SetIsRated(bool rated) {
  Record().isRated = rated;
  GameSaveData::Instance()->Save(kKey, saveData_);
}

bool RateController::IsShowRate() {
  AdSdk* sdk = AdSdk::Instance();
  if (!sdk || !sdk->IsShowSelfAd() || Record().isRated) {
    ZenkorUtils::Log("RateController not allow to rate or already rated!");
    return false;
  }
  // Record() has run in the condition above, so the field can be used directly. Refused asks
  // return earlier and are not counted.
  ++saveData_.askedRateTime;
  GameSaveData::Instance()->Save(kKey, saveData_);
  const int every = sdk->GetRatePopTimes();
  // With an interval of 3, asks 3 and 6 show the prompt and 1, 2, 4 and 5 do not. The lower bound
  // is tested first, which also keeps a zero out of the remainder.
  const bool show = every >= 1 && saveData_.askedRateTime % every == 0;
  ZenkorUtils::Log(std::string("RateController IsShowRate show = ") + (show ? "True" : "False") +
                   ", saveData.askedRateTime = " + std::to_string(saveData_.askedRateTime) +
                   ", rate_pop: " + std::to_string(every));
  return show;
}

void RateController::Rate(int star) {
  if (star > 3) ShowRate();
  engine::Log::Info("RateController Rate star = " + std::to_string(star));
  SetIsRated(true);
}

void RateController::ShowRate() {
  // Without an AdSdk no page opens, but Rate still saves the rating.
  if (AdSdk* sdk = AdSdk::Instance()) sdk->ShowRate();
}

}  // namespace ZenkorSDK
