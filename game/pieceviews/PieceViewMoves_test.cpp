// Piece views moving and flying: the straight move, the fly-in from the reward ship, the codex flight of a newly
// found piece, the castle's template and the collect panel opened as a module.
#include <gtest/gtest.h>

#include <memory>
#include <string_view>
#include <vector>

#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/board/MergeObject.h"
#include "game/economy/LevelManager.h"
#include "game/foundation/LogCapture.h"
#include "game/panels/ModuleEnum.h"
#include "game/pieceviews/UICollectPopup.h"
#include "game/pieceviews/UICurrency.h"
#include "game/pieceviews/UIPiece.h"
#include "game/pieceviews/UIPieceBase.h"
#include "game/pieceviews/testing/PieceViewRun.h"
#include "game/ports/Codex.h"
#include "game/ports/Port.h"

namespace {

using engine::Vector3;

// The 100 rows the level manager needs, 10 experience each.
std::string LevelTable() {
  // The comma goes in front of each row but the first, so the text stays a valid JSON array with
  // nothing trailing. Levels cost the same, so total experience rises by 10 for each level.
  std::string json = "[";
  for (int index = 1; index <= 100; ++index)
    json += (index > 1 ? "," : "") + std::string(R"({"Index": )") + std::to_string(index) +
            R"(, "Price": {"Currency": "Experience", "Amount": 10}})";
  return json + "]";
}

void ExpectNear(Vector3 a, Vector3 b, float eps, const char* what) {
  EXPECT_NEAR(a.x, b.x, eps) << what;
  EXPECT_NEAR(a.y, b.y, eps) << what;
}

// Shared ground for the moving tests: a run with a board layer and one building model. GoogleTest
// builds a new fixture for each test, so positions, levels and recorded flights set on the
// fixture's members start afresh.
class PieceMoves : public ::testing::Test {
 protected:
  // Builds the plain UIPiece class whatever the model's kind is, so the tests see the base class's
  // movement. SetPosition comes after creation because the tests read originalPos as the view's
  // home and need it at this known point.
  UIPiece* Make(MergeObject* model, const char* key = UIPiece::kTemplateKey) {
    UIPiece* view = UIPiece::CreateKind<UIPiece>(fx.layer, model, {}, key);
    view->SetPosition(fx.WorldAt(540, 960));
    return view;
  }
  // Feeds experience in steps of 10, one row's price at a time, until the manager reports the
  // level. The limit of 1000 allows at most 100 steps, so a level that never comes ends in the
  // assertion instead of an endless loop. A failed ASSERT here leaves only this helper, not the
  // calling test.
  void ReachLevel(int level) {
    LevelManager* levels = LevelManager::Instance();
    levels->LoadFrom(LevelTable());
    for (int exp = 0; levels->GetUserLevel() < level && exp < 1000; exp += 10) levels->SetLevelData(exp);
    ASSERT_EQ(levels->GetUserLevel(), level);
  }

