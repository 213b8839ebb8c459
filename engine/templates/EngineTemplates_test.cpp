/*
 * Checks the component tables by building real objects from JSON templates and reading the
 * components back. The fixture registers the tables, fills a temporary folder with art and a
 * controller, and collects the logged errors. The tests then cover a full panel, saving and
 * rebuilding, independence of instances, bad input and a controller in motion. Many of them
 * compare the collected errors too, since a field that fails is logged and does not stop the
 * build.
 */
#include "engine/templates/EngineTemplates.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/animation/Animator.h"
#include "engine/animation/ParticleSystem.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/assets/testing/TempFolder.h"
#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Screen.h"
#include "engine/templates/testing/UiArt.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace engine {
namespace {

using ::testing::Contains;
using ::testing::HasSubstr;

// The members are built before SetUp and destroyed in reverse order, so the App outlives the
// folder and the error list. The listener writes to `errors` through `this`, so TearDown has to
// remove it before the fixture goes.
class EngineTemplatesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterEngineTemplates();
    RegisterEngineTemplates();  // idempotent
    // Puts the sprites, sheets and textures that the shared UI template names into this test's own
    // folder.
    testing::WriteUiArt(folder.path());
    Screen::SetResolution(1080, 1920);
    // Both states have a clip of 0.5 seconds; the timing checks of the last test rest on that
    // length.
    folder.Write("Windows2.controller", R"({"name": "Windows2", "states": [{"name": "Open", "clip": {"length": 0.5}},
        {"name": "Close", "clip": {"length": 0.5}}]})");
    Resources::AddSearchFolder(folder.path());
    // Some tests cause errors on purpose, so the console is kept quiet and TearDown switches it on
    // again for the tests that follow.
    Log::SetConsoleEnabled(false);
    // Keeps errors alone, so warnings and notes do not upset the counts. The text arrives as a
    // view and is copied into a string, to be read after the call.
    listener_ = Log::AddListener([this](LogLevel level, std::string_view text) {
      if (level == LogLevel::Error) errors.emplace_back(text);
    });
  }
  void TearDown() override {
    Log::RemoveListener(listener_);
    Log::SetConsoleEnabled(true);
  }
  // Parses the shared file under the name UIEverything. Each call makes a new template object.
  std::shared_ptr<GameObjectTemplate> Everything() {
    auto t = GameObjectTemplate::Parse("UIEverything", engine::testing::TempFolder::Read(testing::UiTemplateFile()));
    EXPECT_TRUE(t);
    return t;
  }
  // Uses EXPECT because gtest's ASSERT macros need a function that returns void. A missing path is
  // reported with its text, and null is returned.
  static GameObject* At(GameObject* root, const char* path) {
    Transform* t = root->transform()->Find(path);
    EXPECT_TRUE(t) << path;
    return t ? t->gameObject() : nullptr;
  }

  App app;
  engine::testing::TempFolder folder;
  std::vector<std::string> errors;
  int listener_ = 0;
};

