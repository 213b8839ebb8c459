// The loot bubble, the decoration and the currency pile on real templates.
#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/board/DataMap.h"
#include "game/board/MergeObject.h"
#include "game/board/PieceManager.h"
#include "game/board/testing/MapTables.h"
#include "game/foundation/EventDefine.h"
#include "game/pieceviews/PieceMotion.h"
#include "game/pieceviews/BoardReads.h"
#include "game/pieceviews/UICollectPopup.h"
#include "game/pieceviews/UICurrency.h"
#include "game/pieceviews/UIDecoration.h"
#include "game/pieceviews/UILootTips.h"
#include "game/pieceviews/UIPieceBase.h"
#include "game/pieceviews/testing/FingerBoard.h"
#include "game/pieceviews/testing/PieceViewRun.h"
#include "game/ports/PieceViews.h"
#include "game/ports/Port.h"
#include "game/ports/testing/TipsTable.h"
#include "game/pieceviews/testing/TestDataFolder.h"

namespace {

// The tests lean on which ids have a row: Soft3 pays the 8 coins that the panel shows and the
// flight carries, Mana1 lets a first-level mana pile be collected, and Soft5 finds no row.
const board::testing::Tables kPieceKindsTables = {
    {"Pieces", R"([
      {"Uid": "Soft3", "SpawnResources": {"Currency": "Coins", "Amount": 8}},
      {"Uid": "Hard2", "SpawnResources": {"Currency": "Crystals", "Amount": 2}},
      {"Uid": "Mana1", "SpawnResources": {"Currency": "Mana", "Amount": 2}}
    ])"},
    {"Obstacles", "[]"},
    {"CharacterLoot", R"({"PieceWeights": [{"Weight": 1}], "ChestWeights": [{"Weight": 1}]})"},
    {"Castle", "[]"},
    {"piecesSpawn", "[]"},
    {"EventItemTemp", "[]"},
    {"CastleExchange", "[]"},
};

// Views here hang in the run's layer with no board under them, so a collected pile has no tile to
// leave; tests about tiles use PilesOnTheBoard instead. SetUp runs once the members are built, and
// folder, declared before fx, also outlives it.
class PieceKindsTest : public ::testing::Test {
 protected:
  void SetUp() override { PieceManager::Instance()->LoadData(board::testing::MapTables(kPieceKindsTables)); }

  // Places the view first and initialises it second, so Init already finds it at its point. The
  // model stays a local of the caller and must outlive the use of the view.
  template <class T>
  T* Make(MergeObject* model) {
    T* view = T::Create(fx.layer, model, {});
    view->SetPosition(fx.WorldAt(540, 900));
    view->Init();
    return view;
  }

  TestDataFolder folder;  // the board record the piles read
  PieceViewRun fx;
};

// Piles on a real board, so that a collected one leaves its tile.
class PilesOnTheBoard : public ::testing::Test {
 protected:
  // The constructor body runs after b is built, so these tables are the last ones loaded before a
  // test puts its first pile.
  PilesOnTheBoard() { PieceManager::Instance()->LoadData(board::testing::MapTables(kPieceKindsTables)); }
  // EXPECT is used because a fatal ASSERT cannot stand in a function that returns a value. A piece
  // of another kind comes back as null, so callers assert on the result before using it. The pile
  // goes on the middle tile of the 3 by 3 board.
  UICurrency* Put(const std::string& obid) {
    auto* view = dynamic_cast<UICurrency*>(b.Put(obid, 1, 1));
    EXPECT_NE(view, nullptr) << obid << " is made as a currency view";
    return view;
  }

  FingerBoard b{3, 3};
};

