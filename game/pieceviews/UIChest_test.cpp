// Chests on a real board: the roll kept in the loot, a tap that opens the contents panel, the panel's ways out,
// the opening's drop onto free tiles and the chest's removal, the analytics kind, and the contents preview.
#include "game/pieceviews/UIChest.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/json/JsonRecord.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture.h"
#include "engine/render/testing/OffscreenShots.h"
#include "engine/ui/RectTransform.h"
#include "game/board/ChestsManager.h"
#include "game/board/DataMap.h"
#include "game/board/MergeObject.h"
#include "game/board/PieceManager.h"
#include "game/board/testing/MapTables.h"
#include "game/board/testing/TestCodex.h"
#include "game/economy/LevelManager.h"
#include "game/economy/testing/EconomyRun.h"
#include "game/foundation/EventDefine.h"
#include "game/panels/UIManager.h"
#include "game/pieceviews/panels/UIChestsLogic.h"
#include "game/pieceviews/testing/FingerBoard.h"
#include "game/pieceviews/testing/PieceViewRun.h"
#include "game/ports/Port.h"
#include "game/ports/Quests.h"
#include "game/ports/Rewards.h"
#include "game/ports/Rush.h"
#include "game/ports/Season.h"
#include "game/services/analytics/AnalyticsLog.h"
#include "game/startup/GamingData.h"
#include "game/pieceviews/testing/ViewTestParts.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using view_test_parts::AsMap;
using view_test_parts::Loot;

// The chest rows the board's chests read: CH1_A is a level-1 chest of line A.
void ChestRows(const std::string& pieceWeights) {
  // The weights go into the row as raw JSON, so pieceWeights must be a whole array, "[]" included.
  // CH1_A is the one id mapped to a template here; a chest with another id, such as CH_Free, finds
  // no row.
  ChestsManager::Instance()->Init(board::testing::MapTables({
      {"Chests", R"([{"Uid": "Chest_A", "Index": 1, "PieceAmount": 2, "PieceWeights": )" + pieceWeights + "}]"},
      {"Conformity", R"([{"Uid": "CH1_A", "Template": "Chest_A"}])"},
      {"TemplateMap", "[]"},
  }));
}

// The properties of each "open_chest" line of the run's analytics file, in order.
std::vector<engine::json::Json> OpenChestEvents() {
  std::vector<engine::json::Json> out;
  // If the log has not been written yet, the stream fails to open, the loop reads nothing and the
  // result is empty. A test that needs an event therefore asserts the size before it indexes.
  std::ifstream in(AnalyticsLog::FilePath());
  for (std::string line; std::getline(in, line);) {
    engine::json::Json j = engine::json::ParseTree(line);
    // The "" default lets a line without a name pass as some other event instead of failing the
    // lookup.
    if (j.value("name", "") == "open_chest") out.push_back(j["properties"]);
  }
  return out;
}

// Turns the event's "id" property, an object of piece id to count, into a Loot. A value that is
// not an object yields an empty Loot, which is also the expected reading when an opening dropped
// nothing.
Loot DroppedOf(const engine::json::Json& props) {
  Loot out;
  const engine::json::Json& id = props["id"];
  if (id.is_object())
    for (auto it = id.begin(); it != id.end(); ++it) out[it.key()] = it.value().get<int>();
  return out;
}

// Base for the tests that open chests on tiles. A test sets `roll` before it puts a chest, because
// making a chest without loot draws from it at once; `rolledFor` and `opened` then record which
// chests rolled and which raised OPEN_CHEST, in order.
class ChestBoard : public ::testing::Test {
 protected:
  // The rewards' roll: the test's `roll` for every chest, noting which chests rolled.
  struct Roll final : Rewards::Absent {
    explicit Roll(ChestBoard& t) : t(t) {}
    // The id is noted on every call, so a second roll for the same chest would show up as a second
    // entry in rolledFor.
    std::vector<std::string> CalChestObjects(const Chest& chest) override {
      t.rolledFor.push_back(chest.obid);
      return t.roll;
    }
    ChestBoard& t;
  };

  explicit ChestBoard(int cols = 3, int rows = 3) : b(cols, rows) {}

  void SetUp() override {
    b.views.run.manager->Init();  // as the boot does, after every library has registered its panels
    // Has to be in place before the first PutChest, since the roll happens while the chest is
    // being made.
    ports::Install<Rewards>(std::make_unique<Roll>(*this));
    // A null chest is noted as "?", so a bad event fails the ElementsAre check with a readable
    // value instead of crashing the listener.
    GameEvent::OPEN_CHEST.AddListener([this](Chest* chest) { opened.push_back(chest ? chest->obid : "?"); });
  }

