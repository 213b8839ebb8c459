// The packed content as the panel framework reads it: the authored controllers driven through their states with
// their clip times, the time label rolled by its panel's clip events, the widgets' template fields saved and
// read back, path moves, and the tuning assets read as the game's own records.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

#include "engine/animation/Animator.h"
#include "engine/assets/ControllerAsset.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/assets/TuningAsset.h"
#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/json/JsonRecord.h"
#include "engine/render/Material.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/foundation/LogCapture.h"
#include "game/panels/AnimationComponents.h"
#include "game/panels/MaterialLooks.h"
#include "game/panels/PanelContentTypes.h"
#include "game/panels/ScrollWidgets.h"
#include "game/panels/SpritesManager.h"
#include "game/panels/TuningData.h"
#include "game/panels/TweenPathItem.h"
#include "game/panels/testing/BuiltContent.h"

namespace {

using engine::Vector3;

// Gives each test a running app with the content types registered and the built content added; a
// test then loads assets by name as the game does.
class PackedContent : public ::testing::Test {
 protected:
  void SetUp() override {
    // Types are registered before the content is added, so that components and records named in it
    // can be resolved when a test loads them.
    RegisterPanelContentTypes();
    ASSERT_TRUE(AddBuiltContent());
  }
  // Does not return null: a controller that fails to load is recorded as a failure, and the
  // animator comes back without one, so the caller's own checks fail too instead of crashing.
  engine::Animator* AnimatorWith(const char* controller) {
    auto asset = engine::Resources::Load<engine::ControllerAsset>(controller);
    EXPECT_TRUE(asset) << controller;
    auto* animator = engine::GameObject::Create(controller)->AddComponent<engine::Animator>();
    if (asset) animator->SetController(asset->controller());
    return animator;
  }

