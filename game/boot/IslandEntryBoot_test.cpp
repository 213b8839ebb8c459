// Entering the tutorial event island in the booted game under the manual clock: the island's scene loads once in
// place of the main board, the board starts with its fog, a new event's start pieces (each once) and its camera
// inside the island's edge; entering again while it is shown replaces the board without reloading the scene; the
// way back loads the main board and leaves the island (its energy clock stops); and an island whose tables or
// template cannot be had is refused with the tip, the player kept on the main island and no record touched.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "game/board/UIMap.h"
#include "game/boot/testing/BootRun.h"
#include "game/foundation/EventDefine.h"
#include "game/foundation/PubSub.h"
#include "game/hud/UIMainLoadingLogic.h"
#include "game/islands/board/LandBase.h"
#include "game/islands/land/DataEventLand.h"
#include "game/islands/land/LandManager.h"
#include "game/events/DataRush.h"
#include "game/panels/ModuleEnum.h"
#include "game/panels/TipsManager.h"
#include "game/panels/UIManager.h"
#include "game/ports/EventIsland.h"
#include "game/ports/Port.h"
#include "game/startup/GameManager.h"

namespace {

constexpr const char* kTutorialIsland = "TutorialIsland_event";

class IslandEntryBoot : public BootTest {
 protected:
  void Enter(const std::string& name) {
    ports::Use<EventIsland>().EnterIsland(name);
    app.Step(0.05f);
    covered = UIMainLoadingLogic::Current() != nullptr;
    for (double t = 0; t < 5 && !Started(); t += 0.05) app.Step(0.05f);
  }
  static bool Started() {
    const LandManager* lands = LandManager::Existing();
    return lands && lands->GetCurrentLand() && lands->GetCurrentLand()->Started();
  }
  static std::map<std::string, int> PiecesOnIsland() {
    std::map<std::string, int> out;
    for (const TileData* tile : LandManager::Instance()->tileDataList())
      if (const BoardPiece* piece = tile->Piece(); piece && piece->data) ++out[piece->data->obid];
    return out;
  }
  bool covered = false;
  static std::string Records() {
    std::string out;
    for (const char* key : {"EventLandDataSave", "DataEventLandTileSave", "DataMapSave", "DataUserSave"})
      out += std::string(key) + "=" + engine::PlayerPrefs::GetString(key) + "\n";
    return out;
  }
};

TEST_F(IslandEntryBoot, TheIslandReplacesTheMainBoardAndIsSetUpOnce) {
  EnterBoard();
  DataEventLand::Instance()->NewEvent();  // the schedule's start of the tutorial island's event
  int leaves = 0;
  GameEvent::LAND_GAME_LEAVE.AddListener([&leaves] { ++leaves; });
  Enter(kTutorialIsland);
  ASSERT_TRUE(Started());
  EXPECT_TRUE(covered) << "the loading page is up while the island loads";
  EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), kEventLandScene);
  EXPECT_FALSE(engine::SceneManager::GetSceneByName(kMainScene).isLoaded()) << "the main board is gone";
  EXPECT_EQ(GameManager::Instance()->GetCurrentLand(), kTutorialIsland);
  EXPECT_EQ(ports::Use<EventIsland>().CurrentName(), kTutorialIsland);
  const std::map<std::string, int> start{{"E1_A1", 3}, {"E1_OB1_A", 4}, {"E1_CH1_A", 1}, {"IslandEnergy1", 1},
                                         {"NPC_P", 1}};
  EXPECT_EQ(PiecesOnIsland(), start);
  EXPECT_FALSE(DataEventLand::Instance()->IsNewEventState());
  int fogged = 0;
  for (const TileData* tile : LandManager::Instance()->tileDataList()) fogged += tile->Fog() ? 1 : 0;
  EXPECT_GT(fogged, 0) << "the locked areas are fogged";
  EXPECT_TRUE(ports::Use<EventIsland>().StandsOnIsland("NPC_P"));
  EXPECT_EQ(ports::Use<EventIsland>().PieceNumByObid("E1_A1"), 3);
  // The loading page closes and the opening flight ends inside the island's edge.
  app.RunFor(9);
  engine::Camera* camera = LandManager::Instance()->GameCamera();
  ASSERT_NE(camera, nullptr);
  const Edge& edge = GameManager::Instance()->GetActivityModel(kTutorialIsland).CameraEdge;
  const engine::Vector3 at = camera->transform()->position();
  EXPECT_GE(at.x, edge.MINX());
  EXPECT_LE(at.x, edge.MAXX());
  EXPECT_GE(at.y, edge.MINY());
  EXPECT_LE(at.y, edge.MAXY());
  EXPECT_FALSE(LandManager::Instance()->OpeningPending());
  EXPECT_TRUE(UIManager::Instance()->IsExistAndOpenedUI(ModuleEnum::UIActivityTokenInfoLogic))
      << "the flight ends on the token panel (the row has no target)";
  EXPECT_TRUE(DataRush::Instance()->GetOpenAnimationEnd()) << "the schedule hears the opening ended";
  EXPECT_FALSE(LandManager::Instance()->NeedReturnToStartPos());
  UIManager::Instance()->CloseUI(ModuleEnum::UIActivityTokenInfoLogic);
  app.RunFor(1);

  // Again while it is shown: a new board on the same scene, the same pieces.
  const int scene = engine::SceneManager::GetSceneByName(kEventLandScene).handle();
  engine::Ref<LandBase> first(LandManager::Instance()->GetCurrentLand());
  Enter(kTutorialIsland);
  ASSERT_TRUE(Started());
  EXPECT_EQ(engine::SceneManager::GetSceneByName(kEventLandScene).handle(), scene) << "not loaded again";
  EXPECT_FALSE(first) << "the old board went";
  EXPECT_EQ(leaves, 1) << "its destruction left the island";
  EXPECT_EQ(PiecesOnIsland(), start) << "the set-up ran once";

  // Back to the main island.
  LandManager::Instance()->LeaveIsland();
  app.RunFor(4);
  EXPECT_TRUE(engine::SceneManager::GetSceneByName(kMainScene).isLoaded());
  EXPECT_FALSE(engine::SceneManager::GetSceneByName(kEventLandScene).isLoaded());
  EXPECT_EQ(GameManager::Instance()->GetCurrentLand(), "Main");
  EXPECT_EQ(leaves, 2);
  EXPECT_FALSE(DataEventLand::Instance()->EnergyRunning()) << "the island's energy clock stops";
  EXPECT_EQ(ports::Use<EventIsland>().CurrentName(), "");
}

