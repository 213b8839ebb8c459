/*
 * Keeps one cloud copy of the player's game per login and decides when it is uploaded, compared or
 * restored. Uploads gather the registered strings from PlayerPrefs into the container file and
 * send it on condition that the cloud still holds the generation this device last saw. Reads fetch
 * the metadata first, and a restore downloads to the backup path, checks everything, commits it to
 * PlayerPrefs and restarts the game. DataStorage remembers which upload or restore is still owed,
 * so an interrupted one can be taken up later. Init must run first, since it loads the switches
 * and connects the events.
 */
#include "game/cloudsave/StorageManager.h"

#include <any>
#include <charconv>
#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/io/AtomicFile.h"
#include "engine/net/Reachability.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/services/cloud/CloudSettings.h"
#include "game/board/DataMap.h"
#include "game/cloudsave/DataStorage.h"
#include "game/cloudsave/SaveContainer.h"
#include "game/economy/DataUser.h"
#include "game/foundation/EventDefine.h"
#include "game/foundation/GameSaveData.h"
#include "game/foundation/Utils.h"
#include "game/panels/ModuleEnum.h"
#include "game/panels/UIManager.h"
#include "game/panels/UIMessageBoxLogic.h"
#include "game/services/analytics/TAEvent.h"
#include "game/startup/GameManager.h"
#include "game/startup/NativeMethod.h"

namespace fs = std::filesystem;
using engine::CloudCancellation;
using engine::CloudMetadata;
using engine::CloudResult;

namespace {

// The five values an uploaded container carries: the wallet and experience now, the level given, the clock's time.
std::map<std::string, std::string> UploadMetadata(int level) {
  // Everything is stored as text under five keys that ToUserBaseData reads back by the same names,
  // so a key renamed here has to be renamed there too.
  const DataUserSave& user = DataUser::Instance()->GetDataUser();
  return {{"coin", std::to_string(user.coin)},
          {"crystal", std::to_string(user.crystal)},
          {"exp", std::to_string(user.exp)},
          {"level", std::to_string(level)},
          {"time", std::to_string(Utils::GetTimeStamp())}};
}

int CurrentLevel() {
  DataUser* user = DataUser::Instance();
  return user ? user->GetCurLevel() : 0;
}

// An empty id is the signal for no login, and the uploads and reads that need an account stop on
// it.
std::string UserId() {
  DataUser* user = DataUser::Instance();
  return user ? user->GetFacebookUserId() : std::string();
}

int ClearedAreas() {
  DataMap* map = DataMap::Instance();
  return map ? map->GetClearedAreaCount() : 0;
}

bool ReadWhole(const fs::path& file, std::string& text) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  std::stringstream all;
  all << in.rdbuf();
  text = all.str();
  return true;
}

fs::path UndoPath() { return engine::Application::persistentDataPath() / StorageManager::kUndoFileName; }

}  // namespace

// These names are more than labels: IsActive looks them up in the switch table, and analytics
// receives them as the entry point. A changed spelling finds no row, which turns that kind of
// upload off.
const char* StorageManager::TypeName(StorageType type) {
  switch (type) {
    case StorageType::LevelUp: return "LevelUp";
    case StorageType::FogCleared: return "FogCleared";
    case StorageType::Offline: return "Offline";
    case StorageType::Force: return "Force";
    case StorageType::Offer: return "Offer";
    case StorageType::None: break;
  }
  return "None";
}

// The id goes into the path as it is, so "alice" gives user_game_data/fb_alice.bin. This relies on
// the login having refused ids that contain path characters.
std::string StorageManager::GetUserDataPath(const std::string& uid) { return "user_game_data/fb_" + uid + ".bin"; }

void StorageManager::Init() { Init(board::PackedTables()); }

void StorageManager::Init(const board::TableReader& read) {
  resumeing = false;
  backupPath = "file://" + cloudsave::SaveContainer::BackupPath().string();
  engine::Log::Info("backupPath = " + backupPath);
  // The switches are loaded before the listeners are added, so the first store event already finds
  // them.
  LoadData(read);
  GameEvent::STORE_USER_DATA.AddListener(this, &StorageManager::StoreUserData);
  PubSub::AddListener(EventDefine::FACEBOOK_LOGIN_SUCCESS, this, &StorageManager::FacebookLoginSuccess);
  GameEvent::CLOUD_SAVE_SWITCH.AddListener(this, &StorageManager::CloudSaveWwitch);
  PubSub::AddListener(EventDefine::GAME_START, this, &StorageManager::OnGameStart);
}

void StorageManager::LoadData(const board::TableReader& read) {
  cloudSaveSwitchObjects.clear();
  try {
    engine::json::FromText(read(kSwitchTable), cloudSaveSwitchObjects);
  } catch (const std::exception& e) {
    // Cleared again because a failed read may have left some rows behind. With no rows IsActive
    // answers false for every name.
    cloudSaveSwitchObjects.clear();
    engine::Log::Error(std::string("StorageManager: the table \"") + kSwitchTable + "\" does not read (" + e.what() +
                       "); every cloud upload is off");
  }
  forceUserUploadDataList.clear();
  // Holds the ids of forced uploads already served. When nothing is stored yet, an empty list is
  // saved at once.
  if (auto served = GameSaveData::Instance()->Load<std::vector<int>>(kForceUpdateKey)) {
    forceUserUploadDataList = std::move(*served);
  } else {
    GameSaveData::Instance()->Save(kForceUpdateKey, forceUserUploadDataList);
  }
}

// Only names registered here are copied into an upload or taken out of a restore, so a record that
// is not registered stays on the device.
void StorageManager::RegDataClass(std::string_view saveName) { saveNameList.emplace_back(saveName); }

// A check gets the record's text and returns an empty string to accept it or the reason to refuse
// it. One refusal stops the whole restore.
void StorageManager::SetRecordCheck(std::string key, RecordCheck check) { checks_[std::move(key)] = std::move(check); }

// The first row with the name decides, and only the value 1 means on. A name without a row is off.
bool StorageManager::IsActive(std::string_view name) const {
  for (const CloudSaveSwitchObject& row : cloudSaveSwitchObjects) {
    if (row.Name == name) return row.Switch == 1;
  }
  return false;
}

void StorageManager::CloudSaveWwitch(const std::string& config) {
  if (config.empty()) return;
  // Parsed into a separate list so that a bad config leaves the current rows untouched. A good one
  // replaces them all, and a name it leaves out is switched off.
  std::vector<CloudSaveSwitchObject> rows;
  if (auto r = engine::json::TryFromText(config, rows); !r.ok) {
    engine::Log::Error("StorageManager: the remote cloud switches do not read (" + r.error + "); the table stays");
    return;
  }
  cloudSaveSwitchObjects = std::move(rows);
}

// ---- shared pieces ----

bool StorageManager::Reachable() {
  return engine::Reachability::Current() != engine::NetworkReachability::NotReachable;
}

void StorageManager::SetRetryLimits() {
  engine::CloudStorage::SetMaxDownloadRetrySeconds(kRetrySeconds);
  engine::CloudStorage::SetMaxOperationRetrySeconds(kRetrySeconds);
  engine::CloudStorage::SetMaxUploadRetrySeconds(kRetrySeconds);
}

engine::CloudObject StorageManager::UserFile(const std::string& userId) const {
  // The store's address is read at each call, so changed settings apply from the next request on.
  return engine::CloudStorage::Bucket(engine::CloudSettings::Current().cloudUrl).Child(GetUserDataPath(userId));
}

void StorageManager::ShowFail() {
  // Counted before the box is tried, so a failure is counted even when its box does not open.
  ++failBoxes;
  // The box is the player's only word of the failure; a box that cannot open must not end the failure's handling.
  try {
    UIMessageBoxExLogic::Create(GameManager::GetTranslation(kFailText), MessageExType::Ok);
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("StorageManager: the cloud failure's message box did not open: ") + e.what());
  }
}

// Cancels the upload in progress before a read starts. Reads carry no token, so an earlier read is
// not stopped by this. An upload that then ends as cancelled is marked as owed again in
// UploadDone, without a message to the player.
void StorageManager::DropForRead() {
  if (taskToken) taskToken->Cancel();
  taskToken.reset();
}

// The common gate of the metadata reads. Offline, it records that the cloud comparison is still
// owed and returns false, on which the caller must stop. GetSaveLevelAsync passes false for
// failBox and so fails without a message box.
bool StorageManager::StartRead(bool failBox) {
  if (!Reachable()) {
    if (failBox) ShowFail();
    DataStorage::Instance()->SetWaitingResumeStorage(true, true);
    return false;
  }
  DropForRead();
  SetRetryLimits();
  return true;
}

