/*
 * Checks which callback each pointer notification reaches and when a press ends. Most tests hand a
 * record straight to the listener, while the held-press test drives a simulated pointer through
 * the app's frames. The fixture's callbacks append to one shared list, so a test can check both
 * the order of calls and the click count each one saw.
 */
#include "game/panels/ClickEventListener.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/ui/Selectable.h"
#include "engine/ui/UiTestUtil.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class ClickEventListenerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Screen::SetResolution(1080, 1920);
    system = engine::test::MakeEventSystem();
    canvas = engine::test::MakeCanvas();
    shovel = engine::test::MakeImage("Shovel", canvas->transform(), {0, 0}, {200, 200})->gameObject();
    listener = ClickEventListener::Get(shovel);
  }
  // Every callback writes its kind and the record's click count.
  void RecordAll() {
    // A factory of callbacks: rec("double") called with a click count of 2 appends "double2".
    auto rec = [this](const char* kind) {
      return [this, kind](engine::PointerEventData& e) { seen.push_back(kind + std::to_string(e.clickCount)); };
    };
    listener->SetClickEventHandler(rec("click"));
    listener->SetDoubleClickEventHandler(rec("double"));
    listener->SetPointerDownHandler(rec("down"));
    listener->SetPointerUpHandler(rec("up"));
    listener->SetPointerPressedHandler(rec("held"));
  }

  engine::App app;
  engine::EventSystem* system = nullptr;
  engine::Canvas* canvas = nullptr;
  engine::GameObject* shovel = nullptr;
  ClickEventListener* listener = nullptr;
  std::vector<std::string> seen;
};

TEST_F(ClickEventListenerTest, GetAddsOneListenerAndReturnsItAfterwards) {
  EXPECT_EQ(ClickEventListener::Get(shovel), listener);
  // SetUp and the line above have both asked for the listener, yet the object carries one
  // component.
  EXPECT_EQ(shovel->GetComponents<ClickEventListener>().size(), 1u);
  EXPECT_EQ(ClickEventListener::Get(nullptr), nullptr);
}

TEST_F(ClickEventListenerTest, ClickCountTwoIsADoubleClickAndOtherCountsAreClicks) {
  RecordAll();
  engine::PointerEventData record(system);
  for (int count : {1, 2, 3}) {
    record.clickCount = count;
    listener->OnPointerClick(record);
  }
  EXPECT_THAT(seen, ElementsAre("click1", "double2", "click3"));
  seen.clear();
  // Assigning nullptr empties the stored function, which switches this kind off.
  listener->SetDoubleClickEventHandler(nullptr);
  record.clickCount = 2;
  listener->OnPointerClick(record);
  EXPECT_THAT(seen, IsEmpty()) << "the click callback never stands in for the double click";
}

TEST_F(ClickEventListenerTest, AHeldPressReportsEveryFrameUntilTheRelease) {
  // A button makes the press select the object, as a held shovel does.
  shovel->AddComponent<engine::Button>();
  RecordAll();
  engine::test::Pointer pointer{app};
  // The middle of the 1080 x 1920 screen, where the 200 x 200 image lies under the pointer.
  pointer.Down({540, 960});
  EXPECT_TRUE(listener->IsPressd());
  app.Step();
  app.Step();
  // rfind with position 0 is a prefix test. Only a lower bound is checked, so additional frames
  // stepped by the pointer helper do not matter.
  const auto held = std::count_if(seen.begin(), seen.end(), [](const std::string& s) { return s.rfind("held", 0) == 0; });
  EXPECT_GE(held, 2);
  // Emptied before the release, so a "held" entry found afterwards can only come from a press that
  // went on too long.
  seen.clear();
  pointer.Up({540, 960});
  app.Step();
  EXPECT_FALSE(listener->IsPressd());
  EXPECT_THAT(seen, ::testing::Contains(::testing::StartsWith("up")));
  EXPECT_THAT(seen, ::testing::Not(::testing::Contains(::testing::StartsWith("held"))));
}

TEST_F(ClickEventListenerTest, APressWhoseRecordLosesItsObjectsIsDroppedOnceWithAFinalHeldCall) {
  RecordAll();
  engine::PointerEventData record(system);  // nothing under the pointer, nothing selected
  listener->OnPointerDown(record);
  // Drops the "down0" entry. The record's click count was never set and reads 0, hence "up0" and
  // "held0" below.
  seen.clear();
  app.Step();
  EXPECT_THAT(seen, ElementsAre("up0", "held0"));
  EXPECT_FALSE(listener->IsPressd());
  app.Step();
  EXPECT_THAT(seen, ElementsAre("up0", "held0")) << "both stop after the drop";
}

TEST_F(ClickEventListenerTest, SettingACallbackReplacesOnlyThatKind) {
  std::vector<std::string> drags;
  // This callback is replaced on the next line, so "begin old" must not appear; setting the drag
  // and end callbacks must leave "begin" in place.
  listener->SetBeginDragHandler([&](engine::PointerEventData&) { drags.push_back("begin old"); });
  listener->SetBeginDragHandler([&](engine::PointerEventData&) { drags.push_back("begin"); });
  listener->SetDragHandler([&](engine::PointerEventData&) { drags.push_back("drag"); });
  listener->SetEndDragHandler([&](engine::PointerEventData&) { drags.push_back("end"); });
  engine::PointerEventData record(system);
  listener->OnBeginDrag(record);
  listener->OnDrag(record);
  listener->OnEndDrag(record);
  EXPECT_THAT(drags, ElementsAre("begin", "drag", "end"));
}

}  // namespace
