#include "game/panels/EffectPool.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/core/App.h"
#include "engine/templates/EngineTemplates.h"
#include "engine/ui/RectTransform.h"
#include "game/panels/LayerManager.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class EffectPoolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::RegisterEngineTemplates();
    for (const char* key : {"Spark", "Event/Glow", EffectPool::STAR_FALL}) {
      const std::string path = std::string("Prefabs/Effects/") + key;
      engine::Resources::Add(path, engine::GameObjectTemplate::Parse(path, R"({"name": "fx"})"));
    }
    // The canvas's effect layer, as the layer manager holds it.
    root = engine::GameObject::Create("Effect")->transform();
    LayerManager::Instance()->dicLayer[static_cast<int>(CoreUILayer::Effect)] =
        engine::Ref<engine::GameObject>(root->gameObject());
    pool = EffectPool::Instance();
  }
  // Steps frames until `seconds` of game time have passed.
  void Seconds(float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60) + 2; ++i) app.Step();
  }

  engine::App app;
  engine::Transform* root = nullptr;
  EffectPool* pool = nullptr;
};

TEST_F(EffectPoolTest, TimedEffectsArePooledOrDestroyedWhenTheirTimeIsUp) {
  engine::GameObject* pooled = pool->PlayEffect("Spark", {1, 2, 0}, nullptr, true, 1.0f);
  engine::Ref<engine::GameObject> once = pool->PlayEffect("Event/Glow", {}, nullptr, false, 1.0f);
  EXPECT_EQ(pooled->transform()->parent(), root);
  EXPECT_EQ(pooled->transform()->localPosition(), engine::Vector3(1, 2, 0));
  EXPECT_TRUE(pooled->activeSelf());
  EXPECT_FALSE(pool->Knows("Spark"));
  EXPECT_THROW(pool->PlayEffect("Nowhere"), std::invalid_argument);
  Seconds(1.1f);
  EXPECT_THAT(pool->Pooled("Spark"), ElementsAre(pooled));  // the key is entered when the effect comes back
  EXPECT_FALSE(pooled->activeSelf());
  EXPECT_EQ(pooled->transform()->parent(), pool->transform());
  EXPECT_FALSE(once);
  // A pooled effect played without pooling is destroyed all the same.
  engine::Ref<engine::GameObject> reused = pooled;
  EXPECT_EQ(pool->PlayEffect("Spark", {}, nullptr, false, 0.5f), pooled);
  Seconds(0.6f);
  EXPECT_FALSE(reused);
}

TEST_F(EffectPoolTest, LoopEffectsComeBackWhenPushed) {
  engine::GameObject* crown = pool->PlayLoopEffect("Spark");
  Seconds(4);
  EXPECT_TRUE(crown->activeSelf());  // no timer
  pool->PushLoopEffect("Spark", crown);
  pool->PushLoopEffect("Spark", crown);  // twice: still one entry
  pool->PushLoopEffect("Spark", nullptr);
  EXPECT_THAT(pool->Pooled("Spark"), ElementsAre(crown));
  EXPECT_EQ(pool->PlayEffect("Spark", {}, nullptr, true), crown);
  EXPECT_THAT(pool->Pooled("Spark"), IsEmpty());
}

TEST_F(EffectPoolTest, PopOnlyServesKnownKeys) {
  EXPECT_EQ(pool->PopEffect("Spark"), nullptr);
  EXPECT_FALSE(pool->Knows("Spark"));
  engine::GameObject* trail = pool->PopEffect(EffectPool::STAR_FALL, "Effects", 1.0f);  // entered at start, empty
  ASSERT_NE(trail, nullptr);
  Seconds(1.1f);
  EXPECT_THAT(pool->Pooled(EffectPool::STAR_FALL), ElementsAre(trail));
  EXPECT_EQ(pool->PopEffect(EffectPool::STAR_FALL), trail);
}

TEST_F(EffectPoolTest, RemoveLoopEffectDropsOnlyThePooledStockOfItsKey) {
  engine::GameObject* a = pool->PlayLoopEffect("Spark");
  engine::GameObject* out = pool->PlayLoopEffect("Spark");
  pool->PushLoopEffect("Spark", a);
  pool->RemoveLoopEffect("Spark");
  pool->RemoveLoopEffect("Never");
  EXPECT_FALSE(pool->Knows("Spark"));
  EXPECT_TRUE(a->IsMarkedForDestroy());
  EXPECT_FALSE(out->IsMarkedForDestroy());
}

TEST_F(EffectPoolTest, AForcedReleaseDestroysOnePerFrameAndLateReturnsJoinTheNewStock) {
  engine::Ref<engine::GameObject> a = pool->PlayLoopEffect("Spark");
  engine::Ref<engine::GameObject> b = pool->PlayLoopEffect("Spark");
  engine::GameObject* timed = pool->PopEffect(EffectPool::STAR_FALL, "Effects", 0.2f);
  pool->PushLoopEffect("Spark", a.get());
  pool->PushLoopEffect("Spark", b.get());
  pool->ResetCacheNow(false);
  EXPECT_TRUE(pool->isComplete()) << "only a forced release starts";
  pool->ResetCacheNow(true);
  EXPECT_FALSE(pool->isComplete());
  EXPECT_FALSE(pool->Knows(EffectPool::STAR_FALL));
  EXPECT_EQ(pool->PopEffect(EffectPool::STAR_FALL), nullptr);
  app.Step();  // the first destroy has run at once
  EXPECT_FALSE(a);
  EXPECT_TRUE(b);
  Seconds(0.3f);
  EXPECT_TRUE(pool->isComplete());
  EXPECT_FALSE(b);
  // The effect out while the release ran is back in the key's current list, reachable again.
  EXPECT_THAT(pool->Pooled(EffectPool::STAR_FALL), ElementsAre(timed));
}

// While the board stands, an effect played without a parent lands on the board's effect layer (its position is a
// board position); once that layer is gone, on the canvas's effect layer again.
TEST_F(EffectPoolTest, AnEffectWithoutAParentLandsOnTheBoardsEffectLayerWhileItStands) {
  engine::GameObject* boardLayer = engine::GameObject::CreateWith<engine::RectTransform>("Effects");
  EffectPool::SetDefaultParent(boardLayer->transform());
  engine::GameObject* onBoard = pool->PlayEffect("Spark", {300, -200, 0}, nullptr, true, 1.0f);
  EXPECT_EQ(onBoard->transform()->parent(), boardLayer->transform());
  EXPECT_EQ(onBoard->transform()->localPosition(), engine::Vector3(300, -200, 0));
  EXPECT_EQ(pool->PlayEffect("Spark", {}, root, true, 1.0f)->transform()->parent(), root) << "a given parent holds";
  engine::Object::DestroyImmediate(boardLayer);
  EXPECT_EQ(pool->PlayEffect("Spark", {}, nullptr, true, 1.0f)->transform()->parent(), root);
}

}  // namespace
