// Every kind of callback the engine makes into game code, made to throw something that is not a
// std::exception: the throw is logged naming the kind, the next callback of the kind still runs, and the frame
// it happened in still reaches its end.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/animation/AnimationEvents.h"
#include "engine/animation/Animator.h"
#include "engine/animation/ParticleSystem.h"
#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/input/Gestures.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/routines/Routine.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiTestUtil.h"

namespace engine {
namespace {

// Case takes a Containment& and Containment derives from a template over Case, so one of them has
// to be declared ahead.
class Containment;

// One row of the table below. `name` becomes part of the test's name, so it must be unique and
// made of letters and digits; `logged` is matched as a part of the log line.
struct Case {
  const char* name;
  const char* logged;  // what the log line must name
  // Makes one callback of the kind throw 1 and the one after it set `next`, then has them run.
  void (*run)(Containment&);
};

class Containment : public ::testing::TestWithParam<Case> {
 public:
  // Set by the callback that follows the throwing one; it starts false for each row, as every test
  // gets a fresh fixture.
  bool next = false;

  App& app() { return *app_; }
  // Frames in which a throw is logged are checked to reach their render phase.
  void Step(int frames = 1) {
    // stepping_ is up just while the App runs a frame, which lets the log listener tell a throw
    // inside a frame from one outside.
    for (int i = 0; i < frames; ++i) {
      stepping_ = true;
      app_->Step();
      stepping_ = false;
    }
  }
  // The old App is destroyed completely before the new one is made. Going through Start gives the
  // new App its Render step too, without which the test's closing frame would leave no record.
  void Restart() {
    app_.reset();
    Start();
  }
  // `fn` runs in the next frame's Update slot, once.
  void InNextFrame(std::function<void()> fn) {
    // The step's id is known only once AddStep returns, yet the step needs it to remove itself, so
    // both sides share an int that is filled in before the frame runs.
    auto once = std::make_shared<int>(0);
    *once = app_->AddStep(Slot::Update, [this, fn = std::move(fn), once] {
      app_->RemoveStep(*once);
      fn();
    });
    // The frame runs before this returns, so `fn` may refer to the caller's locals.
    Step();
  }
  Canvas* MakeScreen() {
    Screen::SetResolution(1080, 1920);
    test::MakeEventSystem();
    return test::MakeCanvas();
  }
  // A control of type T filling the middle of the screen.
  template <class T>
  T* Control(Canvas* canvas, const std::string& name) {
    return test::MakeImage(name, canvas->transform(), {}, {400, 200})->gameObject()->AddComponent<T>();
  }
  // The point is the centre of the 1080 × 1920 screen from MakeScreen. The pointer is given the
  // App itself and does not go through Step above, so stepping_ stays down: throws during a tap
  // are recorded with frame -1 and are not matched against rendered frames.
  void Tap() { test::Pointer{*app_}.Tap({540, 960}); }

 protected:
  struct Thrown {
    std::string text;
    int frame;  // -1: outside a frame
  };

  void SetUp() override {
    Log::SetConsoleEnabled(false);
    // Keeps exception entries alone, with the frame number at the moment of logging. It is added
    // before the App starts, so throws during startup would be recorded as well.
    listener_ = Log::AddListener([this](LogLevel level, std::string_view text) {
      if (level == LogLevel::Exception) thrown_.push_back({std::string(text), stepping_ ? Time::frameCount() : -1});
    });
    Start();
  }
  void TearDown() override {
    // The App goes first, so that whatever its teardown logs still finds the listener; the
    // listener must go before the fixture it captures does.
    app_.reset();
    Log::RemoveListener(listener_);
    Log::SetConsoleEnabled(true);
  }
  void Start() {
    app_.emplace();
    // A frame cut short before its Render slot leaves no number in rendered_, which is how the
    // test notices it.
    app_->AddStep(Slot::Render, [this] { rendered_.push_back(Time::frameCount()); });
  }

