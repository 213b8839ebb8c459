/*
 * Runs the segmented green bars and the plain fill bar in a small engine app, with game objects
 * built by hand. One table of values goes to both segmented bars, which must agree; a second test
 * walks a mini bar down to its end. The last test checks the fill bar's width and text, first set
 * at once and then tweened.
 */
#include "game/board/UIGreenBar.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/board/UIBar.h"
#include "game/foundation/LogCapture.h"

namespace {

using board::SegmentLook;

// Matches on the line ending, so unrelated captured lines do not change the count.
int DataErrors(LogCapture& log) {
  const auto lines = log.Lines();
  return static_cast<int>(
      std::count_if(lines.begin(), lines.end(), [](const std::string& l) { return l.ends_with(" data error"); }));
}

bool Pulses(const engine::Ref<engine::Image>& image) { return image && engine::Tweens::IsTweening(image.get()); }

struct BarCase {
  int max, cur;
  std::vector<SegmentLook> looks;
  int pulsing;  // index of the pulsing segment, -1 none
};

// A partly used bar pulses on its last held segment: 3 of 5 shows indexes 0 to 2 and pulses 2,
// with no Right cap because that belongs to index 4. A full bar does not pulse, and 0 and 6 of 5
// lie just outside the allowed range.
const std::vector<BarCase> kBars = {
    {5, 5, {SegmentLook::Left, SegmentLook::Middle, SegmentLook::Middle, SegmentLook::Middle, SegmentLook::Right}, -1},
    {5, 3, {SegmentLook::Left, SegmentLook::Middle, SegmentLook::Middle}, 2},
    {1, 1, {SegmentLook::Whole}, -1},
    {5, 0, {}, -1},
    {5, 6, {}, -1},
};

TEST(UIGreenBar, SegmentsLooksPulseAndBadValuesForBothBars) {
  engine::App app;
  for (const BarCase& c : kBars) {
    SCOPED_TRACE(std::to_string(c.cur) + " of " + std::to_string(c.max));
    LogCapture log;
    auto* panelBar = engine::GameObject::CreateWith<engine::RectTransform>("Bar")->AddComponent<UIGreenBar>();
    panelBar->maxValue = c.max;
    panelBar->curValue = c.cur;
    panelBar->ForceUpdate();
    auto* mini = engine::GameObject::CreateWith<engine::RectTransform>("Mini")->AddComponent<UIGreenMiniBar>();
    mini->maxValue = c.max;
    mini->curValue = c.cur;
    mini->Init();
    app.Step();
    EXPECT_EQ(DataErrors(log), c.looks.empty() ? 2 : 0) << "one line per bar for a value outside 1..max";
    for (const auto* list : {&panelBar->list, &mini->list}) {
      ASSERT_EQ(list->size(), c.looks.size());
      for (size_t i = 0; i < c.looks.size(); ++i) {
        // The look depends on the maximum, not on the held value.
        EXPECT_EQ(board::SegmentLookOf(static_cast<int>(i), c.max), c.looks[i]) << "segment " << i;
        EXPECT_EQ(Pulses((*list)[i]), static_cast<int>(i) == c.pulsing) << "segment " << i;
        EXPECT_EQ((*list)[i]->type(), c.looks[i] == SegmentLook::Whole ? engine::Image::Type::Simple
                                                                        : engine::Image::Type::Sliced);
      }
    }
    // Only the 3 of 5 case has three looks, hence the fixed 5: a segment takes a fifth of the full
    // width even while two are gone.
    if (c.looks.size() == 3) {
      const auto* second = dynamic_cast<engine::RectTransform*>(panelBar->list[1]->transform());
      EXPECT_FLOAT_EQ(second->sizeDelta().x, panelBar->width / 5);
      EXPECT_FLOAT_EQ(second->anchoredPosition().x, panelBar->startX + panelBar->width / 5) << "laid out left to right";
    }
    engine::Object::Destroy(panelBar->gameObject());
    engine::Object::Destroy(mini->gameObject());
    app.Step();
  }
}

TEST(UIGreenBar, AMiniBarLosesSegmentsAsCutsAreDoneAndGoesAtZero) {
  engine::App app;
  LogCapture quiet;  // no sprite store here
  auto* mini = engine::GameObject::CreateWith<engine::RectTransform>("Mini")->AddComponent<UIGreenMiniBar>();
  mini->maxValue = 5;
  mini->curValue = 3;
  mini->Init();
  app.RunFor(0.5);
  // The argument is the number of cuts, not the new value: 3 less 1 leaves two segments.
  mini->UpdateBar(1);
  app.Step();
  ASSERT_EQ(mini->list.size(), 2u);
  EXPECT_TRUE(Pulses(mini->list[1])) << "the new last segment pulses";
  mini->curValue = 5;
  mini->ForceUpdate();
  EXPECT_EQ(mini->list.size(), 2u) << "raising the value adds no segment";
  mini->curValue = 2;
  // The Ref reads null once its object is destroyed, where the raw pointer would dangle.
  engine::Ref<UIGreenMiniBar> handle(mini);
  mini->UpdateBar(2);
  app.Step();
  EXPECT_EQ(handle.get(), nullptr) << "a bar whose value falls below 1 destroys itself";
}

TEST(UIBar, TheFillIsTheShareHeldCappedAtFullAndTheTextShowsHeldOverTotal) {
  engine::App app;
  engine::GameObject* root = engine::GameObject::CreateWith<engine::RectTransform>("Bar");
  // The children come before AddComponent because the bar has the fill's width as soon as it is
  // added.
  auto* fill = engine::GameObject::CreateWith<engine::RectTransform>("Fill", root->transform());
  fill->transformAs<engine::RectTransform>()->SetSizeDelta({200, 30});
  engine::GameObject::CreateWith<engine::RectTransform>("Text", root->transform())->AddComponent<engine::Text>();
  auto* bar = root->AddComponent<UIBar>();
  EXPECT_FLOAT_EQ(bar->totalWidth, 200) << "the fill's own width is the full width";
  struct Case {
    float total, point, width;
    const char* text;
  };
  // Width is 200 times the capped share: 45 of 30 counts as 30 and fills 200, while 2.5 of 8 gives
  // 62.5.
  for (const Case& c : std::vector<Case>{{30, 45, 200, "30/30"}, {30, 15, 100, "15/30"}, {40, 0, 0, "0/40"},
                                         {8, 2.5f, 62.5f, "2.5/8"}}) {
    bar->totalPoint = c.total;
    bar->SetProcess(c.point, false);
    EXPECT_FLOAT_EQ(bar->uiBar->sizeDelta().x, c.width) << c.text;
    EXPECT_FLOAT_EQ(bar->uiBar->sizeDelta().y, 30) << "height kept";
    EXPECT_EQ(bar->uiText->text(), c.text);
  }
  // The target is 15 / 30 of 200, so 100; the tween is still short of it after 0.3 s and must have
  // landed by 0.7 s.
  bar->totalPoint = 30;
  bar->SetProcess(15, true);
  app.RunFor(0.3);
  EXPECT_GT(bar->uiBar->sizeDelta().x, 0);
  EXPECT_LT(bar->uiBar->sizeDelta().x, 100) << "the tween is under way";
  app.RunFor(0.4);
  EXPECT_FLOAT_EQ(bar->uiBar->sizeDelta().x, 100);
}

}  // namespace
