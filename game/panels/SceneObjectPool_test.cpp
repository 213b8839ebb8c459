/*
 * Checks the pool through its public calls: filling at construction, handing out, taking back,
 * refusing and clearing. The fixture supplies a template and a parent, and each test builds its
 * own pool from them. Results are read from the scene objects themselves, by active flag, parent,
 * scale and destroy mark, as well as from the pool's counters.
 */
#include "game/panels/SceneObjectPool.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/App.h"
#include "engine/core/testing/LogCapture.h"

namespace {

class SceneObjectPoolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    tmpl = engine::GameObject::Create("Row");
    parent = engine::GameObject::Create("List");
  }
  engine::GameObject* tmpl = nullptr;
  engine::GameObject* parent = nullptr;
};

TEST_F(SceneObjectPoolTest, ANewPoolHoldsItsCapOfIdleCopiesUnderItsParent) {
  SceneObjectPool pool(tmpl, parent);
  EXPECT_EQ(pool.idleCount(), 5u);
  EXPECT_EQ(parent->transform()->childCount(), 5);
  for (int i = 0; i < parent->transform()->childCount(); ++i)
    EXPECT_FALSE(parent->transform()->GetChild(i)->gameObject()->activeSelf());
  // With a cap of zero the constructor's loop never runs. This pool also goes through the
  // Transform overload.
  SceneObjectPool none(tmpl->transform(), parent->transform(), 0);
  EXPECT_EQ(none.idleCount(), 0u);
}

TEST_F(SceneObjectPoolTest, CopiesMadeOnDemandRaiseTheCapAndAreTakenBack) {
  SceneObjectPool pool(tmpl, parent);
  std::vector<engine::GameObject*> out;
  // Five calls drain the queue; the sixth finds it empty, makes a copy and raises the cap from 5
  // to 6.
  for (int i = 0; i < 6; ++i) out.push_back(pool.GetObject());
  EXPECT_EQ(pool.maxCount(), 6);
  EXPECT_EQ(out[5]->transform()->parent(), nullptr);  // made at the scene root
  for (auto* g : out) {
    EXPECT_TRUE(g->activeSelf());
    // The changed scale shows later that GetObject resets it.
    g->transform()->SetLocalScale({3, 3, 3});
  }
  for (auto* g : out) EXPECT_TRUE(pool.PushObject(g));
  // Full: a stranger is refused and left as it was.
  auto* stranger = engine::GameObject::Instantiate(tmpl);
  // Six copies are queued against a cap of 6, so the push returns before it touches parent or
  // active flag.
  EXPECT_FALSE(pool.PushObject(stranger));
  EXPECT_TRUE(stranger->activeSelf());
  EXPECT_EQ(stranger->transform()->parent(), nullptr);
  // First pushed, first handed out, at scale one again.
  for (auto* g : out) {
    engine::GameObject* back = pool.GetObject();
    EXPECT_EQ(back, g);
    EXPECT_EQ(back->transform()->localScale().x, 1);
  }
}

TEST_F(SceneObjectPoolTest, RefusedPushes) {
  SceneObjectPool pool(tmpl, parent, 2);
  auto* a = pool.GetObject();
  EXPECT_TRUE(pool.PushObject(a));
  EXPECT_FALSE(pool.PushObject(a));  // already queued
  EXPECT_EQ(pool.idleCount(), 2u);
  auto* b = pool.GetObject();
  engine::Object::Destroy(b);
  // Destroy only marks the object until the frame ends, so the pointer can still be passed, and
  // the mark is what refuses it.
  EXPECT_FALSE(pool.PushObject(b));
  EXPECT_FALSE(pool.PushObject(static_cast<engine::GameObject*>(nullptr)));
}

TEST_F(SceneObjectPoolTest, ClearDestroysOnlyTheIdleCopies) {
  SceneObjectPool pool(tmpl, parent, 3);
  auto* shown = pool.GetObject();
  pool.Clear();
  EXPECT_EQ(pool.idleCount(), 0u);
  EXPECT_FALSE(shown->IsMarkedForDestroy());
  int doomed = 0;
  // The shown copy is still a child of the parent, as GetObject does not move it, so three
  // children are visited and two are marked.
  for (int i = 0; i < parent->transform()->childCount(); ++i)
    doomed += parent->transform()->GetChild(i)->gameObject()->IsMarkedForDestroy();
  EXPECT_EQ(doomed, 2);  // removed at the end of the frame
  EXPECT_TRUE(pool.PushObject(shown));
  EXPECT_EQ(pool.GetObject(), shown);
  EXPECT_NE(pool.GetObject(), nullptr);  // a new copy, raising the cap
  EXPECT_EQ(pool.maxCount(), 4);
}

TEST_F(SceneObjectPoolTest, AGoneTemplateGivesNoCopyAndSaysSo) {
  SceneObjectPool pool(tmpl, parent, 1);
  engine::Object::Destroy(tmpl);
  engine::testing::LogCapture errors(engine::LogLevel::Error);
  EXPECT_NE(pool.GetObject(), nullptr);  // the queued copy
  EXPECT_EQ(pool.GetObject(), nullptr);
  // Only the second call needed the template, so one error is logged, and the cap stays at 1
  // because it rises after a successful copy.
  EXPECT_EQ(errors.Lines().size(), 1u);
  EXPECT_EQ(pool.maxCount(), 1);
}

}  // namespace
