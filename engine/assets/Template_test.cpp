/*
 * Checks that JSON object templates turn into live object trees and back, and that bad input is
 * logged or refused instead of half built. Most tests parse a text through the fixture,
 * instantiate it, then look at the resulting objects, the hook calls and the log lines. Probe
 * components write to one global hook list, and a log listener collects everything above Info
 * level for the current fixture. Both records are cleared again inside a test wherever a later
 * check must not be met by an earlier event.
 */
#include "engine/assets/Template.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/MonoBehaviour.h"

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Shared by every Probe in the process, so SetUp empties it before each test. Order matters: tests
// compare the whole list, not just its contents.
std::vector<std::string> hooks;

// Its hooks record the object's name, and Awake also records hp at that moment. A value from the
// JSON in the Awake entry therefore proves that fields were read before the hook ran.
struct Probe : MonoBehaviour {
  int hp = 0;
  std::string label;
  // This declaration is what lets Probe register by name alone: the one-argument RegisterComponent
  // builds its reader and writer from the record.
  JSON_RECORD(Probe, hp, label)
  void Awake() override { hooks.push_back(gameObject()->name() + ".Awake hp=" + std::to_string(hp)); }
  void OnEnable() override { hooks.push_back(gameObject()->name() + ".OnEnable"); }
};

// Holds references to other objects, which JSON stores as template paths. It has no record
// declaration, so SetUp registers it with a reader and writer that translate between paths and
// live objects.
struct Linker : MonoBehaviour {
  Ref<GameObject> target;
  Ref<Probe> probe;
};

class TemplateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    hooks.clear();
    Templates::RegisterComponent<Probe>("Probe");
    Templates::RegisterComponent<Linker>(
        "Linker",
        [](Linker& l, const json::Json& f, const TemplateReader& r) {
          // Both members are fetched with at(), so the templates here that use Linker spell out
          // both, with null for no reference.
          l.target = r.FindObject(f.at("target"));
          l.probe = r.FindComponent<Probe>(f.at("probe"));
        },
        [](const Linker& l, json::Json& f, const TemplateWriter& w) {
          f["target"] = w.PathOf(l.target.get());
          f["probe"] = w.PathOf(l.probe ? l.probe->gameObject() : nullptr);
        });
    Log::SetConsoleEnabled(false);
    // The callback captures this fixture, so TearDown must remove it before the fixture is
    // destroyed.
    listener_ = Log::AddListener([this](LogLevel level, std::string_view text) {
      if (level != LogLevel::Info) logged_.emplace_back(text);
    });
  }
  void TearDown() override {
    Log::RemoveListener(listener_);
    Log::SetConsoleEnabled(true);
  }

  // Uses EXPECT because a fatal ASSERT cannot be used in a function that returns a value. A failed
  // parse is recorded but still returns null to the caller.
  static std::shared_ptr<GameObjectTemplate> Parse(std::string_view text) {
    auto t = GameObjectTemplate::Parse("Test", text);
    EXPECT_TRUE(t);
    return t;
  }

  App app;
  std::vector<std::string> logged_;
  int listener_ = 0;
};

// Covers a root with fields and placement, an inactive child A, and a Probe on C two levels down
// below B, which has no components of its own.
constexpr std::string_view kPanel = R"({
  "name": "Panel", "layer": 5,
  "transform": {"localPosition": [10, 20, 0], "localScale": [2, 2, 1]},
  "components": [{"type": "Probe", "fields": {"hp": 5, "label": "root"}}],
  "children": [
    {"name": "A", "active": false, "components": [{"type": "Probe", "fields": {"hp": 1}}]},
    {"name": "B", "children": [{"name": "C", "components": [{"type": "Probe", "fields": {"hp": 3}}]}]}
  ]})";

TEST_F(TemplateTest, BuildsTheTreeWithFieldsInPlaceBeforeTheHooksRunPreOrder) {
  GameObject* panel = Parse(kPanel)->Instantiate();
  ASSERT_TRUE(panel);
  EXPECT_EQ(panel->name(), "Panel(Clone)");
  EXPECT_EQ(panel->layer(), 5);
  EXPECT_EQ(panel->transform()->localPosition(), Vector3(10, 20, 0));
  EXPECT_EQ(panel->transform()->localScale(), Vector3(2, 2, 1));
  EXPECT_EQ(panel->GetComponent<Probe>()->label, "root");
  ASSERT_EQ(panel->transform()->childCount(), 2);
  GameObject* a = panel->transform()->Find("A")->gameObject();
  EXPECT_FALSE(a->activeSelf());
  EXPECT_TRUE(panel->transform()->Find("B/C"));
  // The walk goes Panel, A, B, C. A is inactive and B has no Probe, so only Panel and C report,
  // each with Awake directly followed by OnEnable.
  EXPECT_THAT(hooks, ElementsAre("Panel(Clone).Awake hp=5", "Panel(Clone).OnEnable", "C.Awake hp=3", "C.OnEnable"));

  hooks.clear();
  a->SetActive(true);
  EXPECT_THAT(hooks, ElementsAre("A.Awake hp=1", "A.OnEnable"));
}

