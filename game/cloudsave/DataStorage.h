#pragma once
// The cloud save's owed work, kept on this device only ("DataStorageSave", never uploaded or restored): a restore
// decision or download owed, an upload owed, where the last social login started, and the cloud copy's
// generation this device last uploaded, restored or was shown (0: none known). Owed work with a failure shows the
// main screen's retry button; every change is saved.
#include <cstdint>

#include "engine/json/JsonRecord.h"
#include "game/foundation/Singleton.h"

struct DataStorageSave {
  bool waitingResumeStorage = false;
  bool waitingUploadStorage = false;
  int resumeSource = 0;  // 1 the recovery prompt, 2 the settings panel
  int uploadSource = 0;
  int64_t cloudGeneration = 0;
  JSON_RECORD(DataStorageSave, waitingResumeStorage, waitingUploadStorage, resumeSource, uploadSource,
              cloudGeneration)
};

class DataStorage : public Singleton<DataStorage> {
 public:
  static constexpr const char* SaveName = "DataStorageSave";

  // Loads or creates the record. Loading step 2.
  void Init();
  void Save();

  // `fail`: the retry button shows; otherwise it hides.
  void SetWaitingResumeStorage(bool waiting, bool fail);
  bool GetWaitingResumeStorage() const { return save.waitingResumeStorage; }
  void SetWaitingUploadStorage(bool waiting, bool fail);
  bool GetWaitingUploadStorage() const { return save.waitingUploadStorage; }
  void SetResumeSource(int value);
  int GetResumeSource() const { return save.resumeSource; }
  void SetUploadSource(int value);
  int GetUploadSource() const { return save.uploadSource; }
  void SetCloudGeneration(int64_t generation);
  int64_t GetCloudGeneration() const { return save.cloudGeneration; }

  DataStorageSave save;

 private:
  bool loaded_ = false;
  void EnsureLoaded();
};