  // Puts a level-1 chest on a tile through the same path as any other piece. With `loot` given,
  // the chest keeps it and does not roll; left empty, the chest takes whatever `roll` holds, which
  // is nothing by default.
  UIChest* PutChest(const std::string& obid, int x, int y, const Loot& loot = {}) {
    Chest fields;
    fields.level = 1;
    for (const auto& [id, n] : loot) fields.loots[id] = n;
    auto* view = dynamic_cast<UIChest*>(b.Put(obid, x, y, &fields));
    // EXPECT does not stop the test and the null view is still returned, so callers assert on the
    // result before they use it.
    EXPECT_NE(view, nullptr) << obid << " is made as a chest view";
    return view;
  }
  // Null while no contents panel is open, so it serves both as a lookup and as the check that a
  // tap opened one.
  UIChestsLogic* Panel() const {
    return dynamic_cast<UIChestsLogic*>(UIManager::Instance()->GetOpenedUI(ModuleEnum::UIChestsLogic));
  }
  void TapTile(int x, int y) {
    b.Press(b.At(x, y));
    b.Release();
  }
  // The ids standing on the board, counted.
  Loot OnBoard() const {
    Loot out;
    for (const auto& g : b.map()->grassList)
      if (auto* p = dynamic_cast<UIPiece*>(b.map()->GetPieceByGrass(g.get()))) ++out[p->obid];
    return out;
  }
  // A tap on the chest, then on the panel's open button, then time for the drop and the removal.
  void OpenThroughThePanel(int x, int y) {
    // The ASSERT below leaves this helper but not the calling test, which goes on to its own
    // checks.
    TapTile(x, y);
    UIChestsLogic* panel = Panel();
    ASSERT_NE(panel, nullptr) << "the tap opened the contents panel";
    b.Wait(0.6f);  // opened
    b.views.run.Tap(panel->m_OpenBtn->gameObject());
    // Long enough for the 0.28 s between the start of the close and the open action, and then for
    // the drop and the chest's removal.
    b.Wait(1.5f);
  }

  FingerBoard b;
  // `roll` is input, set by the test; `rolledFor` and `opened` are output, filled by the rewards
  // port and the OPEN_CHEST listener.
  std::vector<std::string> roll, rolledFor, opened;
};

// Three draws become two entries: PR_C5 drawn twice counts 2, Soft1 counts 1. The same counts must
// be in the live data and in the saved record, or a reload would change what the chest gives.
TEST_F(ChestBoard, AChestRollsOnceCountsItsRollIntoItsLootAndSavesIt) {
  roll = {"PR_C5", "PR_C5", "Soft1"};
  UIChest* chest = PutChest("CH1_A", 1, 1);
  ASSERT_NE(chest, nullptr);
  EXPECT_THAT(rolledFor, ElementsAre("CH1_A"));
  const Loot expected = {{"PR_C5", 2}, {"Soft1", 1}};
  EXPECT_EQ(AsMap(chest->data->loots), expected);
  const std::vector<std::string> order = {chest->data->loots.begin()->first, (++chest->data->loots.begin())->first};
  EXPECT_THAT(order, ElementsAre("PR_C5", "Soft1")) << "first-drawn order";
  // Saved gives a pointer to the record, so its presence is asserted before the loot is read
  // through it.
  ASSERT_NE(b.Saved(chest), nullptr);
  EXPECT_EQ(AsMap(b.Saved(chest)->loots), expected);

  // A chest that already holds loot (restored, or dropped with its contents) keeps it and rolls nothing.
  UIChest* kept = PutChest("CH1_A", 2, 2, {{"A1", 3}});
  ASSERT_NE(kept, nullptr);
  // Still one entry after two chests were made: the second, which came with three A1, did not ask
  // the rewards.
  EXPECT_THAT(rolledFor, ElementsAre("CH1_A"));
  EXPECT_EQ(AsMap(kept->data->loots), (Loot{{"A1", 3}}));
  EXPECT_EQ(BoardScene::Get().game->chestCount, 2) << "every chest view counts";
}

TEST_F(ChestBoard, ATapOpensTheContentsPanelForThatChest) {
  UIChest* chest = PutChest("CH1_A", 1, 1, {{"A1", 1}});
  ASSERT_NE(chest, nullptr);
  EXPECT_EQ(Panel(), nullptr);
  TapTile(1, 1);
  UIChestsLogic* panel = Panel();
  ASSERT_NE(panel, nullptr);
  // The panel identifies its chest by the data it was handed, so both the id and the icon's sprite
  // name are compared with the chest that was tapped.
  EXPECT_EQ(panel->data.obid, "CH1_A");
  ASSERT_NE(panel->m_ChestIcon->sprite(), nullptr);
  EXPECT_EQ(panel->m_ChestIcon->sprite()->name(), "CH1_A");
  EXPECT_EQ(chest->lastAnimation(), "effects_building_click1") << "a chest's tap plays the plain click";
  EXPECT_EQ(AsMap(chest->data->loots), (Loot{{"A1", 1}})) << "the tap alone opens nothing";
}

// Each way out of the panel, opened as the chest opens it: only the open button runs the open action, 0.28 s
// after the close started, once.
TEST_F(ChestBoard, OnlyTheOpenButtonOpensAndItDoesSoAfterTheCloseHasBegun) {
  enum class Way { Close, Mask, Manager, Open };
  // The ways run one after another on the same board, so each round has to see its panel fully
  // gone before the next one opens.
  for (Way way : {Way::Close, Way::Mask, Way::Manager, Way::Open}) {
    SCOPED_TRACE(static_cast<int>(way));
    int opens = 0;
    Chest chest;
    chest.obid = "CH1_A";
    // std::any keeps the exact type it was built from, so the lambda is first turned into a
    // std::function<void()>; stored bare, it could not be taken out again under that type. The
    // action counts its runs in `opens`.
    UIManager::Instance()->OpenUI(ModuleEnum::UIChestsLogic,
                                  {std::any(chest), std::any(std::function<void()>([&opens] { ++opens; }))});
    // Held as a Ref because the panel is destroyed during the round: the Ref turns false then,
    // which the last check relies on, while a plain pointer would dangle.
    engine::Ref<UIChestsLogic> panel(Panel());
    ASSERT_TRUE(panel);
    b.Wait(0.6f);  // opened
    switch (way) {
      case Way::Close: b.views.run.Tap(panel->m_CloseBtn->gameObject()); break;
      case Way::Mask: b.views.run.Tap(panel->m_Mask->gameObject()); break;
      case Way::Manager: UIManager::Instance()->CloseUI(ModuleEnum::UIChestsLogic); break;
      case Way::Open: b.views.run.Tap(panel->m_OpenBtn->gameObject()); break;
    }
    ASSERT_TRUE(panel);
    // The state is read before any time passes: every way out starts the close at once, and what
    // differs is whether the open action follows.
    EXPECT_EQ(panel->uiState(), UIState::Closing);
    b.Wait(0.25f);
    EXPECT_EQ(opens, 0) << "nothing opens before 0.28 s";
    // 0.25 s and 0.06 s make 0.31 s, just past the 0.28 s mark, so the two checks bracket the
    // moment the action runs.
    b.Wait(0.06f);
    EXPECT_EQ(opens, way == Way::Open ? 1 : 0);
    // The extra time shows that the count stays at 1 after the open button and at 0 after the
    // others, and lets the close finish.
    b.Wait(1.5f);
    EXPECT_EQ(opens, way == Way::Open ? 1 : 0);
    EXPECT_FALSE(panel) << "the panel is gone";
  }
}

