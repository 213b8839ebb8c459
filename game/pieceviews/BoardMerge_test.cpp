// The board's merge over real tile and piece views: a group found for a drop flies together, goes after 0.2 s
// and is told to the game in order.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/json/JsonRecord.h"
#include "engine/ui/Text.h"
#include "game/board/DataMap.h"
#include "game/board/PieceManager.h"
#include "game/board/testing/MapTables.h"
#include "game/economy/DataUser.h"
#include "game/economy/LevelManager.h"
#include "game/foundation/EventDefine.h"
#include "game/pieceviews/testing/RecordingViews.h"
#include "game/pieceviews/testing/ViewBoardRun.h"
#include "game/ports/Analytics.h"
#include "game/services/analytics/AnalyticsLog.h"
#include "game/ports/PlayerRecord.h"
#include "game/ports/Port.h"
#include "game/startup/GameManager.h"

namespace {

// What the bus heard, in order.
struct Heard {
  // The tokens are stored in the order of the AddListener calls, and the destructor removes them
  // by that index, so a new listener needs its place in both. The lambdas hold `this`, so the
  // object must not be copied or moved while it listens.
  Heard() {
    tokens.push_back(GameEvent::SUPER_MERGE.AddListener([this](int n) { events.push_back("Super_Merge " + std::to_string(n)); }));
    tokens.push_back(GameEvent::MERGE.AddListener([this] { events.push_back("Merge"); }));
    // Destroyed pieces are counted apart, so `events` compares the merge messages alone.
    tokens.push_back(GameEvent::PIECE_DESTROY.AddListener([this] { ++destroyed; }));
  }
  // The events outlive a test, and a listener left behind would write into an object that is gone.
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
void Hover(ViewBoardRun& b, int ox, int oy, int dx, int dy) {
  // The drop tile comes first in the call and the dragged tile second, yet in the resulting group
  // the dragged tile is first and the drop tile second.
  b.map->linkGrasses = b.map->FindPiecesForMerge(b.At(dx, dy), b.At(ox, oy), b.PieceAt(dx, dy));
}

// A group made of the drag from (ox, oy) onto (dx, dy), merged to the end.
void Merge(ViewBoardRun& b, int ox, int oy, int dx, int dy) {
  Hover(b, ox, oy, dx, dy);
  b.map->MergePieceCon();
  // Longer than the 0.2 s flight, so the results are on the board when this returns.
  b.RunFor(0.3f);
}

// The plant at (3, 2) touches the group piece at (2, 1) at a corner only, so it is not linked and
// five of the six plants merge.
TEST(BoardMerge, AGroupFliesTogetherAndGoesAfterAFifthOfASecond) {
  ViewBoardRun b({".     PR_A2 .     .",  //
              "PR_A2 PR_A2 PR_A2 .",  //
              ".     PR_A2 .     PR_A2"});
  Heard heard;
  Hover(b, 0, 1, 1, 1);
  ASSERT_EQ(b.map->linkGrasses.size(), 5u);
  EXPECT_EQ(b.map->linkGrasses[0], b.At(0, 1));
  EXPECT_EQ(b.map->linkGrasses[1], b.At(1, 1));
  // Taken before the merge starts, so the last check can compare the change in the number of
  // records.
  const size_t saved = DataMap::Instance()->GetDataMap().pieces.size();

  b.map->MergePieceCon();
  EXPECT_TRUE(b.map->linkGrasses.empty()) << "the merge runs on its own copy";
  // Halfway through the flight: the tiles are locked and nothing has been announced yet.
  b.RunFor(0.1f);
  EXPECT_TRUE(b.At(1, 2)->Locked()) << "the group's tiles are reserved while the pieces fly";
  EXPECT_EQ(b.IdAt(1, 2), "PR_A2");
  EXPECT_FALSE(b.PieceAt(0, 1)->gameObject()->activeSelf()) << "the dragged piece hides at once";
  EXPECT_TRUE(heard.events.empty());
  // Brings the time to 0.25 s, just past the flight.
  b.RunFor(0.15f);

  EXPECT_EQ(heard.events, (std::vector<std::string>{"Super_Merge 5", "Merge"}));
  EXPECT_EQ(heard.destroyed, 5);
  // All five tiles are unlocked, those that end empty as well as the two that take a result.
  for (auto [x, y] : {std::pair{0, 1}, {1, 1}, {2, 1}, {1, 0}, {1, 2}}) {
    EXPECT_FALSE(b.At(x, y)->Locked()) << x << "," << y;
  }
  // Five make two of the next level: the drop tile first, then the free tile nearest to it (ties in cell order);
  // the plant that touched no group piece stays.
  EXPECT_EQ(b.Rows(), (std::vector<std::string>{". PR_A3 . .", ". PR_A3 . .", ". . . PR_A2"}));
  // Five records go and two come, a net change of minus three.
  EXPECT_EQ(DataMap::Instance()->GetDataMap().pieces.size(), saved - 5 + 2) << "records follow the board";
}

// Four pieces are below the super merge, five reach it and light the big effect, and six are a
// super merge without the big effect because 6 is not a multiple of 5.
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
    ViewBoardRun b(c.rows);
    Heard heard;
    Hover(b, 0, 0, 1, 0);
    b.map->MergePieceCon();
    b.RunFor(0.3f);
    EXPECT_EQ(heard.events, c.events) << c.rows[0];
    EXPECT_TRUE(Showing("effects_buidingcompose")) << c.rows[0];
    EXPECT_EQ(Showing("effects_buidingcompose_2d5"), c.bigEffect) << c.rows[0];
    EXPECT_FALSE(Showing("effects_update_yanhua1")) << "the fireworks wait 0.6 s";
    // Makes 1.0 s since the merge began: past the 0.6 s wait of the fireworks and late enough for
    // both flashes to be gone.
    b.RunFor(0.7f);
    EXPECT_EQ(Showing("effects_update_yanhua1"), c.bigEffect) << c.rows[0];
    EXPECT_FALSE(Showing("effects_buidingcompose")) << "the merge's flash is brief: " << c.rows[0];
    EXPECT_FALSE(Showing("effects_buidingcompose_2d5")) << c.rows[0];
  }
}

