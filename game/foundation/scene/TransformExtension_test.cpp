/*
 * Checks the transform helpers on real scene objects: chaining and partial setters, world against
 * local resets, reparenting, and sibling order with child destruction. Each test builds a small
 * hierarchy, changes it through the helpers and reads the result back, mostly from the transform
 * itself. The fixture's App exists before the first object is created, and stepping it ends a
 * frame, which deferred destruction depends on.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "game/foundation/scene/TransformExtension.h"

using namespace engine;
using TE = TransformExtension;

namespace {

class TransformExtensionTest : public ::testing::Test {
 protected:
  App app_;
};

TEST_F(TransformExtensionTest, SettersChainAndLeaveTheOtherValuesAlone) {
  GameObject* go = GameObject::Create("piece");
  Transform* t = go->transform();
  TE::LocalPosition(go, 1, 2, 3);
  TE::LocalPosition(go, 5, 6);
  EXPECT_EQ(t->localPosition(), Vector3(5, 6, 3));
  // The inner call returns the GameObject itself, so the outer call and name() act on the same
  // object.
  EXPECT_EQ(TE::LocalPosition(TE::LocalPosition(go, 5, 6), 7.0f, 8.0f)->name(), "piece");
  EXPECT_EQ(t->localPosition(), Vector3(7, 8, 3));
  EXPECT_EQ(TE::LocalScale(t, 2), t) << "the component form returns the component";
  EXPECT_EQ(t->localScale(), Vector3(2, 2, 2));
  TE::LocalScale(go, 4, 5);
  EXPECT_EQ(TE::LocalScale(go), Vector3(4, 5, 2));
  TE::LocalPositionZ(TE::LocalScaleY(go, 9), -1);
  EXPECT_EQ(t->localScale(), Vector3(4, 9, 2));
  EXPECT_EQ(t->localPosition(), Vector3(7, 8, -1));
  // x was 7, so doubling gives 14. The object has no parent, so its world and local positions
  // agree, and y and z keep the 8 and -1 set above.
  TE::PositionX(go, [](float x) { return x * 2; });
  EXPECT_EQ(TE::Position(go), Vector3(14, 8, -1));
  TE::Position(go, 1, 1);
  EXPECT_EQ(TE::Position(t), Vector3(1, 1, -1));
  TE::LocalRotation(go, Quaternion::Euler(0, 0, 90));
  TE::LocalRotationIdentity(TE::LocalScaleIdentity(TE::LocalPositionIdentity(go)));
  EXPECT_EQ(t->localPosition(), Vector3::zero());
  EXPECT_EQ(t->localScale(), Vector3::one());
  EXPECT_EQ(t->localRotation(), Quaternion::identity());
}

TEST_F(TransformExtensionTest, IdentityWorksInWorldSpaceButScalesLocally) {
  GameObject* parent = GameObject::Create("parent");
  parent->transform()->SetPosition({10, 5, 0});
  parent->transform()->SetRotation(Quaternion::Euler(0, 0, 45));
  parent->transform()->SetLocalScale({3, 3, 3});
  GameObject* child = GameObject::Create("child", parent->transform());
  child->transform()->SetLocalPosition({1, 1, 0});
  child->transform()->SetLocalScale({2, 2, 2});
  // The parent's 3 times the child's 2 gives 6 on each axis, while the local scale read next stays
  // 2.
  EXPECT_EQ(TE::Scale(child), Vector3(6, 6, 6));
  EXPECT_EQ(TE::LocalScale(child), Vector3(2, 2, 2));

  TE::Identity(child);
  EXPECT_EQ(child->transform()->position(), Vector3::zero());
  EXPECT_EQ(child->transform()->rotation(), Quaternion::identity());
  EXPECT_EQ(child->transform()->localScale(), Vector3::one());

  // With a local position of zero the child sits on its parent, so its world position is the
  // parent's (10, 5, 0), not the origin.
  TE::LocalIdentity(child);
  EXPECT_EQ(child->transform()->position(), Vector3(10, 5, 0));
}

TEST_F(TransformExtensionTest, ParentKeepsTheWorldPlacementAndFallsBackToTheTopLevel) {
  GameObject* parent = GameObject::Create("parent");
  parent->transform()->SetPosition({10, 0, 0});
  GameObject* other = GameObject::Create("other");
  other->transform()->SetPosition({-5, 0, 0});
  GameObject* child = GameObject::Create("child", parent->transform());
  child->transform()->SetLocalPosition({1, 2, 0});

  // The child starts at world (10 + 1, 0 + 2, 0) = (11, 2, 0). That value must survive each move
  // below, whatever the parent's own position.
  TE::Parent(child, other->transform());
  EXPECT_EQ(child->transform()->parent(), other->transform());
  EXPECT_EQ(child->transform()->position(), Vector3(11, 2, 0));

  TE::Parent(child, nullptr);
  EXPECT_EQ(child->transform()->parent(), nullptr);
  EXPECT_EQ(child->transform()->position(), Vector3(11, 2, 0));

  TE::Parent(child, parent->transform());
  // The reference is taken while the transform is still alive; other must not be dereferenced
  // after the next line.
  Ref<Transform> gone(other->transform());
  Object::DestroyImmediate(other);
  TE::Parent(child, gone);  // a destroyed parent: the top level
  EXPECT_EQ(child->transform()->parent(), nullptr);
  EXPECT_EQ(child->transform()->position(), Vector3(11, 2, 0));

  // Each detaching call needs a parent to detach from, so the child is put back before both root
  // forms.
  TE::Parent(child, parent->transform());
  EXPECT_EQ(TE::AsRootSceneObject(child), child);
  EXPECT_EQ(child->transform()->parent(), nullptr);
  TE::Parent(child, parent->transform());
  TE::AsRootTransform(child->transform());
  EXPECT_EQ(child->transform()->parent(), nullptr);
  EXPECT_EQ(child->transform()->position(), Vector3(11, 2, 0));
}

TEST_F(TransformExtensionTest, SiblingOrderAndDeferredDestructionOfChildren) {
  GameObject* root = GameObject::Create("root");
  GameObject* a = GameObject::Create("a", root->transform());
  GameObject* b = GameObject::Create("b", root->transform());
  GameObject* c = GameObject::Create("c", root->transform());
  // The order goes from a, b, c to c, a, b, then c, b, a once a is sent last, and b, c, a once b
  // takes index 0.
  TE::AsFirstSibling(c);
  TE::AsLastSibling(a->transform());
  TE::SiblingIndex(b, 0);
  EXPECT_EQ(root->transform()->GetChild(0), b->transform());
  EXPECT_EQ(root->transform()->GetChild(1), c->transform());
  EXPECT_EQ(root->transform()->GetChild(2), a->transform());

  EXPECT_EQ(TE::DestroyChildren(root), root);
  EXPECT_EQ(root->transform()->childCount(), 3) << "in place until the end of the frame";
  // One step ends the frame and carries out the pending destruction; before it the three children
  // still count.
  app_.Step();
  EXPECT_EQ(root->transform()->childCount(), 0);
}

}  // namespace
