/*
 * Exercises the static helpers of DeprecatedExtension group by group: weighted picks, animator
 * parameters, UI controls, layout, rendering, scene hierarchy, reflection, delegates, text and
 * files. Tests that need engine objects hold an engine::App, either in a fixture or as a local,
 * create the objects under it and call app.Step() where an effect arrives only with the next
 * frame. Random tests either seed GameRandom, so that their statistics repeat, or swap in a
 * scripted source to aim at exact numbers. Many checks compare the address a helper returns with
 * that of its argument, because callers chain the helpers.
 */
#include "game/foundation/scene/DeprecatedExtension.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/App.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Texture.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiTestUtil.h"
#include "game/foundation/GameRandom.h"
#include "game/foundation/LogCapture.h"

namespace deprecated_test {

using X = DeprecatedExtension;

// The fixed seed makes the counts repeatable. With 4000 draws at probability 0.5 the standard
// deviation of the share is about 0.008, so the tolerance of 0.04 leaves some five deviations.
TEST(DeprecatedExtensionRandom, PicksFollowTheWeights) {
  GameRandom::InitState(11);
  int counts[2] = {0, 0};
  for (int i = 0; i < 4000; ++i) ++counts[X::GetRandomWithPower(std::vector<int>{1, 1})];
  EXPECT_NEAR(counts[0] / 4000.0, 0.5, 0.04);
  for (int i = 0; i < 500; ++i) ASSERT_EQ(X::GetRandomWithPower(std::vector<int>{0, 5}), 1);
  // A list with nothing to pick from, whether empty or summing to zero, gives the index -1. The
  // map form has no such spare value and throws instead, as the last check of this test shows.
  EXPECT_EQ(X::GetRandomWithPower(std::vector<int>{}), -1);
  EXPECT_EQ(X::GetRandomWithPower(std::vector<int>{0, 0}), -1);

  std::map<std::string, int> powers{{"never", 0}, {"sometimes", 1}, {"often", 3}};
  std::map<std::string, int> seen;
  for (int i = 0; i < 4000; ++i) ++seen[X::GetRandomWithPower(powers)];
  EXPECT_EQ(seen.count("never"), 0u);
  // "often" holds 3 of the total weight 4, hence 0.75.
  EXPECT_NEAR(seen["often"] / 4000.0, 0.75, 0.04);
  EXPECT_THROW(X::GetRandomWithPower(std::map<std::string, int>{{"a", 0}}), std::invalid_argument);
}

// Hands out the integer draws it was given, in order.
class ScriptedDraws final : public RandomSource {
 public:
  // Takes the list by value, so the caller's copy stays intact and can still be printed when a
  // check fails.
  explicit ScriptedDraws(std::vector<int> draws) : draws_(std::move(draws)) {}
  void InitState(int) override {}
  float Value() override { return 0.0f; }
  // Follows the half-open contract of Range: min may be returned, max may not. Running out of
  // draws is reported as a test failure and answered with min, so the list is not read past its
  // end.
  int Range(int min, int max) override {
    EXPECT_LT(next_, draws_.size()) << "more draws than scripted";
    int r = next_ < draws_.size() ? draws_[next_++] : min;
    EXPECT_TRUE(r >= min && r < max) << r << " outside [" << min << ", " << max << ")";
    return r;
  }

