// A game killed (SIGKILL) while a reward panel pays, or right after its payout reached the disk, then started
// again and the panel closed once more (as the next start offers what is still owed): the lost videos' energy and
// a gift are each paid exactly once, their credit and their mark saved together or not at all. The killed and the
// restarted runs are this test program again, booting the shipped content on the test's data folder.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <any>
#include <ctime>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/testing/TempFolder.h"
#include "engine/json/JsonRecord.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/boot/testing/BootRun.h"
#include "game/boot/testing/KilledRun.h"
#include "game/cloudsave/CompensationGifts.h"
#include "game/cloudsave/DataCompensation.h"
#include "game/economy/DataUser.h"
#include "game/economy/DataUserSave.h"
#include "game/panels/ModuleEnum.h"
#include "game/panels/UIManager.h"

namespace {

constexpr int kCoins = 500, kEnergy = 40;
constexpr const char* kGiftId = "kill-gift";

std::vector<cloudsave::CompensationObject> Gift() {
  cloudsave::CompensationObject gift;
  gift.UniqueID = kGiftId;
  gift.items.push_back({"coin", 100});
  return {gift};
}

// The run killed, or the run after it: boots on the folder it is given, waits for the panel of its kind (the lost
// videos' panel the start queues, or a gift panel opened as the checks open one) and closes it. Killed "during"
// the payout, before it reaches the disk; "after" it is on the disk; "again" ends normally.
class PayoutKilledRun : public BootTest {
 protected:
  void SetUp() override {
    if (std::string_view(boot_testing::Env("PAYOUT_KILL_STEP")).empty()) GTEST_SKIP() << "run by PayoutKill";
    BootTest::SetUp();
    engine::Application::SetPersistentDataPath(boot_testing::Env("PAYOUT_KILL_DIR"));
    engine::PlayerPrefs::Open(std::filesystem::path(boot_testing::Env("PAYOUT_KILL_DIR")) / "prefs.sqlite");
  }
};

TEST_F(PayoutKilledRun, DiesAtItsStep) {
  const std::string step = boot_testing::Env("PAYOUT_KILL_STEP");
  const bool gift = std::string_view(boot_testing::Env("PAYOUT_KILL_PANEL")) == "gift";
  const ModuleEnum module = gift ? ModuleEnum::UICompensationLogic : ModuleEnum::UISurveySuccessLogic;
  EnterBoard();
  UIManager* panels = UIManager::Instance();
  if (gift) panels->OpenUI(module, {std::any(Gift()), std::any(false)});
  // The start's story panels come first: each is put away until the panel to close opens.
  for (double t = 0; t < 10 && !panels->GetOpenedUI(module); t += 0.25) {
    std::vector<ModuleEnum> before;
    for (const UIObject& o : panels->uiList)
      if (o.moduleEnum != ModuleEnum::UIFrameLogic && o.moduleEnum != module) before.push_back(o.moduleEnum);
    for (ModuleEnum m : before) panels->CloseUI(m);
    app.RunFor(0.25);
  }
  if (!panels->GetOpenedUI(module)) {
    ASSERT_EQ(step, "again") << "the panel to close did not open";
    return;  // nothing owed any more: the start offers nothing
  }
  app.RunFor(1.0);
  {
    engine::PlayerPrefs::SavedTogether before;  // what the close writes waits for this hold's end
    panels->CloseUI(module);
    if (step == "during") ::kill(::getpid(), SIGKILL);
  }
  engine::PlayerPrefs::store().WaitForBackground();
  ASSERT_TRUE(engine::PlayerPrefs::Save());
  if (step == "after") ::kill(::getpid(), SIGKILL);
  app.RunFor(2.0);
  ASSERT_TRUE(engine::PlayerPrefs::Save());
}

struct Outcome {
  int coin = 0, energy = 0;
  size_t lostVideos = 0;
  bool claimed = false;
};

class PayoutKill : public ::testing::Test {
 protected:
  void Seed(bool lostVideos) {
    std::unique_ptr<engine::PrefsStore> store = engine::PrefsStore::Open(folder_.path() / "prefs.sqlite");
    DataUserSave user;
    user.version = 8;
    user.firstLoginTime = user.lastLoginTime = user.resetDataTime = static_cast<int>(std::time(nullptr));
    user.coin = kCoins;
    user.curEnergy = kEnergy;
    if (lostVideos) user.crashVideoRewards = {1, 1};
    store->SetString(DataUser::DataUserSaveName, engine::json::ToText(user));
    store->SetString("DataGuideSave", R"({"guideId":[],"isFinished":true})");
    ASSERT_TRUE(store->Flush());
  }
  Outcome Read() const {
    std::unique_ptr<engine::PrefsStore> store = engine::PrefsStore::Open(folder_.path() / "prefs.sqlite");
    Outcome o;
    const auto user = engine::json::Json::parse(store->GetString(DataUser::DataUserSaveName));
    o.coin = user.value("coin", 0);
    o.energy = user.value("curEnergy", 0);
    o.lostVideos = user.value("crashVideoRewards", engine::json::Json::array()).size();
    o.claimed = store->GetString("DataCompensationSave").find(kGiftId) != std::string::npos;
    return o;
  }
  // Runs the game for `step`; its exit status as waitpid gives it, or -1.
  int Run(const std::string& panel, const std::string& step) const {
    return boot_testing::RunThisTest("PayoutKilledRun.DiesAtItsStep", {{"PAYOUT_KILL_STEP", step},
                                                                       {"PAYOUT_KILL_PANEL", panel},
                                                                       {"PAYOUT_KILL_DIR", folder_.path().string()}});
  }

  engine::testing::TempFolder folder_;
};

TEST_F(PayoutKill, AKillDuringOrAfterAPayoutLeavesItPaidOnceOrNotAtAllAndTheNextStartPaysWhatIsOwed) {
  struct Case {
    const char* panel;
    const char* step;
    bool paidWhenKilled;
  };
  for (const Case c : {Case{"videos", "during", false}, Case{"videos", "after", true}, Case{"gift", "during", false},
                       Case{"gift", "after", true}}) {
    SCOPED_TRACE(std::string(c.panel) + " killed " + c.step);
    std::filesystem::remove_all(folder_.path());
    std::filesystem::create_directories(folder_.path());
    const bool gift = std::string_view(c.panel) == "gift";
    Seed(!gift);
    ASSERT_TRUE(boot_testing::Killed(Run(c.panel, c.step)));
    Outcome o = Read();
    if (gift) {
      EXPECT_EQ(o.claimed, c.paidWhenKilled);
      EXPECT_EQ(o.coin, kCoins + (o.claimed ? 100 : 0)) << "the credit goes with its claim";
    } else {
      EXPECT_EQ(o.lostVideos == 0, c.paidWhenKilled);
      EXPECT_EQ(o.energy, kEnergy + (o.lostVideos == 0 ? 100 : 0)) << "the credit goes with the list's clearing";
    }

    ASSERT_TRUE(boot_testing::Passed(Run(c.panel, "again")));
    o = Read();
    if (gift) {
      EXPECT_TRUE(o.claimed);
      EXPECT_EQ(o.coin, kCoins + 100) << "paid once";
    } else {
      EXPECT_EQ(o.lostVideos, 0u);
      EXPECT_EQ(o.energy, kEnergy + 100) << "paid once";
    }
  }
}

}  // namespace