// One panel holds nearly all the kinds of field: plain values, enums, references, assets and the
// custom readers.
TEST_F(EngineTemplatesTest, EveryComponentOfAPanelReadsItsFieldsReferencesAndAssets) {
  GameObject* root = Everything()->Instantiate();
  ASSERT_TRUE(root);
  // Comes first because a field that could not be read anywhere in the panel shows up here, with
  // its message, before the single checks.
  EXPECT_THAT(errors, ::testing::IsEmpty());
  EXPECT_EQ(root->GetComponent<Canvas>()->sortingOrder(), 3);
  EXPECT_EQ(root->GetComponent<CanvasScaler>()->uiScaleMode(), CanvasScaler::ScaleMode::ScaleWithScreenSize);
  auto* animator = root->GetComponent<Animator>();
  ASSERT_TRUE(animator->runtimeAnimatorController());
  EXPECT_EQ(animator->runtimeAnimatorController()->name(), "Windows2");
  EXPECT_EQ(animator->updateMode(), Animator::UpdateMode::UnscaledTime);
  EXPECT_EQ(At(root, "Icon")->transformAs<RectTransform>()->anchoredPosition(), Vector2(-300, 600));
  EXPECT_EQ(At(root, "Background")->transformAs<RectTransform>()->anchorMax(), Vector2(1, 1));

  auto* icon = At(root, "Icon")->GetComponent<Image>();
  ASSERT_TRUE(icon->sprite());
  // The pixel's colour shows that the sprite has the right picture behind it, not merely that some
  // sprite was found.
  EXPECT_EQ(icon->sprite()->texture()->GetPixel(0, 0), Color(0, 1, 0));
  auto* gem = At(root, "Gem")->GetComponent<Image>();
  ASSERT_TRUE(gem->sprite());
  EXPECT_EQ(gem->sprite()->name(), "sapphire");
  EXPECT_EQ(gem->type(), Image::Type::Filled);
  EXPECT_TRUE(At(root, "Photo")->GetComponent<RawImage>()->texture());
  auto* label = At(root, "Label")->GetComponent<Text>();
  EXPECT_TRUE(label->spriteSheet()->Find("ruby"));
  EXPECT_EQ(label->alignment(), TextAnchor::MiddleCenter);

  auto* ok = At(root, "OkBtn")->GetComponent<Button>();
  // A reference may point at the object that holds the component itself.
  EXPECT_EQ(ok->targetGraphic(), At(root, "OkBtn")->GetComponent<Image>());
  // Together with the next check this shows that a colour block is merged: the duration comes from
  // the template and the normal colour stays at its default.
  EXPECT_EQ(ok->colors().fadeDuration, 0.0f);
  EXPECT_EQ(ok->colors().normalColor, Color::white()) << "colours not named keep their defaults";
  EXPECT_TRUE(ok->spriteState().pressedSprite);
  auto* toggle = At(root, "Sound")->GetComponent<Toggle>();
  EXPECT_EQ(toggle->group(), At(root, "Tabs")->GetComponent<ToggleGroup>());
  EXPECT_EQ(toggle->graphic(), At(root, "Sound/Check")->GetComponent<Image>());
  auto* slider = At(root, "Volume")->GetComponent<Slider>();
  // References are compared as pointers, so the part has to be the very object in this tree and
  // not an equal one.
  EXPECT_EQ(slider->fillRect(), At(root, "Volume/Fill")->transform());
  EXPECT_EQ(slider->value(), 4.0f);
  EXPECT_EQ(slider->maxValue(), 10.0f);
  auto* scroll = At(root, "List")->GetComponent<ScrollRect>();
  EXPECT_EQ(scroll->content(), At(root, "List/Viewport/Content")->transform());
  EXPECT_EQ(scroll->verticalScrollbar(), At(root, "List/Bar")->GetComponent<Scrollbar>());
  EXPECT_EQ(scroll->movementType(), ScrollRect::MovementType::Clamped);
  // Top is the third number of the padding array, so this would catch a mixed-up order.
  EXPECT_EQ(At(root, "List/Viewport/Content")->GetComponent<VerticalLayoutGroup>()->padding().top, 5);
  EXPECT_EQ(At(root, "Grid")->GetComponent<GridLayoutGroup>()->constraintCount(), 3);
  EXPECT_EQ(At(root, "Name")->GetComponent<InputField>()->characterLimit(), 12);
  auto* choice = At(root, "Choice")->GetComponent<Dropdown>();
  // ASSERT guards the next check, which expects index 1, the second and last option.
  ASSERT_EQ(choice->options().size(), 2u);
  EXPECT_EQ(choice->value(), 1);
  EXPECT_FALSE(At(root, "Fx")->GetComponent<ParticleSystem>()->main.loop);
  EXPECT_EQ(At(root, "Fx")->GetComponent<ParticleSystem>()->main.stopAction, ParticleSystem::StopAction::Disable);
  EXPECT_EQ(At(root, "Hit")->GetComponent<CircleCollider2D>()->radius(), 30.0f);
  // "Hit" carries two colliders, and each takes its own fields.
  EXPECT_EQ(At(root, "Hit")->GetComponent<PolygonCollider2D>()->points().size(), 3u);
}

