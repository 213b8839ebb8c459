// The cloud save's uploads against the local cloud store over TLS: the automatic upload's decision, the shared
// cancellation handle, the summary the comparison is given, and the conditional writes between two devices.
#include "game/cloudsave/StorageManager.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/io/AtomicFile.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/services/cloud/CloudSettings.h"
#include "engine/services/cloud/testing/LocalCloud.h"
#include "game/cloudsave/DataStorage.h"
#include "game/cloudsave/SaveContainer.h"
#include "game/cloudsave/testing/CloudDevice.h"
#include "game/economy/DataUser.h"
#include "game/foundation/EventDefine.h"
#include "game/ports/CloudSave.h"
#include "game/ports/Port.h"

namespace {

using cloudsave_testing::CloudDevice;
using engine::testing::CloudStoreServer;

// Counts the PUT requests in the server's log, refused ones included. A file planted with
// PutCloudFile counts as well, so a test either takes a count beforehand and subtracts it or adds
// the planted files to the total it expects.
int Puts(const CloudStoreServer& server) {
  int n = 0;
  for (const auto& r : server.requests()) n += r.method == "PUT";
  return n;
}

// Runs one broadcast of the LevelUp kind per row of the table and checks the result from both
// ends: the PUT count on the server, and the save level, owed flag and box count on the device.
TEST(CloudSaveUpload, TheAutomaticUploadDecidesBySwitchLevelOwedWorkLoginAndSaveLevel) {
  struct Case {
    const char* name;
    int level;
    const char* switches;  // the rows in force; "" keeps the shipped table
    bool owedRestore;
    bool loggedIn;
    int saveLevel;
    std::optional<int> cloudLevel;  // a cloud file at this level exists
    bool uploads;
    // Equals saveLevel when nothing is uploaded, except where the decision had to read the cloud
    // first and kept the level found there.
    int saveLevelAfter;
  };
  // The last three rows cover save level 0, where the cloud's level is read before deciding. With
  // the device at 8, a cloud level of 7 leads to an upload and a save level of 8; a cloud level of
  // 12 uploads nothing but is stored as the save level; without a file the save level stays 0. The
  // rows above them compare the two levels directly: 9 against 7 blocks, while 9 against 9 and 9
  // against 10 upload.
  const Case cases[] = {
      {"level 5 does nothing", 5, "", false, true, 5, std::nullopt, false, 5},
      {"level 6 with the switch on uploads", 6, "", false, true, 6, 6, true, 6},
      {"the kind's switch off", 6, R"([{"Name":"LevelUp","Switch":0},{"Name":"Force","Switch":1}])", false, true, 6, 6,
       false, 6},
      {"no row for the kind", 7, R"([{"Name":"Force","Switch":1}])", false, true, 6, 6, false, 6},
      {"an owed restore blocks it", 7, "", true, true, 6, 6, false, 6},
      {"no social id", 7, "", false, false, 6, std::nullopt, false, 6},
      {"save level above the device's", 7, "", false, true, 9, 9, false, 9},
      {"save level equal", 9, "", false, true, 9, 9, true, 9},
      {"save level below", 10, "", false, true, 9, 9, true, 10},
      {"save level 0 and a cloud file at a lower level", 8, "", false, true, 0, 7, true, 8},
      {"save level 0 and a cloud file at a higher level", 8, "", false, true, 0, 12, false, 12},
      {"save level 0 and no cloud file: the level check fails quietly", 8, "", false, true, 0, std::nullopt, false, 0},
  };
  int serial = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new cloud and a new user id per row ("user0", "user1" and so on) keep one row's file and
    // generation away from the next.
    engine::testing::LocalCloud cloud("user" + std::to_string(serial++));
    CloudDevice device(cloud, "a");
    device.Start();
    if (c.cloudLevel) device.PutCloudFile("{}", *c.cloudLevel);
    StorageManager* storage = StorageManager::Instance();
    storage->CloudSaveWwitch(c.switches);
    device.SetLevel(c.level);
    DataUser::Instance()->SetSaveLevel(c.saveLevel);
    if (c.owedRestore) DataStorage::Instance()->SetWaitingResumeStorage(true, false);
    if (!c.loggedIn) DataUser::Instance()->GetDataUser().facebookUserId.clear();
    // Taken after the planting above, so the planted file's own PUT is not mistaken for an upload.
    const int before = Puts(*cloud.server);
    GameEvent::STORE_USER_DATA.Broadcast(StorageType::LevelUp);
    // Where an upload is expected, the wait ends as soon as the PUT is logged and the owed flag is
    // clear, with 3000 as the ceiling. Where none is expected the condition cannot come true, so
    // the short limit of 120 runs out in full and gives an unwanted upload time to show. The
    // result is not asserted here; the checks below decide.
    device.Until([&] { return Puts(*cloud.server) > before && !DataStorage::Instance()->GetWaitingUploadStorage(); },
                 c.uploads ? 3000 : 120);
    EXPECT_EQ(Puts(*cloud.server) - before, c.uploads ? 1 : 0);
    EXPECT_EQ(DataUser::Instance()->GetSaveLevel(), c.saveLevelAfter);
    EXPECT_FALSE(DataStorage::Instance()->GetWaitingUploadStorage()) << "nothing owed after the decision";
    EXPECT_EQ(storage->failBoxes, 0);
    if (c.uploads) {
      auto stored = cloud.server->Read(StorageManager::GetUserDataPath(DataUser::Instance()->GetFacebookUserId()));
      ASSERT_TRUE(stored);
      EXPECT_EQ(stored->metadata["level"], std::to_string(c.level));
      // The device must remember the generation its own upload produced. With an older one, its
      // next conditional upload would be refused as if another device had written.
      EXPECT_EQ(DataStorage::Instance()->GetCloudGeneration(), stored->generation);
      auto container = cloudsave::SaveContainer::Parse(stored->data, nullptr);
      ASSERT_TRUE(container) << "the uploaded file is the container";
      EXPECT_EQ(container->entries.count(DataUser::DataUserSaveName), 1u);
    }
  }
}