// Eight tiles are free around the chest and it holds two pieces, so everything fits. That is the
// condition for the chest to be removed and for OPEN_CHEST to be raised.
TEST_F(ChestBoard, OpeningDropsEverythingOnFreeTilesThenRemovesTheChest) {
  UIChest* chest = PutChest("CH1_A", 1, 1, {{"A1", 1}, {"B1", 1}});
  ASSERT_NE(chest, nullptr);
  // Copied beforehand, because the opening removes the chest and its record; `chest` must not be
  // used after it.
  const int32_t index = chest->data->objectIndex;
  OpenThroughThePanel(1, 1);
  EXPECT_EQ(b.PieceOn(1, 1), nullptr) << "the chest is gone";
  EXPECT_FALSE(b.tile(1, 1)->Locked()) << "its tile is free again";
  EXPECT_EQ(DataMap::Instance()->GetPieceByIndex(index), nullptr) << "and so is its record";
  EXPECT_EQ(OnBoard(), (Loot{{"A1", 1}, {"B1", 1}}));
  EXPECT_THAT(opened, ElementsAre("CH1_A"));
  const auto events = OpenChestEvents();
  // One opening writes one event, whatever the number of pieces dropped; the pieces are listed
  // together under "id".
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].value("item_id", ""), "CH1_A");
  EXPECT_EQ(events[0].value("change_type", ""), "build");
  EXPECT_EQ(DroppedOf(events[0]), (Loot{{"A1", 1}, {"B1", 1}}));
}

TEST_F(ChestBoard, AChestWithoutARowShowsNoItemsAndOpensToNothing) {
  ChestRows("[]");
  // CH_Free has no row and the test leaves `roll` empty, so the chest is made with no loot at all.
  UIChest* chest = PutChest("CH_Free", 1, 1);
  ASSERT_NE(chest, nullptr);
  EXPECT_TRUE(chest->data->loots.empty());
  TapTile(1, 1);
  UIChestsLogic* panel = Panel();
  ASSERT_NE(panel, nullptr);
  // Counts active children only, since the list may hold switched-off items that the player does
  // not see.
  int shown = 0;
  for (int i = 0; i < panel->m_Content->childCount(); ++i)
    shown += panel->m_Content->GetChild(i)->gameObject()->activeSelf();
  EXPECT_EQ(shown, 0);
  b.Wait(0.6f);
  b.views.run.Tap(panel->m_OpenBtn->gameObject());
  b.Wait(1.5f);
  EXPECT_EQ(b.PieceOn(1, 1), nullptr);
  // An empty chest counts as emptied: it is still removed and still announced, though nothing
  // lands on the board.
  EXPECT_THAT(opened, ElementsAre("CH_Free"));
  EXPECT_THAT(OnBoard(), IsEmpty());
}

// Two chests of one id share one tally entry, which goes from 2 to 1 with the first opening and
// disappears with the second, instead of staying behind as a 0.
TEST_F(ChestBoard, OpeningARushChestLowersItsTallyAndDropsTheEntryAtZero) {
  UIChest* first = PutChest("CH1_TR", 0, 0);
  UIChest* second = PutChest("CH1_TR", 2, 2);
  ASSERT_TRUE(first && second);
  // A reference to the live optional, not a copy, so the later checks see each opening's change
  // without fetching it again.
  const auto& tally = GamingData::Instance()->userMapResourceData.map_rushChest;
  ASSERT_TRUE(tally.has_value());
  EXPECT_EQ(AsMap(*tally), (Loot{{"CH1_TR", 2}})) << "each rush chest made on open land counts";
  OpenThroughThePanel(0, 0);
  EXPECT_EQ(b.PieceOn(0, 0), nullptr);
  EXPECT_EQ(AsMap(*tally), (Loot{{"CH1_TR", 1}}));
  OpenThroughThePanel(2, 2);
  EXPECT_EQ(b.PieceOn(2, 2), nullptr);
  EXPECT_THAT(AsMap(*tally), IsEmpty());
  EXPECT_THAT(opened, ElementsAre("CH1_TR", "CH1_TR"));
}

// The chest holds NPC_B2, but the codex names NPC_C as next, so the decoration lands as NPC_C1.
// Its count stays 1, and the ordinary A1 beside it is left as it was.
TEST_F(ChestBoard, OpeningSteersCharacterDecorationsTowardTheNextCharacterBeforeTheDrop) {
  // Static, so the contents outlive the test body for whatever still reads the codex afterwards.
  static const board::testing::CodexContents codex{.characters = {"NPC_B", "NPC_C"}, .next = "NPC_C"};
  board::testing::FillCodex(codex);
  UIChest* chest = PutChest("CH1_A", 1, 1, {{"NPC_B2", 1}, {"A1", 1}});
  ASSERT_NE(chest, nullptr);
  OpenThroughThePanel(1, 1);
  EXPECT_EQ(OnBoard(), (Loot{{"A1", 1}, {"NPC_C1", 1}}));
  const auto events = OpenChestEvents();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(DroppedOf(events[0]), (Loot{{"A1", 1}, {"NPC_C1", 1}})) << "the report names what really dropped";
}