// Gives each upload its own token. The upload's callback keeps the same pointer, which lets
// UploadDone tell whether the member still belongs to it.
std::shared_ptr<CloudCancellation> StorageManager::HandleForUpload() {
  if (taskToken && taskToken->IsCancelled()) taskToken.reset();
  taskToken = std::make_shared<CloudCancellation>();
  return taskToken;
}

std::string StorageManager::ResumeEnter() const {
  DataStorage* storage = DataStorage::Instance();
  return storage && storage->GetResumeSource() == 1 ? "progress" : "setting";
}

void StorageManager::SendCloudEvent(const std::string& enter, const char* operation, const std::string& result) {
  TAEvent::SendEvent("cloud_save", {{"cloud_enter", enter},
                                    {"cloud_operation", std::string(operation)},
                                    {"cloud_result", result},
                                    {"user_level", CurrentLevel()},
                                    {"user_island", ClearedAreas()}});
}

// Picks out the five known keys and ignores the rest. A key missing from the metadata is missing
// from the result too, so readers have to look it up before use.
StorageManager::UserBaseData StorageManager::ToUserBaseData(const CloudMetadata& metadata) {
  UserBaseData data;
  for (const char* key : {"coin", "crystal", "exp", "level", "time"}) {
    if (auto it = metadata.custom.find(key); it != metadata.custom.end()) data[key] = it->second;
  }
  return data;
}

// The whole text must be one int. "12" gives 12; "12a" stops before the "a" and fails, as do an
// empty text, a leading space and a number too large for int. On failure level keeps its old
// value.
bool StorageManager::ParseLevel(const UserBaseData& data, int& level) {
  auto it = data.find("level");
  if (it == data.end()) return false;
  const std::string& text = it->second;
  int value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return false;
  level = value;
  return true;
}

// ---- uploads ----

bool StorageManager::CopyToContainer(std::string* error) {
  const fs::path file = cloudsave::SaveContainer::DefaultPath();
  cloudsave::SaveContainer container;
  // Starting from the existing file keeps the entries under keys this build does not register. A
  // file that does not read ends the copy here, so it is never overwritten with a partial set.
  if (!cloudsave::SaveContainer::Read(file, container, error)) return false;
  for (const std::string& key : saveNameList) {
    std::string text = engine::PlayerPrefs::GetString(key);
    // An empty string counts as no record, and the container then keeps the text it already had
    // for that key.
    if (!text.empty()) container.entries[key] = std::move(text);
  }
  return container.Write(file, error);
}

// The automatic path, taken only with the type switched on, a high enough level, no comparison
// owed and a login. With a known save level and generation it decides without a read: for a save
// level of 10, a player at 12 uploads and one at 9 does not. Otherwise the cloud's metadata is
// fetched first.
void StorageManager::StoreUserData(StorageType storageType) {
  if (!IsActive(TypeName(storageType))) return;
  const int level = CurrentLevel();
  if (level < kAutoUploadLevel || DataStorage::Instance()->GetWaitingResumeStorage()) return;
  const std::string userId = UserId();
  if (userId.empty()) return;
  const int saveLevel = DataUser::Instance()->GetSaveLevel();
  const int64_t known = DataStorage::Instance()->GetCloudGeneration();
  // Without a known generation the level check's read names the copy the upload may replace.
  if (saveLevel != 0 && known != 0) {
    if (level >= saveLevel) UpdateSaveProgress(storageType, userId, level, known);
    return;
  }
  // The answer comes later, so level and saveLevel are the values from the time of the event. The
  // generation comes from the same read as the cloud's level and thus names exactly the copy that
  // was compared.
  CheckUserLevel(userId, [this, storageType, userId, level, saveLevel](const UserBaseData& data, int64_t generation) {
    int cloudLevel = 0;
    if (!ParseLevel(data, cloudLevel)) {
      engine::Log::Warning("StorageManager: the cloud save's level does not read; no automatic upload");
      return;
    }
    if (saveLevel == 0) DataUser::Instance()->SetSaveLevel(cloudLevel);
    // With no save level known, the cloud's own level is the bar: a cloud save at 14 keeps a
    // player at 12 from replacing it, while 14 or more may.
    const int bar = saveLevel == 0 ? cloudLevel : saveLevel;
    if (level >= bar) UpdateSaveProgress(storageType, userId, level, generation);
  });
}

