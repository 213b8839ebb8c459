// The tuning records as the content holds them, the material looks' shader values, the scroll widgets'
// sharing of drags between nested views, and a model's mesh drawn on a canvas.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>

#include "engine/animation/Animator.h"
#include "engine/assets/ControllerAsset.h"
#include "engine/assets/Resources.h"
#include "engine/assets/TuningAsset.h"
#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/render/Display.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/Screen.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTestUtil.h"
#include "game/panels/AnimationComponents.h"
#include "game/panels/MaterialLooks.h"
#include "game/panels/ScrollWidgets.h"
#include "game/panels/TuningData.h"
#include "game/panels/UIBase.h"
#include "game/panels/UIRenderer3D.h"
#include "game/panels/testing/BuiltContent.h"

namespace {

using engine::Color;

// Tests that read the built content. The app is a member, so it exists before SetUp runs, and the
// fatal assertion there keeps a test body from running without content.
class ContentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterTuningRecords();
    ASSERT_TRUE(AddBuiltContent());
  }
  // Null stands both for an asset that did not load and for one that holds another record type, so
  // callers assert on the pointer before reading fields.
  template <class T>
  const T* Record(const char* name) {
    auto asset = engine::Resources::Load<engine::TuningAsset>(name);
    return asset ? asset->As<T>() : nullptr;
  }
  engine::App app;
};

TEST_F(ContentTest, TuningAssetsReadAsTheirRecordTypes) {
  const auto* material = Record<MaterialScriptableObject>("MaterialData");
  ASSERT_TRUE(material);
  EXPECT_FLOAT_EQ(material->Timer, 0.8f);
  EXPECT_FLOAT_EQ(material->MaxScale, 1.3f);
  EXPECT_FLOAT_EQ(material->MaxScaleTimer, 0.3f);
  EXPECT_FLOAT_EQ(material->animCurve.Evaluate(1), 1.0f);

  const auto* coins = Record<MaterialScriptableObject>("CoinsData");
  ASSERT_TRUE(coins);
  EXPECT_FLOAT_EQ(coins->Rebound, 0.4f);
  EXPECT_EQ(coins->Timer, 0.0f) << "fields the asset leaves out keep their defaults";

  const auto* flights = Record<AnimationScriptableObject>("AnimationData");
  ASSERT_TRUE(flights);
  EXPECT_FLOAT_EQ(flights->UIAnitionRate, 0.82f);
  // The two legs of a flight share one unit of time: either may be retuned as long as the other
  // makes up the difference.
  EXPECT_FLOAT_EQ(flights->flyPoint_1_Time + flights->flyPoint_2_Time, 1.0f);
  ASSERT_EQ(flights->coinOffsetVec3.size(), 3u);
  // With three offsets, index 1 gets its own entry, while 7 lies past the last index, 2, and falls
  // back to entry 0.
  EXPECT_EQ(AnimationScriptableObject::OffsetFor(flights->coinOffsetVec3, 1), flights->coinOffsetVec3[1]);
  EXPECT_EQ(AnimationScriptableObject::OffsetFor(flights->coinOffsetVec3, 7), flights->coinOffsetVec3[0])
      << "an icon past the end uses the first offset";

  const auto* land = Record<SpawnManagerScriptableObject>("LandData");
  ASSERT_TRUE(land);
  EXPECT_EQ(land->MaxOffset, 120);
  EXPECT_EQ(land->MinOffset, 40);
  EXPECT_FLOAT_EQ(land->Timer, 0.5f);
  // Asking for the wrong record type must give null; the land record is not read as if it were a
  // material one.
  EXPECT_FALSE(engine::Resources::Load<engine::TuningAsset>("LandData")->As<MaterialScriptableObject>());
}

// Builds the record without any asset. The 0.82 expected of AnimationData is also the default
// here, so this test is what pins the default itself. An empty list has no first offset to fall
// back to, hence the zero vector.
TEST(TuningDataTest, UnsetFlightRateKeepsItsDefaultAndAnEmptyOffsetListGivesZero) {
  AnimationScriptableObject flights;
  EXPECT_FLOAT_EQ(flights.UIAnitionRate, 0.82f);
  EXPECT_EQ(AnimationScriptableObject::OffsetFor({}, 0), engine::Vector3{});
}

