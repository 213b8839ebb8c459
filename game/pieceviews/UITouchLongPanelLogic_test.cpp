// The long-press bubble: the chain's cells and their marks (top level, the pressed piece, undiscovered levels),
// the frame's size and place, currency values, plant and resource marks, the catalogue's line while there is no
// codex, a resource chain and a chain id without a piece row, and the board's hold that opens it and the release that shrinks it away.
#include "game/pieceviews/UITouchLongPanelLogic.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "game/board/PieceManager.h"
#include "game/board/testing/MapTables.h"
#include "game/foundation/LogCapture.h"
#include "game/panels/MaterialLooks.h"
#include "game/pieceviews/testing/FingerBoard.h"
#include "game/pieceviews/testing/PieceViewRun.h"
#include "game/ports/Codex.h"
#include "game/ports/Port.h"

namespace {

// The cases rely on what this table leaves out as much as on its rows: there is no A9, so a chain
// naming it meets an id without a row. The coin and mana amounts are the numbers the value strips
// are expected to print.
const board::testing::Tables kUITouchLongPanelLogicTables = {
    {"Pieces", R"([
      {"Uid": "A1"}, {"Uid": "A2"}, {"Uid": "A3"}, {"Uid": "A4"}, {"Uid": "A5"}, {"Uid": "A6"}, {"Uid": "A7"},
      {"Uid": "AM"}, {"Uid": "PR_A1"}, {"Uid": "PR_A2"}, {"Uid": "PR_A3"}, {"Uid": "PR_A4"}, {"Uid": "PR_A5"},
      {"Uid": "HL1_A"}, {"Uid": "HL2_A"}, {"Uid": "HL3_A"},
      {"Uid": "Soft1", "SpawnResources": {"Currency": "Coins", "Amount": 1}},
      {"Uid": "Soft2", "SpawnResources": {"Currency": "Coins", "Amount": 3}},
      {"Uid": "Soft3", "SpawnResources": {"Currency": "Coins", "Amount": 8}},
      {"Uid": "Mana1", "SpawnResources": {"Currency": "Mana", "Amount": 1}},
      {"Uid": "Mana2", "SpawnResources": {"Currency": "Mana", "Amount": 3}}
    ])"},
    {"Obstacles", "[]"},
    {"CharacterLoot", R"({"PieceWeights": [{"Weight": 1}], "ChestWeights": [{"Weight": 1}]})"},
    {"Castle", "[]"},
    {"piecesSpawn", "[]"},
    {"EventItemTemp", "[]"},
    {"CastleExchange", "[]"},
};

// A codex with the test's families and found pieces.
struct ChainCodex final : Codex::Absent {
  // Each inner list runs from the lowest level up, and the cells are expected in that same order.
  std::vector<std::vector<std::string>> families;
  std::set<std::string> found;
  // The first family holding the id answers, so an id listed in two families gets the earlier one.
  // An unknown id gives an engaged optional with an empty list, not nullopt: the codex is there
  // but has no chain for the piece.
  std::optional<std::vector<std::string>> CollectionObjectList(std::string_view obid) override {
    for (const auto& f : families)
      for (const std::string& id : f)
        if (id == obid) return f;
    return std::vector<std::string>{};
  }
  // Both queries read the one set, so a test lists an id in `found` whichever of the two is asked
  // for that kind of piece.
  bool HasCollection(std::string_view obid) override { return found.contains(std::string(obid)); }
  bool HasCharacter(std::string_view obid) override { return found.contains(std::string(obid)); }
};

class LongPress : public ::testing::Test {
 protected:
  // Every fixture test starts with a codex that has no families and nothing found, so a test that
  // sets neither presses a piece without a chain.
  void SetUp() override {
    PieceManager::Instance()->LoadData(board::testing::MapTables(kUITouchLongPanelLogicTables));
    auto made = std::make_unique<ChainCodex>();
    codex = made.get();
    ports::Install<Codex>(std::move(made));
  }