  engine::App app;
};

// One step of a controller's walk: optionally play a state, let `seconds` pass, then expect a state.
struct ControllerStep {
  // Left empty, the step only lets time pass, which is how a walk checks that one state leads into
  // the next by itself.
  std::optional<const char*> play;
  float seconds;
  const char* expected;
};

// The steps share one animator and run on from each other, so a step's time counts from where the
// step before it stopped.
struct ControllerWalk {
  const char* controller;
  std::vector<ControllerStep> steps;
};

// Each timed state is checked just before and just after its clip ends; a looping or final state holds.
const ControllerWalk kWalks[] = {
    {"UIPiece",
     {{{}, 0.1f, "Idle"},
      {"effects_building_appear", 0.45f, "effects_building_appear"}, {{}, 0.1f, "Idle"},
      {"effects_building_upgrade", 0.45f, "effects_building_upgrade"}, {{}, 0.1f, "Idle"},
      {"effects_building_click1", 0.25f, "effects_building_click1"}, {{}, 0.1f, "Idle"},
      {"effects_building_click2", 0.25f, "effects_building_click2"}, {{}, 0.1f, "Idle"},
      {"effects_building_click3", 0.25f, "effects_building_click3"}, {{}, 0.1f, "Idle"},
      {"effects_building_click4", 0.15f, "effects_building_click4"}, {{}, 0.1f, "Idle"},
      {"effects_building_harvesttips1", 3.0f, "effects_building_harvesttips1"},
      {"Empty", 1.0f, "Empty"},
      {"effects_building_clear", 1.0f, "effects_building_clear"}}},
    {"char_worker1",
     {{{}, 0.25f, "char_worker1_in"}, {{}, 0.1f, "char_worker1_work"}, {{}, 5.0f, "char_worker1_work"},
      {"char_worker1_out", 1.0f, "char_worker1_out"}}},
    {"TimeOutPanel", {{{}, 0.45f, "Show"}, {{}, 0.1f, "Counting"}, {{}, 3.0f, "Counting"}}},
    {"UIDialog", {{"Open", 0.05f, "Open"}}},
};

// The pictures the code asks for by name (content/art/CodeSprites.json: the board's progress bars, the work
// bubbles, the codex's cards and tabs) are in the built art, so the panels that show them log no missing picture.
TEST_F(PackedContent, ThePicturesTheCodeAsksForByNameAreInTheBuiltArt) {
  SpritesManager* sprites = SpritesManager::Instance();
  sprites->Init();
  std::ifstream file(PROJECT_SOURCE_DIR "/content/art/CodeSprites.json");
  const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  const engine::json::Json names = engine::json::ParseTree(text);
  // A file that could not be opened yields empty text; stopping here keeps the loops below from
  // passing over nothing.
  ASSERT_TRUE(names.is_object());
  // The loop over the list can only check names that are in it, so a few names are required
  // outright to notice entries dropped from the list.
  for (const char* name : {"img_map_progress_green_left", "img_progress_green", "img_map_bubble_medium",
                           "box_collection_basebox", "img_tag_checked"})
    EXPECT_TRUE(names.contains(name)) << name << " is asked for by the code";
  // Capturing starts after Init, so only warnings from the lookups themselves count.
  LogCapture log(engine::LogLevel::Warning);
  for (const auto& [name, asker] : names.items()) EXPECT_NE(sprites->GetSpriteById(name), nullptr) << name;
  EXPECT_THAT(log.Lines(), ::testing::IsEmpty());
}

// For example, UIPiece is still in effects_building_appear after 0.45 s and back in Idle 0.1 s
// later, which places the clip's end between 0.45 s and 0.55 s.
TEST_F(PackedContent, TheAuthoredControllersRunTheirStatesForTheirClipTimes) {
  for (const ControllerWalk& walk : kWalks) {
    SCOPED_TRACE(walk.controller);
    engine::Animator* animator = AnimatorWith(walk.controller);
    // One frame lets the controller enter its first state, which the walks that begin without a
    // Play rely on. The elapsed time in the messages does not include it.
    app.Step();
    float elapsed = 0;
    for (const ControllerStep& step : walk.steps) {
      if (step.play) animator->Play(*step.play);
      app.RunFor(step.seconds);
      elapsed += step.seconds;
      EXPECT_TRUE(animator->IsInState(step.expected))
          << "at " << elapsed << " s expected " << step.expected << ", in " << animator->currentStateName();
    }
  }
  // A fresh animator, because the walk left its own one at the end of its steps. The length is
  // read straight after Play, without a frame in between.
  auto* piece = AnimatorWith("UIPiece");
  piece->Play("effects_building_clear");
  EXPECT_FLOAT_EQ(piece->currentStateLength(), 0.4f) << "the shovel's callback waits as long";
  auto* worker = AnimatorWith("char_worker1");
  worker->Play("char_worker1_out");
  EXPECT_FLOAT_EQ(worker->currentStateLength(), 0.3f) << "the figure is pooled that long after";
}

// Covers what the walks leave out: the window controller, the grey materials, and the tuning
// assets read as typed records.
TEST_F(PackedContent, TheAuthoredControllersAndTuningAssetsResolveByName) {
  auto windows = engine::Resources::Load<engine::ControllerAsset>("Windows2");
  ASSERT_TRUE(windows);
  engine::GameObject* g = engine::GameObject::Create("Panel");
  auto* animator = g->AddComponent<engine::Animator>();
  animator->SetController(windows->controller());
  animator->Play("Open");
  EXPECT_FLOAT_EQ(animator->currentStateLength(), 0.5f);
  // 0.4 s is inside the 0.5 s clip and the further 0.2 s goes past its end, so both sides of the
  // change to Opened are checked.
  app.RunFor(0.4f);
  EXPECT_TRUE(animator->IsInState("Open"));
  app.RunFor(0.2f);
  EXPECT_TRUE(animator->IsInState("Opened")) << "the open animation ends after 0.5 s";
  animator->Play("Close");
  EXPECT_FLOAT_EQ(animator->currentStateLength(), 0.5f);
  app.RunFor(0.6f);
  EXPECT_TRUE(animator->IsInState("Close")) << "a closed panel stays closed";
  // 0.6 s have passed in a 0.5 s clip, so the clip has ended and the state is being held, not
  // still playing.
  EXPECT_GE(animator->normalizedTime(), 1.0f);

  for (const char* name : {"UIDialog", "RandomIdle", "TimeOutPanel", "UIPiece", "char_worker1"})
    EXPECT_TRUE(engine::Resources::Load<engine::ControllerAsset>(name)) << name;
  auto dialog = engine::Resources::Load<engine::ControllerAsset>("UIDialog")->controller();
  EXPECT_TRUE(dialog->FindState("Open") && dialog->FindState("Close"));
  for (const char* name : {"Materials/Gray", "Materials/GrayBuilding", "Materials/GrayCastle"}) {
    auto grey = engine::Resources::Load<engine::Material>(name);
    ASSERT_TRUE(grey) << name;
    EXPECT_EQ(grey->GetFloat("_Saturation"), 0.0f) << name << " greys what it draws";
  }
  // Both assets are read as the same record type; As gives null when an asset holds another one,
  // so this checks the type as well as the name.
  for (const char* name : {"MaterialData", "CoinsData"}) {
    auto asset = engine::Resources::Load<engine::TuningAsset>(name);
    ASSERT_TRUE(asset && asset->As<MaterialScriptableObject>()) << name;
  }
  auto land = engine::Resources::Load<engine::TuningAsset>("LandData");
  ASSERT_TRUE(land && land->As<SpawnManagerScriptableObject>());
  const auto* material = engine::Resources::Load<engine::TuningAsset>("MaterialData")->As<MaterialScriptableObject>();
  EXPECT_EQ(material->animCurve.length(), 2);
  EXPECT_FLOAT_EQ(material->animCurve.Evaluate(1), 1.0f);
  const auto* jumps = engine::Resources::Load<engine::TuningAsset>("AnimationData")->As<AnimationScriptableObject>();
  ASSERT_TRUE(jumps);
  EXPECT_FLOAT_EQ(jumps->UIAnitionRate, 0.82f);
  for (const auto* offsets : {&jumps->manaOffsetVec3, &jumps->energeOffsetVec3, &jumps->coinOffsetVec3,
                              &jumps->ExpOffsetVec3, &jumps->DiamonOffsetVec3})
    EXPECT_FALSE(offsets->empty()) << "each offset list holds at least one entry";
  // Sampled halfway, because a curve that was not read would give no height there, while zero at
  // its ends could be correct.
  EXPECT_GT(jumps->JumpToTargetAniCurve.Evaluate(0.5f), 0.0f);
}

TEST_F(PackedContent, TheTimeOutPanelsClipSetsItsLabelThenRollsItDownToZero) {
  auto prefab = engine::Resources::Load<engine::GameObjectTemplate>("Prefabs/UI/UITimeOut");
  ASSERT_TRUE(prefab);
  // Capturing begins after the load, so the lines checked below come from making the panel.
  LogCapture errors(engine::LogLevel::Error);
  engine::GameObject* panel = prefab->Instantiate();
  ASSERT_TRUE(panel);
  EXPECT_TRUE(errors.Lines().empty()) << ::testing::PrintToString(errors.Lines());
  auto* timeOut = panel->GetComponent<TimeOutAnimationEvent>();
  ASSERT_TRUE(timeOut);
  // Checked before any frame has run: the label must already be there when the clip's first event
  // arrives.
  ASSERT_TRUE(timeOut->text) << "the label is found when the component is made";
  EXPECT_FALSE(timeOut->hasTimerMap()) << "a panel part keeps no timers of its own";
  EXPECT_EQ(timeOut->text, panel->transform()->Find("Center/ContentBox/Step2/TimeBar/Text4")
                               ->gameObject()->GetComponent<engine::Text>());

  app.Step();
  EXPECT_EQ(timeOut->text->text(), "05:00") << "the clip's first event";
  std::vector<std::string> shown;
  // 60 * 2.5 is 150 frames. Only changes of the text are stored, so the list holds each shown
  // value once per run of equal frames.
  for (int frame = 0; frame < 60 * (0.5 + 1.75 + 0.25); ++frame) {
    app.Step();
    if (shown.empty() || shown.back() != timeOut->text->text()) shown.push_back(timeOut->text->text());
  }
  // A start and an end alone would be two entries; a third shows that the label rolls through
  // values between them.
  ASSERT_GE(shown.size(), 3u) << ::testing::PrintToString(shown);
  EXPECT_EQ(shown.back(), "00:00") << "the roll ends exactly at zero";
  // Reading the list backwards must give rising order. Comparing text works because the times are
  // zero-padded to one width: "04:59" sorts before "05:00".
  EXPECT_TRUE(std::is_sorted(shown.rbegin(), shown.rend())) << "only ever counting down: "
                                                            << ::testing::PrintToString(shown);
}

TEST_F(PackedContent, ATimeOutPartWithoutItsLabelReportsTheMissingChildAndItsEventsDoNothing) {
  auto* g = engine::GameObject::CreateWith<engine::RectTransform>("Bare");
  LogCapture errors(engine::LogLevel::Exception);
  // Adding the component is what triggers the lookup, so the capture has to exist before this
  // line. Exactly one report is expected.
  auto* timeOut = g->AddComponent<TimeOutAnimationEvent>();
  EXPECT_THAT(errors.Lines(), ::testing::ElementsAre(::testing::HasSubstr("Center/ContentBox/Step2/TimeBar/Text4")))
      << "the failed lookup is reported";
  EXPECT_EQ(timeOut->text, nullptr);
  // With no label, both clip events must return quietly; the time run afterwards would bring out a
  // roll that had been started anyway.
  timeOut->TimeOutAnimationStart();
  timeOut->TimeOutAnimationEnd();
  app.RunFor(2);
}

TEST_F(PackedContent, WidgetFieldsReadFromATemplateAndSaveToTheSameForm) {
  // The fields cover plain values, vectors, a curve, an asset by name and references by path.
  // Strip refers to Outer, its own ancestor, so references are tested upwards as well as down to
  // children.
  auto original = engine::GameObjectTemplate::Parse("Widgets", R"({
    "name": "Root", "transform": {"type": "RectTransform"},
    "components": [
      {"type": "Image"},
      {"type": "GraphicHSV", "fields": {"purple": true}},
      {"type": "UIMaskAnimation", "fields": {"ScaleOffset": [1, 2, 0.5, 0.25]}},
      {"type": "TweenPathItem", "fields": {"tweenTimer": 0.7, "waypoints": [[0, 0, 0], [1, 2, 0]],
        "curve": {"keys": [{"time": 0, "value": 0}, {"time": 1, "value": 1}]}}}
    ],
    "children": [
      {"name": "Outer", "transform": {"type": "RectTransform"},
       "components": [{"type": "CustomScrollRect", "fields": {"vertical": true, "horizontal": false,
                                                              "content": "Outer/List", "elasticity": 0.2}},
                      {"type": "VerticalScrollControl", "fields": {
                        "mScrollRect": "Outer", "viewPort": "Outer", "itemsParent": "Outer/List",
                        "verticalItemHeight": 120, "VerticalItemSpacing": 8, "addVisibleListener": true}}],
       "children": [
         {"name": "List", "transform": {"type": "RectTransform"}},
         {"name": "Strip", "transform": {"type": "RectTransform"},
          "components": [{"type": "CustomScrollRect", "fields": {"horizontal": true, "vertical": false,
                                                                 "m_Parent": "Outer"}},
                         {"type": "UIScrollViewLayers", "fields": {"isHorizontal": true,
                                                                   "anotherScrollRect": "Outer"}}]}]},
      {"name": "Icon", "transform": {"type": "RectTransform"},
       "components": [{"type": "Image"},
                      {"type": "UIMaterialEffect", "fields": {"grayMaterial": "Materials/Gray", "Gray": true}}]}
    ]})");
  ASSERT_TRUE(original);
  LogCapture errors(engine::LogLevel::Error);
  engine::GameObject* root = original->Instantiate();
  ASSERT_TRUE(root);
  EXPECT_TRUE(errors.Lines().empty()) << ::testing::PrintToString(errors.Lines());
  // The path is not checked, so it must name an existing child of the given root.
  auto at = [](engine::GameObject* r, const char* path) { return r->transform()->Find(path)->gameObject(); };