// The expected raise comes from LootTipsHeight itself, so this checks that the view applies it:
// 113 above the centre for a plant, an obstacle or a chest, 177 for a castle or a mine. The
// numbers themselves belong to the geometry tests.
TEST_F(PieceKindsTest, TheLootBubbleSitsAboveEachKindWithTheFirstLootsIcon) {
  struct Case {
    Define::PieceType kind;
    float raise;
  };
  // Clear of the piece: a castle's and a mine's block of four, any other piece's cell.
  const Case cases[] = {{Define::PieceType::PLANT, pieceviews::LootTipsHeight(Define::PieceType::PLANT)},
                        {Define::PieceType::MINE, pieceviews::LootTipsHeight(Define::PieceType::MINE)},
                        {Define::PieceType::CASTLE, pieceviews::LootTipsHeight(Define::PieceType::CASTLE)},
                        {Define::PieceType::OBSTACLE, pieceviews::LootTipsHeight(Define::PieceType::OBSTACLE)},
                        {Define::PieceType::CHEST, pieceviews::LootTipsHeight(Define::PieceType::CHEST)}};
  for (const auto& c : cases) {
    Building model{Define::BuildingType::A, 2};
    // Soft3 is added first although A1 sorts before it and has the larger count, so the icon check
    // shows that the order of insertion decides.
    model.loots["Soft3"] = 1;
    model.loots["A1"] = 2;
    UIPiece* view = UIPiece::Create(fx.layer, &model, {});
    view->SetPosition(fx.WorldAt(540, 900));
    // Each pass uses the same kind of model; overwriting the view's kind is what changes the
    // height.
    view->dataType = c.kind;
    view->OpenLootsTips();
    UILootTips* tips = view->uiLootTips.get();
    ASSERT_NE(tips, nullptr);
    EXPECT_NEAR(tips->transform()->position().y, view->transform()->localPosition().y + c.raise, 1e-3f)
        << static_cast<int>(c.kind);
    auto* parts = tips->uILootTipsBase.get();
    ASSERT_NE(parts->uiIcon->sprite(), nullptr);
    EXPECT_EQ(parts->uiIcon->sprite()->name(), "Soft3") << "the first key only";
    EXPECT_EQ(parts->uiIcon->transform()->localPosition().y, 16);
    EXPECT_TRUE(parts->uiNormal->activeSelf());
    EXPECT_FALSE(parts->uiRed->activeSelf());
    view->CloseLootsTips();
  }
}

// One piece fills a 1 by 1 board, which is the condition for the red bubble.
TEST(LootBubble, TheBubbleIsRedOnAFullBoardAndClosesOnceAfterItsClip) {
  FingerBoard b(1, 1);
  b.Put("PR_A2", 0, 0);
  ASSERT_TRUE(b.map()->GrassIsFull());
  PieceViewRun& fx = b.views;
  Building model{Define::BuildingType::A, 2};
  model.loots["Soft3"] = 1;
  UIPiece* view = UIPiece::Create(fx.layer, &model, {});
  view->OpenLootsTips();
  // This handle watches the bubble without keeping it alive and must turn false by itself once the
  // out clip is over. The view's own handle is cleared by CloseLootsTips at once, so it cannot
  // follow the bubble that far.
  engine::Ref<UILootTips> tips(view->uiLootTips.get());
  ASSERT_TRUE(tips);
  EXPECT_TRUE(tips->uILootTipsBase->uiRed->activeSelf());
  EXPECT_FALSE(tips->uILootTipsBase->uiNormal->activeSelf());
  EXPECT_EQ(tips->uILootTipsBase->uiRedIcon->sprite(), tips->uILootTipsBase->uiIcon->sprite());
  view->CloseLootsTips();
  view->CloseLootsTips();  // finds none
  EXPECT_FALSE(view->uiLootTips);
  EXPECT_TRUE(tips) << "lives while its out clip plays";
  fx.run.app.RunFor(0.3f);
  EXPECT_FALSE(tips);

  Building empty{Define::BuildingType::A, 2};
  UIPiece* plain = UIPiece::Create(fx.layer, &empty, {});
  plain->OpenLootsTips();
  EXPECT_FALSE(plain->uiLootTips) << "no loot, no bubble";
}

// The tap lands on the bubble's object and nothing calls the view directly, so a click animation
// on the view proves that the bubble passes the tap on.
TEST_F(PieceKindsTest, ATapOnTheBubbleIsATapOnThePiece) {
  Building model{Define::BuildingType::A, 2};
  model.loots["Soft3"] = 1;
  UIPiece* view = UIPiece::Create(fx.layer, &model, {});
  view->SetPosition(fx.WorldAt(540, 900));
  view->OpenLootsTips();
  fx.run.Tap(view->uiLootTips->gameObject());
  EXPECT_EQ(view->lastAnimation(), "effects_building_click2");
}

TEST_F(PieceKindsTest, ADecorationSetsItsSpriteWhenPlacedAndTapsLikeThePlainPiece) {
  Decoration model{Define::Character::B, 2};
  auto* view = UIDecoration::Create(fx.layer, &model, {});
  EXPECT_EQ(view->uiPieceBase->uiImage->sprite(), nullptr) << "no sprite before Init";
  view->Init();
  ASSERT_NE(view->uiPieceBase->uiImage->sprite(), nullptr);
  EXPECT_EQ(view->uiPieceBase->uiImage->sprite()->name(), model.obid);
  view->OpenUI();
  EXPECT_EQ(view->lastAnimation(), "effects_building_click1");
}