// Compares channel by channel, so a failure names the channel, and with float tolerance, since
// many of the expected colours are converted from bytes.
void ExpectColor(Color actual, Color expected) {
  EXPECT_FLOAT_EQ(actual.r, expected.r);
  EXPECT_FLOAT_EQ(actual.g, expected.g);
  EXPECT_FLOAT_EQ(actual.b, expected.b);
  EXPECT_FLOAT_EQ(actual.a, expected.a);
}

// The icon and its image are made by member initialisers: after the base's app exists, but before
// SetUp adds the content. Nothing in these two lines may therefore depend on a loaded asset.
class MaterialLooksTest : public ContentTest {
 protected:
  engine::GameObject* icon = engine::GameObject::CreateWith<engine::RectTransform>("Icon");
  engine::Image* image = icon->AddComponent<engine::Image>();
};

TEST_F(MaterialLooksTest, DisabledLookIsGreyDarkTintedAndTranslucentAndOffRestoresOpaqueWhite) {
  auto* effect = icon->AddComponent<UIMaterialEffect>();
  // A translucent red start shows that switching the look off does not bring the earlier colour
  // back: the image ends up in UIWHITECOLOR.
  image->SetColor({1, 0, 0, 0.5f});
  effect->SetHSV(true);
  const auto material = image->material();
  ASSERT_TRUE(material);
  EXPECT_EQ(material->shader()->name(), kColorGradationShader);
  EXPECT_EQ(material->name(), "ColorGradation_HSV");
  EXPECT_EQ(material->GetFloat("_Hue"), 0);
  EXPECT_EQ(material->GetFloat("_Saturation"), 0);
  EXPECT_FLOAT_EQ(material->GetFloat("_Value"), 0.78f);
  // This look sets the `_Colorize` number but leaves the `_COLORIZE_ON` keyword off, unlike the
  // GraphicHSV presets, which switch both together.
  EXPECT_EQ(material->GetInt("_Colorize"), 1);
  ExpectColor(material->GetColor("_AddColor"), Color::FromBytes(235, 196, 192));
  EXPECT_FALSE(material->IsKeywordEnabled("_COLORIZE_ON"));
  ExpectColor(image->color(), UIBase::UIDISABLECOLOR);
  EXPECT_TRUE(effect->HSV());

  effect->SetHSV(false);
  EXPECT_FALSE(image->material());
  ExpectColor(image->color(), UIBase::UIWHITECOLOR);
  // Switching on again after the material was taken off the image must hand back the same object,
  // so the component has to keep it while the look is off.
  effect->SetHSV(true);
  EXPECT_EQ(image->material(), material) << "one disabled-look material per component";
}

TEST_F(MaterialLooksTest, GreyUsesTheSharedResourceAndLeavesTheColourAlone) {
  auto* effect = icon->AddComponent<UIMaterialEffect>();
  image->SetColor({1, 0, 0, 1});
  effect->SetGray(true);
  // Compares pointers: a private copy of the grey material would fail here even if it looked the
  // same.
  EXPECT_EQ(image->material(), engine::Resources::Load<engine::Material>("Materials/Gray"));
  ExpectColor(image->color(), {1, 0, 0, 1});
  // SetNone takes the material off and leaves both flags false, whichever look was on.
  effect->SetNone();
  EXPECT_FALSE(image->material());
  EXPECT_FALSE(effect->Gray());
  EXPECT_FALSE(effect->HSV());
}

// One preset of GraphicHSV: the setter is held as a member pointer, so the same test body runs for
// each tint.
struct Preset {
  const char* name;
  void (GraphicHSV::*set)(bool);
  Color tint;
};

class GraphicHSVTest : public MaterialLooksTest, public ::testing::WithParamInterface<Preset> {};