  EXPECT_TRUE(root->GetComponent<GraphicHSV>()->purple());
  EXPECT_EQ(root->GetComponent<UIMaskAnimation>()->ScaleOffset, (engine::Vector4{1, 2, 0.5f, 0.25f}));
  auto* path = root->GetComponent<TweenPathItem>();
  EXPECT_FLOAT_EQ(path->tweenTimer, 0.7f);
  EXPECT_EQ(path->waypoints, (std::vector<Vector3>{{0, 0, 0}, {1, 2, 0}}));
  EXPECT_FLOAT_EQ(path->curve.Evaluate(1), 1.0f);
  auto* outer = at(root, "Outer")->GetComponent<CustomScrollRect>();
  EXPECT_FLOAT_EQ(outer->elasticity(), 0.2f) << "the engine's own scroll fields";
  EXPECT_EQ(outer->content(), at(root, "Outer/List")->transform());
  auto* strip = at(root, "Outer/Strip")->GetComponent<CustomScrollRect>();
  // The reference is written as a path to an object but arrives as the CustomScrollRect on it,
  // matching the field's type.
  EXPECT_EQ(strip->m_Parent, outer);
  EXPECT_EQ(at(root, "Outer/Strip")->GetComponent<UIScrollViewLayers>()->anotherScrollRect, outer);
  auto* rows = at(root, "Outer")->GetComponent<VerticalScrollControl>();
  EXPECT_EQ(rows->itemsParent, at(root, "Outer/List")->transform());
  EXPECT_FLOAT_EQ(rows->VerticalItemSpacing, 8);
  auto* look = at(root, "Icon")->GetComponent<UIMaterialEffect>();
  EXPECT_TRUE(look->Gray());
  // Setting Gray from the template must also act on the picture, not just store the flag. The same
  // material object is expected, not an equal copy.
  EXPECT_EQ(at(root, "Icon")->GetComponent<engine::Image>()->material(), engine::Resources::Load<engine::Material>("Materials/Gray"));

