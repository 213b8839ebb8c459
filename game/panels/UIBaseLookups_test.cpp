/*
 * Checks the lookups, label setters, layout refreshes and guide arrow of UIBase against a small
 * panel built from a template. Failing lookups are run through one helper that turns the result
 * into a string, so a single table can compare the error of each receiver type. Layout refreshes
 * are observed with a fitter that counts its passes. The arrow tests use their own fixture, which
 * adds a guide layer, an arrow template and a board that counts calls, and they follow the arrow
 * between panel and pool by pointer and pool count.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/ui/Layout.h"
#include "game/foundation/Exceptions.h"
#include "game/panels/PiecePool.h"
#include "game/panels/UIBase.h"
#include "game/panels/testing/PanelTesting.h"
#include "game/ports/Board.h"
#include "game/ports/Port.h"

namespace panels_test {
namespace {

using ::testing::ElementsAre;

using LookupTest = PanelTest;

// What a lookup did: "ok", "null reference" or the missing-child message.
std::string Outcome(const std::function<void()>& call) {
  // NullReferenceException is caught first and reduced to a fixed text, because its own message
  // varies with the place that throws it. Other runtime errors keep their message, since the table
  // compares the parent and child names in it.
  try {
    call();
    return "ok";
  } catch (const NullReferenceException&) {
    return "null reference";
  } catch (const std::runtime_error& e) {
    return e.what();
  }
}

TEST_F(LookupTest, EachReceiverFailsWithItsOwnErrorWhereAPathLeadsNowhere) {
  UITestPanel* p = Create(false);
  engine::GameObject* panelObject = p->gameObject();
  engine::Transform* panelTransform = p->transform();
  // Typed null variables choose the overload, which a bare nullptr could not do.
  engine::GameObject* none = nullptr;
  engine::Transform* noTransform = nullptr;
  // Read from the object rather than written out, as the expected messages contain the name of the
  // created copy.
  const std::string panelName = panelObject->name();
  struct Case {
    const char* what;
    std::function<void()> call;
    std::string expected;
  };
  // Pairs of rows show how the same mistake differs by route. A transform with the path "Nope" is
  // a null reference through FindChild but "no Transform found" through a getter, and a null
  // object with a path is skipped by FindChild and SetActive but an error in a getter.
  const std::vector<Case> cases = {
      {"path, first part missing", [&] { p->FindChild("Nope"); }, "no Transform found: parent " + panelName + " child Nope"},
      {"path, second part missing", [&] { p->FindChild("Panel", "Nope"); }, "null reference"},
      {"getter, path, second part missing", [&] { p->GetTextMeshControl("Panel", "Nope"); }, "null reference"},
      {"getter, path, first part missing", [&] { p->GetTextMeshControl("Nope", "Label"); },
       "no Transform found: parent " + panelName + " child Nope"},
      {"object and a path to nothing", [&] { p->FindChild(panelObject, "Nope"); },
       "no Transform found: parent " + panelName + " child Nope"},
      {"transform and a path to nothing", [&] { p->FindChild(panelTransform, "Nope"); }, "null reference"},
      {"getter, transform and a path to nothing", [&] { p->GetButtonControl(panelTransform, "Nope"); },
       "no Transform found: parent " + panelName + " child Nope"},
      {"SetActive, transform and a path to nothing", [&] { p->SetActive(panelTransform, true, "Nope"); },
       "null reference"},
      {"SetTextMesh, transform and a path to nothing", [&] { p->SetTextMesh(panelTransform, "x", "Nope"); },
       "no Transform found: parent " + panelName + " child Nope"},
      {"component and a path to nothing", [&] { p->FindChild(static_cast<engine::Component*>(p), "Nope"); },
       "null reference"},
      {"no object, a path", [&] { EXPECT_EQ(p->FindChild(none, "Panel"), nullptr); }, "ok"},
      {"getter, no object, a path", [&] { p->GetImageControl(none, "Panel"); }, "no Transform found: child Panel"},
      {"getter, no transform, a path", [&] { p->GetImageControl(noTransform, "Panel"); }, "null reference"},
      {"SetActive, no object, a path", [&] { p->SetActive(none, false, "Panel"); }, "ok"},
      {"SetActive, no object, no path", [&] { p->SetActive(none, false); }, "null reference"},
      {"FindChild, no object, no path", [&] { p->FindChild(none); }, "null reference"},
      {"getter, no object, no path", [&] { p->GetImageControl(none); }, "null reference"},
      {"SetTextMesh, no component", [&] { p->SetTextMesh(static_cast<engine::Component*>(nullptr), "x"); },
       "null reference"},
      {"SetTextMesh, child without a label", [&] { p->SetTextMesh(panelObject, "x", "Panel"); }, "null reference"},
      {"SetText, no label", [&] { p->SetText(static_cast<engine::Text*>(nullptr), "x"); }, "null reference"},
  };
  // EXPECT rather than ASSERT lets the remaining rows run after a mismatch, and the label tells
  // which row failed.
  for (const Case& c : cases) EXPECT_EQ(Outcome(c.call), c.expected) << c.what;
}

TEST_F(LookupTest, LookupsFindHiddenChildrenAndTheReceiverItself) {
  UITestPanel* p = Create(false);
  engine::GameObject* panel = p->gameObject();
  EXPECT_EQ(p->FindChild(panel), panel);
  EXPECT_EQ(p->FindChild("Panel", "Hidden/Label")->name(), "Label") << "hidden children are found";
  p->SetActive("Panel/CloseBtn", false);
  EXPECT_FALSE(p->m_CloseBtn->gameObject()->activeSelf());
  // The button is inactive at this point, so this call also shows that a hidden object can be
  // found and shown again.
  p->SetActive("Panel/CloseBtn", true);
  EXPECT_TRUE(p->m_CloseBtn->gameObject()->activeSelf());
  EXPECT_EQ(p->GetImageControl(panel, "Panel"), nullptr) << "no control there: none, nothing logged";
  EXPECT_EQ(p->GetButtonControl(p->transform(), "OkBtn"), p->m_OkBtn.get());
  EXPECT_EQ(p->GetUIControl<engine::Toggle>("Toggle"), p->m_Toggle.get());

  // Written through a split path and the TextMesh setter, then read through one joined path and
  // the Text getter: both routes reach the same label.
  p->SetTextMesh("Panel", "deep", "Hidden/Label");
  EXPECT_EQ(p->GetTextControl("Panel/Hidden/Label")->text(), "deep");
  p->SetText(p->m_Desc.get(), "given label", "Nope");  // the label form ignores the path
  EXPECT_EQ(p->m_Desc->text(), "given label");
  // Without the cast the label overload would be chosen. The component form instead starts from
  // the label's object and looks the label up there.
  p->SetTextMesh(static_cast<engine::Component*>(p->m_Desc.get()), "by component");
  EXPECT_EQ(p->m_Desc->text(), "by component");
  p->SetActive(panel, false);
  EXPECT_FALSE(panel->activeSelf());
}

// A fitter that counts its rebuilds.
class CountingFitter : public engine::ContentSizeFitter {
 public:
  // Counts horizontal layout passes. One refresh may cause several, so the tests compare with at
  // least one or with an earlier value, not an exact number.
  int rebuilt = 0;
  void SetLayoutHorizontal() override {
    ++rebuilt;
    // The base call keeps the real layout working, so counting does not change what is laid out.
    ContentSizeFitter::SetLayoutHorizontal();
  }
};

TEST_F(LookupTest, ForceRefreshWalksDownActiveObjectsAndTheRoutineWalksUpInItsFirstStep) {
  UITestPanel* p = Create(false);
  auto* top = p->FindChild("Panel")->AddComponent<CountingFitter>();
  // Placed on an inactive object, under the same parent as leaf, so that the downward search has
  // something to leave out.
  auto* hidden = p->FindChild("Panel/Hidden")->AddComponent<CountingFitter>();
  auto* leaf = p->FindChild("Panel/CloseBtn")->AddComponent<CountingFitter>();
  p->ForceRefreshContentSizeFitter(p->FindChild("Panel"));
  EXPECT_GE(top->rebuilt, 1);
  EXPECT_GE(leaf->rebuilt, 1);
  EXPECT_EQ(hidden->rebuilt, 0) << "inactive objects are left alone";
  EXPECT_THROW(p->ForceRefreshContentSizeFitter(static_cast<engine::Transform*>(nullptr)), NullReferenceException);

  // The forced refresh has already raised both counts, so the routine is measured against these
  // values.
  const int topBefore = top->rebuilt, leafBefore = leaf->rebuilt;
  // No frame is stepped between this call and the checks, which shows that starting the coroutine
  // runs its first step at once and that this step does all the work.
  p->StartCoroutine(UIBase::RefreshContentSizeFitter(p->FindChild("Panel/CloseBtn")->transform()));
  EXPECT_GT(leaf->rebuilt, leafBefore) << "within the first step";
  EXPECT_GT(top->rebuilt, topBefore) << "and its ancestors'";
  EXPECT_EQ(hidden->rebuilt, 0) << "upward only";
  p->StartCoroutine(UIBase::RefreshContentSizeFitter(nullptr));  // ends at once
}

class GuideArrowTest : public PanelTest {
 protected:
  void SetUp() override {
    PanelTest::SetUp();
    // The template has a RectTransform because ShowGuideArrow positions the arrow only when it
    // finds one.
    AddTemplate("Prefabs/UI/effects_UI_Arrowtip", R"({"name": "effects_UI_Arrowtip", "transform": {"type": "RectTransform"}})");
    guide = engine::GameObject::CreateWith<engine::RectTransform>("Guide")->transform();
    // Registers the layer that ShowGuideArrow falls back to when no parent is given.
    LayerManager::Instance()->dicLayer[static_cast<int>(CoreUILayer::Guide)] =
        engine::Ref<engine::GameObject>(guide->gameObject());
    // The board's idle obstacle hint, as the board would answer.
    struct HintingBoard final : Board::Absent {
      // The counter belongs to the fixture and is held by reference, because the board is handed
      // over to the port below and the test keeps no pointer to it.
      explicit HintingBoard(int& cleared) : cleared(cleared) {}
      void ClearObstacleWait() override { ++cleared; }
      int& cleared;
    };
    ports::Install<Board>(std::make_unique<HintingBoard>(obstacleWaitCleared));
  }
  engine::Transform* guide = nullptr;
  int obstacleWaitCleared = 0;
};

TEST_F(GuideArrowTest, ShowPlacesOneArrowOnTheGuideLayerAndASecondShowReusesIt) {
  UITestPanel* p = Create(false);
  // Gives a z of 9 to show that depth is not taken over: x and y arrive as (120, -40) and the
  // local z is 0.
  p->ShowGuideArrow({120, -40, 9});
  engine::GameObject* arrow = p->guideArrowGo.get();
  ASSERT_NE(arrow, nullptr);
  EXPECT_EQ(arrow->transform()->parent(), guide);
  EXPECT_EQ(arrow->transformAs<engine::RectTransform>()->anchoredPosition(), engine::Vector2(120, -40));
  EXPECT_EQ(arrow->transform()->localPosition().z, 0);
  EXPECT_TRUE(p->mIsShowGuideArrow);

  engine::Transform* target = p->FindChild("OkBtn")->transform();
  // The second call changes parent, position and angle while the first arrow is still shown, so it
  // has to pass through the pool and be placed afresh.
  p->ShowGuideArrow({5, 6, 0}, target, 90);
  EXPECT_EQ(p->guideArrowGo.get(), arrow) << "the first arrow went back to the pool and came out again";
  EXPECT_EQ(arrow->transform()->parent(), target);
  EXPECT_NEAR(arrow->transform()->localEulerAngles().z, 90, 1e-3);
  // One board call for each of the two shows; hiding adds none.
  EXPECT_EQ(obstacleWaitCleared, 2);
  // The pool is empty because its one arrow is in use again; a second arrow would have left one
  // behind.
  EXPECT_EQ(PiecePool::Instance()->count(), 0);

  p->OnClose();  // the close hides the arrow
  EXPECT_FALSE(p->mIsShowGuideArrow);
  EXPECT_EQ(PiecePool::Instance()->count(), 1);
  p->HideGuideArrow();  // nothing shown: nothing happens
  // Still 1, so the same arrow was not pushed twice.
  EXPECT_EQ(PiecePool::Instance()->count(), 1);
}

TEST_F(GuideArrowTest, AnArrowDestroyedElsewhereIsForgottenWithoutTouchingThePool) {
  UITestPanel* p = Create(false);
  p->ShowGuideArrow({0, 0, 0});
  // The panel still believes its arrow is shown, but its reference now reads as null.
  engine::Object::DestroyImmediate(p->guideArrowGo.get());
  p->ShowGuideArrow({1, 1, 0});
  EXPECT_NE(p->guideArrowGo.get(), nullptr);
  // The dead arrow was not returned, and the new one is in use, so nothing waits in the pool.
  EXPECT_EQ(PiecePool::Instance()->count(), 0);
}

}  // namespace
}  // namespace panels_test