TEST_P(GraphicHSVTest, PresetOnTintsAndDesaturatesAndOffGoesNeutral) {
  auto* hsv = icon->AddComponent<GraphicHSV>();
  // The material is there as soon as the component is added, with no frame stepped in between.
  const auto material = hsv->material();
  ASSERT_TRUE(material);
  EXPECT_EQ(image->material(), material);
  // A hue other than zero is set first; without it the zero expected below could simply be the
  // starting value.
  hsv->SetHue(0.3f);
  (hsv->*GetParam().set)(true);
  EXPECT_EQ(material->GetFloat("_Hue"), 0) << "a preset overwrites the hue";
  EXPECT_EQ(material->GetFloat("_Saturation"), 0);
  EXPECT_EQ(material->GetFloat("_Value"), 1);
  EXPECT_EQ(material->GetInt("_Colorize"), 1);
  EXPECT_TRUE(material->IsKeywordEnabled("_COLORIZE_ON"));
  ExpectColor(material->GetColor("_AddColor"), GetParam().tint);

  (hsv->*GetParam().set)(false);
  // Off does not detach the material. It goes back to neutral values: full saturation, no colorize
  // and a white tint, which leave the graphic's colours as they are.
  EXPECT_EQ(material->GetFloat("_Saturation"), 1);
  EXPECT_EQ(material->GetInt("_Colorize"), 0);
  EXPECT_FALSE(material->IsKeywordEnabled("_COLORIZE_ON"));
  ExpectColor(material->GetColor("_AddColor"), {1, 1, 1, 1});
  EXPECT_EQ(image->material(), material);

  // Destroyed at once, so the next check needs no frame to pass.
  engine::Object::DestroyImmediate(hsv);
  EXPECT_FALSE(image->material()) << "the graphic loses the material with the component";
}

// The preset's name becomes the suffix of the test's name, so it must be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Presets, GraphicHSVTest,
                         ::testing::Values(Preset{"Gray", &GraphicHSV::SetGray, Color::FromBytes(216, 180, 158)},
                                           Preset{"Purple", &GraphicHSV::SetPurple, Color::FromBytes(241, 199, 255)}),
                         [](const auto& info) { return std::string(info.param.name); });

// Angles are measured from straight up, and both limits are excluded. {1, 1} is exactly 45 degrees
// and {1, -1} exactly 135, so neither is sideways; {1.01, 1} is about 45.3 and {1.01, -1} about
// 134.7, so both are. {1, 1.01} is about 44.7 and stays upright.
TEST(ScrollAngleTest, SidewaysOnlyStrictlyBetween45And135Degrees) {
  struct Case {
    engine::Vector2 delta;
    bool sideways;
  };
  for (const Case& c : {Case{{1, 1}, false}, Case{{-3, 3}, false}, Case{{1, -1}, false}, Case{{0, 0}, false},
                        Case{{0, 5}, false}, Case{{0, -5}, false}, Case{{5, 0}, true}, Case{{-5, 0}, true},
                        Case{{1.01f, 1}, true}, Case{{1.01f, -1}, true}, Case{{1, 1.01f}, false}})
    EXPECT_EQ(IsSidewaysDrag(c.delta), c.sideways) << c.delta.x << ", " << c.delta.y;
  // Compared exactly and not with a tolerance: a result a hair above 45 would turn every such
  // diagonal into a sideways drag.
  EXPECT_EQ(DragAngleFromUp({7, 7}), 45.0f) << "single precision lands on the boundary exactly";
  // A movement of zero length has no direction; it reads as 0 degrees and so falls on the upright
  // side.
  EXPECT_EQ(DragAngleFromUp({0, 0}), 0.0f);
}

// The longer component decides, whatever its sign: 4.1 against 4 is horizontal, 4 against 4 is
// not. The tie falls the same way as 45 degrees does in the angle rule.
TEST(ScrollAngleTest, FirstMovementWithATieCountsAsVertical) {
  EXPECT_EQ(DragDirectionOf({4, 4}), ScrollDirection::Vertical);
  EXPECT_EQ(DragDirectionOf({-4, 4}), ScrollDirection::Vertical);
  EXPECT_EQ(DragDirectionOf({4.1f, 4}), ScrollDirection::Horizontal);
}

// A row of 180 with a gap of 20 makes a pitch of 200; 1000 / 200 = 5 rows fit, and two more make
// 7. A pitch of 0, or of 10 - 20 = -10, cannot be divided by sensibly, so all 30 rows are shown.
TEST(VisibleRowsTest, CapacityIsTheRowsThatFitPlusTwoAndANonPositivePitchShowsEveryRow) {
  EXPECT_EQ(VisibleRowCapacity(1000, 180, 20, 30), 7);
  EXPECT_EQ(VisibleRowCapacity(1000, 0, 0, 30), 30);
  EXPECT_EQ(VisibleRowCapacity(1000, 10, -20, 30), 30);
}