  // The colour look's own material is made at run time and named by no content, and copies are renamed: both
  // stay out of the comparison.
  const auto content = [](engine::GameObject& r) {
    engine::json::Json j = engine::Templates::Save(r);
    j.erase("name");
    // Index 0 is the root's Image, so that component has to stay first in the template above.
    j["components"][0]["fields"].erase("material");
    return j;
  };
  // Saved from the live objects, not from the text above, so values filled in by default are part
  // of the comparison too.
  const engine::json::Json saved = content(*root);
  auto again = engine::GameObjectTemplate::Parse("Widgets again", saved.dump());
  ASSERT_TRUE(again);
  engine::GameObject* copy = again->Instantiate();
  ASSERT_TRUE(copy);
  EXPECT_TRUE(errors.Lines().empty()) << ::testing::PrintToString(errors.Lines());
  EXPECT_EQ(content(*copy), saved) << "what is saved reads back to the same form";
  // Equal saved text cannot show which object a pointer leads to, so the copy's strip is checked
  // against the copy's own Outer, not the first root's.
  EXPECT_EQ(at(copy, "Outer/Strip")->GetComponent<CustomScrollRect>()->m_Parent,
            at(copy, "Outer")->GetComponent<CustomScrollRect>())
      << "references point inside the copy";
}

