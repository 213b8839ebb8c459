// The reward ship over a real board: where it is placed, its icons, a tap that unloads and a drag that moves it,
// the camera's edge scroll while it is dragged, a full board, the leaving sequence, a view without its record,
// and the board's saved ships made again through the piece views' port; currencies aboard credited at a tap.
#include "game/pieceviews/UIShipLogic.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/input/Gestures.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/Image.h"
#include "game/board/BoardCamera.h"
#include "game/board/DataMap.h"
#include "game/economy/DataUser.h"
#include "game/economy/EconomyPorts.h"
#include "game/foundation/EventDefine.h"
#include "game/foundation/LogCapture.h"
#include "game/panels/ScreenRatio.h"
#include "game/pieceviews/testing/FingerBoard.h"
#include "game/ports/Panels.h"
#include "game/ports/PieceViews.h"
#include "game/ports/Port.h"
#include "game/ports/testing/TestTutorial.h"
#include "game/pieceviews/testing/ViewTestParts.h"

namespace {

using view_test_parts::AsMap;
using view_test_parts::Loot;

// Entries go in as listed, and the icon and unloading tests depend on that order. A repeated id
// would overwrite the earlier count, not add to it.
LootTable Table(const std::vector<std::pair<std::string, int>>& entries) {
  LootTable t;
  for (const auto& [id, n] : entries) t[id] = n;
  return t;
}

// Runs ships over a small board, by default three tiles in one row, and collects the tips shown.
// Launch overwrites index, so Stored() speaks for the ship launched last.
class ShipBoard : public ::testing::Test {
 protected:
  // Answers every id with a text that contains it, so a test can tell from the text which tip was
  // asked for.
  struct Tips final : Panels::Absent {
    std::optional<Tip> FindTip(int id) override { return Tip{"tip " + std::to_string(id), ""}; }
  };

  explicit ShipBoard(int cols = 3, int rows = 1) : b(cols, rows) {}

  void SetUp() override {
    engine::Gestures::SetOverGuiTest(nullptr);  // the ship takes the presses that start over it
    ports::Install<Panels>(std::make_unique<Tips>());
    // The listener captures the fixture, so TearDown has to remove it before the fixture is gone.
    tip = GameEvent::SHOW_TIP.AddListener([this](const std::string& text) { tips.push_back(text); });
  }
  void TearDown() override { GameEvent::SHOW_TIP.RemoveListener(tip); }

  // Stores the record first, since the view reads it by index, and then steps the board so that
  // OnCreate and the placement have run before the caller looks. Leaving x and y at zero launches
  // a ship that was never placed; z alone is not considered.
  UIShipLogic* Launch(const LootTable& loots, engine::Vector3 at = {}) {
    index = DataShip::Instance()->UpdateShip(loots);
    if (at.x != 0 || at.y != 0) DataShip::Instance()->UpdateShipPosition(index, at);
    UIShipLogic* ship = UIShipLogic::Create(index);
    EXPECT_NE(ship, nullptr);
    b.Step();
    return ship;
  }
  engine::Vector2 ScreenOf(UIShipLogic* ship) const {
    // Converted through the board's camera, so a press at this point lands on the ship wherever it
    // stands.
    const engine::Vector3 s = b.camera()->WorldToScreenPoint(ship->transform()->position());
    return {s.x, s.y};
  }
  // Press on the ship, move the finger by `moved` in a few frames, and lift it.
  void PressAndLift(UIShipLogic* ship, engine::Vector2 moved) {
    // Taken once before the press: the ship follows the finger, so reading it again in the loop
    // would add the movement twice.
    const engine::Vector2 at = ScreenOf(ship);
    b.Press(at);
    // Quarter steps, so a move of 120 goes through 30, 60, 90 and 120. A zero move keeps the
    // finger in place and makes a plain tap.
    for (int i = 1; i <= 4; ++i) b.MoveTo(at + moved * (static_cast<float>(i) / 4));
    b.Release();
  }
  Loot OnBoard() const {
    Loot out;
    // Counts the pieces per obid; the cast skips empty tiles and anything that is not a UIPiece.
    for (const auto& g : b.map()->grassList)
      if (auto* p = dynamic_cast<UIPiece*>(b.map()->GetPieceByGrass(g.get()))) ++out[p->obid];
    return out;
  }
  // Looked up again at each call, and null once the record is deleted.
  const DataShip::ShipData* Stored() const { return DataShip::Instance()->GetShipDataByIndex(index); }
  std::vector<std::string> ShownIcons(UIShipLogic* ship) const {
    std::vector<std::string> out;
    // Looks through all five layouts instead of stopping at the first active one, so a second
    // layout left on would add names and fail the comparison.
    for (int n = 1; n <= 5; ++n) {
      engine::Transform* layout = ship->m_RewardList->Find("List" + std::to_string(n));
      if (!layout->gameObject()->activeSelf()) continue;
      for (int i = 1; i <= n; ++i) {
        auto* image = layout->Find("Item" + std::to_string(i) + "/Icon")->gameObject()->GetComponent<engine::Image>();
        // An image without a sprite gives an empty name, which keeps the slot in the list and
        // shows up as a mismatch.
        out.push_back(image->sprite() ? image->sprite()->name() : "");
      }
    }
    return out;
  }

