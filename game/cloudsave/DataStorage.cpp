#include "game/cloudsave/DataStorage.h"

#include "game/foundation/GameSaveData.h"
#include "game/hud/UIFrameLogic.h"

void DataStorage::Init() {
  loaded_ = true;
  if (auto stored = GameSaveData::Instance()->Load<DataStorageSave>(SaveName)) {
    save = std::move(*stored);
  } else {
    save = {};
    Save();
  }
}

// The owed work may change before the record's own step (a login answered early): read it first, so no change
// is saved over a record not yet read.
void DataStorage::EnsureLoaded() {
  if (!loaded_) Init();
}

void DataStorage::Save() { GameSaveData::Instance()->Save(SaveName, save); }

namespace {
void ShowRetry(bool show) {
  if (UIFrameLogic* frame = UIFrameLogic::instance()) frame->HideOrStorageNormalBtn(show);
}
}  // namespace

void DataStorage::SetWaitingResumeStorage(bool waiting, bool fail) {
  EnsureLoaded();
  save.waitingResumeStorage = waiting;
  ShowRetry(fail);
  Save();
}

void DataStorage::SetWaitingUploadStorage(bool waiting, bool fail) {
  EnsureLoaded();
  save.waitingUploadStorage = waiting;
  ShowRetry(fail);
  Save();
}

void DataStorage::SetResumeSource(int value) {
  EnsureLoaded();
  save.resumeSource = value;
  Save();
}

void DataStorage::SetUploadSource(int value) {
  EnsureLoaded();
  save.uploadSource = value;
  Save();
}

void DataStorage::SetCloudGeneration(int64_t generation) {
  EnsureLoaded();
  save.cloudGeneration = generation;
  Save();
}
