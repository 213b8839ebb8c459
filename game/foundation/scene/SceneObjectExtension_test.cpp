/*
 * Exercises the chained scene-object helpers in a running App: visibility, layers, component
 * lookup, destruction, cloning and scene changes, plus small tests for behaviours, random picks,
 * colours and graphics. Setters are checked twice over, for the target they return and for the
 * state they leave. Destruction is watched through Ref, which turns false once its object is gone,
 * and the app is stepped in between because destroying takes effect later than the call.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/assets/Template.h"
#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Scene.h"
#include "game/foundation/LogCapture.h"
#include "game/foundation/scene/ColorExtension.h"
#include "game/foundation/scene/ComponentBehaviourExtension.h"
#include "game/foundation/scene/EngineObjectExtension.h"
#include "game/foundation/scene/EngineOthersExtension.h"
#include "game/foundation/scene/GraphicExtension.h"
#include "game/foundation/scene/SceneObjectExtension.h"

using namespace engine;
using SE = SceneObjectExtension;
using EE = EngineObjectExtension;

namespace {

// Can be copied through Cloneable; the value lets a test see that a clone carries its source's
// state.
class Marker : public Cloneable<Marker, MonoBehaviour> {
 public:
  int value = 0;
};
class Plain : public MonoBehaviour {};  // cannot be copied

class SceneObjectExtensionTest : public ::testing::Test {
 protected:
  App app_;
};

TEST_F(SceneObjectExtensionTest, ShowHideAndLayersChainOnEitherForm) {
  GameObject* go = GameObject::Create("button");
  Marker* m = go->AddComponent<Marker>();
  // The component form acts on the owning object but returns the component, so a chain keeps its
  // type.
  EXPECT_EQ(SE::Hide(m), m);
  EXPECT_FALSE(go->activeSelf());
  EXPECT_EQ(SE::Show(go), go);
  EXPECT_TRUE(go->activeSelf());

  SE::Layer(go, 5);
  // Layer 5 is bit 5, and 1 << 5 = 32; the 16 below is bit 4, which must not match.
  EXPECT_TRUE(SE::IsInLayerMask(go, 32));
  EXPECT_FALSE(SE::IsInLayerMask(m, 16));
  SE::Layer(m, "Default");
  EXPECT_EQ(go->layer(), 0);

  LogCapture log(LogLevel::Error);
  SE::Layer(go, "NoSuchLayer");  // -1: refused
  EXPECT_EQ(go->layer(), 0);
  EXPECT_EQ(log.Lines().size(), 1u);
}

TEST_F(SceneObjectExtensionTest, GetOrAddComponentAddsOnlyWhenNoneIsLeft) {
  GameObject* go = GameObject::Create("holder");
  Marker* first = SE::GetOrAddComponent<Marker>(go);
  // Asking through the transform reaches the same object, so the marker already there is returned.
  EXPECT_EQ(SE::GetOrAddComponent<Marker>(go->transform()), first);
  EXPECT_EQ(go->GetComponents<Marker>().size(), 1u);
  // No frame runs before the next call, so the marker is merely marked for destruction and the
  // helper has to pass over it.
  Object::Destroy(first);
  Marker* second = SE::GetOrAddComponent<Marker>(go);
  EXPECT_NE(second, first) << "one being destroyed does not count";

  // The lookup by name can add a type only once it is registered under that name.
  Templates::RegisterComponent<Marker>("Marker");
  GameObject* other = GameObject::Create("other");
  Component* byName = SE::GetOrAddComponent(other, "Marker");
  ASSERT_NE(byName, nullptr);
  // The second call finds the component added by the first instead of adding another.
  EXPECT_EQ(SE::GetOrAddComponent(other, "Marker"), byName);
  LogCapture log(LogLevel::Error);
  EXPECT_EQ(SE::GetOrAddComponent(other, "Unheard"), nullptr);
  EXPECT_EQ(log.Lines().size(), 1u);
}

TEST_F(SceneObjectExtensionTest, DestroyingTheObjectOfAComponentGracefullyOrNot) {
  GameObject* a = GameObject::Create("a");
  Ref<GameObject> refA(a);
  Ref<Marker> mA(a->AddComponent<Marker>());
  SE::DestroySceneObj(mA.get());
  EXPECT_TRUE(refA) << "at the end of the frame";
  // The step ends the frame, which carries out the pending destruction.
  app_.Step();
  EXPECT_FALSE(refA);
  SE::DestroySceneObjGracefully(mA);  // destroyed earlier: nothing, no report
  SE::DestroySceneObjAfterDelayGracefully(static_cast<Marker*>(nullptr), 1);

  GameObject* b = GameObject::Create("b");
  Ref<GameObject> refB(b);
  Marker* mB = b->AddComponent<Marker>();
  EXPECT_EQ(SE::DestroySceneObjAfterDelay(mB, 0.5f), mB);
  // 0.25 s is short of the 0.5 s delay; the next run brings the total to 0.75 s and passes it.
  app_.RunFor(0.25, 0.25f);
  EXPECT_TRUE(refB);
  app_.RunFor(0.5, 0.25f);
  EXPECT_FALSE(refB);
}

TEST_F(SceneObjectExtensionTest, ClonesNamesAndSurvivors) {
  GameObject* parent = GameObject::Create("parent");
  // The large offset tells the two placements apart: local (1, 2, 0) under this parent would be
  // (101, 2, 0) in the world.
  parent->transform()->SetPosition({100, 0, 0});
  GameObject* templ = GameObject::Create("template");
  templ->transform()->SetPosition({1, 2, 0});
  Marker* marker = templ->AddComponent<Marker>();
  marker->value = 7;

  GameObject* placed = EE::Instantiate(templ, Vector3{5, 5, 0}, Quaternion::Euler(0, 0, 90), parent->transform());
  EXPECT_EQ(placed->transform()->parent(), parent->transform());
  EXPECT_EQ(placed->transform()->position(), Vector3(5, 5, 0));
  EXPECT_EQ(placed->transform()->rotation(), Quaternion::Euler(0, 0, 90));

  // Without the flag the local position is carried over, so the clone moves along with the parent;
  // with true, the world position is kept instead.
  GameObject* local = EE::InstantiateWithParent(templ, parent->transform());
  EXPECT_EQ(local->transform()->localPosition(), Vector3(1, 2, 0));
  GameObject* world = EE::InstantiateWithParent(templ, parent->transform(), true);
  EXPECT_EQ(world->transform()->position(), Vector3(1, 2, 0));

  // Cloning a component yields the matching component on a new object, not a second one on the
  // template.
  Marker* copy = EE::Instantiate(marker);
  EXPECT_NE(copy, marker);
  EXPECT_EQ(copy->value, 7);
  EXPECT_NE(copy->gameObject(), templ);

  // Added only now, so the clones above were made from a template without it.
  Plain* plain = templ->AddComponent<Plain>();
  LogCapture quiet;
  EXPECT_THROW(EE::InstantiateWithParent(plain, parent->transform(), false), std::bad_cast);

  EXPECT_EQ(EE::Name(copy, "renamed")->name(), "renamed");
  // The object of the renamed copy is kept and the template is not, so one scene change shows both
  // outcomes.
  Ref<GameObject> kept(EE::KeepAcrossScenes(copy)->gameObject());
  Ref<GameObject> lost(templ);
  // The scene's setup is empty, so it creates nothing itself.
  SceneManager::RegisterScene("Next", [] {});
  SceneManager::LoadScene("Next");
  app_.Step();
  EXPECT_TRUE(kept);
  EXPECT_FALSE(lost);

  EXPECT_EQ(EE::DestroySelfGracefully(kept.get()), kept.get());
  app_.Step();
  EXPECT_FALSE(kept);
}

TEST_F(SceneObjectExtensionTest, AComponentThatCannotBeCopiedFailsEveryPlacedFormAlike) {
  GameObject* parent = GameObject::Create("parent");
  GameObject* templ = GameObject::Create("template");
  Plain* plain = templ->AddComponent<Plain>();
  const Vector3 at{5, 5, 0};
  const Quaternion turned = Quaternion::Euler(0, 0, 90);
  // Holding the calls as functions delays them until the loop, where each runs inside its own try
  // block.
  struct Case {
    const char* form;
    std::function<Plain*()> call;
  } cases[] = {
      {"position, rotation", [&] { return EE::Instantiate(plain, at, turned); }},
      {"position, rotation, parent", [&] { return EE::Instantiate(plain, at, turned, parent->transform()); }},
      {"parent, keep world", [&] { return EE::InstantiateWithParent(plain, parent->transform(), true); }},
  };
  LogCapture quiet;
  for (const Case& c : cases) {
    // Stays in place when nothing is thrown, so the checks below fail with a readable text.
    std::string text = "(no exception)";
    try {
      c.call();
    } catch (const std::bad_cast& e) {
      text = e.what();
    }
    EXPECT_THAT(text, ::testing::HasSubstr("Instantiate: no copy of ")) << c.form;
    EXPECT_THAT(text, ::testing::HasSubstr("Plain")) << c.form;
  }
  // The form without placement reports the same failure by returning null instead of throwing.
  EXPECT_EQ(EE::Instantiate(plain), nullptr);
  // Gives a pending destruction a frame to finish before looking for leftovers.
  app_.Step();
  EXPECT_EQ(GameObject::Find("template(Clone)"), nullptr) << "a failed copy leaves no object behind";
  EXPECT_EQ(parent->transform()->childCount(), 0);
}

TEST_F(SceneObjectExtensionTest, BehavioursSwitchAndSmallHelpers) {
  GameObject* go = GameObject::Create("go");
  Marker* m = go->AddComponent<Marker>();
  EXPECT_EQ(ComponentBehaviourExtension::Disable(m), m);
  EXPECT_FALSE(m->enabled());
  ComponentBehaviourExtension::Enable(m);
  EXPECT_TRUE(m->enabled());
  // The second argument is the state to set, so Enable can also switch off.
  ComponentBehaviourExtension::Enable(m, false);
  EXPECT_FALSE(m->enabled());

  std::vector<std::string> list{"a", "b", "c"};
  std::map<std::string, int> seen;
  // An even pick gives about 100 of each item in 300 draws, with a standard deviation near 8. The
  // bound of 60 lies almost five deviations below, so chance alone hardly ever fails it.
  for (int i = 0; i < 300; ++i) ++seen[EngineOthersExtension::GetRandomItem(list)];
  EXPECT_EQ(seen.size(), 3u);
  for (auto& [item, n] : seen) EXPECT_GT(n, 60) << item;
  std::vector<int> empty;
  EXPECT_THROW(EngineOthersExtension::GetRandomItem(empty), std::out_of_range);
}

TEST(ColorExtension, HtmlColourTexts) {
  struct Case {
    const char* text;
    Color expected;
  };
  // Short forms double each digit: in "#0F08" the final 8 becomes 88 hex, 136. Names match in any
  // of the cases tried here, and a wrong length, a non-hex digit or an empty text gives opaque
  // black.
  const Case cases[] = {
      {"#FF8000", Color::FromBytes(255, 128, 0)}, {"#ff800080", Color::FromBytes(255, 128, 0, 128)},
      {"#F00", Color(1, 0, 0, 1)},                {"#0F08", Color::FromBytes(0, 255, 0, 136)},
      {"Teal", Color::FromBytes(0, 128, 128)},    {"grey", Color::FromBytes(128, 128, 128)},
      {"not a colour", Color(0, 0, 0, 1)},        {"#12345", Color(0, 0, 0, 1)},
      {"#GG0000", Color(0, 0, 0, 1)},             {"", Color(0, 0, 0, 1)},
  };
  for (const auto& c : cases) EXPECT_EQ(ColorExtension::HtmlStringToColor(c.text), c.expected) << c.text;
}

// Uses no fixture, so it needs an App of its own before creating objects.
TEST(GraphicExtension, AlphaAndFill) {
  App app;
  GameObject* go = GameObject::CreateWith<RectTransform>("img");
  Image* image = go->AddComponent<Image>();
  // Opaque red makes both effects visible: alpha must change while red, green and blue stay.
  image->SetColor({1, 0, 0, 1});
  EXPECT_EQ(GraphicExtension::ColorAlpha(image, 0.5f), image);
  EXPECT_EQ(image->color(), Color(1, 0, 0, 0.5f));
  EXPECT_EQ(GraphicExtension::FillAmount(image, 0.25f)->fillAmount(), 0.25f);
}

}  // namespace
