// The data reset and its make-good gift over the real preference store and save container: the erase is whole,
// the gift owed survives it and the restart is asked with saves held; the gift pays once, also after a start that
// ended between its payment and the clearing of its entry; and the two notices' layouts and buttons.
#include "game/cloudsave/DataReset.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/platform/Platform.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/cloudsave/CloudSavePorts.h"
#include "game/cloudsave/SaveContainer.h"
#include "game/cloudsave/UIResetDataTip.h"
#include "game/economy/DataUser.h"
#include "game/economy/EconomyPorts.h"
#include "game/economy/testing/EconomyRun.h"
#include "game/foundation/GameSaveData.h"
#include "game/panels/testing/PanelRun.h"

namespace {

// Reads the container back from its file, so a test sees what was written and not its own object.
// A read that fails marks the running test as failed, and the caller still gets a container to
// compare.
cloudsave::SaveContainer StoredContainer() {
  cloudsave::SaveContainer container;
  std::string error;
  EXPECT_TRUE(cloudsave::SaveContainer::Read(cloudsave::SaveContainer::DefaultPath(), container, &error)) << error;
  return container;
}

class DataReset : public ::testing::Test {
 public:
  // The member `run` is built before this body, so the ports and the player record's Init find it
  // in place. The player record is loaded here because the tests read its crystals and energy, or
  // save it, straight away.
  DataReset() {
    economy::InstallPorts();
    cloudsave::InstallPorts();
    DataUser::Instance()->Init();
  }
  economy_testing::EconomyRun run;
};

TEST_F(DataReset, TheEraseIsWholeTheGiftOwedSurvivesItAndTheRestartComesWithSavesHeld) {
  cloudsave::SaveContainer container;
  // DeleteUserData touches the container only through a read, a change of `compensate` and a write
  // back, so an entry under a key the game does not know has to come out unchanged.
  container.entries["UnknownRecordSave"] = "{}";
  std::string error;
  ASSERT_TRUE(container.Write(cloudsave::SaveContainer::DefaultPath(), &error)) << error;
  // A stand-alone file beside the preferences: DeleteAll does not reach it, so the reset has to
  // remove it by its path.
  std::ofstream(cloudsave::SaveContainer::BackupPath()) << "{}";
  for (const char* key : {"DataStorageSave", "ForceUpdateData", "QuestDataSave"}) engine::PlayerPrefs::SetString(key, "x");
  engine::PlayerPrefs::Save();

  ASSERT_TRUE(cloudsave::DeleteUserData(&error)) << error;
  // The first three keys were written above. The player record's key joins them because a record
  // left there would bring the old game back at the next start.
  for (const char* key : {"DataStorageSave", "ForceUpdateData", "QuestDataSave", DataUser::DataUserSaveName})
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(key)) << key;
  const cloudsave::SaveContainer after = StoredContainer();
  EXPECT_TRUE(after.compensate);
  EXPECT_EQ(after.entries.count("UnknownRecordSave"), 1u) << "the container file is not the erase's";
  EXPECT_FALSE(std::filesystem::exists(cloudsave::SaveContainer::BackupPath()));
  EXPECT_TRUE(engine::Platform::restartRequested());
  // Saves the player record still in memory, as a late caller might between the erase and the
  // restart. HoldSaves has already run, so the key just erased has to stay absent.
  DataUser::Instance()->Save();
  EXPECT_FALSE(engine::PlayerPrefs::HasKey(DataUser::DataUserSaveName)) << "the old record cannot save itself back";

  run.Restart();
  economy::InstallPorts();
  // The erase left no paid mark, so the answer comes straight from the container's `compensate`,
  // which is read from its file again.
  EXPECT_TRUE(cloudsave::ResetGiftOwed()) << "owed across the restart";
}

