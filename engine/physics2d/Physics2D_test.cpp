/*
 * Checks point casts through the public interface: layer masks, topmost-first order, areas that
 * follow their transforms, and which colliders answer at all. Each test gets its own App and
 * builds its scene with Box, then reads the hits as names in order through Names.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/physics2d/Physics2D.h"

using namespace engine;

namespace {

class Physics2DTest : public ::testing::Test {
 protected:
  void SetUp() override { LayerMask::SetLayerName(8, "Piece"); }
  // An empty function means no key, which returns the order to z and hierarchy.
  void TearDown() override { Physics2D::SetDrawOrderKey(nullptr); }

  GameObject* Box(const std::string& name, Vector3 at, Vector2 size, Transform* parent = nullptr, int layer = 0) {
    GameObject* g = GameObject::Create(name, parent);
    g->transform()->SetPosition(at);
    g->SetLayer(layer);
    g->AddComponent<BoxCollider2D>()->SetSize(size);
    return g;
  }
  std::vector<std::string> Names(Vector2 p, int mask = Physics2D::kDefaultRaycastLayers) {
    std::vector<std::string> out;
    for (const auto& h : Physics2D::PointCastAll(p, mask)) out.push_back(h.gameObject()->name());
    return out;
  }

  // As a member it is built before SetUp and destroyed after TearDown, so both have an App to work
  // on.
  App app_;
};

// A board asks the "Piece" layer first (characters standing on tiles), then "Default" (the tiles).
TEST_F(Physics2DTest, LayerMasksPickWhichAreasAnswer) {
  Box("tile", {0, 0, 0}, {2, 2});
  Box("character", {0.5f, 0, 0}, {1, 1}, nullptr, LayerMask::NameToLayer("Piece"));
  Box("ignored", {0, 0, 0}, {5, 5}, nullptr, 2);
  const int piece = LayerMask::GetMask({"Piece"}), ground = LayerMask::GetMask({"Default"});
  // The tile spans x from -1 to 1 and the character from 0 to 1: 0.6 lies in both, so the mask
  // decides, while -0.6 lies in the tile but not in the character.
  EXPECT_EQ(Physics2D::PointCast({0.6f, 0}, piece).gameObject()->name(), "character");
  EXPECT_EQ(Physics2D::PointCast({0.6f, 0}, ground).gameObject()->name(), "tile");
  EXPECT_FALSE(Physics2D::PointCast({-0.6f, 0}, piece));
  EXPECT_EQ(Physics2D::PointCast({-0.6f, 0}, ground).gameObject()->name(), "tile");
  // The point is exactly on the character's left edge, |0 - 0.5| = 0.5, so the count of two also
  // relies on box edges being inside.
  EXPECT_EQ(Names({0, 0}).size(), 2u) << "Ignore Raycast stays out of the default mask";
  EXPECT_EQ(Names({0, 0}, Physics2D::kAllLayers).size(), 3u);
  EXPECT_EQ(Physics2D::PointCast({0.6f, 0}).point, Vector2(0.6f, 0));
}

TEST_F(Physics2DTest, TopmostComesFirst) {
  GameObject* parent = Box("parent", {0, 0, 0}, {4, 4});
  Box("child", {0, 0, 0}, {1, 1}, parent->transform());
  Box("earlier", {0, 0, 0}, {1, 1});
  Box("later", {0, 0, 0}, {1, 1});
  Box("nearer", {0, 0, -1}, {1, 1});
  // The z of -1 wins first. The rest share z 0 and go by path: later roots before earlier ones,
  // and the child just ahead of the parent whose path it extends.
  EXPECT_EQ(Names({0, 0}), (std::vector<std::string>{"nearer", "later", "earlier", "child", "parent"}));

  // A renderer's draw order, where it has one, decides before z and hierarchy.
  Physics2D::SetDrawOrderKey([](const GameObject* g, int64_t& key) {
    if (g->name() != "earlier" && g->name() != "parent") return false;
    key = g->name() == "earlier" ? 10 : 20;
    return true;
  });
  // Keys are 20 for the parent and 10 for "earlier"; the other three count as 0 and keep their
  // former order among themselves.
  EXPECT_EQ(Names({0, 0}), (std::vector<std::string>{"parent", "earlier", "nearer", "later", "child"}));
}

TEST_F(Physics2DTest, AreasFollowTheirTransforms) {
  GameObject* box = Box("box", {10, 0, 5}, {2, 1});
  box->transform()->SetLocalEulerAngles({0, 0, 90});  // now 1 wide, 2 high
  // Turned by 90 degrees the box reaches 1 up and 0.5 sideways, so 0.9 above the centre hits and
  // 0.9 beside it misses. Its z of 5 plays no part in the hit.
  EXPECT_TRUE(Physics2D::PointCast({10, 0.9f}));
  EXPECT_FALSE(Physics2D::PointCast({10.9f, 0}));
  box->GetComponent<BoxCollider2D>()->SetOffset({0.5f, 0});  // along the rotated x: up
  // The offset lifts the centre to y 0.5, and the top edge from 1 to 1.5.
  EXPECT_TRUE(Physics2D::PointCast({10, 1.4f}));

  GameObject* holder = GameObject::Create("holder");
  holder->transform()->SetLocalScale({3, 1, 1});
  GameObject* round = GameObject::Create("round", holder->transform());
  round->transform()->SetLocalPosition({-10, 0, 0});  // world x -30
  round->AddComponent<CircleCollider2D>()->SetRadius(1);
  // The radius is 1 * max(3, 1) = 3, which puts 2.9 inside and 3.1 outside.
  EXPECT_TRUE(Physics2D::PointCast({-30, 2.9f})) << "stays round: radius scaled by the larger axis";
  EXPECT_FALSE(Physics2D::PointCast({-30, 3.1f}));
  holder->transform()->SetPosition({0, 100, 0});  // never stale
  EXPECT_FALSE(Physics2D::PointCast({-30, 0}));
  EXPECT_TRUE(Physics2D::PointCast({-30, 100}));

  GameObject* tri = GameObject::Create("tri");
  tri->transform()->SetPosition({50, 50, 0});
  tri->AddComponent<PolygonCollider2D>()->SetPoints({{0, 0}, {2, 0}, {0, 2}});
  // The slanted side is x + y = 2 in local space: (0.5, 0.5) adds up to 1 and is inside, (1.5,
  // 1.5) adds up to 3 and is outside, though within the bounding square.
  EXPECT_TRUE(Physics2D::PointCast({50.5f, 50.5f}));
  EXPECT_FALSE(Physics2D::PointCast({51.5f, 51.5f}));
}

TEST_F(Physics2DTest, OnlyEnabledAreasOnActiveObjectsAnswer) {
  GameObject* a = Box("a", {0, 0, 0}, {1, 1});
  GameObject* b = Box("b", {0, 0, 0}, {1, 1});
  GameObject* c = Box("c", {0, 0, 0}, {1, 1});
  a->SetActive(false);
  b->GetComponent<BoxCollider2D>()->SetEnabled(false);
  EXPECT_EQ(Names({0, 0}), std::vector<std::string>{"c"});
  Object::Destroy(c);
  EXPECT_EQ(Names({0, 0}), std::vector<std::string>{"c"}) << "found until the end of the frame";
  // Destruction is carried out by the step, and the collider's destructor then takes it off the
  // list.
  app_.Step();
  EXPECT_TRUE(Names({0, 0}).empty());
  a->SetActive(true);
  GameObject* copy = GameObject::Instantiate(a);
  EXPECT_EQ(Names({0, 0}).size(), 2u);
  // Both boxes have the same place and no key, so the copy is on top as the later root.
  EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), copy->GetComponent<BoxCollider2D>());
}

}  // namespace