// Two by two: the chest and three free tiles.
class SmallChestBoard : public ChestBoard {
 protected:
  SmallChestBoard() : ChestBoard(2, 2) {}
};

// Four pieces meet three free tiles. The loot goes out in its own order, A1, A1, B1, and one B1 is
// left, both in the live data and in the saved record.
TEST_F(SmallChestBoard, WhatDoesNotFitStaysInTheChestAndOnlyTheDroppedPartIsReported) {
  UIChest* chest = PutChest("CH1_A", 0, 0, {{"A1", 2}, {"B1", 2}});
  ASSERT_NE(chest, nullptr);
  OpenThroughThePanel(0, 0);
  // Comparing with the old pointer shows that the same view is still standing, not a new chest
  // made in its place; the pointer therefore stays usable below.
  ASSERT_EQ(b.PieceOn(0, 0), chest) << "the chest stays";
  EXPECT_EQ(AsMap(chest->data->loots), (Loot{{"B1", 1}}));
  ASSERT_NE(b.Saved(chest), nullptr);
  EXPECT_EQ(AsMap(b.Saved(chest)->loots), (Loot{{"B1", 1}})) << "the rest is saved";
  EXPECT_EQ(OnBoard(), (Loot{{"CH1_A", 1}, {"A1", 2}, {"B1", 1}}));
  EXPECT_THAT(opened, IsEmpty()) << "a chest not emptied is not opened";
  const auto events = OpenChestEvents();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(DroppedOf(events[0]), (Loot{{"A1", 2}, {"B1", 1}}));

  // The board is full now: a second opening drops nothing and reports nothing dropped.
  OpenThroughThePanel(0, 0);
  EXPECT_EQ(b.PieceOn(0, 0), chest);
  EXPECT_EQ(AsMap(chest->data->loots), (Loot{{"B1", 1}}));
  const auto again = OpenChestEvents();
  // A fruitless opening still writes its event, so the log grows to two and the second has nothing
  // under "id".
  ASSERT_EQ(again.size(), 2u);
  EXPECT_THAT(DroppedOf(again[1]), IsEmpty());
}

// A season chest gets its "SN_A2" once: a partial opening that dropped it and a reload do not put it in again.
TEST_F(SmallChestBoard, ASeasonChestGetsItsSeasonPieceOnceAcrossAPartialOpeningAndAReload) {
  // Makes the season port answer that its panel has been opened, with every other answer as if
  // there were no season.
  struct FirstSeason final : Season::Absent {
    bool IsActivityPanelFirstOpen() override { return true; }
  };
  ports::Install<Season>(std::make_unique<FirstSeason>());
  b.Put("A1", 1, 1);  // two free tiles left
  UIChest* chest = PutChest("SN_CH1_A", 0, 0);
  ASSERT_NE(chest, nullptr);
  chest->ActualUnlockPiece();
  // Added after the unlock, so the A1 entry stands behind the season piece in the table. That
  // makes three pieces for two free tiles: the season piece and one A1 go out and one A1 stays.
  chest->data->loots["A1"] = 2;
  ASSERT_NE(b.Saved(chest), nullptr);
  EXPECT_TRUE(b.Saved(chest)->seasonLootAdded) << "the mark is saved with the chest";
  OpenThroughThePanel(0, 0);
  ASSERT_EQ(b.PieceOn(0, 0), chest) << "one piece did not fit";
  EXPECT_EQ(AsMap(chest->data->loots), (Loot{{"A1", 1}})) << "the season piece went out first";

  // Copied by value, because removing the piece from its tile also takes away the record that
  // Saved points to.
  const PieceSaveData saved = *b.Saved(chest);
  b.TileOf(chest)->RemovePiece(true);
  b.Step();
  // Rebuilds the chest as a reload does, from the saved loot and the saved mark. The loot alone
  // could not tell that the season piece was already given, as it holds just the remaining A1.
  Chest fields;
  fields.level = 1;
  fields.loots = LootTable(saved.loots);
  fields.seasonLootAdded = saved.seasonLootAdded;
  auto* again = dynamic_cast<UIChest*>(b.Put("SN_CH1_A", 0, 0, &fields));
  ASSERT_NE(again, nullptr);
  // The second unlock is the moment a season piece could be added again; the restored mark is what
  // prevents it.
  again->ActualUnlockPiece();
  EXPECT_EQ(AsMap(again->data->loots), (Loot{{"A1", 1}})) << "no second season piece";
}

// A chest view on the run's fixture cell, off the board's tiles.
UIChest* MakeChest(PieceViewRun& fx, Chest& model) {
  // The view works on the caller's own model through its address, which is how tests see changes
  // in `model` after the call. The model has to live as long as the view uses it.
  UIChest* view = UIChest::Create(fx.layer, &model, {});
  view->SetPosition(fx.WorldAt(540, 900));
  view->Init();
  return view;
}
// Builds a chest whose id comes from its parts, with one A1 already inside. A test that wants an
// empty chest clears the loot itself.
Chest ChestOf(const std::string& prefix, int level, Define::BuildingType line, const std::string& suffix) {
  Chest chest(prefix, "CH", level, line, suffix);
  chest.loots["A1"] = 1;  // rolls nothing
  return chest;
}

