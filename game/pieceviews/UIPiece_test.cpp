// The piece view base on real templates: creation, the look states, culling, the drag and merge feedback, the
// jump, the guide arrow and the tap animations.
#include "game/pieceviews/UIPiece.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/ui/Image.h"
#include "game/board/MergeObject.h"
#include "game/foundation/EventDefine.h"
#include "game/panels/MaterialLooks.h"
#include "game/pieceviews/UIPieceBase.h"
#include "game/pieceviews/testing/FingerBoard.h"
#include "game/pieceviews/testing/PieceViewRun.h"
#include "game/startup/GameManager.h"

namespace {

using engine::Color;

bool Same(Color a, Color b) {
  return std::abs(a.r - b.r) < 1e-4f && std::abs(a.g - b.g) < 1e-4f && std::abs(a.b - b.b) < 1e-4f &&
         std::abs(a.a - b.a) < 1e-4f;
}

// A part with no UIMaterialEffect counts as not grey, so false covers both a part that was never
// greyed and one that was cleared again. The part itself must not be null.
bool GrayOn(engine::GameObject* part) {
  auto* look = part->GetComponent<UIMaterialEffect>();
  return look && look->Gray();
}

// Counts the views that ShowIdle was asked of.
class CountingPiece : public UIPiece {
 public:
  // The override does not forward to UIPiece::ShowIdle, so counting is the whole effect of the
  // call.
  int idles = 0;
  void ShowIdle() override { ++idles; }
};

// gtest builds a new fixture for each test, so the run and the a3 model start afresh. The creation
// test relies on this when it expects the first run id to be 0.
class PieceViewTest : public ::testing::Test {
 protected:
  // The class argument picks the view type while the template key stays the same, so CountingPiece
  // is built on the ordinary piece template. A zero position cannot be told from the default and
  // also ends at WorldAt(540, 960), a point on screen.
  template <class T = UIPiece>
  T* Make(MergeObject* model, engine::Vector3 at = {}) {
    T* view = UIPiece::CreateKind<T>(fx.layer, model, {}, UIPiece::kTemplateKey);
    view->SetPosition(at == engine::Vector3{} ? fx.WorldAt(540, 960) : at);
    return view;
  }
  // Reads through uiPieceBase unchecked, so the view must still have its base; do not use it on a
  // view already pushed to the pool.
  engine::Image* ImageOf(UIPiece* v) { return v->uiPieceBase->uiImage.get(); }
  engine::Image* HintOf(UIPiece* v) { return v->uiPieceBase->uiHint.get(); }