  // Optional, so that Restart and TearDown can end the App's life at a chosen moment.
  std::optional<App> app_;
  bool stepping_ = false;
  int listener_ = 0;
  std::vector<Thrown> thrown_;
  std::vector<int> rendered_;
};

// Throws 1 from its hook, or with `reached` set notes that the hook ran.
class HookProbe : public MonoBehaviour {
 public:
  // The one hook this probe reacts to; the others return at once, so a probe for "Update" gets
  // through Awake and Start quietly.
  std::string hook;
  bool* reached = nullptr;
  void Awake() override { Hit("Awake"); }
  void Start() override { Hit("Start"); }
  void Update() override { Hit("Update"); }
  void FixedUpdate() override { Hit("FixedUpdate"); }
  void LateUpdate() override { Hit("LateUpdate"); }
  void OnDestroy() override { Hit("OnDestroy"); }
  void OnApplicationPause(bool) override { Hit("OnApplicationPause"); }

 private:
  void Hit(const char* name) {
    if (hook != name) return;
    if (!reached) throw 1;
    *reached = true;
  }
};

// Puts a throwing probe and a witness on one object. The witness proves something only if its hook
// comes after the thrower's, so keep the order in which they are added. The object's name,
// 'hooks', is part of the expected log texts.
GameObject* HookPair(Containment& c, const char* hook) {
  GameObject* g = GameObject::Create("hooks");
  g->SetActive(false);  // both set up before their first hook
  g->AddComponent<HookProbe>()->hook = hook;
  auto* witness = g->AddComponent<HookProbe>();
  witness->hook = hook;
  witness->reached = &c.next;
  // Awake runs inside this call, outside any frame; the Awake row relies on that and takes no
  // step.
  g->SetActive(true);
  return g;
}

// The throwing callback first, then one that sets `next`, for the callbacks kept in a list.
template <class Add>
void ThrowThenNext(Containment& c, Add&& add) {
  // The open parameter list fits callbacks of any signature that return void, from a frame step
  // without arguments to a tween's float. The two lambdas differ in type, so `add` must itself be
  // generic.
  add([](auto&&...) { throw 1; });
  add([&c](auto&&...) { c.next = true; });
}

class EventReceiver : public Behaviour {
 public:
  // Null makes this the throwing receiver; otherwise it points to the flag to set. ClickProbe
  // follows the same convention.
  bool* reached = nullptr;
  void Boom() {
    if (!reached) throw 1;
    *reached = true;
  }
};

// Makes a system that ends by itself: 0.05 s of emitting plus a particle life of 0.05 s, so about
// 0.1 s in all. It is set up while inactive, so that it does not begin with other settings.
ParticleSystem* Spark(const char* name, std::function<void()> onStopped) {
  GameObject* g = GameObject::Create(name);
  g->SetActive(false);
  auto* p = g->AddComponent<ParticleSystem>();
  p->main.duration = 0.05f;
  p->main.loop = false;
  p->main.startLifetime = 0.05f;
  p->main.stopAction = ParticleSystem::StopAction::Callback;
  p->onStopped = std::move(onStopped);
  g->SetActive(true);
  return p;
}

class ClickProbe : public MonoBehaviour, public IPointerClickHandler {
 public:
  bool* reached = nullptr;
  void OnPointerClick(PointerEventData&) override {
    if (!reached) throw 1;
    *reached = true;
  }
};

Routine ThrowsAfterAFrame() {
  // Waiting first moves the throw out of the Start call and into a frame, where it is the
  // resumption that has to be contained.
  co_await NextFrame{};
  throw 1;
}

Routine SetsAfterAFrame(bool* flag) {
  co_await NextFrame{};
  *flag = true;
}

// The condition holds off the first test (inside the start call), then throws when polled.
Routine WaitsOnABrokenCondition(bool* after) {
  // Shared, so the count holds even if the condition is copied. The first poll makes it 1 and
  // returns false; the second makes it 2 and throws.
  auto polls = std::make_shared<int>(0);
  WaitUntil broken{[polls]() -> bool {
    if (++*polls > 1) throw 1;
    return false;
  }};
  // The flag after this wait is set only if the routine itself goes on once its condition has
  // thrown, so here the "next callback" is the rest of the same routine.
  co_await broken;
  *after = true;
}

// The lambdas capture nothing, as they must to become the plain function pointer in Case; what
// they share with the test goes through `c`.
const Case kCases[] = {
    {"Awake", "HookProbe.Awake on 'hooks'", [](Containment& c) { HookPair(c, "Awake"); }},
    {"Start", "HookProbe.Start on 'hooks'",
     [](Containment& c) {
       HookPair(c, "Start");
       c.Step();
     }},
    {"Update", "HookProbe.Update on 'hooks'",
     [](Containment& c) {
       HookPair(c, "Update");
       c.Step(2);
     }},
    {"FixedUpdate", "HookProbe.FixedUpdate on 'hooks'",
     [](Containment& c) {
       HookPair(c, "FixedUpdate");
       // Fixed steps follow elapsed time rather than frames, so a single frame need not contain
       // one.
       c.Step(3);
     }},
    {"LateUpdate", "HookProbe.LateUpdate on 'hooks'",
     [](Containment& c) {
       HookPair(c, "LateUpdate");
       c.Step(2);
     }},
    {"OnDestroy", "HookProbe.OnDestroy on 'hooks'",
     [](Containment& c) {
       Object::Destroy(HookPair(c, "OnDestroy"));
       c.Step();
     }},
    {"OnApplicationPause", "HookProbe.OnApplicationPause on 'hooks'",
     [](Containment& c) {
       HookPair(c, "OnApplicationPause");
       // Both calls are made outside Step, so their throws carry frame -1 and the frame check
       // passes over them.
       c.app().SetPaused(true);
       c.app().SetPaused(false);
     }},
    {"FrameStep", "a frame step",
     [](Containment& c) {
       ThrowThenNext(c, [&c](auto fn) { c.app().AddStep(Slot::Update, fn); });
       c.Step();
     }},
    {"SceneBuilder", "the builder of scene 'Broken'",
     [](Containment& c) {
       SceneManager::RegisterScene("Broken", [] { throw 1; });
       // The witness is the loaded listener, so the row also demands that a scene whose builder
       // threw is still announced, under its own name.
       SceneManager::AddSceneLoadedListener([&c](Scene s, LoadSceneMode) { c.next = s.name() == "Broken"; });
       SceneManager::LoadScene("Broken");
       c.Step();
     }},
    {"SceneLoadedListener", "a scene-loaded listener",
     [](Containment& c) {
       SceneManager::RegisterScene("Fine", [] {});
       ThrowThenNext(c, [](auto fn) { SceneManager::AddSceneLoadedListener(fn); });
       SceneManager::LoadScene("Fine");
       c.Step();
     }},
    {"TeardownHook", "HookProbe.OnDestroy on 'hooks'",
     [](Containment& c) {
       HookPair(c, "OnDestroy");
       // Here OnDestroy is called because the App ends, not through Object::Destroy; the log text
       // expected is the same as in the OnDestroy row.
       c.Restart();
     }},
    {"Routine", "routine 'Doomed'",
     [](Containment& c) {
       Routines::Start(ThrowsAfterAFrame(), {.name = "Doomed"});
       Routines::Start(SetsAfterAFrame(&c.next));
       c.Step();
     }},
    {"RoutineWaitCondition", "the wait condition of routine 'Patient'",
     [](Containment& c) {
       Routines::Start(WaitsOnABrokenCondition(&c.next), {.name = "Patient"});
       c.Step();
     }},
    {"DrawOrderKey", "the 2D draw-order key",
     [](Containment& c) {
       // Two colliders at the same place make the query ask for more than one key: the first call
       // throws, a later one sets `next`.
       for (const char* name : {"a", "b"}) GameObject::Create(name)->AddComponent<BoxCollider2D>();
       int calls = 0;
       Physics2D::SetDrawOrderKey([&](const GameObject*, int64_t&) -> bool {
         if (calls++ == 0) throw 1;
         c.next = true;
         return false;
       });
       // Both colliders must be reported although the key of one could not be had.
       c.InNextFrame([] { EXPECT_EQ(Physics2D::PointCastAll({0, 0}).size(), 2u); });
       // The key function refers to the local `calls`, so it must be taken out before this lambda
       // returns.
       Physics2D::SetDrawOrderKey(nullptr);
     }},
    {"AnimationEvent", "animation event 'Boom'",
     [](Containment& c) {
       AnimationEvents::Register("Boom", &EventReceiver::Boom);
       auto clip = std::make_shared<AnimationClip>("Blast", 1.0f);
       clip->AddEvent({.time = 0.05f, .functionName = "Boom"});
       auto controller = std::make_shared<AnimatorController>("Blaster");
       controller->AddState("Blast", clip);
       GameObject* g = GameObject::Create("blaster");
       // Both receivers sit on the animated object, the throwing one first; the event has to reach
       // the second as well.
       g->AddComponent<EventReceiver>();
       g->AddComponent<EventReceiver>()->reached = &c.next;
       g->AddComponent<Animator>()->SetController(controller);
       // The event lies at 0.05 s, so six frames reach it if each lasts at least about 8.4 ms.
       // Change the two together.
       c.Step(6);
     }},
    {"StateEnterCallback", "a state-enter callback of 'Idle'",
     [](Containment& c) {
       auto controller = std::make_shared<AnimatorController>("Idler");
       controller->AddState("Idle", std::make_shared<AnimationClip>("Idle", 1.0f, true));
       auto* animator = GameObject::Create("idler")->AddComponent<Animator>();
       // The listeners are in place before the controller is set, so they do not miss the entry
       // into its first state.
       ThrowThenNext(c, [animator](auto fn) { animator->AddStateEnterListener(fn); });
       animator->SetController(controller);
       c.Step();
     }},
    {"ParticleStopCallback", "a particle stop callback on 'first'",
     [](Containment& c) {
       // onStopped holds one function per system, so the thrower and the witness need a system
       // each.
       Spark("first", [] { throw 1; });
       Spark("second", [&c] { c.next = true; });
       // Twelve frames cover Spark's 0.1 s or so if each lasts at least about 8.4 ms.
       c.Step(12);
     }},
    {"TweenUpdateCallback", "a tween update callback",
     [](Containment& c) {
       // `add` is called twice and makes a new tween each time, so the throw in one tween must not
       // hold up the other.
       ThrowThenNext(c, [](auto fn) { Tweens::Float([](float) {}, 0, 1, 1).OnUpdate(fn); });
       c.Step();
     }},
    {"TweenStep", "a tween step",
     [](Containment& c) {
       // `fn` is the setter here, so the throw comes while the tween's value is being applied.
       ThrowThenNext(c, [](auto fn) { Tweens::To<float>([] { return 0.0f; }, fn, 1, 1); });
       c.Step();
     }},
    {"TweenStart", "a tween start",
     [](Containment& c) {
       // The getter, which supplies the start value, throws. It has to return a float, so
       // ThrowThenNext's void lambdas do not fit.
       Tweens::To<float>([]() -> float { throw 1; }, [](float) {}, 1, 1);
       Tweens::To<float>(
           [&c] {
             c.next = true;
             return 0.0f;
           },
           [](float) {}, 1, 1);
       c.Step();
     }},
    {"SequenceCallback", "a tween sequence callback",
     [](Containment& c) {
       Sequence s = Tweens::NewSequence();
       // Both callbacks belong to one sequence, which must therefore carry on past its own failed
       // callback.
       ThrowThenNext(c, [&s](auto fn) { s.AppendCallback(fn); });
       c.Step();
     }},
    {"PathWaypointCallback", "a tween waypoint callback",
     [](Containment& c) {
       auto reached = std::make_shared<int>(0);
       Tweens::Path(GameObject::Create("flyer")->transform(), {{1, 0, 0}, {2, 0, 0}}, 0.1f, PathType::Linear)
           .OnWaypointChange([&c, reached](int) {
             // One callback serves both roles. The count goes up before the throw, so the first
             // waypoint change sees 0 and throws, and the next sees 1 and sets `next`.
             if ((*reached)++ == 0) throw 1;
             c.next = true;
           });
       c.Step(8);
     }},
    {"FingerListener", "a finger down listener",
     [](Containment& c) {
       ThrowThenNext(c, [](auto fn) { Gestures::OnFingerDown(fn); });
       ScriptedInput::Press(1, {10, 10});
       c.Step();
       ScriptedInput::Release(1);
     }},
    {"OverUiTest", "the over-UI test",
     [](Containment& c) {
       Gestures::SetOverGuiTest([](Vector2) -> bool { throw 1; });
       // Requires two things at once: the finger is still reported after the test threw, and it
       // counts as not over the UI.
       Gestures::OnFingerDown([&c](Finger& f) { c.next = !f.startedOverGui; });
       ScriptedInput::Press(1, {10, 10});
       c.Step();
       ScriptedInput::Release(1);
     }},
    {"ButtonListener", "a control's listener",
     [](Containment& c) {
       auto* button = c.Control<Button>(c.MakeScreen(), "Button");
       ThrowThenNext(c, [button](auto fn) { button->onClick().AddListener(fn); });
       c.Step();
       c.Tap();
     }},
    {"ToggleListener", "a control's listener",
     [](Containment& c) {
       auto* toggle = c.Control<Toggle>(c.MakeScreen(), "Toggle");
       ThrowThenNext(c, [toggle](auto fn) { toggle->onValueChanged().AddListener(fn); });
       c.Step();
       c.Tap();
     }},
    {"SliderListener", "a control's listener",
     [](Containment& c) {
       auto* slider = c.Control<Slider>(c.MakeScreen(), "Slider");
       ThrowThenNext(c, [slider](auto fn) { slider->onValueChanged().AddListener(fn); });
       // Set from within a frame rather than straight from the row, so the throw gets a frame
       // number and that frame is checked for its Render step.
       c.InNextFrame([slider] { slider->SetValue(0.5f); });
     }},
    {"ScrollListener", "a control's listener",
     [](Containment& c) {
       auto* view = c.Control<ScrollRect>(c.MakeScreen(), "Scroll View");
       GameObject* content = test::MakeUi("Content", view->transform());
       // Content 1200 high in a view 200 high leaves the position room to change.
       test::Rt(content)->SetSizeDelta({400, 1200});
       view->SetContent(test::Rt(content));
       ThrowThenNext(c, [view](auto fn) { view->onValueChanged().AddListener(fn); });
       c.Step();  // the first position is no change
       c.InNextFrame([view] { view->SetVerticalNormalizedPosition(0); });
     }},
    {"InputFieldListener", "a control's listener",
     [](Containment& c) {
       auto* field = c.Control<InputField>(c.MakeScreen(), "Name");
       ThrowThenNext(c, [field](auto fn) { field->onValueChanged().AddListener(fn); });
       c.InNextFrame([field] { field->SetText("Ada"); });
     }},
    {"DropdownListener", "a control's listener",
     [](Containment& c) {
       auto* dropdown = c.Control<Dropdown>(c.MakeScreen(), "Dropdown");
       // Index 1 is selected below, so there must be at least two options.
       dropdown->AddOptions(std::vector<std::string>{"one", "two"});
       ThrowThenNext(c, [dropdown](auto fn) { dropdown->onValueChanged().AddListener(fn); });
       c.InNextFrame([dropdown] { dropdown->SetValue(1); });
     }},
    {"PointerHandler", "the pointer handler ClickProbe on 'Target'",
     [](Containment& c) {
       GameObject* target = test::MakeImage("Target", c.MakeScreen()->transform(), {}, {400, 200})->gameObject();
       target->AddComponent<ClickProbe>();
       // Two handlers on the same target: the click must reach the second after the first has
       // thrown.
       target->AddComponent<ClickProbe>()->reached = &c.next;
       c.Step();
       c.Tap();
     }},
};

TEST_P(Containment, AThrowIsLoggedAndTheNextCallbackAndTheFrameGoOn) {
  const Case& row = GetParam();
  // A throw that escapes the engine into the row is a failure of its own, and the checks below
  // still run.
  EXPECT_NO_THROW(row.run(*this));
  EXPECT_TRUE(next) << "the callback after the throwing one ran";
  ASSERT_FALSE(thrown_.empty()) << "nothing was logged";
  std::vector<std::string> texts;
  for (const Thrown& t : thrown_) texts.push_back(t.text);
  // The throws are plain ints, hence the type in the text. One matching entry is enough; a row may
  // log others, as when a hook throws in several frames.
  EXPECT_THAT(texts, ::testing::Contains(::testing::AllOf(::testing::HasSubstr(row.logged),
                                                          ::testing::HasSubstr("an exception of type int"))));
  for (const Thrown& t : thrown_) {
    // Throws outside a frame have no Render step to look for. One logged in frame 3, say, needs a
    // 3 in rendered_.
    if (t.frame < 0) continue;
    EXPECT_THAT(rendered_, ::testing::Contains(t.frame)) << "frame " << t.frame << " ended early";
  }
  // One more frame after the row, with whatever throwing callbacks are still registered, must also
  // get as far as Render.
  Step();
  // Stops here when nothing was rendered, since back() on an empty vector is undefined.
  ASSERT_FALSE(rendered_.empty());
  EXPECT_EQ(rendered_.back(), Time::frameCount()) << "a later frame runs to its end";
}

INSTANTIATE_TEST_SUITE_P(EveryKind, Containment, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine
