// The board's merge over real tile and piece views: a group found for a drop flies together, goes after 0.2 s
// and is told to the game in order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/board/DataMap.h"
#include "game/foundation/EventDefine.h"
#include "game/pieceviews/testing/BoardRun.h"
#include "game/startup/GameManager.h"

namespace {

// What the bus heard, in order.
struct Heard {
  Heard() {
    tokens.push_back(GameEvent::SUPER_MERGE.AddListener([this](int n) { events.push_back("Super_Merge " + std::to_string(n)); }));
    tokens.push_back(GameEvent::MERGE.AddListener([this] { events.push_back("Merge"); }));
    tokens.push_back(GameEvent::PIECE_DESTROY.AddListener([this] { ++destroyed; }));
  }
  ~Heard() {
    GameEvent::SUPER_MERGE.RemoveListener(tokens[0]);
    GameEvent::MERGE.RemoveListener(tokens[1]);
    GameEvent::PIECE_DESTROY.RemoveListener(tokens[2]);
  }
  std::vector<PubSub::Token> tokens;
  std::vector<std::string> events;
  int destroyed = 0;
};

// An effect of that template is showing.
bool Showing(const std::string& effect) { return engine::GameObject::Find(effect + "(Clone)") != nullptr; }

// The drop of the piece on (ox, oy) onto (dx, dy), as the drag hands it to the board.
void Hover(BoardRun& b, int ox, int oy, int dx, int dy) {
  b.map->linkGrasses = b.map->FindPiecesForMerge(b.At(dx, dy), b.At(ox, oy), b.PieceAt(dx, dy));
}

TEST(BoardMerge, AGroupFliesTogetherAndGoesAfterAFifthOfASecond) {
  BoardRun b({".     PR_A2 .     .",  //
              "PR_A2 PR_A2 PR_A2 .",  //
              ".     PR_A2 .     PR_A2"});
  Heard heard;
  Hover(b, 0, 1, 1, 1);
  ASSERT_EQ(b.map->linkGrasses.size(), 5u);
  EXPECT_EQ(b.map->linkGrasses[0], b.At(0, 1));
  EXPECT_EQ(b.map->linkGrasses[1], b.At(1, 1));
  const size_t saved = DataMap::Instance()->GetDataMap().pieces.size();

  b.map->MergePieceCon();
  EXPECT_TRUE(b.map->linkGrasses.empty()) << "the merge runs on its own copy";
  b.RunFor(0.1f);
  EXPECT_TRUE(b.At(1, 2)->Locked()) << "the group's tiles are reserved while the pieces fly";
  EXPECT_EQ(b.IdAt(1, 2), "PR_A2");
  EXPECT_FALSE(b.PieceAt(0, 1)->gameObject()->activeSelf()) << "the dragged piece hides at once";
  EXPECT_TRUE(heard.events.empty());
  b.RunFor(0.15f);

  EXPECT_EQ(heard.events, (std::vector<std::string>{"Super_Merge 5", "Merge"}));
  EXPECT_EQ(heard.destroyed, 5);
  for (auto [x, y] : {std::pair{0, 1}, {1, 1}, {2, 1}, {1, 0}, {1, 2}}) {
    EXPECT_FALSE(b.At(x, y)->Locked()) << x << "," << y;
  }
  EXPECT_EQ(b.IdAt(3, 2), "PR_A2") << "the plant that touched no group piece stays";
  EXPECT_EQ(DataMap::Instance()->GetDataMap().pieces.size(), saved - 5) << "the merged pieces' records are gone";
  EXPECT_EQ(GameManager::Instance()->mergeNums, 5);
  EXPECT_EQ(GameManager::Instance()->mergePieceId, "PR_A2");
}

TEST(BoardMerge, OnlyGroupsOfFiveOrMoreAreSuperMergesAndOnlyMultiplesOfFiveLightTheSky) {
  struct Case {
    std::vector<std::string> rows;
    std::vector<std::string> events;
    bool bigEffect;
  };
  const Case cases[] = {
      {{"PR_A2 PR_A2 PR_A2 PR_A2 . ."}, {"Merge"}, false},
      {{"PR_A2 PR_A2 PR_A2 PR_A2 PR_A2 ."}, {"Super_Merge 5", "Merge"}, true},
      {{"PR_A2 PR_A2 PR_A2 PR_A2 PR_A2 PR_A2"}, {"Super_Merge 6", "Merge"}, false},
  };
  for (const Case& c : cases) {
    BoardRun b(c.rows);
    Heard heard;
    Hover(b, 0, 0, 1, 0);
    b.map->MergePieceCon();
    b.RunFor(0.3f);
    EXPECT_EQ(heard.events, c.events) << c.rows[0];
    EXPECT_TRUE(Showing("effects_buidingcompose")) << c.rows[0];
    EXPECT_EQ(Showing("effects_buidingcompose_2d5"), c.bigEffect) << c.rows[0];
    EXPECT_FALSE(Showing("effects_update_yanhua1")) << "the fireworks wait 0.6 s";
    b.RunFor(0.7f);
    EXPECT_EQ(Showing("effects_update_yanhua1"), c.bigEffect) << c.rows[0];
  }
}

TEST(BoardMerge, TwoTilesNeverMergeAndTheHoverLeavesThePiecesAsTheyWere) {
  BoardRun b({"PR_A2 PR_A2 . PR_A2"});
  Heard heard;
  Hover(b, 0, 0, 1, 0);
  ASSERT_EQ(b.map->linkGrasses.size(), 2u);
  b.map->MergePieceCon();
  b.RunFor(0.5f);
  EXPECT_TRUE(heard.events.empty());
  EXPECT_EQ(b.Rows(), (std::vector<std::string>{"PR_A2 PR_A2 . PR_A2"}));
  EXPECT_FALSE(b.At(0, 0)->Locked());
}

TEST(BoardMerge, ThePreviewLightsTheHoveredPieceAndLeansTheOthersUntilStopped) {
  BoardRun b({"PR_A2 PR_A2 PR_A2 PR_A2"});
  Hover(b, 0, 0, 1, 0);
  ASSERT_EQ(b.map->linkGrasses.size(), 4u);
  engine::Routines::Start(b.map->PlayWillMergeEffect(b.PieceAt(1, 0)), {.tag = UIMap::kWillMergeEffect});
  b.RunFor(0.1f);
  EXPECT_FALSE(b.PieceAt(0, 0)->mergeReady) << "the dragged piece is left alone";
  EXPECT_FALSE(b.PieceAt(1, 0)->mergeReady) << "the hovered piece only lights up";
  EXPECT_TRUE(b.PieceAt(2, 0)->mergeReady);
  EXPECT_TRUE(b.PieceAt(3, 0)->mergeReady);
  b.map->StopMergeEffect();
  EXPECT_FALSE(b.PieceAt(2, 0)->mergeReady);
  EXPECT_FALSE(b.PieceAt(3, 0)->mergeReady);
  b.RunFor(1.5f);
  EXPECT_FALSE(b.PieceAt(2, 0)->mergeReady) << "the stopped preview does not come back";
}

}  // namespace
