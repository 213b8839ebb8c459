// The board's operations beyond a move or a merge, on a real board with pieces without views: the shovel's choice,
// confirmation and timing; a finished building fed to its castle; a red worker released on what it may work; and the
// worker pieces' flights.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/localization/LocalizationManager.h"
#include "game/board/BoardPiece.h"
#include "game/board/UIControl.h"
#include "game/board/testing/BoardRun.h"
#include "game/ports/Codex.h"
#include "game/ports/Port.h"
#include "game/ports/Rewards.h"
#include "game/panels/UIMessageBoxLogic.h"
#include "game/panels/UIModules.h"
#include "game/ports/testing/TipsTable.h"
#include "game/startup/GameManager.h"

namespace {

using board::testing::BoardRun;
using board::testing::TestPiece;

// Declared ahead because ToolPiece points at the fixture while the fixture's constructor adds
// ToolPiece components. The method bodies come after both classes are complete.
class BoardTools;

// A piece whose view answers as the running test sets in its fixture: a clearing animation that waits, a castle
// that takes buildings, a target that takes red workers. Untold, it answers as a piece without a view.
class ToolPiece final : public TestPiece {
 public:
  // Set by the fixture's factory right after the component is added. The overrides use it without
  // a null check, so a ToolPiece must be created through that factory.
  BoardTools* tools = nullptr;
  void ClearAnimate(Done done) override;
  bool CastleEatBuilding(BoardPiece& building) override;
  bool CastleUpdateLevel(const std::string& buildingObid) override;
  bool IsUsingRedWorker() const override;
  bool CanUseRedWorker() const override;
  bool ProcessRedGnomesTime(BoardPiece& redWorker) override;
};

template <class T>
T& Model(BoardPiece* p) {
  // The cast is to a reference, so asking for the wrong model type throws instead of handing the
  // test a null pointer.
  return dynamic_cast<T&>(*BoardRun::Of(p).data);
}

class BoardTools : public ::testing::Test {
 protected:
  BoardTools() {
    // Installed before any test body runs, so the pieces put on the board get a ToolPiece tied to
    // this fixture.
    b.views->make = [this](engine::GameObject* go) -> TestPiece* {
      auto* piece = go->AddComponent<ToolPiece>();
      piece->tools = this;
      return piece;
    };
    UIModules::RegisterFrameworkPanels();
    // The loader ignores the table name and returns one entry, the key ShovelPiece asks for, which
    // gives the box a text that can be compared.
    engine::LocalizationManager::SetTableLoader([](std::string_view) {
      return std::string(R"([{"Key": "window.shove.content", "English": "Shovel it away?"}])");
    });
    // Each request for a tip is recorded by its id, and a dummy tip is returned so that the caller
    // has something to show.
    TipsTable::Install([this](int id) -> std::optional<Panels::Tip> {
      tips.push_back(id);
      return Panels::Tip{"tip", ""};
    });
  }

  // Uses EXPECT because ASSERT cannot be used in a function that returns a value; a test that
  // cannot go on without the piece asserts on the result itself.
  BoardPiece* Put(const std::string& obid, int x, int y) {
    BoardPiece* p = b.Put(obid, x, y);
    EXPECT_NE(p, nullptr) << obid;
    return p;
  }
  BoardPiece* On(int x, int y) const { return b.map->GetPieceByGrass(b.At(x, y)); }
  // Looks the record up by the model's index and not by tile, so it also answers for a piece that
  // has already left its tile.
  static bool Saved(BoardPiece* p) {
    return DataMap::Instance()->GetPieceByIndex(BoardRun::Of(p).data->objectIndex) != nullptr;
  }
  // Time advances in whole frames of 1/60 s, rounded up: Step(0.02f) runs two frames. Tests
  // therefore keep their checks some frames away from a deadline.
  void Step(float seconds) {
    for (float t = 0; t < seconds; t += 1.0f / 60) b.run.app->Step(1.0f / 60);
  }
  // The shovel released over the middle of a tile.
  void Shovel(int x, int y) { b.map->ShovelPiece(b.At(x, y)->transform()->position()); }
  // Found by type, so a box left over from an earlier step would be returned too. Tests that ask
  // twice let time pass in between.
  static UIMessageBoxLogic* Box() { return engine::FindObjectOfType<UIMessageBoxLogic>(); }

