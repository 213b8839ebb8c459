// The rebuild log: one line per waiting element that has a graphic, layout list first, naming the canvas the
// graphic is drawn on; the lists are the UI's own and are left as they were.
#include "game/panels/UICanvasRebuild.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/Template.h"
#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/testing/LogCapture.h"
#include "engine/ui/CanvasUpdateRegistry.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTestUtil.h"
#include "game/panels/PanelContentTypes.h"

namespace {

using engine::testing::LogCapture;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Builds one small UI for each test: an icon, a doomed image, a bare object and a label under
// UIRoot, plus a badge under a nested canvas. Each test then marks elements itself and reads what
// the diagnostic logs.
class CanvasRebuildLog : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterWidgetTemplateTypes();
    // The diagnostic as a template carries it: on the canvas, no fields.
    auto original = engine::GameObjectTemplate::Parse("Diagnostics", R"({
      "name": "Diagnostics", "transform": {"type": "RectTransform"},
      "components": [{"type": "UICanvasRebuild"}]})");
    // The component pointer stays null if an earlier step fails, so each stage is asserted before
    // the next one dereferences its result.
    ASSERT_TRUE(original);
    engine::GameObject* made = original->Instantiate(canvas->transform());
    ASSERT_TRUE(made);
    rebuild = made->GetComponent<UICanvasRebuild>();
    ASSERT_TRUE(rebuild);

    icon = engine::test::MakeImage("Icon", canvas->transform(), {0, 0}, {50, 50});
    gone = engine::test::MakeImage("Gone", canvas->transform(), {0, 0}, {50, 50});
    empty = engine::test::MakeUi("Empty", canvas->transform());
    label = engine::test::MakeUi("Label", canvas->transform())->AddComponent<engine::Text>();
    // The badge sits below a second canvas inside UIRoot, so its log line must name Popup, the
    // canvas it is drawn on, and not the root.
    auto* popup = engine::test::MakeUi("Popup", canvas->transform());
    popup->AddComponent<engine::Canvas>()->SetOverrideSorting(true);
    badge = engine::test::MakeImage("Badge", popup->transform(), {0, 0}, {20, 20});
    app.Step();  // what making them marked is served
  }

  // Members initialize in declaration order, so the app exists before MakeCanvas runs for the next
  // member, and it is destroyed after the pointers below.
  engine::App app;
  engine::Canvas* canvas = engine::test::MakeCanvas("UIRoot");
  UICanvasRebuild* rebuild = nullptr;
  engine::Image* icon = nullptr;
  engine::Image* gone = nullptr;
  engine::Image* badge = nullptr;
  engine::GameObject* empty = nullptr;
  engine::Text* label = nullptr;
};

// Compares addresses, not contents: a copied list could hold the same elements now and miss those
// marked later.
TEST_F(CanvasRebuildLog, SharesTheRunsOwnLists) {
  const auto& registry = engine::CanvasUpdateRegistry::instance();
  EXPECT_EQ(rebuild->m_LayoutRebuildQueue, &registry.layoutRebuildQueue());
  EXPECT_EQ(rebuild->m_GraphicRebuildQueue, &registry.graphicRebuildQueue());
}

// The layout list yields Label, since Empty has no graphic. The graphic list then yields Icon,
// Label and Badge in the order they were marked, with Gone dropped out. That makes four lines,
// with Label in both lists because a text change marks both.
TEST_F(CanvasRebuildLog, NamesEachWaitingGraphicAndItsCanvasLayoutFirstAndChangesNothing) {
  icon->SetColor(engine::Color::red());
  engine::LayoutRebuilder::MarkLayoutForRebuild(engine::test::Rt(empty));  // no graphic: no line
  label->SetText("changed");
  gone->SetColor(engine::Color::red());
  badge->SetColor(engine::Color::red());
  engine::Object::DestroyImmediate(gone->gameObject());  // destroyed while waiting: no line

  const auto& registry = engine::CanvasUpdateRegistry::instance();
  // Counted after the destruction, so a difference below could come from the Update call alone.
  const size_t layoutCount = registry.layoutRebuildQueue().size();
  const size_t graphicCount = registry.graphicRebuildQueue().size();
  LogCapture log(engine::LogLevel::Info);
  // Called directly because a whole app step would also serve the lists, and the unchanged counts
  // could not be checked.
  rebuild->Update();
  EXPECT_THAT(log.Lines(), ElementsAre("Label caused a mesh rebuild of UIRoot", "Icon caused a mesh rebuild of UIRoot",
                                       "Label caused a mesh rebuild of UIRoot", "Badge caused a mesh rebuild of Popup"));
  EXPECT_EQ(registry.layoutRebuildQueue().size(), layoutCount);
  EXPECT_EQ(registry.graphicRebuildQueue().size(), graphicCount);
}

// The capture keeps its lines across steps, so a count that stays at 1 means a step added nothing.
TEST_F(CanvasRebuildLog, LogsEveryFrameWhatIsWaitingThenAndNothingOnceServed) {
  LogCapture log(engine::LogLevel::Info);
  app.Step();
  EXPECT_THAT(log.Lines(), IsEmpty()) << "nothing is waiting";
  icon->SetColor(engine::Color::red());
  app.Step();
  EXPECT_THAT(log.Lines(), ElementsAre("Icon caused a mesh rebuild of UIRoot"));
  app.Step();
  EXPECT_EQ(log.Lines().size(), 1u) << "the layout pass served it";
  // The color change still marks the icon, so the silence comes from the disabled component and
  // not from an empty list.
  rebuild->SetEnabled(false);
  icon->SetColor(engine::Color::white());
  app.Step();
  EXPECT_EQ(log.Lines().size(), 1u) << "a disabled diagnostic is silent";
}

}  // namespace
