// The fireflies in the booted game on the shipped content: a player at level 6 past the tutorial gets a plant
// wave a minute after the board, and a tapped firefly becomes a level-1 plant on a free tile; an ad reward of three
// pieces with one free tile leaves one piece and a ship of two; a wave with no plant to carry counts none and waits
// for the next; a closed ad panel leaves the same offer on its firefly; island fireflies carry the default drop
// while the island's codex holds none of their pieces; a damaged firefly record is set aside and the boot goes on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/board/DataMap.h"
#include "game/board/PieceManager.h"
#include "game/board/UIControl.h"
#include "game/board/UIGrass.h"
#include "game/board/UIMap.h"
#include "game/boot/testing/BootRun.h"
#include "game/economy/LevelManager.h"
#include "game/economy/testing/EconomyRun.h"
#include "game/events/DataFirefly.h"
#include "game/events/FireflyManager.h"
#include "game/events/UIFireflySprite.h"
#include "game/events/panels/UIFireflyAd.h"
#include "game/panels/ModuleEnum.h"
#include "game/panels/UIManager.h"
#include "game/pieceviews/BoardReads.h"
#include "game/startup/GameManager.h"
#include "game/startup/TimerManager.h"

namespace {

// Each test stores its player records first, boots with EnterBoard and steps game time with
// RunFor. Fireflies() reads what flies from the scene's canvas while Manager() gives the manager's
// own records, so the tests can hold the two against each other. Records have to be stored before
// EnterBoard, since the boot reads them.
class FireflyBoot : public BootTest {
 protected:
  // The player record at the start of `level`, stored before the boot reads it.
  void SeedLevel(int level) {
    // The boot has not run yet at this point, so the level table is loaded by hand before the
    // level's experience is looked up.
    LevelManager::Instance()->LoadFrom(economy_testing::ContentTable(LevelManager::kTableName));
    const int exp = economy_testing::FirstExpOf(level);
    // The record holds experience and no level; the booted game works the level out from it, which
    // the level-6 test asserts before relying on it.
    engine::PlayerPrefs::SetString("DataUserSave", R"({"version": 8, "exp": )" + std::to_string(exp) + "}");
  }
  // Looks at direct children of the game canvas only. Without a canvas the loop does not run and
  // the list is empty. The pointers belong to the scene, so read them again after time has run.
  static std::vector<UIFireflySprite*> Fireflies(const std::string& obid = {}) {
    std::vector<UIFireflySprite*> out;
    engine::Transform* canvas = pieceviews::GameCanvas();
    for (int i = 0; canvas && i < canvas->childCount(); ++i) {
      engine::GameObject* go = canvas->GetChild(i)->gameObject();
      auto* s = go->GetComponent<UIFireflySprite>();
      // A sprite that has ended may still hang on the canvas for a while, so it is left out along
      // with hidden ones. An empty obid matches every firefly.
      if (s && go->activeSelf() && !s->ended() && (obid.empty() || s->obid == obid)) out.push_back(s);
    }
    return out;
  }
  // Counts 0 when the board has no map.
  static int Pieces(const std::string& obid) {
    UIMap* map = BoardScene::Get().map.get();
    return map ? static_cast<int>(map->GetAllPiecesByObid(obid).size()) : 0;
  }
  static FireflyManager& Manager() { return *FireflyManager::Instance(); }
  // The timer's presence means a main-island wave is still due, whether or not fireflies are
  // flying.
  static bool TimerManagerHasMainWave() { return TimerManager::IsExist(Manager().timerIdMainLand); }
};

TEST_F(FireflyBoot, AtLevelSixAPlantWaveFliesAMinuteAfterTheBoardAndATappedFireflyBecomesALevelOnePlant) {
  SeedLevel(6);
  EnterBoard();
  ASSERT_EQ(LevelManager::Instance()->GetUserLevel(), 6);
  EXPECT_TRUE(Fireflies().empty());
  // The two runs add up to 60 seconds: nothing at 55, the wave by 60.
  app.RunFor(55);
  EXPECT_TRUE(Fireflies().empty()) << "not before the minute";
  app.RunFor(5);
  const std::vector<UIFireflySprite*> wave = Fireflies();
  ASSERT_FALSE(wave.empty());
  const FireflyObject* row = Manager().GetFireflyObject(firefly::kMain);
  ASSERT_NE(row, nullptr);
  // The size of a wave is only bounded here, so the later checks count from wave.size() and not
  // from a fixed number.
  EXPECT_LE(static_cast<int>(wave.size()), row->AmountProduction.Max);
  EXPECT_EQ(Manager().fireflyData[firefly::kMain].curFireFlyCount, static_cast<int>(wave.size()));

  const std::string plant = wave.front()->obid;
  EXPECT_TRUE(plant == "PR_A1" || plant == "PR_B1") << plant;
  // Either plant may come, so the count is taken for the one this firefly carries, and before End
  // pays it out.
  const int before = Pieces(plant);
  // End(true) is called directly instead of sending a click; the second that follows gives the
  // piece time to land.
  wave.front()->End(true);
  app.RunFor(1);
  EXPECT_EQ(Pieces(plant), before + 1);
  EXPECT_EQ(DataFirefly::Instance()->GetData().curMaxLimit, 1) << "the tap counts toward the day";
  // A wave of three leaves two after the tap. The vector still holds the size from before it.
  EXPECT_EQ(Manager().fireflyData[firefly::kMain].curFireFlyCount, static_cast<int>(wave.size()) - 1);
  // The search is case-sensitive: a logged line with "firefly" in lower case fails the test.
  for (const std::string& line : logged) EXPECT_EQ(line.find("firefly"), std::string::npos) << line;
}

TEST_F(FireflyBoot, BelowLevelSixTheBoardGetsNoWave) {
  SeedLevel(5);
  EnterBoard();
  // Five seconds past the minute at which level 6 gets its wave.
  app.RunFor(65);
  EXPECT_TRUE(Fireflies().empty());
  // No timer either, so the wave is not merely late.
  EXPECT_FALSE(TimerManagerHasMainWave());
}

TEST_F(FireflyBoot, AnAdRewardOfThreePiecesWithOneFreeTileLeavesOnePieceAndALootShipOfTwo) {
  SeedLevel(6);
  EnterBoard();
  UIMap* map = BoardScene::Get().map.get();
  ASSERT_NE(map, nullptr);
  std::vector<UIGrass*> free = map->FindAllEmptyGrass();
  // With two free tiles or more, the locking below takes at least one away and leaves free[0] as
  // the only place to land.
  ASSERT_GE(free.size(), 2u);
  for (size_t i = 1; i < free.size(); ++i) free[i]->SetLocked(true);
  // Confirms that locked tiles no longer count as empty, which the split of the reward depends on.
  ASSERT_EQ(map->GetEmptyGrassCount(), 1);
  Manager().TestAdSprite();
  const std::vector<UIFireflySprite*> ads = Fireflies(firefly::kAdPiece);
  ASSERT_FALSE(ads.empty());
  const size_t shipsBefore = DataShip::Instance()->GetShipList().size();
  const int before = Pieces("Soft2");
  // The drop is overwritten so the sum is known: three pieces, one for the free tile and two for
  // the ship.
  ads.front()->dropObject.Currency = "Soft2";
  ads.front()->dropObject.Amount = 3;
  ads.front()->End(true);
  app.RunFor(1);
  EXPECT_EQ(Pieces("Soft2"), before + 1) << "one piece on the one free tile";
  const std::vector<DataShip::ShipData*> ships = DataShip::Instance()->GetShipList();
  ASSERT_EQ(ships.size(), shipsBefore + 1);
  // The new ship is expected at the end of the list.
  EXPECT_EQ(ships.back()->loots.at("Soft2"), 2) << "the rest aboard a loot ship";
  for (size_t i = 1; i < free.size(); ++i) free[i]->SetLocked(false);
}

TEST_F(FireflyBoot, APlantWaveWithNoPlantToCarryCountsNoneAndWaitsForTheNextAsAnEndedWave) {
  SeedLevel(6);
  EnterBoard();
  PieceManager::Instance()->UpdateLevelLootWeight(0);  // no plant in the loot weights
  // Checks the setup itself: with a plant still on offer, the empty wave below would prove
  // nothing.
  ASSERT_FALSE(Manager().GetPlant().has_value());
  // Starts the wave directly, without the minute's wait.
  Manager().CreatetFirefly();
  EXPECT_TRUE(Fireflies().empty());
  EXPECT_EQ(Manager().fireflyData[firefly::kMain].curFireFlyCount, 0);
  EXPECT_TRUE(TimerManagerHasMainWave()) << "the next wave is due";
}

TEST_F(FireflyBoot, AClosedAdPanelLeavesTheSameOfferOnItsFireflyAndTheFireflyFliesOn) {
  SeedLevel(6);
  EnterBoard();
  Manager().TestAdSprite();
  std::vector<UIFireflySprite*> ads = Fireflies(firefly::kAdPiece);
  ASSERT_FALSE(ads.empty());
  UIFireflySprite* ad = ads.front();
  engine::PointerEventData e(nullptr);
  ad->OnPointerClick(e);
  // The cast gives null both when no panel is open and when it is of another type, so the assert
  // covers both.
  auto* panel = dynamic_cast<UIFireflyAdLogic*>(UIManager::Instance()->GetOpenedUI(ModuleEnum::UIFireflyAdLogic));
  ASSERT_NE(panel, nullptr);
  ASSERT_EQ(panel->rewardObjects.size(), 3u);
  EXPECT_FALSE(ad->isMove) << "held while its offer is open";
  std::vector<std::string> first;
  for (const FireflyAdRewardObject& r : panel->rewardObjects) first.push_back(r.Reward.Currency);
  // Index 1 is the second of the three offers; a "{0}" left in it would be an unfilled
  // placeholder.
  EXPECT_EQ(first[1].find("{0}"), std::string::npos) << "group 2 filled from the board: " << first[1];
  panel->OnClose();
  app.RunFor(1);
  EXPECT_TRUE(ad->isMove) << "closed without a video: it flies on";
  EXPECT_FALSE(ad->ended());
  ad->OnPointerClick(e);
  // The panel is looked up afresh, since the pointer from the first opening may not outlive its
  // closing.
  panel = dynamic_cast<UIFireflyAdLogic*>(UIManager::Instance()->GetOpenedUI(ModuleEnum::UIFireflyAdLogic));
  ASSERT_NE(panel, nullptr);
  std::vector<std::string> again;
  for (const FireflyAdRewardObject& r : panel->rewardObjects) again.push_back(r.Reward.Currency);
  // Compares the three currencies in order; the amounts are not compared.
  EXPECT_EQ(again, first);
  panel->OnClose();
  app.RunFor(1);
}

TEST_F(FireflyBoot, IslandFirefliesCarryTheDefaultDropWhileTheIslandsCodexHoldsNoneOfTheirPieces) {
  SeedLevel(6);
  EnterBoard();
  EXPECT_EQ(Manager().GetDropPiece(), "") << "no drop off the islands";
  GameManager* game = GameManager::Instance();
  // Only the land's name changes, the board stays as it is. Both values are read under that name,
  // and it is set back before the checks.
  game->currentLandName = "TutorialIsland_event";
  const std::string drop = Manager().GetDropPiece();
  const std::string fallback = game->GetCurrentActivityModel().MagicSpiritDropDefault;
  game->currentLandName = "Main";
  // Two empty strings would also be equal, so the fallback has to be shown to hold something.
  EXPECT_FALSE(fallback.empty());
  EXPECT_EQ(drop, fallback);
}

TEST_F(FireflyBoot, ADamagedFireflyRecordIsSetAsideWithItsErrorAndTheBootGoesOn) {
  // The JSON breaks off inside its array and cannot be parsed. It is stored under the record's own
  // name before the boot reads it.
  engine::PlayerPrefs::SetString(DataFirefly::SaveName, "{\"fireflyList\": [");
  EnterBoard();
  EXPECT_TRUE(Logged(DataFirefly::SaveName));
  // A count of 0 shows that the game goes on with a fresh record.
  EXPECT_EQ(DataFirefly::Instance()->GetData().curMaxLimit, 0);
}

}  // namespace
