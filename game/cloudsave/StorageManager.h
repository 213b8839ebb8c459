#pragma once
// The cloud save: mirrors the registered records' strings to one cloud file per social user
// ("user_game_data/fb_<id>.bin") and brings them back. Uploads start by themselves at set moments of play
// ("store_user_data", each kind behind a switch of "CloudSaveSwitch") or are forced; a restore downloads the file,
// checks it whole, commits it in one preference-store transaction and restarts the app.
//
// Conflicts: every upload is conditional on the cloud copy's generation this device knows (`DataStorage`): it
// replaces only that generation, or writes only where no copy is when none is known. A write refused because
// another device wrote meanwhile owes a restore decision instead (the retry button, the comparison at the next
// login or retry); nothing is retried blindly, so no device replaces a cloud copy it has not seen.
//
// One cancellation handle is shared by every operation: a read or a restore cancels a running upload, an upload
// leaves another running, and an upload's completion drops only its own handle.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/json/JsonRecord.h"
#include "engine/services/cloud/CloudStorage.h"
#include "game/board/TableReader.h"
#include "game/foundation/Singleton.h"

enum class StorageType : int { None = 0, LevelUp = 1, FogCleared = 2, Offline = 3, Force = 4, Offer = 5 };

struct CloudSaveSwitchObject {
  std::string Name;
  int Switch = 0;
  JSON_RECORD(CloudSaveSwitchObject, Name, Switch)
};

class StorageManager : public Singleton<StorageManager> {
 public:
  static constexpr const char* kSwitchTable = "CloudSaveSwitch";
  static constexpr const char* kForceUpdateKey = "ForceUpdateData";
  static constexpr const char* kFailText = "window.cloud.data.fail.desc";
  static constexpr const char* kUndoFileName = "restore_undo.json";
  static constexpr int kAutoUploadLevel = 6;
  static constexpr double kRetrySeconds = 30;

  // The cloud copy's summary: "coin", "crystal", "exp", "level", "time" as stored (missing ones absent).
  using UserBaseData = std::map<std::string, std::string>;
  using BaseDataDone = std::function<void(const UserBaseData&)>;
  // Checks a record's text before a restore takes it; empty when it reads, else why not.
  using RecordCheck = std::function<std::string(const std::string& text)>;

  static const char* TypeName(StorageType type);
  static std::string GetUserDataPath(const std::string& uid);

  // Loading step 1: the switch table, the served forced-upload list, the listeners.
  void Init();
  void Init(const board::TableReader& read);
  void LoadData(const board::TableReader& read);

  void RegDataClass(std::string_view saveName);
  const std::vector<std::string>& GetDataClasss() const { return saveNameList; }
  // A restore refuses a file whose text under `key` this check refuses.
  void SetRecordCheck(std::string key, RecordCheck check);

  bool IsActive(std::string_view name) const;
  bool IsResumeing() const { return resumeing; }
  // "cloud_save_switch": a non-empty list replaces every switch row.
  void CloudSaveWwitch(const std::string& config);

  // "store_user_data": the automatic upload.
  void StoreUserData(StorageType storageType);
  // Reads the cloud copy's metadata for the level comparison; a failure ends quietly.
  void CheckUserLevel(const std::string& userId,
                      std::function<void(const UserBaseData&, int64_t generation)> onComleteEvent);
  // An automatic upload at `level`, replacing the cloud copy at `generation` (0: where none is).
  void UpdateSaveProgress(StorageType storageType, const std::string& userId, int level, int64_t generation);
  void ForceStoreUserData();
  // Reads the cloud copy's metadata; its summary goes to `onComleteEvent` and its generation becomes the one shown.
  void LoadUserBaseData(BaseDataDone onComleteEvent);
  void FacebookLoginSuccess();
  // The restore of the generation last shown.
  void ResumeUserData();
  void GetSaveLevelAsync();
  void ForceStoreUserTestData();
  // The operators' forced upload of request `requestId`: the container, with the five metadata values ("level" as
  // captured when the request was asked for), to "user_data_upload/force_<device id>.bin" under the device's
  // sign-in; no switch, social login, owed flag, message box or analytics. Once it has succeeded the request's id
  // is recorded in "ForceUpdateData", so a listed device uploads once per request.
  void ForceUploadForDevice(const std::string& deviceId, int level, int requestId);
  static std::string ForceUploadPath(const std::string& deviceId) { return "user_data_upload/force_" + deviceId + ".bin"; }
  // "game_start": the restarted game has loaded a restore's strings, so their undo copy goes.
  void OnGameStart();

  // The cloud copy's summary from its metadata.
  static UserBaseData ToUserBaseData(const engine::CloudMetadata& metadata);
  // The "level" of a summary; false when absent or not a whole number.
  static bool ParseLevel(const UserBaseData& data, int& level);

  // The copy step: every registered non-empty string into the container file. False, with the reason, when the
  // file cannot be read or written.
  bool CopyToContainer(std::string* error);
  // Checks the downloaded backup and commits it; false with the reason (nothing changed) when refused.
  bool CommitRestore(int64_t generation, std::string* error);

  std::shared_ptr<engine::CloudCancellation> taskToken;
  bool resumeing = false;
  bool isRequestedSaveLevel = false;
  std::vector<std::string> saveNameList;
  std::vector<CloudSaveSwitchObject> cloudSaveSwitchObjects;
  std::vector<int> forceUserUploadDataList;
  std::string backupPath;
  // The message box's showings in this run.
  int failBoxes = 0;
  // Called at each step of an upload and a restore that a crash may interrupt ("copying", "uploading",
  // "downloaded", "committing", "committed"); none in the game.
  std::function<void(std::string_view step)> onStep;
  // The test account of the developer upload.
  std::string testAccountId = "test_account";

 private:
  void ShowFail();
  void DropForRead();
  // Reachability, then the read's handle rule and retry limits; false (the restore owed) when offline.
  bool StartRead(bool failBox);
  std::shared_ptr<engine::CloudCancellation> HandleForUpload();
  void Upload(const std::string& enter, int level, int64_t generation, bool automatic);
  void UploadDone(const std::string& enter, int level, const std::shared_ptr<engine::CloudCancellation>& handle,
                  const engine::CloudResult& result);
  void Step(std::string_view step) {
    if (onStep) onStep(step);
  }
  void SendCloudEvent(const std::string& enter, const char* operation, const std::string& result);
  std::string ResumeEnter() const;
  engine::CloudObject UserFile(const std::string& userId) const;
  static void SetRetryLimits();
  static bool Reachable();

  std::map<std::string, RecordCheck> checks_;
};
