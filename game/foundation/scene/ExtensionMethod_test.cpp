/*
 * Checks the extension helpers against a running engine app: the null-or-destroyed test, component
 * lookup, group fading and its cache, child handling, text conversion and the small container
 * helpers. Destroyed objects stay alive until the frame ends, so the tests call Step on the app
 * before expecting weak references to be empty.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/ui/Canvas.h"
#include "game/foundation/scene/ExtensionMethod.h"

using namespace engine;
using EM = ExtensionMethod;

namespace {

class ExtMarker : public Cloneable<ExtMarker, MonoBehaviour> {};

class ExtensionMethodTest : public ::testing::Test {
 protected:
  // Each test gets a new fixture and with it a new app, so scene objects and the group cache do
  // not carry over between tests.
  App app_;
};

TEST_F(ExtensionMethodTest, IsNullOrDestroyed) {
  GameObject* go = GameObject::Create("live");
  Ref<GameObject> ref(go);
  // A type unrelated to the engine has no destroyed state, so only a null pointer to it counts as
  // missing.
  struct PlainThing {};
  PlainThing plain;
  std::function<void()> none;
  EXPECT_TRUE(EM::IsNullOrDestroyed(nullptr));
  EXPECT_TRUE(EM::IsNullOrDestroyed(static_cast<GameObject*>(nullptr)));
  EXPECT_TRUE(EM::IsNullOrDestroyed(none));
  EXPECT_FALSE(EM::IsNullOrDestroyed(go));
  EXPECT_FALSE(EM::IsNullOrDestroyed(&plain));
  EXPECT_FALSE(EM::IsNullOrDestroyed(std::make_shared<PlainThing>()));
  Object::Destroy(go);
  EXPECT_FALSE(EM::IsNullOrDestroyed(ref)) << "alive until the end of the frame";
  // Finishing the frame carries out the pending destruction. From here the raw `go` must not be
  // used, only `ref`.
  app_.Step();
  EXPECT_TRUE(EM::IsNullOrDestroyed(ref));
}

TEST_F(ExtensionMethodTest, GetOrAddComponentAddsExactlyOne) {
  GameObject* go = GameObject::Create("go");
  ExtMarker* m = EM::GetOrAddComponent<ExtMarker>(go);
  EXPECT_EQ(EM::GetOrAddComponent<ExtMarker>(go), m);
  // Asking through another component of the same object must reach the same marker, not add a
  // second one.
  EXPECT_EQ(EM::GetOrAddComponent<ExtMarker>(go->transform()), m);
  EXPECT_EQ(go->GetComponents<ExtMarker>().size(), 1u);
}

TEST_F(ExtensionMethodTest, GroupAlphaFadesTheTreeThroughOneCachedGroup) {
  GameObject* panel = GameObject::CreateWith<RectTransform>("panel");
  CanvasGroup* group = EM::GetAlphaGroup(panel->transform());
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(EM::GetAlphaGroup(panel->transform()), group);
  EXPECT_EQ(panel->GetComponents<CanvasGroup>().size(), 1u);
  EM::SetAlpha(panel->transform(), 0.25f);
  EXPECT_FLOAT_EQ(group->alpha(), 0.25f);
  // Linear ease makes the midpoint predictable: halfway from 0.25 to 1 is 0.25 + 0.75 * 0.5 =
  // 0.625.
  EM::DOAlpha(panel->transform(), 1, 0.5f).SetEase(Ease::Linear);
  app_.RunFor(0.25, 0.25f);
  EXPECT_FLOAT_EQ(group->alpha(), 0.625f);
  app_.RunFor(0.25, 0.25f);
  EXPECT_FLOAT_EQ(group->alpha(), 1.0f);
}

// The cache holds weak handles: a group destroyed since is never handed out, and dead entries do not pile up.
TEST_F(ExtensionMethodTest, TheGroupCacheNeverHandsOutADestroyedGroupNorGrowsWithoutBound) {
  GameObject* panel = GameObject::CreateWith<RectTransform>("panel");
  Ref<CanvasGroup> first(EM::GetAlphaGroup(panel->transform()));
  // Only the group is destroyed, not the panel, so the transform keeps its id and the next lookup
  // meets a dead cache entry.
  Object::Destroy(first.get());
  app_.Step();
  ASSERT_FALSE(first);
  CanvasGroup* second = EM::GetAlphaGroup(panel->transform());
  ASSERT_NE(second, nullptr);
  EM::SetAlpha(panel->transform(), 0.5f);  // touches the live group only (ASan would catch the other)
  EXPECT_FLOAT_EQ(second->alpha(), 0.5f);

  // The panel's entry plus 50 from the first round make 51. In the second round the 64th entry
  // triggers a sweep that drops the 50 dead ones and leaves 14, and the round ends at 51 again.
  // The later rounds repeat this, well under the bound of 200.
  for (int round = 0; round < 20; ++round) {
    std::vector<GameObject*> batch;
    for (int i = 0; i < 50; ++i) {
      batch.push_back(GameObject::CreateWith<RectTransform>("item"));
      EM::SetAlpha(batch.back()->transform(), 0.5f);
    }
    for (GameObject* g : batch) Object::Destroy(g);
    app_.Step();
  }
  EXPECT_LE(EM::AlphaGroupCacheSize(), 200u) << "1,000 groups made and destroyed";
}

TEST_F(ExtensionMethodTest, AddChildPlacesTheCloneOnTheParentsLayer) {
  GameObject* parent = GameObject::Create("parent");
  parent->SetLayer(5);
  parent->transform()->SetPosition({3, 3, 0});
  GameObject* templ = GameObject::Create("template");
  // Position and scale differ from the defaults so that the reset on the clone can be seen.
  templ->transform()->SetPosition({9, 9, 9});
  templ->transform()->SetLocalScale({2, 2, 2});
  GameObject* inner = GameObject::Create("inner", templ->transform());
  inner->SetLayer(8);

  GameObject* clone = EM::AddChild(parent->transform(), templ);
  EXPECT_EQ(clone->transform()->parent(), parent->transform());
  EXPECT_EQ(clone->transform()->localPosition(), Vector3::zero());
  EXPECT_EQ(clone->transform()->localScale(), Vector3::one());
  EXPECT_EQ(clone->layer(), 5);
  // The inner object keeps layer 8, which shows that the parent's layer is not spread down the
  // clone's tree.
  EXPECT_EQ(clone->transform()->GetChild(0)->gameObject()->layer(), 8);

  GameObject* loose = EM::AddChild(nullptr, templ);
  EXPECT_EQ(loose->transform()->parent(), nullptr);
  // Without a parent the reset is skipped, so the template's own position remains.
  EXPECT_EQ(loose->transform()->position(), Vector3(9, 9, 9));
  EXPECT_EQ(EM::AddChild(parent->transform(), nullptr), nullptr);
}

TEST_F(ExtensionMethodTest, DestroyChildrenLeavesNoChildrenAtOnce) {
  GameObject* root = GameObject::Create("root");
  // Weak references, because the kids are checked after the frame in which they die.
  std::vector<Ref<GameObject>> kids;
  for (int i = 0; i < 3; ++i) kids.emplace_back(GameObject::Create("kid", root->transform()));
  EM::DestroyChildren(root->transform());
  // Holds before any Step, since the children are detached at once and destroyed later.
  EXPECT_EQ(root->transform()->childCount(), 0);
  app_.Step();
  for (auto& k : kids) EXPECT_FALSE(k);
}

TEST_F(ExtensionMethodTest, StrictTextConversions) {
  EXPECT_EQ(EM::ToInt(" 42 "), 42);
  EXPECT_EQ(EM::ToInt("-7"), -7);
  EXPECT_EQ(EM::ToInt(12), 12);
  EXPECT_THROW(EM::ToInt("4.2"), std::invalid_argument);
  EXPECT_THROW(EM::ToInt(""), std::invalid_argument);
  // Above 2147483647 but made of digits only, so it counts as overflow rather than bad text.
  EXPECT_THROW(EM::ToInt("3000000000"), std::out_of_range);
  EXPECT_EQ(EM::ToUint("4000000000"), 4000000000u);
  // A well-formed integer below zero is a range error, not a malformed text.
  EXPECT_THROW(EM::ToUint("-1"), std::out_of_range);
  EXPECT_FLOAT_EQ(EM::ToFloat(" 4.25 "), 4.25f);
  EXPECT_FLOAT_EQ(EM::ToFloat(1.5), 1.5f);
  EXPECT_THROW(EM::ToFloat("four"), std::invalid_argument);
  EXPECT_TRUE(EM::ToBool("TRUE"));
  EXPECT_FALSE(EM::ToBool(" false "));
  // A flag is first turned into the text "True" and then parsed like any other text.
  EXPECT_TRUE(EM::ToBool(true));
  EXPECT_THROW(EM::ToBool("1"), std::invalid_argument);
}

TEST_F(ExtensionMethodTest, RandomItemAndClear) {
  // One element, and below two equal ones, make the result certain whatever index is drawn.
  std::vector<int> one{9};
  EXPECT_EQ(EM::RandomItem(one), 9);
  // A plain array works too, as the helper needs only std::size and indexing.
  int array[] = {4, 4};
  EXPECT_EQ(EM::RandomItem(array), 4);
  std::vector<int> none;
  EXPECT_THROW(EM::RandomItem(none), std::out_of_range);

  std::vector<uint8_t> buffer{1, 2, 3, 4};
  EM::Clear(buffer);
  EXPECT_TRUE(buffer.empty());
}

}  // namespace