// A chest view on the fixture cell, without a board: its crown, glow and tokens.
class ChestLooks : public ::testing::Test {
 protected:
  UIChest* Make(Chest& model) { return MakeChest(fx, model); }
  static Chest Of(const std::string& prefix, int level, Define::BuildingType line, const std::string& suffix) {
    return ChestOf(prefix, level, line, suffix);
  }

  PieceViewRun fx;
};

TEST_F(ChestLooks, WithoutTheRewardsANewChestRollsNothing) {
  ports::Install<Rewards>(std::make_unique<Rewards::Absent>());
  Chest model = Of("", 1, Define::BuildingType::A, "");
  // Without this the A1 from ChestOf would keep the chest from rolling, and the test would say
  // nothing about the missing rewards.
  model.loots.clear();
  Make(model);
  EXPECT_TRUE(model.loots.empty());
}

// The crown needs three things together: a rush with steps left, fog status 0 and available land.
// Each of the other cases takes away one of them.
TEST_F(ChestLooks, TheCrownFollowsTheChestRushAndTheLand) {
  struct Case {
    const char* what;
    std::optional<bool> rush;  // none: no rush at all
    int fogStatus;
    bool available, crown;
  };
  const Case cases[] = {
      {"no rush", std::nullopt, 0, true, false}, {"a rush without steps left", false, 0, true, false},
      {"a rush on open land", true, 0, true, true}, {"a rush under fog", true, 1, true, false},
      {"a rush on purple land", true, 0, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    struct RushWithSteps final : Rush::Absent {
      explicit RushWithSteps(bool stepsLeft) : stepsLeft(stepsLeft) {}
      bool IsChestRushActive() override { return stepsLeft; }
      bool stepsLeft;
    };
    // The port and the cell are set before the chest is made, because the view decides about its
    // crown while it is being made.
    if (c.rush)
      ports::Install<Rush>(std::make_unique<RushWithSteps>(*c.rush));
    else
      ports::Install<Rush>(std::make_unique<Rush::Absent>());
    fx.SetCell(PieceCell{c.fogStatus, c.available, {}});
    Chest model = Of("", 1, Define::BuildingType::A, "");
    UIChest* view = Make(model);
    EXPECT_EQ(static_cast<bool>(view->effectsMergeContestCrown), c.crown);
    if (c.crown) {
      EXPECT_EQ(view->effectsMergeContestCrown->transform()->parent(), view->transform());
      // Purple is switched on and off on the same view, so crown and unlock flag must follow the
      // change itself and not just the state at creation.
      view->SetPurple(true);
      EXPECT_FALSE(view->effectsMergeContestCrown) << "purple fog takes the crown";
      EXPECT_FALSE(view->isActualUnlockPiece);
      view->SetPurple(false);
      EXPECT_TRUE(view->effectsMergeContestCrown) << "and leaving it gives it back";
      EXPECT_TRUE(view->isActualUnlockPiece);
    }
    view->SetGray(true);
    // Holds in the purple land case as well: the cell's `available` is false there, yet the
    // chest's own IsAvailable stays true.
    EXPECT_EQ(model.IsAvailable, true) << "the grey look leaves the chest's availability alone";
    // Destroyed at once, while `model` is still alive and before the next case puts a new chest on
    // the same cell.
    engine::Object::DestroyImmediate(view->gameObject());
  }
}

TEST_F(ChestLooks, TheTopLevelAndTheCharacterChestGlowAndMergedChestsMakeTheirRushToken) {
  struct Tokens final : Rush::Absent {
    explicit Tokens(std::vector<std::string>& made) : made(made) {}
    // Notes the token's name and ignores the position, so the checks are about which token is made
    // and not where.
    void CreateChestActivitySprite(const std::string& token, engine::Vector3) override { made.push_back(token); }
    std::vector<std::string>& made;
  };
  std::vector<std::string> tokens;
  ports::Install<Rush>(std::make_unique<Tokens>(tokens));
  struct Case {
    Chest chest;
    bool glow;
    const char* token;  // on merge; "" for none
  };
  // Level decides the merge token: none at 1, CH5 at 2, CH10 at 3. The glow has two separate
  // causes, level 3 or the NPC suffix, so the last case glows at level 1 without a token.
  const Case cases[] = {
      {Of("", 1, Define::BuildingType::A, ""), false, ""},
      {Of("", 2, Define::BuildingType::A, ""), false, "Event_CH5_Token"},
      {Of("", 3, Define::BuildingType::A, ""), true, "Event_CH10_Token"},
      {Of("", 1, Define::BuildingType::A, "NPC"), true, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.chest.obid);
    // A modifiable copy, since the cases are const and the view writes to the chest it is given.
    Chest model = c.chest;
    UIChest* view = Make(model);
    EXPECT_EQ(static_cast<bool>(view->maxHightEffect), c.glow);
    // Drops whatever was noted while the view was made, so the next check sees the merge alone.
    tokens.clear();
    view->MergeOperation();
    // An empty string starts with its terminator, so token[0] is 0 and the case expects an empty
    // list rather than a list with one empty name.
    EXPECT_EQ(tokens, c.token[0] ? std::vector<std::string>{c.token} : std::vector<std::string>{});
    tokens.clear();
    view->CreateTokenSprite();
    EXPECT_EQ(tokens, std::vector<std::string>{model.obid}) << "an opened chest's own token";
    engine::Object::DestroyImmediate(view->gameObject());
  }
}

// The chest tutorial's arrows over a real board, whose camera the free chest's arrow glides.
TEST(ChestArrows, TutorialArrowsEndWithTheirQuestsAndOnlyTheFreeChestGlidesTheCamera) {
  // The two quests as the case sets them, noting which were asked.
  struct ChestQuests final : Quests::Absent {
    bool finished = false, rewarded = false;
    // Kept as strings, because a string_view is not sure to stay valid after the call that passed
    // it.
    std::vector<std::string> asked;
    bool IsQuestFinished(std::string_view q) override {
      asked.emplace_back(q);
      return finished;
    }
    bool IsQuestRewarded(std::string_view q) override {
      asked.emplace_back(q);
      return rewarded;
    }
  };
  FingerBoard b(3, 3);
  UIGame* game = BoardScene::Get().game.get();
  auto owned = std::make_unique<ChestQuests>();
  // Taken before ownership moves to the port, so that the cases can change the answers later. It
  // must not be used once other quests are installed at the end.
  ChestQuests& quests = *owned;
  ports::Install<Quests>(std::move(owned));
  struct Case {
    const char* what;
    bool free, finished, rewarded;
    bool arrow;
    int glides;
  };
  // The free chest goes by "finished" and the others by "rewarded". The third case shows the
  // difference: its quest is finished but not rewarded, and the arrow is still there.
  const Case cases[] = {
      {"free chest, quest open", true, false, false, true, 1},
      {"free chest, quest finished", true, true, false, false, 0},
      {"other chest, quest not rewarded", false, true, false, true, 0},
      {"other chest, quest rewarded", false, false, true, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    quests.finished = c.finished;
    quests.rewarded = c.rewarded;
    Chest model = ChestOf("", 1, Define::BuildingType::A, c.free ? "Free" : "");
    UIChest* view = MakeChest(b.views, model);
    b.Wait(0.5f);  // any glide of the chest's making ends
    // Making the view may ask about quests too; clearing here leaves the questions of
    // ShowArrowDelay alone.
    quests.asked.clear();
    // With a delay of -1 the arrow is decided within the call, so the checks follow without any
    // wait.
    view->ShowArrowDelay(-1);
    EXPECT_EQ(view->isShowArrow, c.arrow);
    EXPECT_EQ(game->GameCameraMoving ? 1 : 0, c.glides);
    // Exactly one question is expected, so a chest that also asked about the other chest's quest
    // would fail here.
    EXPECT_EQ(quests.asked, std::vector<std::string>{c.free ? "21_OpenChest" : "10_OpenChest"});
    view->BeginDrag();
    EXPECT_FALSE(view->isShowArrow) << "a drag takes the arrow down";
    engine::Object::DestroyImmediate(view->gameObject());
    // Lets a started glide run out; otherwise GameCameraMoving could still be true in the next
    // case.
    b.Wait(0.5f);
  }
  // Without quests the tutorial is over: no arrows.
  ports::Install<Quests>(std::make_unique<Quests::Absent>());
  for (const char* suffix : {"Free", ""}) {
    Chest model = ChestOf("", 1, Define::BuildingType::A, suffix);
    UIChest* view = MakeChest(b.views, model);
    view->ShowArrowDelay(-1);
    EXPECT_FALSE(view->isShowArrow) << suffix;
    engine::Object::DestroyImmediate(view->gameObject());
  }
}

// The type is asked first: CH_NPC counts as "npc" with type 0 but as "build" with type 2. With
// type 0 the id decides, and an id that fits no kind, such as CH_Free, gives an empty string.
TEST(ChestType, TheAnalyticsKindFollowsTheChestsTypeThenItsId) {
  struct Case {
    const char* obid;
    int objType;
    const char* kind;
  };
  const Case cases[] = {
      {"CH_NPC", 0, "npc"},       {"SN_CH_A_Free", 1, "season"}, {"SK_PR_1", 0, "plant"}, {"CH_Free", 0, ""},
      {"CH1_TR", 15, "ruby"},     {"CH2_C", 4, "build"},         {"CH_NPC", 2, "build"},
  };
  for (const Case& c : cases) {
    Chest chest;
    chest.obid = c.obid;
    // Cast from a plain number, so that a case can use type values without naming the enumerator.
    chest.objType = static_cast<Define::BuildingType>(c.objType);
    EXPECT_EQ(UIChest::GetChestType(chest), c.kind) << c.obid << " " << c.objType;
  }
  EXPECT_EQ(AsMap(UIChest::CountLoot({"PR_C5", "PR_C5", "Soft1"})), (Loot{{"PR_C5", 2}, {"Soft1", 1}}));
  EXPECT_TRUE(UIChest::CountLoot({}).empty());
}

// Base for the tests of the panel's content list. It needs no tiles, just the level, piece and
// chest tables and a codex that answers with `next`.
class ChestPreview : public ::testing::Test {
 protected:
  void SetUp() override {
    LevelManager::Instance()->LoadFrom(economy_testing::ContentTable(LevelManager::kTableName));  // the shipped one
    PieceManager::Instance()->LoadData(board::testing::MapTables({
        {"Pieces", "[]"},
        {"Obstacles", "[]"},
        {"CharacterLoot", R"({"PieceWeights": [], "ChestWeights": [{"Weight": 1}]})"},
        {"Castle", "[]"},
        {"piecesSpawn", "[]"},
        {"EventItemTemp", "[]"},
        {"CastleExchange", "[]"},
    }));
    // Weighs the produce and resources for level 1. It comes after both tables are loaded, since
    // it works on their contents.
    PieceManager::Instance()->UpdateLevelLootWeight(1);
    // The codex reads the member itself, so a test can change `next` after SetUp and the following
    // CalCanObjects already answers for the new character.
    ports::Install<Codex>(std::make_unique<board::testing::CodexReading>(next));
  }
  // Sets the id and the type and leaves the level alone; that is enough for CH1_A and CH2_A to
  // reach their different rows below. Within this fixture it hides the four-argument ChestOf
  // above.
  static Chest ChestOf(const char* obid, Define::BuildingType line) {
    Chest chest;
    chest.obid = obid;
    chest.objType = line;
    return chest;
  }

  PieceViewRun fx;
  std::optional<std::string> next = "NPC_C";
};

TEST_F(ChestPreview, ProduceResourcesTheNextCharacterThenTheRowsPiecesInThatOrder) {
  // Level 1's produce and resources, as the board weighs them for the player's level.
  std::vector<std::string> produce, resources;
  for (const auto& [id, weight] : PieceManager::Instance()->plantLootWeight()) produce.push_back(id);
  for (const auto& [id, weight] : PieceManager::Instance()->resourceLootWeight()) resources.push_back(id);
  ASSERT_FALSE(produce.empty());
  ASSERT_FALSE(resources.empty());
  // Main3 becomes D3 because the chest asked about is of line D, while ids such as A2 and PR_B1
  // pass unchanged. A2 stands twice in the row and is listed twice.
  const std::vector<std::string> pieces = {"D3", "A2", "A2", "PR_B1"};
  std::vector<std::string> all = produce;
  all.insert(all.end(), resources.begin(), resources.end());
  for (const char* id : {"NPC_C1", "NPC_C2", "NPC_C3"}) all.push_back(id);
  all.insert(all.end(), pieces.begin(), pieces.end());

  struct Case {
    const char* what;
    const char* amounts;  // the row's three ranges
    std::optional<std::string> next;
    std::vector<std::string> expected;
  };
  // A range's Max decides whether its group is listed: 0 to 1 shows the group, 0 to 0 hides it,
  // and so does leaving the range out. Without a next character the decorations drop out even at 1
  // to 1.
  const Case cases[] = {
      {"every part", R"("ProductionAmount": {"Min": 0, "Max": 1}, "ResourcesAmount": {"Min": 0, "Max": 2},
                        "CharactersAmount": {"Min": 0, "Max": 1})",
       "NPC_C", all},
      {"no ranges above 0", R"("ProductionAmount": {"Min": 0, "Max": 0}, "CharactersAmount": {"Min": 0, "Max": 0})",
       "NPC_C", pieces},
      {"every character found", R"("CharactersAmount": {"Min": 1, "Max": 1})", std::nullopt, pieces},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Set before CalCanObjects runs, because the codex is read during that call.
    next = c.next;
    ChestsManager::Instance()->Init(board::testing::MapTables({
        {"Chests", std::string(R"([{"Uid": "Chest_A", "Index": 1, )") + c.amounts + R"(, "PieceAmount": 2,
                       "PieceWeights": [{"Uid": "Main3", "Weight": 1}, {"Uid": "A2", "Weight": 2},
                                        {"Uid": "A2", "Weight": 2}, {"Uid": "PR_B1", "Weight": 1}]}])"},
        {"Conformity", R"([{"Uid": "CH1_A", "Template": "Chest_A"}])"},
        {"TemplateMap", "[]"},
    }));
    EXPECT_EQ(UIChestsLogic::CalCanObjects(ChestOf("CH1_A", Define::BuildingType::D)), c.expected);
  }
  EXPECT_THAT(UIChestsLogic::CalCanObjects(ChestOf("CH1_B", Define::BuildingType::B)), IsEmpty()) << "no row";
}