TEST_F(DataReset, TheGiftPaysOnceEvenAfterAStartThatEndedBeforeClearingItsEntry) {
  cloudsave::SaveContainer container;
  container.compensate = true;
  std::string error;
  ASSERT_TRUE(container.Write(cloudsave::SaveContainer::DefaultPath(), &error)) << error;
  // The balances are taken before the payment, so the checks are on differences, +100 crystals and
  // +300 energy, and do not depend on what a new record starts with.
  const int crystals = DataUser::Instance()->GetDataUser().crystal;
  const int energy = DataUser::Instance()->GetDataUser().curEnergy;
  ASSERT_TRUE(cloudsave::ResetGiftOwed());
  cloudsave::PayResetGift();
  EXPECT_EQ(DataUser::Instance()->GetDataUser().crystal, crystals + cloudsave::kResetGiftCrystals);
  EXPECT_EQ(DataUser::Instance()->GetDataUser().curEnergy, energy + cloudsave::kResetGiftEnergy);
  // Both halves have to be gone: an entry left alone would owe the gift again, and a mark left
  // alone would be taken as proof of payment for a later gift.
  EXPECT_FALSE(StoredContainer().compensate);
  EXPECT_FALSE(engine::PlayerPrefs::HasKey(cloudsave::kResetGiftPaidKey));
  // With `compensate` false and no mark, ResetGiftOwed answers false and PayResetGift returns
  // before it credits anything.
  cloudsave::PayResetGift();
  EXPECT_EQ(DataUser::Instance()->GetDataUser().crystal, crystals + cloudsave::kResetGiftCrystals) << "once";

  // A start that died after the payment's flush, before the entry was cleared: the next only clears it.
  container.compensate = true;
  ASSERT_TRUE(container.Write(cloudsave::SaveContainer::DefaultPath(), &error)) << error;
  engine::PlayerPrefs::SetInt(cloudsave::kResetGiftPaidKey, 1);
  engine::PlayerPrefs::Save();
  // The mark is found, so the call clears the container's entry first and the mark second, then
  // answers false. The other order would leave, after a crash between the two, an entry without
  // its mark, and the gift would be paid again.
  EXPECT_FALSE(cloudsave::ResetGiftOwed());
  EXPECT_FALSE(StoredContainer().compensate);
  EXPECT_FALSE(engine::PlayerPrefs::HasKey(cloudsave::kResetGiftPaidKey));
  // The total stays at the starting crystals plus 100, not plus 200: the second debt was settled
  // by its mark alone.
  cloudsave::PayResetGift();
  EXPECT_EQ(DataUser::Instance()->GetDataUser().crystal, crystals + cloudsave::kResetGiftCrystals);
}

// Registers the panels from a constructor, so that a fixture can place the registration among its
// members.
struct ResetTipRegistered {
  ResetTipRegistered() { cloudsave::RegisterPanels(); }
};

class ResetNotice : public ::testing::Test {
 public:
  // Members are built in the order they are declared, so the panels are registered before PanelRun
  // is constructed. Keep this one first.
  ResetTipRegistered registered;
  PanelRun panels;
};

// One pass for each message type: the reset notice hides the reward group, the reward notice shows
// it, and the text sits at a different height in each.
TEST_F(ResetNotice, EachNoticeHasItsLayoutAndOnlyItsOkButtonRunsItsCallback) {
  struct Case {
    UIResetDataTipLogic::MessageType type;
    bool group;
    float y;
  } cases[] = {{UIResetDataTipLogic::MessageType::Reset, false, UIResetDataTipLogic::kResetTextY},
               {UIResetDataTipLogic::MessageType::Reward, true, UIResetDataTipLogic::kRewardTextY}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.group ? "reward" : "reset");
    // Starts at 0 in each pass: the tap on OK takes it to 1, and the tap on the second notice's
    // mask must leave it at 1. Both callbacks hold it by reference, so both notices are finished
    // with inside the pass.
    int ran = 0;
    UIResetDataTipLogic* tip = UIResetDataTipLogic::Create("the notice", c.type, [&ran] { ++ran; });
    ASSERT_NE(tip, nullptr);
    panels.app.Step();
    EXPECT_EQ(tip->m_TaskReward->gameObject()->activeSelf(), c.group);
    EXPECT_FLOAT_EQ(tip->m_Content->transform()->localPosition().y, c.y);
    EXPECT_EQ(tip->m_Content->text(), "the notice");
    panels.Tap(tip->m_OKBtn->gameObject());
    panels.app.Step(1.0f);
    EXPECT_EQ(ran, 1);

    // A second notice, since the first was used up by its OK button; the old pointer is not
    // touched again.
    tip = UIResetDataTipLogic::Create("again", c.type, [&ran] { ++ran; });
    panels.app.Step();
    panels.Tap(tip->transform()->Find("Mask")->gameObject());
    panels.app.Step(1.0f);
    EXPECT_EQ(ran, 1) << "the mask closes it without the callback";
  }
}

}  // namespace
