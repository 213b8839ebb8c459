/*
 * Feeds controller text to ReadAnimatorController and checks three things: the object it builds,
 * how that object behaves in a running Animator, and the error text when it is refused. The
 * fixture registers the behaviour type and the event method that the shared text names. Both write
 * to one global list, so a test can compare the order of state entries and clip events. The
 * refusal test is a table of small broken texts, each paired with a part of the message it must
 * produce.
 */
#include "engine/animation/AnimatorControllerFile.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/animation/AnimationEvents.h"
#include "engine/animation/Animator.h"
#include "engine/core/App.h"
#include "engine/core/GameObject.h"

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Shared by NextVariant and Listener so that their calls land in one sequence. It outlives each
// test, which is why SetUp clears it.
std::vector<std::string> g_seen;

// Picks the next variant on each entry, as the game's random-variant behaviour does, but counting.
struct NextVariant : StateMachineBehaviour {
  // Runs in the animation phase, so the value it sets decides which of Pick's two transitions can
  // pass afterwards.
  void OnStateEnter(Animator& animator, const AnimatorStateInfo& info, int layer) override {
    g_seen.push_back("enter " + info.name + " layer " + std::to_string(layer));
    // Cycles 0 to 1, 1 to 2 and 2 to 1. The count lives in the animator's parameter because the
    // behaviour object belongs to the controller and is shared by its animators.
    animator.SetInteger("State", animator.GetInteger("State") % 2 + 1);
  }
};

struct Listener : Behaviour {
  void Opened(const std::string& how) { g_seen.push_back("Opened " + how); }
};

// Open is listed first while defaultState says Pick, so a reader that ignored defaultState would
// fail the tests. State has no default and starts at 0, which matches neither of Pick's
// transitions until NextVariant has run. The last transition has no "from" and so applies in
// whichever state is current.
constexpr std::string_view kController = R"({
  "defaultState": "Pick",
  "parameters": [{"name": "State", "type": "Int"}, {"name": "Rate", "type": "Float", "default": 1.5},
                 {"name": "Shut", "type": "Trigger"}],
  "states": [
    {"name": "Open", "clip": {"length": 0.5, "events": [{"time": 0.25, "function": "Opened", "string": "half"}]}},
    {"name": "Pick", "behaviours": ["NextVariant"], "tag": "choose"},
    {"name": "A", "clip": {"name": "ClipA", "length": 1, "loop": true}, "speed": 2},
    {"name": "B"}
  ],
  "transitions": [
    {"from": "Pick", "to": "A", "conditions": [{"mode": "Equals", "parameter": "State", "threshold": 1}]},
    {"from": "Pick", "to": "B", "conditions": [{"mode": "Equals", "parameter": "State", "threshold": 2}]},
    {"from": "Open", "to": "Pick", "exitTime": 1},
    {"to": "Open", "conditions": [{"mode": "If", "parameter": "Shut"}]}
  ]})";

class ControllerFileTest : public ::testing::Test {
 protected:
  // Registration has to come before any read of kController, since a behaviour type that is not
  // registered makes the whole controller be refused.
  static void SetUpTestSuite() {
    StateMachineBehaviours::Register<NextVariant>("NextVariant");
    AnimationEvents::Register("Opened", &Listener::Opened);
  }
  void SetUp() override { g_seen.clear(); }
  // A fresh App for each test; the GameObjects a test creates are stepped by it.
  App app;
};

TEST_F(ControllerFileTest, ReadsStatesClipsParametersAndTransitions) {
  std::string error;
  auto c = ReadAnimatorController("Dialog", kController, &error);
  ASSERT_TRUE(c) << error;
  EXPECT_EQ(c->name(), "Dialog") << "the file name stands in when the file names none";
  EXPECT_EQ(c->defaultState(), "Pick");
  ASSERT_EQ(c->states().size(), 4u);
  const AnimatorState* a = c->FindState("A");
  ASSERT_TRUE(a && a->clip);
  EXPECT_EQ(a->clip->name(), "ClipA");
  // The length is the clip's own 1 second; the state's speed of 2 is kept apart and does not
  // shorten it.
  EXPECT_FLOAT_EQ(a->length(), 1.0f);
  EXPECT_TRUE(a->clip->isLooping());
  EXPECT_FLOAT_EQ(a->speed, 2.0f);
  EXPECT_EQ(c->FindState("Open")->clip->name(), "Open") << "a clip is named after its state by default";
  ASSERT_EQ(c->FindState("Open")->clip->events().size(), 1u);
  EXPECT_EQ(c->FindState("Open")->clip->events()[0].stringParameter, "half");
  EXPECT_EQ(c->FindState("Pick")->tag, "choose");
  EXPECT_EQ(c->FindState("Pick")->behaviours.size(), 1u);
  ASSERT_EQ(c->parameters().size(), 3u);
  // Parameters keep the order of the text, so index 1 is Rate.
  EXPECT_FLOAT_EQ(c->parameters()[1].defaultFloat, 1.5f);
  ASSERT_EQ(c->transitions().size(), 4u);
  // Transitions keep their order too: index 2 is Open to Pick, and index 3 is the one from any
  // state.
  EXPECT_TRUE(c->transitions()[2].hasExitTime);
  EXPECT_EQ(c->transitions()[3].from, "");
}

