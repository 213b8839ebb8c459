// The message boxes: their templates agree with their views, the buttons a type shows, and that however a box
// ends, at most one answer is heard.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/assets/Template.h"
#include "engine/input/feed/InputFeed.h"
#include "engine/render/Display.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/Texture.h"
#include "game/panels/UIMessageBoxLogic.h"
#include "game/panels/UIView.h"
#include "game/panels/testing/PanelRun.h"

namespace {

// The answer callbacks capture this fixture and bump its counters, so a test learns which answers
// were heard by reading `yes` and `no`. googletest builds a new fixture for each test, so the
// counters and the `PanelRun` start fresh there.
class MessageBoxes : public ::testing::Test {
 protected:
  template <class Box>
  Box* Opened(Box* box) {
    EXPECT_NE(box, nullptr);
    // Running the app before handing the box back means that checks and taps meet a box already on
    // screen for a while, not one just created.
    run.app.RunFor(0.6);
    return box;
  }
  UIMessageBoxLogic* YesNo(MeessageType type, std::string text = "Shovel it away?") {
    return Opened(UIMessageBoxLogic::Create(
        std::move(text), type, [this] { ++yes; }, [this] { ++no; }));
  }
  // `yes` counts the first callback, which is OK here, and `no` counts the second, Cancel: a tap
  // on "OKBtn" is expected to give yes 1, no 0.
  UIMessageBoxExLogic* OkCancel(MessageExType type) {
    return Opened(UIMessageBoxExLogic::Create(
        "Log out?", type, [this] { ++yes; }, [this] { ++no; }));
  }
  // An unbound field counts as not shown, and so does a button that is active itself but sits
  // under an inactive parent.
  static bool Shown(const engine::Ref<engine::Button>& b) { return b && b->gameObject()->activeInHierarchy(); }
  void Finish() { run.app.RunFor(1.5); }
  // Searches the template's control list by object name, not the view's bound fields, so a tap
  // does not depend on the binding under test. When the name is missing the test is marked failed,
  // and the box's own object is returned so that the caller still has something to tap.
  static engine::GameObject* Control(UIBase* box, std::string_view name) {
    for (const auto& c : box->uiView->GetAll())
      if (c && c->gameObject()->name() == name) return c->gameObject();
    ADD_FAILURE() << "no control " << name;
    return box->gameObject();
  }

