// A device killed (SIGKILL) at each step of an upload and of a restore, then started again: it holds the whole old
// save or the whole restored one, its container file is whole, and owed work shows. The killed run is this test
// program again, run by the test with the step to die at.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/prefs/PlayerPrefs.h"
#include "engine/services/cloud/CloudSettings.h"
#include "engine/services/cloud/testing/LocalCloud.h"
#include "game/cloudsave/DataStorage.h"
#include "game/cloudsave/SaveContainer.h"
#include "game/cloudsave/StorageManager.h"
#include "game/cloudsave/testing/CloudDevice.h"
#include "game/economy/DataUser.h"
#include "game/ports/CloudSave.h"
#include "game/ports/Port.h"

// POSIX leaves this declaration to the program. RunKilled walks the array to hand the test's own
// environment on to the killed run.
extern char** environ;

namespace {

using cloudsave_testing::CloudDevice;
using cloudsave_testing::FileText;
using cloudsave_testing::kQuestKey;

// The quest key's value tells which save a device holds, so these two texts must differ: device b
// stores the first, device a uploads the second.
constexpr const char* kOld = R"({"from":"b"})";
constexpr const char* kRestored = R"({"from":"a"})";

// getenv gives null for an unset name, and building a std::string from null is undefined, so unset
// becomes empty text.
const char* Env(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

// The killed run: a device that uploads or restores and dies at the step it was given.
TEST(CloudSaveKilledRun, DiesAtItsStep) {
  const std::string step = Env("CLOUD_KILL_STEP");
  // A plain run of the whole test program also reaches this test, without the variable. It must
  // skip there and not kill the runner.
  if (step.empty()) GTEST_SKIP() << "run by CloudSaveKill";
  engine::CloudSettings settings;
  settings.cloudUrl = Env("CLOUD_KILL_URL");
  settings.authorityFile = Env("CLOUD_KILL_CA");
  settings.socialUser = Env("CLOUD_KILL_USER");
  engine::CloudSettings::Set(settings);
  // The directory is the one device b has just left, so this process starts from b's saved files.
  // The store's server stays in the parent process.
  CloudDevice device{std::filesystem::path(Env("CLOUD_KILL_DIR"))};
  device.Start();
  StorageManager* storage = StorageManager::Instance();
  // SIGKILL cannot be caught: no destructor, exit handler or buffered write runs after it, so the
  // next start finds just what had already reached the system.
  storage->onStep = [step](std::string_view at) {
    if (at == step) ::kill(::getpid(), SIGKILL);
  };
  if (std::string(Env("CLOUD_KILL_OPERATION")) == "upload") {
    // The parent saved level 7 and expects 7 after the kill, so this 9 must not turn up in the run
    // after.
    device.SetLevel(9);
    storage->ForceStoreUserData();
  } else {
    // A restore takes the generation that the comparison showed, so the summary has to arrive
    // before ResumeUserData is called.
    bool shown = false;
    storage->LoadUserBaseData([&](const StorageManager::UserBaseData&) { shown = true; });
    ASSERT_TRUE(device.Until([&] { return shown; }));
    storage->ResumeUserData();
  }
  // The condition is never true, so this runs the device until the limit ends it. Coming out alive
  // means the step was not met, and the normal exit that follows makes RunKilled return false.
  device.Until([] { return false; }, 3000);
  FAIL() << "never reached the step " << step;
}

// Runs the killed run for `step`; true when it died by SIGKILL.
bool RunKilled(const engine::testing::LocalCloud& cloud, const CloudDevice& device, const std::string& operation,
               const std::string& step) {
  std::vector<std::string> env = {"CLOUD_KILL_STEP=" + step,
                                  "CLOUD_KILL_OPERATION=" + operation,
                                  "CLOUD_KILL_URL=" + cloud.settings.cloudUrl,
                                  "CLOUD_KILL_CA=" + cloud.settings.authorityFile.string(),
                                  "CLOUD_KILL_USER=" + cloud.settings.socialUser,
                                  "CLOUD_KILL_DIR=" + device.dir().string()};
  // Inherited CLOUD_KILL_ variables are dropped. With a name present twice, getenv could return
  // the old value and not the one set above.
  for (char** e = environ; *e; ++e) {
    if (!std::string_view(*e).starts_with("CLOUD_KILL_")) env.emplace_back(*e);
  }
  // The pointers are taken after the last string is added: growing the vector moves the strings,
  // and a short one keeps its text inside itself. The array must end in null.
  std::vector<char*> envp;
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  // On Linux this link names the running program, so the child is the same build with the filter
  // narrowed to one test.
  std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
  std::string filter = "--gtest_filter=CloudSaveKilledRun.DiesAtItsStep";
  char* argv[] = {self.data(), filter.data(), nullptr};
  pid_t pid = 0;
  if (posix_spawn(&pid, self.c_str(), nullptr, nullptr, argv, envp.data()) != 0) return false;
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return false;
  // WTERMSIG has a meaning only after WIFSIGNALED. A skip, a failed assertion or a crash by
  // another signal therefore counts as not killed at the step.
  return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

// Each case has a upload level 6, b save level 7 on its own disk, a child die in b's directory,
// and b start again. The run after must show 7 with the old text or 6 with the restored text, not
// a mix.
TEST(CloudSaveKill, AKillAtAnyStepLeavesAWholeSaveAWholeContainerAndTheOwedWork) {
  struct Case {
    const char* operation;
    const char* step;
    bool restored;  // the run after holds the restored save
  };
  const Case cases[] = {
      {"upload", "copying", false},      {"upload", "uploading", false},    {"restore", "downloaded", false},
      {"restore", "committing", false},  {"restore", "committed", true},
  };
  int serial = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.operation) + " killed at " + c.step);
    engine::testing::LocalCloud cloud("kill" + std::to_string(serial++));
    {
      // Both devices use the same singletons of this process, so a lives in its own scope and is
      // gone before b starts.
      CloudDevice a(cloud, "a");
      a.Start();
      a.SetLevel(6);
      engine::PlayerPrefs::SetString(kQuestKey, kRestored);
      DataUser::Instance()->Save();
      StorageManager::Instance()->ForceStoreUserData();
      ASSERT_TRUE(a.Until([] { return DataUser::Instance()->GetSaveLevel() == 6; }));
    }
    CloudDevice b(cloud, "b");
    b.Start();
    b.SetLevel(7);
    engine::PlayerPrefs::SetString(kQuestKey, kOld);
    DataUser::Instance()->Save();
    if (std::string(c.operation) == "upload") {
      // B is given the generation of a's copy, so its upload counts as following that copy and
      // does not end as a conflict before the step.
      DataStorage::Instance()->SetCloudGeneration(cloud.server->Read(StorageManager::GetUserDataPath(cloud.settings.socialUser))->generation);
      engine::testing::CloudStoreServer::Fault slow;
      slow.delaySeconds = 5;
      cloud.server->SetFault("/b/merge-islands/o/" + StorageManager::GetUserDataPath(cloud.settings.socialUser), slow);
    } else {
      DataStorage::Instance()->SetWaitingResumeStorage(true, false);
    }
    // The child is another process and sees only what is on disk, so the preferences are flushed
    // and b is stopped before it runs.
    ASSERT_TRUE(engine::PlayerPrefs::Save());
    b.Stop();

    ASSERT_TRUE(RunKilled(cloud, b, c.operation, c.step));
    cloud.server->ClearFaults();

    b.Start(false);
    const bool restored = engine::PlayerPrefs::GetString(kQuestKey) == kRestored;
    EXPECT_EQ(restored, c.restored);
    // The check above is also satisfied by an empty or mixed value when no restore is expected;
    // this one demands exactly one of the two texts.
    EXPECT_EQ(engine::PlayerPrefs::GetString(kQuestKey), restored ? kRestored : kOld) << "one save, whole";
    EXPECT_EQ(DataUser::Instance()->GetCurLevel(), restored ? 6 : 7) << "the player record with it";
    if (std::filesystem::exists(cloudsave::SaveContainer::DefaultPath())) {
      EXPECT_TRUE(cloudsave::SaveContainer::Parse(FileText(cloudsave::SaveContainer::DefaultPath()), nullptr))
          << "the container is whole";
    }
    CloudSave& port = ports::Use<CloudSave>();
    if (std::string(c.operation) == "upload") {
      EXPECT_NE(port.WaitingUploadStorage(), 0) << "the upload is owed: the retry button shows";
    } else if (!restored) {
      EXPECT_NE(port.WaitingResumeStorage(), 0) << "the restore is owed: the retry button shows";
    } else {
      EXPECT_EQ(port.WaitingResumeStorage(), 0);
    }
  }
}

}  // namespace