TEST(BoardMerge, ResultsTakeTheDropTileThenTheNearestFreeTilesNextLevelFirst) {
  const std::string booster = BoostCR(BoostCR::kMaxLevel).obid;
  struct Case {
    const char* name;
    std::vector<std::string> before, after;
  };
  // Four pieces make one PR_A3 on the drop tile (1, 0) and leave one PR_A2, which goes to (0, 0):
  // that tile and (2, 0) are equally near and the earlier cell wins. Six make exactly two, and the
  // second lands on (0, 0) by the same tie rule. The booster fills the place of a third PR_A2, so
  // three pieces make one, while PR_B2 is another plant and stays.
  const Case cases[] = {
      {"four give one up and one left over", {"PR_A2 PR_A2 PR_A2 PR_A2 ."}, {"PR_A2 PR_A3 . . ."}},
      {"six give two up", {"PR_A2 PR_A2 PR_A2", "PR_A2 PR_A2 PR_A2"}, {"PR_A3 PR_A3 .", ". . ."}},
      {"the colour booster counts as the plant", {booster + " PR_A2 PR_A2 PR_B2"}, {". PR_A3 . PR_B2"}},
  };
  for (const Case& c : cases) {
    ViewBoardRun b(c.before);
    Merge(b, 0, 0, 1, 0);
    EXPECT_EQ(b.Rows(), c.after) << c.name;
  }
}

// Plants in a group of five would give two results, but decorations at their highest level give a
// single character of the same kind, and just three of the five are used up.
TEST(BoardMerge, FiveMaximumDecorationsMergeAsThreeIntoOneCharacterOnTheDropTile) {
  const std::string deco = Decoration(Define::Character::B, Decoration::GetMaxLevel(Define::Character::B)).obid;
  const std::string npc = Character(Define::Character::B).obid;
  ViewBoardRun b({deco + " " + deco + " " + deco, ". " + deco + " .", ". " + deco + " ."});
  std::vector<std::string> heard;
  // Both listeners write to the local `heard` by reference, so they are removed before it goes out
  // of scope.
  auto recover = GameEvent::NPC_RECOVER.AddListener([&] { heard.push_back("NPC_Recover"); });
  auto made = GameEvent::PIECES_MERGED_Character.AddListener(
      [&](Character* c) { heard.push_back("pieces_merged_Character " + (c ? c->obid : std::string("null"))); });
  Merge(b, 0, 0, 1, 0);
  GameEvent::NPC_RECOVER.RemoveListener(recover);
  GameEvent::PIECES_MERGED_Character.RemoveListener(made);
  // The dragged one, the drop and the first found next to it (below) go; the two others stay.
  EXPECT_EQ(b.Rows(), (std::vector<std::string>{". " + npc + " " + deco, ". . .", ". " + deco + " ."}));
  // The recovery is announced before the merged character itself.
  EXPECT_EQ(heard, (std::vector<std::string>{"NPC_Recover", "pieces_merged_Character " + npc}));
}

