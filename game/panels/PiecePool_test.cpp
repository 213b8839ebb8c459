/*
 * Runs the pool inside an engine App with two small parsed templates and a board object as the
 * default parent. The tests follow copies out and back, then a release frame by frame, then pushes
 * nested inside another push. Frames pass only through app.Step and app.RunFrames, so a check made
 * before the next step still sees objects whose destruction is pending.
 */
#include "game/panels/PiecePool.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/core/App.h"
#include "engine/templates/EngineTemplates.h"
#include "engine/ui/RectTransform.h"
#include "game/ports/PieceViews.h"
#include "game/ports/Port.h"

namespace {

using ::testing::ElementsAre;

// Stands in for a piece view kind: what the next user of a pooled object adds.
class FakePieceView : public engine::MonoBehaviour {};

// gtest builds a new fixture, and with it a new App, for each test; the exact counts checked below
// rely on the pool starting empty.
class PiecePoolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::RegisterEngineTemplates();
    for (const char* key : {"UIPiece", "UIObstacle"}) {
      // The template's own name is "x", so a copy named after its key shows that the pool renamed
      // it.
      const std::string path = std::string("Prefabs/UI/") + key;
      engine::Resources::Add(path, engine::GameObjectTemplate::Parse(
                                       path, R"({"name": "x", "transform": {"type": "RectTransform"}})"));
    }
    board = engine::GameObject::CreateWith<engine::RectTransform>("uiPiecesParent")->transform();
    // PushPiece asks this port which components to strip; here FakePieceView is the one kind that
    // counts, and other components stay on the object.
    struct Views final : PieceViews::Absent {
      bool IsPieceView(const engine::Component& c) override { return dynamic_cast<const FakePieceView*>(&c) != nullptr; }
    };
    ports::Install<PieceViews>(std::make_unique<Views>());
    PiecePool::SetDefaultParent(board);
    pool = PiecePool::Instance();
  }
  // `n` copies generated and pushed back under `key`.
  void Stock(int n, const std::string& key = "UIPiece") {
    // Objects are made directly, since GeneratePiece would first hand out copies already pooled
    // under the key, and the stock would then grow by fewer than `n`.
    std::vector<engine::GameObject*> out;
    for (int i = 0; i < n; ++i) out.push_back(engine::GameObject::CreateWith<engine::RectTransform>(key));
    for (auto* g : out) pool->PushPiece(key, g);
  }

  engine::App app;
  engine::Transform* board = nullptr;
  PiecePool* pool = nullptr;
};

TEST_F(PiecePoolTest, AGeneratedPieceIsActiveNamedAfterItsKeyAtItsPositionUnderTheBoard) {
  engine::GameObject* piece = pool->GeneratePiece("UIPiece", {3, 4, 0});
  EXPECT_TRUE(piece->activeSelf());
  EXPECT_EQ(piece->name(), "UIPiece");
  EXPECT_EQ(piece->transform()->parent(), board);
  EXPECT_EQ(piece->transform()->localPosition(), engine::Vector3(3, 4, 0));
  EXPECT_EQ(piece->transform()->localScale(), engine::Vector3(1, 1, 1));
  // The failed request must leave the count alone: no list exists for this key, so nothing was
  // taken out before the throw.
  EXPECT_THROW(pool->GeneratePiece("UINowhere"), std::invalid_argument);
  EXPECT_EQ(pool->count(), 0);
}

TEST_F(PiecePoolTest, PushedObjectsComeBackInPushOrderUnderTheirOwnKeyWithoutTheirPieceViews) {
  engine::GameObject* a = pool->GeneratePiece("UIObstacle");
  engine::GameObject* b = pool->GeneratePiece("UIObstacle");
  a->AddComponent<FakePieceView>();
  pool->PushPiece(a->name(), a);
  pool->PushPiece(b->name(), b);
  EXPECT_EQ(pool->count(), 2);
  EXPECT_THAT(pool->Pooled("UIObstacle"), ElementsAre(a, b));
  EXPECT_FALSE(a->activeSelf());
  EXPECT_EQ(a->transform()->parent(), pool->transform());
  // Destroying a component takes effect later in the frame, so a step has to pass before its
  // absence can be checked.
  app.Step();
  EXPECT_EQ(a->GetComponent<FakePieceView>(), nullptr) << "gone by the end of the frame";

  engine::Transform* elsewhere = engine::GameObject::CreateWith<engine::RectTransform>("HUD")->transform();
  // An explicit parent wins over the board, and `a` comes out first because it was pushed first.
  EXPECT_EQ(pool->GeneratePiece("UIObstacle", {}, elsewhere), a);
  EXPECT_EQ(pool->GeneratePiece("UIObstacle"), b);
  EXPECT_EQ(a->transform()->parent(), elsewhere);
  EXPECT_EQ(pool->count(), 0);
}

