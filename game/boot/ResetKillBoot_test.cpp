// A game killed (SIGKILL) at each step of the data reset and of its make-good gift's payment, then started again:
// the erase is whole or not begun, the gift owed survives it, and the gift is paid exactly once. The killed and
// the restarted runs are this test program again, booting the shipped content on the test's data folder.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/testing/TempFolder.h"
#include "engine/json/JsonRecord.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/boot/testing/BootRun.h"
#include "game/boot/testing/KilledRun.h"
#include "game/cloudsave/DataReset.h"
#include "game/cloudsave/SaveContainer.h"
#include "game/economy/DataUser.h"

namespace {

constexpr const char* kOldUser = R"({"version":0,"coin":4321,"crystal":7,"exp":3})";

// One run: "reset" starts the reset the notice's OK starts; "gift" pays the gift the gift notice's OK pays (after
// noting the crystals before it in the folder); each dies at the step it is given, or ends normally without one.
class ResetKilledRun : public BootTest {
 protected:
  ResetKilledRun() { newTutorial = true; }
  void SetUp() override {
    if (std::string_view(boot_testing::Env("RESET_KILL_RUN")).empty()) GTEST_SKIP() << "run by ResetKill";
    BootTest::SetUp();
    engine::Application::SetPersistentDataPath(boot_testing::Env("RESET_KILL_DIR"));
    engine::PlayerPrefs::Open(std::filesystem::path(boot_testing::Env("RESET_KILL_DIR")) / "prefs.sqlite");
  }
};

TEST_F(ResetKilledRun, DiesAtItsStep) {
  const std::string run = boot_testing::Env("RESET_KILL_RUN");
  const std::string step = boot_testing::Env("RESET_KILL_STEP");
  cloudsave::onResetStep = [step](std::string_view at) {
    if (at == step) ::kill(::getpid(), SIGKILL);
  };
  RunBoot();
  ASSERT_TRUE(record().finished) << record().error;
  app.RunFor(1.0);
  if (run == "reset") {
    if (DataUser::Instance()->GetNeedDeleteUserData()) {
      ASSERT_TRUE(cloudsave::DeleteUserData());
    }
  } else {
    std::ofstream(std::filesystem::path(boot_testing::Env("RESET_KILL_DIR")) / "crystals_before")
        << DataUser::Instance()->GetDataUser().crystal;
    if (cloudsave::ResetGiftOwed()) cloudsave::PayResetGift();
    ASSERT_TRUE(engine::PlayerPrefs::Save());
  }
  cloudsave::onResetStep = {};
}

class ResetKill : public ::testing::Test {
 protected:
  std::filesystem::path Prefs() const { return folder_.path() / "prefs.sqlite"; }
  void SeedOldSave() const {
    std::unique_ptr<engine::PrefsStore> store = engine::PrefsStore::Open(Prefs());
    store->SetString(DataUser::DataUserSaveName, kOldUser);
    store->SetString("DataGuideSave", R"({"guideId":[1,2],"isFinished":false})");
    ASSERT_TRUE(store->Flush());
  }
  std::string Stored(const char* key) const { return engine::PrefsStore::Open(Prefs())->GetString(key); }
  bool GiftOwed() const {
    cloudsave::SaveContainer container;
    std::string error;
    const auto file = folder_.path() / cloudsave::SaveContainer::kFileName;
    return cloudsave::SaveContainer::Read(file, container, &error) && container.compensate;
  }
  // The stored player record is the old save's, its reset owed.
  bool OldPlayer() const {
    const std::string text = Stored(DataUser::DataUserSaveName);
    if (text.empty()) return false;
    const auto user = engine::json::Json::parse(text);
    return user.value("coin", 0) == 4321 && user.value("needDeleteUserData", false);
  }
  int Crystals() const {
    return engine::json::Json::parse(Stored(DataUser::DataUserSaveName)).value("crystal", -1);
  }
  int CrystalsBefore() const {
    std::ifstream in(folder_.path() / "crystals_before");
    int n = -1;
    in >> n;
    return n;
  }
  // Runs `run` dying at `step` ("" for none); its exit status as waitpid gives it, or -1.
  int Run(const std::string& run, const std::string& step) const {
    return boot_testing::RunThisTest("ResetKilledRun.DiesAtItsStep", {{"RESET_KILL_RUN", run},
                                                                      {"RESET_KILL_STEP", step},
                                                                      {"RESET_KILL_DIR", folder_.path().string()}});
  }

  engine::testing::TempFolder folder_;
};

TEST_F(ResetKill, AKillAtAnyStepLeavesTheEraseWholeOrNotBegunAndPaysTheGiftOnce) {
  struct Case {
    const char* resetStep;
    bool erased;  // the kill comes after the erase reached the disk
    const char* giftStep;
  };
  for (const Case c : {Case{"noted", false, "paying"}, Case{"erased", true, "paid"}}) {
    SCOPED_TRACE(std::string("reset killed at ") + c.resetStep + ", gift killed at " + c.giftStep);
    std::filesystem::remove_all(folder_.path());
    std::filesystem::create_directories(folder_.path());
    SeedOldSave();

    ASSERT_TRUE(boot_testing::Killed(Run("reset", c.resetStep)));
    EXPECT_TRUE(GiftOwed()) << "the gift is owed before anything is erased";
    if (c.erased) {
      EXPECT_EQ(Stored(DataUser::DataUserSaveName), "");
      EXPECT_EQ(Stored("QuestDataSave"), "") << "the erase is whole";
    } else {
      EXPECT_TRUE(OldPlayer()) << "the erase has not begun: " << Stored(DataUser::DataUserSaveName);
      EXPECT_NE(Stored("QuestDataSave"), "");
    }
    // The next start finishes what is owed: a reset not begun runs again, one done starts a new player.
    ASSERT_TRUE(boot_testing::Passed(Run("reset", "")));
    EXPECT_FALSE(OldPlayer());
    EXPECT_TRUE(GiftOwed());

    ASSERT_TRUE(boot_testing::Killed(Run("gift", c.giftStep)));
    const int fresh = CrystalsBefore();  // the new player's, before the killed payment
    ASSERT_GE(fresh, 0);
    ASSERT_TRUE(boot_testing::Passed(Run("gift", "")));
    EXPECT_FALSE(GiftOwed()) << "paid, the entry is gone";
    const int after = Crystals();
    EXPECT_EQ(after, fresh + cloudsave::kResetGiftCrystals) << "paid exactly once, whether the kill kept it or not";
    ASSERT_TRUE(boot_testing::Passed(Run("gift", "")));
    EXPECT_EQ(Crystals(), after) << "paid once";
  }
}

}  // namespace
