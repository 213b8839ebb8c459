/*
 * Runs Animator and the older Animation player through an App in exact time steps and checks
 * states, clip events, parameters and warnings. The fixture builds one small controller, records
 * state entries with their frame number and collects log warnings, while the Hero component notes
 * the clip events it receives in a global list. Tests choose step lengths that land exactly on
 * clip ends and event times, so the expected lists also settle which step an event on a boundary
 * belongs to. The last test stands outside the fixture and brings its own App.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/animation/Animation.h"
#include "engine/animation/AnimationEvents.h"
#include "engine/animation/Animator.h"
#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/time/Time.h"

using namespace engine;
using ::testing::ElementsAre;

namespace {

// Global because the clip events reach Hero by method name and the tests have no other link to it.
// SetUp clears it, and tests clear it again before a step they want to count alone.
std::vector<std::string> g_calls;

// Receives clip events by name.
class Hero : public Behaviour {
 public:
  void Step() { g_calls.push_back("Step"); }
  void Hit(int damage) { g_calls.push_back("Hit " + std::to_string(damage)); }
  void Say(const std::string& line) { g_calls.push_back("Say " + line); }
  void Vanish() {
    g_calls.push_back("Vanish");
    // Destroys the object at once, while the animator is still handing out the events of this
    // step.
    Object::DestroyImmediate(gameObject());
  }
};

class AnimatorTest : public ::testing::Test {
 protected:
  // Event names are bound to Hero's methods once for the suite. "Nobody" is left unbound on
  // purpose, as a later test needs an event without a receiver.
  static void SetUpTestSuite() {
    AnimationEvents::Register("Step", &Hero::Step);
    AnimationEvents::Register("Hit", &Hero::Hit);
    AnimationEvents::Register("Say", &Hero::Say);
    AnimationEvents::Register("Vanish", &Hero::Vanish);
  }
  void SetUp() override {
    g_calls.clear();
    // Several tests provoke warnings; these are collected in warnings_ and need not fill the
    // console.
    Log::SetConsoleEnabled(false);
    listener_ = Log::AddListener([this](LogLevel level, std::string_view text) {
      if (level >= LogLevel::Warning) warnings_.emplace_back(text);
    });
    controller_ = std::make_shared<AnimatorController>("PanelCtrl");
    auto open = std::make_shared<AnimationClip>("Open", 0.5f);
    auto idle = std::make_shared<AnimationClip>("Idle", 1.0f, true);
    controller_->AddState("Open", open);
    controller_->AddState("Idle", idle);
    controller_->AddState("Close", std::make_shared<AnimationClip>("Close", 0.25f));
    controller_->AddState("Empty");
    controller_->AddParameter("Shut", AnimatorParameterType::Trigger);
    controller_->AddParameter("Hurt", AnimatorParameterType::Bool);
    controller_->AddParameter("Speed", AnimatorParameterType::Float);
    // With an exit time and no conditions, the end of the 0.5 s clip alone moves Open on to Idle.
    controller_->AddTransition("Open", "Idle").hasExitTime = true;
    controller_->AddTransition("Idle", "Close").conditions.push_back({AnimatorConditionMode::If, "Shut", 0});
    // The empty "from" makes this apply in any state. Both conditions must hold: Hurt set with
    // Speed at 2 or less does nothing.
    controller_->AddTransition("", "Open").conditions = {{AnimatorConditionMode::If, "Hurt", 0},
                                                         {AnimatorConditionMode::Greater, "Speed", 2}};
    go_ = GameObject::Create("panel");
    go_->AddComponent<Hero>();
    animator_ = go_->AddComponent<Animator>();
    animator_->SetController(controller_);
    animator_->AddStateEnterListener([this](const std::string& s) {
      // The frame number shows when the entry was reported, not just that it was. "Idle@2" means
      // the second frame.
      entered_.push_back(s + "@" + std::to_string(Time::frameCount()));
    });
  }
  void TearDown() override {
    // The listener captures this fixture, so it has to go before the fixture does.
    Log::RemoveListener(listener_);
    Log::SetConsoleEnabled(true);
  }
  // Run(0.25f) is one frame and Run(1.0f) is four. A quarter is exact in binary, so the summed
  // times hit boundaries such as 0.5 and 1.0 without rounding.
  void Run(float seconds) { app_.RunFor(seconds, 0.25f); }

  App app_;
  std::shared_ptr<AnimatorController> controller_;
  // Plain pointers to objects created in SetUp; the fixture does not own them, and a test that
  // destroys the object must not use them afterwards.
  GameObject* go_ = nullptr;
  Animator* animator_ = nullptr;
  std::vector<std::string> entered_;
  std::vector<std::string> warnings_;
  int listener_ = 0;
};

TEST_F(AnimatorTest, PlaySwitchesAtOnceAndTimeRunsInTheAnimationPhase) {
  EXPECT_EQ(animator_->currentStateName(), "Open");  // the default state
  animator_->Play("Close");
  EXPECT_EQ(animator_->currentStateName(), "Close");
  EXPECT_FLOAT_EQ(animator_->normalizedTime(), 0.0f);
  // Close lasts 0.25 s, so a single step brings it to exactly 1.
  Run(0.25f);
  EXPECT_FLOAT_EQ(animator_->normalizedTime(), 1.0f);
  animator_->Play("Idle", 0, 0.5f);
  EXPECT_FLOAT_EQ(animator_->normalizedTime(), 0.5f);
  // Starts at 0.5 and adds 1.0 s of a 1 s clip, giving 1.5: the whole part counts finished passes
  // and the fraction is the place in the current one.
  Run(1.0f);
  EXPECT_FLOAT_EQ(animator_->normalizedTime(), 1.5f) << "a looping state counts its passes";
  EXPECT_EQ(animator_->GetCurrentAnimatorStateInfo().length, 1.0f);
  EXPECT_TRUE(animator_->GetCurrentAnimatorStateInfo().loop);
  animator_->Play("Empty");
  EXPECT_TRUE(std::isnan(animator_->normalizedTime())) << "zero length";

  // An unknown name leaves the current state alone and logs a warning.
  animator_->Play("Nowhere");
  EXPECT_EQ(animator_->currentStateName(), "Empty");
  EXPECT_THAT(warnings_, ::testing::Contains(::testing::HasSubstr("has no state 'Nowhere'")));
}

TEST_F(AnimatorTest, StateEnterCallbacksAndTransitions) {
  Run(0.25f);  // frame 1: default state entered
  Run(0.25f);  // frame 2: Open reaches its end and goes on to Idle by exit time
  animator_->SetTrigger("Shut");
  Run(0.25f);  // frame 3: the trigger takes Idle to Close
  EXPECT_THAT(entered_, ElementsAre("Open@1", "Idle@2", "Close@3"));
  EXPECT_FALSE(animator_->GetBool("Shut")) << "used up";

  animator_->SetTrigger("Shut");  // no transition from Close uses it: it waits
  animator_->SetBool("Hurt", true);
  Run(0.25f);
  EXPECT_EQ(animator_->currentStateName(), "Close") << "Speed is not above 2 yet";
  // Hurt is already true, so raising Speed to 3 completes the pair of conditions of the transition
  // from any state.
  animator_->SetFloat("Speed", 3);
  Run(0.25f);
  EXPECT_EQ(animator_->currentStateName(), "Open") << "from any state";
  // The move to Open did not test Shut, so the trigger is still pending; a trigger is used up by a
  // transition that has it as a condition.
  EXPECT_TRUE(animator_->GetBool("Shut"));
  // Playing the state that is already current counts as a new entry. Five frames have run so far,
  // so it is reported in frame 6.
  animator_->Play("Open");
  Run(0.25f);
  EXPECT_EQ(entered_.back(), "Open@6") << "Play enters again, in the next animation phase";

  // Speed is a Float: the write is dropped with a warning and the 3 set before stays.
  animator_->SetInteger("Speed", 1);  // wrong type
  EXPECT_FLOAT_EQ(animator_->GetFloat("Speed"), 3.0f);
  EXPECT_THAT(warnings_, ::testing::Contains(::testing::HasSubstr("has another type")));
}

TEST_F(AnimatorTest, ClipEventsCallNamedMethodsWithTheirArguments) {
  auto walk = std::make_shared<AnimationClip>("Walk", 1.0f, true);
  // Added out of time order, yet the calls below come in time order: Step at 0, Hit at 0.5, Say at
  // 0.75.
  walk->AddEvent({0.5f, "Hit", "", 7});
  walk->AddEvent({0.0f, "Step"});
  walk->AddEvent({0.75f, "Say", "hello"});
  walk->AddEvent({0.9f, "Nobody"});
  controller_->AddState("Walk", walk);
  animator_->Play("Walk");
  Run(1.0f);  // the first step includes the start; at 1.0 the second pass begins
  EXPECT_THAT(g_calls, ElementsAre("Step", "Hit 7", "Say hello", "Step"));
  EXPECT_THAT(warnings_, ::testing::Contains(::testing::HasSubstr("'Nobody' on 'panel' has no receiver")));
  g_calls.clear();
  // Goes from 1.0 to 2.0. The Step at 1.0 was fired by the previous step and is not repeated,
  // while the one at 2.0 is included: a step covers the time after its start up to and including
  // its end.
  Run(1.0f);
  EXPECT_THAT(g_calls, ElementsAre("Hit 7", "Say hello", "Step"));

  g_calls.clear();
  animator_->SetSpeed(0.5f);
  // At half speed, one second runs from 2.0 to 2.5, which just reaches Hit.
  Run(1.0f);  // half a pass
  EXPECT_THAT(g_calls, ElementsAre("Hit 7"));
}

// One step's events of a looping clip: those of its last passes, the last one's only if the step reached it.
void ExpectLastPassesOnly() {
  // The clip has one event per pass, so the number of calls is the number of passes walked. It may
  // be one short when the step ends before the last pass reaches its event.
  EXPECT_LE(g_calls.size(), static_cast<size_t>(AnimationClip::kMaxLoopsPerStep));
  EXPECT_GE(g_calls.size(), static_cast<size_t>(AnimationClip::kMaxLoopsPerStep - 1));
}

TEST_F(AnimatorTest, AClipUnderAFrameIsRefusedAndALongStepFiresOnlyTheLastPasses) {
  auto blink = std::make_shared<AnimationClip>("Blink", 1e-7f, true);
  // The length is brought down to zero with a warning, so the clip is treated as a still picture
  // and has no passes to count.
  EXPECT_EQ(blink->length(), 0.0f);
  EXPECT_THAT(warnings_, ::testing::Contains(::testing::HasSubstr("'Blink': a length of")));
  blink->AddEvent({0.0f, "Step"});
  controller_->AddState("Blink", blink);
  animator_->Play("Blink");
  Run(0.25f);
  EXPECT_LE(g_calls.size(), 1u) << "a still fires its start once";

  auto tick = std::make_shared<AnimationClip>("Tick", 0.02f, true);
  tick->AddEvent({0.01f, "Step"});
  controller_->AddState("Tick", tick);
  animator_->Play("Tick");
  // An ordinary step first, so that the entry into Tick is over and the list cleared below counts
  // the fast step alone.
  Run(0.25f);
  animator_->SetSpeed(1000.0f);  // 250 s a step: 12,500 passes
  g_calls.clear();
  Run(0.25f);
  ExpectLastPassesOnly();

  // The legacy clip player walks passes the same way.
  animator_->SetEnabled(false);
  // The animator is switched off by now, so the calls counted below come from this player alone.
  auto* legacy = go_->AddComponent<Animation>();
  legacy->AddClip(tick);
  ASSERT_TRUE(legacy->Play("Tick"));
  // The speed belongs to this player's state and not to the clip, which the animator's controller
  // also uses.
  legacy->GetState("Tick")->speed = 1000;
  g_calls.clear();
  Run(0.25f);
  ExpectLastPassesOnly();
}

TEST_F(AnimatorTest, AHandlerThatDestroysTheObjectEndsTheStep) {
  auto poof = std::make_shared<AnimationClip>("Poof", 1.0f);
  // Both events lie inside the first 0.25 s step, so Step would follow Vanish at once if the loop
  // went on after the object was gone.
  poof->AddEvent({0.1f, "Vanish"});
  poof->AddEvent({0.2f, "Step"});
  controller_->AddState("Poof", poof);
  animator_->Play("Poof");
  Run(0.5f);
  EXPECT_THAT(g_calls, ElementsAre("Vanish"));
}

TEST_F(AnimatorTest, TimeIsScaledUnlessUnscaledAndStopsWhenDisabledOrHidden) {
  animator_->Play("Idle");
  Time::SetTimeScale(0.5f);
  // Half a second at scale 0.5 advances the 1 s clip by 0.25. The unscaled run below adds the full
  // 0.5, giving 0.75, and the disabled and hidden runs add nothing.
  Run(0.5f);
  EXPECT_FLOAT_EQ(animator_->normalizedTime(), 0.25f);
  animator_->SetUpdateMode(Animator::UpdateMode::UnscaledTime);
  Run(0.5f);
  EXPECT_FLOAT_EQ(animator_->normalizedTime(), 0.75f);
  animator_->SetEnabled(false);
  Run(0.5f);
  animator_->SetEnabled(true);
  go_->SetActive(false);
  Run(0.5f);
  EXPECT_FLOAT_EQ(animator_->normalizedTime(), 0.75f);
}

TEST_F(AnimatorTest, ACopySharesTheControllerAndStartsInTheDefaultState) {
  animator_->Play("Idle");
  animator_->SetFloat("Speed", 9);
  // Parameter values travel with the copy but the current state does not: the source is in Idle,
  // the copy begins in Open.
  GameObject* copy = GameObject::Instantiate(go_);
  Animator* a = copy->GetComponent<Animator>();
  EXPECT_EQ(a->runtimeAnimatorController(), controller_);
  EXPECT_EQ(a->runtimeAnimatorController()->name(), "PanelCtrl");
  EXPECT_EQ(a->currentStateName(), "Open");
  EXPECT_FLOAT_EQ(a->GetFloat("Speed"), 9.0f);
  // Four states but three clips, as Empty has none.
  EXPECT_EQ(controller_->animationClips().size(), 3u);
}

TEST(LegacyAnimation, PlaysClipsByNameAtTheirTimeAndSpeed) {
  App app;
  GameObject* go = GameObject::Create("widget");
  go->SetActive(false);  // built like a template: clips first, then it wakes
  auto* anim = go->AddComponent<Animation>();
  // The first clip added becomes the default one, which is why Pulse plays on waking.
  anim->AddClip(std::make_shared<AnimationClip>("Pulse", 1.0f));
  anim->AddClip(std::make_shared<AnimationClip>("Spin", 2.0f, true));
  go->SetActive(true);
  EXPECT_TRUE(anim->IsPlaying("Pulse")) << "plays its default clip when it wakes";
  AnimationState* spin = anim->GetState("Spin");
  spin->time = 0.5f;
  spin->speed = 2;
  ASSERT_TRUE(anim->Play("Spin"));
  EXPECT_FALSE(anim->IsPlaying("Pulse"));
  // Starts at 0.5 and gains 0.5 s at speed 2, so it stands at 1.5, still inside the 2 s clip.
  app.RunFor(0.5, 0.25f);
  EXPECT_FLOAT_EQ(spin->time, 1.5f);
  // A name with no clip is reported by the return value.
  EXPECT_FALSE(anim->Play("Missing"));
  anim->Play("Pulse");
  app.RunFor(1.0, 0.25f);
  EXPECT_FALSE(anim->isPlaying()) << "a clip that does not loop stops at its end";
  EXPECT_FLOAT_EQ(anim->GetState("Pulse")->length(), 1.0f);
}

}  // namespace