// Each cell says how many of its kind the chest gives: a fixed number, a range, or from none for a kind that shares
// its group with others; a character's cells are only the decorations it has.
TEST_F(ChestPreview, EachCellSaysHowManyOfItsKindTheChestGives) {
  next = "NPC_A";  // one decoration only
  ChestsManager::Instance()->Init(board::testing::MapTables({
      {"Chests", R"([{"Uid": "Chest_A", "Index": 1, "ProductionAmount": {"Min": 3, "Max": 4},
                      "ResourcesAmount": {"Min": 1, "Max": 1}, "CharactersAmount": {"Min": 0, "Max": 1},
                      "PieceAmount": 7, "PieceWeights": [{"Uid": "Mana2", "Weight": 2}, {"Uid": "A1", "Weight": 1}]},
                     {"Uid": "Chest_A", "Index": 2, "PieceAmount": 7,
                      "PieceWeights": [{"Uid": "Mana2", "Weight": 1}]}])"},
      {"Conformity", R"([{"Uid": "CH1_A", "Template": "Chest_A"}, {"Uid": "CH2_A", "Template": "Chest_A"}])"},
      {"TemplateMap", "[]"},
  }));
  const size_t plants = PieceManager::Instance()->plantLootWeight().size();
  const size_t resources = PieceManager::Instance()->resourceLootWeight().size();
  // The sizes are asserted because the expected texts depend on them: a second plant would add a
  // cell and turn "x3-4" into a range from 0.
  ASSERT_EQ(plants, 1u) << "level 1 grows one plant";
  ASSERT_EQ(resources, 1u);
  const Chest first = ChestOf("CH1_A", Define::BuildingType::A);
  // The first two ids come from the level table, so they are left open; their place ahead of the
  // decoration and the row's pieces is what counts.
  EXPECT_THAT(UIChestsLogic::CalCanObjects(first), ElementsAre(::testing::_, ::testing::_, "NPC_A1", "Mana2", "A1"));
  // Traced by group: one plant from 3 to 4 gives "x3-4", one resource from 1 to 1 gives "x1", one
  // decoration gives "x0-1". Mana2 and A1 share the 7 pieces, so either may get none or all:
  // "x0-7". CH2_A has Mana2 alone, hence a plain "x7".
  EXPECT_THAT(UIChestsLogic::CalAmounts(first), ElementsAre("x3-4", "x1", "x0-1", "x0-7", "x0-7"));
  EXPECT_THAT(UIChestsLogic::CalAmounts(ChestOf("CH2_A", Define::BuildingType::A)), ElementsAre("x7"));
}