// Kind, level and tutorial decide together. A level 1 coin pile gives just the tip, whatever the
// tutorial's state; the other piles in the table are collected at once while it runs and open the
// panel after it. Level 1 mana is there to show that the level alone does not lead to the tip.
TEST_F(PieceKindsTest, ATapOnAPileCollectsItShowsATipOrOpensItsPanel) {
  enum Outcome { Tip, Collected, Panel };
  struct Case {
    const char* name;
    Define::Currency currency;
    int level;
    bool guideFinished;
    Outcome outcome;
  };
  const Case cases[] = {
      {"coin level 1", Define::Currency::COIN, 1, true, Tip},
      {"coin level 1 in the tutorial", Define::Currency::COIN, 1, false, Tip},
      {"mana level 1 in the tutorial", Define::Currency::MANA, 1, false, Collected},
      {"mana level 1 after it", Define::Currency::MANA, 1, true, Panel},
      {"coin level 3 in the tutorial", Define::Currency::COIN, 3, false, Collected},
      {"coin level 3 after it", Define::Currency::COIN, 3, true, Panel},
  };
  // The lookup answers any id with a text holding that id, so finding "tip 4" below proves which
  // tip was asked for.
  TipsTable::Install([](int id) { return std::optional<Panels::Tip>({"tip " + std::to_string(id), ""}); });
  for (const auto& c : cases) {
    std::vector<std::string> tips;
    // The listener captures this pass's vector by reference, so it must be removed before the pass
    // ends, or a later SHOW_TIP would write to a dead vector. The checks in between are EXPECTs,
    // which do not return early and so cannot skip the removal.
    auto token = GameEvent::SHOW_TIP.AddListener([&](const std::string& t) { tips.push_back(t); });
    fx.guideFinished = c.guideFinished;
    // The fixture lives through all passes, so flights of an earlier case are dropped for the
    // count to hold.
    fx.flights.clear();
    Currency model{c.currency, c.level};
    auto* view = Make<UICurrency>(&model);
    LogCapture offBoard;  // a collected pile here stands on no tile of a board, which is logged
    view->OpenUI();
    EXPECT_EQ(tips, c.outcome == Tip ? std::vector<std::string>{"tip 4"} : std::vector<std::string>{}) << c.name;
    EXPECT_EQ(fx.flights.size(), c.outcome == Collected ? 1u : 0u) << c.name;
    EXPECT_EQ(static_cast<bool>(view->uiCollectPopupLogic), c.outcome == Panel) << c.name;
    if (c.outcome == Panel) {
      auto* panel = view->uiCollectPopupLogic.get();
      view->OpenUI();
      EXPECT_EQ(view->uiCollectPopupLogic.get(), panel) << c.name << ": a second tap changes nothing";
      view->CloseOperation();
      EXPECT_FALSE(view->uiCollectPopupLogic) << c.name;
    }
    GameEvent::SHOW_TIP.RemoveListener(token);
  }
}

TEST_F(PilesOnTheBoard, ATapInTheTutorialCollectsAPileAndItLeavesItsTileForGood) {
  b.views.guideFinished = false;
  UICurrency* view = Put("Mana1");
  ASSERT_NE(view, nullptr);
  // Read before the tap: collecting deletes the record and takes the view off its tile, so the
  // index is not to be fetched through the view afterwards.
  const int objectIndex = view->data->objectIndex;
  view->OpenUI();
  ASSERT_EQ(b.views.flights.size(), 1u);
  EXPECT_EQ(b.views.flights[0].currency, Define::Currency::MANA);
  EXPECT_EQ(b.PieceOn(1, 1), nullptr);
  EXPECT_EQ(DataMap::Instance()->GetPieceByIndex(objectIndex), nullptr) << "its record is deleted";
}

TEST_F(PieceKindsTest, ThePanelShowsTheGainAndItsButtonCollects) {
  Currency model{Define::Currency::COIN, 3};
  auto* view = Make<UICurrency>(&model);
  view->OpenUI();
  UICollectPopupLogic* panel = view->uiCollectPopupLogic.get();
  ASSERT_NE(panel, nullptr);
  fx.run.app.RunFor(0.6f);
  auto* text = panel->transform()->Find("Content/Border/CollectBtn/Text (TMP)")->gameObject()->GetComponent<engine::Text>();
  // Two separate searches leave the rest of the wording free. The space before the 8 rejects a
  // longer number that ends in it, such as 18.
  EXPECT_NE(text->text().find("<sprite name=\"img_coin\">"), std::string::npos) << text->text();
  EXPECT_NE(text->text().find(" 8"), std::string::npos) << text->text();
  LogCapture offBoard;  // this pile stands on no tile of a board, which the collection logs
  fx.run.Tap(panel->m_CollectBtn->gameObject());
  ASSERT_EQ(fx.flights.size(), 1u);
  EXPECT_EQ(fx.flights[0].currency, Define::Currency::COIN);
  EXPECT_EQ(fx.flights[0].amount, 8);
}