class NestedScrollTest : public ::testing::Test {
 protected:
  // A null parent leaves the view at the root. Just the horizontal switch is set; the vertical one
  // keeps the component's default.
  engine::ScrollRect* ScrollView(const char* name, bool horizontal, engine::Transform* parent = nullptr) {
    auto* g = engine::GameObject::CreateWith<engine::RectTransform>(name);
    if (parent) g->transform()->SetParent(parent);
    auto* view = g->AddComponent<engine::ScrollRect>();
    view->SetHorizontal(horizontal);
    return view;
  }
  // An event with no event system behind it. The tests call the handlers directly, and the
  // movement is the one field they fill in.
  engine::PointerEventData Step(engine::Vector2 delta) {
    engine::PointerEventData e(nullptr);
    e.delta = delta;
    return e;
  }
  engine::App app;
};

// Each step is judged by itself, so one drag may change hands midway. {6, 6} lies on the limit and
// goes to the outer list with its sideways part removed; {6, 2} is about 72 degrees from up and
// goes to the strip with its upright part removed. The view that does not get the step is
// disabled.
TEST_F(NestedScrollTest, LayersGiveSidewaysStepsToTheStripAndTheRestToTheOuterList) {
  engine::ScrollRect* outer = ScrollView("List", false);
  engine::ScrollRect* strip = ScrollView("Strip", true, outer->transform());
  auto* layers = strip->gameObject()->AddComponent<UIScrollViewLayers>();
  layers->isHorizontal = false;  // the template's setting for a sideways strip inside an upright list
  layers->Init(outer);
  app.Step();

  auto diagonal = Step({6, 6});
  layers->OnDrag(diagonal);
  EXPECT_EQ(diagonal.delta, (engine::Vector2{0, 6})) << "exactly 45 degrees goes to the outer list";
  EXPECT_FALSE(strip->enabled());
  EXPECT_TRUE(outer->enabled());

  auto sideways = Step({6, 2});
  layers->OnDrag(sideways);
  EXPECT_EQ(sideways.delta, (engine::Vector2{6, 0}));
  EXPECT_TRUE(strip->enabled());
  EXPECT_FALSE(outer->enabled());

  // The last step left the outer list disabled. Ending the drag must enable both views, or the
  // next drag would start with one of them dead.
  auto end = Step({0, 0});
  layers->OnEndDrag(end);
  EXPECT_TRUE(strip->enabled());
  EXPECT_TRUE(outer->enabled());
}

// What reaches the outer list's object besides the list itself.
struct DragRecorder : engine::Cloneable<DragRecorder, engine::MonoBehaviour>,
                      engine::IBeginDragHandler,
                      engine::IDragHandler,
                      engine::IEndDragHandler {
  // Every handler appends its own word and a space, so a single string comparison checks which
  // events arrived, how many and in what order.
  void OnBeginDrag(engine::PointerEventData&) override { got += "begin "; }
  void OnDrag(engine::PointerEventData&) override { got += "drag "; }
  void OnEndDrag(engine::PointerEventData&) override { got += "end "; }
  std::string got;
};

// A sideways strip inside an upright list keeps a drag that starts sideways and hands one that starts upright,
// or with a tie, to the list for the whole drag, however it turns later.
TEST_F(NestedScrollTest, AStripHandsADragThatStartsAcrossItsAxisToTheOuterList) {
  auto* outerObject = engine::GameObject::CreateWith<engine::RectTransform>("List");
  auto* outer = outerObject->AddComponent<CustomScrollRect>();
  outer->SetHorizontal(false);
  // Placed on the same object as the outer list, the recorder sees the events that the strip
  // passes up to that object.
  auto* seen = outerObject->AddComponent<DragRecorder>();
  auto* stripObject = engine::GameObject::CreateWith<engine::RectTransform>("Strip");
  stripObject->transform()->SetParent(outerObject->transform());
  auto* strip = stripObject->AddComponent<CustomScrollRect>();
  strip->SetHorizontal(true);
  strip->SetVertical(false);
  app.Step();
  // Fatal, because the cases below mean nothing unless the strip has found the outer list through
  // its parent.
  ASSERT_EQ(strip->m_Parent, outer);
  EXPECT_EQ(strip->direction(), ScrollDirection::Horizontal);
  EXPECT_EQ(outer->direction(), ScrollDirection::Vertical);

  struct Case {
    const char* name;
    engine::Vector2 first, later;
    const char* outerSees;
  };
  for (const Case& c : {Case{"upright start", {1, 5}, {9, 0}, "begin drag end "},
                        Case{"a tie counts as upright", {4, 4}, {9, 0}, "begin drag end "},
                        Case{"sideways start", {5, 1}, {0, 9}, ""}}) {
    seen->got.clear();
    // Each later movement runs against its first one, {1, 5} then {9, 0}, so a choice made anew on
    // every step would give a different record. The handlers take events by reference, hence the
    // named variables.
    auto begin = Step(c.first), drag = Step(c.later), end = Step({});
    strip->OnBeginDrag(begin);
    strip->OnDrag(drag);
    strip->OnEndDrag(end);
    EXPECT_EQ(seen->got, c.outerSees) << c.name;
  }
}