// The login first reads the cloud copy; the answer that there is none clears the owed restore and
// may start an upload. Both the level and the Force switch must allow it, as the two failing rows
// each break one condition.
TEST(CloudSaveUpload, ALoginWithoutACloudFileUploadsOnlyFromLevelSixWithTheForceSwitch) {
  struct Case {
    const char* name;
    int level;
    bool force;
    bool uploads;
  };
  const Case cases[] = {
      {"level 6, Force on", 6, true, true},
      {"level 6, Force off", 6, false, false},
      {"level 5, Force on", 5, true, false},
  };
  int serial = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::testing::LocalCloud cloud("login" + std::to_string(serial++));
    CloudDevice device(cloud, "a");
    device.Start();
    // The list replaces the whole table, so this leaves no Force row at all, which has to block
    // the upload just as a row switched off does.
    if (!c.force) StorageManager::Instance()->CloudSaveWwitch(R"([{"Name":"LevelUp","Switch":1}])");
    device.SetLevel(c.level);
    PubSub::Broadcast(EventDefine::FACEBOOK_LOGIN_SUCCESS);
    EXPECT_TRUE(DataStorage::Instance()->GetWaitingResumeStorage()) << "owed until the read answers";
    // Waits in two stages: first for the read's answer, then for the upload that may follow it. A
    // single wait on the PUT count could not tell a slow read from a decision not to upload.
    device.Until([&] { return !DataStorage::Instance()->GetWaitingResumeStorage(); });
    device.Until([&] { return Puts(*cloud.server) > 0 && !DataStorage::Instance()->GetWaitingUploadStorage(); },
                 c.uploads ? 3000 : 120);
    EXPECT_FALSE(DataStorage::Instance()->GetWaitingResumeStorage()) << "no cloud file: nothing to decide";
    EXPECT_EQ(Puts(*cloud.server), c.uploads ? 1 : 0);
  }
}