TEST_F(PilesOnTheBoard, ThePanelsButtonTakesThePileOffItsTile) {
  UICurrency* view = Put("Soft3");
  ASSERT_NE(view, nullptr);
  view->OpenUI();
  UICollectPopupLogic* panel = view->uiCollectPopupLogic.get();
  ASSERT_NE(panel, nullptr);
  b.views.run.app.RunFor(0.6f);
  panel->m_CollectBtn->onClick().Invoke();  // the board canvas is drawn by the board camera, not tapped here
  EXPECT_EQ(b.views.flights.size(), 1u);
  EXPECT_EQ(b.PieceOn(1, 1), nullptr) << "the pile leaves its tile";
}

// The flights leave from the pile as the interface shows it, whether the tap collects at once or the panel's
// button does: the panel keeps the pile's board point, which is no point of the interface.
TEST_F(PilesOnTheBoard, TheFlightsStartFromThePileOnTheInterfaceByTapAndByPanel) {
  for (const bool throughPanel : {false, true}) {
    SCOPED_TRACE(throughPanel ? "through the panel" : "a tap in the tutorial");
    // One flag picks the path: with the tutorial running OpenUI collects at once, with it over
    // OpenUI opens the panel and the button collects.
    b.views.guideFinished = throughPanel;
    b.views.flights.clear();
    UICurrency* view = Put("Soft3");
    ASSERT_NE(view, nullptr);
    // Copied before the tap, as a collected pile's view leaves the board and its transform is no
    // longer a record of where the pile stood.
    const engine::Vector3 board = view->transform()->position();
    view->OpenUI();
    if (throughPanel) {
      UICollectPopupLogic* panel = view->uiCollectPopupLogic.get();
      ASSERT_NE(panel, nullptr);
      b.views.run.app.RunFor(0.6f);
      panel->m_CollectBtn->onClick().Invoke();
    }
    // Where the pile shows on the interface as it is collected.
    const engine::Vector3 expected = pieceviews::GameToUiPosition(board);
    // Guards the test itself: if the conversion gave back nearly the same point, a flight started
    // from the board point could pass the two checks below.
    ASSERT_GT((expected - board).magnitude(), 1.0f) << "the board and the interface must differ here";
    ASSERT_EQ(b.views.flights.size(), 1u);
    EXPECT_NEAR(b.views.flights[0].start.x, expected.x, 1e-3f);
    EXPECT_NEAR(b.views.flights[0].start.y, expected.y, 1e-3f);
    // The second pass puts its pile on the same tile, so the run advances once after the
    // collection.
    b.Step();
  }
}

TEST_F(PieceKindsTest, APileWithoutAPieceRowIsLoggedAndStays) {
  // With the tutorial running, the tap goes straight to collecting instead of opening the panel.
  fx.guideFinished = false;
  Currency model{Define::Currency::COIN, 5};  // "Soft5" has no row here
  auto* view = Make<UICurrency>(&model);
  LogCapture log;
  view->OpenUI();
  EXPECT_TRUE(view->gameObject()->activeSelf()) << "the pile stays";
  EXPECT_TRUE(fx.flights.empty());
  bool named = false;
  // One captured line naming the id is enough, so the message can be reworded without breaking the
  // test.
  for (const auto& line : log.Lines()) named |= line.find("Soft5") != std::string::npos;
  EXPECT_TRUE(named) << "the missing row is logged";
}

// The glow needs both a high enough level and a clear cell. The cases sit at the edges: coins glow
// at 6 but not at 5, crystals at 5 but not at 4. The level 7 coin pile shows that fog keeps the
// glow off even above the threshold.
TEST_F(PieceKindsTest, HighPilesGlowOnClearCellsFromTheirKindsLevel) {
  struct Case {
    Define::Currency currency;
    int level;
    int fog;
    bool glows;
  };
  const Case cases[] = {{Define::Currency::COIN, 6, 0, true},    {Define::Currency::COIN, 5, 0, false},
                        {Define::Currency::MANA, 5, 0, true},    {Define::Currency::CRYSTAL, 5, 0, true},
                        {Define::Currency::CRYSTAL, 4, 0, false}, {Define::Currency::COIN, 7, 1, false}};
  for (const auto& c : cases) {
    // The cell is set before Make, since the glow is checked as soon as Make returns.
    fx.SetCell(PieceCell{c.fog, true, {}});
    Currency model{c.currency, c.level};
    auto* view = Make<UICurrency>(&model);
    EXPECT_EQ(static_cast<bool>(view->lightEffect), c.glows) << model.obid << " fog " << c.fog;
    if (c.glows) {
      // rfind from position 0 tests for a prefix: a level 6 coin pile needs a name starting with
      // eff_Soft6_light, and whatever follows is free.
      EXPECT_EQ(view->lightEffect->name().rfind("eff_" + model.obid + "_light", 0), 0u) << view->lightEffect->name();
      view->SetPurple(true);
      EXPECT_FALSE(view->lightEffect) << "a purple pile loses its glow";
    }
  }
}