TEST_F(NestedScrollTest, WithoutAnotherViewTheLayersLeaveEveryDragAlone) {
  engine::ScrollRect* strip = ScrollView("Strip", true);
  auto* layers = strip->gameObject()->AddComponent<UIScrollViewLayers>();
  app.Step();
  // An upright step is the telling one: with an outer list set, its sideways part would be zeroed
  // and the strip disabled. Init is left out here, so neither may happen.
  auto step = Step({1, 5});
  layers->OnDrag(step);
  EXPECT_EQ(step.delta, (engine::Vector2{1, 5}));
  EXPECT_TRUE(strip->enabled());
}

TEST_F(ContentTest, TheIdleControllerPicksEachVariantAboutAThirdOfTheTime) {
  RegisterAnimationBehaviours();
  auto controller = engine::Resources::Load<engine::ControllerAsset>("RandomIdle");
  ASSERT_TRUE(controller);
  auto* animator = engine::GameObject::Create("Worker")->AddComponent<engine::Animator>();
  animator->SetController(controller->controller());
  std::map<int, int> picks;
  RandomAni pick;
  for (int i = 0; i < 3000; ++i) {
    // The behaviour is called directly, without the controller's transitions, so this loop tests
    // the choice of the number alone.
    pick.OnStateEnter(*animator, {}, 0);
    ++picks[animator->GetInteger("State")];
  }
  // The map is sorted by key, so this also fails if a value other than 1, 2 or 3 was ever picked.
  EXPECT_THAT(picks, ::testing::ElementsAre(::testing::Key(1), ::testing::Key(2), ::testing::Key(3)));
  // With a chance of one third, 3000 picks give 1000 each with a standard deviation of about 26.
  // The margin of 150 is nearly six of those, so chance alone hardly ever fails the test.
  for (const auto& [value, count] : picks) EXPECT_NEAR(count, 1000, 150) << value;

  // The second half lets the controller run by itself. With about sixty picks, the chance of
  // missing one of three variants is roughly 3 x (2/3)^60, far below one in a billion.
  std::set<std::string> seen;
  for (int frame = 0; frame < 3600; ++frame) {  // about sixty entries of the picking state
    app.Step();
    for (const char* idle : {"Idle1", "Idle2", "Idle3"})
      if (animator->IsInState(idle)) seen.insert(idle);
  }
  EXPECT_EQ(seen.size(), 3u) << "the controller's transitions on the picked value reach every variant";
}

TEST(MaskAnimationTest, CopiesTheAnimatedValueIntoTheGraphicsOwnMaterialEveryFrame) {
  engine::App app;
  auto* g = engine::GameObject::CreateWith<engine::RectTransform>("Mask");
  auto* image = g->AddComponent<engine::Image>();
  auto material = engine::Material::Create(engine::Shader::Find("UI/Tint"), "Mask");
  image->SetMaterial(material);
  // Starts from values the component does not hold, so the zeros seen after the first frame must
  // have been written by it.
  material->SetVector("_ScaleOffset", {9, 9, 9, 9});
  auto* mask = g->AddComponent<UIMaskAnimation>();
  app.Step();
  EXPECT_EQ(material->GetVector("_ScaleOffset"), (engine::Vector4{0, 0, 0, 0})) << "the initial value is written too";
  mask->ScaleOffset = {1, 2, 3, 4};
  app.Step();
  EXPECT_EQ(material->GetVector("_ScaleOffset"), (engine::Vector4{1, 2, 3, 4}));
  EXPECT_EQ(image->material(), material) << "no copy is made";

  // An object without a graphic has no material to write to; the check is that the frame
  // completes.
  auto* bare = engine::GameObject::Create("NoGraphic")->AddComponent<UIMaskAnimation>();
  bare->ScaleOffset = {1, 1, 1, 1};
  app.Step();  // nothing to drive, nothing fails
}