  PieceViewRun fx;
  Building a3{Define::BuildingType::A, 3};
};

TEST_F(PieceMoves, AMoveGoesStraightInAFifthOfASecondAndCallsBackBeforeSettling) {
  UIPiece* view = Make(&a3);
  // Home is taken before the move starts, because it is both the line's start and the value that
  // must be unchanged at the end.
  const Vector3 home = view->originalPos, to = fx.WorldAt(700, 700);
  std::vector<Vector3> seen;
  view->MoveTo(to, [&] { seen.push_back(view->transform()->position()); });
  // Half of the 0.2 s move. The checks below keep one unit clear of both ends, so they fail if the
  // view has not started or has already arrived.
  fx.run.app.RunFor(0.1f);
  const Vector3 half = view->transform()->position();
  EXPECT_GT(half.x, home.x + 1) << "under way";
  EXPECT_LT(half.x, to.x - 1);
  // A straight line: the midway point is on the segment.
  EXPECT_NEAR((half.x - home.x) * (to.y - home.y), (half.y - home.y) * (to.x - home.x), 1.0f);
  // Brings the total to 0.3 s, past the 0.2 s the move takes, so the end position and the callback
  // count are final.
  fx.run.app.RunFor(0.2f);
  ASSERT_EQ(seen.size(), 1u) << "the callback runs once";
  ExpectNear(view->transform()->position(), to, 1e-3f, "set exactly to the end");
  ExpectNear(view->originalPos, home, 1e-3f, "the move does not change the home position");
}

TEST_F(PieceMoves, TheFlyInFromTheShipFollowsItsCurveBackHomeAndFadesIn) {
  UIPiece* view = Make(&a3);
  const Vector3 home = view->originalPos;
  auto* group = view->gameObject()->GetComponent<engine::CanvasGroup>();
  ASSERT_NE(group, nullptr);
  // Starting fully transparent makes the later alpha of 1 proof that the flight itself faded the
  // piece in.
  group->SetAlpha(0);
  view->SetPositionToFlyer(fx.WorldAt(200, 1500));
  engine::Transform* parent = view->transform()->parent();
  // Read after the view is put at the ship and before the flight moves it. The curve is expected
  // to begin 50 units below this point, hence the subtraction.
  Vector3 start = view->transform()->localPosition();
  start.y -= 50;
  // The curve's points are in the parent's local space, so the world-space home is converted
  // before it is compared with them.
  const Vector3 end = parent->InverseTransformPoint(home);
  view->OnPieceFlyToGrass();

  const std::vector<Vector3>& points = view->bMover->points();
  // The expectations fit samples at t = (i + 1) / 30: index 14 is 15/30, the exact middle, and
  // index 29 is t = 1, the end. The start itself is not among the points. ASSERT is needed because
  // index 14 is read next.
  ASSERT_EQ(points.size(), 30u);
  // The quadratic curve's middle (t = 1/2) is a quarter of each end and half the anchor above the higher end.
  const Vector3 anchor{start.x + std::fabs(end.x - start.x) / 3, std::max(start.y, end.y) + 200, 0};
  ExpectNear(points[14], start * 0.25f + anchor * 0.5f + end * 0.25f, 0.01f, "the curve's middle");
  ExpectNear(points.back(), end, 0.01f, "the last point is home");

  fx.run.app.RunFor(0.1f);
  EXPECT_FLOAT_EQ(group->alpha(), 1) << "faded in within 0.05 s";
  fx.run.app.RunFor(0.6f);  // the land tuning's 0.5 s
  ExpectNear(view->transform()->localPosition(), end, 1e-3f, "landed on its cell");
}

TEST_F(PieceMoves, AtLevelFourANewlyFoundPieceFliesToTheCodexFromItsCell) {
  ReachLevel(4);
  // The cell is deliberately elsewhere than the view, which Make puts at (540, 960). A flight
  // starting from the view instead of the cell would fail the position check.
  fx.SetCell(PieceCell{0, true, fx.WorldAt(300, 400)});
  // The board's interface camera, so that the flight starts from the cell's point on the main canvas.
  fx.control->uiCamera = engine::Ref<engine::Camera>(LayerManager::Instance()->GetUICamera());
  // The codex as the fixture's, also keeping where each flight starts.
  struct Starts final : Codex::Absent {
    Starts(PieceViewRun& fx, std::vector<Vector3>& starts) : fx(fx), starts(starts) {}
    bool HasCollection(std::string_view) override { return fx.inCodex; }
    // Installing this codex replaces the fixture's, so the override must also fill
    // fx.codexFlights, or the count checked below would stay at zero.
    void CollectionAnimate(Vector3 ui, const std::string& obid) override {
      starts.push_back(ui);
      fx.codexFlights.push_back(obid);
    }
    PieceViewRun& fx;
    std::vector<Vector3>& starts;
  };
  std::vector<Vector3> starts;
  ports::Install<Codex>(std::make_unique<Starts>(fx, starts));
  // One row per decision: what the view is, whether the codex already holds it, and whether a
  // flight is expected. The first two rows differ only in inCodex, so they isolate that condition.
  struct Case {
    Define::PieceType kind;
    const char* obid;
    bool inCodex;
    bool flies;
  } cases[] = {
      {Define::PieceType::BUILDING, "A3", false, true},
      {Define::PieceType::BUILDING, "A3", true, false},  // already in the codex
      {Define::PieceType::OBSTACLE, "OB_A1", false, false},
      {Define::PieceType::CHEST, "CH_Free", false, false},
      {Define::PieceType::CHARACTER, "NPC_B", false, true},
  };
  // A single view serves all rows. Its model stays the A3 building while dataType and obid are
  // overwritten, so the outcome has to follow the view's own fields.
  UIPiece* view = Make(&a3);
  for (const Case& c : cases) {
    // Both records are emptied for each row, so the counts and index 0 below belong to this row
    // alone.
    fx.codexFlights.clear();
    starts.clear();
    fx.inCodex = c.inCodex;
    view->dataType = c.kind;
    view->obid = c.obid;
    view->FlyToCollection();
    EXPECT_EQ(fx.codexFlights.size(), c.flies ? 1u : 0u) << c.obid << (c.inCodex ? " in the codex" : "");
    // EXPECT does not stop the test, so a missing flight must not lead to reading index 0. Both
    // lists are filled in the same call, so one emptiness check covers them.
    if (c.flies && !starts.empty()) {
      EXPECT_EQ(fx.codexFlights[0], c.obid);
      ExpectNear(starts[0], fx.control->GameToUiPosition(fx.cell->position), 1e-3f, "from the cell, as a UI point");
    }
  }
}

TEST_F(PieceMoves, TheCastleTemplateNamesItsFourBuildingSlotsInOrder) {
  Castle castle{Define::BuildingType::A, false};
  UIPiece* view = Make(&castle, "UICastle");
  const auto& slots = view->uiPieceBase->uiBuildings;
  ASSERT_EQ(slots.size(), 4u);
  for (int i = 0; i < 4; ++i) {
    // ASSERT ends the test here on an empty slot, before the lines below dereference it.
    ASSERT_NE(slots[i].get(), nullptr) << i;
    EXPECT_EQ(slots[i]->gameObject()->name(), "Building" + std::to_string(i));
    // Holds only if cloning redirected the slot list, which is the work of UIPieceBase::OnCloned.
    EXPECT_TRUE(slots[i]->gameObject()->transform()->IsChildOf(view->transform())) << "copies, not the template's";
  }
  EXPECT_NE(view->uiPieceBase->uiBase.get(), nullptr);
}

TEST_F(PieceMoves, TheCollectPanelOpensAsAModuleOverItsPile) {
  {
    // The capture lives only in this block, so messages logged after Init are not held back.
    LogCapture quiet;  // the modules of later subsystems have no class here yet
    fx.run.manager->Init();  // as the boot does, after every library has registered its panels
  }
  Currency coins{Define::Currency::COIN, 3};
  auto* pile = UIPiece::CreateKind<UICurrency>(fx.layer, &coins, {}, UIPiece::kTemplateKey);
  pile->SetPosition(fx.WorldAt(540, 960));
  // The panel's arguments go by position: the pile's view, its world position, then its local
  // position.
  UIBase* panel = fx.run.manager->OpenUI(ModuleEnum::UICollectPopupLogic,
                                         {pile, pile->transform()->position(), pile->transform()->localPosition()});
  // The cast gives null both when no panel opened and when the panel is of another class, so one
  // assertion covers both.
  auto* popup = dynamic_cast<UICollectPopupLogic*>(panel);
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->currency.get(), pile);
  fx.run.manager->CloseUI(ModuleEnum::UICollectPopupLogic);
}

}  // namespace