  FingerBoard b;
  int32_t index = -1;
  std::vector<std::string> tips;
  PubSub::Token tip{};
};

TEST_F(ShipBoard, AShipNeverPlacedStandsAtTheScreenCentreAndSavesItScaledToThreeQuarters) {
  UIShipLogic* ship = Launch(Table({{"A1", 1}}));
  // The expected point comes from the same camera conversion with z at 0, as the view computes it.
  engine::Vector3 centre =
      b.camera()->ScreenToWorldPoint({engine::Screen::width() * 0.5f, engine::Screen::height() * 0.5f, 0});
  EXPECT_NEAR(ship->transform()->position().x, centre.x, 0.01f);
  EXPECT_NEAR(ship->transform()->position().y, centre.y, 0.01f);
  EXPECT_EQ(ship->transform()->position().z, 0);
  // Read while index still belongs to the first ship; the second Launch below changes it.
  EXPECT_NEAR(Stored()->x, centre.x, 0.01f) << "the placement is saved at once";
  EXPECT_NEAR(Stored()->y, centre.y, 0.01f);
  EXPECT_EQ(ship->transform()->localScale(), (engine::Vector3{0.75f, 0.75f, 0.75f}));

  // A ship with a stored place skips the centring, so its position is compared exactly.
  UIShipLogic* placed = Launch(Table({{"A1", 1}}), {40, -30, 0});
  EXPECT_EQ(placed->transform()->position(), (engine::Vector3{40, -30, 0})) << "a stored place stands";
}

TEST_F(ShipBoard, ItShowsTheFirstFiveLootsInOrderWithoutCounts) {
  struct Case {
    std::vector<std::pair<std::string, int>> loot;
    std::vector<std::string> icons;
  };
  // The seven-entry case goes past the five slots: the first five show and C1 and C2 do not. The
  // B1, A1 case would fail if the icons were sorted by id.
  const Case cases[] = {
      {{{"A1", 3}}, {"A1"}},
      {{{"B1", 2}, {"A1", 1}}, {"B1", "A1"}},
      {{{"A1", 1}, {"A2", 1}, {"A3", 1}, {"B1", 1}, {"B2", 1}, {"C1", 1}, {"C2", 1}}, {"A1", "A2", "A3", "B1", "B2"}},
      // A currency shows its own picture.
      {{{"Coins", 50}, {"A1", 1}, {"Crystals", 5}}, {"img_coin", "A1", "img_diamond"}},
      {{{"Energy", 5}, {"Mana", 2}, {"Experience", 9}, {"EventEnergy", 4}, {"coin", 1}},
       {"img_energy", "img_mana", "img_level_star", "img_energy_event", "img_coin"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.icons.size());
    // Opened before the launch, so it also catches lines logged while the icons are being filled.
    LogCapture log;
    UIShipLogic* ship = Launch(Table(c.loot));
    EXPECT_EQ(ShownIcons(ship), c.icons);
    // The limit applies to the icons alone; with seven entries the record still holds seven.
    EXPECT_EQ(Stored()->loots.size(), c.loot.size()) << "every entry stays aboard";
    for (const std::string& line : log.Lines()) EXPECT_EQ(line.find("does not exist"), std::string::npos) << line;
  }
}

// Currencies aboard need no tile: a tap credits each once, in the save that updates or deletes the ship's record;
// the pieces go onto the free tiles, and an entry that is neither stays aboard.
TEST(ShipCurrencies, ATapCreditsTheCurrenciesPlacesThePiecesAndKeepsTheRest) {
  // placed and kept together must account for the pieces in loot, while coins, crystals and energy
  // are the expected gains, not totals.
  struct Case {
    const char* name;
    int taken;  // tiles of the three already holding a piece
    std::vector<std::pair<std::string, int>> loot;
    int coins, crystals, energy;
    Loot placed, kept;
    bool tip;
  };
  // With three tiles, two A1 and two B1 ask for four places, so one B1 is kept. That case expects
  // no tip, as some pieces were placed; the full board, where nothing fits, expects one.
  const Case cases[] = {
      {"room for the pieces", 0, {{"Coins", 50}, {"A1", 2}, {"Crystals", 5}}, 50, 5, 0, {{"A1", 2}}, {}, false},
      {"more pieces than tiles", 0, {{"A1", 2}, {"Coins", 20}, {"B1", 2}}, 20, 0, 0, {{"A1", 2}, {"B1", 1}},
       {{"B1", 1}}, false},
      {"a full board", 3, {{"Coins", 30}, {"A1", 1}, {"Energy", 10}}, 30, 0, 10, {}, {{"A1", 1}}, true},
      {"only currencies, on a full board", 3, {{"Coins", 40}, {"Crystals", 2}}, 40, 2, 0, {}, {}, false},
      {"an entry that is neither", 0, {{"Coins", 10}, {"Mystery", 3}, {"A1", 1}}, 10, 0, 0, {{"A1", 1}},
       {{"Mystery", 3}}, false},
      {"a gift's words", 0, {{"coin", 7}, {"crystal", 1}}, 7, 1, 0, {}, {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new board for each case, so pieces placed by one case take no tiles from the next.
    FingerBoard run(3, 1);
    engine::Gestures::SetOverGuiTest(nullptr);
    // The real user data and economy ports are set up, so the credits can be read from the stored
    // amounts.
    DataUser::Instance()->Init();
    economy::InstallPorts();
    std::vector<std::string> tips;
    struct Tips final : Panels::Absent {
      std::optional<Tip> FindTip(int id) override { return Tip{"tip " + std::to_string(id), ""}; }
    };
    ports::Install<Panels>(std::make_unique<Tips>());
    const PubSub::Token tip = GameEvent::SHOW_TIP.AddListener([&](const std::string& t) { tips.push_back(t); });
    for (int x = 0; x < c.taken; ++x) run.Put("C1", x, 0);
    // A copy, not a reference: the gains are measured against it after the credits have changed
    // the live data.
    const DataUserSave before = DataUser::Instance()->GetDataUser();
    const int32_t index = DataShip::Instance()->UpdateShip(Table(c.loot));
    UIShipLogic* ship = UIShipLogic::Create(index);
    run.Step();
    // Opened after the view is made, so only lines from the taps onward are looked at.
    LogCapture log;
    auto tap = [&] {
      const engine::Vector3 s = run.camera()->WorldToScreenPoint(ship->transform()->position());
      run.Press({s.x, s.y});
      run.Release();
    };
    tap();
    // Compares with the amounts before the first tap, so it can be repeated at any point: a second
    // payment of 50 coins would show as a gain of 100.
    auto paid = [&] {
      const DataUserSave& now = DataUser::Instance()->GetDataUser();
      EXPECT_EQ(now.coin - before.coin, c.coins);
      EXPECT_EQ(now.crystal - before.crystal, c.crystals);
      EXPECT_EQ(now.curEnergy - before.curEnergy, c.energy);
    };
    paid();
    Loot placed;
    for (const auto& g : run.map()->grassList)
      if (auto* p = dynamic_cast<UIPiece*>(run.map()->GetPieceByGrass(g.get())); p && p->obid != "C1") ++placed[p->obid];
    EXPECT_EQ(placed, c.placed);
    // Checked before the second tap, which on a board that is full by then could raise a tip of
    // its own.
    EXPECT_EQ(tips.empty(), !c.tip) << "only pieces ask for a free tile";
    const DataShip::ShipData* stored = DataShip::Instance()->GetShipDataByIndex(index);
    if (c.kept.empty()) {
      EXPECT_EQ(stored, nullptr) << "the emptied ship's record is deleted";
    } else {
      // The second tap needs a ship that stayed, so it is made only where something was kept.
      ASSERT_NE(stored, nullptr);
      EXPECT_EQ(AsMap(stored->loots), c.kept);
      tap();
      paid();  // a second tap pays nothing again
    }
    bool named = false;
    // The id and count must stand together in one line, since the entry is carried with a count of
    // 3.
    for (const std::string& line : log.Lines()) named |= line.find("Mystery x3") != std::string::npos;
    EXPECT_EQ(named, c.kept.contains("Mystery")) << "what is neither is logged";
    // As a restart reads them: the credit and the record were written together.
    DataShip::Instance()->Init();
    // Both stores are read again, because a credit saved without its record, or the reverse, would
    // show only after a reload.
    DataUser::Instance()->Init();
    paid();
    // Fetched again by index, as the pointer in stored was read before the reload.
    const DataShip::ShipData* reread = DataShip::Instance()->GetShipDataByIndex(index);
    EXPECT_EQ(reread ? AsMap(reread->loots) : Loot{}, c.kept);
    // The lambda refers to this case's tips, which end with the loop body, so it must not outlive
    // them.
    GameEvent::SHOW_TIP.RemoveListener(tip);
  }
}

// A release under 20 px from the press is a tap and unloads onto the free tiles; from 20 px on it is a drag that
// only stores the ship's new place.
TEST(ShipTaps, ATapUnloadsAndADragOnlyMovesTheShip) {
  struct Case {
    float moved;
    bool unloads;
  };
  // 19 and 20 stand on either side of kTapDistance, which is compared with a strict less-than; 0
  // and 120 are the plain cases.
  for (const Case& c : {Case{0, true}, Case{19, true}, Case{20, false}, Case{120, false}}) {
    SCOPED_TRACE(c.moved);
    FingerBoard run(3, 1);
    engine::Gestures::SetOverGuiTest(nullptr);
    run.camera()->SetOrthographicSize(board_camera::kRestMax);  // a resting zoom: the pinch leaves it be
    const int32_t index = DataShip::Instance()->UpdateShip(Table({{"A1", 1}}));
    UIShipLogic* ship = UIShipLogic::Create(index);
    run.Step();
    // The centring has already run in the step above, so this is the place the drag starts from.
    const engine::Vector3 before = ship->transform()->position();
    const engine::Vector3 s = run.camera()->WorldToScreenPoint(before);
    const engine::Vector2 at{s.x, s.y};
    run.Press(at);
    // The last step lands on the full distance, so the release is exactly c.moved pixels from the
    // press.
    for (int i = 1; i <= 4; ++i) run.MoveTo(at + engine::Vector2{c.moved * i / 4, 0});
    run.Release();
    const DataShip::ShipData* stored = DataShip::Instance()->GetShipDataByIndex(index);
    if (c.unloads) {
      EXPECT_EQ(stored, nullptr) << "the emptied ship's record is deleted";
      int pieces = 0;
      // Each occupied tile adds one, so the single A1 aboard must give exactly 1.
      for (const auto& g : run.map()->grassList) pieces += run.map()->GetPieceByGrass(g.get()) != nullptr;
      EXPECT_EQ(pieces, 1);
    } else {
      ASSERT_NE(stored, nullptr);
      EXPECT_EQ(AsMap(stored->loots), (Loot{{"A1", 1}})) << "a drag unloads nothing";
      // The pixel distance in world units, as the difference of two converted points: the camera's
      // own position cancels out and the zoom is what remains.
      const float world = run.camera()->ScreenToWorldPoint({at.x + c.moved, at.y, 0}).x -
                          run.camera()->ScreenToWorldPoint({at.x, at.y, 0}).x;
      EXPECT_NEAR(stored->x - before.x, world, 0.5f) << "the ship followed the finger and its place is saved";
      EXPECT_NEAR(ship->transform()->position().x - before.x, world, 0.5f);
    }
  }
}

TEST_F(ShipBoard, WhatDoesNotFitStaysAboardAndTheShipStays) {
  UIShipLogic* ship = Launch(Table({{"A1", 2}, {"B1", 2}}));  // three free tiles
  PressAndLift(ship, {});
  // A1 was listed first and takes two tiles, which leaves one for B1.
  EXPECT_EQ(OnBoard(), (Loot{{"A1", 2}, {"B1", 1}}));
  ASSERT_NE(Stored(), nullptr);
  EXPECT_EQ(AsMap(Stored()->loots), (Loot{{"B1", 1}}));
  // Loot is still aboard, so OnClick takes the effect branch and the ship's own animator is left
  // alone.
  EXPECT_EQ(ship->animator->currentStateName(), "Idle") << "no leaving";
  auto* effect = ship->m_effects_UIYourReward->gameObject()->GetComponent<engine::Animator>();
  EXPECT_EQ(effect->currentStateName(), "effects_UIYourReward_click");
  EXPECT_EQ(ShownIcons(ship), (std::vector<std::string>{"A1", "B1"})) << "the icons stay as they were";
}

TEST_F(ShipBoard, OnAFullBoardTheTipShowsAndTheLootIsKeptAsItWas) {
  // Fills all three tiles before the launch, so the tap finds no free one.
  for (int x = 0; x < 3; ++x) b.Put("C1", x, 0);
  UIShipLogic* ship = Launch(Table({{"A1", 2}, {"B1", 1}}));
  PressAndLift(ship, {});
  // The whole list is compared, so the tip must appear exactly once.
  EXPECT_EQ(tips, std::vector<std::string>{"tip 7"});
  ASSERT_NE(Stored(), nullptr) << "the loot is kept";
  EXPECT_EQ(AsMap(Stored()->loots), (Loot{{"A1", 2}, {"B1", 1}}));
  EXPECT_EQ(OnBoard(), (Loot{{"C1", 3}}));
  EXPECT_TRUE(ship->gameObject()->activeSelf());
  // Saved, so a restart finds it.
  DataShip::Instance()->Init();
  ASSERT_NE(Stored(), nullptr);
  EXPECT_EQ(AsMap(Stored()->loots), (Loot{{"A1", 2}, {"B1", 1}}));
}

TEST_F(ShipBoard, AnEmptiedShipPlaysItsLeavingAndIsGoneASecondLater) {
  UIShipLogic* ship = Launch(Table({{"A1", 1}, {"B1", 2}}));
  // The Ref turns false when the view is destroyed, while the raw pointer could not be asked any
  // more.
  engine::Ref<UIShipLogic> alive(ship);
  PressAndLift(ship, {});
  EXPECT_EQ(OnBoard(), (Loot{{"A1", 1}, {"B1", 2}}));
  // OnClick updates the store before it starts the leaving, so a run that ends during the
  // animation does not bring the ship back.
  EXPECT_EQ(Stored(), nullptr) << "deleted before the leaving";
  ASSERT_TRUE(alive);
  EXPECT_EQ(ship->animator->currentStateName(), "Close");
  // 0.9 and then 1.1 seconds in total lie on either side of the one-second wait in OnClickClose.
  b.Wait(0.9f);
  EXPECT_TRUE(alive) << "still leaving";
  b.Wait(0.2f);
  EXPECT_FALSE(alive) << "closed through the framework and removed";
}

TEST_F(ShipBoard, AShipIndexWithoutARecordClosesItsViewWithALogLine) {
  LogCapture log;
  // Create does not check the index and so still makes a view; it is OnCreate that finds no record
  // and closes it.
  engine::Ref<UIShipLogic> ship(UIShipLogic::Create(4242));
  b.Step();
  b.Step();
  EXPECT_FALSE(ship) << "the view closes";
  bool logged = false;
  for (const std::string& line : log.Lines()) logged |= line.find("ship 4242 has no stored record") != std::string::npos;
  EXPECT_TRUE(logged);
  // The failed lookup must not leave a new, empty record behind.
  EXPECT_TRUE(DataShip::Instance()->GetShipList().empty()) << "nothing stored for it";
}

// Held at a screen edge the camera scrolls toward it at 0, a third, two thirds, then all of 530 units/s, never
// past the board's limits and always at z -3000; the tutorial's lock stops the scroll but not the ship.
TEST_F(ShipBoard, DraggedToAScreenEdgeItScrollsTheCameraWithARamp) {
  UIShipLogic* ship = Launch(Table({{"A1", 1}}));
  const engine::Vector2 at = ScreenOf(ship);
  b.Press(at);
  // Moves clearly away from the press first, and away from the edge, so the drag is under way
  // before the ramp is measured.
  b.MoveTo(at + engine::Vector2{-40, 0});
  engine::Transform* cam = b.camera()->transform();
  const float y = static_cast<float>(engine::Screen::height()) / 2;
  // The width of the side zone scales with the window; 10 pixels less than this lies inside it on
  // the left.
  const float edge = board_camera::kEdgeSide * ScreenRatio::windowRate();
  std::vector<float> moved;
  for (int frame = 0; frame < 6; ++frame) {
    const float x0 = cam->position().x;
    b.MoveTo({edge - 10, y});
    // Old x minus new x, so a scroll to the left counts as positive.
    moved.push_back(x0 - cam->position().x);
  }
  // One frame's share at 60 frames a second: 530 / 60 is about 8.83 units, so the ramp reads 0,
  // 2.94, 5.89 and 8.83.
  const float full = board_camera::kEdgeSpeed / 60;
  const std::vector<float> ramp = {0, full / 3, full * 2 / 3, full, full, full};
  for (size_t i = 0; i < ramp.size(); ++i) EXPECT_NEAR(moved[i], ramp[i], 0.01f) << "frame " << i;
  EXPECT_EQ(cam->position().z, board_camera::kZ);
  // Converted after the scroll, since the same screen point now lies elsewhere in the world.
  const engine::Vector3 w = b.camera()->ScreenToWorldPoint({edge - 10, y, 0});
  EXPECT_NEAR(ship->transform()->position().y, w.y, 0.5f) << "the ship stays under the finger";

  // One frame in the middle of the screen is enough to leave the zone; the next frame at the edge
  // must again move nothing.
  b.MoveTo({static_cast<float>(engine::Screen::width()) / 2, y});
  const float x0 = cam->position().x;
  b.MoveTo({edge - 10, y});
  EXPECT_NEAR(x0 - cam->position().x, 0, 0.01f) << "leaving the zone restarts the ramp";

  // Ten seconds at the edge, time for some 5300 units of scroll at full speed.
  for (int frame = 0; frame < 600; ++frame) b.MoveTo({edge - 10, y});
  // Bounding an x far to the left yields the leftmost position allowed, so the limit need not be
  // written out here.
  EXPECT_EQ(cam->position().x, board_camera::Bounded(*b.camera(), {-1e6f, cam->position().y, 0}).x)
      << "the camera stops at the board's limit";

  TestTutorial::Install().locksCamera = true;
  const engine::Vector3 locked = cam->position();
  // The height changes between the two moves, so the ship has a new place to follow to while the
  // camera must stay put.
  b.MoveTo({edge - 10, y + 50});
  b.MoveTo({edge - 10, y + 60});
  EXPECT_EQ(cam->position(), locked);
  EXPECT_NEAR(ship->transform()->position().y, b.camera()->ScreenToWorldPoint({0, y + 60, 0}).y, 0.5f)
      << "the ship still follows the finger";
  b.Release();
}

TEST_F(ShipBoard, WithTwoFingersDownTheShipDoesNotFollow) {
  UIShipLogic* ship = Launch(Table({{"A1", 1}}));
  const engine::Vector3 before = ship->transform()->position();
  const engine::Vector2 at = ScreenOf(ship);
  b.Press(at, 1);
  // The second finger rests away from the ship. LateUpdate moves the ship only while exactly one
  // finger is down, so the first finger's moves have no effect.
  b.Press({50, 50}, 2);
  b.MoveTo(at + engine::Vector2{80, 0}, 1);
  b.MoveTo(at + engine::Vector2{120, 0}, 1);
  // Compared before the fingers are lifted, while the press on the ship is still held.
  EXPECT_EQ(ship->transform()->position(), before);
  b.Release(2);
  b.Release(1);
}

TEST_F(ShipBoard, TheBoardMakesAViewForEverySavedShip) {
  // Only records are stored here and no view is created; the views have to come from the broadcast
  // below.
  const int32_t first = DataShip::Instance()->UpdateShip(Table({{"A1", 1}}));
  const int32_t second = DataShip::Instance()->UpdateShip(Table({{"B1", 2}}));
  // The second ship gets a place of its own, so a view that took the other record's place would be
  // noticed.
  DataShip::Instance()->UpdateShipPosition(second, {60, 20, 0});
  PubSub::Broadcast(EventDefine::SWAP_LAND);  // the main island's scene has loaded
  b.Step();
  std::map<int32_t, engine::Vector3> shown;
  for (UIShipLogic* ship : engine::FindObjectsOfType<UIShipLogic>()) shown[ship->shipIndex] = ship->transform()->position();
  // Stops here on a wrong count, since looking up a missing index below would quietly insert a
  // zero position.
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_TRUE(shown.contains(first));
  EXPECT_EQ(shown[second], (engine::Vector3{60, 20, 0})) << "each at its saved place";
}

}  // namespace