void StorageManager::CheckUserLevel(const std::string& userId,
                                    std::function<void(const UserBaseData&, int64_t)> onComleteEvent) {
  if (!StartRead(true)) return;
  UserFile(userId).ReadMetadata([done = std::move(onComleteEvent)](const CloudResult& r, const CloudMetadata& m) {
    // A failed read ends here without calling back, and a cloud without an object counts as failed
    // too. StoreUserData therefore does not make an account's first copy on this path;
    // LoadUserBaseData's missing-object branch can.
    if (!r.ok()) return;
    if (done) done(ToUserBaseData(m), m.generation);
  });
}

void StorageManager::UpdateSaveProgress(StorageType storageType, const std::string& userId, int level,
                                        int64_t generation) {
  (void)userId;
  const std::string enter = TypeName(storageType);
  // The upload is marked as waiting before any test that could stop it, so the return during a
  // restore below leaves it on record.
  DataStorage::Instance()->SetWaitingUploadStorage(true, false);
  if (!Reachable()) {
    ShowFail();
    DataStorage::Instance()->SetWaitingUploadStorage(true, true);
    SendCloudEvent(enter, "upload", "fail_NotReachable");
    return;
  }
  // No upload may start while a restore is downloading, as it would send the game that is about to
  // be replaced.
  if (resumeing) return;
  Upload(enter, level, generation, true);
}

// Uploads without comparing levels and drops any comparison still owed. The known generation still
// goes along, so a copy from another device that this one has not seen is not overwritten;
// UploadDone then hands the choice to the player.
void StorageManager::ForceStoreUserData() {
  if (!IsActive("Force") || UserId().empty()) return;
  DataStorage::Instance()->SetWaitingResumeStorage(false, false);
  DataStorage::Instance()->SetWaitingUploadStorage(true, false);
  if (!Reachable()) {
    ShowFail();
    DataStorage::Instance()->SetWaitingUploadStorage(true, true);
    SendCloudEvent("Force", "upload", "fail_NotReachable");
    return;
  }
  Upload("Force", CurrentLevel(), DataStorage::Instance()->GetCloudGeneration(), false);
}

void StorageManager::Upload(const std::string& enter, int level, int64_t generation, bool automatic) {
  (void)automatic;
  std::shared_ptr<CloudCancellation> handle = HandleForUpload();
  // The owed upload is on the disk before anything can interrupt it, so a crash leaves the retry button.
  engine::PlayerPrefs::Save();
  Step("copying");
  std::string error;
  if (!CopyToContainer(&error)) {
    engine::Log::Error("StorageManager: the cloud save file cannot be made: " + error);
    // A failure before sending goes through the same ending as a failed request, so the token, the
    // waiting flag and the event are handled in one place.
    UploadDone(enter, level, handle, {engine::cloud_error::kUnknown, error, 0});
    return;
  }
  SetRetryLimits();
  std::map<std::string, std::string> metadata = UploadMetadata(level);
  engine::CloudCondition condition;
  // Generation 0 means that no cloud copy is known, and the upload may then only create the
  // object. With generation 7 it replaces the object only while that is still at 7; if another
  // device has made it 8, the result is a generation mismatch.
  if (generation != 0) {
    condition.generation = generation;
  } else {
    condition.absent = true;
  }
  UserFile(UserId()).UploadFile(
      "file://" + cloudsave::SaveContainer::DefaultPath().string(), std::move(metadata), handle,
      [this, enter, level, handle](const CloudResult& r) { UploadDone(enter, level, handle, r); }, condition);
  Step("uploading");
}

