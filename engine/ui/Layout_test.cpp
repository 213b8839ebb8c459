/*
 * Runs whole layout passes over small canvases and compares the resulting rectangles with sums
 * worked out by hand. Each test builds its objects, steps the app once so that the pass runs, then
 * reads sizes or world corners. Between them they cover stacking, sharing of spare width, grid
 * filling and fitting to text, as well as when a change becomes visible.
 */
#include "engine/ui/Layout.h"

#include <gtest/gtest.h>

#include "engine/ui/Text.h"
#include "engine/ui/UiTestUtil.h"

namespace engine {
namespace {
using test::MakeCanvas;
using test::MakeUi;
using test::Rt;

// States a preferred height and nothing else, so the row's width is left to the group that
// controls it.
RectTransform* Row(Transform* parent, const std::string& name, float h) {
  auto* r = Rt(MakeUi(name, parent));
  auto* e = r->gameObject()->AddComponent<LayoutElement>();
  e->SetPreferredHeight(h);
  return r;
}

// A list that grows with its rows: a vertical group with padding and spacing under a fitter; inactive rows
// and those that ignore layout take no room.
TEST(Layout, VerticalGroupStacksRowsAndTheFitterGrowsTheList) {
  App app;
  Canvas* canvas = MakeCanvas();
  auto* list = Rt(MakeUi("List", canvas->transform()));
  // With anchors and pivot at the top left, growth in height moves the bottom edge and leaves the
  // top where it is.
  list->SetAnchors({0, 1}, {0, 1});
  list->SetPivot({0, 1});
  list->SetSizeDelta({300, 0});
  auto* group = list->gameObject()->AddComponent<VerticalLayoutGroup>();
  group->SetPadding({10, 10, 20, 20});
  group->SetSpacing(5);
  // Expansion is off along the stack, so rows keep their 50 and 80 instead of taking a share of
  // spare height.
  group->SetChildForceExpandHeight(false);
  list->gameObject()->AddComponent<ContentSizeFitter>()->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
  auto* a = Row(list, "A", 50);
  Row(list, "Hidden", 70)->gameObject()->SetActive(false);
  auto* b = Row(list, "B", 80);
  Row(list, "Ignored", 90)->gameObject()->GetComponent<LayoutElement>()->SetIgnoreLayout(true);
  app.Step();
  EXPECT_NEAR(list->rect().height, 20 + 50 + 5 + 80 + 20, 1e-3f);
  Vector3 ca[4], cb[4], cl[4];
  a->GetWorldCorners(ca);
  b->GetWorldCorners(cb);
  list->GetWorldCorners(cl);
  EXPECT_NEAR(cl[1].y - ca[1].y, 20, 1e-3f);  // top padding
  EXPECT_NEAR(ca[0].y - cb[1].y, 5, 1e-3f);   // spacing
  EXPECT_NEAR(ca[0].x - cl[0].x, 10, 1e-3f);  // left padding
  EXPECT_NEAR(a->rect().width, 280, 1e-3f);    // controlled and expanded across

  // Reads before the layout pass see last frame's layout; a forced rebuild settles at once.
  Row(list, "C", 100);
  // Still 20 + 50 + 5 + 80 + 20 = 175, because no pass has run since C was added.
  EXPECT_NEAR(list->rect().height, 175, 1e-3f);
  LayoutRebuilder::ForceRebuildLayoutImmediate(list);
  // C adds its own 100 and one more gap: 175 + 5 + 100 = 280.
  EXPECT_NEAR(list->rect().height, 280, 1e-3f);

  // A disabled group leaves its children where they are.
  group->SetEnabled(false);
  // A working group would move A back to its left padding, so 999 surviving the step shows that
  // nothing placed it.
  a->SetAnchoredPosition({999, 0});
  app.Step();
  EXPECT_NEAR(a->anchoredPosition().x, 999, 1e-3f);
}

TEST(Layout, HorizontalGroupSharesSurplusByFlexibleWidth) {
  App app;
  Canvas* canvas = MakeCanvas();
  auto* bar = Rt(MakeUi("Bar", canvas->transform()));
  bar->SetSizeDelta({600, 100});
  auto* group = bar->gameObject()->AddComponent<HorizontalLayoutGroup>();
  group->SetChildForceExpandWidth(false);
  auto* fixed = Rt(MakeUi("Fixed", bar));
  fixed->gameObject()->AddComponent<LayoutElement>()->SetPreferredWidth(100);
  auto* flex1 = Rt(MakeUi("Flex1", bar));
  flex1->gameObject()->AddComponent<LayoutElement>()->SetFlexibleWidth(1);
  auto* flex3 = Rt(MakeUi("Flex3", bar));
  flex3->gameObject()->AddComponent<LayoutElement>()->SetFlexibleWidth(3);
  app.Step();
  EXPECT_NEAR(fixed->rect().width, 100, 1e-3f);
  // Fixed takes 100 of 600. The other 500 is split by weight over 1 + 3 = 4 parts of 125, giving
  // 125 and 375.
  EXPECT_NEAR(flex1->rect().width, 125, 1e-3f);
  EXPECT_NEAR(flex3->rect().width, 375, 1e-3f);
}

TEST(Layout, GridFillsRowsFromItsStartCorner) {
  App app;
  Canvas* canvas = MakeCanvas();
  auto* grid = Rt(MakeUi("Grid", canvas->transform()));
  // Three columns need 3 * 100 + 2 * 10 = 320 and fit in 330; a fourth would need 430.
  grid->SetSizeDelta({330, 400});
  auto* g = grid->gameObject()->AddComponent<GridLayoutGroup>();
  g->SetCellSize({100, 50});
  g->SetSpacing({10, 10});
  std::vector<RectTransform*> cells;
  for (int i = 0; i < 5; ++i) cells.push_back(Rt(MakeUi("Cell" + std::to_string(i), grid)));
  app.Step();
  auto topLeft = [&](RectTransform* r) {
    Vector3 c[4], gc[4];
    r->GetWorldCorners(c);
    grid->GetWorldCorners(gc);
    // World y grows upwards, so y is subtracted the other way round to make distances below the
    // grid's top positive.
    return Vector2{c[1].x - gc[1].x, gc[1].y - c[1].y};
  };
  EXPECT_EQ(topLeft(cells[0]), Vector2(0, 0));
  EXPECT_EQ(topLeft(cells[2]), Vector2(220, 0));
  // The fourth cell starts the second row, one cell and one gap down: 50 + 10 = 60.
  EXPECT_EQ(topLeft(cells[3]), Vector2(0, 60));
  EXPECT_NEAR(cells[4]->rect().width, 100, 1e-4f);
  g->SetStartCorner(GridLayoutGroup::Corner::UpperRight);
  app.Step();
  // Filling now begins in the third column, at 2 * (100 + 10) = 220. The 320-wide block stays at
  // the left edge, so the spare 10 is on the right.
  EXPECT_EQ(topLeft(cells[0]), Vector2(220, 0));
}

TEST(Layout, FitterSizesALabelToItsText) {
  App app;
  Canvas* canvas = MakeCanvas();
  auto* label = Rt(MakeUi("Label", canvas->transform()));
  auto* text = label->gameObject()->AddComponent<Text>();
  text->SetFontSize(30);
  text->SetText("Fits exactly");
  auto* fit = label->gameObject()->AddComponent<ContentSizeFitter>();
  fit->SetHorizontalFit(ContentSizeFitter::FitMode::PreferredSize);
  fit->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
  app.Step();
  EXPECT_NEAR(label->rect().width, text->font()->MeasureWidth("Fits exactly", 30, false), 1e-3f);
  EXPECT_NEAR(label->rect().height, text->layout().height, 1e-3f);
  // A fitted width slightly too small would wrap the text on to a second line.
  EXPECT_EQ(text->layout().lines.size(), 1u);
}

}  // namespace
}  // namespace engine
