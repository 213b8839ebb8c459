// The App's lifetime rules: modules live exactly as long as the App that made them, and a frame walks every slot
// in order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Scene.h"
#include "engine/routines/Routine.h"

using namespace engine;

namespace {

std::vector<std::string> g_trace;

struct Counter final : Module {
  int value = 0;
  std::string name;
  ~Counter() override { g_trace.push_back("~Counter " + name); }
};

// Makes another module while it is being made: that one must outlive it.
struct Dependent final : Module {
  explicit Dependent(App& app) : counter(app.Use<Counter>()) { counter.name = "made by Dependent"; }
  ~Dependent() override { g_trace.push_back("~Dependent sees " + counter.name); }
  Counter& counter;
};

TEST(AppModulesTest, AModuleIsMadeOncePerAppAndEndsWithIt) {
  g_trace.clear();
  {
    App app;
    EXPECT_EQ(app.Find<Counter>(), nullptr);
    Use<Counter>().value = 7;
    EXPECT_EQ(&Use<Counter>(), &app.Use<Counter>());
    EXPECT_EQ(app.Find<Counter>()->value, 7);
    EXPECT_TRUE(g_trace.empty());
  }
  EXPECT_EQ(g_trace, (std::vector<std::string>{"~Counter "}));
  App second;
  EXPECT_EQ(second.Find<Counter>(), nullptr);
  EXPECT_EQ(Use<Counter>().value, 0);
}

TEST(AppModulesTest, ModulesEndNewestFirstSoADependencyOutlivesItsUser) {
  g_trace.clear();
  {
    App app;
    app.Use<Dependent>();
  }
  EXPECT_EQ(g_trace, (std::vector<std::string>{"~Dependent sees made by Dependent", "~Counter made by Dependent"}));
}

TEST(AppModulesTest, OutsideARunModulesLiveOnAStandbyThatTheNextAppEnds) {
  g_trace.clear();
  ASSERT_EQ(App::Current(), nullptr);
  Use<Counter>().name = "standby";
  Use<Counter>().value = 3;
  EXPECT_EQ(Use<Counter>().value, 3);
  EXPECT_EQ(App::Current(), nullptr);  // the standby is not a run
  App app;
  EXPECT_EQ(g_trace, (std::vector<std::string>{"~Counter standby"}));
  EXPECT_EQ(Use<Counter>().value, 0);
  EXPECT_EQ(&App::Running(), &app);
}

// Every slot of one frame, with the engine's own work of each slot (scene load, fixed update, Start, Update,
// routines, LateUpdate, destroys, end-of-frame routines) before the steps of that slot.
struct Phases : MonoBehaviour {
  void Start() override { g_trace.push_back("Start"); }
  void Update() override { g_trace.push_back("Update"); }
  void FixedUpdate() override { g_trace.push_back("FixedUpdate"); }
  void LateUpdate() override {
    g_trace.push_back("LateUpdate");
    if (doomed) Object::Destroy(doomed);
    doomed = nullptr;
  }
  GameObject* doomed = nullptr;
};

struct Doomed : MonoBehaviour {
  void OnDestroy() override { g_trace.push_back("OnDestroy"); }
};

Routine NextFrameThenEndOfFrame() {
  co_await NextFrame{};
  g_trace.push_back("routine");
  co_await WaitForEndOfFrame{};
  g_trace.push_back("end-of-frame routine");
}

Routine AfterFixedStep() {
  co_await WaitForFixedUpdate{};
  g_trace.push_back("fixed routine");
}

TEST(AppFrameTest, AFrameWalksEverySlotInOrder) {
  App app;
  auto* phases = GameObject::Create("phases")->AddComponent<Phases>();
  app.Step(0.01f);  // a frame with no fixed step, where phases starts; what follows is the next one
  SceneManager::RegisterScene("next", [phases] {
    g_trace.push_back("scene built");
    phases->doomed = GameObject::Create("doomed");
    phases->doomed->AddComponent<Doomed>();
  });
  SceneManager::LoadScene("next", LoadSceneMode::Additive);
  Routines::Start(NextFrameThenEndOfFrame());
  Routines::Start(AfterFixedStep());
  for (int s = 0; s < static_cast<int>(Slot::Count); ++s) {
    auto slot = static_cast<Slot>(s);
    app.AddStep(slot, [slot] { g_trace.push_back(SlotName(slot)); });
  }
  g_trace.clear();
  app.Step(0.02f);  // exactly one fixed step
  EXPECT_EQ(g_trace, (std::vector<std::string>{
                         "scene built", "SceneLoads", "UIEvents", "Gestures", "FixedUpdate", "FixedSteps",
                         "fixed routine", "Start", "Update", "Update", "routine", "Routines", "Timers", "Tweens",
                         "Animation", "LateUpdate", "LateUpdate", "OnDestroy", "Destroys", "Layout", "Render",
                         "end-of-frame routine", "EndOfFrame"}));
}

TEST(AppFrameTest, ARemovedStepStopsAtOnceEvenMidFrame) {
  App app;
  int runs = 0;
  int later = 0;
  int id = 0;
  id = app.AddStep(Slot::Update, [&] {
    ++runs;
    app.RemoveStep(id);
  });
  int other = app.AddStep(Slot::Update, [&] { ++later; });
  app.RunFrames(3);
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(later, 3);
  app.RemoveStep(other);
  app.Step();
  EXPECT_EQ(later, 3);
}

}  // namespace