void StorageManager::UploadDone(const std::string& enter, int level,
                                const std::shared_ptr<CloudCancellation>& handle, const CloudResult& result) {
  // A newer upload may have put its own token in the member, and a late ending of the older one
  // must not clear it.
  if (taskToken == handle) taskToken.reset();
  DataStorage* storage = DataStorage::Instance();
  if (result.ok()) {
    // The generation just written is the base of the next upload. Without this the device would
    // take its own copy for a stranger's.
    storage->SetCloudGeneration(result.generation);
    storage->SetWaitingUploadStorage(false, false);
    SendCloudEvent(enter, "upload", "success");
    // Stores the level the upload was started with, which is the one in its metadata, even if the
    // player has levelled up since.
    DataUser::Instance()->SetSaveLevel(level);
    return;
  }
  SendCloudEvent(enter, "upload", "fail_" + std::to_string(result.errorCode));
  if (result.errorCode == engine::cloud_error::kGenerationMismatch) {
    // Another device wrote a copy this one has not seen: the player decides between them, nothing is forced.
    engine::Log::Warning("StorageManager: the cloud save changed on another device; the comparison is owed");
    storage->SetWaitingUploadStorage(false, false);
    storage->SetWaitingResumeStorage(true, true);
    ShowFail();
    return;
  }
  // A cancelled upload remains owed but shows no box, since nothing went wrong for the player.
  if (result.errorCode == engine::cloud_error::kCancelled) {
    storage->SetWaitingUploadStorage(true, true);
    return;
  }
  ShowFail();
  storage->SetWaitingUploadStorage(true, true);
}

// ---- reads ----

void StorageManager::LoadUserBaseData(BaseDataDone onComleteEvent) {
  const std::string userId = UserId();
  if (userId.empty()) return;
  if (!StartRead(true)) return;
  UserFile(userId).ReadMetadata([this, done = std::move(onComleteEvent)](const CloudResult& r, const CloudMetadata& m) {
    DataStorage* storage = DataStorage::Instance();
    // No object is normal for an account without a cloud save, so there is nothing to compare or
    // restore. Generation 0 makes the next upload create-only. A player at level 6 or above
    // uploads at once; at 5 or below nothing is sent here.
    if (r.errorCode == engine::cloud_error::kObjectNotFound) {
      storage->SetCloudGeneration(0);
      storage->SetWaitingResumeStorage(false, false);
      if (CurrentLevel() > 5) ForceStoreUserData();
      return;
    }
    if (!r.ok()) {
      storage->SetWaitingResumeStorage(true, true);
      ShowFail();
      SendCloudEvent(ResumeEnter(), "download_matedata", "fail_" + std::to_string(r.errorCode));
      return;
    }
    // What the player is shown is what "local" may replace and "remote" restores.
    storage->SetCloudGeneration(m.generation);
    if (done) done(ToUserBaseData(m));
    SendCloudEvent(ResumeEnter(), "download_matedata", "success");
  });
}

void StorageManager::FacebookLoginSuccess() {
  // Marked as owed before the request goes out, so a comparison cut short is not forgotten. The
  // panel with both saves opens only when the metadata has arrived.
  DataStorage::Instance()->SetWaitingResumeStorage(true, false);
  UIManager::Instance()->CloseUI(ModuleEnum::UIRecoveryDataLogic);
  LoadUserBaseData([](const UserBaseData& data) {
    UIManager::Instance()->OpenUI(ModuleEnum::UIStorageDiffLogic, {std::any(data)});
  });
}

void StorageManager::GetSaveLevelAsync() {
  const std::string userId = UserId();
  if (isRequestedSaveLevel || userId.empty()) return;
  if (!StartRead(false)) return;
  UserFile(userId).ReadMetadata([this](const CloudResult& r, const CloudMetadata& m) {
    if (!r.ok()) {
      DataStorage::Instance()->SetWaitingResumeStorage(true, true);
      TAEvent::SendEvent("request_cloud_save_level_error", {{"cloud_operation", std::string("download_save_level")},
                                                            {"cloud_result", "fail_" + std::to_string(r.errorCode)},
                                                            {"user_level", CurrentLevel()},
                                                            {"user_island", ClearedAreas()}});
      return;
    }
    // Set only after a good answer, so a failed request may be made again while a successful one
    // is not repeated.
    isRequestedSaveLevel = true;
    const int local = DataUser::Instance()->GetSaveLevel();
    int cloud = 0;
    bool normal = true;
    if (!ParseLevel(ToUserBaseData(m), cloud)) {
      engine::Log::Error("StorageManager: the cloud save's level does not read");
    } else {
      DataUser::Instance()->SetSaveLevel(cloud);
      // Compares the level held before it was overwritten: local 8 against cloud 12 is reported as
      // not normal, local 12 against 12 as normal. A cloud level of 0 always passes. The result
      // only goes into the event.
      normal = local >= cloud || cloud == 0;
    }
    TAEvent::SendEvent("request_cloud_save_level", {{"cloud_operation", std::string("download_save_level")},
                                                    {"cloud_result", std::string("success")},
                                                    {"user_level", CurrentLevel()},
                                                    {"remote_save_level", DataUser::Instance()->GetSaveLevel()},
                                                    {"local_save_level", local},
                                                    {"save_level_is_normal", normal},
                                                    {"user_island", ClearedAreas()}});
  });
}

