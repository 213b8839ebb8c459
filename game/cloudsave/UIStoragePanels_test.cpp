// The comparison and the confirmation over the panel framework: what the cards show, the save level they take,
// the pictures of each side, and where each button leads.
#include "game/cloudsave/UIStoragePanels.h"

#include <gtest/gtest.h>

#include <any>
#include <map>
#include <string>

#include "engine/localization/LocalizationManager.h"
#include "engine/ui/Text.h"
#include "game/cloudsave/CloudSavePorts.h"
#include "game/cloudsave/DataStorage.h"
#include "game/economy/DataUser.h"
#include "game/economy/LevelManager.h"
#include "game/economy/testing/EconomyRun.h"
#include "game/panels/ModuleEnum.h"
#include "game/panels/PanelPorts.h"
#include "game/panels/SpritesManager.h"
#include "game/panels/testing/PanelRun.h"

namespace {

// Does the registration in a constructor, so the fixture can order it by member position.
struct PanelsRegistered {
  PanelsRegistered() { cloudsave::RegisterPanels(); }
};

class StoragePanels : public ::testing::Test {
 public:
  // The body runs after the members are built, so the registration and the PanelRun already exist
  // when the ports go in. The three figures differ from the cloud values in the first comparison
  // below, so a card filled from the wrong source would fail its checks.
  StoragePanels() {
    panels::InstallPorts();
    cloudsave::InstallPorts();
    SpritesManager::Instance()->Init();
    engine::LocalizationManager::SetTableLoader(
        [](std::string_view name) { return economy_testing::ContentTable(name); });
    LevelManager::Instance()->LoadFrom(economy_testing::ContentTable(LevelManager::kTableName));
    DataUserSave& user = DataUser::Instance()->GetDataUser();
    user.coin = 321;
    user.crystal = 12;
    user.exp = 0;
  }
  std::string TextAt(UIBase* panel, const char* path) {
    engine::Transform* t = panel->transform()->Find(path);
    auto* text = t ? t->gameObject()->GetComponent<engine::Text>() : nullptr;
    return text ? text->text() : "<none>";
  }
  // Opens the panel through the manager and steps one frame, so the cards are filled before a test
  // reads them. When the manager opens nothing the result is null, because dynamic_cast of a null
  // pointer is null.
  UIStorageDiffLogic* Compare(std::map<std::string, std::string> data) {
    auto* panel = dynamic_cast<UIStorageDiffLogic*>(
        run.manager->OpenUI(ModuleEnum::UIStorageDiffLogic, {std::any(std::move(data))}));
    run.app.Step();
    return panel;
  }