  // Opens the bubble straight through Create, without a finger or a hold. Families and found ids
  // must be set before the call, because the tests read the finished cells as soon as it returns.
  UITouchLongPanelLogic* Press(const std::string& obid, MergeObject* fields = nullptr) {
    std::unique_ptr<MergeObject> model = PieceManager::Instance()->MakePieceData(obid, CreatePieceSource::Normal, fields);
    PieceViewRequest request;
    request.data = std::move(model);
    request.parent = fx.layer;
    request.position = fx.WorldAt(540, 960);
    UIPiece* view = pieceviews::CreatePieceView(request);
    UITouchLongPanelLogic* panel = UITouchLongPanelLogic::Create(view);
    // Just one frame runs, which leaves the growth barely begun; the test of the growth reads its
    // small, faded start from here.
    fx.run.app.Step();
    return panel;
  }
  // Reads the child's own active flag, so a mark inside a hidden strip can still count as shown,
  // and the strip needs its own check. A path the cell does not have reads as not shown.
  static bool Shown(engine::GameObject* cell, const char* path) {
    engine::Transform* t = cell->transform()->Find(path);
    return t && t->gameObject()->activeSelf();
  }
  static std::vector<std::string> Names(const UITouchLongPanelLogic& panel) {
    std::vector<std::string> out;
    for (const auto& c : panel.cells) out.push_back(c->name());
    return out;
  }
  // The cells showing a mark, by object id.
  static std::vector<std::string> Marked(const UITouchLongPanelLogic& panel, const char* path) {
    // Marked ids keep the chain's order, so the tests can compare them with a plain list.
    std::vector<std::string> out;
    for (const auto& c : panel.cells)
      if (Shown(c.get(), path)) out.push_back(c->name());
    return out;
  }

  PieceViewRun fx;
  // Borrowed from the port, which owns the codex. A test that installs another codex must not use
  // this pointer afterwards.
  ChainCodex* codex = nullptr;
};

// The marks are independent of each other: A4 is the top level and also not found, so it carries
// both marks, while A2 is pressed and found and carries only the selection.
TEST_F(LongPress, TheChainMarksTheTopLevelThePressedPieceAndWhatIsNotFoundYet) {
  codex->families = {{"A1", "A2", "A3", "A4"}};
  codex->found = {"A1", "A2"};
  UITouchLongPanelLogic* panel = Press("A2");
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(Names(*panel), (std::vector<std::string>{"A1", "A2", "A3", "A4"})) << "one cell per level, in order";
  EXPECT_EQ(Marked(*panel, "Top/Bg/Highlevel"), std::vector<std::string>{"A4"});
  EXPECT_EQ(Marked(*panel, "Top/Bg/effects_playSelected"), std::vector<std::string>{"A2"});
  EXPECT_EQ(Marked(*panel, "Top/Bg/Unknow"), (std::vector<std::string>{"A3", "A4"}));
  EXPECT_EQ(Marked(*panel, "Top/ArrowIcon"), (std::vector<std::string>{"A1", "A2", "A3"})) << "none after the last";
  for (const auto& cell : panel->cells) {
    auto* look = cell->transform()->Find("Top/Bg/Icon")->gameObject()->GetComponent<UIMaterialEffect>();
    ASSERT_NE(look, nullptr);
    // HSV is expected on for exactly the ids missing from `found`, so A1 and A2 keep their colours
    // and A3 and A4 are grey.
    EXPECT_EQ(look->HSV(), !codex->found.contains(cell->name())) << cell->name() << ": grey until found";
    EXPECT_TRUE(Shown(cell.get(), "Top/Bg/Icon"));
    EXPECT_FALSE(Shown(cell.get(), "Bottom")) << "no value strip outside currencies";
  }
}