// Moves along a path authored once; each case from the authored shape, the item's place and the canvas scale.
struct PathCase {
  const char* name;
  std::vector<Vector3> authored;
  Vector3 at;
  float canvasScale;
  // Each point is at + (authored point - first authored point) * canvasScale. For Curve the second
  // point is 10 + 1 * 0.5 = 10.5 and 10 + 2 * 0.5 = 11.
  std::vector<Vector3> fixed;
  // The test library finds this by name and prints the case's name instead of the raw bytes of the
  // struct.
  friend void PrintTo(const PathCase& c, std::ostream* os) { *os << c.name; }
};

class PathMoves : public ::testing::TestWithParam<PathCase> {
 protected:
  engine::App app;
};

// First checks the path worked out from the item's place, then a move along it, then what is left
// after the item is destroyed.
TEST_P(PathMoves, ThePathKeepsItsShapeScaledFromTheItemAndAMoveReplacesOnlyItsEnds) {
  const PathCase& c = GetParam();
  engine::Use<TweenPathItems>().gameCanvasScale = [s = c.canvasScale] { return s; };
  auto* item = engine::GameObject::Create("Path")->AddComponent<TweenPathItem>();
  // Place, points and scale are all set before the first frame, since the expected path depends on
  // them and is read right after it.
  item->transform()->SetPosition(c.at);
  item->waypoints = c.authored;
  item->tweenTimer = 0.5f;
  app.Step();
  ASSERT_EQ(item->paths().size(), c.fixed.size());
  for (size_t i = 0; i < c.fixed.size(); ++i) {
    EXPECT_NEAR(item->paths()[i].x, c.fixed[i].x, 1e-5f) << i;
    EXPECT_NEAR(item->paths()[i].y, c.fixed[i].y, 1e-5f) << i;
  }
  EXPECT_EQ(engine::Use<TweenPathItems>().Instance.get(), item);

  auto* coin = engine::GameObject::Create("Coin")->transform();
  const Vector3 from{1, 1, 0}, to{-4, 3, 0};
  coin->SetPosition(from);
  int completed = 0;
  item->SetMove(coin, from, to, [&] { ++completed; });
  // With a single point the front is also the back, so the end position is what remains there.
  EXPECT_EQ(item->paths().front(), c.fixed.size() > 1 ? from : to);
  EXPECT_EQ(item->paths().back(), to);
  // Only points between the ends are compared: for Curve that is index 1, still at x = 10.5
  // although both ends have moved. The one-point cases skip the loop.
  for (size_t i = 1; i + 1 < c.fixed.size(); ++i) EXPECT_NEAR(item->paths()[i].x, c.fixed[i].x, 1e-5f) << i;
  // Longer than the tweenTimer of 0.5 s, so the move has finished; the count of 1 also rules out a
  // second callback.
  app.RunFor(0.7f);
  EXPECT_EQ(completed, 1);
  EXPECT_NEAR(coin->position().x, to.x, 1e-4f);
  EXPECT_NEAR(coin->position().y, to.y, 1e-4f);

  engine::Object::DestroyImmediate(item->gameObject());
  // The shared Instance must turn empty by itself, since nothing here clears it.
  EXPECT_FALSE(engine::Use<TweenPathItems>().Instance) << "a destroyed item is not handed out";
}