  // Members are built in declaration order, so this has to stay above run: the panel classes must
  // be registered before the panel manager starts.
  PanelsRegistered registered;
  PanelRun run;
};

TEST_F(StoragePanels, TheComparisonShowsBothCardsAndTakesTheCloudLevelOnlyWhenItReads) {
  // Starting from 4 makes the later 9 proof that opening the comparison took the cloud level,
  // since no button is tapped in this test.
  DataUser::Instance()->SetSaveLevel(4);
  UIStorageDiffLogic* panel = Compare({{"coin", "900"}, {"crystal", "5"}, {"exp", "77"}, {"level", "9"}});
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(TextAt(panel, "Panel/Local/coin/Text"), "321");
  EXPECT_EQ(TextAt(panel, "Panel/Local/crystal/Text"), "12");
  EXPECT_EQ(TextAt(panel, "Panel/Local/Level/Level"), std::to_string(DataUser::Instance()->GetCurLevel()));
  EXPECT_EQ(TextAt(panel, "Panel/Remote/coin/Text"), "900");
  EXPECT_EQ(TextAt(panel, "Panel/Remote/exp/Text"), "77");
  EXPECT_EQ(TextAt(panel, "Panel/Remote/Level/Level"), "9");
  EXPECT_EQ(DataUser::Instance()->GetSaveLevel(), 9);
  // Every figure stands beside the word that names it, on both cards.
  for (const char* card : {"Panel/Local/", "Panel/Remote/"}) {
    SCOPED_TRACE(card);
    EXPECT_EQ(TextAt(panel, (std::string(card) + "Level/Label").c_str()), "Level");
    EXPECT_EQ(TextAt(panel, (std::string(card) + "exp/Label").c_str()), "Experience");
    EXPECT_EQ(TextAt(panel, (std::string(card) + "coin/Label").c_str()), "Coins");
    EXPECT_EQ(TextAt(panel, (std::string(card) + "crystal/Label").c_str()), "Crystals");
  }
  EXPECT_EQ(Compare({{"coin", "1"}}), nullptr) << "opening it again shows no second panel";
  // The panel has to be closed, and given a second to go, because a request while it is open
  // returns null, as just checked.
  run.manager->CloseUI(ModuleEnum::UIStorageDiffLogic);
  run.app.Step(1.0f);

  panel = Compare({{"coin", "900"}, {"level", "nine"}});
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(TextAt(panel, "Panel/Remote/Level/Level"), "nine") << "as it is";
  EXPECT_EQ(DataUser::Instance()->GetSaveLevel(), 9) << "a level that does not read changes nothing";
  run.manager->CloseUI(ModuleEnum::UIStorageDiffLogic);
  run.app.Step(1.0f);
  panel = Compare({{"coin", "900"}});
  EXPECT_EQ(TextAt(panel, "Panel/Remote/Level/Level"), "");
  EXPECT_EQ(DataUser::Instance()->GetSaveLevel(), 9);
}

TEST_F(StoragePanels, EachSideOpensTheConfirmationWithItsPicturesAndCancelGoesBack) {
  UIStorageDiffLogic* diff = Compare({{"level", "9"}});
  ASSERT_NE(diff, nullptr);
  for (const char* side : {"local", "remote"}) {
    SCOPED_TRACE(side);
    run.Tap(std::string(side) == "local" ? diff->m_LocalBtn->gameObject() : diff->m_RemoteBtn->gameObject());
    run.app.Step();
    auto* confirm = dynamic_cast<UIStorageConfirmLogic*>(run.manager->GetOpenedUI(ModuleEnum::UIStorageConfirmLogic));
    ASSERT_NE(confirm, nullptr);
    EXPECT_EQ(confirm->source, side);
    auto phone = SpritesManager::Instance()->GetSpriteById(UIStorageConfirmLogic::kPhonePicture);
    auto cloud = SpritesManager::Instance()->GetSpriteById(UIStorageConfirmLogic::kCloudPicture);
    ASSERT_NE(phone, nullptr);
    ASSERT_NE(cloud, nullptr);
    // The chosen side is expected on the left, so for "remote" both expectations swap.
    const bool local = std::string(side) == "local";
    EXPECT_EQ(confirm->m_left->sprite(), local ? phone : cloud);
    EXPECT_EQ(confirm->m_right->sprite(), local ? cloud : phone);
    // Taken before the cancel and compared after it, so the check works whichever value the flag
    // starts with. The second round also relies on the comparison surviving the first cancel,
    // because it taps a button of the same diff.
    const bool owed = DataStorage::Instance()->GetWaitingResumeStorage();
    run.Tap(confirm->m_CancelBtn->gameObject());
    run.app.Step(1.0f);
    EXPECT_EQ(run.manager->GetOpenedUI(ModuleEnum::UIStorageConfirmLogic), nullptr);
    EXPECT_EQ(run.manager->GetOpenedUI(ModuleEnum::UIStorageDiffLogic), diff) << "the comparison stays";
    EXPECT_EQ(DataStorage::Instance()->GetWaitingResumeStorage(), owed) << "nothing changed";
  }
}

TEST_F(StoragePanels, OverrideClosesTheConfirmationTheComparisonAndThePrompt) {
  // Set to true first, so the false checked at the end shows a change made by the override and not
  // a starting value.
  DataStorage::Instance()->SetWaitingResumeStorage(true, false);
  UIStorageDiffLogic* diff = Compare({{"level", "9"}});
  ASSERT_NE(diff, nullptr);
  run.Tap(diff->m_LocalBtn->gameObject());
  run.app.Step();
  auto* confirm = dynamic_cast<UIStorageConfirmLogic*>(run.manager->GetOpenedUI(ModuleEnum::UIStorageConfirmLogic));
  ASSERT_NE(confirm, nullptr);
  run.Tap(confirm->m_OverrideBtn->gameObject());
  run.app.Step(1.0f);
  EXPECT_EQ(run.manager->GetOpenedUI(ModuleEnum::UIStorageConfirmLogic), nullptr);
  EXPECT_EQ(run.manager->GetOpenedUI(ModuleEnum::UIStorageDiffLogic), nullptr);
  EXPECT_FALSE(DataStorage::Instance()->GetWaitingResumeStorage()) << "\"local\" settles the owed decision";
}

}  // namespace