// The hover still links two tiles, so the group's size does not by itself mean a merge;
// MergePieceCon is what turns it down. The plant at (3, 0) is cut off by the empty tile and does
// not make it three.
TEST(BoardMerge, TwoTilesNeverMergeAndTheHoverLeavesThePiecesAsTheyWere) {
  ViewBoardRun b({"PR_A2 PR_A2 . PR_A2"});
  Heard heard;
  Hover(b, 0, 0, 1, 0);
  ASSERT_EQ(b.map->linkGrasses.size(), 2u);
  b.map->MergePieceCon();
  b.RunFor(0.5f);
  EXPECT_TRUE(heard.events.empty());
  EXPECT_EQ(b.Rows(), (std::vector<std::string>{"PR_A2 PR_A2 . PR_A2"}));
  // A merge that is turned down must not leave its tiles reserved, or they could not be used
  // afterwards.
  EXPECT_FALSE(b.At(0, 0)->Locked());
}

// The four linked pieces take three parts: the dragged one at (0, 0) and the hovered one at (1, 0)
// are not made ready, while the other two are.
TEST(BoardMerge, ThePreviewLightsTheHoveredPieceAndLeansTheOthersUntilStopped) {
  ViewBoardRun b({"PR_A2 PR_A2 PR_A2 PR_A2"});
  Hover(b, 0, 0, 1, 0);
  ASSERT_EQ(b.map->linkGrasses.size(), 4u);
  engine::Routines::Start(b.map->PlayWillMergeEffect(b.PieceAt(1, 0)), {.tag = UIMap::kWillMergeEffect});
  b.RunFor(0.1f);
  EXPECT_FALSE(b.PieceAt(0, 0)->mergeReady) << "the dragged piece is left alone";
  EXPECT_FALSE(b.PieceAt(1, 0)->mergeReady) << "the hovered piece only lights up";
  EXPECT_TRUE(b.PieceAt(2, 0)->mergeReady);
  EXPECT_TRUE(b.PieceAt(3, 0)->mergeReady);
  b.map->StopMergeEffect();
  // Checked with no frame run in between, so stopping must reset the pieces at once.
  EXPECT_FALSE(b.PieceAt(2, 0)->mergeReady);
  EXPECT_FALSE(b.PieceAt(3, 0)->mergeReady);
  // Long enough for a preview that was still running to lean the pieces again.
  b.RunFor(1.5f);
  EXPECT_FALSE(b.PieceAt(2, 0)->mergeReady) << "the stopped preview does not come back";
}

// The hint is due after about 0.83 s, so the checks at 0.5 s and 1.0 s fall on either side of it.
TEST(BoardMerge, TheBuildHintShowsFiveSixthsOfASecondLaterUnlessAPieceWasPickedMeanwhile) {
  for (const bool picked : {false, true}) {
    RecordingViews* views = nullptr;
    // The recorder is installed from the callback handed to the board run, and the pointer is set
    // by the time the constructor returns, so it can be used on the next line.
    ViewBoardRun b({"PR_A2 PR_A2 ."}, [&] { views = &RecordingViews::Install(); });
    // A reference, so hints recorded later show up in it.
    const std::vector<std::string>& tips = views->calls;
    UIPiece* built = b.PieceAt(0, 0);
    b.map->StartCoroutine(b.map->OnWaitShowBuildTime(built));
    b.RunFor(0.5f);
    EXPECT_TRUE(tips.empty());
    // Picking another piece during the wait is what cancels the hint.
    if (picked) b.map->currentPiece = b.PieceAt(1, 0);
    b.RunFor(0.5f);
    EXPECT_EQ(tips, picked ? std::vector<std::string>{} : std::vector<std::string>{"build tips PR_A2"}) << picked;
    // The built piece becomes lastPiece together with the hint; when the hint is cancelled it
    // stays null.
    EXPECT_EQ(b.map->lastPiece.get(), picked ? nullptr : built) << picked;
  }
}