TEST_F(PiecePoolTest, PushesOfNothingOfADestroyedObjectOrOfAnObjectAlreadyPooledAreIgnored) {
  engine::GameObject* a = pool->GeneratePiece("UIPiece");
  pool->PushPiece("UIPiece", a);
  pool->PushPiece("UIPiece", a);
  // The check for a pooled object searches the lists of all keys, so a second push under another
  // key is refused too.
  pool->PushPiece("UIObstacle", a);
  pool->PushPiece("UIPiece", nullptr);
  engine::GameObject* dying = pool->GeneratePiece("UIObstacle");
  // No step runs after this, so `dying` can still be read: it is marked for destruction but not
  // yet gone.
  engine::Object::Destroy(dying);
  pool->PushPiece("UIObstacle", dying);
  EXPECT_EQ(pool->count(), 1);
  EXPECT_EQ(pool->GeneratePiece("UIPiece"), a);
  EXPECT_NE(pool->GeneratePiece("UIPiece"), a) << "handed out once only";
}

TEST_F(PiecePoolTest, AReleaseStartsFromFiftyCopiesAndDestroysOnePerFrame) {
  // The threshold counts copies across keys: 49 under one key do not start a release, and a single
  // one under another key brings the total to 50.
  Stock(49);
  pool->ResetCacheNow();
  EXPECT_TRUE(pool->isComplete());
  Stock(1, "UIObstacle");
  // Refs turn false once their object is destroyed, which lets the test watch the release; raw
  // pointers could not tell.
  std::vector<engine::Ref<engine::GameObject>> pooled;
  for (auto* g : pool->Pooled("UIPiece")) pooled.emplace_back(g);
  pool->ResetCacheNow();
  EXPECT_FALSE(pool->isComplete());
  EXPECT_EQ(pool->count(), 0);
  EXPECT_TRUE(pool->Pooled("UIPiece").empty()) << "the stock is taken at once";

  pool->ResetCacheNow(true);  // ignored while a release runs, forced or not
  engine::GameObject* fresh = pool->GeneratePiece("UIPiece");
  EXPECT_EQ(std::count(pooled.begin(), pooled.end(), engine::Ref<engine::GameObject>(fresh)), 0)
      << "a new copy, not one waiting to be destroyed";
  pool->PushPiece("UIPiece", fresh);

  // The first copy was marked inside the call, the second in this frame's routine step.
  app.Step();
  EXPECT_FALSE(pooled[0]);
  EXPECT_FALSE(pooled[1]);
  EXPECT_TRUE(pooled[2]);
  app.Step();
  EXPECT_FALSE(pooled[2]);
  EXPECT_TRUE(pooled[3]) << "one copy per frame";
  // More frames than the 50 copies need at one per frame, so the release is sure to have ended.
  app.RunFrames(60);
  EXPECT_TRUE(pool->isComplete());
  EXPECT_THAT(pool->Pooled("UIPiece"), ElementsAre(fresh)) << "what arrived during the release stays";
  EXPECT_EQ(pool->count(), 1);
}

TEST_F(PiecePoolTest, AForcedReleaseOfAnEmptyPoolEndsWithinTheCall) {
  // With nothing to destroy, the completion callback runs while the routine is being started, so
  // no step is needed.
  pool->ResetCacheNow(true);
  EXPECT_TRUE(pool->isComplete());
}

// A pooled object's disable hook may push other objects, under keys the pool has not seen yet, while its own push
// runs: every object lands once, under its own key.
TEST_F(PiecePoolTest, ADisableHookThatPushesOtherObjectsLeavesThePoolWhole) {
  struct PushesOnDisable : engine::MonoBehaviour {
    PiecePool* pool = nullptr;
    std::vector<engine::GameObject*> others;
    void OnDisable() override {
      int i = 0;
      for (engine::GameObject* g : others) pool->PushPiece("key" + std::to_string(i++), g);
    }
  };
  engine::GameObject* piece = pool->GeneratePiece("UIPiece");
  auto* hook = piece->AddComponent<PushesOnDisable>();
  hook->pool = pool;
  // Twelve unseen keys make the stock's vector grow while the outer push is still running, which
  // would invalidate a list pointer taken before the hook ran.
  for (int i = 0; i < 12; ++i) hook->others.push_back(engine::GameObject::CreateWith<engine::RectTransform>("arrow"));
  pool->PushPiece("UIPiece", piece);
  // Twelve pushed by the hook plus the piece itself.
  EXPECT_EQ(pool->count(), 13);
  EXPECT_THAT(pool->Pooled("UIPiece"), ElementsAre(piece));
  // The hook is not a piece view, so the push left it on the piece and its list can still be read.
  for (int i = 0; i < 12; ++i) EXPECT_THAT(pool->Pooled("key" + std::to_string(i)), ElementsAre(hook->others[i]));
}

}  // namespace
