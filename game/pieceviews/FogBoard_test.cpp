// Fog on a real board: areas unlock and clear, purple tiles and their fill, and the bubbles with their panel.
#include <gtest/gtest.h>

#include "engine/ui/Text.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiTestUtil.h"
#include "game/board/DataMap.h"
#include "game/board/UIBar.h"
#include "game/board/UIClearFogLogic.h"
#include "game/board/UIFog.h"
#include "game/board/UIFogUnlock.h"
#include "game/foundation/EventDefine.h"
#include "game/panels/UIManager.h"
#include "game/ports/Codex.h"
#include "game/ports/Port.h"
#include "game/ports/Season.h"
#include "game/ports/Tutorial.h"
#include "game/pieceviews/testing/FogBoardRun.h"

namespace {

using P = FogBoardRun;

// Joins the positions with commas but adds no brackets, so the result fits inside a JSON array; an
// empty list gives an empty string.
std::string Cells(std::initializer_list<std::pair<int, int>> cells) {
  std::string out;
  for (auto [x, y] : cells) out += (out.empty() ? "" : ", ") + P::Pos(x, y);
  return out;
}

// One "Areas" row priced in mana, covering `cells`, centred on the first.
std::string Area(const std::string& id, int level, int mana, std::initializer_list<std::pair<int, int>> cells,
                 const std::string& extra = "") {
  // The first cell is read without a test, so the list must hold at least one. The extra text is
  // pasted right after the price object and therefore has to begin with its own comma, as in ",
  // \"Pieces\": {...}".
  const auto first = *cells.begin();
  return "{\"Uid\": \"" + id + "\", \"Level\": " + std::to_string(level) + ", \"Center\": " +
         P::Pos(first.first, first.second) + ", \"Positions\": [" + Cells(cells) +
         "], \"Price\": {\"Currency\": \"Mana\", \"Amount\": " + std::to_string(mana) + "}" + extra + "}";
}

// Goes by UIIsClose and not by mere existence, so a panel that is closed but still found in the
// scene does not count as open.
std::vector<UIClearFogLogic*> OpenPanels() {
  std::vector<UIClearFogLogic*> out;
  for (UIClearFogLogic* p : engine::FindObjectsOfType<UIClearFogLogic>())
    if (!p->UIIsClose()) out.push_back(p);
  return out;
}

// Presses a control of the board canvas where the board camera shows it.
void TapOnBoard(P& fx, engine::Component* control) {
  // A frame is run first, so that the corners and the camera are read as they stand after the
  // latest changes. The control must sit on a RectTransform, since the cast below is used without
  // a test.
  fx.run.app.Step();
  engine::Vector3 c[4];
  dynamic_cast<engine::RectTransform*>(control->transform())->GetWorldCorners(c);
  // The midpoint of two opposite corners is the middle of the control: (10, 20) and (30, 60) give
  // (20, 40). The board camera then turns that world point into the screen point to press.
  const engine::Vector3 screen = fx.camera()->WorldToScreenPoint((c[0] + c[2]) * 0.5f);
  engine::test::Pointer{fx.run.app}.Tap({screen.x, screen.y});
  fx.run.app.Step();
}

// Records what is broadcast during its own lifetime, so tests create it after their setup to count
// only what follows. The listeners capture this, so the object must stay where it was built, and
// the destructor has to remove both before the memory goes.
struct FogHeard {
  FogHeard() {
    cleared = GameEvent::FOG_CLEARED.AddListener([this](const std::string& id) { fogCleared.push_back(id); });
    stored = GameEvent::STORE_USER_DATA.AddListener([this](StorageType) { ++uploads; });
  }
  ~FogHeard() {
    GameEvent::FOG_CLEARED.RemoveListener(cleared);
    GameEvent::STORE_USER_DATA.RemoveListener(stored);
  }
  std::vector<std::string> fogCleared;
  int uploads = 0;
  PubSub::Token cleared, stored;
};

// ---- Unlock and clearing -----------------------------------------------------------------------------------

TEST(FogClearing, UnlockingThinsTheFogAndMakesTheAreasPiecesOnceAndClearingRemovesItAndIsSaved) {
  P fx("[" + Area("Fog 1_1", 1, 10, {{4, 1}, {5, 1}}, ", \"Pieces\": {\"PR_A1\": [" + P::Pos(5, 1) + "]}") + "]");
  ASSERT_EQ(fx.FogAt(4, 1), 2) << "a locked area starts under cloud";
  ASSERT_NE(fx.Grass(4, 1)->fog, nullptr);

  fx.map()->UnlockArea("Fog 1_1");
  // The area's state and the cell's fog status agree on 1 for unlocked and 0 for cleared but
  // differ for locked: the area reads -1, the cell 2.
  EXPECT_EQ(DataMap::Instance()->FogAreaState("Fog 1_1"), 1);
  EXPECT_EQ(fx.FogAt(4, 1), 1);
  EXPECT_TRUE(fx.Grass(5, 1)->fog->unlocked()) << "the veil shows";
  UIPiece* plant = fx.PieceAt(5, 1);
  ASSERT_NE(plant, nullptr) << "the area's piece appears under the fog";
  // The pointer is compared, not just the presence of a piece, so a plant replaced by a new one of
  // the same kind would fail too.
  fx.map()->UnlockArea("Fog 1_1");
  EXPECT_EQ(fx.PieceAt(5, 1), plant) << "a second unlock makes no second set";

  FogHeard heard;
  // Taken before the clearing; the area covers two cells, so the list has to be exactly two
  // shorter afterwards.
  const size_t fogsBefore = fx.map()->fogList.size();
  fx.map()->ClearFog("Fog 1_1");
  EXPECT_EQ(fx.FogAt(4, 1), 0);
  EXPECT_EQ(fx.FogAt(5, 1), 0);
  EXPECT_EQ(fx.Grass(4, 1)->fog, nullptr);
  EXPECT_EQ(fx.map()->fogList.size(), fogsBefore - 2);
  EXPECT_EQ(heard.fogCleared, std::vector<std::string>{"Fog 1_1"});
  // The check below reads the text in PlayerPrefs and not DataMap's memory, so time is run on to
  // let the save be written first.
  fx.run.app.RunFor(1.5);
  DataMapSave saved;
  engine::json::FromText(engine::PlayerPrefs::GetString(DataMap::kKey), saved);
  ASSERT_EQ(saved.areas.size(), 1u);
  EXPECT_EQ(saved.areas[0].fogStatus, 0) << "the cleared state reaches the store";

  fx.map()->ClearFog("Fog 9_9");
  fx.map()->UnlockArea("Fog 9_9");
  // The count stays at the one broadcast that clearing "Fog 1_1" made above.
  EXPECT_EQ(heard.fogCleared.size(), 1u) << "an id of no area does nothing";
}

// The purple area is cell (0, 0); its one link to the open board is cell (1, 0), the other neighbour (0, 1)
// lies in a locked area.
struct PurpleCase {
  const char* link;  // what stands on (1, 0)
  bool freed;
};

TEST(FogClearing, APurpleTileIsFreedOnlyThroughPassableCells) {
  const std::vector<PurpleCase> cases = {
      {"nothing", true},
      {"PR_A1", true},      // a draggable piece
      {"OB2_A", false},     // an obstacle does not let the fill through
      {"fog", false},       // nor does a cell still in fog
  };
  for (const PurpleCase& c : cases) {
    SCOPED_TRACE(c.link);
    const bool fogLink = std::string(c.link) == "fog";
    // The level 30 area is never unlocked, so it keeps (0, 1) shut and leaves (1, 0) as the sole
    // way out. In the "fog" case it covers (1, 0) as well, which shuts that way too.
    P fx("[" + Area("Fog P", 1, 5, {{0, 0}}, ", \"isActivePurpleFog\": true") + ", " +
         Area("Fog L", 30, 5, fogLink ? std::initializer_list<std::pair<int, int>>{{0, 1}, {1, 0}}
                                      : std::initializer_list<std::pair<int, int>>{{0, 1}}) +
         "]");
    // Two of the case names are no pieces: "nothing" leaves the link cell empty, and "fog" is
    // already made by the area rows above.
    if (!fogLink && std::string(c.link) != "nothing") {
      ASSERT_NE(fx.Put(c.link, 1, 0), nullptr);
    }
    fx.map()->UnlockArea("Fog P");
    fx.map()->ClearFog("Fog P");
    EXPECT_TRUE(DataMapFull::Instance()->TileIsExist(fx.map()->GetGrassIndex(fx.Grass(0, 0))))
        << "the cell is purple until the fill runs";
    // Clearing the fog only marks the cell purple; the fill comes with the frames that follow, so
    // the result is read after these steps and not straight after ClearFog.
    fx.run.app.Step();
    fx.run.app.Step();
    const bool purple = DataMapFull::Instance()->TileIsExist(fx.map()->GetGrassIndex(fx.Grass(0, 0)));
    EXPECT_EQ(!purple, c.freed);
    EXPECT_EQ(fx.Grass(0, 0)->IsAvailable(), c.freed);
    if (c.freed) {
      EXPECT_TRUE(DataMapFull::Instance()->GetTileDataList().empty()) << "the set is emptied";
    }
  }
}

TEST(FogClearing, ABoughtIslandAndARemovedObstacleFreeTheirPurpleTiles) {
  P fx("[" + Area("Fog P", 1, 5, {{0, 0}}, ", \"isActivePurpleFog\": true") + ", " + Area("Fog L", 30, 5, {{0, 1}}) +
       "]");
  // Blocks the one open neighbour, so the ordinary fill cannot free the cell and any change below
  // comes from the call under test.
  fx.Put("OB2_A", 1, 0);
  fx.map()->UnlockArea("Fog P");
  fx.map()->ClearFog("Fog P");
  fx.run.app.RunFrames(2);
  const int index = fx.map()->GetGrassIndex(fx.Grass(0, 0));
  ASSERT_TRUE(DataMapFull::Instance()->TileIsExist(index)) << "held by the obstacle";
  FogHeard heard;
  fx.map()->ClearInvalidTile("Fog P");
  EXPECT_FALSE(DataMapFull::Instance()->TileIsExist(index));
  EXPECT_TRUE(fx.Grass(0, 0)->IsAvailable());
  EXPECT_EQ(heard.uploads, 1) << "a bought island goes to the cloud save";

  // The cell is made purple again by hand. The index set and the cell's own flag are set one by
  // one, so that both agree before the second way of freeing it is tried.
  DataMapFull::Instance()->AddTileByGrassIndex(index);
  fx.Grass(0, 0)->SetPurple(true);
  // Called directly with the purple cell; as with the fill after clearing, the set is read only
  // after further frames.
  fx.map()->CalObstacleaAvailable(fx.Grass(0, 0));
  fx.run.app.RunFrames(2);
  EXPECT_FALSE(DataMapFull::Instance()->TileIsExist(index));
}

// ---- Bubbles -------------------------------------------------------------------------------------------------

TEST(FogBubbles, RequirementLinesShowWhatIsMissingAndTheCharacterUnlocksTheArea) {
  P fx("[" + Area("Fog 8", 8, 30, {{3, 2}}, R"(, "Piece": "NPC_C")") + "]");
  // The codex holds the character once `inCodex` is set.
  struct CodexWith final : Codex::Absent {
    // Holds a reference and not a copy, so the test can flip inCodex later and the installed codex
    // answers differently without being replaced.
    explicit CodexWith(const bool& held) : held(held) {}
    std::vector<std::string> Characters() override {
      return held ? std::vector<std::string>{"NPC_A", "NPC_C"} : std::vector<std::string>{"NPC_A"};
    }
    const bool& held;
  };
  bool inCodex = false;
  ports::Install<Codex>(std::make_unique<CodexWith>(inCodex));
  // Exactly the area's level, which is enough to meet it; the missing character is then the one
  // thing that keeps the area locked.
  fx.SetLevel(8);
  UIFogUnlock* bubble = UIFogUnlock::Create("Fog 8");
  ASSERT_NE(bubble, nullptr);
  EXPECT_TRUE(bubble->uiLock->activeSelf());
  EXPECT_FALSE(bubble->uiMana->activeSelf());
  EXPECT_TRUE(bubble->uiLevelLock->uiUnlock->activeSelf()) << "the level is met";
  EXPECT_TRUE(bubble->uiCharacterLock->gameObject()->activeSelf());
  EXPECT_TRUE(bubble->uiCharacterLock->uiLock->activeSelf()) << "the character is not";
  EXPECT_EQ(bubble->uiLevel->text(), "8");
  EXPECT_EQ(DataMap::Instance()->FogAreaState("Fog 8"), -1);

  inCodex = true;
  // Flipping the flag announces nothing. The bubble reacts to this broadcast, and within the call
  // itself, as no frame is run before the state is seen to go from -1 to 1.
  GameEvent::NEW_CHARACTER_UNLOCKED.Broadcast();
  EXPECT_EQ(DataMap::Instance()->FogAreaState("Fog 8"), 1);
  EXPECT_FALSE(bubble->uiLock->activeSelf());
  EXPECT_TRUE(bubble->uiMana->activeSelf());

  EXPECT_EQ(UIFogUnlock::Create("Fog 0"), nullptr) << "an id of no area makes nothing";
}

// A lock reads its whole level: a level of two digits is laid out on one line inside its label, not cut to its
// first digit (a level-12 island read "1" to a player far below it).
TEST(FogBubbles, ALockReadsItsWholeLevel) {
  P fx("[" + Area("Fog 8", 8, 30, {{3, 2}}) + "," + Area("Island 12", 12, 30, {{1, 1}}) + "," +
       Area("Island 100", 100, 30, {{4, 4}}) + "]");
  // Below all three levels, so each bubble still shows its lock, whose label is what the test
  // measures.
  fx.SetLevel(4);
  for (const char* id : {"Fog 8", "Island 12", "Island 100"}) {
    SCOPED_TRACE(id);
    UIFogUnlock* bubble = UIFogUnlock::Create(id);
    ASSERT_NE(bubble, nullptr);
    ASSERT_TRUE(bubble->uiLock->activeSelf());
    const engine::Text* level = bubble->uiLevel.get();
    ASSERT_NE(level, nullptr);
    const std::string expected = std::to_string(bubble->GetLevel());
    EXPECT_EQ(level->text(), expected);
    // The text alone would not show the trouble, since it holds "12" even when the label has room
    // for one digit. The layout tells what is really drawn.
    const engine::Text::TextLayout& layout = level->layout();
    ASSERT_EQ(layout.lines.size(), 1u) << "one line";
    std::string drawn;
    // A line may be split into several runs, so they are joined before comparing; a "12" broken
    // after its first digit would give "1" here and a second line above.
    for (const engine::Text::Run& run : layout.lines[0].runs) drawn += run.text;
    EXPECT_EQ(drawn, expected) << "every digit is drawn";
    EXPECT_LE(layout.lines[0].width, level->rectTransform()->rect().width) << "inside its label";
  }
}

TEST(FogBubbles, ThePanelOpensAtThePriceClosesBelowItAndOpensOnceWithOneCameraMove) {
  P fx("[" + Area("Fog 2", 1, 30, {{3, 2}}) + "]");
  P::SetMana(29);
  UIFogUnlock* bubble = UIFogUnlock::Create("Fog 2");
  ASSERT_NE(bubble, nullptr);
  EXPECT_TRUE(OpenPanels().empty());
  EXPECT_EQ(bubble->uiBar->uiText->text(), "29/30");

  // Sends the camera far off so that a later move to the bubble is sure to show. The position is
  // read back after a frame because the camera's bounds pull it in from the -5000 asked for.
  fx.camera()->transform()->SetPosition({-5000, -5000, fx.camera()->transform()->position().z});
  fx.run.app.Step();
  const engine::Vector3 away = fx.camera()->transform()->position();  // as far as the bounds let it go
  P::SetMana(30);  // "mana_updated" refreshes the bubble
  ASSERT_EQ(OpenPanels().size(), 1u) << "exactly the price opens it";
  fx.run.app.RunFor(0.5);  // the glide
  EXPECT_EQ(OpenPanels()[0]->needManaCount, 30);
  EXPECT_NE(fx.camera()->transform()->position().x, away.x) << "the camera goes to the bubble";
  fx.run.app.Step();
  EXPECT_TRUE(fx.Grass(3, 2)->fog->isFade) << "the area's fog breathes";

  // Puts the camera back where it was before the glide; otherwise a second move to the same bubble
  // would leave it in place and go unnoticed.
  fx.camera()->transform()->SetPosition(away);
  fx.run.app.Step();
  bubble->RefreshState();
  bubble->RefreshState();
  fx.run.app.RunFor(0.5);
  EXPECT_EQ(OpenPanels().size(), 1u);
  EXPECT_EQ(fx.camera()->transform()->position().x, away.x) << "an open panel moves the camera no more";

  P::SetMana(29);
  EXPECT_TRUE(OpenPanels().empty()) << "one less closes it";
  EXPECT_EQ(bubble->uIClearFogLogic.get(), nullptr);
}

TEST(FogBubbles, AtTutorialStepTwentyThePanelOpensWithoutACameraMove) {
  P fx("[" + Area("Fog 2", 1, 30, {{3, 2}}) + "]");
  struct AtStepTwenty final : Tutorial::Absent {
    std::optional<Step> CurrentStep() override {
      Step step;
      step.id = 20;
      return step;
    }
  };
  // Installed before the bubble is made, because with 40 mana against a price of 30 the panel
  // opens during Create, and the tutorial step has to be known by then.
  ports::Install<Tutorial>(std::make_unique<AtStepTwenty>());
  const engine::Vector3 before = fx.camera()->transform()->position();
  P::SetMana(40);
  ASSERT_NE(UIFogUnlock::Create("Fog 2"), nullptr);
  // The same half second in which the glide shows in the test above, so an unmoved camera means
  // that no glide was started, not that it is still to come.
  fx.run.app.RunFor(0.5);
  EXPECT_EQ(OpenPanels().size(), 1u);
  EXPECT_EQ(fx.camera()->transform()->position().x, before.x);
  EXPECT_EQ(fx.camera()->transform()->position().y, before.y);
}

TEST(FogBubbles, ConfirmingPaysTheManaClearsTheFogAndTheBubbleGoes) {
  P fx("[" + Area("Fog 2", 1, 30, {{3, 2}, {4, 2}}) + "]");
  P::SetMana(45);
  // A Ref reads null once its object is destroyed, which lets the test ask for the bubble after it
  // may be gone; a plain pointer would dangle.
  engine::Ref<UIFogUnlock> bubble(UIFogUnlock::Create("Fog 2"));
  ASSERT_EQ(OpenPanels().size(), 1u);
  FogHeard heard;
  TapOnBoard(fx, OpenPanels()[0]->m_ClearFogBtn.get());
  // 45 less the price of 30 leaves 15.
  EXPECT_EQ(DataUser::Instance()->GetDataUser().mana, 15) << "the price is paid";
  EXPECT_EQ(DataMap::Instance()->FogAreaState("Fog 2"), 0);
  EXPECT_EQ(fx.FogAt(4, 2), 0);
  EXPECT_EQ(fx.Grass(4, 2)->fog, nullptr);
  EXPECT_EQ(heard.fogCleared, std::vector<std::string>{"Fog 2"});
  EXPECT_EQ(heard.uploads, 1);
  // The payment and the fog are checked in the same frame as the tap, but the bubble's removal is
  // looked for only after another one.
  fx.run.app.Step();
  EXPECT_EQ(bubble.get(), nullptr) << "the bubble is gone";
  EXPECT_TRUE(OpenPanels().empty());
}

TEST(FogBubbles, ConfirmingAfterTheManaWasSpentPaysNothingAndKeepsTheBubble) {
  P fx("[" + Area("Fog 2", 1, 30, {{3, 2}}) + "]");
  P::SetMana(30);
  engine::Ref<UIFogUnlock> bubble(UIFogUnlock::Create("Fog 2"));
  ASSERT_EQ(OpenPanels().size(), 1u);
  UIClearFogLogic* panel = OpenPanels()[0];
  // The panel opened at 30 and stays open, as nothing tells the bubble of the change. Confirming
  // therefore has to look at the mana again: 25 no longer covers 30.
  DataUser::Instance()->UpdateMana(-5, true);  // spent elsewhere, without the refresh
  TapOnBoard(fx, panel->m_ClearFogBtn.get());
  // Just the 5 spent elsewhere are missing; taking the price as well would have left -5.
  EXPECT_EQ(DataUser::Instance()->GetDataUser().mana, 25);
  EXPECT_EQ(DataMap::Instance()->FogAreaState("Fog 2"), 1) << "unlocked, not cleared";
  fx.run.app.Step();
  ASSERT_NE(bubble.get(), nullptr);
  EXPECT_EQ(bubble->uIClearFogLogic.get(), nullptr) << "the panel is gone until the next refresh";
}

TEST(FogBubbles, AnArrowShowsOnceHidesAfterItsTimeAndNeverWhileThePanelIsOpen) {
  P fx("[" + Area("Fog 2", 1, 30, {{3, 2}}) + "]");
  UIFogUnlock* bubble = UIFogUnlock::Create("Fog 2");
  GameEvent::CLICK_LOCK_MAP_ARROW.Broadcast();
  ASSERT_TRUE(bubble->isShowArrow) << "level met, no character, mana short";
  engine::GameObject* arrow = bubble->arrow.get();
  bubble->ShowArrow(5);
  EXPECT_EQ(bubble->arrow.get(), arrow) << "one arrow per bubble";
  GameEvent::CLICK_LOCK_MAP.Broadcast();
  EXPECT_FALSE(bubble->isShowArrow);
  bubble->ShowArrow(5);
  // A little longer than the 5 seconds given to ShowArrow, so the arrow's time has surely run out.
  fx.run.app.RunFor(5.2);
  EXPECT_FALSE(bubble->isShowArrow) << "hidden after its time";
  // Exactly the price, which opens the panel at once; the call that follows must then be refused.
  P::SetMana(30);
  bubble->ShowArrow(5);
  EXPECT_FALSE(bubble->isShowArrow) << "not while the panel is open";
}

int Queued(ModuleEnum module) {
  int n = 0;
  // Empty entries in the queue are skipped, and each match adds 1, since the comparison is added
  // as a number.
  for (const auto& request : UIManager::Instance()->executeQueue) n += request && request->moduleName == module;
  return n;
}

TEST(FogBubbles, ClearingTheSeventhAreaQueuesTheRatingPromptOnceAndNoOtherDoes) {
  // The area that does queue the prompt goes first, so a request left over from its turn would be
  // counted in the second, where 0 is expected.
  for (const char* id : {"Fog 7_1", "Fog 6_1"}) {
    SCOPED_TRACE(id);
    P fx("[" + Area(id, 1, 10, {{3, 2}}) + "]");
    P::SetMana(10);
    UIFogUnlock* bubble = UIFogUnlock::Create(id);
    ASSERT_NE(bubble, nullptr);
    // Clicks the bubble itself, not the panel's button; the mana equals the price, so the click
    // can pay and clear the area.
    bubble->OnClick();
    EXPECT_EQ(Queued(ModuleEnum::UIRatedLogic), std::string(id) == "Fog 7_1" ? 1 : 0);
  }
}

// A mine an area brings, lost from the save after the area was cleared, is built again on a free block.
TEST(FogClearing, ALostMineOfAClearedAreaIsBuiltAgain) {
  // A two by two block of cells from (0, 0) to (1, 1), with the mine listed at (1, 1), which is
  // also the area's centre.
  const std::string area = R"({"Uid": "Fog 1", "Level": 1, "Center": )" + P::Pos(1, 1) + R"(, "Positions": [)" +
                           P::Pos(0, 0) + ", " + P::Pos(1, 0) + ", " + P::Pos(0, 1) + ", " + P::Pos(1, 1) +
                           R"(], "Price": {"Currency": "Mana", "Amount": 10}, "Pieces": {"MN_A": [)" + P::Pos(1, 1) + "]}}";
  P fx("[" + area + "]");
  // Changes the saved state alone. The map's own UnlockArea, which would make the area's pieces,
  // is never called, so the area counts as cleared while no mine is on record.
  DataMap::Instance()->ClearArea("Fog 1");
  auto mines = [&] {
    int n = 0;
    for (const auto& [index, r] : DataMap::Instance()->GetDataMap().pieces) n += r.obid == "MN_A";
    return n;
  };
  ASSERT_EQ(mines(), 0) << "the save has lost it";
  fx.map()->CheckBigSizePieces();
  EXPECT_EQ(mines(), 1) << "built again on the first free block";
  // The mine now on record has to be recognised; a second one would raise the count to 2.
  fx.map()->CheckBigSizePieces();
  EXPECT_EQ(mines(), 1) << "once";
}

// A mist cell starts in the state the season keeps for it, read as the board is built: locked while the season
// is not in the game, unlocked once its record says so.
TEST(FogBubbles, AMistCellStartsInTheStateTheSeasonKeeps) {
  const std::string island = R"({"Uid": "Island4", "Level": 99, "Center": )" + P::Pos(5, 3) + R"(, "Positions": [)" +
                             P::Pos(5, 3) + R"(], "Price": {"Currency": "Crystals", "Amount": 1}})";
  P fx("[" + island + "]",
       R"([{"Uid": "Mist 1", "Position": )" + P::Pos(5, 3) + R"(, "Price": {"Currency": "MistMana", "Amount": 6}}])");
  EXPECT_EQ(fx.FogAt(5, 3), 2) << "no season: locked";
  struct SeasonRecord final : Season::Absent {
    int AreaState(std::string_view uid) override { return uid == "Mist 1" ? 1 : -1; }
  };
  ports::Install<Season>(std::make_unique<SeasonRecord>());
  // The state is read while the board is built, so a new season changes nothing on the standing
  // board. The scene is unloaded and loaded again, with the season installed before that.
  engine::SceneManager::UnloadSceneAsync(kMainScene);
  fx.run.app.Step();
  fx.run.app.Step();
  // Makes sure the old board is really gone; otherwise the wait below could end at once on it and
  // its stale state.
  ASSERT_FALSE(fx.map());
  engine::SceneManager::LoadScene(kMainScene, engine::LoadSceneMode::Additive);
  // Building takes a number of frames, so the loop waits for built() and not just for the map to
  // exist, and gives up after 20 frames.
  for (int i = 0; i < 20 && !(fx.map() && fx.map()->built()); ++i) fx.run.app.Step();
  ASSERT_TRUE(fx.map() && fx.map()->built());
  EXPECT_EQ(fx.FogAt(5, 3), 1) << "the season's record: unlocked";
  EXPECT_TRUE(fx.Grass(5, 3)->fog) << "shown thinned, as an unlocked area is";
}

// The season island's mist: one cell of "Island4", its piece taken from that island's piece list.
TEST(FogBubbles, AMistBubbleUnlocksAtOnceAndItsPaymentClearsTheCellAfterTheBubbleIsGone) {
  const std::string island = R"({"Uid": "Island4", "Level": 99, "Center": )" + P::Pos(5, 3) + R"(, "Positions": [)" +
                             P::Pos(5, 3) + R"(], "Price": {"Currency": "Crystals", "Amount": 1}, "Pieces": {"PR_A1": [)" +
                             P::Pos(5, 3) + "]}}";
  P fx("[" + island + "]",
       R"([{"Uid": "Mist 1", "Position": )" + P::Pos(5, 3) + R"(, "Price": {"Currency": "MistMana", "Amount": 6}}])");
  // The season's record: its tokens and the one mist area's state.
  struct SeasonRecord final : Season::Absent {
    int tokens = 0, state = -1;
    int Tokens() override { return tokens; }
    void UpdateTokens(int change) override { tokens += change; }
    int AreaState(std::string_view) override { return state; }
    void UnlockArea(const std::string&) override { state = 1; }
    void ClearArea(const std::string&) override { state = 0; }
  };
  auto owned = std::make_unique<SeasonRecord>();
  // The reference is taken before the pointer is moved away. Moving a unique_ptr leaves the object
  // where it is, so the test can still read and set the record once the port owns it.
  SeasonRecord& season = *owned;
  ports::Install<Season>(std::move(owned));
  int& tokens = season.tokens;
  const int& seasonState = season.state;
  // Made only after the season is installed, because Create unlocks the mist area at once and that
  // has to land in this record.
  engine::Ref<UIFogUnlockSingle> bubble(UIFogUnlockSingle::Create("Mist 1"));
  ASSERT_NE(bubble.get(), nullptr);
  EXPECT_EQ(seasonState, 1) << "unlocked the moment it is made";
  EXPECT_EQ(fx.FogAt(5, 3), 1);
  EXPECT_NE(fx.PieceAt(5, 3), nullptr) << "the island's piece appears under the mist";
  EXPECT_TRUE(OpenPanels().empty());

  tokens = 6;
  // The tokens were written straight into the record, which tells nobody; this broadcast makes the
  // bubble compare them with its price of 6 and open the panel.
  GameEvent::SEASON_TOKEN_UPDATED.Broadcast();
  ASSERT_EQ(OpenPanels().size(), 1u);
  FogHeard heard;
  bubble->OnClick();
  // 6 tokens less the price of 6.
  EXPECT_EQ(tokens, 0) << "the tokens are paid";
  fx.run.app.Step();
  EXPECT_EQ(bubble.get(), nullptr);
  // The bubble is already destroyed here and the cell is still only unlocked, so the clearing that
  // follows must not depend on the bubble being alive.
  EXPECT_EQ(fx.FogAt(5, 3), 1) << "the cell clears a moment later";
  fx.run.app.RunFor(0.15);
  EXPECT_EQ(fx.FogAt(5, 3), 0);
  EXPECT_EQ(seasonState, 0);
  EXPECT_EQ(heard.fogCleared, std::vector<std::string>{"Mist 1"}) << "the cell's own area is announced";
  EXPECT_EQ(heard.uploads, 1);
}

}  // namespace