// The texts of the reward labels showing, in the order they were made.
std::vector<std::string> Labels() {
  // A label is known by its own name and its parent's, so other texts on the board are left out.
  // The parent is tested first because a text on a root object has none.
  std::vector<std::string> out;
  for (engine::Text* t : engine::FindObjectsOfType<engine::Text>())
    if (t->gameObject()->name() == "AmountText" && t->transform()->parent() &&
        t->transform()->parent()->gameObject()->name() == "FlyCurrencyEffect(Clone)")
      out.push_back(t->text());
  return out;
}

// The piece rows `pieces` (the Pieces table's JSON) with every other table the piece manager reads empty.
void LoadPieceRows(const std::string& pieces) {
  // An empty table is a bare list except for CharacterLoot, whose empty form is an object holding
  // two empty lists.
  PieceManager::Instance()->LoadData(board::testing::MapTables({
      {"Pieces", pieces},
      {"Obstacles", "[]"},
      {"CharacterLoot", R"({"PieceWeights": [], "ChestWeights": []})"},
      {"Castle", "[]"},
      {"piecesSpawn", "[]"},
      {"EventItemTemp", "[]"},
      {"CastleExchange", "[]"},
  }));
}

// The reported coins are the sum over the results, 2 × 2 = 4, while the count and the id describe
// the pieces that went in: five of PR_A2, not the PR_A3 they became.
TEST(BoardMerge, AMergesCoinsReportHowManyPiecesMergedAndTheirId) {
  ViewBoardRun b({"PR_A2 PR_A2 PR_A2 PR_A2 PR_A2 ."});
  LoadPieceRows(R"([{"Uid": "PR_A3", "CreateRewards": [{"Currency": "Coins", "Amount": 2}]}])");
  struct Events final : Analytics::Absent {
    explicit Events(std::vector<std::string>& sent) : sent(sent) {}
    void Send(Channel channel, std::string_view name, const nlohmann::ordered_json& props) override {
      // Keeps just the coin events of one channel, so whatever else the merge reports does not
      // disturb the comparison.
      if (channel == Channel::Analytics && name == "coin_get") sent.push_back(props.dump());
    }
    std::vector<std::string>& sent;
  };
  std::vector<std::string> sent;
  ports::Install<Analytics>(std::make_unique<Events>(sent));
  Merge(b, 0, 0, 1, 0);
  // Five make two of the next level, two coins each.
  EXPECT_EQ(b.Rows(), (std::vector<std::string>{"PR_A3 PR_A3 . . . ."}));
  // The properties are compared as text, and an ordered object prints in insertion order, so the
  // order of the fields counts too.
  EXPECT_EQ(sent,
            std::vector<std::string>{R"({"change_type":"merge","change_num":4,"pieceNums":5,"pieceId":"PR_A2"})"});
  // The recorder refers to the local `sent`, so it is replaced before that list goes.
  ports::Install<Analytics>(std::make_unique<Analytics::Absent>());
}

// The colour booster used in a merge is reported with the player's current energy, not the energy capacity.
TEST(BoardMerge, TheColourBoostersUseReportsTheCurrentEnergy) {
  ViewBoardRun b({"Boost_CR PR_A2 PR_A2 ."});
  DataUser::Instance()->GetDataUser().curEnergy = 37;
  // The two energies must differ, or the test could not tell which one was reported.
  ASSERT_NE(DataUser::Instance()->GetDataUser().energy, 37);
  Merge(b, 0, 0, 1, 0);
  std::vector<engine::json::Json> sent;
  std::ifstream in(AnalyticsLog::FilePath());
  // The log holds one JSON object to a line, and each is parsed by itself.
  for (std::string line; std::getline(in, line);) {
    engine::json::Json j = engine::json::ParseTree(line);
    if (j.value("name", "") == "boostCR_use") sent.push_back(j["properties"]);
  }
  ASSERT_EQ(sent.size(), 1u) << b.Rows()[0];
  // The default of -1 makes a missing property fail as a wrong value instead of throwing.
  EXPECT_EQ(sent[0].value("user_energy", -1), 37);
  // The item named is the plant the booster stood in for, not the booster.
  EXPECT_EQ(sent[0].value("item_id", ""), "PR_A2");
}