  PanelRun run;
  int yes = 0, no = 0;
};

TEST_F(MessageBoxes, TemplatesCarryTheControlListTheViewsBind) {
  struct Row {
    UIBase* box;
    std::vector<std::pair<const char*, const char*>> controls;  // name, kind, in list order
  };
  // The capture has to exist before the boxes are created, because a control that does not match
  // its field is logged during binding and does not throw.
  LogCapture errors(engine::LogLevel::Error);
  const Row rows[] = {
      {UIMessageBoxLogic::Create("q"),
       {{"Mask", "Button"}, {"Content", "Text"}, {"Yes", "Button"}, {"No", "Button"}, {"CloseBtn", "Button"}}},
      {UIMessageBoxExLogic::Create("q"),
       {{"Mask", "Button"}, {"Content", "Text"}, {"CancleBtn", "Button"}, {"OKBtn", "Button"}, {"CloseBtn", "Button"}}},
  };
  run.app.Step();
  EXPECT_TRUE(errors.Lines().empty()) << "template fields and bindings are all sound";
  for (const Row& row : rows) {
    SCOPED_TRACE(row.box->gameObject()->name());
    const auto& list = row.box->uiView->GetAll();
    // This one is an ASSERT because the loop below uses the same index for `row.controls`; a
    // longer list would read past its end.
    ASSERT_EQ(list.size(), row.controls.size());
    for (size_t i = 0; i < list.size(); ++i) {
      // An empty entry ends the test here, before the next lines dereference it.
      ASSERT_TRUE(list[i]);
      EXPECT_EQ(list[i]->gameObject()->name(), row.controls[i].first);
      EXPECT_EQ(list[i]->TypeName(), row.controls[i].second);
    }
  }
}

TEST_F(MessageBoxes, TheTypeChoosesTheAnswerButtons) {
  struct Case {
    int type;
    bool first, second;  // Yes / Cancel, No / OK
  };
  // The type behaves like two bits: 1 shows the first button, 2 the second, and 3 is both. Type 2,
  // for example, expects No without Yes in one box and OK without Cancel in the other.
  for (const Case c : {Case{0, false, false}, Case{1, true, false}, Case{2, false, true}, Case{3, true, true}}) {
    SCOPED_TRACE(c.type);
    auto* yn = YesNo(static_cast<MeessageType>(c.type));
    EXPECT_EQ(Shown(yn->m_Yes), c.first);
    EXPECT_EQ(Shown(yn->m_No), c.second);
    auto* ex = OkCancel(static_cast<MessageExType>(c.type));
    EXPECT_EQ(Shown(ex->m_CancleBtn), c.first);
    EXPECT_EQ(Shown(ex->m_OKBtn), c.second);
    // The close button is expected for each type, including 0, where it is the only button left to
    // tap besides the backdrop.
    EXPECT_TRUE(Shown(yn->m_CloseBtn) && Shown(ex->m_CloseBtn));
  }
}

TEST_F(MessageBoxes, TheTextReplacesTheTemplatesOnlyWhenGiven) {
  auto* given = YesNo(MeessageType::Yes, "Renew the card?");
  EXPECT_EQ(given->m_Content->text(), "Renew the card?");
  // An empty text counts as none given, so the template's own "Are you sure?" must still be there.
  auto* empty = YesNo(MeessageType::Yes, "");
  EXPECT_EQ(empty->m_Content->text(), "Are you sure?");
}

// An answer runs while the box is still open, then the box closes; nothing after it is heard.
TEST_F(MessageBoxes, EachWayOfEndingABoxRunsAtMostOneCallback) {
  struct Case {
    const char* what;
    bool okBox;
    const char* first;   // the control tapped
    const char* second;  // tapped again during the close
    int yes, no;
  };
  // Closing by backdrop or close button is not an answer, so those rows expect 0 and 0, and the
  // second tap must not add one during the close. "yes twice" stays at 1 for the same reason.
  const Case cases[] = {
      {"yes, then no", false, "Yes", "No", 1, 0},
      {"no, then yes", false, "No", "Yes", 0, 1},
      {"yes twice", false, "Yes", "Yes", 1, 0},
      {"backdrop, then yes", false, "Mask", "Yes", 0, 0},
      {"close button", false, "CloseBtn", "No", 0, 0},
      {"ok, then cancel", true, "OKBtn", "CancleBtn", 1, 0},
      {"cancel, then ok", true, "CancleBtn", "OKBtn", 0, 1},
      {"ok box backdrop", true, "Mask", "OKBtn", 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The cases share one fixture, so the counters are cleared by hand or the answers of earlier
    // rows would add up.
    yes = no = 0;
    UIBase* box = c.okBox ? static_cast<UIBase*>(OkCancel(MessageExType::CancelAndOk))
                          : static_cast<UIBase*>(YesNo(MeessageType::YesAndNo));
    bool openDuringAnswer = false;
    if (auto* yn = dynamic_cast<UIMessageBoxLogic*>(box)) {
      auto inner = yn->yes;
      // The wrapper notes whether the box is still open, then calls the original so that `yes`
      // still counts. `yn` and `inner` are copied because they go out of scope before the tap;
      // `openDuringAnswer` is captured by reference because it is read after it.
      yn->yes = [&, yn, inner] { openDuringAnswer = !yn->UIIsClose(); inner(); };
    }
    // The box is destroyed during the case. The `Ref` turns empty when that happens, while the raw
    // `box` pointer would dangle, so `handle` is what gets tested from the second tap on.
    engine::Ref<UIBase> handle(box);
    run.Tap(Control(box, c.first));
    // The close has to begin within the tap itself, with no frames run in between, or the second
    // tap could still be heard.
    EXPECT_TRUE(box->UIIsClose());
    if (handle) run.Tap(Control(box, c.second));
    Finish();
    EXPECT_EQ(yes, c.yes);
    EXPECT_EQ(no, c.no);
    // Only the yes callback of the Yes/No box was wrapped above, so the flag means nothing in the
    // other rows.
    if (c.yes && !c.okBox) {
      EXPECT_TRUE(openDuringAnswer) << "the answer runs before the close begins";
    }
    EXPECT_FALSE(handle) << "removed after its close";
  }
}

TEST_F(MessageBoxes, AnAnswerThatThrowsStillClosesTheBox) {
  LogCapture log;
  auto* box = Opened(UIMessageBoxLogic::Create("q", MeessageType::Yes, [] { throw std::runtime_error("boom"); }));
  run.Tap(Control(box, "Yes"));
  // Reaching this line also shows that the exception did not come out of `Tap`.
  EXPECT_TRUE(box->UIIsClose());
}

TEST_F(MessageBoxes, TheOkBoxSitsAboveTheYesNoBox) {
  auto* yn = YesNo(MeessageType::YesAndNo);
  auto* ex = OkCancel(MessageExType::Ok);
  EXPECT_EQ(yn->transform()->parent(), LayerManager::Instance()->GetTransformLayer(CoreUILayer::Guide));
  EXPECT_EQ(ex->transform()->parent(), LayerManager::Instance()->GetTransformLayer(CoreUILayer::Notice));
  EXPECT_TRUE(yn->gameObject()->activeInHierarchy() && ex->gameObject()->activeInHierarchy());
  // A tap in the middle of the screen reaches the topmost box's panel.
  std::vector<engine::RaycastResult> hits;
  // The hits come topmost first, so the first one tells which box would receive the tap.
  engine::EventSystem::RaycastAll({540, 960}, hits);
  ASSERT_FALSE(hits.empty());
  EXPECT_TRUE(hits[0].gameObject->transform()->IsChildOf(ex->transform()));
}

TEST_F(MessageBoxes, HeadlessScreenshotOfAYesBox) {
  auto display = engine::Display::CreateOffscreen(540, 960);
  ASSERT_TRUE(display);
  // The screen takes the size of the offscreen target, so the pixel positions read below match the
  // layout.
  engine::Screen::SetResolution(540, 960);
  engine::RenderPipeline::SetRenderer(&display->renderer());
  YesNo(MeessageType::Yes, "Shovel this piece away?");
  run.app.RunFrames(2);

  const auto folder = std::filesystem::current_path() / "screenshots";
  std::filesystem::create_directories(folder);
  const auto file = folder / "UIMessageBox.png";
  ASSERT_TRUE(display->SavePng(file));
  // The renderer belongs to `display`, which ends with this test, so the pipeline lets go of it
  // here.
  engine::RenderPipeline::SetRenderer(nullptr);

  // The backdrop darkens the corners; the panel's cream fills the middle; the green Yes button shows on the
  // left of the panel's foot and the place of the hidden No button is cream.
  auto shot = engine::Texture::Load(file);
  ASSERT_TRUE(shot);
  const engine::Color corner = shot->GetPixel(5, 5), middle = shot->GetPixel(270, 400);
  // The two places mirror each other about the centre column 270: x is 175 for Yes and 365 for No,
  // both at y 570, 90 below the middle row 480.
  const engine::Color yesButton = shot->GetPixel(270 - 95, 480 + 90), noPlace = shot->GetPixel(270 + 95, 480 + 90);
  EXPECT_LT(corner.r, 0.5f);
  EXPECT_GT(middle.r, 0.8f);
  // Green is judged against red, not by its own level, because the bright cream of the panel would
  // pass a plain test for a high green value.
  EXPECT_GT(yesButton.g, yesButton.r + 0.2f) << "green";
  EXPECT_GT(noPlace.r, 0.8f) << "no button";
}

}  // namespace