// Two graphics on one object: the first names a material that exists, the second one that does
// not, so the failure is seen to stay with its own component.
TEST_F(EngineTemplatesTest, AGraphicsMaterialIsNamedByPathAndSavedBackByIt) {
  // Written after the folder was added to the search path; the name in the template leaves out the
  // .mat ending.
  folder.Write("Materials/Gray.mat", R"({"shader": "UI/Gray"})");
  auto t = GameObjectTemplate::Parse("Greyed", R"({"name": "Icon", "transform": {"type": "RectTransform"},
      "components": [{"type": "Image", "fields": {"material": "Materials/Gray"}},
                     {"type": "Text", "fields": {"material": "Materials/Nowhere"}}]})");
  ASSERT_TRUE(t);
  GameObject* root = t->Instantiate();
  ASSERT_TRUE(root);
  auto* image = root->GetComponent<Image>();
  ASSERT_TRUE(image->material());
  EXPECT_EQ(image->material()->shader()->name(), "UI/Gray");
  EXPECT_FALSE(root->GetComponent<Text>()->material()) << "a missing material leaves the graphic without one";
  EXPECT_THAT(errors, Contains(HasSubstr("Materials/Nowhere")));
  // Index 0 is the Image, as components are saved in the order the template lists them.
  EXPECT_EQ(Templates::Save(*root)["components"][0]["fields"]["material"], "Materials/Gray");
}

// Saves a built panel, builds a copy from that JSON and saves again; a getter that did not match
// its setter would make the two texts differ.
TEST_F(EngineTemplatesTest, ASavedPanelBuildsBackTheSameTemplate) {
  GameObject* root = Everything()->Instantiate();
  ASSERT_TRUE(root);
  // Adds a camera by code, so that Camera's fields go through the round trip as well.
  GameObject* cam = GameObject::Create("Cam", root->transform());
  auto* camera = cam->AddComponent<Camera>();
  camera->SetOrthographicSize(600);
  camera->SetClearFlags(CameraClearFlags::SolidColor);
  json::Json saved = Templates::Save(*root);
  // The indexes follow the order of the panel's components and children, so a change to the
  // template file's order has to be followed here.
  EXPECT_EQ(saved["components"][4]["fields"]["controller"], "Windows2");
  EXPECT_EQ(saved["children"][1]["components"][0]["fields"]["sprite"], "Art/coin");
  EXPECT_EQ(saved["children"][2]["components"][0]["fields"]["sprite"], "Art/icons/sapphire");
  // Goes through dump and Parse, so the copy is built from text, just as from a file.
  GameObject* copy = GameObjectTemplate::Parse("Saved", saved.dump())->Instantiate();
  ASSERT_TRUE(copy);
  json::Json again = Templates::Save(*copy);
  // The root's name is made equal first, so the comparison is about everything else.
  again["name"] = saved["name"];
  EXPECT_EQ(again.dump(), saved.dump());
  EXPECT_THAT(errors, ::testing::IsEmpty());
}

// Both trees are built before the first is changed; anything they shared would then show up in the
// second.
TEST_F(EngineTemplatesTest, TwoInstancesOfOneTemplateAreIndependentTrees) {
  auto t = Everything();
  GameObject* a = t->Instantiate();
  GameObject* b = t->Instantiate();
  ASSERT_TRUE(a && b);
  auto* sliderA = At(a, "Volume")->GetComponent<Slider>();
  auto* sliderB = At(b, "Volume")->GetComponent<Slider>();
  EXPECT_EQ(sliderB->fillRect(), At(b, "Volume/Fill")->transform()) << "references point into their own tree";
  sliderA->SetValue(9);
  At(a, "Label")->GetComponent<Text>()->SetText("changed");
  At(a, "OkBtn")->SetActive(false);
  EXPECT_EQ(sliderB->value(), 4.0f);
  EXPECT_EQ(At(b, "Label")->GetComponent<Text>()->text(), "Pay <sprite name=ruby>");
  EXPECT_TRUE(At(b, "OkBtn")->activeSelf());
  // Destroying the first tree must leave the references inside the second working.
  Object::DestroyImmediate(a);
  EXPECT_EQ(At(b, "Sound")->GetComponent<Toggle>()->group(), At(b, "Tabs")->GetComponent<ToggleGroup>());
}