TEST_F(MaterialLooksTest, GreyAndPurpleIconsReallyDrawSoBesideAPlainOne) {
  engine::Screen::SetResolution(540, 960);
  auto display = engine::Display::CreateOffscreen(540, 960);
  ASSERT_TRUE(display);
  // The renderer belongs to `display`, a local of this test, while the app lives on in the
  // fixture. The pipeline must let go of it before the test returns, which is why it is reset
  // below as soon as the pixels are read.
  engine::RenderPipeline::SetRenderer(&display->renderer());
  engine::Canvas* canvas = engine::test::MakeCanvas();
  const Color orange = Color::FromBytes(240, 140, 40);
  engine::Image* icons[3];
  for (int i = 0; i < 3; ++i)
    icons[i] = engine::test::MakeImage("Icon", canvas->transform(), {-300.0f + 300.0f * i, 0}, {200, 200}, orange);
  app.Step();
  // The looks are added after a first frame has been drawn plain, so the second frame must pick up
  // the changed materials.
  icons[1]->gameObject()->AddComponent<GraphicHSV>()->SetGray(true);
  icons[2]->gameObject()->AddComponent<GraphicHSV>()->SetPurple(true);
  app.Step();

  const std::filesystem::path shot = std::filesystem::path(PROJECT_BINARY_DIR) / "test-output" / "grey-purple-icons.png";
  // The folder is created first, as a fresh build tree may not have it yet.
  std::filesystem::create_directories(shot.parent_path());
  EXPECT_TRUE(display->SavePng(shot));
  Color seen[3];
  for (int i = 0; i < 3; ++i) {
    engine::Rect r = engine::test::ScreenRect(engine::test::Rt(icons[i]->gameObject()));
    // Screen rectangles count upwards from the bottom and pixel rows downwards from the top, so
    // the row is flipped: a centre at y = 480 of 960 is read from row 479.
    seen[i] = display->ReadPixel(static_cast<int>(r.x + r.width / 2),
                                 display->height() - 1 - static_cast<int>(r.y + r.height / 2));
  }
  engine::RenderPipeline::SetRenderer(nullptr);
  EXPECT_NEAR(seen[0].r, orange.r, 0.02f);
  EXPECT_NEAR(seen[0].b, orange.b, 0.02f);
  // The distance between the strongest and weakest channel measures how colourful a pixel is. The
  // orange has (240 - 40) / 255, about 0.78, so the greyed icon must stay below 0.39. It need not
  // reach zero, because the grey preset's own tint is slightly warm.
  const auto spread = [](Color c) { return std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b}); };
  EXPECT_LT(spread(seen[1]), spread(seen[0]) / 2) << "the greyed icon lost most of its colour";
  // Green is the weakest channel of the purple tint (241, 199, 255), so both others must exceed
  // it, whereas the plain orange has more green than blue.
  EXPECT_GT(seen[2].b, seen[2].g) << "the purple icon leans to blue and red";
  EXPECT_GT(seen[2].r, seen[2].g);
}

}  // namespace