void StorageManager::ForceStoreUserTestData() {
  if (!IsActive("Force")) return;
  DataStorage::Instance()->SetWaitingResumeStorage(false, false);
  DataStorage::Instance()->SetWaitingUploadStorage(true, false);
  std::string error;
  if (!CopyToContainer(&error)) engine::Log::Error("StorageManager: the cloud save file cannot be made: " + error);
  SetRetryLimits();
  engine::Log::Info("StorageManager: the developer upload is prepared for " + GetUserDataPath(testAccountId) +
                    " at level " + std::to_string(CurrentLevel()) + "; nothing is sent");
}

// Sends a copy under a device path, apart from the account's own save: neither the waiting flags
// nor the known cloud generation are touched. The request id is added to the served list and saved
// only once the upload has succeeded.
void StorageManager::ForceUploadForDevice(const std::string& deviceId, int level, int requestId) {
  std::shared_ptr<CloudCancellation> handle = HandleForUpload();
  std::string error;
  if (!CopyToContainer(&error)) {
    engine::Log::Error("StorageManager: the forced upload's file cannot be made: " + error);
    // No request was started, so no callback will come to clear the token.
    if (taskToken == handle) taskToken.reset();
    return;
  }
  SetRetryLimits();
  std::map<std::string, std::string> metadata = UploadMetadata(level);
  engine::CloudStorage::Bucket(engine::CloudSettings::Current().cloudUrl)
      .Child(ForceUploadPath(deviceId))
      .AsDevice()
      .UploadFile("file://" + cloudsave::SaveContainer::DefaultPath().string(), std::move(metadata), handle,
                  [this, handle, requestId](const CloudResult& r) {
                    if (taskToken == handle) taskToken.reset();
                    if (!r.ok()) {
                      engine::Log::Warning("StorageManager: the forced upload failed (" + std::to_string(r.errorCode) +
                                           "); it is asked again at the next start");
                      return;
                    }
                    engine::Log::Info("StorageManager ForceStoreUserData Finished uploading...");
                    forceUserUploadDataList.push_back(requestId);
                    GameSaveData::Instance()->Save(kForceUpdateKey, forceUserUploadDataList);
                  });
}

// ---- restore ----

void StorageManager::ResumeUserData() {
  const std::string userId = UserId();
  if (userId.empty()) return;
  if (!Reachable()) {
    ShowFail();
    DataStorage::Instance()->SetWaitingResumeStorage(true, true);
    SendCloudEvent(ResumeEnter(), "download", "fail_NotReachable");
    return;
  }
  DropForRead();
  resumeing = true;
  engine::PlayerPrefs::Save();
  std::error_code ec;
  // Removes any older backup first, so that a leftover file cannot be taken for this download.
  fs::remove(cloudsave::SaveContainer::BackupPath(), ec);
  SetRetryLimits();
  // Remembers the generation the player was shown, to be compared with the one that actually
  // arrives.
  const int64_t shown = DataStorage::Instance()->GetCloudGeneration();
  UserFile(userId).DownloadFile(backupPath, [this, shown](const CloudResult& r) {
    resumeing = false;
    if (r.ok()) Step("downloaded");
    std::string error;
    CloudResult result = r;
    // With 7 shown, an arriving 7 is committed as 7, while an arriving 8 is passed as -1, which
    // CommitRestore refuses. With 0 shown there is nothing to compare, and the arriving generation
    // is used.
    if (result.ok() && !CommitRestore(shown != 0 && result.generation != shown ? -1 : result.generation, &error)) {
      // A refused commit becomes a failed result, so it shares the cleanup and message of a failed
      // download.
      result = {engine::cloud_error::kUnknown, error, 0};
    }
    if (!result.ok()) {
      engine::Log::Error("StorageManager: the restore failed: " + result.error);
      std::error_code ec;
      fs::remove(cloudsave::SaveContainer::BackupPath(), ec);
      DataStorage::Instance()->SetWaitingResumeStorage(true, true);
      ShowFail();
      SendCloudEvent(ResumeEnter(), "download", "fail_" + std::to_string(result.errorCode));
      return;
    }
    SendCloudEvent(ResumeEnter(), "download", "success");
    NativeMethod::RestartApp();
  });
}