// Two ways lead to an arrow: the fog unlock gives one while the tutorial runs and the area is not
// cleared, and ShowArrowDelay gives one on request even after the tutorial. A delay of -1 in the
// table means that no request is made.
TEST_F(PieceKindsTest, ManaPointsAnArrowAtItselfOnlyDuringTheTutorialUntilItsAreaClears) {
  struct Case {
    bool guideFinished, areaCleared;
    float delay;
    bool arrow;
  };
  const Case cases[] = {{false, false, -1, true}, {false, true, -1, false}, {true, false, -1, false},
                        {true, false, 5, true}};
  for (const auto& c : cases) {
    fx.guideFinished = c.guideFinished;
    // The map data is shared by the passes and the second one clears the area; without this reset
    // the later cases would start with it cleared.
    DataMap::Instance()->GetDataMap().areas.clear();
    if (c.areaCleared) DataMap::Instance()->ClearArea("Fog 4_1");
    Currency model{Define::Currency::MANA, 2};
    auto* view = Make<UICurrency>(&model);
    view->FogUnLock(true, true);
    if (c.delay > 0) view->ShowArrowDelay(c.delay);
    // No time is run after ShowArrowDelay, so the flag has to rise with the request and not when
    // the delay is up.
    EXPECT_EQ(view->isShowArrow, c.arrow) << c.guideFinished << c.areaCleared << c.delay;
    view->CloseOperation();
    EXPECT_EQ(view->isShowArrow, c.arrow) << "deselecting a pile keeps its arrow";
  }
  // The last pass left the area uncleared, so with the tutorial running a mana pile would point
  // here; the kind is what makes the difference.
  Currency coin{Define::Currency::COIN, 2};
  fx.guideFinished = false;
  auto* view = Make<UICurrency>(&coin);
  view->FogUnLock(true, true);
  EXPECT_FALSE(view->isShowArrow) << "only mana points";
}

TEST_F(PieceKindsTest, ThePieceViewsPortMakesEachKindsViewOwningItsModel) {
  struct Case {
    std::unique_ptr<MergeObject> data;
    bool decoration, currency;
  };
  // The building expects both casts to fail, as it gets the plain UIPiece.
  Case cases[] = {{std::make_unique<Decoration>(Define::Character::B, 2), true, false},
                  {std::make_unique<Currency>(Define::Currency::MANA, 2), false, true},
                  {std::make_unique<Building>(Define::BuildingType::A, 2), false, false}};
  for (auto& c : cases) {
    // Taken before the move, because c.data is null afterwards and the ownership checks compare
    // against this address.
    MergeObject* model = c.data.get();
    PieceViewRequest request;
    request.data = std::move(c.data);
    request.parent = fx.layer;
    request.position = fx.WorldAt(400, 800);
    PieceViews& views = ports::Use<PieceViews>();
    views.CreateView(request);
    auto* view = dynamic_cast<UIPiece*>(request.view);
    ASSERT_NE(view, nullptr) << model->obid;
    EXPECT_EQ(dynamic_cast<UIDecoration*>(view) != nullptr, c.decoration) << model->obid;
    EXPECT_EQ(dynamic_cast<UICurrency*>(view) != nullptr, c.currency) << model->obid;
    EXPECT_EQ(view->ownedData.get(), model);
    EXPECT_EQ(view->data, model);
    EXPECT_EQ(view->originalPos.x, fx.WorldAt(400, 800).x) << "placed on its tile";
    // The game object is kept because the view goes with the release while the object stays in the
    // pool. After the step neither view nor model may be used.
    engine::GameObject* go = view->gameObject();
    views.ReleaseView(*go);
    fx.run.app.Step();
    EXPECT_EQ(go->GetComponent<UIPiece>(), nullptr) << "the pool strips the view, and its model with it";
    EXPECT_FALSE(go->activeSelf());
  }
}

}  // namespace
