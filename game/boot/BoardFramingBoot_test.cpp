// The board's first view and a glide on the shipped island, booted with the real main screen, in a portrait, a
// landscape and a square screen: the view stands in what the main screen's bars leave of the screen, the next
// area's bubble well inside it, and where the open ground is wider or taller than that area it fills it edge to
// edge instead of leaving sea on one side while the ground is cut on the other.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/RectTransform.h"
#include "game/board/BoardCamera.h"
#include "game/board/DataMap.h"
#include "game/board/MapManager.h"
#include "game/board/UIControl.h"
#include "game/board/UIGrass.h"
#include "game/board/UIMap.h"
#include "game/boot/testing/BootRun.h"
#include "game/foundation/Define.h"
#include "game/startup/GameManager.h"

namespace {

struct FramingCase {
  const char* name;
  int width, height;
  const char* cleared;  // the areas the saved board has cleared, as "areas" entries
  const char* goal;     // the next area, whose bubble must show
};

constexpr const char* kNoneCleared = "";
constexpr const char* kThreeCleared =
    R"({"areaId": "Fog 0_1", "fogStatus": 0}, {"areaId": "Fog 1_1", "fogStatus": 0}, )"
    R"({"areaId": "Fog 2_1", "fogStatus": 0})";

class BoardFramingBoot : public BootTest, public ::testing::WithParamInterface<FramingCase> {
 protected:
  void SetUp() override {
    engine::Screen::SetResolution(GetParam().width, GetParam().height);
    BootTest::SetUp();
    // A save that has cleared "Fog 2_1" holds the mine and the castle it brings, the mine built (else the start's
    // repair puts them back, and the unbuilt site's build bubble takes the camera to it).
    const bool third = std::string(GetParam().cleared) == kThreeCleared;
    const std::string pieces =
        third ? R"({"4": {"obid": "MN_A", "objectIndex": 4, "grassIndex": 64, "dataType": 11, "level": 1},)"
                R"( "5": {"obid": "AM", "objectIndex": 5, "grassIndex": 48, "dataType": 10, "level": 1}})"
              : "{}";
    engine::PlayerPrefs::SetString(DataMap::kKey, R"({"pieces": )" + pieces + R"(, "areas": [)" + GetParam().cleared +
                                                      R"(], "objectIndex": )" + (third ? "5" : "0") +
                                                      R"(, "lootList": {}, "invalidPieceDic": {}})");
  }

  struct ScreenBox {
    float left = 1e9f, bottom = 1e9f, right = -1e9f, top = -1e9f;
    void Take(engine::Vector3 p) {
      left = std::min(left, p.x), right = std::max(right, p.x);
      bottom = std::min(bottom, p.y), top = std::max(top, p.y);
    }
  };
  // On the screen: the open ground and the goal's cells, and the goal's bubble.
  static ScreenBox Sight(const UIMap& map, const engine::Camera& camera, const std::string& goal) {
    ScreenBox box;
    for (const auto& g : map.grassList) {
      if (!g || !g->data || !(UIMap::IsOpenGround(*g) || g->data->areaId == goal)) continue;
      engine::Vector3 c[4];
      g->gameObject()->transformAs<engine::RectTransform>()->GetWorldCorners(c);
      for (const engine::Vector3& w : c) box.Take(camera.WorldToScreenPoint(w));
    }
    return box;
  }
  static engine::Vector3 Bubble(const UIMap& map, const std::string& goal) {
    const Area* area = MapManager::Instance()->GetAreaById(goal);
    UIGrass* g = area ? map.GetGrassByTile(area->centerTile) : nullptr;
    return g ? g->transform()->position() : engine::Vector3{};
  }
  // The sight fills the area along an axis it overflows: cut at one edge, it reaches past the other too.
  static void ExpectFilled(float lo, float hi, float areaLo, float areaHi, const char* axis) {
    const float tile = 0.5f * Define::MAP_TILE_SIZE;  // half a tile of slack, in pixels at the smallest zoom
    if (lo < areaLo - tile) {
      EXPECT_GE(hi, areaHi - tile) << axis << ": cut at the low edge, sea at the high one";
    }
    if (hi > areaHi + tile) {
      EXPECT_LE(lo, areaLo + tile) << axis << ": cut at the high edge, sea at the low one";
    }
  }
};

TEST_P(BoardFramingBoot, TheFirstViewAndAGlideShowTheOpenGroundAndTheNextGoalBetweenTheBars) {
  EnterBoard();
  UIMap* map = BoardScene::Get().map.get();
  ASSERT_TRUE(map && map->built() && map->gameCamera);
  const engine::Camera& camera = *map->gameCamera;
  const engine::Rect area = board_camera::PlayableArea();
  const float w = static_cast<float>(GetParam().width), h = static_cast<float>(GetParam().height);
  EXPECT_GT(area.yMin(), 0) << "the bottom bar is taken off";
  EXPECT_LT(area.yMax(), h) << "the top bar is taken off";
  EXPECT_EQ(area.width, w);

  const std::string goal = GetParam().goal;
  const engine::Vector3 bubble = Bubble(*map, goal);
  const float margin = Define::MAP_TILE_SIZE * camera.PixelsPerUnit();  // a tile on the screen
  auto expectInside = [&](engine::Vector3 p, const char* when) {
    EXPECT_GE(p.x, area.xMin() + margin) << when;
    EXPECT_LE(p.x, area.xMax() - margin) << when;
    EXPECT_GE(p.y, area.yMin() + margin) << when;
    EXPECT_LE(p.y, area.yMax() - margin) << when;
  };
  auto expectFramed = [&](const char* when) {
    SCOPED_TRACE(when);
    expectInside(camera.WorldToScreenPoint(bubble), "the next area's bubble");
    const ScreenBox sight = Sight(*map, camera, goal);
    ExpectFilled(sight.left, sight.right, area.xMin(), area.xMax(), "across");
    ExpectFilled(sight.bottom, sight.top, area.yMin(), area.yMax(), "up and down");
  };
  expectFramed("the first view");

  // From the island's far corner, a glide to the bubble frames it as the first view did.
  const engine::Vector3 first = map->gameCamera->transform()->position();
  const engine::Rect island = map->IslandGround();
  map->gameCamera->transform()->SetPosition({island.xMax(), island.yMin(), board_camera::kZ});
  app.Step(1.0f / 60);
  map->PlayCameraMoving(bubble, 0.4f, nullptr);
  app.RunFor(1.0);
  expectFramed("after a glide to the bubble");
  const engine::Vector3 glided = map->gameCamera->transform()->position();
  EXPECT_NEAR(glided.x, first.x, 1.0f);
  EXPECT_NEAR(glided.y, first.y, 1.0f);
}

INSTANTIATE_TEST_SUITE_P(
    EveryShape, BoardFramingBoot,
    ::testing::Values(FramingCase{"FirstStartPortrait", 1080, 1920, kNoneCleared, "Fog 0_1"},
                      FramingCase{"FirstStartLandscape", 1920, 1080, kNoneCleared, "Fog 0_1"},
                      FramingCase{"FirstStartSquare", 1080, 1080, kNoneCleared, "Fog 0_1"},
                      FramingCase{"LevelSixPortrait", 1080, 1920, kThreeCleared, "Fog 3_1"},
                      FramingCase{"LevelSixLandscape", 1920, 1080, kThreeCleared, "Fog 3_1"},
                      FramingCase{"LevelSixSquare", 1080, 1080, kThreeCleared, "Fog 3_1"}),
    [](const ::testing::TestParamInfo<FramingCase>& info) { return std::string(info.param.name); });

}  // namespace
