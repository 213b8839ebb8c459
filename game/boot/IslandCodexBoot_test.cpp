// The island's codex page in the booted game on the shipped content, from a save holding an island record whose
// first building waits with its gift: the island's answers come from the records the boot loaded (the event
// energy too); the claim marks both codex records and the page's red point goes. The player stands on the island
// as entering it leaves the game's land (the island board itself is not drawn here). Pictures of the page in both
// shapes: screenshots/CodexIslandPage-<size>.png.
#include <gtest/gtest.h>

#include <string>

#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/testing/OffscreenShots.h"
#include "game/boot/testing/BootRun.h"
#include "game/boot/testing/MainScreenOnly.h"
#include "game/islands/land/DataEventLand.h"
#include "game/orders/DataCollection.h"
#include "game/orders/codexpanels/UICollectionLogic.h"
#include "game/panels/UIManager.h"
#include "game/panels/testing/PanelRun.h"
#include "game/ports/EventIsland.h"
#include "game/ports/Port.h"
#include "game/startup/GameManager.h"

namespace {

using Page = UICollectionLogic::Page;

constexpr const char* kIsland = "TutorialIsland_event";
// The first island building found, its gift waiting, in both codex records; 40 event energy of 75.
constexpr const char* kLandRecord =
    R"({"pieces":{},"areas":[],"objectIndex":0,"energy":75,"curEnergy":40,"energyTime":0,"offlineTime":0,)"
    R"("shipIndex":0,"shipList":{},"bigEnergyPackCount":0,"refreshADEnergyTime":0,)"
    R"("collections":[{"obid":"E1_A1","id":1010001,"isRewarded":false}],"isNewEvent":false})";
constexpr const char* kCodexRecord = R"({"landevent":[{"obid":"E1_A1","id":1010001,"isRewarded":false}]})";

class IslandCodexBoot : public BootTest, public ::testing::WithParamInterface<std::pair<int, int>> {
 protected:
  void SetUp() override {
    BootTest::SetUp();
    engine::PlayerPrefs::SetString(DataEventLand::kKey, kLandRecord);
    engine::PlayerPrefs::SetString(DataCollection::DataSaveName, kCodexRecord);
  }
  static bool Shown(engine::Transform* t, std::string_view path) {
    engine::Transform* child = t ? t->Find(path) : nullptr;
    return child && child->gameObject()->activeSelf();
  }
  engine::testing::OffscreenShots shots{GetParam().first, GetParam().second};
};

TEST_P(IslandCodexBoot, TheIslandsCodexPageClaimsItsGiftInBothRecordsAndItsRedPointGoes) {
  ASSERT_TRUE(shots.ready());
  EnterBoard();
  boot_testing::CloseAllButTheMainScreen(app);
  EventIsland& island = ports::Use<EventIsland>();
  EXPECT_EQ(island.EventEnergy(), 40) << "the resource bar's event energy reads the record";
  EXPECT_EQ(island.EventEnergyCapacity(), 75);
  GameManager::Instance()->SwapLand(kIsland);
  EXPECT_TRUE(island.CollectionNotReward()) << "the main screen's codex button shows its red point";

  auto* panel = static_cast<UICollectionLogic*>(UIManager::Instance()->OpenUI(ModuleEnum::UICollectionLogic, {false}));
  ASSERT_NE(panel, nullptr);
  app.RunFor(0.8);
  EXPECT_TRUE(Shown(panel->TabOf(Page::EventBuilding)->transform(), "RedPoint"));
  panels_testing::Tap(app, panel->TabOf(Page::EventBuilding)->gameObject());
  app.RunFor(1.0);
  engine::Transform* content = panel->ContentOf(Page::EventBuilding);
  ASSERT_NE(content, nullptr);
  ASSERT_GT(content->childCount(), 0);
  engine::Transform* grid = content->GetChild(0)->Find("GridList");
  ASSERT_NE(grid, nullptr);
  ASSERT_GT(grid->childCount(), 0);
  engine::Transform* first = grid->GetChild(0);
  ASSERT_TRUE(Shown(first, "Gift"));
  const std::string size = std::to_string(GetParam().first) + "x" + std::to_string(GetParam().second);
  EXPECT_TRUE(shots.Take("CodexIslandPage-" + size + ".png"));

  panels_testing::Tap(app, first->Find("Gift")->gameObject());
  app.RunFor(0.5);
  EXPECT_EQ(island.IslandCollectionClaimed("E1_A1"), true);
  EXPECT_TRUE(DataCollection::Instance()->GetLandCollection("E1_A1")->isRewarded);
  EXPECT_NE(engine::PlayerPrefs::GetString(DataEventLand::kKey).find(R"("obid":"E1_A1","id":1010001,"isRewarded":true)"),
            std::string::npos);
  EXPECT_FALSE(Shown(panel->TabOf(Page::EventBuilding)->transform(), "RedPoint"));
  EXPECT_FALSE(island.CollectionNotReward());
  GameManager::Instance()->SwapLand("Main");
}

INSTANTIATE_TEST_SUITE_P(PortraitAndLandscape, IslandCodexBoot,
                         ::testing::Values(std::pair{1080, 1920}, std::pair{1920, 1080}));

}  // namespace
