/*
 * Exercises string-keyed publish/subscribe through its visible effects: listeners append text to
 * one shared log, a broadcast runs them, and the log is compared with the expected sequence. The
 * log grows across broadcasts, so a test clears it wherever it wants to see one broadcast alone.
 * Free functions, member functions and lambdas are all registered, and the refusals are checked by
 * the exact text of their exceptions. Tests leave registrations behind and reuse names with other
 * signatures, so each depends on starting with an empty listener table.
 */
#include "game/foundation/PubSub.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Log.h"
#include "game/foundation/MessengerHelper.h"

namespace {

// Shared by the free functions and Listener; as a global it outlives each fixture, which is why
// SetUp empties it.
std::vector<std::string> g_calls;

void FreeA() { g_calls.push_back("A"); }
void FreeB() { g_calls.push_back("B"); }
void FreeC() { g_calls.push_back("C"); }
void FreeD() { g_calls.push_back("D"); }
void FreeInt(int v) { g_calls.push_back("int " + std::to_string(v)); }
void FreeString(std::string s) { g_calls.push_back("string " + s); }

// The name goes into the log, so two objects registered with the same member function can be told
// apart.
struct Listener {
  std::string name;
  void OnMerge(int id, int count) { g_calls.push_back(name + " " + std::to_string(id) + "x" + std::to_string(count)); }
  void OnText(const std::string& s) const { g_calls.push_back(name + " " + s); }
};

class PubSubTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_calls.clear();
    engine::Log::SetConsoleEnabled(false);
  }
  // Built anew for each test. "Merge" takes two ints in one test and nothing in another, which
  // would be refused if registrations carried over.
  engine::App app_;
};

// Catches E alone: any other exception type escapes and fails the test. The fallback text equals
// none of the expected messages, so a call that does not throw fails the comparison too.
template <class E, class F>
std::string MessageOf(F&& f) {
  try {
    f();
  } catch (const E& e) {
    return e.what();
  }
  return "(no exception)";
}

TEST_F(PubSubTest, ListenersRunInOrderWithTheirArguments) {
  PubSub::AddListener("Ping", &FreeA);
  PubSub::AddListener("Ping", &FreeB);
  PubSub::AddListener("Ping", &FreeC);
  PubSub::Broadcast("Ping");
  EXPECT_EQ(g_calls, (std::vector<std::string>{"A", "B", "C"}));

  Listener x{"x"}, y{"y"};
  PubSub::AddListener("Merge", &x, &Listener::OnMerge);
  PubSub::AddListener("Merge", &y, &Listener::OnMerge);
  g_calls.clear();
  PubSub::Broadcast("Merge", 30101, 3);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"x 30101x3", "y 30101x3"}));

  // C strings travel as std::string; const members work too.
  PubSub::AddListener("Text", &x, &Listener::OnText);
  // OnText takes a const reference and FreeString a value, yet both may share the name: the
  // signature check does not tell the two parameter forms apart.
  PubSub::AddListener("Text", &FreeString);
  g_calls.clear();
  PubSub::Broadcast("Text", "hi");
  EXPECT_EQ(g_calls, (std::vector<std::string>{"x hi", "string hi"}));
}

TEST_F(PubSubTest, NamesAreExactAndUnknownNamesDoNothing) {
  PubSub::AddListener("Merge", &FreeA);
  EXPECT_NO_THROW(PubSub::Broadcast("merge"));
  // With no entry under the name there is no signature to compare, so any arguments are accepted.
  EXPECT_NO_THROW(PubSub::Broadcast("nobody", 1, 2, 3));
  EXPECT_TRUE(g_calls.empty());
}

TEST_F(PubSubTest, MismatchedSignaturesRaiseWithTheirTexts) {
  PubSub::AddListener("coins", &FreeInt);
  EXPECT_EQ(MessageOf<PubSub::BroadcastException>([] { PubSub::Broadcast("coins"); }),
            "Broadcasting message \"coins\" but listeners have a different signature than the broadcaster.");
  // A float is not converted to the int that FreeInt takes; argument types have to match exactly.
  EXPECT_EQ(MessageOf<PubSub::BroadcastException>([] { PubSub::Broadcast("coins", 1.5f); }),
            "Broadcasting message \"coins\" but listeners have a different signature than the broadcaster.");
  EXPECT_TRUE(g_calls.empty());

  EXPECT_EQ(MessageOf<PubSub::ListenerException>([] { PubSub::AddListener("coins", &FreeString); }),
            "Attempting to add listener with inconsistent signature for event type coins. Current listeners have type "
            "Callback<int> and listener being added has type Callback<string>");
  // A signature without parameters is written as plain Callback, with no angle brackets.
  EXPECT_EQ(MessageOf<PubSub::ListenerException>([] { PubSub::RemoveListener("coins", &FreeA); }),
            "Attempting to remove listener with inconsistent signature for event type coins. Current listeners have "
            "type Callback<int> and listener being removed has type Callback");
  // The refused add left the list as it was.
  PubSub::Broadcast("coins", 7);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"int 7"}));
}