// For three cells the width is 45.475708 + 3 * 217.1867, about 697.036. Eight cells are above
// kShortChain, so the frame keeps its width and the offset stays 240.
TEST_F(LongPress, AShortChainSizesTheFrameAndALongOneKeepsItWithAnArrowBreakEverySixCells) {
  // A2 is in both families and the lookup takes the first, so the three-level chain is the one
  // shown.
  codex->families = {{"A1", "A2", "A3"}, {"A1", "A2", "A3", "A4", "A5", "A6", "A7", "AM"}};
  UITouchLongPanelLogic* shortChain = Press("A2");
  auto* frame = shortChain->m_ListItem->gameObject()->transformAs<engine::RectTransform>();
  EXPECT_NEAR(frame->sizeDelta().x, 697.03583f, 0.001f);
  EXPECT_EQ(frame->sizeDelta().y, 275);
  EXPECT_EQ(shortChain->offset, 180);

  codex->families = {{"A1", "A2", "A3", "A4", "A5", "A6", "A7", "AM"}};
  UITouchLongPanelLogic* longChain = Press("A5");
  auto* longFrame = longChain->m_ListItem->gameObject()->transformAs<engine::RectTransform>();
  EXPECT_NEAR(longFrame->sizeDelta().x, 1348.6f, 0.01f) << "the template's";
  EXPECT_EQ(longChain->offset, 240);
  // A6 has no arrow because it is the sixth cell, where the break falls, and AM has none because
  // it ends the chain.
  EXPECT_EQ(Marked(*longChain, "Top/ArrowIcon"), (std::vector<std::string>{"A1", "A2", "A3", "A4", "A5", "A7"}));
}

