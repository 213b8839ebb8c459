// The main screen's shovel over a board with real piece views: dragged off its button through the input feed, it
// lights what it may clear, and released over a tile it asks the board, which clears a building below level 3, a
// plant below level 5 and a resource of odd level once the player says yes, 1.7 s later.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/input/Gestures.h"
#include "engine/localization/LocalizationManager.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/board/UIMap.h"
#include "game/panels/LayerManager.h"
#include "game/panels/UIManager.h"
#include "game/panels/UIMessageBoxLogic.h"
#include "game/pieceviews/testing/FingerBoard.h"
#include "game/ports/testing/TestTutorial.h"
#include "game/ports/testing/TipsTable.h"
#include "game/rewards/testing/MainScreenRun.h"

namespace {

class Shovel : public ::testing::Test {
 protected:
  Shovel() {
    engine::LocalizationManager::SetTableLoader([](std::string_view) {
      return std::string(R"([{"Key": "window.shove.content", "English": "Shovel it away?"}])");
    });
    TipsTable::Install([this](int id) -> std::optional<Panels::Tip> {
      tips.push_back(id);
      return Panels::Tip{"tip", ""};
    });
    // Fingers that start over the interface are the interface's, as in the game.
    engine::Gestures::SetOverGuiTest([](engine::Vector2 at) {
      std::vector<engine::RaycastResult> hits;
      engine::EventSystem::RaycastAll(at, hits);
      return !hits.empty();
    });
    screen = std::make_unique<MainScreenRun>(b.views.run);
    tutorial = &TestTutorial::Install();
  }

  engine::Vector2 ShovelButton() const {
    engine::Vector3 c[4];
    screen->hud->m_RemoveBtn->gameObject()->transformAs<engine::RectTransform>()->GetWorldCorners(c);
    const engine::Vector3 s = LayerManager::Instance()->GetUICamera()->WorldToScreenPoint((c[0] + c[2]) * 0.5f);
    return {s.x, s.y};
  }
  // Drags the shovel from its button to `to` and lets go.
  void DragShovelTo(engine::Vector2 to) {
    const engine::Vector2 from = ShovelButton();
    b.Press(from);
    for (int i = 1; i <= 6; ++i) b.MoveTo(from + (to - from) * (static_cast<float>(i) / 6));
    held = screen->hud->shovel.get() != nullptr;
    b.Release();
  }
  static UIMessageBoxLogic* Box() { return engine::FindObjectOfType<UIMessageBoxLogic>(); }

  FingerBoard b;
  std::unique_ptr<MainScreenRun> screen;
  TestTutorial* tutorial = nullptr;
  std::vector<int> tips;
  bool held = false;
};

TEST_F(Shovel, DraggedOntoALowBuildingItAsksAndClearsItAfterItsDelay) {
  UIPiece* building = b.Put("A2", 2, 2);
  DragShovelTo(b.At(2, 2));
  EXPECT_TRUE(held) << "a shovel follows the finger";
  EXPECT_FALSE(screen->hud->shovel) << "and goes when it is let go";
  EXPECT_EQ(tutorial->calls, (std::vector<std::string>{"ShowShoveLight", "ClearWaitTime", "ClearLightList",
                                                       "StartUpdateTimer"}));
  ASSERT_NE(Box(), nullptr);
  EXPECT_EQ(Box()->content, "Shovel it away?");
  Box()->OnClick("Yes");
  b.Wait(1.5f);
  EXPECT_EQ(b.PieceOn(2, 2), building) << "still there before 1.7 s";
  b.Wait(0.8f);
  EXPECT_EQ(b.PieceOn(2, 2), nullptr);
  EXPECT_TRUE(tips.empty());
}

TEST_F(Shovel, PiecesItMayNotClearShowTip10AndStay) {
  const char* kept[] = {"A3", "PR_A5", "HL2_A"};
  for (const char* obid : kept) {
    SCOPED_TRACE(obid);
    tips.clear();
    UIPiece* piece = b.Put(obid, 3, 3);
    DragShovelTo(b.At(3, 3));
    EXPECT_EQ(Box(), nullptr);
    EXPECT_EQ(tips, std::vector<int>{UIMap::kShovelTip});
    b.Wait(2.0f);
    EXPECT_EQ(b.PieceOn(3, 3), piece);
    b.tile(3, 3)->RemovePiece(true);
  }
}

TEST_F(Shovel, ReleasedOffTheBoardItClearsNothingAndPutsTheLightsOut) {
  UIPiece* plant = b.Put("PR_A2", 0, 0);
  DragShovelTo({5, 960});  // over the water at the screen's left edge
  EXPECT_TRUE(held);
  EXPECT_EQ(Box(), nullptr);
  EXPECT_TRUE(tips.empty());
  EXPECT_THAT(tutorial->calls, ::testing::ElementsAre("ShowShoveLight", "ClearWaitTime", "ClearLightList",
                                                      "StartUpdateTimer"));
  EXPECT_EQ(b.PieceOn(0, 0), plant);
}

TEST_F(Shovel, ATapWithoutADragOpensTheTileRemovalPanelAndTakesNoShovel) {
  const engine::Vector2 at = ShovelButton();
  b.Press(at);
  b.Release();
  EXPECT_FALSE(screen->hud->shovel);
  EXPECT_TRUE(tutorial->calls.empty());
  EXPECT_NE(UIManager::Instance()->GetOpenedUI(ModuleEnum::UIRemoveTileLogic), nullptr) << "the notice panel";
}

}  // namespace