TEST_F(TemplateTest, ATemplateSavedHiddenStaysHiddenUntilShown) {
  auto hidden = Parse(R"({"name": "Tip", "active": false, "components": [{"type": "Probe", "fields": {"hp": 9}}]})");
  GameObject* parent = GameObject::Create("Canvas");
  GameObject* tip = hidden->Instantiate(parent->transform());
  EXPECT_EQ(tip->transform()->parent(), parent->transform());
  EXPECT_FALSE(tip->activeSelf());
  // Running frames shows that the passing of time does not wake a hidden object; only SetActive
  // does.
  app.RunFrames(2);
  EXPECT_TRUE(hooks.empty());
  tip->SetActive(true);
  EXPECT_THAT(hooks, ElementsAre("Tip(Clone).Awake hp=9", "Tip(Clone).OnEnable"));
}

TEST_F(TemplateTest, ReferencesResolveAnywhereInTheTreeAndBadPartsAreLoggedNotFatal) {
  auto t = Parse(R"({
    "name": "Root",
    "components": [
      {"type": "Linker", "fields": {"target": "Later/Deep", "probe": ""}},
      {"type": "NoSuchComponent"},
      {"type": "Probe", "fields": {"hp": "not a number"}}
    ],
    "children": [{"name": "Later", "children": [{"name": "Deep"}]},
                 {"name": "Broken", "components": [{"type": "Linker", "fields": {"target": "Nowhere", "probe": null}}]}]
  })");
  GameObject* root = t->Instantiate();
  ASSERT_TRUE(root);
  auto* linker = root->GetComponent<Linker>();
  ASSERT_TRUE(linker);
  EXPECT_EQ(linker->target.get(), root->transform()->Find("Later/Deep")->gameObject());
  // The empty path names the root, whose Probe is listed after the Linker. The reference resolves
  // only because all components exist before any fields are read. That Probe also stays attached
  // although its hp could not be read.
  EXPECT_EQ(linker->probe.get(), root->GetComponent<Probe>());
  EXPECT_FALSE(root->transform()->Find("Broken")->gameObject()->GetComponent<Linker>()->target);
  EXPECT_THAT(logged_, ::testing::Contains(HasSubstr("unknown component type 'NoSuchComponent'")));
  EXPECT_THAT(logged_, ::testing::Contains(HasSubstr("fields of Probe on ''")));
  EXPECT_THAT(logged_, ::testing::Contains(HasSubstr("no object at 'Nowhere'")));
}

TEST_F(TemplateTest, AReaderThatThrowsAnythingIsLoggedAndTheTreeStillBuilds) {
  struct Thrower : MonoBehaviour {};
  // Throws an int, so a handler for std::exception alone would let it escape Instantiate. The
  // Probe listed after it must still get hp 2.
  Templates::RegisterComponent<Thrower>(
      "Thrower", [](Thrower&, const json::Json&, const TemplateReader&) { throw 1; },
      [](const Thrower&, json::Json&, const TemplateWriter&) {});
  auto t = Parse(R"({"name": "Root", "components": [{"type": "Thrower", "fields": {}}, {"type": "Probe",
                     "fields": {"hp": 2}}]})");
  GameObject* root = t->Instantiate();
  ASSERT_TRUE(root);
  EXPECT_EQ(root->GetComponent<Probe>()->hp, 2);
  EXPECT_THAT(logged_, ::testing::Contains(HasSubstr("not a std::exception")));
}

TEST_F(TemplateTest, ASavedTreeBuildsBackTheSameTree) {
  GameObject* original = Parse(kPanel)->Instantiate();
  GameObject* b = original->transform()->Find("B")->gameObject();
  auto* linker = b->AddComponent<Linker>();
  linker->target = original->transform()->Find("A")->gameObject();
  linker->probe = original->transform()->Find("B/C")->gameObject()->GetComponent<Probe>();
  // 0.1f has no exact binary form, so the comparison below also checks that floats survive the
  // trip through text.
  original->transform()->SetLocalPosition({0.1f, -3.5f, 0});

  json::Json saved = Templates::Save(*original);
  auto reread = GameObjectTemplate::Parse("Saved", saved.dump());
  GameObject* copy = reread->Instantiate();
  json::Json again = Templates::Save(*copy);
  // Instantiate appends "(Clone)" to the root's name, so the copy is "Panel(Clone)(Clone)" while
  // the saved name is "Panel(Clone)". The names are levelled so that the comparison covers
  // everything else.
  again["name"] = saved["name"];
  EXPECT_EQ(again, saved);
  auto* copiedLinker = copy->transform()->Find("B")->gameObject()->GetComponent<Linker>();
  // The reference must lead to the copy's own A, not to the A of the original tree, which is still
  // alive.
  EXPECT_EQ(copiedLinker->target.get(), copy->transform()->Find("A")->gameObject());
  EXPECT_EQ(copiedLinker->probe->hp, 3);
}