// Three phases on one device: a read against a running upload, two uploads side by side, and an
// old completion arriving after its handle was replaced. The handles are copied out of taskToken
// because the manager drops or replaces its own pointer while the test still needs to ask them
// about cancellation.
TEST(CloudSaveUpload, AReadCancelsAnUploadAnUploadLeavesOneRunningAndACompletionDropsOnlyItsOwnHandle) {
  engine::testing::LocalCloud cloud("handles");
  CloudDevice device(cloud, "a");
  device.Start();
  device.SetLevel(6);
  StorageManager* storage = StorageManager::Instance();
  const std::string path = StorageManager::GetUserDataPath("handles");
  CloudStoreServer::Fault slow;
  // The delay holds the upload open long enough for the read to find it running. Without it the
  // upload could finish first and there would be nothing to cancel.
  slow.delaySeconds = 0.5;
  slow.times = 1;
  cloud.server->SetFault("/b/merge-islands/o/" + path, slow);

  storage->ForceStoreUserData();
  auto first = storage->taskToken;
  ASSERT_TRUE(first);
  storage->LoadUserBaseData({});
  EXPECT_TRUE(first->IsCancelled()) << "a read cancels the running upload";
  EXPECT_FALSE(storage->taskToken) << "and runs without a handle";
  // The cancelled upload stays owed, while the read, finding no usable conflict to decide, leaves
  // no restore owed. Waiting for both flags and an empty handle lets the first phase settle before
  // the second begins.
  device.Until([&] { return !storage->taskToken && DataStorage::Instance()->GetWaitingUploadStorage() &&
                            !DataStorage::Instance()->GetWaitingResumeStorage(); });

  // Two uploads: the second leaves the first running; the first's completion leaves the second's handle.
  cloud.server->ClearFaults();
  // Two slow answers this time, one for each of the uploads started below, so that they overlap.
  slow.times = 2;
  cloud.server->SetFault("/b/merge-islands/o/" + path, slow);
  // Generation 0 means that no copy is known, so these uploads may write only where no file exists
  // yet.
  DataStorage::Instance()->SetCloudGeneration(0);
  storage->ForceStoreUserData();
  auto one = storage->taskToken;
  storage->ForceStoreUserData();
  auto two = storage->taskToken;
  ASSERT_NE(one, two);
  EXPECT_FALSE(one->IsCancelled()) << "a later upload does not cancel a running one";
  ASSERT_TRUE(device.Until([&] { return Puts(*cloud.server) >= 3; }));
  device.Until([&] { return !storage->taskToken; });
  EXPECT_FALSE(two->IsCancelled());
  EXPECT_FALSE(storage->taskToken) << "each completion dropped its own handle";

  // A completion whose handle was already replaced leaves the newer one for a later read to cancel.
  slow.times = 1;
  slow.delaySeconds = 0.2;
  cloud.server->SetFault("/b/merge-islands/o/" + path, slow);
  storage->ForceStoreUserData();
  auto older = storage->taskToken;
  // Cancels through the handle itself instead of through a read, which would also have emptied
  // taskToken. The following upload then puts its own handle in place while the older completion
  // may still be on its way.
  older->Cancel();
  storage->ForceStoreUserData();
  auto newer = storage->taskToken;
  ASSERT_NE(older, newer);
  // The older completion finds a different handle in taskToken and must leave it there; it is the
  // newer upload's completion that empties it.
  device.Until([&] { return !storage->taskToken; });
  EXPECT_FALSE(newer->IsCancelled());
}

// A failed read does not use up the one read of the run: the first request fails, the second still
// reaches the cloud, and only after that success does the third do nothing.
TEST(CloudSaveUpload, TheSaveLevelIsReadOnceARunAndAFailedReadOwesTheRestoreQuietly) {
  engine::testing::LocalCloud cloud("levels");
  CloudDevice device(cloud, "a");
  device.Start();
  DataUser::Instance()->SetSaveLevel(6);
  ports::Use<CloudSave>().RefreshSaveLevel();
  device.Frames();
  EXPECT_TRUE(DataStorage::Instance()->GetWaitingResumeStorage()) << "no cloud file: owed, with the retry button";
  EXPECT_EQ(StorageManager::Instance()->failBoxes, 0) << "and no box";
  EXPECT_EQ(DataUser::Instance()->GetSaveLevel(), 6);

  device.PutCloudFile("{}", 11);
  ports::Use<CloudSave>().RefreshSaveLevel();
  // The flag turns true once a level has been read, so it serves as the signal that the answer has
  // arrived.
  ASSERT_TRUE(device.Until([] { return StorageManager::Instance()->isRequestedSaveLevel; }));
  EXPECT_EQ(DataUser::Instance()->GetSaveLevel(), 11);
  device.PutCloudFile("{}", 14);
  // The cloud now holds 14, so a second successful read would be visible as a change from 11.
  ports::Use<CloudSave>().RefreshSaveLevel();
  device.Frames();
  EXPECT_EQ(DataUser::Instance()->GetSaveLevel(), 11) << "once a run";
}