TEST_F(ControllerFileTest, DrivesAnAnimatorThroughBehavioursEventsAndTransitions) {
  auto c = ReadAnimatorController("Dialog", kController);
  ASSERT_TRUE(c);
  GameObject* g = GameObject::Create("dialog");
  g->AddComponent<Listener>();
  auto* animator = g->AddComponent<Animator>();
  animator->SetController(c);
  std::vector<std::string> states;
  animator->AddStateEnterListener([&](const std::string& s) { states.push_back(s); });
  app.Step(0.1f);
  app.Step(0.1f);
  EXPECT_EQ(animator->currentStateName(), "A") << "the behaviour set State = 1 on entry";
  animator->SetTrigger("Shut");
  // Open's 0.5 s clip takes ten steps of 0.05 s, and the remaining 0.2 s leaves room for the moves
  // into Pick and B. On its second entry NextVariant turns State from 1 into 2, so B is chosen.
  app.RunFor(0.7f, 0.05f);  // past the event at 0.25 s, the exit time at 0.5 s and Pick's next entry
  EXPECT_EQ(animator->currentStateName(), "B") << "the second entry picked the other variant";
  EXPECT_THAT(states, ElementsAre("Pick", "A", "Open", "Pick", "B"));
  EXPECT_THAT(g_seen, ElementsAre("enter Pick layer 0", "Opened half", "enter Pick layer 0"));
}

struct Refusal {
  const char* what;
  std::string text;
  const char* reason;
};

TEST_F(ControllerFileTest, RefusesABrokenControllerWholeWithTheReason) {
  // A valid state to build the cases from, so that a refusal comes from the fault being tested and
  // not from the state.
  const std::string state = R"({"name": "Open", "clip": {"length": 0.5}})";
  const Refusal cases[] = {
      {"not JSON", "{", "Controller 'Bad': "},
      {"not an object", "[1]", "not a JSON object"},
      {"wrong member type", R"({"states": {"name": "Open"}})", "states"},
      {"transition into an unknown state", R"({"states": [)" + state + R"(], "transitions": [{"from": "Open",
        "to": "Gone", "exitTime": 1}]})", "unknown state 'Gone'"},
      {"transition from an unknown state", R"({"states": [)" + state + R"(], "transitions": [{"from": "Nowhere",
        "to": "Open", "exitTime": 1}]})", "unknown state 'Nowhere'"},
      {"unknown default", R"({"defaultState": "Idle", "states": [)" + state + "]}", "default state 'Idle'"},
      {"two states of one name", R"({"states": [)" + state + "," + state + "]}", "two states are named 'Open'"},
      {"condition on an unknown parameter", R"({"states": [)" + state + R"(], "transitions": [{"to": "Open",
        "conditions": [{"mode": "If", "parameter": "Go"}]}]})", "unknown parameter 'Go'"},
      {"unknown condition mode", R"({"parameters": [{"name": "Go", "type": "Bool"}], "states": [)" + state +
        R"(], "transitions": [{"to": "Open", "conditions": [{"mode": "Maybe", "parameter": "Go"}]}]})",
       "unknown condition mode 'Maybe'"},
      {"unknown parameter type", R"({"parameters": [{"name": "Go", "type": "Text"}]})", "unknown type 'Text'"},
      {"default of the wrong type", R"({"parameters": [{"name": "Go", "type": "Bool", "default": 3}]})",
       "does not fit"},
      {"negative clip length", R"({"states": [{"name": "Open", "clip": {"length": -1}}]})", "negative"},
      {"event past the clip's end", R"({"states": [{"name": "Open", "clip": {"length": 0.5,
        "events": [{"time": 0.75, "function": "Late"}]}}]})", "past the end"},
      {"unknown behaviour", R"({"states": [{"name": "Open", "behaviours": ["Nobody"]}]})",
       "unknown behaviour type 'Nobody'"},
      {"transition that can never wait", R"({"states": [)" + state + R"(], "transitions": [{"to": "Open"}]})",
       "neither conditions nor an exit time"},
  };
  for (const auto& c : cases) {
    // A new string for each case, so a message left by an earlier one cannot satisfy the checks.
    std::string error;
    EXPECT_FALSE(ReadAnimatorController("Bad", c.text, &error)) << c.what;
    // For the "not JSON" case the expected part is just the prefix, so the parser's own wording is
    // not tied down.
    EXPECT_THAT(error, HasSubstr(c.reason)) << c.what;
    EXPECT_THAT(error, HasSubstr("Controller 'Bad'")) << c.what;
  }
}

}  // namespace
}  // namespace engine
