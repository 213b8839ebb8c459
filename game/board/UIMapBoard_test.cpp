// The main island's board built in-process from a fixture land: tile looks, the purple tiles and their
// reachability fill, the scene root's conversions, and the map model's area rules on the built board.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "game/board/BoardPiece.h"
#include "game/board/DataMap.h"
#include "game/board/UIFog.h"
#include "game/board/UIGrass.h"
#include "game/board/testing/BoardBuildRun.h"
#include "game/foundation/EventDefine.h"
#include "game/panels/LayerManager.h"
#include "game/ports/PieceViews.h"
#include "game/ports/Port.h"
#include "game/ports/Rush.h"

namespace {

using board::testing::LandJson;
using Edge = UIGrass::EdgeType;

// 5 columns, 3 rows; the middle row's first cell is water.
//   1 2 3 4 1
//   0 5 1 1 1
//   1 1 1 1 1
const std::vector<int> kCodes = {1, 2, 3, 4, 1, 0, 5, 1, 1, 1, 1, 1, 1, 1, 1};

// Reads the image that mainIndex picks out of uiMain. A missing image or sprite gives an empty
// string, so a test fails on a readable mismatch instead of a null dereference.
std::string SpriteName(const UIGrass& g) {
  const engine::Image* main = g.uiMain[g.mainIndex].get();
  return main && main->sprite() ? main->sprite()->name() : std::string();
}

// EdgeSpriteName is called on the class, so these cases need no built board. An unknown color
// falls back to grass, while an index outside its type's range gives an empty name.
TEST(UIGrassSprites, NamesFollowKindTypeAndIndex) {
  struct Case {
    int color;
    Edge type;
    int index;
    const char* name;
  } cases[] = {
      {1, Edge::MAIN, 1, "main_tile_grass_1"},
      {2, Edge::MAIN, 2, "main_tile_sand_2"},
      {3, Edge::MAIN, 7, "main_tile_clay_7"},
      {4, Edge::BORDER, 0, "main_tile_foliage_1_bar_up"},
      {4, Edge::BORDER, 3, "main_tile_foliage_1_bar_left"},
      {0, Edge::INNER, 0, "main_tile_grass_1_in_right_up_lower"},   // outside 1..4: grass
      {5, Edge::OUTER, 7, "main_tile_grass_1_out_left_up_upper"},
      {-1, Edge::OUTER, 3, "main_tile_grass_1_out_right_down_upper"},
      {2, Edge::BORDER, 4, ""},  // past the four sides
      {2, Edge::MAIN, 8, ""},
      {2, Edge::INNER, -1, ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(UIGrass::EdgeSpriteName(c.color, c.type, c.index), c.name)
        << c.color << " " << static_cast<int>(c.type) << " " << c.index;
}

class BuiltBoard : public ::testing::Test {
 protected:
  // A failed build is a fatal failure here, so gtest skips the test body and nothing goes on to
  // use a half-built map.
  void SetUp() override { ASSERT_TRUE(fx.Build()); }
  UIGrass* At(int x, int y) const { return fx.map()->GetGrassByXY(x, y); }
  int IndexAt(int x, int y) const { return fx.map()->GetGrassIndex(At(x, y)); }
  // Runs the fill to its end, as the board's callers that do not wait for it see it a frame later.
  void Fill() {
    // CalTileAvailable waits a frame before it does any work, so the app has to be stepped before
    // its results can be read.
    fx.map()->StartCoroutine(fx.map()->CalTileAvailable());
    fx.run.app.Step();
    fx.run.app.Step();
  }

  // Fifteen codes at a width of 5 make three rows; the code for (x, y) stands at y * 5 + x, so (1,
  // 1) is the 5 at place 6.
  BoardBuildRun fx{LandJson(5, kCodes)};
};

TEST_F(BuiltBoard, TilesTakeTheirCheckerboardParityAndGroundSprite) {
  // Fifteen cells less the one water cell.
  ASSERT_EQ(fx.map()->tileCount(), 14);
  struct Case {
    int x, y, mainIndex;
    const char* sprite;  // only the grass kind has art in the content
  } cases[] = {{0, 0, 0, "main_tile_grass_1"}, {4, 0, 0, "main_tile_grass_1"}, {2, 1, 1, "main_tile_grass_2"},
               {1, 1, 0, "main_tile_grass_1"}, {1, 2, 1, "main_tile_grass_2"}};
  // mainIndex is the parity of x + y: (2, 1) adds up to 3 and gives 1, (4, 0) gives 0. The number
  // in the sprite name is one higher. The code 5 at (1, 1) lies outside the four kinds and shows
  // grass.
  for (const Case& c : cases) {
    const UIGrass* g = At(c.x, c.y);
    ASSERT_NE(g, nullptr) << c.x << "," << c.y;
    EXPECT_EQ(g->mainIndex, c.mainIndex) << c.x << "," << c.y;
    EXPECT_EQ(SpriteName(*g), c.sprite) << c.x << "," << c.y;
  }
  EXPECT_EQ(At(0, 1), nullptr) << "water has no tile";
  EXPECT_EQ(At(1, 0)->color, 2);
}

TEST_F(BuiltBoard, APurpleTileIsGreyAndUnavailableWithOneMistEffectUntilItTurnsBack) {
  UIGrass* g = At(2, 2);
  // Gives 1 only while the effect the tile refers to is a direct child of the tile and switched
  // on.
  auto mistCount = [&] {
    int n = 0;
    for (int i = 0; i < g->transform()->childCount(); ++i)
      n += g->transform()->GetChild(i)->gameObject()->activeSelf() &&
           g->transform()->GetChild(i)->gameObject() == g->effectsMapplanefog.get();
    return n;
  };
  g->SetPurple(true);
  // Kept as a raw pointer because the tile drops its own reference when it turns back, and the
  // object is still looked at after that.
  engine::GameObject* mist = g->effectsMapplanefog.get();
  ASSERT_NE(mist, nullptr);
  g->SetPurple(true);
  EXPECT_EQ(g->effectsMapplanefog.get(), mist) << "a second call keeps the one effect";
  EXPECT_EQ(mistCount(), 1);
  EXPECT_FALSE(g->IsAvailable());
  g->SetPurple(false);
  EXPECT_TRUE(g->IsAvailable());
  EXPECT_EQ(g->effectsMapplanefog.get(), nullptr);
  EXPECT_FALSE(mist->activeInHierarchy()) << "the effect went back to the pool";
  UIGrass* other = At(3, 2);
  other->SetPurple(false);  // no effect to return: only the grey state goes
  EXPECT_TRUE(other->IsAvailable());
}

TEST_F(BuiltBoard, RemovingOnAnEmptyTileOnlyReleasesItsReservation) {
  UIGrass* g = At(1, 1);
  g->SetLocked(true);
  int destroyed = 0;
  auto token = GameEvent::PIECE_DESTROY.AddListener([&] { ++destroyed; });
  g->RemovePiece(true);
  // The listener captures a local by reference, so it has to be removed before the test returns.
  GameEvent::PIECE_DESTROY.RemoveListener(token);
  EXPECT_FALSE(g->Locked());
  EXPECT_EQ(destroyed, 0);
}

TEST_F(BuiltBoard, TheFillFreesPurpleTilesLinkedToTheOpenBoardAndKeepsTheCutOffOnes) {
  // Row 0 is purple from x = 1 on.
  DataMapFull* purple = DataMapFull::Instance();
  // These are two separate states: the set is what the fill walks and tests, SetPurple changes the
  // tile's look and availability.
  for (int x = 1; x <= 4; ++x) {
    purple->AddTileByGrassIndex(IndexAt(x, 0));
    At(x, 0)->SetPurple(true);
  }
  // Fog cuts (2..4, 1) off, so (2..4, 0) can only reach the board through (1, 0).
  for (int x = 2; x <= 4; ++x) At(x, 1)->data->SetFog(2);
  // (1, 1) is neither fogged nor in the set, so reaching it ends a search with success. From (4,
  // 0) the search can run west along the row, since purple tiles may be crossed, and it succeeds
  // whether or not those tiles were freed earlier in the same pass.
  Fill();
  for (int x = 1; x <= 4; ++x) {
    EXPECT_FALSE(purple->TileIsExist(IndexAt(x, 0))) << x << ": linked through the freed tiles to (1, 1)";
    EXPECT_TRUE(At(x, 0)->IsAvailable()) << x;
  }

  // Fog under (1, 0) too: the row has no passable link left.
  At(1, 1)->data->SetFog(1);
  // (0, 1) is water, so (0, 0) was the other way out of the row. The fog set on (2..4, 1) earlier
  // still stands, and status 1 blocks the fill just as 2 does.
  At(0, 0)->data->SetFog(2);
  // The first fill took these out of the set. SetPurple is not repeated, because the fill itself
  // greys the tiles it cannot link.
  for (int x = 1; x <= 4; ++x) purple->AddTileByGrassIndex(IndexAt(x, 0));
  Fill();
  for (int x = 1; x <= 4; ++x) {
    EXPECT_TRUE(purple->TileIsExist(IndexAt(x, 0))) << x;
    EXPECT_FALSE(At(x, 0)->IsAvailable()) << x;
  }
}

TEST_F(BuiltBoard, WhenEveryPurpleTileIsFreedTheSetEmptiesAlsoOfIndexesWithoutATile) {
  DataMapFull* purple = DataMapFull::Instance();
  purple->AddTileByGrassIndex(IndexAt(2, 2));
  // The land has 15 cells, so 500 has no tile. The fill passes over it without counting it as cut
  // off, and the clearing at the end removes it.
  purple->AddTileByGrassIndex(500);
  Fill();
  EXPECT_TRUE(purple->GetTileDataList().empty());
}

TEST_F(BuiltBoard, BoardAndInterfacePointsConvertThroughTheTwoCameras) {
  UIControl* control = fx.control();
  ASSERT_NE(control->uiCamera.get(), nullptr) << "the scene root knows the interface camera";
  ASSERT_NE(control->gameCamera.get(), nullptr);
  engine::Camera* game = control->gameCamera.get();
  engine::Camera* ui = control->uiCamera.get();
  // GameToUiPosition answers in canvas units, so world values are divided by this scale before
  // they are compared with it.
  const float k = LayerManager::Instance()->GetMainCanvasTransform()->localScale().x;
  // The middle of the board camera's view is the middle of the interface camera's view.
  const engine::Vector3 middle = game->transform()->position();
  const engine::Vector3 uiMiddle = control->GameToUiPosition(middle);
  EXPECT_NEAR(uiMiddle.x, ui->transform()->position().x / k, 0.01f);
  EXPECT_NEAR(uiMiddle.y, ui->transform()->position().y / k, 0.01f);
  for (engine::Vector3 p : {engine::Vector3{100, -250, 0}, engine::Vector3{-640, 300, 0}}) {
    // UiToGamePosition takes world units, hence the multiplication by k on the way back.
    const engine::Vector3 there = control->UiToGamePosition(control->GameToUiPosition(p) * k);
    EXPECT_NEAR(there.x, p.x, 0.05f);
    EXPECT_NEAR(there.y, p.y, 0.05f);
  }
  // The second argument sets the depth of the result: divided by the canvas scale toward the
  // interface, unchanged toward the board.
  EXPECT_FLOAT_EQ(control->GameToUiPosition(middle, 30).z, 30 / k);
  EXPECT_FLOAT_EQ(control->UiToGamePosition(middle, 7).z, 7);
}

TEST_F(BuiltBoard, EnteringTheIslandMakesEverySavedShip) {
  for (const char* obid : {"A1", "B1"}) {
    LootTable loot;
    loot[obid] = 1;
    DataShip::Instance()->UpdateShip(loot);
  }
  struct Views final : PieceViews::Absent {
    std::vector<int> ships;
    int preloads = 0;
    void CreateShip(int32_t index) override { ships.push_back(index); }
    void PreloadCharacterPieces() override { ++preloads; }
  };
  struct Sprites final : Rush::Absent {
    int refreshes = 0;
    void RefreshSprites() override { ++refreshes; }
  };
  auto views = std::make_unique<Views>();
  auto rush = std::make_unique<Sprites>();
  // Taken before the moves below; moving a unique_ptr hands the object over without relocating it,
  // so the references still reach the installed views.
  const Views& v = *views;
  const Sprites& r = *rush;
  ports::Install<PieceViews>(std::move(views));
  ports::Install<Rush>(std::move(rush));
  // The recording ports go in after the board is built, so the counts show only what this
  // broadcast causes.
  GameEvent::SWAP_LAND.Broadcast();
  // Comparing whole vectors also checks the order and that no ship is made twice.
  EXPECT_EQ(v.ships, (std::vector<int>{1, 2}));
  EXPECT_EQ(r.refreshes, 1);
  EXPECT_EQ(v.preloads, 1);
}

}  // namespace