// Each bad entry sits beside good ones, so the test can show both the message and that the rest
// still applies. "color" has two numbers, and "targetGraphic" names an object without a graphic.
TEST_F(EngineTemplatesTest, BadFieldsTypesAndReferencesAreLoggedWithTemplateAndPathAndTheRestBuilds) {
  auto t = GameObjectTemplate::Parse("UIBroken", R"({
    "name": "Root", "transform": {"type": "RectTransform", "sizeDelta": "wide", "pivot": [0, 1]},
    "components": [{"type": "Animator", "fields": {"controller": "NoSuchController", "speed": 2}}],
    "children": [
      {"name": "Pic", "transform": {"type": "RectTransform"},
       "components": [{"type": "Image", "fields": {"sprite": "Art/missing", "fillAmount": 0.5, "sparkle": true,
                                                   "type": "Wavy", "color": [1, 0]}},
                      {"type": "Hologram"}]},
      {"name": "Bar", "transform": {"type": "RectTransform"},
       "components": [{"type": "Slider", "fields": {"fillRect": "Nowhere", "handleRect": "Pic",
                                                    "targetGraphic": "Bar", "value": 0.5}}]},
      {"name": "Odd", "transform": {"type": "CurvedTransform", "localPosition": [1, 2, 0]}}
    ]})");
  ASSERT_TRUE(t);
  GameObject* root = t->Instantiate();
  ASSERT_TRUE(root);
  auto has = [&](const std::string& text) { EXPECT_THAT(errors, Contains(HasSubstr(text))); };
  // The path is empty for the root object, hence the empty quotes.
  has("Template 'UIBroken': RectTransform on '': field 'sizeDelta': expected an array of 2 numbers");
  has("Template 'UIBroken': Animator on '': field 'controller': no animator controller named 'NoSuchController'");
  has("Template 'UIBroken': Image on 'Pic': field 'sprite': no sprite named 'Art/missing'");
  has("Template 'UIBroken': Image on 'Pic': unknown field 'sparkle'");
  has("Template 'UIBroken': Image on 'Pic': field 'type': unknown value 'Wavy'");
  has("Template 'UIBroken': Image on 'Pic': field 'color'");
  has("Template 'UIBroken': unknown component type 'Hologram' on 'Pic'");
  has("Template 'UIBroken': no object at 'Nowhere'");
  has("Template 'UIBroken': Slider on 'Bar': field 'targetGraphic': the object at 'Bar' has no Graphic");
  has("Template 'UIBroken': unknown transform type 'CurvedTransform' on 'Odd'");
  // Ten messages are expected above and ten must be there, so no good field was reported and none
  // was reported twice.
  EXPECT_EQ(errors.size(), 10u);

  auto* rt = root->transformAs<RectTransform>();
  EXPECT_EQ(rt->pivot(), Vector2(0, 1)) << "good fields beside a bad one apply";
  EXPECT_EQ(root->GetComponent<Animator>()->speed(), 2.0f);
  EXPECT_FALSE(root->GetComponent<Animator>()->runtimeAnimatorController());
  auto* pic = root->transform()->Find("Pic")->gameObject()->GetComponent<Image>();
  EXPECT_FALSE(pic->sprite()) << "a missing sprite leaves the image empty";
  EXPECT_EQ(pic->fillAmount(), 0.5f);
  EXPECT_EQ(pic->type(), Image::Type::Simple) << "a bad field keeps its default";
  EXPECT_EQ(pic->color(), Color::white());
  auto* slider = root->transform()->Find("Bar")->gameObject()->GetComponent<Slider>();
  EXPECT_FALSE(slider->fillRect());
  // The good reference beside two bad ones still resolves.
  EXPECT_EQ(slider->handleRect(), root->transform()->Find("Pic"));
  EXPECT_FALSE(slider->targetGraphic());
  EXPECT_EQ(root->transform()->Find("Odd")->localPosition(), Vector3(1, 2, 0)) << "a plain transform stands in";
}

// Leads from a controller's name in a template to states that really run in time.
TEST_F(EngineTemplatesTest, TheWindowsControllerByNameDrivesTheOpenAndCloseStates) {
  auto t = GameObjectTemplate::Parse("Panel", R"({"name": "Panel", "components": [{"type": "Animator",
      "fields": {"controller": "Windows2"}}]})");
  GameObject* panel = t->Instantiate();
  auto* animator = panel->GetComponent<Animator>();
  animator->Play("Open");
  // A quarter second of a half-second clip is 0.25 / 0.5 = 0.5. The tolerance of 0.05 allows for
  // time moving in whole frames.
  app.RunFor(0.25f);
  EXPECT_TRUE(animator->IsInState("Open"));
  EXPECT_NEAR(animator->normalizedTime(), 0.5f, 0.05f);
  EXPECT_FLOAT_EQ(animator->currentStateLength(), 0.5f);
  animator->Play("Close");
  // Runs the full length of the second clip. The state stays "Close" at the end, as the controller
  // file names no state to follow it.
  app.RunFor(0.5f);
  EXPECT_TRUE(animator->IsInState("Close"));
  EXPECT_GE(animator->normalizedTime(), 1.0f);
}

}  // namespace
}  // namespace engine