TEST(CloudSaveUpload, TheSummaryHoldsTheFiveValuesAsStoredAndTheLevelOnlyWhenItReads) {
  engine::CloudMetadata metadata;
  metadata.custom = {{"coin", "120"}, {"crystal", "7"}, {"exp", "900"}, {"level", "8"}, {"time", "1773144000"},
                     {"other", "x"}};
  StorageManager::UserBaseData data = StorageManager::ToUserBaseData(metadata);
  EXPECT_EQ(data.size(), 5u) << "only the five keys";
  int level = 0;
  EXPECT_TRUE(StorageManager::ParseLevel(data, level));
  EXPECT_EQ(level, 8);
  // The whole text must be a number: empty text, trailing letters, words and a leading space are
  // all refused, not read up to the first bad character.
  for (const char* bad : {"", "8a", "eight", " 8"}) {
    metadata.custom["level"] = bad;
    // Set again for each text, so that a write during a failed parse would show as something other
    // than 3.
    level = 3;
    EXPECT_FALSE(StorageManager::ParseLevel(StorageManager::ToUserBaseData(metadata), level)) << bad;
    EXPECT_EQ(level, 3) << "a level that does not read changes nothing";
  }
  // A missing key has to stay missing in the summary instead of becoming an empty entry.
  metadata.custom.erase("level");
  data = StorageManager::ToUserBaseData(metadata);
  EXPECT_EQ(data.count("level"), 0u);
  EXPECT_FALSE(StorageManager::ParseLevel(data, level));
}

// Follows a conflict from start to end: device a uploads, b writes a newer copy, a's next upload
// is refused, its automatic uploads pause, and after a has read b's copy a forced upload goes
// through.
TEST(CloudSaveUpload, AnUploadOverACopyThisDeviceHasNotSeenIsRefusedAndOwesTheComparison) {
  engine::testing::LocalCloud cloud("shared");
  CloudDevice a(cloud, "a");
  a.Start();
  a.SetLevel(6);
  StorageManager::Instance()->ForceStoreUserData();
  // The server logs the PUT before the device has handled the answer, so the cleared owed flag is
  // awaited too; the generation compared below is then already recorded.
  ASSERT_TRUE(a.Until([&] { return Puts(*cloud.server) == 1 && !DataStorage::Instance()->GetWaitingUploadStorage(); }));
  const int64_t first = cloud.server->Read(StorageManager::GetUserDataPath("shared"))->generation;
  EXPECT_EQ(DataStorage::Instance()->GetCloudGeneration(), first);
  a.Stop();

  // Another device writes a newer copy.
  CloudDevice b(cloud, "b");
  // The devices take turns, since both are reached through the same Instance() singletons: a is
  // stopped before b starts, and b before a returns.
  b.Start();
  b.PutCloudFile("{}", 7);
  b.Stop();

  a.Start();
  a.SetLevel(7);
  // The save level from the first upload survived the restart. Level 7 is above it, so the local
  // decision allows the upload and the refusal comes from the generation check alone.
  EXPECT_EQ(DataUser::Instance()->GetSaveLevel(), 6);
  GameEvent::STORE_USER_DATA.Broadcast(StorageType::LevelUp);
  ASSERT_TRUE(a.Until([&] { return DataStorage::Instance()->GetWaitingResumeStorage(); }));
  // One PUT from a's first upload, one from b's file and one refused.
  EXPECT_EQ(Puts(*cloud.server), 3) << "tried once, not again";
  EXPECT_FALSE(DataStorage::Instance()->GetWaitingUploadStorage());
  EXPECT_EQ(StorageManager::Instance()->failBoxes, 1);
  EXPECT_EQ(cloud.server->Read(StorageManager::GetUserDataPath("shared"))->metadata["level"], "7")
      << "the other device's copy stays";

  // Automatic uploads stop while the decision is owed.
  a.SetLevel(8);
  GameEvent::STORE_USER_DATA.Broadcast(StorageType::LevelUp);
  a.Frames();
  EXPECT_EQ(Puts(*cloud.server), 3);

  // The retry shows the newer copy; "local" then replaces exactly that one.
  std::optional<StorageManager::UserBaseData> shown;
  // Reading the summary also makes its generation the one this device knows, which is what lets
  // the forced upload below pass the condition that refused the automatic one.
  StorageManager::Instance()->LoadUserBaseData([&](const StorageManager::UserBaseData& d) { shown = d; });
  ASSERT_TRUE(a.Until([&] { return shown.has_value(); }));
  EXPECT_EQ((*shown)["level"], "7");
  StorageManager::Instance()->ForceStoreUserData();
  ASSERT_TRUE(a.Until([&] { return Puts(*cloud.server) == 4 && !DataStorage::Instance()->GetWaitingUploadStorage(); }));
  // The level set while uploads were paused is the one that arrives: the upload carries the
  // current state, not that of the refused attempt.
  EXPECT_EQ(cloud.server->Read(StorageManager::GetUserDataPath("shared"))->metadata["level"], "8");
}

}  // namespace
