/*
 * Checks which lifecycle hooks run, in what order and in which frame, by having test behaviours
 * append to one shared event list. A test builds objects, drives the App with Step or RunFor, then
 * compares the events gathered since the last Take. Scene loads, lookups, layers, transforms and
 * the pause and quit sequence are covered with the same fixture. Because hooks of an active object
 * run inside AddComponent, several tests deactivate the object first, so that tags and flags are
 * in place before Awake.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Scene.h"

using namespace engine;

namespace {

// Global, so it outlives each test; whoever starts a test has to clear it.
std::vector<std::string> g_events;

// Cloneable copies through the copy constructor, so tag and throwInAwake carry over to
// instantiated copies.
class Recorder : public Cloneable<Recorder, MonoBehaviour> {
 public:
  std::string tag = "r";
  bool throwInAwake = false;
  void Awake() override {
    g_events.push_back(tag + ".Awake");
    // Thrown after the event is noted, so the list shows that Awake ran even when it fails.
    if (throwInAwake) throw std::runtime_error("boom");
  }
  void OnEnable() override { g_events.push_back(tag + ".OnEnable"); }
  void Start() override { g_events.push_back(tag + ".Start"); }
  void Update() override { g_events.push_back(tag + ".Update"); }
  void LateUpdate() override { g_events.push_back(tag + ".LateUpdate"); }
  void OnDisable() override { g_events.push_back(tag + ".OnDisable"); }
  void OnDestroy() override { g_events.push_back(tag + ".OnDestroy"); }
};

// On an active object Awake and OnEnable have already run as "r" when the tag is set; later hooks
// use the given tag.
Recorder* AddRecorder(GameObject* g, std::string tag) {
  auto* r = g->AddComponent<Recorder>();
  r->tag = std::move(tag);
  return r;
}

class LifecycleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_events.clear();
    Log::SetConsoleEnabled(false);
    // The listener captures this, so it must not outlive the fixture.
    listener_ = Log::AddListener([this](LogLevel l, std::string_view t) { logged_.emplace_back(l, std::string(t)); });
  }
  // Members are destroyed in reverse order, logged_ before app_. Removing the listener here keeps
  // messages logged while the App ends away from a dead vector.
  void TearDown() override { Log::RemoveListener(listener_); }
  // Hands over the events so far and empties the list, so each expectation covers only what
  // happened since the previous call.
  std::vector<std::string> Take() {
    auto e = g_events;
    g_events.clear();
    return e;
  }
  App app_;
  int listener_ = 0;
  std::vector<std::pair<LogLevel, std::string>> logged_;
};

using Events = std::vector<std::string>;

TEST_F(LifecycleTest, CreatedObjectRunsAwakeEnableAtOnceAndStartBeforeFirstUpdate) {
  auto* g = GameObject::Create("a");
  // The Awake tag is set after AddComponent returns, so the first hooks carry the default tag.
  g->AddComponent<Recorder>();
  EXPECT_EQ(Take(), (Events{"r.Awake", "r.OnEnable"}));
  app_.Step();
  // Start comes once, in the same frame as the first Update; the next frame has no Start.
  EXPECT_EQ(Take(), (Events{"r.Start", "r.Update", "r.LateUpdate"}));
  app_.Step();
  EXPECT_EQ(Take(), (Events{"r.Update", "r.LateUpdate"}));
}

TEST_F(LifecycleTest, InactiveObjectWakesAtFirstActivation) {
  auto* g = GameObject::Create("a");
  g->SetActive(false);
  AddRecorder(g, "x");
  EXPECT_TRUE(Take().empty());
  // A frame passes over the sleeping object: no Awake, and no Start either.
  app_.Step();
  EXPECT_TRUE(Take().empty());
  g->SetActive(true);
  EXPECT_EQ(Take(), (Events{"x.Awake", "x.OnEnable"}));
  g->SetActive(false);
  EXPECT_EQ(Take(), (Events{"x.OnDisable"}));
  g->SetActive(true);
  EXPECT_EQ(Take(), (Events{"x.OnEnable"}));  // Awake runs once
}

TEST_F(LifecycleTest, ActivationReachesChildrenPreOrderAndSkipsInactiveOnes) {
  auto* root = GameObject::Create("root");
  root->SetActive(false);
  auto* a = GameObject::Create("a", root->transform());
  auto* b = GameObject::Create("b", root->transform());
  auto* a1 = GameObject::Create("a1", a->transform());
  AddRecorder(root, "root");
  AddRecorder(a, "a");
  AddRecorder(a1, "a1");
  AddRecorder(b, "b");
  // With its own flag off, b is passed over when root wakes and leaves no events, while a1 is
  // reached through the active a.
  b->SetActive(false);
  root->SetActive(true);
  EXPECT_EQ(Take(), (Events{"root.Awake", "root.OnEnable", "a.Awake", "a.OnEnable", "a1.Awake", "a1.OnEnable"}));
  EXPECT_FALSE(b->activeInHierarchy());
  EXPECT_TRUE(a1->activeInHierarchy());
}

TEST_F(LifecycleTest, DisabledComponentWakesButIsNotEnabledOrUpdated) {
  auto* g = GameObject::Create("a");
  g->SetActive(false);
  auto* r = AddRecorder(g, "x");
  r->SetEnabled(false);
  g->SetActive(true);
  // Awake depends only on the object being active. OnEnable also needs the component enabled, and
  // Start waits for the first frame after that.
  EXPECT_EQ(Take(), (Events{"x.Awake"}));
  app_.Step();
  EXPECT_TRUE(Take().empty());
  r->SetEnabled(true);
  EXPECT_EQ(Take(), (Events{"x.OnEnable"}));
  app_.Step();
  EXPECT_EQ(Take(), (Events{"x.Start", "x.Update", "x.LateUpdate"}));
}

TEST_F(LifecycleTest, DestroyIsDeferredToTheEndOfTheFrame) {
  auto* parent = GameObject::Create("p");
  auto* child = GameObject::Create("c", parent->transform());
  AddRecorder(parent, "p");
  AddRecorder(child, "c");
  // This frame uses up both Starts, so the list checked below holds only the frame of the
  // destruction.
  app_.Step();
  Take();
  Ref<GameObject> ref(parent);
  Ref<GameObject> childRef(child);
  Object::Destroy(parent);
  // Still alive, found and counted until the deferred phase.
  EXPECT_TRUE(ref);
  EXPECT_TRUE(parent->IsMarkedForDestroy());
  EXPECT_EQ(GameObject::Find("c"), child);
  EXPECT_EQ(parent->transform()->childCount(), 1);
  app_.Step();
  // Marked objects still get their Update and LateUpdate in this frame. After that the whole
  // subtree is disabled, parent first, before the first OnDestroy runs.
  EXPECT_EQ(Take(), (Events{"p.Update", "c.Update", "p.LateUpdate", "c.LateUpdate", "p.OnDisable", "c.OnDisable",
                            "p.OnDestroy", "c.OnDestroy"}));
  EXPECT_FALSE(ref);
  EXPECT_FALSE(childRef);
  EXPECT_EQ(GameObject::Find("c"), nullptr);
}

TEST_F(LifecycleTest, DelayedDestroyWaitsForScaledTime) {
  auto* g = GameObject::Create("a");
  Ref<GameObject> ref(g);
  Object::Destroy(g, 0.5f);
  // The two checks fall at about 0.45 and 0.55, on either side of the 0.5 delay, so the exact
  // frame boundary does not decide the result.
  app_.RunFor(0.45);
  EXPECT_TRUE(ref);
  app_.RunFor(0.1);
  EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, DestroyImmediateRunsHooksAtOnceAndHiddenObjectsGetNoDestroyHook) {
  auto* g = GameObject::Create("a");
  AddRecorder(g, "x");
  auto* hidden = GameObject::Create("h");
  hidden->SetActive(false);
  AddRecorder(hidden, "h");
  // Drops the "r.Awake" and "r.OnEnable" of the active object; the hidden one has had no hooks
  // yet.
  Take();
  Object::DestroyImmediate(g);
  Object::DestroyImmediate(hidden);
  // No frame is needed for these hooks. The hidden object never woke, so it gets neither OnDisable
  // nor OnDestroy.
  EXPECT_EQ(Take(), (Events{"x.OnDisable", "x.OnDestroy"}));
}

TEST_F(LifecycleTest, DestroyingAComponentRemovesOnlyIt) {
  auto* g = GameObject::Create("a");
  auto* r = AddRecorder(g, "x");
  Ref<Recorder> ref(r);
  Take();
  Object::Destroy(r);
  EXPECT_EQ(g->GetComponent<Recorder>(), r);  // still found until the deferred phase
  app_.Step();
  EXPECT_EQ(g->GetComponent<Recorder>(), nullptr);
  EXPECT_EQ(Take(), (Events{"x.OnDisable", "x.OnDestroy"}));
  EXPECT_FALSE(ref);
  // Destroying a component leaves its object alive.
  EXPECT_TRUE(g->alive());
}

TEST_F(LifecycleTest, ExceptionInOneHookIsLoggedAndTheNextStillRuns) {
  auto* g = GameObject::Create("a");
  g->SetActive(false);
  auto* bad = AddRecorder(g, "bad");
  // Has to be set while the object is inactive; on an active one Awake would already have run
  // inside AddComponent.
  bad->throwInAwake = true;
  AddRecorder(g, "good");
  g->SetActive(true);
  // A failed Awake does not hold back the same component's OnEnable, nor the hooks of the next
  // component.
  EXPECT_EQ(Take(), (Events{"bad.Awake", "bad.OnEnable", "good.Awake", "good.OnEnable"}));
  ASSERT_FALSE(logged_.empty());
  EXPECT_EQ(logged_.back().first, LogLevel::Exception);
  // The logged text names the class and the hook as well as the exception's own message.
  EXPECT_NE(logged_.back().second.find("Recorder.Awake"), std::string::npos);
  EXPECT_NE(logged_.back().second.find("boom"), std::string::npos);
}

TEST_F(LifecycleTest, InstantiateCopiesTheTreeAndRunsHooksPreOrderInsideTheCall) {
  auto* original = GameObject::Create("panel");
  original->SetActive(false);
  auto* button = GameObject::Create("Button", original->transform());
  AddRecorder(original, "panel");
  AddRecorder(button, "button");
  button->transform()->SetLocalPosition({3, 4, 0});
  original->SetActive(true);
  // Discards the original's own wake-up, so the next Take shows the copy's hooks alone.
  Take();
  auto* holder = GameObject::Create("holder");
  auto* copy = GameObject::Instantiate(original, holder->transform());
  // The events carry the original tags because the fields were copied before the hooks ran, and
  // the parent's come before the child's.
  EXPECT_EQ(Take(), (Events{"panel.Awake", "panel.OnEnable", "button.Awake", "button.OnEnable"}));
  EXPECT_EQ(copy->name(), "panel(Clone)");
  EXPECT_EQ(copy->transform()->parent(), holder->transform());
  Transform* copiedButton = copy->transform()->Find("Button");
  ASSERT_NE(copiedButton, nullptr);
  // The copy has its own child and its own component, with the local position taken over.
  EXPECT_NE(copiedButton, button->transform());
  EXPECT_EQ(copiedButton->localPosition(), Vector3(3, 4, 0));
  EXPECT_NE(copiedButton->gameObject()->GetComponent<Recorder>(), button->GetComponent<Recorder>());
  auto* copied = copy->GetComponent<Recorder>();
  EXPECT_FALSE(copied->started());  // Start comes at the next update phase, never inside Instantiate
  app_.Step();
  EXPECT_TRUE(copied->started());
}

TEST_F(LifecycleTest, InstantiateOfHiddenTemplateWakesAtFirstActivation) {
  auto* original = GameObject::Create("tpl");
  original->SetActive(false);
  AddRecorder(original, "t");
  // The copy takes over the inactive state, so no hook runs inside the call.
  auto* copy = GameObject::Instantiate(original);
  EXPECT_TRUE(Take().empty());
  copy->SetActive(true);
  EXPECT_EQ(Take(), (Events{"t.Awake", "t.OnEnable"}));
}

TEST_F(LifecycleTest, SingleSceneLoadTearsDownOldSceneButKeepsSurvivors) {
  // The builder adds the recorder to an active object, which is why its first two hooks show up
  // below as "r." and only Start as "main.".
  SceneManager::RegisterScene("Main", [] { AddRecorder(GameObject::Create("main"), "main"); });
  auto* keep = GameObject::Create("keep");
  GameObject::DontDestroyOnLoad(keep);
  AddRecorder(GameObject::Create("old"), "old");
  int loaded = 0;
  SceneManager::AddSceneLoadedListener([&](Scene s, LoadSceneMode) {
    ++loaded;
    EXPECT_EQ(s.name(), "Main");
    g_events.push_back("loaded");
  });
  Take();
  SceneManager::LoadScene("Main");
  EXPECT_EQ(loaded, 0);  // done next frame
  app_.Step();
  auto events = Take();
  // Stops the test here if events are missing, since begin() + 6 below would otherwise run past
  // the end.
  ASSERT_GE(events.size(), 6u);
  // The old scene is torn down before the builder runs, the listener is told after it, and Start
  // follows within the same frame. Later events of that frame are left out of the comparison.
  EXPECT_EQ((Events(events.begin(), events.begin() + 6)),
            (Events{"old.OnDisable", "old.OnDestroy", "r.Awake", "r.OnEnable", "loaded", "main.Start"}));
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "Main");
  EXPECT_TRUE(keep->alive());
  EXPECT_EQ(GameObject::Find("old"), nullptr);
  EXPECT_NE(GameObject::Find("main"), nullptr);
}

TEST_F(LifecycleTest, AsyncLoadOfAnUnknownSceneFinishesWithItsErrorAndKeepsTheLoadedOnes) {
  SceneManager::RegisterScene("Main", [] { GameObject::Create("main"); });
  auto loaded = SceneManager::LoadSceneAsync("Main");
  app_.Step();
  // Asked for while "Main" is loaded: the failed request must not tear that scene down.
  auto missing = SceneManager::LoadSceneAsync("Nowhere");
  EXPECT_FALSE(missing->isDone);
  app_.Step();
  EXPECT_TRUE(loaded->isDone);
  EXPECT_EQ(loaded->error, "");
  EXPECT_TRUE(missing->isDone);
  EXPECT_EQ(missing->error, "Scene 'Nowhere' couldn't be loaded because it has not been registered");
  // A failed load is done with its progress still at zero, so a caller has to look at isDone and
  // error, not wait for progress to fill.
  EXPECT_EQ(missing->progress, 0.0f);
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "Main");
  EXPECT_NE(GameObject::Find("main"), nullptr);
}

TEST_F(LifecycleTest, UnloadingASceneThatIsNotLoadedFinishesWithAnError) {
  SceneManager::RegisterScene("Side", [] { GameObject::Create("side"); });
  SceneManager::LoadScene("Side", LoadSceneMode::Additive);
  app_.Step();
  auto unloaded = SceneManager::UnloadSceneAsync("Side");
  auto absent = SceneManager::UnloadSceneAsync("Elsewhere");
  // Both requests are settled in one frame, and the one that fails does not disturb the other.
  app_.Step();
  EXPECT_TRUE(unloaded->isDone);
  EXPECT_EQ(unloaded->error, "");
  EXPECT_EQ(GameObject::Find("side"), nullptr);
  EXPECT_TRUE(absent->isDone);
  EXPECT_EQ(absent->error, "Scene 'Elsewhere' couldn't be unloaded because it is not loaded");
}

TEST_F(LifecycleTest, AsyncLoadWhoseBuilderThrowsFinishesWithAnError) {
  SceneManager::RegisterScene("Half", [] {
    GameObject::Create("half");
    // An int instead of a std::exception, so the load must also cope with throws that carry no
    // message.
    throw 1;
  });
  auto op = SceneManager::LoadSceneAsync("Half");
  app_.Step();
  EXPECT_TRUE(op->isDone);
  EXPECT_EQ(op->error, "The builder of scene 'Half' failed");
  EXPECT_NE(GameObject::Find("half"), nullptr);  // what it made is not lost
}

TEST_F(LifecycleTest, LookupsByPathNameAndType) {
  auto* root = GameObject::Create("UI");
  auto* panel = GameObject::Create("Panel", root->transform());
  // The deeper Label is made first and sits under the first child, so a depth-first search would
  // meet it before the shallow one. That is what tells the breadth-first lookup apart.
  auto* deep = GameObject::Create("Label", GameObject::Create("Row", panel->transform())->transform());
  auto* shallow = GameObject::Create("Label", panel->transform());
  // Hiding Panel hides both labels, while lookups through the transform still reach them.
  panel->SetActive(false);
  EXPECT_EQ(root->transform()->Find("Panel/Row/Label"), deep->transform());
  EXPECT_EQ(root->transform()->FindBreadthFirst("Label"), shallow->transform());  // inactive included
  EXPECT_EQ(GameObject::Find("Label"), nullptr);                                    // active only
  AddRecorder(deep, "d");
  EXPECT_EQ(FindObjectOfType<Recorder>(), nullptr);
  EXPECT_NE(FindObjectOfType<Recorder>(true), nullptr);
  EXPECT_EQ(root->GetComponentInChildren<Recorder>(true), deep->GetComponent<Recorder>());
  EXPECT_EQ(deep->GetComponentInParent<Transform>(), deep->transform());
  // The lookup by name works with the bare class name although Recorder sits in an unnamed
  // namespace.
  EXPECT_EQ(deep->GetComponent("Recorder"), deep->GetComponent<Recorder>());
}

TEST_F(LifecycleTest, LayersOutsideTheirRangeAreRefused) {
  auto* g = GameObject::Create("a");
  g->SetLayer(LayerMask::NameToLayer("UI"));
  // The values just outside 0-31 at both ends: each logs one error and layer 5 stays.
  for (int bad : {-1, 32}) g->SetLayer(bad);
  EXPECT_EQ(g->layer(), 5);
  EXPECT_EQ(logged_.size(), 2u);
  EXPECT_EQ(LayerMask::GetMask({"Default", "UI", "NoSuchLayer"}), (1 << 0) | (1 << 5));
}

TEST_F(LifecycleTest, TransformsComposeWithParentsAndKeepWorldOnReparent) {
  auto* a = GameObject::Create("a");
  a->transform()->SetLocalPosition({10, 0, 0});
  a->transform()->SetLocalScale({2, 2, 2});
  a->transform()->SetLocalEulerAngles({0, 0, 90});
  auto* b = GameObject::Create("b", a->transform());
  b->transform()->SetLocalPosition({1, 0, 0});
  // Scale, then rotate, then move: (1, 0) doubles to (2, 0), turns by 90 degrees to (0, 2), and
  // adding (10, 0) gives (10, 2).
  EXPECT_EQ(b->transform()->position(), Vector3(10, 2, 0));
  // With true the world position and rotation are kept, so the local values change to match them.
  b->transform()->SetParent(nullptr, true);
  EXPECT_EQ(b->transform()->position(), Vector3(10, 2, 0));
  EXPECT_NEAR(b->transform()->eulerAngles().z, 90.0f, 1e-3);
  b->transform()->SetParent(a->transform(), false);  // local values kept: (10, 2) under a
  EXPECT_EQ(b->transform()->localPosition(), Vector3(10, 2, 0));
  // The same steps on (10, 2): doubled to (20, 4), turned to (-4, 20), moved by (10, 0) to (6,
  // 20).
  EXPECT_EQ(b->transform()->position(), Vector3(6, 20, 0));
  auto* c = GameObject::Create("c", a->transform());
  c->transform()->SetAsFirstSibling();
  EXPECT_EQ(a->transform()->GetChild(0), c->transform());
  // c was added after b but now comes first, which pushes b to index 1.
  EXPECT_EQ(b->transform()->GetSiblingIndex(), 1);
  Vector3 e = Quaternion::Euler(0, 0, -90).eulerAngles();
  // The angle is read back as a positive one: -90 becomes 270.
  EXPECT_NEAR(e.z, 270.0f, 1e-3);
}

// Notes the application's pause, focus and quit.
struct AppListener : MonoBehaviour {
  void OnApplicationPause(bool p) override { g_events.push_back(p ? "pause" : "resume"); }
  void OnApplicationFocus(bool f) override { g_events.push_back(f ? "focus" : "blur"); }
  void OnApplicationQuit() override { g_events.push_back("quit"); }
};

TEST_F(LifecycleTest, PauseFocusAndQuitReachActiveBehaviours) {
  GameObject::Create("l")->AddComponent<AppListener>();
  app_.EnterBackground();
  int frame = Time::frameCount();
  app_.Step();
  EXPECT_EQ(Time::frameCount(), frame);  // no frames while paused
  app_.ReturnToForeground();
  app_.Quit();
  // Coming back mirrors leaving: focus goes before the pause and returns after the resume. The
  // quit hook has run by the time Quit returns, with no further frame.
  EXPECT_EQ(Take(), (Events{"blur", "pause", "resume", "focus", "quit"}));
  EXPECT_TRUE(Application::isQuitting());
}

// A behaviour back in front reads the time it was away, before any frame has run.
TEST_F(LifecycleTest, TheReturnToTheForegroundReadsTheTimeSpentAway) {
  // The -1 values are overwritten by the pause hook, once on leaving and once on return, each with
  // the clock as that hook sees it.
  struct Away : MonoBehaviour {
    double pausedAt = -1, resumedAt = -1;
    void OnApplicationPause(bool p) override { (p ? pausedAt : resumedAt) = Time::realtimeSinceStartup(); }
  };
  auto* away = GameObject::Create("away")->AddComponent<Away>();
  app_.Step();
  app_.EnterBackground();
  app_.Step(125.0f);  // the clock moves, no frame runs
  app_.ReturnToForeground();
  EXPECT_NEAR(away->resumedAt - away->pausedAt, 125.0, 1e-3);
}

// Closing the game is leaving it: the pause's steps run before the quit's, once; from the background it only quits.
TEST_F(LifecycleTest, ClosingLeavesTheForegroundBeforeQuittingOnce) {
  GameObject::Create("l")->AddComponent<AppListener>();
  app_.Close();
  // The second call must add no events.
  app_.Close();
  EXPECT_EQ(Take(), (Events{"blur", "pause", "quit"}));
  EXPECT_TRUE(app_.quitRequested());
}

// Runs without the fixture, so it makes its own App and clears the shared list itself.
TEST(AppClose, FromTheBackgroundItOnlyQuits) {
  App app;
  GameObject::Create("l")->AddComponent<AppListener>();
  app.EnterBackground();
  // Drops the blur and pause noted on entering the background, so only what Close adds is
  // compared.
  g_events.clear();
  app.Close();
  EXPECT_EQ(g_events, (Events{"quit"}));
}

}  // namespace