TEST_F(PubSubTest, RemovalDropsTheLastEqualRegistrationAndAnEmptyListFreesTheName) {
  PubSub::AddListener("e", &FreeA);
  PubSub::AddListener("e", &FreeB);
  PubSub::AddListener("e", &FreeA);
  PubSub::Broadcast("e");
  EXPECT_EQ(g_calls, (std::vector<std::string>{"A", "B", "A"}));
  // The list is A, B, A. Dropping the last A leaves A, B; dropping the first would leave B, A,
  // which the next comparison would catch.
  PubSub::RemoveListener("e", &FreeA);
  g_calls.clear();
  PubSub::Broadcast("e");
  EXPECT_EQ(g_calls, (std::vector<std::string>{"A", "B"}));
  PubSub::RemoveListener("e", &FreeC);  // not registered: no error
  PubSub::RemoveListener("e", &FreeA);
  PubSub::RemoveListener("e", &FreeB);
  // The entry is gone: another type may take the name, and broadcasting the old one does nothing.
  EXPECT_NO_THROW(PubSub::Broadcast("e"));
  // If an empty list still held the name, its parameterless signature would make this add raise a
  // ListenerException.
  EXPECT_NO_THROW(PubSub::AddListener("e", &FreeInt));
  g_calls.clear();
  PubSub::Broadcast("e", 1);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"int 1"}));
}

TEST_F(PubSubTest, RemovingUnderAnUnknownNameDoesNothingForEveryForm) {
  Listener x{"x"};
  EXPECT_NO_THROW(PubSub::RemoveListener("none", &FreeA));
  EXPECT_NO_THROW(PubSub::RemoveListener("none", &FreeInt));
  EXPECT_NO_THROW(PubSub::RemoveListener("none", &x, &Listener::OnMerge));
  // A default-made token belongs to no registration, and it too is accepted under an unknown name.
  EXPECT_NO_THROW(PubSub::RemoveListener("none", PubSub::Token{}));
}

TEST_F(PubSubTest, MembersAreIdentifiedByObjectAndFunctionAndLambdasByToken) {
  Listener x{"x"}, y{"y"};
  PubSub::AddListener("Merge", &x, &Listener::OnMerge);
  PubSub::AddListener("Merge", &y, &Listener::OnMerge);
  // The same function is registered for y, so matching by function alone could remove the wrong
  // entry.
  PubSub::RemoveListener("Merge", &x, &Listener::OnMerge);
  PubSub::Broadcast("Merge", 1, 2);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"y 1x2"}));

  int seen = 0;
  auto token = PubSub::AddListener<int>("coins", [&seen](int v) { seen += v; });
  // The factor 100 shows which lambda ran: both give 1 + 100 = 101, and the second alone then adds
  // 100 for 201. Had the wrong one been removed, the sum would be 102.
  auto other = PubSub::AddListener<int>("coins", [&seen](int v) { seen += 100 * v; });
  PubSub::Broadcast("coins", 1);
  EXPECT_EQ(seen, 101);
  PubSub::RemoveListener("coins", token);
  PubSub::Broadcast("coins", 1);
  EXPECT_EQ(seen, 201);
  PubSub::RemoveListener("coins", other);
  // A remaining int listener would make this broadcast without arguments raise a
  // BroadcastException.
  EXPECT_NO_THROW(PubSub::Broadcast("coins"));  // the name is free again
}

TEST_F(PubSubTest, RemovingANullFunctionLeavesLambdasRegistered) {
  // A null function and a lambda both lack an identity of their own; only the token may remove the lambda.
  int none = 0, one = 0, two = 0;
  PubSub::AddListener<>("none", [&none] { ++none; });
  PubSub::AddListener<int>("one", [&one](int v) { one += v; });
  PubSub::AddListener<int, int>("two", [&two](int a, int b) { two += a * b; });
  // The casts choose the overload for each signature, so the removal passes the type check and
  // really reaches the comparison of identities.
  PubSub::RemoveListener("none", static_cast<void (*)()>(nullptr));
  PubSub::RemoveListener("one", static_cast<void (*)(int)>(nullptr));
  PubSub::RemoveListener("two", static_cast<Listener*>(nullptr), static_cast<void (Listener::*)(int, int)>(nullptr));
  PubSub::Broadcast("none");
  PubSub::Broadcast("one", 5);
  PubSub::Broadcast("two", 2, 3);
  EXPECT_EQ(none, 1);
  EXPECT_EQ(one, 5);
  EXPECT_EQ(two, 6);
}