// Sum of the red, green and blue distances, from 0 for equal colours to 3 for black against white;
// alpha is left out.
float ChestDiff(engine::Color a, engine::Color b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b); }

// How many points of the middle half of a control's rectangle are near `colour` in the shot.
int Near(const engine::Texture& shot, engine::Component* part, engine::Color colour) {
  engine::Vector3 c[4];
  dynamic_cast<engine::RectTransform*>(part->transform())->GetWorldCorners(c);
  engine::Camera* camera = LayerManager::Instance()->GetUICamera();
  // Corners 0 and 2 are opposite ones, so between them they span the whole rectangle on the
  // screen.
  const engine::Vector3 a = camera->WorldToScreenPoint(c[0]), b = camera->WorldToScreenPoint(c[2]);
  int near = 0;
  // Runs from 0.25 to 0.75 in 11 steps, with 0.76 as the limit so that rounding does not lose the
  // last one. Both directions together give 121 points, the most this can return.
  for (float u = 0.25f; u < 0.76f; u += 0.05f)
    for (float v = 0.25f; v < 0.76f; v += 0.05f) {
      const int x = static_cast<int>(a.x + (b.x - a.x) * u);
      // Screen points count upward from the bottom and the picture's rows downward from the top,
      // so y is flipped: in a picture 960 high, 0 becomes row 959.
      const int y = shot.height() - 1 - static_cast<int>(a.y + (b.y - a.y) * v);
      // The limit is for the three channels together: off by 0.04 in each sums to 0.12 and counts,
      // off by 0.06 in each sums to 0.18 and does not.
      near += ChestDiff(shot.GetPixel(x, y), colour) < 0.15f;
    }
  return near;
}