  PieceViewRun fx;
  Building a3{Define::BuildingType::A, 3};
};

// Init is never called here: the binding, the ids, the sprite and the announcement must all come
// from creation alone. That is also why the listener is added before the first view is made.
TEST_F(PieceViewTest, CreationBindsTheModelGivesRunIdsInOrderAndAnnounces) {
  std::vector<MergeObject*> announced;
  auto token = GameEvent::PIECE_CREATED.AddListener([&](MergeObject* m) { announced.push_back(m); });
  Building a4{Define::BuildingType::A, 4};
  UIPiece* first = Make(&a3);
  UIPiece* second = Make(&a4);
  EXPECT_EQ(first->pid, 0) << "the first view of a run";
  EXPECT_EQ(second->pid, 1);
  EXPECT_EQ(first->obid, "A3");
  EXPECT_EQ(first->dataType, Define::PieceType::BUILDING);
  EXPECT_EQ(announced, (std::vector<MergeObject*>{&a3, &a4}));
  // An ASSERT rather than an EXPECT, because the next line dereferences the sprite.
  ASSERT_NE(ImageOf(first)->sprite(), nullptr) << "the placeholder art of the id";
  EXPECT_EQ(ImageOf(first)->sprite()->name(), "A3");
  // Compared by pointer: the overlay must hold the very same sprite as the picture, not merely one
  // of the same name.
  EXPECT_EQ(first->uiPieceBase->uiHighlight->sprite(), ImageOf(first)->sprite());
  EXPECT_EQ(first->gameObject()->name(), "UIPiece") << "pooled back under its template key";
  // The listener refers to a vector local to this test, so it must be gone before the test
  // returns.
  GameEvent::PIECE_CREATED.RemoveListener(token);
}

TEST_F(PieceViewTest, APieceWithoutArtShowsThePlainPiece) {
  Building unknown{Define::BuildingType::A, 3};
  // Only the id is swapped on an otherwise valid level 3 building, so the failed sprite lookup is
  // the one thing that sets it apart.
  unknown.obid = "ZZ_NOPE";
  LogCapture log;
  UIPiece* view = Make(&unknown);
  view->Init();
  EXPECT_EQ(ImageOf(view)->sprite(), nullptr);
  // Missing art must not end in the fogged look: the tint is still the white one.
  EXPECT_TRUE(Same(ImageOf(view)->color(), UIPiece::WHITE_COLOR));
}

// Grey look and availability follow the fog alone, while the codex report also needs
// CanUnlockCollection. The third row separates the two: the piece is white and available, yet
// nothing is reported.
TEST_F(PieceViewTest, InitTakesItsLookFromTheCellAndReportsToTheCodexOnlyAfterLoading) {
  struct Case {
    const char* name;
    // An empty optional stands for a piece on no cell, which the last row expects to behave like
    // one on a clear cell.
    std::optional<PieceCell> cell;
    bool canUnlock;
    bool gray;
    int unlocks;
  };
  const Case cases[] = {
      {"fogged cell", PieceCell{1, true, {}}, true, true, 0},
      {"clear cell after loading", PieceCell{0, true, {}}, true, false, 1},
      {"clear cell while loading", PieceCell{0, true, {}}, false, false, 0},
      {"on no cell", std::nullopt, true, false, 1},
  };
  for (const auto& c : cases) {
    int unlocks = 0;
    auto token = GameEvent::ACTUAL_UNLOCK_PIECE.AddListener([&](MergeObject*) { ++unlocks; });
    // The cell and the loading flag must both be in place before Init, which takes the look and
    // decides on the report.
    fx.SetCell(c.cell);
    GameManager::Instance()->CanUnlockCollection = c.canUnlock;
    Building model{Define::BuildingType::A, 2};
    UIPiece* view = Make(&model);
    view->Init();
    EXPECT_TRUE(Same(ImageOf(view)->color(), c.gray ? UIPiece::GRAY_COLOR : UIPiece::WHITE_COLOR)) << c.name;
    EXPECT_EQ(GrayOn(ImageOf(view)->gameObject()), c.gray) << c.name;
    EXPECT_EQ(model.IsAvailable, !c.gray) << c.name;
    EXPECT_EQ(unlocks, c.unlocks) << c.name;
    GameEvent::ACTUAL_UNLOCK_PIECE.RemoveListener(token);
    // The view goes back to the pool before its model, local to this pass of the loop, is
    // destroyed.
    PiecePool::Instance()->PushPiece("UIPiece", view->gameObject());
  }
}

// The later checks change the view's own obid and dataType and leave the model alone, so they show
// that IsPieceInCollection goes by the view's copies.
TEST_F(PieceViewTest, TheCodexFlightNeedsLevelFourAnEligibleKindAndNoEntry) {
  Building model{Define::BuildingType::A, 2};
  UIPiece* view = Make(&model);
  view->ActualUnlockPiece();
  EXPECT_TRUE(fx.codexFlights.empty()) << "below level 4 the piece is reported without a flight";
  EXPECT_TRUE(view->IsPieceInCollection());
  // dataType is still BUILDING here, so the refusal comes from the id alone.
  view->obid = "CH_NPC";
  EXPECT_FALSE(view->IsPieceInCollection()) << "whatever its kind";
  // The good id is put back first, so the next refusal can come only from the kind.
  view->obid = "A2";
  view->dataType = Define::PieceType::MINE;
  EXPECT_FALSE(view->IsPieceInCollection());
}

// A character piece that becomes available is announced as created too: the codex records it and the order book
// may hand it an order. Other kinds are not.
TEST_F(PieceViewTest, ACharacterBecomingAvailableIsAnnouncedAsCreated) {
  std::vector<std::string> created;
  auto token = GameEvent::CHARACTER_CREATED.AddListener([&](Character* c) { created.push_back(c->obid); });
  // Being on no cell counts as clear, so both pieces become available in their Init.
  fx.SetCell(std::nullopt);
  GameManager::Instance()->CanUnlockCollection = true;
  Character character{Define::Character::B};
  Make(&character)->Init();
  // The building goes through the same steps with the listener still attached; a list holding just
  // NPC_B shows that it raised nothing.
  Building building{Define::BuildingType::A, 2};
  Make(&building)->Init();
  GameEvent::CHARACTER_CREATED.RemoveListener(token);
  EXPECT_EQ(created, std::vector<std::string>{"NPC_B"});
}

TEST_F(PieceViewTest, PurpleLooksGreyOnTheImageAndBasesAndUnlocksWhenCleared) {
  int unlocks = 0;
  auto token = GameEvent::ACTUAL_UNLOCK_PIECE.AddListener([&](MergeObject*) { ++unlocks; });
  UIPiece* view = Make(&a3);
  // Set by hand, since otherwise the check for false below could pass without SetPurple resetting
  // anything.
  view->isActualUnlockPiece = true;
  view->SetPurple(true);
  EXPECT_FALSE(a3.IsAvailable);
  EXPECT_FALSE(view->isActualUnlockPiece);
  EXPECT_TRUE(GrayOn(ImageOf(view)->gameObject()));
  EXPECT_TRUE(GrayOn(view->uiPieceBase->uiDragableBase.get()));
  EXPECT_TRUE(GrayOn(view->uiPieceBase->uiNotDragableBase.get()));
  // Still zero at this point, so the single unlock counted at the end belongs to clearing the
  // purple look.
  EXPECT_EQ(unlocks, 0);
  view->SetPurple(false);
  EXPECT_TRUE(a3.IsAvailable);
  EXPECT_FALSE(GrayOn(ImageOf(view)->gameObject()));
  EXPECT_FALSE(GrayOn(view->uiPieceBase->uiDragableBase.get()));
  EXPECT_EQ(unlocks, 1);
  GameEvent::ACTUAL_UNLOCK_PIECE.RemoveListener(token);
}

// All steps run on one view, so each row starts in the state the row before it left, and
// reordering rows changes what they test. The states are 0 for no hint, 1 for placable and 2 for
// unplacable.
TEST_F(PieceViewTest, ThePlacementHintRecoloursOnlyWhenItsStateChanges) {
  UIPiece* view = Make(&a3);
  // Painted on the hint before each step. If it is still there afterwards, the step did not
  // repaint, so it must differ from the real hint colours.
  const Color marker{0.1f, 0.2f, 0.3f, 1};
  enum Step { Placable, Unplacable, Stop };
  struct Expect {
    Step step;
    int state;
    bool hintShown;
    Color hint, image;
    bool repaint;  // the step paints the hint (a repeat of the same state must not)
  };
  // The second row calls ShowPlacable with the state already 1, so the marker survives; the fifth
  // goes from 2 back to 1 and repaints, also returning the image to white. The last one enters
  // state 2 straight from 0.
  const Expect steps[] = {
      {Placable, 1, true, UIPiece::PLACABLE_BOTTOM_COLOR_DEFAULT, UIPiece::WHITE_COLOR, true},
      {Placable, 1, true, marker, UIPiece::WHITE_COLOR, false},
      {Unplacable, 2, true, UIPiece::UNPLACABLE_HINT_COLOR, UIPiece::UNPLACABLE_BUILDING_COLOR, true},
      {Unplacable, 2, true, marker, UIPiece::UNPLACABLE_BUILDING_COLOR, false},
      {Placable, 1, true, UIPiece::PLACABLE_BOTTOM_COLOR_DEFAULT, UIPiece::WHITE_COLOR, true},
      {Stop, 0, false, UIPiece::PLACABLE_BOTTOM_COLOR_DEFAULT, UIPiece::WHITE_COLOR, true},
      {Unplacable, 2, true, UIPiece::UNPLACABLE_HINT_COLOR, UIPiece::UNPLACABLE_BUILDING_COLOR, true},
  };
  int i = 0;
  for (const auto& s : steps) {
    HintOf(view)->SetColor(marker);
    if (s.step == Placable) view->ShowPlacable();
    else if (s.step == Unplacable) view->ShowUnplacable();
    else view->StopHintAnimation();
    EXPECT_EQ(view->hintShowing, s.state) << "step " << i;
    EXPECT_EQ(HintOf(view)->gameObject()->activeSelf(), s.hintShown) << "step " << i;
    EXPECT_TRUE(Same(HintOf(view)->color(), s.repaint ? s.hint : marker)) << "step " << i;
    EXPECT_TRUE(Same(ImageOf(view)->color(), s.image)) << "step " << i;
    ++i;
  }
}

TEST_F(PieceViewTest, HighlightSwitchesTheAnimatorAndTheOverlay) {
  UIPiece* view = Make(&a3);
  engine::GameObject* overlay = view->uiPieceBase->uiHighlight->gameObject();
  view->Highlight();
  EXPECT_TRUE(overlay->activeSelf());
  EXPECT_FALSE(view->uiPieceBase->animate->enabled());
  // Tinted red first, so that white afterwards proves StopHighlight resets the colour and does not
  // merely hide the overlay.
  view->uiPieceBase->uiHighlight->SetColor({1, 0, 0, 1});
  view->StopHighlight();
  EXPECT_FALSE(overlay->activeSelf());
  EXPECT_TRUE(view->uiPieceBase->animate->enabled());
  EXPECT_TRUE(Same(view->uiPieceBase->uiHighlight->color(), UIPiece::WHITE_COLOR));
}

TEST_F(PieceViewTest, TheMergeNudgeRunsOnceAndEndsAtRest) {
  UIPiece* view = Make(&a3);
  engine::Transform* image = view->uiPieceBase->uiImageParent.get();
  // The rest position is read from the template instead of being taken as zero, and the final
  // check compares against it.
  const engine::Vector3 rest = image->localPosition();
  const engine::Vector3 target = view->transform()->position() + engine::Vector3{100, 0, 0};
  view->ReadyForMerge(target);
  engine::Tween first = view->mergeTween;
  // This target lies 500 higher. Had it been taken up, the image would also move in y, which the
  // check within 0.5 below rules out.
  view->ReadyForMerge(target + engine::Vector3{0, 500, 0});
  EXPECT_EQ(view->mergeTween.core(), first.core()) << "a second call while nudging changes nothing";
  fx.run.app.RunFor(0.3f);
  EXPECT_GT(image->localPosition().x, rest.x + 15) << "leans toward the target";
  EXPECT_NEAR(image->localPosition().y, rest.y, 0.5f);
  // A nudged piece shows the placable hint as well, state 1, and StopMergeEffect has to take that
  // away too.
  EXPECT_EQ(view->hintShowing, 1);
  view->StopMergeEffect();
  // The way back is given 0.2 s before the image is compared with its rest position.
  fx.run.app.RunFor(0.2f);
  EXPECT_FALSE(view->mergeReady);
  EXPECT_EQ(view->hintShowing, 0);
  EXPECT_NEAR(image->localPosition().x, rest.x, 1e-3f);
  EXPECT_TRUE(Same(ImageOf(view)->color(), UIPiece::WHITE_COLOR));
}

TEST_F(PieceViewTest, CullingHidesImagesOffScreenExceptBigPiecesCharactersAndRunningAnimations) {
  Character npc{Define::Character::A};
  Castle castle{Define::BuildingType::A, false};
  castle.size = 4;
  CountingPiece* plain = Make<CountingPiece>(&a3);
  UIPiece* character = Make(&npc);
  UIPiece* big = Make(&castle);
  // WorldAt takes screen pixels. With the left edge at 0 and a margin of 100, x = -2000 lies 1900
  // pixels beyond the point where culling starts.
  const engine::Vector3 away = fx.WorldAt(-2000, 960);
  for (UIPiece* v : {static_cast<UIPiece*>(plain), character, big}) v->SetPosition(away);
  fx.run.app.RunFor(0.1f);
  EXPECT_FALSE(plain->uiPieceBase->uiImageParent->gameObject()->activeSelf());
  EXPECT_TRUE(character->uiPieceBase->uiImageParent->gameObject()->activeSelf());
  EXPECT_TRUE(big->uiPieceBase->uiImageParent->gameObject()->activeSelf());

  // x = 1130 is past the right edge at 1080 but short of 1180, where the margin ends, so the image
  // has to come back.
  plain->SetPosition(fx.WorldAt(1080 + 50, 960));  // inside the 100-pixel margin
  fx.run.app.RunFor(0.1f);
  EXPECT_TRUE(plain->uiPieceBase->uiImageParent->gameObject()->activeSelf());
  EXPECT_EQ(plain->idles, 1) << "back on screen it idles once";

  // The animation starts before the piece is moved away, so it is already running when culling
  // next looks at the view.
  plain->NewAnimate(true, nullptr);
  plain->SetPosition(away);
  fx.run.app.RunFor(0.1f);
  EXPECT_TRUE(plain->uiPieceBase->uiImageParent->gameObject()->activeSelf()) << "kept while it appears";
  // 0.7 s have passed since the animation began. It is over, and the image is hidden without any
  // further call on the view.
  fx.run.app.RunFor(0.6f);
  EXPECT_FALSE(plain->isAnimationPlaying);
  EXPECT_FALSE(plain->uiPieceBase->uiImageParent->gameObject()->activeSelf());
}

// The jump is sampled at 0.25 s, still in the air, and at 0.75 s, landed. The extra second at the
// end would expose a callback that fires again.
TEST_F(PieceViewTest, AJumpLandsOnTheEndCellAndCallsBackOnce) {
  UIPiece* view = Make(&a3);
  const engine::Vector3 s = fx.WorldAt(300, 900), e = fx.WorldAt(700, 1000);
  int landed = 0;
  view->JumpTo(s, e, [&] { ++landed; });
  EXPECT_NEAR(view->transform()->position().x, s.x, 1e-3f) << "starts at the start cell at once";
  fx.run.app.RunFor(0.25f);
  EXPECT_EQ(landed, 0);
  fx.run.app.RunFor(0.5f);
  EXPECT_EQ(landed, 1);
  EXPECT_NEAR(view->transform()->position().x, e.x, 1e-3f);
  EXPECT_NEAR(view->transform()->position().y, e.y, 1e-3f);
  fx.run.app.RunFor(1.0f);
  EXPECT_EQ(landed, 1);
}

TEST_F(PieceViewTest, TheGuideArrowKeepsItsFirstTimerAndAnUntimedOneStays) {
  UIPiece* view = Make(&a3);
  view->ShowArrowDelay(5);
  const int timer = view->arrowTimer;
  engine::GameObject* arrow = view->arrow.get();
  ASSERT_NE(arrow, nullptr);
  EXPECT_EQ(arrow->transform()->localScale().x, 0.5f);
  fx.run.app.RunFor(3);
  view->ShowArrowDelay(5);
  EXPECT_EQ(view->arrowTimer, timer);
  EXPECT_EQ(view->arrow.get(), arrow);
  // This is 5.5 s after the first call and 2.5 s after the second. A restarted timer would run
  // until 8 s and the arrow would still be showing here.
  fx.run.app.RunFor(2.5f);
  EXPECT_FALSE(view->isShowArrow) << "hidden 5 s after the first call";
  EXPECT_FALSE(arrow->activeSelf()) << "back in the pool";

  // Zero and negative delays both mean no timer: the arrow outlasts 10 s and goes only with
  // CloseOperation. The second pass also shows that a closed arrow can be opened again.
  for (float delay : {0.0f, -1.0f}) {
    view->ShowArrowDelay(delay);
    fx.run.app.RunFor(10);
    EXPECT_TRUE(view->isShowArrow) << delay;
    view->CloseOperation();
    EXPECT_FALSE(view->isShowArrow) << delay;
  }
}

TEST(PieceViewOnTheBoard, AForcedArrowGlidesTheBoardCameraToItsPieceAndAPlainOneDoesNot) {
  FingerBoard b(3, 3);
  UIPiece* view = b.Put("PR_A2", 2, 2);
  ASSERT_NE(view, nullptr);
  UIGame* game = BoardScene::Get().game.get();
  b.camera()->SetOrthographicSize(100);  // so close that a glide centres the piece it frames
  view->ShowArrowDelay(1);
  EXPECT_FALSE(game->GameCameraMoving);
  // The plain arrow is closed first, so the forced one starts on a view without an arrow.
  view->CloseOperation();
  view->ForceShowArrowDelay(1);
  EXPECT_TRUE(game->GameCameraMoving);
  b.views.run.app.RunFor(1);
  EXPECT_FALSE(game->GameCameraMoving);
  const engine::Vector3 piece = b.map()->PieceWorldPosition(view);
  const engine::Vector3 over = b.map()->FramedOn({piece.x, piece.y}, 100);  // over it, as the bounds allow
  EXPECT_NEAR(b.camera()->transform()->position().x, over.x, 1e-3f);
  EXPECT_NEAR(b.camera()->transform()->position().y, over.y, 1e-3f);
  // Shows that the board's bounds do not hold the camera back in x, so the checks above really
  // mean that it stands over the piece.
  EXPECT_NEAR(over.x, piece.x, 1e-3f);
}

// The second click state needs loot in the model and a kind other than chest or pack. The last two
// rows hold loot and still expect the first state.
TEST_F(PieceViewTest, ATapPlaysTheLootClickOnlyForLootHoldersOtherThanChestsAndPacks) {
  struct Case {
    const char* name;
    Define::PieceType kind;
    bool loot;
    const char* state;
  };
  const Case cases[] = {
      {"plain", Define::PieceType::BUILDING, false, "effects_building_click1"},
      {"holding loot", Define::PieceType::BUILDING, true, "effects_building_click2"},
      {"chest holding loot", Define::PieceType::CHEST, true, "effects_building_click1"},
      {"pack holding loot", Define::PieceType::SK, true, "effects_building_click1"},
  };
  for (const auto& c : cases) {
    Building model{Define::BuildingType::A, 2};
    if (c.loot) model.loots["A1"] = 1;
    UIPiece* view = Make(&model);
    // The kind is changed on the view while the model stays a building, so OpenUI must choose by
    // the view's dataType.
    view->dataType = c.kind;
    view->OpenUI();
    EXPECT_EQ(view->lastAnimation(), c.state) << c.name;
    EXPECT_EQ(view->uiPieceBase->animate->currentStateName(), c.state) << c.name;
  }
}

TEST_F(PieceViewTest, TheWorkerFigureIsMadeAgainAtOnceAndTheOldOneIsPooledLater) {
  UIPiece* view = Make(&a3);
  view->ShowWorker({0, 40, 0});
  engine::GameObject* first = view->charWorker.get();
  ASSERT_NE(first, nullptr);
  view->ShowWorker({0, 0, 0});
  EXPECT_EQ(view->charWorker.get(), first) << "one figure at a time";
  // Hiding lets go of the figure at once while it still plays its way out, so the next ShowWorker
  // has to make a new one instead of reusing it.
  view->HideWorker();
  view->ShowWorker({0, 40, 0});
  EXPECT_NE(view->charWorker.get(), first);
  EXPECT_EQ(first->GetComponent<engine::Animator>()->currentStateName(), "char_worker1_out");
  fx.run.app.RunFor(0.35f);
  EXPECT_FALSE(first->activeSelf()) << "pooled 0.3 s after it left";
}

TEST_F(PieceViewTest, ReturningToThePoolStripsTheViewAndPutsItsArrowBack) {
  UIPiece* view = Make(&a3);
  engine::GameObject* go = view->gameObject();
  view->ShowArrowDelay(-1);
  view->ShowMaxHightEffect();
  // Held through Ref because the glow is destroyed: a Ref then reads null, where a raw pointer
  // would dangle. The arrow is only switched off in its pool.
  engine::Ref<engine::GameObject> glow(view->maxHightEffect.get());
  engine::Ref<engine::GameObject> arrow(view->arrow.get());
  PiecePool::Instance()->PushPiece("UIPiece", go);
  // One frame has to pass before the checks, because destroyed objects go at the frame's end.
  fx.run.app.Step();
  EXPECT_EQ(go->GetComponent<UIPiece>(), nullptr);
  EXPECT_FALSE(arrow->activeSelf());
  EXPECT_EQ(glow.get(), nullptr) << "the max-level glow is destroyed, not pooled";
}

}  // namespace
