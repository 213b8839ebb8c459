// The run's pending rebuild lists: which changes put which element in which list, once each, weakly held, and
// emptied by the layout pass.
#include "engine/ui/CanvasUpdateRegistry.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTestUtil.h"

namespace engine {
namespace {

// Lists the waiting elements by object name in queue order, with a placeholder for a null entry so
// that positions stay visible in the comparison.
std::vector<std::string> Names(const CanvasElementQueue& q) {
  std::vector<std::string> out;
  for (size_t i = 0; i < q.size(); ++i) out.push_back(q[i] ? q[i]->gameObject()->name() : "(destroyed)");
  return out;
}

class CanvasRebuildListsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    image = test::MakeImage("Icon", canvas->transform(), {0, 0}, {100, 100});
    auto* label = test::MakeUi("Label", canvas->transform());
    text = label->AddComponent<Text>();
    app.Step();  // what making them marked is served
  }
  // Both accessors ask for the registry on every call, so they read the lists of the run that is
  // current at that moment.
  const CanvasElementQueue& layout() { return CanvasUpdateRegistry::instance().layoutRebuildQueue(); }
  const CanvasElementQueue& graphic() { return CanvasUpdateRegistry::instance().graphicRebuildQueue(); }

  App app;
  // Made by a member initialiser, so it must stay declared below app: members are built in order,
  // and the run has to exist before the canvas.
  Canvas* canvas = test::MakeCanvas();
  Image* image = nullptr;
  Text* text = nullptr;
};

// The table separates changes that touch only the look (colour, alpha, material, fill) and mark
// just the graphic from those that also mark layout (sprite, text, font size, enabling). Marking
// by hand does the reverse and leaves the graphic list alone.
TEST_F(CanvasRebuildListsTest, EachChangeMarksWhatItAffects) {
  struct Case {
    const char* what;
    std::function<void(Image*, Text*)> change;
    std::vector<std::string> layout, graphic;
  };
  const std::vector<Case> cases = {
      {"colour", [](Image* i, Text*) { i->SetColor(Color::red()); }, {}, {"Icon"}},
      {"alpha", [](Image* i, Text*) { i->SetAlpha(0.5f); }, {}, {"Icon"}},
      {"material", [](Image* i, Text*) { i->SetMaterial(nullptr); }, {}, {"Icon"}},
      {"fill", [](Image* i, Text*) { i->SetFillAmount(0.5f); }, {}, {"Icon"}},
      {"sprite", [](Image* i, Text*) { i->SetSprite(nullptr); }, {"Icon"}, {"Icon"}},
      {"text", [](Image*, Text* t) { t->SetText("new"); }, {"Label"}, {"Label"}},
      {"font size", [](Image*, Text* t) { t->SetFontSize(30); }, {"Label"}, {"Label"}},
      {"enabling", [](Image* i, Text*) { i->SetEnabled(false); i->SetEnabled(true); }, {"Icon"}, {"Icon"}},
      {"marked by hand", [](Image* i, Text*) { LayoutRebuilder::MarkLayoutForRebuild(i->rectTransform()); },
       {"Icon"}, {}},
      {"twice, kept once in first-marked order",
       [](Image* i, Text* t) {
         // Four changes leave two entries in each list: the first text change puts Label ahead,
         // the sprite adds Icon, and the last two find their elements already waiting.
         t->SetText("a");
         i->SetSprite(nullptr);
         t->SetText("b");
         i->SetColor(Color::red());
       },
       {"Label", "Icon"}, {"Label", "Icon"}},
      {"disabled", [](Image* i, Text*) { i->SetEnabled(false); i->SetColor(Color::red()); }, {}, {}},
      {"inactive", [](Image* i, Text*) { i->gameObject()->SetActive(false); i->SetSprite(nullptr); }, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.change(image, text);
    EXPECT_EQ(Names(layout()), c.layout);
    EXPECT_EQ(Names(graphic()), c.graphic);
    app.Step();
    EXPECT_TRUE(layout().empty()) << "the layout pass empties the lists";
    EXPECT_TRUE(graphic().empty());
    // Undoes what the "disabled" and "inactive" rows did. Switching back on marks the image again,
    // so the step below clears the lists before the next row.
    image->SetEnabled(true);
    image->gameObject()->SetActive(true);
    app.Step();
  }
}

TEST_F(CanvasRebuildListsTest, AnElementDestroyedWhileWaitingReadsAsNullAtItsPlace) {
  image->SetColor(Color::red());
  text->SetText("x");
  // Destroyed at once and with no step in between, so the entry is still queued when the list is
  // read. Label keeps second place because the dead entry is not removed.
  Object::DestroyImmediate(image->gameObject());
  EXPECT_EQ(Names(graphic()), (std::vector<std::string>{"(destroyed)", "Label"}));
  app.Step();
  EXPECT_TRUE(graphic().empty());
}

TEST_F(CanvasRebuildListsTest, MarksAfterTheLayoutPassWaitForTheNextFrame) {
  // The Render slot comes after the layout pass has emptied the lists, so this mark is still there
  // once the step has ended.
  app.AddStep(Slot::Render, [this] { text->SetText("drawn"); });
  app.Step();
  EXPECT_EQ(Names(graphic()), (std::vector<std::string>{"Label"}));
}

TEST(CanvasRebuildListsRunTest, EachRunHasItsOwnLists) {
  {
    // The inner scope ends the first run with Icon still waiting, as no step has served it. The
    // second run must not inherit that entry.
    App app;
    Canvas* canvas = test::MakeCanvas();
    test::MakeImage("Icon", canvas->transform(), {0, 0}, {10, 10});
    EXPECT_EQ(CanvasUpdateRegistry::instance().graphicRebuildQueue().size(), 1u);
  }
  App app;
  EXPECT_TRUE(CanvasUpdateRegistry::instance().graphicRebuildQueue().empty());
}

}  // namespace
}  // namespace engine