// Works in stages: check the whole download, keep the strings it will replace, write the new ones,
// then swap the container file. Up to the writing stage every failure leaves PlayerPrefs as it
// was.
bool StorageManager::CommitRestore(int64_t generation, std::string* error) {
  auto fail = [&](std::string why) {
    if (error) *error = std::move(why);
    return false;
  };
  if (generation < 0) return fail("the cloud save is not the copy the player was shown");
  const fs::path backup = cloudsave::SaveContainer::BackupPath();
  std::error_code ec;
  const auto size = fs::file_size(backup, ec);
  if (ec) return fail("the download is missing: " + ec.message());
  // Measured on the file before it is read, so an oversized download never fills memory.
  if (static_cast<int64_t>(size) > engine::CloudSettings::Current().maxObjectBytes) {
    return fail("the cloud save is larger than " + std::to_string(engine::CloudSettings::Current().maxObjectBytes) +
                " bytes");
  }
  std::string text;
  if (!ReadWhole(backup, text)) return fail("cannot read the download");
  std::string why;
  std::optional<cloudsave::SaveContainer> container = cloudsave::SaveContainer::Parse(text, &why);
  if (!container) return fail(why);
  std::vector<std::pair<std::string, std::string>> taken;
  for (const std::string& key : saveNameList) {
    auto it = container->entries.find(key);
    // A registered record that the cloud save lacks keeps its current value on the device.
    if (it == container->entries.end()) continue;
    try {
      engine::json::ParseTree(it->second);
    } catch (const engine::json::ReadError& e) {
      return fail("the cloud save's \"" + key + "\" is not JSON: " + e.what());
    }
    if (auto check = checks_.find(key); check != checks_.end()) {
      if (std::string refused = check->second(it->second); !refused.empty()) {
        return fail("the cloud save's \"" + key + "\" does not read: " + refused);
      }
    }
    // Only collected here, because a later key may still fail and no part of the download may be
    // applied by then.
    taken.emplace_back(key, it->second);
  }

  // The strings a restore replaces, kept until the restarted game has loaded the new ones.
  cloudsave::SaveContainer undo;
  for (const auto& [key, value] : taken) undo.entries[key] = engine::PlayerPrefs::GetString(key);
  if (!undo.Write(UndoPath(), &why)) return fail("cannot keep the replaced strings: " + why);

  DataStorage* storage = DataStorage::Instance();
  const DataStorageSave before = storage->save;
  {
    engine::PlayerPrefs::SavedTogether together;
    for (const auto& [key, value] : taken) engine::PlayerPrefs::SetString(key, value);
    // The storage record changes together with the strings, so the restarted game finds no restore
    // owed and knows which cloud copy it came from.
    storage->save.waitingResumeStorage = false;
    storage->save.cloudGeneration = generation;
    storage->Save();
    Step("committing");
    if (!engine::PlayerPrefs::Save()) {
      // Puts the old strings and the storage record back, then removes the undo file, so the
      // running game goes on as if no restore had been tried.
      for (const auto& [key, value] : undo.entries) engine::PlayerPrefs::SetString(key, value);
      storage->save = before;
      storage->Save();
      fs::remove(UndoPath(), ec);
      return fail("the restored strings could not be saved");
    }
  }
  // From here the records in memory hold the old game: none may save it back before the restart.
  save_detail::HoldSaves();
  Step("committed");
  // A failure is only logged: PlayerPrefs already hold the restored game, and returning false
  // would report a failed restore and skip the restart. The next CopyToContainer writes the
  // registered strings into the container anyway.
  if (!cloudsave::SaveContainer::RestoreFromBackup(&why)) {
    engine::Log::Error("StorageManager: the container keeps its old file: " + why);
  }
  return true;
}

// Reaching the game's start means the replaced strings are no longer needed. Without an undo file,
// the usual case, nothing happens.
void StorageManager::OnGameStart() {
  std::error_code ec;
  if (fs::exists(UndoPath(), ec)) fs::remove(UndoPath(), ec);
}