namespace {

// Members are made in the order they are declared, so the app exists before the canvas. `source`
// stays empty when the model is shown without a mesh filter.
class CanvasMeshTest : public ::testing::Test {
 protected:
  // A model holding one triangle around the centre, every channel filled, and a canvas element showing it.
  UIRenderer3D* Show(bool withFilter) {
    auto* model = engine::GameObject::Create("Model");
    if (withFilter) {
      auto mesh = std::make_shared<engine::Mesh>();
      mesh->vertices = {{0.5f, -1, 2}, {1, 1, 0}, {-1, 1, 0}};
      mesh->triangles = {0, 1, 2};
      mesh->uv = {{0, 0}, {1, 0}, {0, 1}};
      mesh->normals = {{0, 0, 1}, {0, 0, 1}, {0, 0, 1}};
      mesh->tangents = {{1, 0, 0, 1}, {1, 0, 0, 1}, {1, 0, 0, 1}};
      mesh->colors = {Color(1, 0, 0), Color(1, 0, 0), Color(1, 0, 0)};
      model->AddComponent<engine::MeshFilter>()->sharedMesh = mesh;
      source = mesh;
    }
    auto* g = engine::GameObject::CreateWith<engine::RectTransform>("Mesh", canvas->transform());
    // The element is inactive while its model is assigned, so the component first becomes active
    // with the model in place. The translucent blue is a marker: the tests expect the component to
    // replace it with white.
    g->SetActive(false);
    auto* renderer = g->AddComponent<UIRenderer3D>();
    renderer->model = model;
    renderer->SetColor({0, 0, 1, 0.5f});
    g->SetActive(true);
    return renderer;
  }

  engine::App app;
  engine::Canvas* canvas = engine::test::MakeCanvas();
  std::shared_ptr<engine::Mesh> source;
};

TEST_F(CanvasMeshTest, TheModelsMeshIsCopiedInCanvasUnitsWithEveryOtherChannelKept) {
  UIRenderer3D* renderer = Show(true);
  ASSERT_TRUE(renderer->mesh());
  const engine::Mesh& m = *renderer->mesh();
  // One model unit is 100 canvas units on every axis, depth included: (0.5, -1, 2) becomes (50,
  // -100, 200).
  EXPECT_EQ(m.vertices[0], (engine::Vector3{50, -100, 200}));
  EXPECT_EQ(m.vertices[2], (engine::Vector3{-100, 100, 0}));
  EXPECT_EQ(m.triangles, source->triangles);
  EXPECT_EQ(m.uv, source->uv);
  EXPECT_EQ(m.normals, source->normals);
  EXPECT_EQ(m.tangents, source->tangents);
  EXPECT_EQ(m.colors, source->colors);
  EXPECT_EQ(source->vertices[0], (engine::Vector3{0.5f, -1, 2})) << "the model's own mesh is untouched";
  EXPECT_EQ(renderer->color(), Color::white()) << "the element is drawn opaque white";
}

TEST_F(CanvasMeshTest, WithoutAModelOrItsMeshThereIsNothingToDraw) {
  // Two ways to have no mesh: a model object without a mesh filter here, and a renderer whose
  // model was never set below. The frame stepped at the end shows that drawing copes with both.
  EXPECT_FALSE(Show(false)->mesh());
  auto* g = engine::GameObject::CreateWith<engine::RectTransform>("NoModel", canvas->transform());
  EXPECT_FALSE(g->AddComponent<UIRenderer3D>()->mesh());
  app.Step();
}

TEST_F(CanvasMeshTest, TheMeshIsDrawnOnTheCanvasWithItsVertexColours) {
  engine::Screen::SetResolution(540, 960);
  auto display = engine::Display::CreateOffscreen(540, 960);
  ASSERT_TRUE(display);
  engine::RenderPipeline::SetRenderer(&display->renderer());
  UIRenderer3D* renderer = Show(true);
  app.Step();
  const auto pixel = [&](engine::Vector3 canvasPoint) {
    // An overlay canvas's world space is the screen's.
    engine::Vector3 screen = renderer->transform()->TransformPoint(canvasPoint);
    // Flips the row, as pixel rows are counted from the top.
    return display->ReadPixel(static_cast<int>(screen.x), display->height() - 1 - static_cast<int>(screen.y));
  };
  // On the canvas the triangle has corners (50, -100), (100, 100) and (-100, 100). At height 50 it
  // spans x from -62.5 to 87.5, so (0, 50) is inside; (0, -150) lies below its lowest corner.
  const Color inside = pixel({0, 50, 0});
  const Color outside = pixel({0, -150, 0});
  // Let go of the renderer before `display` is destroyed at the end of the test.
  engine::RenderPipeline::SetRenderer(nullptr);
  // Full red needs both the red vertex colours and the white element colour: multiplied by the
  // blue set in Show, red would come out as 0.
  EXPECT_NEAR(inside.r, 1, 0.02f);
  EXPECT_NEAR(inside.b, 0, 0.02f);
  EXPECT_LT(outside.r, 0.5f);
}

}  // namespace