 private:
  std::vector<int> draws_;
  // Index of the next unused draw. It only moves forward, so each scripted run needs a new
  // instance.
  size_t next_ = 0;
};

TEST(DeprecatedExtensionRandom, WeightsSummingPastThirtyTwoBitsKeepEveryEntryReachable) {
  // Sum 2^32 + 3: entry 0 covers [0, 2^31 - 1), entry 1 up to 2^32 - 2, entry 2 the last five numbers.
  const std::vector<int> powers{INT32_MAX, INT32_MAX, 5};
  // A pair stands for high × 2^30 + low. For example {3, 2^30 - 3} is 3 × 2^30 + 2^30 - 3 = 2^32 -
  // 3, the last number of entry 1. The pair {4, 3} is 2^32 + 3, equal to the sum and so just
  // outside the range. It must be thrown away and a whole new pair drawn, here {4, 0} = 2^32,
  // which falls in entry 2.
  struct Case {
    std::vector<int> draws;  // pairs of high and low 30-bit halves
    int expected;
  } cases[] = {
      {{0, 0}, 0},
      {{1, (1 << 30) - 2}, 0},            // 2^31 - 2
      {{1, (1 << 30) - 1}, 1},            // 2^31 - 1
      {{3, (1 << 30) - 3}, 1},            // 2^32 - 3
      {{3, (1 << 30) - 2}, 2},            // 2^32 - 2
      {{4, 2}, 2},                        // 2^32 + 2, the last number
      {{4, 3, 4, 0}, 2},                  // past the sum: drawn again
      {{4, 1 << 29, 0, 7}, 0},
  };
  for (const Case& c : cases) {
    // Installed afresh for each case, so that every case starts at its own first draw.
    ScopedRandomSource scripted(std::make_shared<ScriptedDraws>(c.draws));
    EXPECT_EQ(X::GetRandomWithPower(powers), c.expected) << ::testing::PrintToString(c.draws);
  }

  // The same weights at scale: three times INT32_MAX is 6442450941, which does not fit in 32 bits,
  // yet each entry must still get a third of the picks.
  GameRandom::InitState(5);
  int counts[3] = {0, 0, 0};
  for (int i = 0; i < 3000; ++i) ++counts[X::GetRandomWithPower(std::vector<int>{INT32_MAX, INT32_MAX, INT32_MAX})];
  for (int n : counts) EXPECT_NEAR(n / 3000.0, 1.0 / 3, 0.04);
}

// One parameter of each kind on the controller; the trigger shows in the state, as a set "Hit" takes the
// animator from "Idle" to "Hurt" on its next step.
class DeprecatedExtensionAnimator : public ::testing::Test {
 protected:
  using K = engine::AnimatorParameterType;
  // Gives the controller one parameter of each kind, so a test can pair any name with the wrong
  // kind. The only way from "Idle" to "Hurt" is the "Hit" trigger, which makes the state name a
  // reliable sign that the trigger was set.
  void SetUp() override {
    auto controller = std::make_shared<engine::AnimatorController>("Chest");
    controller->AddState("Idle", std::make_shared<engine::AnimationClip>("Idle", 1.0f, true));
    controller->AddState("Hurt", std::make_shared<engine::AnimationClip>("Hurt", 1.0f, true));
    controller->AddParameter("Open", K::Bool);
    controller->AddParameter("Speed", K::Float);
    controller->AddParameter("Level", K::Int);
    controller->AddParameter("Hit", K::Trigger);
    controller->AddTransition("Idle", "Hurt").conditions.push_back({engine::AnimatorConditionMode::If, "Hit"});
    animator = engine::GameObject::Create("chest")->AddComponent<engine::Animator>();
    animator->SetController(controller);
  }
  // Whether the trigger was set: one animation step, then back to "Idle" for the next check.
  bool Triggered() {
    // The order matters: the step lets the transition happen, the name is read, and only then is
    // the state put back. Each call therefore advances the app by one step and is not a pure
    // query.
    app.Step();
    bool hurt = animator->currentStateName() == "Hurt";
    animator->Play("Idle");
    return hurt;
  }
  engine::App app;
  engine::Animator* animator = nullptr;
};

// Name and kind must both match, and the name is case-sensitive. An empty name or an animator
// without a controller gives false rather than an error.
TEST_F(DeprecatedExtensionAnimator, ParametersAreTheControllersByExactNameAndKind) {
  EXPECT_TRUE(X::HasParameterOfType(*animator, "Open", K::Bool));
  EXPECT_FALSE(X::HasParameterOfType(*animator, "open", K::Bool));
  EXPECT_FALSE(X::HasParameterOfType(*animator, "Open", K::Trigger));
  EXPECT_FALSE(X::HasParameterOfType(*animator, "", K::Bool));
  auto* bare = engine::GameObject::Create("bare")->AddComponent<engine::Animator>();
  EXPECT_FALSE(X::HasParameterOfType(*bare, "Open", K::Bool)) << "no controller, no parameters";
}

TEST_F(DeprecatedExtensionAnimator, IfExistsSetsOnlyAParameterOfTheMembersKind) {
  // Starts before the mismatched calls, because the empty log is the evidence that the float,
  // integer and missing-name calls were dropped. No getter is read for "Speed" until a valid value
  // has been written to it.
  LogCapture log(engine::LogLevel::Warning);
  X::UpdateAnimatorTriggerIfExists(*animator, "Open");  // a flag, not a trigger
  EXPECT_FALSE(Triggered());
  EXPECT_FALSE(animator->GetBool("Open"));
  X::UpdateAnimatorFloatIfExists(*animator, "Open", 1.0f);
  X::UpdateAnimatorIntegerIfExists(*animator, "Speed", 4);
  X::UpdateAnimatorBoolIfExists(*animator, "Missing", true);
  EXPECT_TRUE(log.Lines().empty()) << "nothing reached the animator";

  // The setter returns the animator it was given, so calls can be chained.
  EXPECT_EQ(&X::UpdateAnimatorBoolIfExists(*animator, "Open", true), animator);
  X::UpdateAnimatorFloatIfExists(*animator, "Speed", 2.5f);
  X::UpdateAnimatorIntegerIfExists(*animator, "Level", 3);
  EXPECT_TRUE(animator->GetBool("Open"));
  EXPECT_EQ(animator->GetFloat("Speed"), 2.5f);
  EXPECT_EQ(animator->GetInteger("Level"), 3);
  X::SetAnimatorTriggerIfExists(*animator, "Hit");
  EXPECT_TRUE(Triggered());
}

// AddAnimatorParameterIfExists does the check of name and kind once and records the name; the
// setters that take the list then write only to names found in it.
TEST_F(DeprecatedExtensionAnimator, ANameListGuardsTheSetters) {
  std::vector<std::string> names;
  X::AddAnimatorParameterIfExists(*animator, "Speed", K::Float, names);
  X::AddAnimatorParameterIfExists(*animator, "Hit", K::Float, names);  // a trigger: not listed
  X::AddAnimatorParameterIfExists(*animator, "Missing", K::Float, names);
  EXPECT_EQ(names, std::vector<std::string>{"Speed"});

  X::UpdateAnimatorFloat(*animator, "Speed", 2.0f, names);
  // "Open", "Level" and "Hit" all exist on the controller with the right kinds. They stay
  // untouched solely because they are not in the list.
  X::UpdateAnimatorBool(*animator, "Open", true, names);
  X::UpdateAnimatorInteger(*animator, "Level", 3, names);
  X::SetAnimatorTrigger(*animator, "Hit", names);
  EXPECT_EQ(animator->GetFloat("Speed"), 2.0f);
  EXPECT_FALSE(animator->GetBool("Open"));
  EXPECT_EQ(animator->GetInteger("Level"), 0);
  EXPECT_FALSE(Triggered());
  // Adding the name by hand is enough to let the trigger through, which shows that the list is
  // what decides.
  names.push_back("Hit");
  X::UpdateAnimatorTrigger(*animator, "Hit", names);
  EXPECT_TRUE(Triggered());

  // Without a list: at once.
  EXPECT_EQ(&X::UpdateAnimatorInteger(*animator, "Level", 7), animator);
  X::UpdateAnimatorBool(*animator, "Open", true);
  EXPECT_EQ(animator->GetInteger("Level"), 7);
  EXPECT_TRUE(animator->GetBool("Open"));
  X::SetAnimatorTrigger(*animator, "Hit");
  EXPECT_TRUE(Triggered());
}

// Controls on a real canvas, driven by taps through the event system.
class DeprecatedExtensionControls : public ::testing::Test {
 protected:
  // The resolution is set before the canvas is made, and the tap point below is half of it in each
  // direction.
  void SetUp() override {
    engine::Screen::SetResolution(1080, 1920);
    canvas = engine::test::MakeCanvas();
    engine::test::MakeEventSystem();
  }
  // Puts a control of type T on a 300 by 100 image in the middle of the canvas, so a tap at the
  // centre lands on it. The app steps once before the control is handed back. Two controls made
  // this way overlap.
  template <class T>
  T* Control(const char* name) {
    engine::Image* image = engine::test::MakeImage(name, canvas->transform(), {}, {300, 100});
    auto* control = image->gameObject()->AddComponent<T>();
    app.Step();
    return control;
  }
  // Half of 1080 by 1920. It has to change together with the resolution in SetUp.
  const engine::Vector2 centre{540, 960};
  engine::App app;
  engine::Canvas* canvas = nullptr;
  // Built from app, and members are initialised in the order of declaration, so app must stay
  // declared above it.
  engine::test::Pointer mouse{app};
};

TEST_F(DeprecatedExtensionControls, InteractionTransitionsAndToggleListeners) {
  auto* button = Control<engine::Button>("Button");
  engine::ColorBlock colors;
  // With no fade the tint reaches its final value directly and can be compared exactly, not
  // somewhere between two colours.
  colors.fadeDuration = 0;
  colors.disabledColor = engine::Color(1, 1, 1, 0.5f);
  button->SetColors(colors);
  int clicks = 0;
  button->onClick().AddListener([&] { ++clicks; });
  EXPECT_EQ(&X::DisableInteract(*button), button);
  mouse.Tap(centre);
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(button->targetGraphic()->tint(), colors.disabledColor);
  X::EnableInteract(*button);
  mouse.Tap(centre);
  EXPECT_EQ(clicks, 1);

  // Without transitions the graphic keeps its tint whatever the state.
  const engine::Color before = button->targetGraphic()->tint();
  X::CancelAllTransitions(*button);
  X::DisableInteract(*button);
  app.Step();
  EXPECT_EQ(button->targetGraphic()->tint(), before);
  EXPECT_NE(before, colors.disabledColor);

  // The toggle is created at the same spot, so the button has to be gone at once and not at the
  // end of the frame.
  engine::Object::DestroyImmediate(button->gameObject());
  auto* toggle = Control<engine::Toggle>("Toggle");
  std::vector<bool> changes;
  X::RegOnValueChangedEvent(*toggle, [&](bool on) { changes.push_back(on); });
  // The expected values are built from the starting state, so the test does not depend on a
  // toggle's default. Starting from on, two taps report {false, true}.
  const bool was = toggle->isOn();
  mouse.Tap(centre);
  mouse.Tap(centre);
  EXPECT_EQ(changes, (std::vector<bool>{!was, was}));
}

// A panel under a canvas, scaled 2, with one child reaching beyond it and one hidden child far away.
TEST(DeprecatedExtensionLayout, RectangleShortcutsAndBounds) {
  engine::App app;
  auto* canvas = engine::GameObject::CreateWith<engine::RectTransform>("Canvas");
  canvas->AddComponent<engine::Canvas>();
  auto* panelObject = engine::GameObject::CreateWith<engine::RectTransform>("Panel", canvas->transform());
  auto& panel = *panelObject->transformAs<engine::RectTransform>();
  // The inner call returns the panel, which the outer one then changes, so both coordinates are
  // set in one expression.
  X::AnchorPosY(X::AnchorPosX(panel, 100), 50);
  X::SetSizeHeight(X::SetSizeWidth(panel, 200), 100);
  EXPECT_EQ(panel.anchoredPosition(), engine::Vector2(100, 50));
  EXPECT_EQ(panel.sizeDelta(), engine::Vector2(200, 100));
  X::AnchorPosX(panel, 80);
  X::SetSizeWidth(panel, 220);
  EXPECT_EQ(panel.anchoredPosition(), engine::Vector2(80, 50)) << "the other coordinate stays";
  EXPECT_EQ(panel.sizeDelta(), engine::Vector2(220, 100));
  // Restores x and width after the check on the untouched coordinates, because the bounds worked
  // out below rely on 100 and 200.
  X::AnchorPosX(panel, 100);
  X::SetSizeWidth(panel, 200);
  panel.SetLocalScale({2, 2, 1});

  auto* banner = engine::GameObject::CreateWith<engine::RectTransform>("Banner", &panel);
  auto& bannerRect = *banner->transformAs<engine::RectTransform>();
  // The panel spans x from -100 to 100 and y from -50 to 50. The banner spans x from -150 to 150
  // and, centred at y = 100 with a height of 40, y from 80 to 120. Together they are 300 wide and
  // 170 high. The panel's scale of 2 enters the position in the canvas but not this size.
  bannerRect.SetSizeDelta({300, 40});
  bannerRect.SetAnchoredPosition({0, 100});
  auto* hidden = engine::GameObject::CreateWith<engine::RectTransform>("Hidden", &panel);
  hidden->transformAs<engine::RectTransform>()->SetAnchoredPosition({5000, 5000});
  // If inactive children counted, the one at (5000, 5000) would stretch the bounds far beyond the
  // expected size.
  hidden->SetActive(false);
  app.Step();

  // In the panel's own space the bounds run from (-150, -50) to (150, 120).
  EXPECT_EQ(X::GetWorldSize(panel), engine::Vector2(300, 170));
  // Their centre (0, 35) in the panel is (100, 50) + 2 × (0, 35) in the canvas.
  EXPECT_EQ(X::GetPosInRootTrans(panel, *canvas->transform()), engine::Vector2(100, 120));
}

TEST(DeprecatedExtensionRender, AmbientLightSpriteAndMaterial) {
  engine::App app;
  X::SetAmbientLightHTMLStringColor("#FF8000");
  EXPECT_EQ(engine::RenderSettings::ambientLight(), engine::Color::FromBytes(255, 128, 0));
  // Text that cannot be parsed does not leave the earlier colour in place: the light becomes
  // opaque black.
  X::SetAmbientLightHTMLStringColor("not a colour");
  EXPECT_EQ(engine::RenderSettings::ambientLight(), engine::Color(0, 0, 0, 1));

  auto texture = engine::Texture::Create(8, 4, "atlas");
  auto sprite = X::CreateSprite(texture);
  ASSERT_TRUE(sprite);
  EXPECT_EQ(sprite->texture(), texture);
  // Without further arguments the sprite covers the whole texture and has its pivot in the middle.
  EXPECT_EQ(sprite->rect(), engine::Rect(0, 0, 8, 4));
  EXPECT_EQ(sprite->pivot(), engine::Vector2(0.5f, 0.5f));

  auto material = engine::Material::Create(engine::Shader::Find("Standard"));
  // Both keywords are switched on first so that the exact comparison of the keyword set below
  // shows they are removed, not merely that the new one is added.
  material->EnableKeyword("_ALPHATEST_ON");
  material->EnableKeyword("_ALPHAPREMULTIPLY_ON");
  EXPECT_EQ(&X::SetStandardMaterialToTransparentMode(*material), material.get());
  EXPECT_EQ(material->GetFloat("_Mode"), 3.0f);
  EXPECT_EQ(material->GetInt("_SrcBlend"), 5);
  EXPECT_EQ(material->GetInt("_DstBlend"), 10);
  // Checked before the value is read, so that a property which was never written cannot pass for
  // one set to 0.
  EXPECT_TRUE(material->HasProperty("_ZWrite"));
  EXPECT_EQ(material->GetInt("_ZWrite"), 0);
  EXPECT_EQ(material->shaderKeywords(), (std::set<std::string, std::less<>>{"_ALPHABLEND_ON"}));
  EXPECT_EQ(material->renderQueue(), 3000);
}

class DeprecatedExtensionScene : public ::testing::Test {
 protected:
  // Without a parent the object becomes a root of the scene.
  engine::GameObject* Make(const char* name, engine::GameObject* parent = nullptr) {
    return engine::GameObject::Create(name, parent ? parent->transform() : nullptr);
  }
  engine::App app;
};

TEST_F(DeprecatedExtensionScene, HierarchyWalks) {
  auto* root = Make("root");
  auto* a = Make("a", root);
  auto* b = Make("b", root);
  // The inner call runs first and supplies the parent. Two objects named "x" at different depths
  // let the checks tell one search order from another.
  auto* deepX = Make("x", Make("inner", a));
  auto* laterX = Make("x", b);
  b->SetActive(false);

  EXPECT_EQ(X::FindChildRecursion(root->transform(), "root"), root->transform());  // the node itself first
  EXPECT_EQ(X::FindChildRecursion(root->transform(), "X", X::NameComparison::OrdinalIgnoreCase), deepX->transform());
  EXPECT_EQ(X::FindChildRecursion(root->transform(), "X"), nullptr);
  EXPECT_EQ(X::SeekTrans(root->transform(), "x"), deepX->transform());  // depth first, a before b
  EXPECT_EQ(X::SeekTrans(b->transform(), "x"), laterX->transform());   // inactive objects count
  // SeekTrans also takes a path with slashes, relative to the starting node. FindByPath separates
  // with dots, likewise without naming the start, while GetPath includes the root's name.
  EXPECT_EQ(X::SeekTrans(root->transform(), "a/inner"), a->transform()->Find("inner"));
  EXPECT_EQ(X::FindByPath(root->transform(), "a.inner.x"), deepX->transform());
  EXPECT_EQ(X::GetPath(deepX->transform()), "root/a/inner/x");

  std::vector<std::string> order;
  // Each node is visited before its children and siblings in their order, and the inactive "b" is
  // not skipped.
  X::ActionRecursion(root->transform(), [&order](engine::Transform* t) { order.push_back(t->gameObject()->name()); });
  EXPECT_EQ(order, (std::vector<std::string>{"root", "a", "inner", "x", "b", "x"}));
}

TEST_F(DeprecatedExtensionScene, PlacementChildrenAndPaths) {
  auto* parent = Make("parent");
  parent->transform()->SetLocalScale({3, 3, 3});
  parent->transform()->SetPosition({10, 0, 0});
  auto* child = Make("child", parent);
  child->transform()->SetLocalScale({2, 2, 2});
  child->transform()->SetLocalPosition({1, 0, 0});
  // The getters take any component and read the transform of its object. In the world the child's
  // scale is 3 × 2 = 6, and its x is 10 + 3 × 1 = 13.
  engine::Component& c = *child->transform();
  EXPECT_EQ(X::GetLocalScale(c), engine::Vector3(2, 2, 2));
  EXPECT_EQ(X::GetScale(c), engine::Vector3(6, 6, 6));
  EXPECT_EQ(X::GetLossyScale(c), X::GetWorldScale(c));
  EXPECT_EQ(X::GetPosition(c), engine::Vector3(13, 0, 0));

  auto* copy = Make("copy");
  // Copies the parent link along with the local values, so "copy" becomes the second child of
  // "parent". The child count of 2 further down depends on this.
  X::CopyDataFromTrans(copy->transform(), child->transform());
  EXPECT_EQ(copy->transform()->parent(), parent->transform());
  EXPECT_EQ(copy->transform()->localPosition(), engine::Vector3(1, 0, 0));
  EXPECT_EQ(copy->transform()->localScale(), engine::Vector3(2, 2, 2));

  auto* hidden = Make("hidden", Make("panel", child));
  hidden->SetActive(false);
  // Returns the transform the path starts from, not the one it shows. A path that leads nowhere
  // throws.
  EXPECT_EQ(&X::ShowChildTransByPath(*child->transform(), "panel/hidden"), child->transform());
  EXPECT_TRUE(hidden->activeSelf());
  X::HideChildTransByPath(*child->transform(), "panel/hidden");
  EXPECT_FALSE(hidden->activeSelf());
  EXPECT_THROW(X::ShowChildTransByPath(*child->transform(), "panel/none"), std::invalid_argument);

  X::DestroyAllChild(*parent);
  EXPECT_EQ(parent->transform()->childCount(), 2);  // still there until the end of the frame
  app.Step();
  EXPECT_EQ(parent->transform()->childCount(), 0);

  parent->SetLayer(5);
  // The first argument is a bit mask of layers: layer 5 is bit 1 << 5 = 32, while 16 is the bit of
  // layer 4.
  EXPECT_TRUE(X::ContainsSceneObject(32, *parent));
  EXPECT_FALSE(X::ContainsSceneObject(16, *parent));
}

struct IShape {
  virtual ~IShape() = default;
  virtual int Sides() const = 0;
  static void Reflect(reflection::TypeBuilder<IShape>& t) { t.Interface(); }
};
// "label" is an ordinary public member in C++ but is registered as NonPublic, which is what the
// lookups go by. "Sides" is registered both as a property and as a method, so each kind of lookup
// can find it. The two Grow overloads need explicit template arguments, because &Polygon::Grow
// alone does not say which one is meant.
struct Polygon : IShape {
  int sides = 3;
  std::string label = "tri";
  int Sides() const override { return sides; }
  int Grow(int by) {
    sides += by;
    return sides;
  }
  int Grow() { return ++sides; }
  static void Reflect(reflection::TypeBuilder<Polygon>& t) {
    t.Implements<IShape>()
        .Field("sides", &Polygon::sides)
        .Field("label", &Polygon::label, reflection::Access::NonPublic)
        .Property("Sides", &Polygon::Sides)
        .Method("Sides", &Polygon::Sides)
        .Method<int, Polygon, int>("Grow", &Polygon::Grow)
        .Method<int, Polygon>("Grow", &Polygon::Grow);
  }
};
// Registers only its own field; the Base entry is what links it to the members inherited from
// Polygon.
struct Square : Polygon {
  Square() { sides = 4; }
  double area = 1.0;
  static void Reflect(reflection::TypeBuilder<Square>& t) { t.Base<Polygon>().Field("area", &Square::area); }
};

TEST(DeprecatedExtensionTypes, ByNameLookupsUseTheRunTimeType) {
  // Names Square to the registry before anything is looked up, since the calls below see only a
  // Polygon reference, whose static type says nothing of Square.
  reflection::TypeRegistry::Of<Square>();
  Square square;
  Polygon& asPolygon = square;
  EXPECT_EQ(std::any_cast<double>(X::GetFieldByReflect(asPolygon, "area")), 1.0);  // found on the run-time type
  EXPECT_EQ(std::any_cast<int>(X::GetFieldByReflect(asPolygon, "sides")), 4);
  EXPECT_FALSE(X::GetFieldByReflect(asPolygon, "label").has_value());  // not public
  EXPECT_FALSE(X::GetFieldByReflect(asPolygon, "missing").has_value());
  EXPECT_EQ(std::any_cast<int>(X::GetPropertyByReflect(asPolygon, "Sides")), 4);
  // "Sides" takes no index, so passing one is an error and not ignored.
  EXPECT_THROW(X::GetPropertyByReflect(asPolygon, "Sides", {std::any(0)}), std::invalid_argument);
  EXPECT_EQ(std::any_cast<int>(X::InvokeByReflect(asPolygon, "Sides")), 4);
  // Overloads are not told apart by their arguments: although only one Grow accepts an int, the
  // shared name alone makes the call fail. An unknown name, by contrast, gives an empty result.
  EXPECT_THROW(X::InvokeByReflect(asPolygon, "Grow", 2), std::logic_error);  // two public methods of that name
  EXPECT_FALSE(X::InvokeByReflect(asPolygon, "Shrink").has_value());

  // The extra parentheses keep the comma between the template arguments from splitting the macro's
  // argument in two.
  EXPECT_TRUE((X::ImplementsInterface<IShape, Polygon>()));
  EXPECT_FALSE((X::ImplementsInterface<IShape, IShape>()));
  EXPECT_TRUE(X::ImplementsInterface<IShape>(asPolygon));
  EXPECT_TRUE(X::ImplementsInterface(reflection::TypeRegistry::Of<Square>(), reflection::TypeRegistry::Of<IShape>()));
  EXPECT_EQ(X::GetTypeName<Square>(), "deprecated_test.Square");
  EXPECT_EQ(std::any_cast<float>(X::DefaultForType<float>()), 0.0f);
  // A class type has no default value to offer, so the result is empty, while a float gives 0.
  EXPECT_FALSE(X::DefaultForType(reflection::TypeRegistry::Of<Polygon>()).has_value());
}

TEST(DeprecatedExtensionDelegates, CallsAndTests) {
  int runs = 0;
  // A callback without parameters runs only when the condition holds, and Do returns that
  // condition.
  EXPECT_FALSE(X::Do(false, [&runs] { ++runs; }));
  EXPECT_TRUE(X::Do(true, [&runs] { ++runs; }));
  // Starts as true so that the later false proves the callback ran and received the condition.
  bool seen = true;
  X::Do(false, [&seen](bool c) { seen = c; });  // runs whatever the condition
  EXPECT_EQ(runs, 1);
  EXPECT_FALSE(seen);

  std::function<void()> noAction;
  std::function<int()> noFunction;
  // Calling an empty std::function directly would throw std::bad_function_call. Here it yields
  // false, or a zero value when the function has a result.
  EXPECT_FALSE(X::InvokeGracefully(noAction));
  EXPECT_EQ(X::InvokeGracefully(noFunction), 0);
  EXPECT_EQ(X::InvokeGracefully([] { return 7; }), 7);
  EXPECT_TRUE(X::InvokeGracefully([&runs](int by) { runs += by; }, 5));
  EXPECT_EQ(runs, 6);
  std::string target = "x";
  EXPECT_EQ(&X::ApplySelfTo(target, [](std::string& t) { t += "y"; }), &target);
  EXPECT_EQ(target, "xy");

  int* none = nullptr;
  X::DoIfNotNull(none, [&runs](int*) { ++runs; });
  // Still 6, which is 1 from Do plus 5 from the call with an argument: the null pointer kept the
  // callback from running.
  EXPECT_EQ(runs, 6);
  EXPECT_TRUE(X::Is(none, nullptr));
  EXPECT_TRUE(X::Is(std::string("a"), "a"));
  EXPECT_FALSE(X::Is(3, 4));
  // Given a callable, Is applies it as a test instead of comparing for equality.
  EXPECT_TRUE(X::Is(3, [](int v) { return v > 2; }));
}

TEST(DeprecatedExtensionText, DocumentedExamples) {
  EXPECT_EQ(X::ToSpacedCamelCase("myValueX"), "My Value X");
  EXPECT_EQ(X::ToSpacedCamelCase("my Value"), "My Value");
  EXPECT_EQ(X::ToCSV(std::vector<std::string>{"a", "", " b "}), "a, b");
  // Empty pieces are dropped before the rest are trimmed. "a,,b" therefore gives two entries, but
  // the single space in the next example survives the drop and is then trimmed to an empty entry.
  // ToCSV leaves out empty values and trims the others.
  EXPECT_EQ(X::ArrayFromCSV("a,,b"), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(X::ArrayFromCSV(" a , ,b"), (std::vector<std::string>{"a", "", "b"}));
  EXPECT_EQ(X::LastWord("ui/panels/Shop"), "Shop");
  EXPECT_EQ(X::LastWord("Shop"), "Shop");
  EXPECT_EQ(X::AddPrefix("Shop", "UI_"), "UI_Shop");
  EXPECT_EQ(X::Append("a", "b"), "ab");
  EXPECT_EQ(X::AppendFormat("Lv.", "{0:D2}", 3), "Lv.03");
  EXPECT_EQ(X::UppercaseFirst("shop"), "Shop");
  EXPECT_EQ(X::LowercaseFirst("Shop"), "shop");
  EXPECT_THROW(X::UppercaseFirst(""), std::invalid_argument);
  // A carriage return with its line feed counts as one line end, so "\r\n" must not turn into two
  // newlines; a lone "\r" is converted as well.
  EXPECT_EQ(X::ToUnixLineEndings("a\r\nb\rc\n"), "a\nb\nc\n");
}

TEST(DeprecatedExtensionText, PathTexts) {
  EXPECT_EQ(X::GetLastDirName("a/b/c/"), "c");
  EXPECT_EQ(X::GetLastDirName("a/b/c"), "c");
  EXPECT_EQ(X::GetLastDirName("a\\b\\c"), "c");
  EXPECT_EQ(X::GetFilePathWithoutExtension("a.b/c"), "a");  // the last "." is in the folder part
  EXPECT_EQ(X::GetFilePathWithoutExtension("noext"), "noext");
  EXPECT_EQ(X::MakePathStandard("  a\\b/c "), "a/b/c");
  EXPECT_EQ(X::GetFileName(" a\\b\\c.txt"), "c.txt");
  EXPECT_EQ(X::GetFileName("a|b", "|"), "b");
  // Only the last extension goes.
  EXPECT_EQ(X::GetFileNameWithoutExtension("dir/file.tar.gz"), "file.tar");
  EXPECT_EQ(X::GetDirectoryName("a/b/c.txt"), "a/b");
  // Without a separator GetDirectoryName throws, while GetDirPath returns an empty text.
  // GetDirPath also keeps the closing slash.
  EXPECT_THROW(X::GetDirectoryName("c.txt"), std::invalid_argument);
  EXPECT_EQ(X::GetDirPath("a\\b\\c.txt"), "a/b/");
  EXPECT_EQ(X::GetDirPath("c.txt"), "");
  EXPECT_EQ(X::GetFolderName(""), "");
  EXPECT_EQ(X::GetPathParentFolder("a/b/c.txt"), "a/b");
}

TEST(DeprecatedExtensionFiles, ListingsAndFolders) {
  namespace fs = std::filesystem;
  // The process id keeps test runs at the same time out of each other's folder, and the removal
  // that follows clears anything left under the same name.
  std::string root = (fs::temp_directory_path() / ("deprecated_ext_" + std::to_string(::getpid()))).string();
  fs::remove_all(root);
  // The first two calls take the path of a file and create only the folders above it;
  // MakeDirectoryExist creates the path itself. They must come before the files are written,
  // because std::ofstream does not create folders.
  X::CreateDirIfNotExists4FilePath(root + "/sub/deep/x.json");
  X::MakeFileDirectoryExist(root + "/other/y.txt");
  X::MakeDirectoryExist(root + "/empty");
  for (const char* f : {"/b.JSON", "/a.json", "/c.txt", "/sub/d.json", "/sub/deep/e.Json"}) std::ofstream(root + f) << "{}";

  // The extension is matched without regard to case, folders are searched to any depth when the
  // flag is true, and the expected list is in sorted order.
  EXPECT_EQ(X::GetDirSubFilePathList(root, true, ".JSON"),
            (std::vector<std::string>{root + "/a.json", root + "/b.JSON", root + "/sub/d.json",
                                      root + "/sub/deep/e.Json"}));
  EXPECT_EQ(X::GetDirSubFilePathList(root, false, ".json").size(), 2u);
  // With no extension given c.txt counts too, so the top folder has three files.
  EXPECT_EQ(X::GetDirSubFilePathList(root, false).size(), 3u);
  EXPECT_TRUE(X::GetDirSubFilePathList(root + "/missing").empty());
  // Lists the names of direct subfolders only, so "deep" is absent. A missing folder throws here,
  // whereas the file listing above answers it with an empty list.
  EXPECT_EQ(X::GetDirSubDirNameList(root), (std::vector<std::string>{"empty", "other", "sub"}));
  EXPECT_THROW(X::GetDirSubDirNameList(root + "/missing"), fs::filesystem_error);
  fs::remove_all(root);
}

}  // namespace deprecated_test