// An activity row with a target: the token panel's close takes the camera there, and the story's
// "return_to_start_pos" then takes it to the obstacle nearest the first character.
TEST_F(IslandEntryBoot, AnOpeningWithATargetMovesOnAfterThePanelAndTheWayBackEndsAtTheNearestObstacle) {
  EnterBoard();
  DataEventLand::Instance()->NewEvent();
  ActivityModel& row = GameManager::Instance()->activityDic.at(kTutorialIsland);
  row.TargetPos = {600, -700, 0};
  Enter(kTutorialIsland);
  ASSERT_TRUE(Started());
  app.RunFor(9);
  ASSERT_TRUE(UIManager::Instance()->IsExistAndOpenedUI(ModuleEnum::UIActivityTokenInfoLogic));
  EXPECT_FALSE(DataRush::Instance()->GetOpenAnimationEnd()) << "not before the target move";
  UIManager::Instance()->CloseUI(ModuleEnum::UIActivityTokenInfoLogic);
  app.RunFor(3);
  engine::Camera* camera = LandManager::Instance()->GameCamera();
  ASSERT_NE(camera, nullptr);
  EXPECT_NEAR(camera->transform()->position().x, 600, 1);
  EXPECT_NEAR(camera->transform()->position().y, -700, 1);
  EXPECT_TRUE(LandManager::Instance()->NeedReturnToStartPos());
  EXPECT_TRUE(DataRush::Instance()->GetOpenAnimationEnd());
  // NPC_P stands at cell (-4, -9); of the four start obstacles, (-3, -8) is the nearest.
  TileData* stop = LandManager::Instance()->ReturnTarget();
  ASSERT_NE(stop, nullptr);
  EXPECT_EQ(stop->int3Pos, (islands::GridCell{-3, -8, 0}));
  LandBase* board = LandManager::Instance()->GetCurrentLand();
  const engine::Vector3 at = board->transform()->position() + board->Int3ToPos(stop);
  GameEvent::RETURN_TO_START_POS.Broadcast();
  EXPECT_FALSE(LandManager::Instance()->NeedReturnToStartPos()) << "taken once";
  app.RunFor(3);
  EXPECT_NEAR(camera->transform()->position().x, at.x, 1);
  EXPECT_NEAR(camera->transform()->position().y, at.y, 1);
}

TEST_F(IslandEntryBoot, AnIslandThatCannotBeHadIsRefusedWithTheTipAndNoRecordTouched) {
  EnterBoard();
  engine::PlayerPrefs::Save();
  const std::string before = Records();
  std::vector<std::string> tips;
  PubSub::AddListener<std::string>(TipsManager::kShowTip, [&tips](const std::string& tip) { tips.push_back(tip); });
  logged.clear();
  Enter("Nowhere_event");
  app.RunFor(1);
  EXPECT_FALSE(Started());
  ASSERT_EQ(tips.size(), 1u);
  EXPECT_EQ(tips.front(), GameManager::GetTranslation("tips.island.enter.fail"));
  EXPECT_TRUE(Logged("\"Nowhere_event\" is not entered")) << "one clear line";
  EXPECT_TRUE(engine::SceneManager::GetSceneByName(kMainScene).isLoaded());
  EXPECT_EQ(GameManager::Instance()->GetCurrentLand(), "Main");
  engine::PlayerPrefs::Save();
  EXPECT_EQ(Records(), before);
}

}  // namespace