// OnePoint and Unauthored both come down to the item's own place: the first authored point always
// lands on the item, and an empty path gets that single point. The names become part of the test
// names, so they must be unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Shapes, PathMoves,
    ::testing::Values(PathCase{"Curve", {{0, 0, 0}, {1, 2, 0}, {3, 0, 0}}, {10, 10, 0}, 0.5f,
                               {{10, 10, 0}, {10.5f, 11, 0}, {11.5f, 10, 0}}},
                      PathCase{"OnePoint", {{2, 2, 0}}, {5, 0, 0}, 1.0f, {{5, 0, 0}}},
                      PathCase{"Unauthored", {}, {5, 0, 0}, 1.0f, {{5, 0, 0}}}),
    [](const auto& info) { return info.param.name; });

// A caller may wait on the callback to carry on, so it has to come exactly once even with nothing
// to move. The move is also requested before any frame has run.
TEST(PathMoveTest, AMoveOfNoTransformStillAnswersOnce) {
  engine::App app;
  auto* item = engine::GameObject::Create("Path")->AddComponent<TweenPathItem>();
  item->waypoints = {{0, 0, 0}, {1, 1, 0}};
  int completed = 0;
  item->SetMove(nullptr, {}, {1, 0, 0}, [&] { ++completed; });
  app.RunFor(1);
  EXPECT_EQ(completed, 1);
}

}  // namespace