TEST_F(PubSubTest, ChangesDuringABroadcastApplyToTheNextOne) {
  PubSub::AddListener("e", &FreeA);
  PubSub::AddListener("e", &FreeB);
  PubSub::AddListener("e", &FreeC);
  // The lambda changes the list it is being called from. The token is kept because a lambda can
  // only be removed through it.
  auto first = PubSub::AddListener<>("e", [] {
    PubSub::RemoveListener("e", &FreeC);
    PubSub::AddListener("e", &FreeD);
  });
  // Move the lambda to the front: remove A, B, C and re-add them after it.
  PubSub::RemoveListener("e", &FreeA);
  PubSub::RemoveListener("e", &FreeB);
  PubSub::RemoveListener("e", &FreeC);
  PubSub::AddListener("e", &FreeA);
  PubSub::AddListener("e", &FreeB);
  PubSub::AddListener("e", &FreeC);
  PubSub::Broadcast("e");
  EXPECT_EQ(g_calls, (std::vector<std::string>{"A", "B", "C"}));  // C still runs, D does not
  // Leaves A, B, D. If the lambda stayed, the next broadcast would register D a second time.
  PubSub::RemoveListener("e", first);
  g_calls.clear();
  PubSub::Broadcast("e");
  EXPECT_EQ(g_calls, (std::vector<std::string>{"A", "B", "D"}));
}

TEST_F(PubSubTest, AnExceptionStopsTheBroadcastAndReachesTheSender) {
  PubSub::AddListener("e", &FreeA);
  // Stands between A and C, so the log shows both that earlier listeners have run and that later
  // ones are skipped.
  PubSub::AddListener<>("e", [] { throw std::runtime_error("listener failed"); });
  PubSub::AddListener("e", &FreeC);
  EXPECT_THROW(PubSub::Broadcast("e"), std::runtime_error);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"A"}));
}

TEST_F(PubSubTest, AnEmptyListenerMakesAnEntryThatHoldsNoListener) {
  // The name now exists without a signature. Broadcast and RemoveListener refuse it, while a
  // listener of any type can still be added, as FreeInt is below.
  PubSub::AddListener("empty", static_cast<void (*)()>(nullptr));
  EXPECT_EQ(MessageOf<PubSub::BroadcastException>([] { PubSub::Broadcast("empty"); }),
            "Broadcasting message \"empty\" but listeners have a different signature than the broadcaster.");
  EXPECT_EQ(MessageOf<PubSub::ListenerException>([] { PubSub::RemoveListener("empty", &FreeA); }),
            "Attempting to remove listener with for event type \"empty\" but current listener is null.");
  EXPECT_NO_THROW(PubSub::AddListener("empty", &FreeInt));
  PubSub::Broadcast("empty", 3);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"int 3"}));
}

TEST_F(PubSubTest, CleanupKeepsOnlyPermanentNamesAndRunsWhenTheKeeperIsDisabled) {
  PubSub::AddListener("a", &FreeA);
  PubSub::AddListener("b", &FreeB);
  PubSub::MarkAsPermanent("b");
  PubSub::Cleanup();
  PubSub::Broadcast("a");
  PubSub::Broadcast("b");
  EXPECT_EQ(g_calls, (std::vector<std::string>{"B"}));

  // The test does not create this object; using PubSub has to bring it into being.
  auto* keeper = engine::GameObject::Find("MessengerHelper");
  ASSERT_NE(keeper, nullptr);
  EXPECT_NE(keeper->GetComponent<MessengerHelper>(), nullptr);
  EXPECT_EQ(keeper->scene().name(), "DontDestroyOnLoad");
  // Cleanup dropped "a" above, so it is registered again to give the second cleanup something to
  // remove. "b" has to survive both, which shows that its permanent mark outlasts a cleanup.
  PubSub::AddListener("a", &FreeA);
  keeper->SetActive(false);  // as at shutdown
  g_calls.clear();
  PubSub::Broadcast("a");
  PubSub::Broadcast("b");
  EXPECT_EQ(g_calls, (std::vector<std::string>{"B"}));
}

TEST_F(PubSubTest, PrintEventTableWritesOneLinePerName) {
  std::vector<std::string> lines;
  // Log listeners still receive lines although SetUp turned the console off. The lambda refers to
  // the local vector, so it is removed before the test ends.
  int id = engine::Log::AddListener([&](engine::LogLevel, std::string_view t) { lines.emplace_back(t); });
  PubSub::AddListener("Merge", &FreeInt);
  PubSub::PrintEventTable();
  engine::Log::RemoveListener(id);
  EXPECT_EQ(lines, (std::vector<std::string>{"\t\t\t=== MESSENGER PrintEventTable ===", "\t\t\tMerge\t\tCallback<int>",
                                             "\n"}));
}

}  // namespace