  BoardRun b;
  // Ids in the order they were requested; a test with several cases clears it before each.
  std::vector<int> tips;

 public:
  // The clearing animation: held until the test ends it, or none.
  bool holdsAnimation = false;
  // Filled only while holdsAnimation is set, so an empty list means the shovel's delay has not run
  // out yet.
  std::vector<BoardPiece*> animated;
  // Holds one callback, the latest; calling it plays the part of the animation reaching its end.
  std::function<void()> animationEnd;
  // Castles: whether their views take buildings in, and whether a level-up is accepted.
  bool castleViews = false, accepts = true;
  // Pairs of the foundation and the building it was given.
  std::vector<std::pair<BoardPiece*, BoardPiece*>> eaten;
  // Pairs of the castle and the building id. Attempts that `accepts` turns down are listed as
  // well.
  std::vector<std::pair<BoardPiece*, std::string>> levelled;
  // Red workers: whether targets' views take them, which is already worked on and which may take none.
  bool redWorkerViews = false;
  // The one piece that reports a red worker already on it; null means none does.
  BoardPiece* busy = nullptr;
  // The one piece that reports it can take no red worker; null leaves all of them open.
  BoardPiece* closed = nullptr;
  // Pairs of the target and the worker released on it.
  std::vector<std::pair<BoardPiece*, BoardPiece*>> worked;
};

void ToolPiece::ClearAnimate(Done done) {
  // Without a hold the base class answers, and the shovel then finishes as soon as its delay is
  // over.
  if (!tools->holdsAnimation) return TestPiece::ClearAnimate(std::move(done));
  tools->animated.push_back(this);
  tools->animationEnd = std::move(done);
}
bool ToolPiece::CastleEatBuilding(BoardPiece& building) {
  if (!tools->castleViews) return false;
  tools->eaten.emplace_back(this, &building);
  return true;
}
bool ToolPiece::CastleUpdateLevel(const std::string& buildingObid) {
  if (!tools->castleViews) return false;
  // Recorded before the answer is given, so a refused level-up still leaves a trace.
  tools->levelled.emplace_back(this, buildingObid);
  return tools->accepts;
}
// With redWorkerViews off both questions are answered with false, whatever busy and closed say.
bool ToolPiece::IsUsingRedWorker() const { return tools->redWorkerViews && this == tools->busy; }
bool ToolPiece::CanUseRedWorker() const { return tools->redWorkerViews && this != tools->closed; }
bool ToolPiece::ProcessRedGnomesTime(BoardPiece& redWorker) {
  if (!tools->redWorkerViews) return false;
  tools->worked.emplace_back(this, &redWorker);
  return true;
}

// ---- Shovel ----------------------------------------------------------------------------------------------------

TEST_F(BoardTools, TheShovelAsksOnlyForBuildingsBelow3PlantsBelow5AndOddResources) {
  struct Case {
    const char* obid;
    bool clears;
  };
  // The first seven ids sit on both sides of each limit: level 2 against 3 for buildings, 4
  // against 5 for plants, and 1, 2, 3 for the parity of resources.
  const std::vector<Case> cases = {
      {"A2", true},    {"A3", false},    {"PR_A4", true}, {"PR_A5", false}, {"HL1_A", true},
      {"HL2_A", false}, {"HL3_A", true}, {"Soft1", false}, {"NPC_A", false}, {"Boost_WR", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.obid);
    tips.clear();
    BoardPiece* p = Put(c.obid, 1, 1);
    ASSERT_NE(p, nullptr);
    Shovel(1, 1);
    UIMessageBoxLogic* box = Box();
    if (c.clears) {
      ASSERT_NE(box, nullptr) << "a piece the shovel may clear is asked about first";
      EXPECT_EQ(box->content, "Shovel it away?");
      EXPECT_EQ(box->meessageType, MeessageType::YesAndNo);
      EXPECT_TRUE(tips.empty());
      // Answering no must leave both the piece and the lock as they were. The second that follows
      // gives the box time to go before the next case looks for one.
      box->OnClick("No");
      Step(1.0f);
    } else {
      EXPECT_EQ(box, nullptr);
      EXPECT_EQ(tips, std::vector<int>{UIMap::kShovelTip});
    }
    // Two seconds is longer than the shovel's 1.7 s delay, so a clearing started by mistake would
    // have shown by now.
    Step(2.0f);
    EXPECT_EQ(On(1, 1), p) << "nothing is cleared without a yes";
    EXPECT_FALSE(b.At(1, 1)->Locked());
    // Empties the tile for the next case, which puts its piece on the same spot.
    b.At(1, 1)->RemovePiece(true);
  }
}

TEST_F(BoardTools, TheShovelIgnoresTilesItCannotWorkOn) {
  struct Case {
    const char* what;
    std::function<void()> arrange;
  };
  // Each arrangement trips one early exit of ShovelPiece. Apart from the empty tile, they use
  // "A1", a piece the shovel would otherwise ask about, so only the tile's state can explain the
  // silence.
  const std::vector<Case> cases = {
      {"an empty tile", [] {}},
      {"a reserved tile", [this] { Put("A1", 2, 2); b.At(2, 2)->SetLocked(true); }},
      {"an unavailable tile", [this] { Put("A1", 2, 2); b.At(2, 2)->SetAvailable(false); }},
      {"a fogged tile", [this] { Put("A1", 2, 2); b.SetFog(2, 2, 1); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.arrange();
    Shovel(2, 2);
    EXPECT_EQ(Box(), nullptr);
    EXPECT_TRUE(tips.empty()) << "no tip either";
    // Undoes what any of the cases may have set, without asking which one ran, so that no state
    // leaks into the next.
    b.At(2, 2)->SetLocked(false);
    b.At(2, 2)->SetAvailable(true);
    b.SetFog(2, 2, 0);
    b.At(2, 2)->RemovePiece(true);
  }
  // A point that hits no collider yields no tile, which has to be caught before the tile is read.
  b.map->ShovelPiece({-100000, -100000, 0});  // off the board
  EXPECT_EQ(Box(), nullptr);
}

TEST_F(BoardTools, AConfirmedShovelReservesTheTileAndClearsThePieceAfterItsDelayAndAnimation) {
  BoardPiece* p = Put("A1", 3, 2);
  int destroyed = 0;
  // The listener captures a local counter by reference, so it must not outlive this test.
  auto token = GameEvent::PIECE_DESTROY.AddListener([&] { ++destroyed; });
  // Holding the animation separates the two waits: first the fixed delay, then the view's own
  // time.
  holdsAnimation = true;
  Shovel(3, 2);
  ASSERT_NE(Box(), nullptr);
  Box()->OnClick("Yes");
  // No frame is stepped between the answer and this check, so the lock has to be set within the
  // click itself.
  EXPECT_TRUE(b.At(3, 2)->Locked()) << "reserved at once";
  UIControl* control = BoardScene::Get().control.get();
  engine::GameObject* effect = nullptr;
  // The effect is recognised by a name that contains the shovel effect's name; an exact match is
  // not required.
  for (engine::Transform* child : control->uiGameCanvas->children())
    if (child->gameObject()->name().find(UIMap::kShovelEffect) != std::string::npos) effect = child->gameObject();
  ASSERT_NE(effect, nullptr) << "the effect plays on the game canvas";
  // ShovelConfirmed passes a canvas-local point, while this compares world positions, so the
  // conversion is covered too. The small tolerance absorbs rounding in the transforms.
  const engine::Vector3 at = effect->transform()->position(),
                        want = BoardScene::Get().game->FixGrassPosForPiece(b.At(3, 2)->transform()->position());
  EXPECT_NEAR(at.x, want.x, 0.01f);
  EXPECT_NEAR(at.y, want.y, 0.01f);

  // 1.6 s is short of the 1.7 s delay; the 0.2 s that follow make 1.8 s and pass it.
  Step(1.6f);
  EXPECT_TRUE(animated.empty()) << "the piece waits 1.7 s";
  Step(0.2f);
  ASSERT_EQ(animated, std::vector<BoardPiece*>{p});
  EXPECT_EQ(On(3, 2), p) << "still there while its clearing animation plays";
  EXPECT_TRUE(b.At(3, 2)->Locked());
  // Calls the removal that ShovelConfirmed handed to the view. It acts at once, so the checks
  // below need no further frame.
  animationEnd();
  EXPECT_EQ(On(3, 2), nullptr);
  EXPECT_FALSE(Saved(p)) << "its save record is deleted";
  EXPECT_EQ(destroyed, 1);
  EXPECT_FALSE(b.At(3, 2)->Locked());
  GameEvent::PIECE_DESTROY.RemoveListener(token);
}

TEST_F(BoardTools, WithoutAClearingAnimationTheShovelClearsAtItsDelay) {
  BoardPiece* p = Put("PR_A1", 0, 0);
  Shovel(0, 0);
  ASSERT_NE(Box(), nullptr);
  Box()->OnClick("Yes");
  // Stops just before the 1.7 s delay; the next 0.1 s crosses it, and with no animation held the
  // piece goes right then.
  Step(1.65f);
  EXPECT_EQ(On(0, 0), p);
  Step(0.1f);
  EXPECT_EQ(On(0, 0), nullptr);
  EXPECT_FALSE(Saved(p));
  EXPECT_FALSE(b.At(0, 0)->Locked());
}

TEST_F(BoardTools, TheShovelLetsGoOfATileWhosePieceLeftBeforeItsTurn) {
  Put("A1", 1, 2);
  Shovel(1, 2);
  ASSERT_NE(Box(), nullptr);
  // The piece leaves while the question is still open, so the yes reaches ShovelConfirmed with an
  // empty tile.
  b.At(1, 2)->RemovePiece(true);
  Box()->OnClick("Yes");
  EXPECT_FALSE(b.At(1, 2)->Locked()) << "a yes over an emptied tile reserves nothing";

  BoardPiece* p = Put("A1", 1, 2);
  // Lets the first box disappear, so that the next lookup finds the one opened for the new piece.
  Step(1.0f);
  Shovel(1, 2);
  ASSERT_NE(Box(), nullptr);
  Box()->OnClick("Yes");
  ASSERT_TRUE(b.At(1, 2)->Locked());
  // Unlinking takes the piece off its tile but keeps its save record. When the delay ends the tile
  // is empty, and the removal takes its unlocking branch.
  b.map->UnlinkPiece(p);  // taken away by other means while it waits
  Step(1.8f);
  EXPECT_FALSE(b.At(1, 2)->Locked()) << "the tile is not held for a piece that is gone";
  EXPECT_TRUE(Saved(p)) << "and what was taken away is not the shovel's to delete";
}

// ---- Castle feeding --------------------------------------------------------------------------------------------

class CastleFeeding : public BoardTools {
 protected:
  // A castle of type A on the block whose lower-right tile is (3, 2); the building dragged from (0, 0).
  void Arrange(bool foundation, const std::string& building = "A1") {
    // The two ids give the two kinds of castle: "AMFake" is a foundation with isBase set, "AM" a
    // built castle. The tests assert this before relying on it.
    castle = Put(foundation ? "AMFake" : "AM", 3, 2);
    dragged = Put(building, 0, 0);
    // CanFeedCastle refuses an unfinished building, so the dragged one is marked finished by hand.
    Model<Building>(dragged).isBuildingActive = true;
    // Setting the dragged piece and its target directly stands in for a drag, as
    // ProcessPieceUpgrade reads just these two fields.
    b.map->currentPiece = dragged;
    b.map->targetGrassForPlace = b.At(3, 2);
    castleViews = true;
  }
  // Both accessors resolve the model on each call, so BuildingData follows `dragged` when a test
  // replaces the building.
  Castle& CastleData() { return Model<Castle>(castle); }
  Building& BuildingData() { return Model<Building>(dragged); }

  BoardPiece* castle = nullptr;
  BoardPiece* dragged = nullptr;
};

TEST_F(CastleFeeding, AFoundationTakesAFinishedMaximumBuildingOfItsTypeWhileItHoldsAtMost3) {
  Arrange(true);
  ASSERT_TRUE(CastleData().isBase);
  const int max = BuildingData().GetMaxLevel();
  // Makes sure that max - 1 in the case below is still a real level.
  ASSERT_GT(max, 1);
  struct Case {
    const char* what;
    std::function<void()> change;
    bool taken;
  };
  // Each case changes one field of an arrangement that would be accepted, so a refusal can have
  // one cause only. The first two mark the limit: 3 held still allows a fourth, 4 held does not.
  const std::vector<Case> cases = {
      {"3 buildings held", [&] { CastleData().buildingIndexs = {1, 2, 3}; }, true},
      {"4 buildings held", [&] { CastleData().buildingIndexs = {1, 2, 3, 4}; }, false},
      {"being built", [&] { CastleData().startBuildingTime = 5; }, false},
      {"below the maximum level", [&, max] { BuildingData().level = max - 1; }, false},
      {"not finished", [&] { BuildingData().isBuildingActive = false; }, false},
      {"another type", [&] { BuildingData().objType = Define::BuildingType::B; }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Restores the acceptable arrangement before the case makes its change.
    CastleData().buildingIndexs.clear();
    CastleData().startBuildingTime = 0;
    BuildingData().level = max;
    BuildingData().isBuildingActive = true;
    BuildingData().objType = Define::BuildingType::A;
    eaten.clear();
    c.change();
    EXPECT_EQ(b.map->DragPieceToTarget(), c.taken);
    EXPECT_EQ(eaten.size(), c.taken ? 1u : 0u);
    EXPECT_EQ(On(0, 0), c.taken ? nullptr : dragged) << "a taken building leaves the board";
    if (c.taken) {
      EXPECT_EQ(eaten[0], std::make_pair(castle, dragged));
      EXPECT_FALSE(Saved(dragged));
      // The accepted building has left the board, so the remaining cases need a new one, and the
      // map must be pointed at it. Its level and finished state are set at the top of the next
      // round.
      dragged = Put("A1", 0, 0);
      b.map->currentPiece = dragged;
    }
  }
}

TEST_F(CastleFeeding, ABuiltCastleLevelsUpByBuildingIdsOfOneLetterAndOneOrTwoDigits) {
  Arrange(false);
  ASSERT_FALSE(CastleData().isBase);
  // The building is still "A1", below its maximum level: a built castle accepts it where a
  // foundation would not.
  EXPECT_TRUE(b.map->ProcessPieceUpgrade());
  ASSERT_EQ(levelled.size(), 1u);
  EXPECT_EQ(levelled[0], std::make_pair(castle, std::string("A1")));
  EXPECT_EQ(On(0, 0), nullptr);

  dragged = Put("A2", 0, 0);
  Model<Building>(dragged).isBuildingActive = true;
  b.map->currentPiece = dragged;
  // The castle passes every check on the models and only its view says no, so the building has to
  // stay on its tile.
  accepts = false;
  EXPECT_FALSE(b.map->ProcessPieceUpgrade()) << "the castle view refuses";
  EXPECT_EQ(On(0, 0), dragged);

  struct Case {
    const char* obid;
    bool matches;
  };
  // "Z12" is the longest form allowed and "A" is too short. "a1" fails on the lower-case letter,
  // and "SN_A1" is too long.
  for (const Case c : {Case{"A1", true}, Case{"Z12", true}, Case{"A123", false}, Case{"a1", false},
                       Case{"AB", false}, Case{"A", false}, Case{"SN_A1", false}}) {
    EXPECT_EQ(UIMap::IsCastleBuildingId(c.obid), c.matches) << c.obid;
  }
}

TEST_F(CastleFeeding, CastlesWithoutViewsRefuseAndOtherTargetsAreNotCastles) {
  Arrange(true);
  // At the maximum level the models allow the feeding, which leaves the view as the only one that
  // can refuse.
  BuildingData().level = BuildingData().GetMaxLevel();
  castleViews = false;
  EXPECT_FALSE(b.map->DragPieceToTarget());
  EXPECT_EQ(On(0, 0), dragged);

  Put("B1", 1, 0);
  b.map->targetGrassForPlace = b.At(1, 0);
  EXPECT_FALSE(b.map->ProcessPieceUpgrade()) << "a building is no castle";
  b.map->targetGrassForPlace = b.At(4, 3);
  EXPECT_FALSE(b.map->ProcessPieceUpgrade()) << "an empty tile";
  EXPECT_EQ(On(0, 0), dragged);
}

// ---- Red workers ------------------------------------------------------------------------------------------------

class RedWorkers : public BoardTools {
 protected:
  // Lets the targets' views answer; with it off they would refuse whatever a case arranges.
  RedWorkers() { redWorkerViews = true; }
  // Releases a red worker of `obid` on the tile (x, y); true when the target took it.
  bool Release(const std::string& obid, int x, int y) {
    // Each release puts a new worker on (0, 0), so no target may stand on that tile.
    BoardPiece* worker = Put(obid, 0, 0);
    b.map->currentPiece = worker;
    b.map->targetGrassForPlace = b.At(x, y);
    // Cleared before each release, so the count below belongs to this one alone.
    worked.clear();
    const bool took = b.map->DragPieceToTarget();
    EXPECT_EQ(worked.size(), took ? 1u : 0u);
    if (took) {
      EXPECT_EQ(worked[0], std::make_pair(On(x, y), worker));
    }
    // The map does not remove the worker when it is taken, so the tile is emptied here in both
    // outcomes.
    b.At(0, 0)->RemovePiece(true);
    return took;
  }
};

TEST_F(RedWorkers, ALevel5WorkerWorksWhatMayTakeItAndIsRefusedElsewhere) {
  BoardPiece* building = Put("A1", 1, 1);
  BoardPiece* special = Put("SN_A1", 2, 0);
  BoardPiece* mine = Put("MN_A1", 4, 1);
  BoardPiece* castle = Put("AM", 4, 3);
  Put("PR_A1", 2, 2);
  struct Case {
    const char* what;
    int x, y;
    std::function<void()> change;
    bool took;
  };
  // The pieces are shared by all cases, and each case changes one thing about one of them. The
  // plant falls to the default of the kind switch, while the empty tile is refused before the
  // switch is reached.
  const std::vector<Case> cases = {
      {"an unbuilt building", 1, 1, [] {}, true},
      {"a finished building", 1, 1, [&] { Model<Building>(building).isBuildingActive = true; }, false},
      {"a building already worked", 1, 1, [&] { busy = building; }, false},
      {"a fogged building", 1, 1, [&] { b.SetFog(1, 1, 1); }, false},
      {"an unavailable building", 1, 1, [&] { Model<Building>(building).IsAvailable = false; }, false},
      {"an unbuilt special", 2, 0, [] {}, true},
      {"a finished special", 2, 0, [&] { Model<Special>(special).isBuildingActive = true; }, false},
      {"a special already worked", 2, 0, [&] { busy = special; }, false},
      {"a mine that may take one", 4, 1, [] {}, true},
      {"a mine that may not", 4, 1, [&] { closed = mine; }, false},
      {"a mine already worked", 4, 1, [&] { busy = mine; }, false},
      {"a castle that may take one", 4, 3, [] {}, true},
      {"a castle that may not", 4, 3, [&] { closed = castle; }, false},
      {"a plant", 2, 2, [] {}, false},
      {"an empty tile", 0, 3, [] {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Everything a case may have changed is put back first, so the order of the cases does not
    // matter.
    busy = closed = nullptr;
    Model<Building>(building).isBuildingActive = false;
    Model<Building>(building).IsAvailable = true;
    Model<Special>(special).isBuildingActive = false;
    b.SetFog(1, 1, 0);
    c.change();
    EXPECT_EQ(Release("Boost_WR", c.x, c.y), c.took);
  }
}

TEST_F(RedWorkers, AWorkerBelowLevel5OrWithoutAViewToTakeItIsNeverUsed) {
  Put("A1", 1, 1);
  // The target is the same one that takes "Boost_WR" in the next line, so these two refusals come
  // from the worker's level.
  for (const char* obid : {"Boost_WR1", "Boost_WR4"}) EXPECT_FALSE(Release(obid, 1, 1)) << obid;
  EXPECT_TRUE(Release("Boost_WR", 1, 1));
  // The target is still unbuilt and not busy, so CanTakeRedWorker passes; the refusal now comes
  // from ProcessRedGnomesTime.
  redWorkerViews = false;
  EXPECT_FALSE(Release("Boost_WR", 1, 1)) << "no view takes it";
}

// ---- Worker pieces ----------------------------------------------------------------------------------------------

TEST_F(BoardTools, WorkerPiecesFlyNumberedFrom1AndLeaveTheBoard) {
  struct Flight {
    engine::Vector3 start;
    int index;
  };
  // Cleared in each round, whereas landings keeps growing over the whole test.
  std::vector<Flight> flights;
  std::vector<std::function<void()>> landings;
  int cleared = 0, arrows = 0;
  struct Flights final : Rewards::Absent {
    // Pointers to the test's own lists, because the port takes ownership of this object and the
    // test needs to read the results afterwards.
    std::vector<Flight>* flights;
    std::vector<std::function<void()>>* landings;
    void WorkerAnimate(engine::Vector3 start, std::function<void()> onLand, int index) override {
      flights->push_back({start, index});
      landings->push_back(std::move(onLand));
    }
  };
  struct Entries final : Codex::Absent {
    int* cleared;
    void ClearWorkers() override { ++*cleared; }
  };
  auto rewards = std::make_unique<Flights>();
  // The pointers are set before Install, which takes the object away from the test.
  rewards->flights = &flights;
  rewards->landings = &landings;
  ports::Install<Rewards>(std::move(rewards));
  auto codex = std::make_unique<Entries>();
  codex->cleared = &cleared;
  ports::Install<Codex>(std::move(codex));
  auto token = GameEvent::CLICK_LOCK_MAP_ARROW.AddListener([&] { ++arrows; });
  // A piece of another kind that has to survive every round.
  BoardPiece* other = Put("A1", 4, 3);
  UIControl* control = BoardScene::Get().control.get();
  const std::vector<std::pair<int, int>> spots = {{1, 0}, {3, 1}, {0, 2}};
  // Runs with 0, 1, 2 and 3 workers, so the arrow event is checked on both sides of two, and the
  // codex is checked with an empty board.
  for (size_t count = 0; count <= spots.size(); ++count) {
    SCOPED_TRACE(count);
    flights.clear();
    cleared = arrows = 0;
    std::vector<BoardPiece*> workers;
    for (size_t i = 0; i < count; ++i) workers.push_back(Put("Worker1", spots[i].first, spots[i].second));
    // Read before the flights, because WorkerAnimate empties these tiles. Flights are compared
    // with this list's order, which need not be the order in which the workers were put.
    const std::vector<UIGrass*> tiles = b.map->GetAllGrassesByObid("Worker1");
    ASSERT_EQ(tiles.size(), count);
    b.map->WorkerAnimate();
    EXPECT_EQ(arrows, count == 2 ? 1 : 0) << "the arrow event only for exactly two";
    ASSERT_EQ(flights.size(), count);
    for (size_t i = 0; i < count; ++i) {
      EXPECT_EQ(flights[i].index, static_cast<int>(i) + 1);
      // Exact equality is fine here: both sides come from the same conversion of the same tile
      // position.
      EXPECT_EQ(flights[i].start, control->GameToUiPosition(tiles[i]->transform()->position(), 0));
      EXPECT_EQ(On(tiles[i]->x, tiles[i]->y), nullptr);
      EXPECT_FALSE(Saved(workers[i]));
    }
    EXPECT_EQ(cleared, 1) << "the codex forgets its workers even with none on the board";
    EXPECT_EQ(On(4, 3), other);
  }
  // Holds the callbacks of all rounds, 0 + 1 + 2 + 3 = 6 of them.
  for (auto& land : landings) land();  // a landing only logs
  GameEvent::CLICK_LOCK_MAP_ARROW.RemoveListener(token);
}

}  // namespace