// The rewards of all results are added up before they are paid, giving one credit and one label
// per currency. Two PR_A3 and one PR_A2 give 2 × 4 + 1 = 9 coins, 2 × 3 = 6 experience and 2 × 1 =
// 2 crystals. Mana is in the row but is neither credited nor labelled.
TEST(BoardMerge, RewardsPayCoinsAndDiamondsAndExperienceOnlyWhileTheLevelCanRise) {
  ViewBoardRun b({". . ."});
  LoadPieceRows(R"([{"Uid": "PR_A3", "CreateRewards": [{"Currency": "Coins", "Amount": 4},
                       {"Currency": "Experience", "Amount": 3}, {"Currency": "Crystals", "Amount": 1},
                       {"Currency": "Mana", "Amount": 9}]},
                     {"Uid": "PR_A2", "CreateRewards": [{"Currency": "Coins", "Amount": 1}]}])");
  std::vector<std::pair<Define::Currency, int>> credited;
  struct Wallet final : PlayerRecord::Absent {
    explicit Wallet(std::vector<std::pair<Define::Currency, int>>& credited) : credited(credited) {}
    void Credit(Define::Currency c, int amount, bool) override { credited.emplace_back(c, amount); }
    std::vector<std::pair<Define::Currency, int>>& credited;
  };
  ports::Install<PlayerRecord>(std::make_unique<Wallet>(credited));
  using C = Define::Currency;
  // Two of the next level and one left over, as a merge of four makes them; the row of an id without rewards
  // and an id without a row pay nothing.
  std::vector<std::unique_ptr<MergeObject>> made;
  made.push_back(std::make_unique<Plant>(Define::PlantType::A, 3));
  made.push_back(std::make_unique<Plant>(Define::PlantType::A, 3));
  made.push_back(std::make_unique<Plant>(Define::PlantType::A, 2));
  made.push_back(std::make_unique<Plant>(Define::PlantType::A, 1));
  PieceManager::Instance()->UpdateMergeRewards(made, b.At(1, 0), MergeTally{4, "PR_A2"});
  EXPECT_EQ(credited, (std::vector<std::pair<C, int>>{{C::COIN, 9}, {C::EXP, 6}, {C::CRYSTAL, 2}}));
  EXPECT_EQ(Labels(), (std::vector<std::string>{"+  <sprite name=img_coin> 9", "+  <sprite name=img_level_star> 6",
                                                "+  <sprite name=img_diamond> 2"}));

  // At the level cap the experience is neither paid nor shown.
  std::string levels = "[";
  // Builds a level table of 100 rows as JSON text, with a comma before each row but the first; the
  // closing bracket is added when it is loaded.
  for (int i = 1; i <= 100; ++i)
    levels += (i > 1 ? "," : "") + std::string(R"({"Index": )") + std::to_string(i) +
              R"(, "Price": {"Currency": "Experience", "Amount": 1}})";
  LevelManager::Instance()->LoadFrom(levels + "]");
  LevelManager::Instance()->SetLevelData(LevelManager::kMaxLevel);
  // The rest of the test means nothing unless the level really is at its cap.
  ASSERT_FALSE(LevelManager::Instance()->IsCanUpgrade());
  credited.clear();
  // Labels() sees whatever labels are showing, so those of the first payment must be gone before
  // the second is compared.
  b.RunFor(6);  // the labels go back to their pool
  // The same results are paid again, so the missing experience can come from the level alone.
  PieceManager::Instance()->UpdateMergeRewards(made, b.At(1, 0), MergeTally{4, "PR_A2"});
  EXPECT_EQ(credited, (std::vector<std::pair<C, int>>{{C::COIN, 9}, {C::CRYSTAL, 2}}));
  EXPECT_EQ(Labels(), (std::vector<std::string>{"+  <sprite name=img_coin> 9", "+  <sprite name=img_diamond> 2"}));
}

}  // namespace
