/*
 * Checks how singletons are found, created, logged and refused under both policies. The fixture
 * owns an App, and the singleton state is a module of the running App, so one test's instance or
 * quitting flag does not carry into the next. A listener copies log messages into log_, which the
 * tests compare by count, level and text.
 */
#include "game/foundation/Singleton.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Log.h"
#include "game/foundation/ZenkorSingleton.h"

class GameThing : public Singleton<GameThing> {};
class OtherThing : public Singleton<OtherThing> {};
namespace ZenkorSDK {
class SdkThing : public ZenkorSDK::Singleton<SdkThing> {};
}  // namespace ZenkorSDK

namespace {

class SingletonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetConsoleEnabled(false);
    id_ = engine::Log::AddListener([this](engine::LogLevel l, std::string_view t) { log_.emplace_back(l, t); });
  }
  // log_ is declared after app_ and so is destroyed before it. Removing the listener here keeps
  // messages logged while the App shuts down from reaching a dead vector.
  void TearDown() override { engine::Log::RemoveListener(id_); }
  engine::App app_;
  int id_ = 0;
  std::vector<std::pair<engine::LogLevel, std::string>> log_;
};

TEST_F(SingletonTest, FirstAccessCreatesANamedSurvivorAndLaterAccessesReturnIt) {
  GameThing* a = GameThing::Instance();
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->gameObject()->name(), "(singleton) GameThing");
  EXPECT_EQ(a->gameObject()->scene().name(), "DontDestroyOnLoad");
  EXPECT_EQ(GameThing::Instance(), a);
  EXPECT_EQ(engine::FindObjectsOfType<GameThing>().size(), 1u);
  EXPECT_TRUE(log_.empty());  // the game's copy is silent
}

TEST_F(SingletonTest, AComponentAlreadyInTheSceneIsUsed) {
  auto* placed = engine::GameObject::Create("Managers")->AddComponent<GameThing>();
  EXPECT_EQ(GameThing::Instance(), placed);
  EXPECT_EQ(engine::GameObject::Find("(singleton) GameThing"), nullptr);
}

TEST_F(SingletonTest, WithTwoInTheSceneTheFirstFoundIsUsed) {
  auto* first = engine::GameObject::Create("one")->AddComponent<ZenkorSDK::SdkThing>();
  engine::GameObject::Create("two")->AddComponent<ZenkorSDK::SdkThing>();
  EXPECT_EQ(ZenkorSDK::SdkThing::Instance(), first);
  // One entry only: Instance() returns after reporting several, before the Found line.
  ASSERT_EQ(log_.size(), 1u);
  EXPECT_EQ(log_[0].first, engine::LogLevel::Error);
  EXPECT_EQ(log_[0].second,
            "[Singleton] Something went really wrong  - there should never be more than 1 singleton! Reopenning the "
            "scene might fix it.");
}

TEST_F(SingletonTest, AfterDestructionInstanceIsNullWithAWarningEveryTime) {
  GameThing* a = GameThing::Instance();
  OtherThing* other = OtherThing::Instance();
  // Destroying the object runs OnDestroy, which sets the quitting flag that the next calls test
  // first.
  engine::Object::DestroyImmediate(a->gameObject());
  for (int i = 0; i < 2; ++i) EXPECT_EQ(GameThing::Instance(), nullptr);
  // One warning per call, since the flag is checked before the stored reference.
  ASSERT_EQ(log_.size(), 2u);
  EXPECT_EQ(log_[1].first, engine::LogLevel::Warning);
  EXPECT_EQ(log_[1].second,
            "[Singleton] Instance 'GameThing' already destroyed on application quit. Won't create again - returning "
            "null.");
  EXPECT_EQ(engine::FindObjectsOfType<GameThing>().size(), 0u);
  // State is nested in the class template, so each singleton type has a flag of its own.
  EXPECT_EQ(OtherThing::Instance(), other);  // other types are unaffected
}

TEST_F(SingletonTest, SdkCopyLogsCreationAndReuse) {
  auto* created = ZenkorSDK::SdkThing::Instance();
  EXPECT_EQ(created->gameObject()->name(), "(singleton) ZenkorSDK.SdkThing");
  ASSERT_EQ(log_.size(), 1u);
  EXPECT_EQ(log_[0].second.rfind("[Singleton] An instance of ZenkorSDK.SdkThing", 0), 0u);
}

// No fixture here, because the first App must end before the second begins. The flag set during
// the first teardown stays with that App's state.
TEST(SingletonRestartTest, ANewAppStartsOver) {
  engine::Log::SetConsoleEnabled(false);
  {
    engine::App app;
    ASSERT_NE(GameThing::Instance(), nullptr);
  }  // teardown destroys the instance
  engine::App app;
  EXPECT_NE(GameThing::Instance(), nullptr);
}

}  // namespace
