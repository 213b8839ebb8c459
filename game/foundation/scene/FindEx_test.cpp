/*
 * Checks name and path lookup on a small fixed tree in which the name B occurs at several depths,
 * so that search order decides which one is returned. Later cases switch branches off, compare the
 * exact log lines of failing lookups, and contrast the breadth-first search with the depth-first
 * FindInChild. The last test covers the two vector helpers of Extensions with worked numbers.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "game/foundation/LogCapture.h"
#include "game/foundation/scene/Extensions.h"
#include "game/foundation/scene/FindEx.h"

using namespace engine;
using ::testing::ElementsAre;

namespace {

class FindMarker : public MonoBehaviour {};

class FindExTest : public ::testing::Test {
 protected:
  // root ─ c1 ─ B (b1)            root ─ c3 ─ B (b3)
  //      └ c2 ─ A ─ x ─ B (deep)
  void SetUp() override {
    // Creation order is sibling order, and the tests rely on it: c1 comes before c3, so b1 wins
    // over b3 at equal depth.
    root_ = Make("root", nullptr);
    c1_ = Make("c1", root_);
    c2_ = Make("c2", root_);
    c3_ = Make("c3", root_);
    b1_ = Make("B", c1_);
    b3_ = Make("B", c3_);
    a_ = Make("A", c2_);
    // The inner call makes x under A first. No field keeps x, so tests reach it as A's child 0.
    deep_ = Make("B", Make("x", a_));
  }
  GameObject* Make(const std::string& name, GameObject* parent) {
    return GameObject::Create(name, parent ? parent->transform() : nullptr);
  }
  Transform* Find(std::string_view id, bool checkVisible = false) {
    return FindEx::FindChild(root_->transform(), id, checkVisible);
  }

  App app_;
  GameObject *root_, *c1_, *c2_, *c3_, *b1_, *b3_, *a_, *deep_;
};

TEST_F(FindExTest, BreadthFirstTakesTheShallowestThenTheEarlierParent) {
  EXPECT_EQ(Find("B"), b1_->transform());
  // Added last, yet it wins: it lies at depth 1, the other three at depth 2 or more.
  GameObject* direct = Make("B", root_);
  EXPECT_EQ(Find("B"), direct->transform()) << "a direct child wins";
}

TEST_F(FindExTest, APathSearchesEachSegmentBelowThePreviousMatchAtAnyDepth) {
  // x sits between A and B, so this passes only if a segment may skip levels.
  EXPECT_EQ(Find("A/B"), deep_->transform());
  EXPECT_EQ(Find("c2/x"), a_->transform()->GetChild(0));
  EXPECT_EQ(Find("."), root_->transform());
  // Captures from here on, so the check covers the empty id alone.
  LogCapture log;
  EXPECT_EQ(Find(""), nullptr);
  EXPECT_TRUE(log.Lines().empty()) << "no message for an empty id";
}

TEST_F(FindExTest, CheckVisibleSkipsInactiveBranches) {
  a_->SetActive(false);
  LogCapture log;
  EXPECT_EQ(Find("A/B", true), nullptr);
  EXPECT_EQ(Find("A/B"), deep_->transform());
  c1_->SetActive(false);
  // With c1 off, b1's branch is not entered, and the search moves on to the B under c3.
  EXPECT_EQ(Find("B", true), b3_->transform());
  b3_->SetActive(false);
  // This B is active but comes second under c3. The inactive b3 is matched first and rejected, and
  // the deep B is closed off by the inactive A.
  Make("B", c3_);
  EXPECT_EQ(Find("B", true), nullptr) << "an inactive first child of the name hides its active twin";
  // An inactive start ends the lookup before c2, itself active, is looked at.
  root_->SetActive(false);
  EXPECT_EQ(FindEx::FindChild(root_->transform(), "c2", true), nullptr);
}

TEST_F(FindExTest, FailuresAreLoggedWithTheirTextsAndNeverThrow) {
  LogCapture log;
  EXPECT_EQ(Find("missing"), nullptr);
  EXPECT_EQ(Find("A/missing"), nullptr);
  EXPECT_EQ(FindEx::FindChild(static_cast<Transform*>(nullptr), "B"), nullptr);
  EXPECT_EQ(FindEx::FindChild(static_cast<GameObject*>(nullptr), "B"), nullptr);
  EXPECT_EQ(FindEx::FindChild<FindMarker>(root_, "B"), nullptr);
  // raiseError is off, so six failing calls leave five lines.
  EXPECT_EQ(FindEx::FindChild(root_->transform(), "missing", false, false), nullptr);
  // Lines are compared in call order. A single name logs the parent with its type; a path logs the
  // start's bare name and has a space before the comma.
  EXPECT_THAT(log.Lines(), ElementsAre("FindChild failed, id:missing,parent=root (Transform)",
                                       "FindChild failed, id:A/missing ,parent=root",
                                       "FindChild faild. findTrans is null!", "FindChild faild. go is null!",
                                       "FindChild<T> faild. B (GameObject) Not Have Component:FindMarker"));
}

TEST_F(FindExTest, ComponentLookupsAndDepthFirstSearch) {
  FindMarker* onDeep = deep_->AddComponent<FindMarker>();
  EXPECT_EQ(FindEx::FindChild<FindMarker>(root_, "A/B"), onDeep);
  EXPECT_EQ(FindEx::FindChild(root_, "A")->name(), "A");
  FindMarker* onB1 = b1_->AddComponent<FindMarker>();
  // Switching c1 off shows that FindInChild ignores active flags: b1 below it is still reached
  // first.
  c1_->SetActive(false);
  EXPECT_EQ(FindEx::FindInChild<FindMarker>(root_), onB1) << "depth first, inactive included";
  EXPECT_EQ(FindEx::FindInChild<FindMarker>(root_, "B"), onB1);
  // x matches but carries no marker; the marked B below it does not contain "x" in its name.
  EXPECT_EQ(FindEx::FindInChild<FindMarker>(root_, "x"), nullptr) << "the objects below must match the name too";
  EXPECT_EQ(FindEx::FindInChild<FindMarker>(nullptr), nullptr);
  EXPECT_TRUE(FindEx::IsActive(root_->transform()));
  EXPECT_FALSE(FindEx::IsActive(c1_->transform()));
  EXPECT_FALSE(FindEx::IsActive(nullptr));
}

TEST(Extensions, RelativePositionAndQuarterTurn) {
  App app;
  GameObject* target = GameObject::Create("target");
  target->transform()->SetPosition({10, 0, 0});
  target->transform()->SetLocalScale({2, 2, 2});
  GameObject* self = GameObject::Create("self");
  self->transform()->SetPosition({14, 2, 0});
  // (14 - 10) / 2 = 2 and (2 - 0) / 2 = 1: the target's offset is removed, then its scale.
  EXPECT_EQ(Extensions::CulPositionRelativeTarget(self->transform(), target->transform()), Vector3(2, 1, 0));
  EXPECT_EQ(Extensions::GetVerticalVector({2, 0}), Vector2(0, 1));
  // (0, -3) turns to (3, 0), then shrinks to length 1.
  EXPECT_EQ(Extensions::GetVerticalVector({0, -3}), Vector2(1, 0));
  EXPECT_EQ(Extensions::GetVerticalVector({0, 0}), Vector2(0, 0));
}

}  // namespace
