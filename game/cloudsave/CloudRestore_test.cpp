// The cloud save's restore between two devices over the local cloud store: the chosen copy committed whole and
// the game restarted on it, and every hostile or unlucky download refused with nothing of the device's changed.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>

#include "engine/io/AtomicFile.h"
#include "engine/platform/Platform.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/services/cloud/CloudSettings.h"
#include "engine/services/cloud/CloudStorage.h"
#include "engine/services/cloud/testing/LocalCloud.h"
#include "game/cloudsave/DataSetting.h"
#include "game/cloudsave/DataStorage.h"
#include "game/cloudsave/SaveContainer.h"
#include "game/cloudsave/StorageManager.h"
#include "game/cloudsave/testing/CloudDevice.h"
#include "game/economy/DataUser.h"
#include "game/foundation/EventDefine.h"
#include "game/foundation/GameSaveData.h"

namespace {

using cloudsave_testing::CloudDevice;
using cloudsave_testing::FileText;
using cloudsave_testing::kQuestKey;

// Every string a restore could touch, and the container file.
size_t DeviceHash() {
  // One text holds all the compared values, so a single comparison covers them. The hash is
  // compared within one run only, as std::hash need not give the same value in another.
  std::string all;
  for (const std::string& key : StorageManager::Instance()->GetDataClasss()) {
    all += key + "=" + engine::PlayerPrefs::GetString(key) + "\n";
  }
  all += engine::PlayerPrefs::GetString(DataStorage::SaveName) + "\n";
  all += FileText(cloudsave::SaveContainer::DefaultPath());
  return std::hash<std::string>{}(all);
}

// The comparison's read: the shown generation is the one a restore takes.
void Compare(CloudDevice& device) {
  // A fatal assertion in a helper leaves just the helper, so after a timeout here the calling test
  // still goes on to its next statement.
  bool shown = false;
  StorageManager::Instance()->LoadUserBaseData([&](const StorageManager::UserBaseData&) { shown = true; });
  ASSERT_TRUE(device.Until([&] { return shown; }));
}

// Needs a Compare first. The wait ends when the restore is over, whether it was committed or
// refused, so callers check the outcome themselves.
void Restore(CloudDevice& device) {
  StorageManager::Instance()->ResumeUserData();
  ASSERT_TRUE(StorageManager::Instance()->IsResumeing());
  ASSERT_TRUE(device.Until([] { return !StorageManager::Instance()->IsResumeing(); }));
}

// The levels trace the story: A uploads 6, B at 7 takes that copy and drops to 6, then plays to 8
// and uploads. A, back at 7, still knows its own first upload and is refused.
TEST(CloudSaveRestore, TwoDevicesOneChoosesTheOthersCopyRestartsOnItAndTheFirstThenMeetsAConflict) {
  engine::testing::LocalCloud cloud("player");
  CloudDevice a(cloud, "a");
  a.Start();
  a.SetLevel(6);
  engine::PlayerPrefs::SetString(kQuestKey, R"({"from":"a"})");
  DataUser::Instance()->Save();
  StorageManager::Instance()->ForceStoreUserData();
  ASSERT_TRUE(a.Until([] { return DataUser::Instance()->GetSaveLevel() == 6; }));
  // The devices share this process's singletons, so one is stopped before the other starts.
  a.Stop();

  CloudDevice b(cloud, "b");
  b.Start();
  b.SetLevel(7);
  engine::PlayerPrefs::SetString(kQuestKey, R"({"from":"b"})");
  DataUser::Instance()->Save();
  Compare(b);
  Restore(b);
  EXPECT_EQ(StorageManager::Instance()->failBoxes, 0);
  EXPECT_TRUE(engine::Platform::restartRequested()) << "the restored game starts afresh";
  // Records in memory hold the old game: none saves it back before the restart.
  DataUser::Instance()->Save();
  EXPECT_EQ(engine::PlayerPrefs::GetString(kQuestKey), R"({"from":"a"})");

  // This second start plays the requested restart: the records are read again from storage, so the
  // level is 6 and no longer the 7 held in memory.
  b.Start();
  EXPECT_EQ(DataUser::Instance()->GetCurLevel(), 6) << "B runs on with A's records";
  EXPECT_EQ(engine::PlayerPrefs::GetString(kQuestKey), R"({"from":"a"})");
  EXPECT_FALSE(DataStorage::Instance()->GetWaitingResumeStorage());
  EXPECT_TRUE(std::filesystem::exists(b.dir() / StorageManager::kUndoFileName)) << "kept until the game has loaded";
  // The event says that loading has come through, and the undo copy is dropped on it. Before that
  // the file has to remain, as the check above shows.
  PubSub::Broadcast(EventDefine::GAME_START);
  EXPECT_FALSE(std::filesystem::exists(b.dir() / StorageManager::kUndoFileName));
  auto container = cloudsave::SaveContainer::Parse(FileText(cloudsave::SaveContainer::DefaultPath()), nullptr);
  ASSERT_TRUE(container) << "the container is the restored file";
  EXPECT_EQ(container->entries[kQuestKey], R"({"from":"a"})");

  // B plays on and uploads over the copy it restored.
  b.SetLevel(8);
  // The last uploaded level is set to the restored 6, so the 8 awaited below can come only from a
  // finished upload.
  DataUser::Instance()->SetSaveLevel(6);
  GameEvent::STORE_USER_DATA.Broadcast(StorageType::LevelUp);
  ASSERT_TRUE(b.Until([] { return DataUser::Instance()->GetSaveLevel() == 8; }));
  b.Stop();

  // A uploads at its level: refused, and A is shown B's copy.
  a.Start();
  a.SetLevel(7);
  GameEvent::STORE_USER_DATA.Broadcast(StorageType::LevelUp);
  // The refusal shows as an owed restore on A. The store's copy must still say level 8, which
  // proves that A's 7 did not replace it.
  ASSERT_TRUE(a.Until([] { return DataStorage::Instance()->GetWaitingResumeStorage(); }));
  EXPECT_EQ(cloud.server->Read(StorageManager::GetUserDataPath("player"))->metadata["level"], "8");
  // Empty until the callback fills it, so has_value doubles as the sign that the summary has
  // arrived.
  std::optional<StorageManager::UserBaseData> shown;
  StorageManager::Instance()->LoadUserBaseData([&](const StorageManager::UserBaseData& d) { shown = d; });
  ASSERT_TRUE(a.Until([&] { return shown.has_value(); }));
  EXPECT_EQ((*shown)["level"], "8");
}

// Each case puts one bad file in the store or changes something between the comparison and the
// restore. Afterwards the device must hash the same, show one more message box and still owe the
// restore.
TEST(CloudSaveRestore, AHostileOrUnluckyCloudSaveIsRefusedWithTheMessageBoxAndNothingLocalChanges) {
  engine::testing::CloudStoreServer::Options options;
  // The store itself must accept the 20 MiB file, so that the device's own limit is what refuses
  // it.
  options.maxObjectBytes = int64_t{32} << 20;
  engine::testing::LocalCloud cloud("hostile", options);
  // Builds a well-formed container with one entry, so a case that uses it is refused for the
  // entry's content and not for its wrapping.
  auto container = [](const std::string& key, const std::string& text) {
    cloudsave::SaveContainer c;
    c.entries[key] = text;
    return c.ToText();
  };
  const std::string whole = container(kQuestKey, R"({"quests":[1,2,3]})");
  struct Case {
    const char* name;
    std::string data;
    std::function<void(CloudDevice&, engine::testing::LocalCloud&)> afterCompare;
  };
  // The cases isolate one cause each. Leading spaces are legal JSON, so the 20 MiB file is wrong
  // by size alone, and the 600 brackets are balanced, so only their depth is. In the last case the
  // value is 4098 characters against a store limit of 1024, so it fails at the flush, after the
  // content has been accepted.
  const Case cases[] = {
      {"truncated", whole.substr(0, whole.size() / 2), {}},
      {"20 MiB", std::string(size_t{20} << 20, ' ') + whole, {}},
      {"not the container", "PK\x03\x04 a zip, not a save", {}},
      {"an unknown version", R"({"format":"merge-islands-save","version":2,"entries":{}})", {}},
      {"a non-string entry", R"({"format":"merge-islands-save","version":1,"entries":{"QuestDataSave":5}})", {}},
      {"a registered key holding text that is not JSON", container(kQuestKey, "quests: all"), {}},
      {"JSON nested past the cap", container(kQuestKey, std::string(600, '[') + std::string(600, ']')), {}},
      {"a player record of wrong types", container(DataUser::DataUserSaveName, R"({"coin":"lots","exp":[]})"), {}},
      {"a settings record of wrong types", container(DataSetting::SaveName, R"({"music":"yes"})"), {}},
      {"another generation than shown", whole,
       [container](CloudDevice& d, engine::testing::LocalCloud&) { d.PutCloudFile(container(kQuestKey, R"({"later":1})")); }},
      {"the preference store refuses the flush", container(kQuestKey, std::string(4096, ' ') + "{}"),
       [](CloudDevice&, engine::testing::LocalCloud&) { engine::PlayerPrefs::store().SetValueLimit(1024); }},
  };
  CloudDevice device(cloud, "b");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    device.Start();
    // Read before afterCompare can lower it, so the line that puts it back has the true value.
    const size_t limit = engine::PlayerPrefs::store().valueLimit();
    device.SetLevel(7);
    engine::PlayerPrefs::SetString(kQuestKey, R"({"mine":true})");
    DataUser::Instance()->Save();
    ASSERT_TRUE(engine::PlayerPrefs::Save());
    engine::CloudSettings big = cloud.settings;
    // The limit is raised to 32 MiB while the file is put in the store, then lowered to 8 MiB for
    // the download. At one low limit the 20 MiB file could not be placed.
    big.maxObjectBytes = options.maxObjectBytes;
    cloud.Apply(big);
    device.PutCloudFile(c.data);
    big.maxObjectBytes = int64_t{8} << 20;
    cloud.Apply(big);
    DataStorage::Instance()->SetWaitingResumeStorage(true, false);
    Compare(device);
    if (c.afterCompare) c.afterCompare(device, cloud);
    // Taken after the owed flag, the comparison and afterCompare, which may themselves change
    // local records. What differs later is the restore's doing alone.
    const size_t before = DeviceHash();
    // The counter runs on across the cases, so the check is on its growth by one.
    const int boxes = StorageManager::Instance()->failBoxes;
    Restore(device);
    EXPECT_EQ(StorageManager::Instance()->failBoxes, boxes + 1) << "the message box";
    EXPECT_TRUE(DataStorage::Instance()->GetWaitingResumeStorage()) << "the restore stays owed";
    EXPECT_FALSE(engine::Platform::restartRequested());
    // Put back before the final save, which would otherwise run under the lowered limit.
    engine::PlayerPrefs::store().SetValueLimit(limit);
    EXPECT_EQ(DeviceHash(), before) << "every local string as it was";
    EXPECT_EQ(engine::PlayerPrefs::GetString(kQuestKey), R"({"mine":true})");
    EXPECT_FALSE(std::filesystem::exists(cloudsave::SaveContainer::BackupPath())) << "the refused download is gone";
    // A committed restore stops the records in memory from saving themselves. A refused one must
    // leave them able to, or the player's further progress would be lost.
    DataUser::Instance()->Save();
    EXPECT_TRUE(engine::PlayerPrefs::Save()) << "the records still save";
  }
}

}  // namespace