// TargetOf is static and works on numbers alone, so these cases need no board, codex or view.
TEST(LongPressPlace, TheBubbleIsPulledInFromTheSidesAndGoesBelowNearTheTop) {
  struct Case {
    engine::Vector3 start;
    int offset;
    engine::Vector3 target;
  };
  // Sideways the target is held within 400 of the middle, so 450 becomes 400 and -500 becomes
  // -400. Upwards, 170 + 180 reaches 350 and the bubble flips to 170 - 180 = -10. At the bottom,
  // -700 + 240 = -460 is raised to -350.
  const Case cases[] = {
      {{0, 0, 0}, 180, {0, 180, 0}},
      {{450, 0, 0}, 180, {400, 180, 0}},
      {{-500, 0, 0}, 240, {-400, 240, 0}},
      {{0, 170, 0}, 180, {0, 170 + 180 - 360, 0}},  // y + offset reaches 350: below the piece
      {{0, -700, 0}, 240, {0, -350, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.start.x);
    const engine::Vector3 t = UITouchLongPanelLogic::TargetOf(c.start, c.offset);
    EXPECT_EQ(t, c.target);
  }
}

// Each wait of 0.35 s is a little longer than kMotionSeconds, so the values read after it are the
// end of the motion and not a point on the way.
TEST_F(LongPress, TheBubbleGrowsOutOfThePieceAndShrinksBackWhenClosed) {
  codex->families = {{"A1", "A2"}};
  UITouchLongPanelLogic* panel = Press("A1");
  engine::Transform* frame = panel->m_ListItem->transform();
  EXPECT_LT(panel->canvasGroup->alpha(), 0.2f) << "it starts faded";
  EXPECT_LT(frame->localScale().x, 0.2f) << "and small";
  fx.run.app.RunFor(0.35f);
  EXPECT_NEAR(panel->canvasGroup->alpha(), 1, 0.001f);
  EXPECT_NEAR(frame->localScale().x, 0.7f, 0.001f);
  const engine::Vector3 target = UITouchLongPanelLogic::TargetOf(panel->startPos, panel->offset);
  EXPECT_NEAR(frame->localPosition().y, target.y, 0.01f);
  // This Ref does not keep the panel alive; it turns false once the object is destroyed, which the
  // last check needs. The raw `panel` and `frame` pointers may only be used before that.
  engine::Ref<UITouchLongPanelLogic> alive(panel);
  panel->DoClose();
  fx.run.app.RunFor(0.35f);
  EXPECT_NEAR(frame->localPosition().y, panel->startPos.y, 0.01f) << "back into the piece";
  // Closing has two steps: the panel reports itself closed when the shrink ends, and the object
  // goes some time later. The frame's position must therefore be read before the next, longer
  // wait.
  EXPECT_TRUE(panel->UIIsClose());
  fx.run.app.RunFor(1);
  EXPECT_FALSE(alive) << "removed";
}

// Soft1 yields 1 but its label stays empty, while Soft2 and Soft3 print their amounts 3 and 8.
// Mana1 also yields 1 and does print it, so the level-1 exception holds for coins and not for
// mana.
TEST_F(LongPress, CoinCellsFromLevelTwoShowWhatTheyYieldAndManaCellsAlways) {
  codex->families = {{"Soft1", "Soft2", "Soft3"}, {"Mana1", "Mana2"}};
  codex->found = {"Soft1", "Soft2", "Soft3", "Mana1", "Mana2"};
  UITouchLongPanelLogic* coins = Press("Soft2");
  // Returns the label's text whether or not the label is visible, so visibility is checked
  // separately.
  auto text = [](engine::GameObject* cell) {
    return cell->transform()->Find("Bottom/Name")->gameObject()->GetComponent<engine::Text>()->text();
  };
  EXPECT_TRUE(Shown(coins->cells[0].get(), "Bottom")) << "a level-1 pile shows the strip";
  EXPECT_EQ(text(coins->cells[0].get()), "") << "without a value";
  EXPECT_EQ(text(coins->cells[1].get()), "<sprite name=img_coin>  <font=\"OleoScript-Bold SDF\">3</font>");
  EXPECT_EQ(text(coins->cells[2].get()), "<sprite name=img_coin>  <font=\"OleoScript-Bold SDF\">8</font>");
  EXPECT_TRUE(Shown(coins->cells[2].get(), "Bottom/Name"));
  EXPECT_EQ(coins->m_Content->gameObject()->GetComponent<engine::GridLayoutGroup>()->spacing(), (engine::Vector2{5, 0}));

  UITouchLongPanelLogic* mana = Press("Mana1");
  EXPECT_EQ(text(mana->cells[0].get()), "<sprite name=img_potion>  <font=\"OleoScript-Bold SDF\">1</font>");
}

// PR_A4 is the fourth of five plant levels and carries both the hand and the basket. It has no
// arrow although PR_A5 follows it, unlike the middle cells of an ordinary chain.
TEST_F(LongPress, PlantAndResourceChainsMarkTheirHarvestAndCutCells) {
  codex->families = {{"PR_A1", "PR_A2", "PR_A3", "PR_A4", "PR_A5"}, {"HL1_A", "HL2_A", "HL3_A"}};
  codex->found = {"PR_A1", "PR_A2", "PR_A3", "PR_A4", "PR_A5", "HL1_A", "HL2_A", "HL3_A"};
  UITouchLongPanelLogic* plant = Press("PR_A1");
  EXPECT_EQ(Marked(*plant, "Top/HandIcon"), std::vector<std::string>{"PR_A4"});
  EXPECT_EQ(Marked(*plant, "Top/BasketIcon"), std::vector<std::string>{"PR_A4"});
  EXPECT_EQ(Marked(*plant, "Top/ArrowIcon"), (std::vector<std::string>{"PR_A1", "PR_A2", "PR_A3"}));
  EXPECT_TRUE(Marked(*plant, "Top/AxIcon").empty());

  UITouchLongPanelLogic* resource = Press("HL1_A");
  // Of the three resource levels only the middle one gets the axe.
  EXPECT_EQ(Marked(*resource, "Top/AxIcon"), std::vector<std::string>{"HL2_A"});
}

// The shipped resources have no piece rows (HL4_A to HL6_A have none here either): their cells still show, and
// nothing is logged.
TEST_F(LongPress, AResourceChainShowsEveryLevelThoughResourcesHaveNoPieceRows) {
  codex->families = {{"HL1_A", "HL2_A", "HL3_A", "HL4_A", "HL5_A", "HL6_A"}};
  // The capture has to exist before Press, or lines logged while the cells are made would be
  // missed.
  LogCapture log;
  UITouchLongPanelLogic* panel = Press("HL1_A");
  EXPECT_EQ(Names(*panel), (std::vector<std::string>{"HL1_A", "HL2_A", "HL3_A", "HL4_A", "HL5_A", "HL6_A"}));
  // A skipped id is logged with "obid=" and its name, as the A9 case shows, so finding that text
  // in no line means no level was skipped.
  for (const std::string& line : log.Lines()) EXPECT_EQ(line.find("obid="), std::string::npos) << line;
}

TEST_F(LongPress, APieceWithoutAChainClosesAtOnceAndAChainIdWithoutARowIsLoggedAndSkipped) {
  codex->families = {};
  // The panel is already closed after the single frame Press runs, but the object still exists, so
  // its fields can be read.
  UITouchLongPanelLogic* none = Press("A1");
  EXPECT_TRUE(none->UIIsClose());
  EXPECT_TRUE(none->cells.empty());

  codex->families = {{"A1", "A9", "A2"}};
  LogCapture log;
  // A9 sits between two good ids to show that only its own cell is dropped: the chain goes on to
  // A2 and does not stop at the gap.
  UITouchLongPanelLogic* gap = Press("A1");
  EXPECT_EQ(Names(*gap), (std::vector<std::string>{"A1", "A2"}));
  bool logged = false;
  for (const std::string& line : log.Lines()) logged |= line.find("obid=A9") != std::string::npos;
  EXPECT_TRUE(logged);
}

TEST_F(LongPress, WithoutACodexTheBubbleShowsTheCataloguesLineOfThePiece) {
  // Replaces the codex SetUp installed, so this test leaves the `codex` member alone from here on.
  ports::Install<Codex>(std::make_unique<Codex::Absent>());
  const std::vector<std::string> line = UITouchLongPanelLogic::ChainOf("PR_A2");
  // Only the start and the least length of the line are fixed here. The ASSERT also guards the two
  // index reads below.
  ASSERT_GE(line.size(), 3u);
  EXPECT_EQ(line[0], "PR_A1");
  EXPECT_EQ(line[1], "PR_A2");
  UITouchLongPanelLogic* panel = Press("PR_A2");
  EXPECT_FALSE(panel->cells.empty());
  EXPECT_TRUE(Marked(*panel, "Top/Bg/Unknow").empty()) << "with no codex nothing reads as undiscovered";
}

// On the board: a finger held a second on a piece opens the bubble; lifting it shrinks the bubble away.
TEST(LongPressOnTheBoard, HoldingAPieceOpensItsChainAndLiftingTheFingerClosesIt) {
  FingerBoard b(3, 3);
  // The tables and the codex go in before Put places A2, so both the piece and its chain come from
  // this test's data.
  PieceManager::Instance()->LoadData(board::testing::MapTables(kUITouchLongPanelLogicTables));
  auto codex = std::make_unique<ChainCodex>();
  // The family is filled in first because the move below leaves this pointer empty.
  codex->families = {{"A1", "A2", "A3"}};
  ports::Install<Codex>(std::move(codex));
  b.Put("A2", 1, 1);
  b.Press(b.At(1, 1));
  // The extra 0.2 s carries the press past the one-second hold, so the check does not depend on
  // the exact frame the bubble opens.
  b.Wait(1.2f);
  // The board opens the bubble itself and the test gets no pointer from it, so the panel is looked
  // up by type.
  std::vector<UITouchLongPanelLogic*> open = engine::FindObjectsOfType<UITouchLongPanelLogic>();
  ASSERT_EQ(open.size(), 1u);
  // Held as a Ref because the panel is destroyed before the test ends, and a raw pointer could not
  // tell.
  engine::Ref<UITouchLongPanelLogic> panel(open[0]);
  EXPECT_EQ(panel->obid, "A2");
  EXPECT_EQ(panel->cells.size(), 3u);
  b.Wait(0.5f);
  EXPECT_EQ(engine::FindObjectsOfType<UITouchLongPanelLogic>().size(), 1u) << "one bubble while held";
  b.Release();
  EXPECT_FALSE(panel->UIIsClose()) << "shrinking first";
  b.Wait(0.4f);
  // By now the 0.3 s shrink is over, and the panel may be closed or already gone. Testing the Ref
  // first keeps UIIsClose from being called on a destroyed panel.
  EXPECT_TRUE(!panel || panel->UIIsClose());
  b.Wait(1);
  EXPECT_FALSE(panel);
}

}  // namespace