// Kept as screenshots/ChestContentsPanel.png: the open panel over the dimmed screen, its list of three pieces and
// the green open button.
TEST_F(ChestPreview, TheOpenContentsPanelShowsTheChestItsPossibleContentsAndTheOpenButton) {
  ChestsManager::Instance()->Init(board::testing::MapTables({
      {"Chests", R"([{"Uid": "Chest_A", "Index": 1, "PieceAmount": 1, "PieceWeights": [
                      {"Uid": "A1", "Weight": 3}, {"Uid": "A2", "Weight": 2}, {"Uid": "Main3", "Weight": 1}]}])"},
      {"Conformity", R"([{"Uid": "CH1_A", "Template": "Chest_A"}])"},
      {"TemplateMap", "[]"},
  }));
  engine::testing::OffscreenShots shots(540, 960);
  ASSERT_TRUE(shots.ready());
  // This fixture's SetUp does not initialise the UI manager, so it is done here, before the panel
  // is opened through it.
  fx.run.manager->Init();
  // The open action is an empty function, which is enough because the open button is not pressed
  // in this test.
  const UIArgList args = {std::any(ChestOf("CH1_A", Define::BuildingType::A)), std::any(std::function<void()>())};
  auto* panel = dynamic_cast<UIChestsLogic*>(UIManager::Instance()->OpenUI(ModuleEnum::UIChestsLogic, args));
  ASSERT_NE(panel, nullptr);
  fx.run.app.RunFor(1);  // the open animation
  fx.run.app.RunFrames(2);
  auto picture = shots.Take("ChestContentsPanel.png");
  ASSERT_TRUE(picture);

  std::vector<engine::Image*> icons;
  for (int i = 0; i < panel->m_Content->childCount(); ++i) {
    engine::Transform* item = panel->m_Content->GetChild(i);
    // Switched-off items are not part of the picture and would spoil the count of three.
    if (!item->gameObject()->activeSelf()) continue;
    auto* rect = item->gameObject()->transformAs<engine::RectTransform>();
    EXPECT_EQ(rect->sizeDelta(), (engine::Vector2{UIChests::kItemSide, UIChests::kItemHeight}));
    icons.push_back(item->Find("Icon")->gameObject()->GetComponent<engine::Image>());
  }
  ASSERT_EQ(icons.size(), 3u);
  std::vector<std::string> names;
  // An icon without a sprite adds an empty name, so the comparison fails with a clear list instead
  // of on a null pointer.
  for (engine::Image* icon : icons) names.push_back(icon->sprite() ? icon->sprite()->name() : "");
  // Row order is kept, and Main3 shows as A3 because this chest is of line A.
  EXPECT_THAT(names, ElementsAre("A1", "A2", "A3"));
  // Out of 121 points: more than 60 means that about half of the button's middle is green, leaving
  // room for its label.
  EXPECT_GT(Near(*picture, panel->m_OpenBtn.get(), {0.30f, 0.68f, 0.32f, 1}), 60) << "the green open button shows";
  for (engine::Image* icon : icons)
    EXPECT_LT(Near(*picture, icon, {1, 0.98f, 0.92f, 1}), 120) << "each slot shows its piece, not its bare back";
  // A low bar, since the items cover much of the list and the ground shows just between and around
  // them.
  EXPECT_GT(Near(*picture, panel->m_ScrollView.get(), {0.86f, 0.76f, 0.60f, 1}), 10) << "the list's ground shows";
}

}  // namespace
