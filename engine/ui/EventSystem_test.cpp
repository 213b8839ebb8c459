/*
 * Drives pointer input through an App and checks which handlers hear it, and in what order. The
 * fixture builds a canvas and an event system, the components below write to one shared log, and
 * test::Pointer plays the presses, moves and scrolls. Tests compare the whole log, so an extra,
 * missing or misplaced event fails as surely as a wrong target. Objects are given different sets
 * of handler interfaces on purpose: which interfaces an object has decides whether a press or a
 * drag stops there or passes to an object above it.
 */
#include "engine/ui/EventSystem.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/ui/UiTestUtil.h"

namespace engine {
namespace {
using ::testing::ElementsAre;
using test::MakeCanvas;
using test::MakeImage;
using test::MakeUi;
using test::Rt;

// One list for all components, so it shows the order of events across objects. It outlives each
// fixture, which is why SetUp clears it.
std::vector<std::string> g_log;

// Logs every pointer event it gets as "name:event".
struct Probe : public Cloneable<Probe, MonoBehaviour>,
               IPointerDownHandler,
               IPointerUpHandler,
               IPointerClickHandler,
               IBeginDragHandler,
               IDragHandler,
               IEndDragHandler,
               IDropHandler,
               IScrollHandler {
  int lastClickCount = 0;
  // Sum of the drag deltas, to be compared with the whole path however many steps the drag was cut
  // into.
  Vector2 dragged;
  void Log(const char* what) { g_log.push_back(gameObject()->name() + ":" + what); }
  void OnPointerDown(PointerEventData&) override { Log("down"); }
  void OnPointerUp(PointerEventData&) override { Log("up"); }
  void OnPointerClick(PointerEventData& e) override {
    lastClickCount = e.clickCount;
    Log("click");
  }
  void OnBeginDrag(PointerEventData&) override { Log("begin"); }
  void OnDrag(PointerEventData& e) override {
    dragged += e.delta;
    Log("drag");
  }
  void OnEndDrag(PointerEventData&) override { Log("end"); }
  void OnDrop(PointerEventData&) override { Log("drop"); }
  void OnScroll(PointerEventData&) override { Log("scroll"); }
};

// Takes presses and clicks only, as a button does.
struct Clicker : public Cloneable<Clicker, MonoBehaviour>, IPointerDownHandler, IPointerUpHandler, IPointerClickHandler {
  void Log(const char* what) { g_log.push_back(gameObject()->name() + ":" + what); }
  void OnPointerDown(PointerEventData&) override { Log("down"); }
  void OnPointerUp(PointerEventData&) override { Log("up"); }
  void OnPointerClick(PointerEventData&) override { Log("click"); }
};

// Hands every drag to the nearest Probe above it, as a nested list hands a cross drag to its outer list.
struct Forwarder : public Cloneable<Forwarder, MonoBehaviour>, IBeginDragHandler, IDragHandler, IEndDragHandler {
  // The search starts at the parent, so a Probe on the forwarder's own object is not found. Null
  // without a parent or without a Probe above.
  GameObject* Outer() const {
    Probe* p = transform()->parent() ? transform()->parent()->gameObject()->GetComponentInParent<Probe>() : nullptr;
    return p ? p->gameObject() : nullptr;
  }
  // The same event data is passed on, so the outer object sees the position and delta the
  // forwarder got.
  void OnBeginDrag(PointerEventData& e) override { ExecuteEvents::Execute(Outer(), e, &IBeginDragHandler::OnBeginDrag); }
  void OnDrag(PointerEventData& e) override { ExecuteEvents::Execute(Outer(), e, &IDragHandler::OnDrag); }
  void OnEndDrag(PointerEventData& e) override { ExecuteEvents::Execute(Outer(), e, &IEndDragHandler::OnEndDrag); }
};

class Pointers : public ::testing::Test {
 protected:
  void SetUp() override {
    g_log.clear();
    Screen::SetResolution(1080, 1920);
    canvas = MakeCanvas();
    system = test::MakeEventSystem();
  }
  // An image with a probe, centred on the screen centre + pos.
  Probe* Target(const std::string& name, Transform* parent, Vector2 pos = {}, Vector2 size = {300, 300}) {
    Image* img = MakeImage(name, parent, pos, size);
    return img->gameObject()->AddComponent<Probe>();
  }
  App app;
  Canvas* canvas = nullptr;
  EventSystem* system = nullptr;
  // Built from app, so it must stay declared after it: members are initialised in the order of
  // declaration.
  test::Pointer mouse{app};
  const Vector2 centre{540, 960};
};

// Both targets cover the same square. Front is the later sibling, so it is hit first.
TEST_F(Pointers, TheTopmostRaycastTargetTakesThePress) {
  Probe* back = Target("Back", canvas->transform());
  Probe* front = Target("Front", canvas->transform());
  app.Step();
  mouse.Tap(centre);
  EXPECT_THAT(g_log, ElementsAre("Front:down", "Front:up", "Front:click"));

  g_log.clear();
  // Front keeps its handlers and is still drawn; only the ray now passes through it.
  front->gameObject()->GetComponent<Image>()->SetRaycastTarget(false);
  mouse.Tap(centre);
  EXPECT_THAT(g_log, ElementsAre("Back:down", "Back:up", "Back:click"));

  // A canvas sorted above wins although it comes first in the hierarchy.
  g_log.clear();
  // Front is made a target again, so that only the sorting order can explain why Back wins.
  front->gameObject()->GetComponent<Image>()->SetRaycastTarget(true);
  back->gameObject()->AddComponent<Canvas>()->SetOverrideSorting(true);
  back->gameObject()->GetComponent<Canvas>()->SetSortingOrder(1);
  // Back's image now belongs to Back's own canvas, which needs its own raycaster to be hit at all.
  back->gameObject()->AddComponent<GraphicRaycaster>();
  mouse.Tap(centre);
  EXPECT_THAT(g_log, ElementsAre("Back:down", "Back:up", "Back:click"));
}

TEST_F(Pointers, ACoverThatBlocksRaycastsShieldsWhatIsBehindIt) {
  Target("Button", canvas->transform());
  GameObject* popup = MakeUi("Popup", canvas->transform());
  Rt(popup)->Stretch();
  auto* group = popup->AddComponent<CanvasGroup>();
  // A fully transparent mask still catches taps.
  MakeImage("Mask", popup->transform(), {}, {1080, 1920}, Color(0, 0, 0, 0));
  app.Step();
  mouse.Tap(centre);
  EXPECT_TRUE(g_log.empty());
  // The mask has no handlers, so the log stays empty, yet the pointer counts as being over UI.
  EXPECT_TRUE(system->IsPointerOverGameObject());
  EXPECT_TRUE(EventSystem::IsScreenPointOverUI(centre));

  group->SetBlocksRaycasts(false);
  mouse.Tap(centre);
  EXPECT_THAT(g_log, ElementsAre("Button:down", "Button:up", "Button:click"));

  // A nested canvas without its own raycaster has dead controls.
  g_log.clear();
  group->SetBlocksRaycasts(true);
  // With the popup gone, only the nested canvas lies in front of the button.
  popup->SetActive(false);
  GameObject* nested = MakeUi("Nested", canvas->transform());
  nested->AddComponent<Canvas>();
  Target("Dead", nested->transform());
  mouse.Tap(centre);
  EXPECT_THAT(g_log, ElementsAre("Button:down", "Button:up", "Button:click"));
  EXPECT_FALSE(EventSystem::IsScreenPointOverUI({5, 5}));
}

// The two targets do not overlap: A spans x 90 to 390 and B 690 to 990. Three quick taps on A
// count 1, 2, 3. The half second pause brings A back to 1, B starts at 1 as another object, and A
// starts at 1 again because B was clicked in between.
TEST_F(Pointers, QuickClicksOnTheSameObjectCountUp) {
  Probe* a = Target("A", canvas->transform(), {-300, 0});
  Probe* b = Target("B", canvas->transform(), {300, 0});
  app.Step();
  std::vector<int> counts;
  for (int i = 0; i < 3; ++i) {
    mouse.Tap({240, 960});
    counts.push_back(a->lastClickCount);
  }
  app.RunFor(0.5);
  mouse.Tap({240, 960});
  counts.push_back(a->lastClickCount);
  mouse.Tap({840, 960});
  counts.push_back(b->lastClickCount);
  mouse.Tap({240, 960});
  counts.push_back(a->lastClickCount);
  EXPECT_THAT(counts, ElementsAre(1, 2, 3, 1, 1, 1));
}

TEST_F(Pointers, ReleaseSendsUpThenClickOrDropThenEndDrag) {
  Probe* list = Target("List", canvas->transform(), {}, {1000, 1000});
  // The item takes the press but has no drag handler, so a drag that begins on it goes to the list
  // above it.
  MakeImage("Item", list->transform(), {0, 200}, {200, 200})->gameObject()->AddComponent<Clicker>();
  Target("Slot", canvas->transform(), {0, -700}, {200, 200});
  app.Step();

  // A short wobble stays under the threshold: still a click.
  mouse.Down({540, 1160});
  // Moves 4 across and 3 up, a distance of 5 pixels.
  mouse.MoveTo({544, 1163});
  mouse.Up({544, 1163});
  EXPECT_THAT(g_log, ElementsAre("Item:down", "Item:up", "Item:click"));

  // Past the threshold the list takes the drag and the item's press is cancelled; the release drops.
  g_log.clear();
  // From the item's centre (960 + 200) to the slot's (960 - 700). The slot lies outside the list,
  // whose lower edge is at 460, so the drop can't have come from the list.
  mouse.Drag({540, 1160}, {540, 260});
  EXPECT_THAT(g_log, ElementsAre("Item:down", "List:begin", "Item:up", "List:drag", "List:drag", "List:drag",
                                 "List:drag", "Slot:drop", "List:end"));

  // One object that takes both the press and the drag: released over itself, a drag still ends in a click,
  // which comes before the end of the drag.
  g_log.clear();
  // Starts below the item, whose lower edge is at 1060, so the list takes the press itself. The
  // last argument makes it one move, hence one drag event.
  mouse.Drag({540, 960}, {740, 960}, 1);
  EXPECT_THAT(g_log, ElementsAre("List:down", "List:begin", "List:drag", "List:up", "List:click", "List:end"));
}

// The strip has drag handlers but none for the press, so the press goes up to Outer while the drag
// belongs to the strip. As these are two objects, the press is cancelled right after the drag
// begins, and the release is a drop instead of a click. It lands on Outer because y 1360 is 400
// above the centre, beyond the strip's 100 but within Outer's 500.
TEST_F(Pointers, ADragCanBeHandedToAnotherObject) {
  Probe* outer = Target("Outer", canvas->transform(), {}, {1000, 1000});
  Image* strip = MakeImage("Strip", outer->transform(), {}, {800, 200});
  strip->gameObject()->AddComponent<Forwarder>();
  app.Step();
  mouse.Drag({540, 960}, {540, 1360});
  EXPECT_THAT(g_log, ElementsAre("Outer:down", "Outer:begin", "Outer:up", "Outer:drag", "Outer:drag", "Outer:drag",
                                 "Outer:drag", "Outer:drop", "Outer:end"));
  // The full 1360 - 960 arrives: the distance spent on passing the threshold is not lost.
  EXPECT_NEAR(outer->dragged.y, 400, 1e-3f);
}

TEST_F(Pointers, ScrollGoesToTheHandlerUnderThePointer) {
  Target("List", canvas->transform(), {}, {600, 600});
  app.Step();
  mouse.Scroll(centre, {0, 1});
  // Outside the list, which spans x 240 to 840 and y 660 to 1260.
  mouse.Scroll({10, 10}, {0, 1});
  EXPECT_THAT(g_log, ElementsAre("List:scroll"));
}

TEST_F(Pointers, SwitchedOffTheSystemSendsNothingAndDropsItsPresses) {
  Target("Button", canvas->transform());
  app.Step();
  mouse.Down(centre);
  // A reference kept across the switch-off, so the same data can be seen to lose its hovered
  // objects.
  PointerEventData& held = system->GetPointerEventData(0);
  EXPECT_FALSE(held.hovered().empty());
  system->SetEnabled(false);
  EXPECT_TRUE(held.hovered().empty());
  // The press was dropped with the system, so this release has nothing to finish, and the tap
  // after it is not heard either.
  mouse.Up(centre);
  mouse.Tap(centre);
  EXPECT_THAT(g_log, ElementsAre("Button:down"));
  system->SetEnabled(true);
  mouse.Tap(centre);
  // The second down belongs to the new tap. No up or click from the dropped press turns up late.
  EXPECT_THAT(g_log, ElementsAre("Button:down", "Button:down", "Button:up", "Button:click"));
}

// Removes its own object at once on one pointer event, as a close button's handler removes its panel.
struct SelfDestroyer : public Cloneable<SelfDestroyer, MonoBehaviour>,
                       IPointerDownHandler,
                       IPointerUpHandler,
                       IPointerClickHandler {
  // The event to act on: "down", "up" or "click". Any other text leaves the object alone.
  std::string on;
  void OnPointerDown(PointerEventData&) override { Hit("down"); }
  void OnPointerUp(PointerEventData&) override { Hit("up"); }
  void OnPointerClick(PointerEventData&) override { Hit("click"); }
  void Hit(const char* event) {
    // This frees the component while its own handler runs, so no member may be touched after the
    // call.
    if (on == event) Object::DestroyImmediate(gameObject());
  }
};

TEST_F(Pointers, AHandlerThatDestroysItsObjectAtOnceStopsOnlyTheHandlersNotYetCalled) {
  // The destroyer comes first: the probe after it, and the rest of the press or release, meet freed objects
  // unless dispatch goes through handles.
  const struct {
    const char* on;
    // What the probe logs before its object is gone. With "up", the press passes the destroyer and
    // is logged, then the release destroys the panel before the probe's turn.
    std::vector<std::string> heard;
  } cases[] = {{"down", {}}, {"up", {"Panel:down"}}, {"click", {"Panel:down", "Panel:up"}}};
  Probe* below = Target("Below", canvas->transform());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.on);
    GameObject* panel = MakeImage("Panel", canvas->transform(), {}, {300, 300})->gameObject();
    panel->AddComponent<SelfDestroyer>()->on = c.on;
    panel->AddComponent<Probe>();
    // The raw pointer dangles after the tap; the handle can still be asked whether the object
    // lives.
    Ref<GameObject> ref(panel);
    g_log.clear();
    app.Step();
    mouse.Tap(centre);
    EXPECT_FALSE(ref);
    EXPECT_EQ(g_log, c.heard);
    g_log.clear();
    app.RunFor(0.5);  // apart from the next tap: no double click
    mouse.Tap(centre);
    EXPECT_THAT(g_log, ElementsAre("Below:down", "Below:up", "Below:click"));
    EXPECT_EQ(below->lastClickCount, 1);
  }
}

struct Thrower : public Cloneable<Thrower, MonoBehaviour>, IPointerClickHandler {
  void OnPointerClick(PointerEventData&) override { throw std::runtime_error("bad row"); }
};

TEST_F(Pointers, AThrowingHandlerIsLoggedAndTheOthersStillRun) {
  Probe* p = Target("Button", canvas->transform());
  // Placed between two probes, so a count of two clicks shows that the handler after the throwing
  // one ran as well.
  p->gameObject()->AddComponent<Thrower>();
  p->gameObject()->AddComponent<Probe>();
  std::vector<std::string> errors;
  Log::SetConsoleEnabled(false);
  int id = Log::AddListener([&](LogLevel level, std::string_view text) {
    if (level >= LogLevel::Error) errors.emplace_back(text);
  });
  app.Step();
  mouse.Tap(centre);
  // Removed before the checks, because the listener refers to the local `errors` and a failed
  // ASSERT returns from the test early.
  Log::RemoveListener(id);
  Log::SetConsoleEnabled(true);
  EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "Button:click"), 2);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_THAT(errors[0], ::testing::HasSubstr("bad row"));
}

}  // namespace
}  // namespace engine