TEST_F(TemplateTest, KeepWorldPlacesTheSavedPlacementInTheWorld) {
  GameObject* parent = GameObject::Create("Moved");
  parent->transform()->SetLocalPosition({100, 0, 0});
  auto t = Parse(R"({"name": "Fx", "transform": {"localPosition": [1, 2, 0]}})");
  // With keepWorld the parent's offset of 100 is cancelled and x stays 1; without it the saved
  // position is local, giving 100 + 1 = 101.
  EXPECT_EQ(t->Instantiate(parent->transform(), true)->transform()->position(), Vector3(1, 2, 0));
  EXPECT_EQ(t->Instantiate(parent->transform(), false)->transform()->position(), Vector3(101, 2, 0));
}

// A chain of `depth` objects, or a root with `children` leaves.
std::string Nested(int depth) {
  std::string text;
  // Each pass opens one object inside the previous one's children, and the second loop closes
  // them. Nested(2) gives N holding one N whose children list is empty.
  for (int i = 0; i < depth; ++i) text += R"({"name": "N", "children": [)";
  for (int i = 0; i < depth; ++i) text += "]}";
  return text;
}
// The root counts as an object too, so Wide(n) describes n + 1 objects.
std::string Wide(int children) {
  std::string text = R"({"name": "Root", "children": [)";
  for (int i = 0; i < children; ++i) text += std::string(i ? "," : "") + R"({"name": "L"})";
  return text + "]}";
}

TEST_F(TemplateTest, TreesPastTheLimitsAreRefusedWholeWithAnError) {
  // Each limit is tried exactly at and one past its edge: depths 64 and 65, then 9999 leaves plus
  // the root for 10000 objects, and 10000 leaves for 10001.
  struct Case {
    std::string text;
    bool builds;
    const char* reason;
  } cases[] = {
      {Nested(kMaxTemplateDepth), true, ""},
      {Nested(kMaxTemplateDepth + 1), false, "deeper than 64"},
      {Wide(kMaxTemplateObjects - 1), true, ""},
      {Wide(kMaxTemplateObjects), false, "more than 10000 objects"},
  };
  for (const auto& c : cases) {
    logged_.clear();
    auto t = Parse(c.text);
    ASSERT_TRUE(t);
    int rootsBefore = SceneManager::GetActiveScene().rootCount();
    GameObject* root = t->Instantiate();
    EXPECT_EQ(root != nullptr, c.builds) << c.reason;
    if (root) {
      // Removes the accepted tree at once, so that up to 10000 objects do not linger in the scene
      // during the later cases.
      Object::DestroyImmediate(root);
      continue;
    }
    EXPECT_EQ(SceneManager::GetActiveScene().rootCount(), rootsBefore) << "nothing of it is built";
    EXPECT_THAT(logged_, ::testing::Contains(HasSubstr(c.reason)));
    EXPECT_THAT(logged_, ::testing::Contains(HasSubstr("Template 'Test' refused")));
  }
}

TEST_F(TemplateTest, TextsNestedPastTheReaderAreRefusedAtParse) {
  // 100,000 levels would overflow the stack of any recursive walk; the text never becomes a tree.
  EXPECT_FALSE(GameObjectTemplate::Parse("Deep", Nested(100000)));
  EXPECT_THAT(logged_, ::testing::Contains(HasSubstr("Template 'Deep': nested deeper than")));
  logged_.clear();
  // The same depth check must hold when the deep tree sits inside a scene's roots array.
  EXPECT_FALSE(SceneAsset::Parse("DeepScene", R"({"roots": [)" + Nested(100000) + "]}"));
  EXPECT_THAT(logged_, ::testing::Contains(HasSubstr("Scene 'DeepScene': nested deeper than")));
}

TEST_F(TemplateTest, SavingATreePastTheLimitsIsRefused) {
  GameObject* root = GameObject::Create("Deep");
  GameObject* tip = root;
  // Starts at 1 because the root is already depth 1: 63 more objects bring tip to depth 64. The
  // "Past" object created below then sits at 65.
  for (int i = 1; i < kMaxTemplateDepth; ++i) tip = GameObject::Create("N", tip->transform());
  json::Json saved = Templates::Save(*root);
  EXPECT_TRUE(saved.is_object()) << "at the limit it saves";
  GameObject::Create("Past", tip->transform());
  logged_.clear();
  EXPECT_TRUE(Templates::Save(*root).is_null());
  EXPECT_THAT(logged_, ::testing::Contains(HasSubstr("Saving template 'Deep' refused: objects nest deeper than 64")));
  Object::DestroyImmediate(root);
}

TEST_F(TemplateTest, MalformedFilesGiveNoTemplate) {
  EXPECT_FALSE(GameObjectTemplate::Parse("Bad", "{not json"));
  EXPECT_FALSE(GameObjectTemplate::Parse("List", "[1, 2]"));
  // This text is valid JSON with an object on top, so parsing succeeds. The numeric name only
  // fails when the tree is built, and Instantiate then returns null.
  EXPECT_FALSE(Parse(R"({"name": 5})")->Instantiate());
  EXPECT_EQ(SceneManager::GetActiveScene().rootCount(), 0) << "a half-built tree is removed";
}

}  // namespace
}  // namespace engine
