// The typed door of the panel manager: a panel class finds its module by its name, arguments that do not fit its
// `Create` do not compile, and those that do reach `Create` as its parameter types, the registered defaults
// filling the rest, opened at once or through the queue.
#include "game/panels/PanelTypes.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "game/panels/UIExplainLogic.h"
#include "game/panels/UIManager.h"
#include "game/panels/UIViewBase.h"
#include "game/panels/testing/PanelRun.h"

namespace panel_types_test {

// A stand-in under the name of a module whose panel is not in the game, so the manager takes it as that module's
// class; it keeps what its Create was given.
class UIShopLogic : public UIViewBase {
 public:
  struct Given {
    int tab = 0;
    std::string from;
    bool withCallback = false;
  };
  static inline std::vector<Given> given;
  std::function<void()> callback;

  static UIShopLogic* Create(int tab, std::string from, std::function<void()> cb) {
    given.push_back({tab, from, static_cast<bool>(cb)});
    auto* panel = engine::GameObject::CreateWith<engine::RectTransform>("UIShopLogic")->AddComponent<UIShopLogic>();
    panel->callback = std::move(cb);
    return panel;
  }
};

// The view has no Create of its own; the base is no module's.
static_assert(ModuleOf<UIExplainLogic>() == ModuleEnum::UIExplainLogic);
static_assert(ModuleOf<UIShopLogic>() == ModuleEnum::UIShopLogic, "namespaces are not part of the name");
static_assert(!CanOpen<UIExplain>);
static_assert(!CanOpen<UIBase>);

static_assert(CanOpen<UIExplainLogic, std::string>);
static_assert(CanOpen<UIExplainLogic, const char (&)[5]>);
static_assert(CanOpen<UIExplainLogic, std::string, void (*)()>);
static_assert(CanOpen<UIExplainLogic, const char*, std::function<void()>&>);
static_assert(!CanOpen<UIExplainLogic, int>, "a number is no text");
static_assert(!CanOpen<UIExplainLogic, std::string, int>, "nor a callback");
static_assert(!CanOpen<UIExplainLogic, std::string, std::function<void()>, int>, "one more than Create takes");

static_assert(CanOpen<UIShopLogic, short>, "a widening number fits");
static_assert(CanOpen<UIShopLogic, int, const char*, std::function<void()>>);
static_assert(!CanOpen<UIShopLogic, double>, "a narrowing one does not");
static_assert(!CanOpen<UIShopLogic, long long>);
static_assert(!CanOpen<UIShopLogic, bool*>);

// The door itself is closed to what does not fit, not only the concept.
template <class P, class... A>
concept Opens = requires(UIManager& m, A&&... args) { m.Open<P>(std::forward<A>(args)...); };
template <class P, class... A>
concept Queues = requires(UIManager& m, A&&... args) { m.Push<P>(UIArgs{}, std::forward<A>(args)...); };
static_assert(Opens<UIExplainLogic, const char*> && !Opens<UIExplainLogic, int>);
static_assert(Queues<UIShopLogic, int> && !Queues<UIShopLogic, std::string>);
static_assert(!Opens<UIShopLogic, int, std::string, std::function<void()>, int>);

class TypedDoor : public ::testing::Test {
 protected:
  void SetUp() override {
    UIShopLogic::given.clear();
    run.manager->SetModuleClass(ModuleEnum::UIShopLogic,
                                UIModules::MakeClass("UIShopLogic", &UIShopLogic::Create, std::string("menu"),
                                                     std::function<void()>{}));
  }
  PanelRun run;
};

TEST_F(TypedDoor, OpenPassesTheArgumentsAsTheParameterTypesAndTheDefaultsFillTheRest) {
  struct Case {
    const char* what;
    std::function<UIShopLogic*(UIManager&)> open;
    int tab;
    const char* from;
    bool withCallback;
  };
  int calls = 0;
  const Case cases[] = {
      {"one", [](UIManager& m) { return m.Open<UIShopLogic>(3); }, 3, "menu", false},
      {"widened and a literal", [](UIManager& m) { return m.Open<UIShopLogic>(short{4}, "icon"); }, 4, "icon", false},
      {"all three", [&calls](UIManager& m) { return m.Open<UIShopLogic>(5, std::string("x"), [&calls] { ++calls; }); },
       5, "x", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    UIShopLogic::given.clear();
    LogCapture log(engine::LogLevel::Warning);
    UIShopLogic* panel = c.open(*run.manager);
    ASSERT_NE(panel, nullptr);
    EXPECT_THAT(log.Lines(), ::testing::IsEmpty());
    ASSERT_EQ(UIShopLogic::given.size(), 1u);
    EXPECT_EQ(UIShopLogic::given[0].tab, c.tab);
    EXPECT_EQ(UIShopLogic::given[0].from, c.from);
    EXPECT_EQ(UIShopLogic::given[0].withCallback, c.withCallback);
    EXPECT_EQ(run.manager->GetOpenedUI(ModuleEnum::UIShopLogic), panel);
    if (panel->callback) panel->callback();
    run.manager->CloseUI(ModuleEnum::UIShopLogic);
    run.app.RunFor(1.0);
  }
  EXPECT_EQ(calls, 1) << "the callback handed in is the one Create keeps";
}

TEST_F(TypedDoor, PushQueuesTheModuleWithTypedArgumentsAndItsOwnOrTheDefaultTiming) {
  UIManager& m = *run.manager;
  m.Push<UIShopLogic>(UIArgs::Value(false, 2, 0.25f), 7, "queue");
  m.Push<UIShopLogic>(8);
  ASSERT_EQ(m.executeQueue.size(), 2u);
  const CallbackObejct& byDefault = *m.executeQueue[0];  // priority 1 sorts before 2
  const CallbackObejct& timed = *m.executeQueue[1];
  EXPECT_EQ(byDefault.moduleName, ModuleEnum::UIShopLogic);
  EXPECT_EQ(byDefault.priority, UIArgs::defaultValue().priority);
  EXPECT_EQ(byDefault.delay, UIArgs::defaultValue().delay);
  ASSERT_EQ(byDefault.args.size(), 1u);
  EXPECT_EQ(byDefault.args[0].type(), typeid(int));
  EXPECT_EQ(timed.moduleName, ModuleEnum::UIShopLogic);
  EXPECT_EQ(timed.priority, 2);
  EXPECT_FALSE(timed.isHideUI);
  ASSERT_EQ(timed.args.size(), 2u);
  EXPECT_EQ(timed.args[1].type(), typeid(std::string)) << "a literal travels as the text Create takes";

  run.EnterGame();
  run.app.RunFor(1.5);
  ASSERT_EQ(UIShopLogic::given.size(), 1u) << "one panel at a time";
  EXPECT_EQ(UIShopLogic::given[0].tab, 8);
  m.CloseUI(ModuleEnum::UIShopLogic);
  run.app.RunFor(1.0);
  ASSERT_EQ(UIShopLogic::given.size(), 2u);
  EXPECT_EQ(UIShopLogic::given[1].tab, 7);
  EXPECT_EQ(UIShopLogic::given[1].from, "queue");
  EXPECT_FALSE(UIShopLogic::given[1].withCallback) << "the registered default";
}

}  // namespace panel_types_test
