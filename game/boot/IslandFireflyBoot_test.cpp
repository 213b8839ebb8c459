// The entered tutorial island in the booted game: its first firefly wave comes a minute after the board, a tapped
// island firefly becomes its drop piece on the empty tile nearest it (the tile held for it while it flies), a full
// island's fireflies fly on, and the island's canvas goes with the island. And the developer panel on the island:
// its three zoom speeds reach the island camera's profile and pinch, a dropped piece lands on the free tile nearest
// the screen's centre, and its firefly button starts a wave at once (ad fireflies on the main island).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/EventSystem.h"
#include "game/board/BoardCamera.h"
#include "game/boot/testing/BootRun.h"
#include "game/cloudsave/dev/DevCommands.h"
#include "game/events/FireflyManager.h"
#include "game/events/UIFireflySprite.h"
#include "game/islands/board/LandBase.h"
#include "game/islands/land/DataEventLand.h"
#include "game/islands/land/LandManager.h"
#include "game/panels/ModuleEnum.h"
#include "game/panels/UIManager.h"
#include "game/pieceviews/BoardReads.h"
#include "game/ports/EventIsland.h"
#include "game/ports/Port.h"
#include "game/startup/GameManager.h"

namespace {

constexpr const char* kFireflyIsland = "TutorialIsland_event";

class IslandFireflyBoot : public BootTest {
 protected:
  // Enters the island on a new event and waits out its opening.
  void EnterIsland() {
    EnterBoard();
    DataEventLand::Instance()->NewEvent();
    ports::Use<EventIsland>().EnterIsland(kFireflyIsland);
    for (double t = 0; t < 5 && !Board(); t += 0.05) app.Step(0.05f);
    ASSERT_NE(Board(), nullptr);
    app.RunFor(9);
    UIManager::Instance()->CloseUI(ModuleEnum::UIActivityTokenInfoLogic);
    app.RunFor(1);
  }
  static LandBase* Board() {
    const LandManager* lands = LandManager::Existing();
    LandBase* board = lands ? lands->GetCurrentLand() : nullptr;
    return board && board->Started() ? board : nullptr;
  }
  static std::vector<UILandFireflySprite*> Fireflies() {
    std::vector<UILandFireflySprite*> out;
    engine::Transform* canvas = ports::Use<EventIsland>().FireflyCanvas();
    for (int i = 0; canvas && i < canvas->childCount(); ++i) {
      engine::GameObject* go = canvas->GetChild(i)->gameObject();
      auto* s = go->GetComponent<UILandFireflySprite>();
      if (s && go->activeSelf() && !s->ended()) out.push_back(s);
    }
    return out;
  }
  static int Pieces(const std::string& obid) {
    int n = 0;
    for (const TileData* tile : LandManager::Instance()->tileDataList())
      if (const BoardPiece* piece = tile->Piece(); piece && piece->data && piece->data->obid == obid) ++n;
    return n;
  }
  // The empty tile the board finds nearest a world point.
  static TileData* NearestEmpty(engine::Vector3 world) {
    return Board()->GetTileDataWithMinDis(Board()->WorldToLocal(world));
  }
};

TEST_F(IslandFireflyBoot, ATappedIslandFireflyBecomesItsDropPieceOnTheEmptyTileNearestIt) {
  EnterIsland();
  EventIsland& island = ports::Use<EventIsland>();
  ASSERT_NE(island.FireflyCanvas(), nullptr);
  EXPECT_EQ(island.FireflyCamera(), LandManager::Instance()->GameCamera());
  EXPECT_FALSE(island.IsLandFull());
  app.RunFor(45);
  EXPECT_TRUE(Fireflies().empty()) << "not before the minute";
  app.RunFor(20);
  const std::vector<UILandFireflySprite*> wave = Fireflies();
  ASSERT_FALSE(wave.empty());
  const FireflyObject* row = FireflyManager::Instance()->GetFireflyObject(firefly::kIsland);
  ASSERT_NE(row, nullptr);
  EXPECT_LE(static_cast<int>(wave.size()), row->AmountProduction.Max);

  UILandFireflySprite* tapped = wave.front();
  const std::string obid = tapped->obid;
  const std::vector<std::string> drops = GameManager::Instance()->GetActivityModel(kFireflyIsland).MagicSpiriteDrop;
  EXPECT_NE(std::find(drops.begin(), drops.end(), obid), drops.end()) << obid << " is one of the island's drops";
  TileData* expected = NearestEmpty(tapped->transform()->position());
  ASSERT_NE(expected, nullptr);
  ASSERT_EQ(expected->Piece(), nullptr);
  const int before = Pieces(obid);
  engine::PointerEventData e(nullptr);
  tapped->OnPointerClick(e);
  EXPECT_TRUE(expected->IsLocked()) << "held for the firefly's piece while it flies";
  EXPECT_NE(NearestEmpty(tapped->transform()->position()), expected)
      << "a second firefly's search passes over it";
  app.RunFor(1);
  ASSERT_NE(expected->Piece(), nullptr);
  ASSERT_NE(expected->Piece()->data, nullptr);
  EXPECT_EQ(expected->Piece()->data->obid, obid);
  EXPECT_EQ(Pieces(obid), before + 1);
  EXPECT_FALSE(expected->IsLocked()) << "the hold is lifted";
  EXPECT_EQ(expected->FogStatus(), TileData::kOpen);
  EXPECT_TRUE(island.StandsOnIsland(obid));

  // Back on the main island there is no island canvas, and no island wave can start.
  LandManager::Instance()->LeaveIsland();
  app.RunFor(4);
  EXPECT_EQ(island.FireflyCanvas(), nullptr);
  EXPECT_EQ(island.FireflyCamera(), nullptr);
  EXPECT_TRUE(island.IsLandFull());
  EXPECT_EQ(island.ReserveEmptyTile({}), std::nullopt);
}

TEST_F(IslandFireflyBoot, OnAFullIslandATappedFireflyShowsTheTipAndFliesOn) {
  EnterIsland();
  EventIsland& island = ports::Use<EventIsland>();
  // Every empty tile filled.
  for (TileData* tile : LandManager::Instance()->FindAllEmptyTileData())
    Board()->CreatePieceById("E1_A1", tile, nullptr, CreatePieceSource::Normal, nullptr);
  ASSERT_TRUE(island.IsLandFull());
  dev_panels::SpawnTestFireflies();  // the developer's wave, at once
  const std::vector<UILandFireflySprite*> wave = Fireflies();
  ASSERT_FALSE(wave.empty()) << "the firefly button starts an island wave";
  const int before = Pieces(wave.front()->obid);
  engine::PointerEventData e(nullptr);
  wave.front()->OnPointerClick(e);
  EXPECT_FALSE(wave.front()->ended()) << "it flies on";
  app.RunFor(1);
  EXPECT_EQ(Pieces(wave.front()->obid), before);
  EXPECT_EQ(island.ReserveEmptyTile(wave.front()->transform()->position()), std::nullopt);
}

// On the main island the developer panel's firefly button sends the main row's ad fireflies, and no island wave.
TEST_F(IslandFireflyBoot, OnTheMainIslandTheFireflyButtonSendsAdFireflies) {
  EnterBoard();
  engine::Transform* canvas = pieceviews::GameCanvas();
  ASSERT_NE(canvas, nullptr);
  auto adFireflies = [canvas] {
    int n = 0;
    for (int i = 0; i < canvas->childCount(); ++i) {
      engine::GameObject* go = canvas->GetChild(i)->gameObject();
      const auto* s = go->GetComponent<UIFireflySprite>();
      n += s && go->activeSelf() && !s->ended() && s->obid == firefly::kAdPiece ? 1 : 0;
    }
    return n;
  };
  EXPECT_EQ(adFireflies(), 0);
  dev_panels::SpawnTestFireflies();
  const FireflyObject* row = FireflyManager::Instance()->GetFireflyObject(firefly::kMain);
  ASSERT_NE(row, nullptr);
  EXPECT_GE(adFireflies(), row->AmountAd.Min);
  EXPECT_LE(adFireflies(), row->AmountAd.Max);
  EXPECT_GT(adFireflies(), 0) << "the shipped row sends at least one";
  EXPECT_EQ(FireflyManager::Instance()->fireflyData[firefly::kIsland].curFireFlyCount, 0) << "no island wave here";
}

TEST_F(IslandFireflyBoot, TheDeveloperPanelSetsTheIslandCamerasZoomSpeedsAndDropsAPieceNearTheScreensCentre) {
  EnterIsland();
  engine::Camera* camera = LandManager::Instance()->GameCamera();
  ASSERT_NE(camera, nullptr);
  auto* drag = camera->gameObject()->GetComponent<UIDragCamera>();
  auto* pinch = camera->gameObject()->GetComponent<PinchZoom>();
  ASSERT_NE(drag, nullptr);
  ASSERT_NE(pinch, nullptr);
  dev_panels::SetZoomSpeed(0, 0.9f);
  dev_panels::SetZoomSpeed(1, 0.3f);
  dev_panels::SetZoomSpeed(2, 450);
  EXPECT_FLOAT_EQ(drag->profile.zoomSpeed, 0.9f);
  EXPECT_FLOAT_EQ(drag->profile.zoomSpeedOutside, 0.3f);
  EXPECT_FLOAT_EQ(drag->profile.springSpeed, 450);
  EXPECT_FLOAT_EQ(pinch->orthoZoomSpeed, 0.9f);
  EXPECT_FLOAT_EQ(pinch->orthoZoomSpeed1, 0.3f);
  EXPECT_FLOAT_EQ(pinch->orthoZoomSpeed2, 450);
  EXPECT_EQ(pinch->record, board::CameraProfile::Record::Island) << "the rest of the profile stays";

  const engine::Vector3 centre = camera->ScreenToWorldPoint(
      {static_cast<float>(engine::Screen::width()) / 2, static_cast<float>(engine::Screen::height()) / 2, 0});
  TileData* expected = NearestEmpty(centre);
  ASSERT_NE(expected, nullptr);
  const int before = Pieces("E1_A1");
  dev_panels::DropIslandPiece("E1_A1");
  ASSERT_NE(expected->Piece(), nullptr);
  EXPECT_EQ(expected->Piece()->data->obid, "E1_A1");
  EXPECT_EQ(Pieces("E1_A1"), before + 1);
  dev_panels::DropIslandPiece("NoSuchPiece");
  EXPECT_EQ(Pieces("NoSuchPiece"), 0) << "an unknown id drops nothing";
  EXPECT_EQ(Pieces("E1_A1"), before + 1);
}

}  // namespace
