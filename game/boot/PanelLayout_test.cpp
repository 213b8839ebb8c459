// The panels a new player meets in the first hour, and the purchase result panels, opened in the booted game on the
// shipped templates, portrait and landscape, and read as a player reads them: no label left empty, no row cut by its
// viewport without a scrollbar to say there is more, no control or picture drawn over another's letters, no portrait
// stretched past its pixels. Each frame is kept as screenshots/<panel>-<width>x<height>.png, and copied into the
// folder UPDATE_SCREENSHOTS names.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "engine/render/Texture.h"
#include "engine/render/testing/OffscreenShots.h"
#include "engine/text/DateTime.h"
#include "engine/text/Format.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTestUtil.h"
#include "game/boot/testing/BootRun.h"
#include "game/boot/testing/MainScreenOnly.h"
#include "game/cloudsave/prompts/UISurveyLogic.h"
#include "game/cloudsave/prompts/UISurveySuccessLogic.h"
#include "game/cloudsave/prompts/UIUpdateTipLogic.h"
#include "game/economy/DataUser.h"
#include "game/economy/LevelManager.h"
#include "game/foundation/Utils.h"
#include "game/orders/DataGameOrder.h"
#include "game/panels/PanelContentTypes.h"
#include "game/panels/UIManager.h"
#include "game/pieceviews/panels/UIChestsLogic.h"
#include "game/pieceviews/panels/UIOrderPanels.h"
#include "game/quests/panels/UIStoryLogic.h"
#include "game/shop/DataOrder.h"
#include "game/shop/panels/UIPurchasePanels.h"

namespace {

// In pixels. It sets the offscreen frame's size and also names the screenshots and the test cases.
struct ScreenSize {
  int width, height;
};

// Climbs from the object to the panel's root and puts each parent's name in front, so a label
// under a row reads "Row/Label". For anything below the root, the root's own name is left out.
std::string PathOf(const engine::Transform* t, const engine::Transform* root) {
  std::string path = t->gameObject()->name();
  for (const engine::Transform* p = t->parent(); p && p != root; p = p->parent())
    path = p->gameObject()->name() + "/" + path;
  return path;
}

// Null counts as not shown, so the result of a component lookup can be passed in unchecked.
bool Shown(const engine::Behaviour* c) { return c && c->isActiveAndEnabled() && c->gameObject()->activeInHierarchy(); }

// The rectangles must share more than the inset on both axes. With an inset of 1, a box ending at
// 100 and one starting at 99 do not overlap, while one starting at 98 does, so edges that merely
// touch are no fault.
bool Overlap(const engine::Rect& a, const engine::Rect& b, float inset = 1.0f) {
  return a.xMin() + inset < b.xMax() && b.xMin() + inset < a.xMax() && a.yMin() + inset < b.yMax() &&
         b.yMin() + inset < a.yMax();
}

// Where a label's letters stand on the screen: its line's width, placed by its alignment.
engine::Rect InkOf(const engine::Text& text) {
  const auto* rt = text.gameObject()->transformAs<engine::RectTransform>();
  engine::Rect box = engine::test::ScreenRect(rt);
  // The preferred size is in the label's own units and the box in screen pixels, so their widths
  // give the scale. A label 200 wide shown 100 pixels wide has scale 0.5, and a preferred width of
  // 120 becomes 60 pixels of ink. A zero width falls back to 1 rather than dividing by zero.
  const float local = rt->rect().width;
  const float scale = local > 0 ? box.width / local : 1.0f;
  // Capped at the box, so text longer than its label is taken to fill the label's width and no
  // more.
  const float ink = std::min(box.width, text.preferredWidth() * scale);
  // Centred unless the alignment says left or right. For a box at x 10, 100 wide, with 60 of ink,
  // the ink starts at 30 when centred, 10 when left and 50 when right.
  float x = box.x + (box.width - ink) / 2;
  switch (text.alignment()) {
    case engine::TextAnchor::UpperLeft:
    case engine::TextAnchor::MiddleLeft:
    case engine::TextAnchor::LowerLeft: x = box.x; break;
    case engine::TextAnchor::UpperRight:
    case engine::TextAnchor::MiddleRight:
    case engine::TextAnchor::LowerRight: x = box.xMax() - ink; break;
    default: break;
  }
  // The height is capped the same way and centred in the box whatever the alignment; the switch
  // above decides only the horizontal place.
  const float inkHeight = std::min(box.height, text.preferredHeight() * scale);
  return {x, box.y + (box.height - inkHeight) / 2, ink, inkHeight};
}

// What a player would call unfinished in one panel, one line a fault.
std::vector<std::string> LayoutFaults(const engine::Transform* root) {
  // Every check below adds to this one list, so a single look reports all of a panel's faults
  // together, and an empty list is a pass.
  std::vector<std::string> faults;
  const std::vector<engine::Text*> texts = root->gameObject()->GetComponentsInChildren<engine::Text>();
  // A label laid on a plate of its own that says nothing.
  for (const engine::Text* text : texts) {
    // Hidden or fully transparent labels are skipped, as are labels with text.
    if (!Shown(text) || text->color().a <= 0 || !text->text().empty() || !text->transform()->parent()) continue;
    const auto* plate = text->transform()->parent()->gameObject()->GetComponent<engine::Image>();
    // Only a visible plate without a sprite counts.
    if (!Shown(plate) || plate->color().a <= 0.05f || plate->sprite()) continue;  // a picture says something
    const engine::Rect box = engine::test::ScreenRect(text->gameObject()->transformAs<engine::RectTransform>());
    const engine::Rect under = engine::test::ScreenRect(plate->gameObject()->transformAs<engine::RectTransform>());
    // A label collapsed to a pixel or less takes up no room a player could notice, so it is passed
    // over.
    if (box.width > 1 && box.height > 1 && Overlap(box, under))
      faults.push_back("label " + PathOf(text->transform(), root) + " is empty");
  }
  for (const engine::ScrollRect* scroll : root->gameObject()->GetComponentsInChildren<engine::ScrollRect>()) {
    if (!Shown(scroll) || !scroll->content() || !scroll->viewport()) continue;
    const engine::Scrollbar* bar = scroll->verticalScrollbar();
    // An active vertical scrollbar already tells the player there is more, so cut rows are fine
    // there.
    if (bar && bar->gameObject()->activeInHierarchy()) continue;
    const engine::Rect view = engine::test::ScreenRect(scroll->viewport());
    for (int i = 0; i < scroll->content()->childCount(); ++i) {
      const engine::Transform* row = scroll->content()->GetChild(i);
      if (!row->gameObject()->activeInHierarchy()) continue;
      const engine::Rect r = engine::test::ScreenRect(row->gameObject()->transformAs<engine::RectTransform>());
      // One pixel of slack on each edge absorbs rounding. In a view from 100 to 500, a row ending
      // at 501 passes and one ending at 502 is reported; a row wholly outside the view is reported
      // too.
      if (r.yMin() < view.yMin() - 1 || r.yMax() > view.yMax() + 1)
        faults.push_back("row " + PathOf(row, root) + " is cut by its viewport and nothing shows it scrolls");
    }
  }
  // What draws after what: the hierarchy in depth-first order.
  std::map<const engine::Transform*, size_t> order;
  // Holds just the graphics a player can see, in drawing order; the last check relies on a later
  // index meaning drawn on top.
  std::vector<const engine::Graphic*> drawn;
  // A parent comes before its children and siblings go by index, which is the order the UI is
  // painted in. It is a std::function because the lambda has to call itself by name.
  std::function<void(const engine::Transform*)> walk = [&](const engine::Transform* t) {
    // Inactive branches get no number. The lookups further down ask only about shown objects under
    // the root, which this walk has reached.
    if (!t->gameObject()->activeInHierarchy()) return;
    order.emplace(t, order.size());
    if (const auto* g = t->gameObject()->GetComponent<engine::Graphic>(); Shown(g) && g->color().a > 0.05f)
      drawn.push_back(g);
    for (int i = 0; i < t->childCount(); ++i) walk(t->GetChild(i));
  };
  walk(root);
  // A control that shows (its graphic seen, not a tap-anywhere cover) drawn over another control's letters.
  const engine::Rect whole = engine::test::ScreenRect(root->gameObject()->transformAs<engine::RectTransform>());
  for (const engine::Selectable* control : root->gameObject()->GetComponentsInChildren<engine::Selectable>()) {
    const engine::Graphic* face = control ? control->targetGraphic() : nullptr;
    if (!Shown(control) || !Shown(face) || face->color().a <= 0.05f) continue;
    const engine::Transform* own = control->transform();
    const engine::Rect area = engine::test::ScreenRect(own->gameObject()->transformAs<engine::RectTransform>());
    // Anything over half the panel's area is taken for a tap-anywhere cover. On a full 1080x1920
    // panel the limit is 1,036,800 square pixels, so a control of 1080x1000 is skipped.
    if (area.width * area.height > 0.5f * whole.width * whole.height) continue;
    for (const engine::Text* text : texts) {
      // A control's own label, a label that contains the control, and a label drawn after the
      // control are no fault: in the last case the letters lie on top.
      if (!Shown(text) || text->text().empty() || text->transform()->IsChildOf(own) ||
          own->IsChildOf(text->transform()) || order[own] < order[text->transform()])
        continue;
      // Measured against the letters, not the label's box, so a button standing in the empty
      // margin of a wide label passes.
      if (Overlap(area, InkOf(*text)))
        faults.push_back("control " + PathOf(own, root) + " stands over the text of " +
                         PathOf(text->transform(), root) + " (\"" + text->text() + "\")");
    }
  }
  // A piece's picture slot left blank.
  for (const engine::Image* image : root->gameObject()->GetComponentsInChildren<engine::Image>())
    if (Shown(image) && image->gameObject()->name() == "Icon" && !image->sprite() &&
        image->color() == engine::Color::white())
      faults.push_back("picture " + PathOf(image->transform(), root) + " is blank");
  // A portrait is drawn for the size it is shown at, not stretched from a piece's small tile.
  for (const engine::Image* image : root->gameObject()->GetComponentsInChildren<engine::Image>()) {
    // The whole sprite name must match: NPC_A and NPC_B_Icon do, NPC_AB does not. Being static,
    // the pattern is compiled once.
    static const std::regex character(R"(NPC_[A-Z](_Icon)?)");
    if (!Shown(image) || !image->sprite() || !std::regex_match(image->sprite()->name(), character)) continue;
    const engine::Rect shown = engine::test::ScreenRect(image->gameObject()->transformAs<engine::RectTransform>());
    // One pixel of slack again: a 128-pixel picture passes when shown 129 wide and is reported at
    // 130. Only widths are compared.
    if (image->sprite()->rect().width + 1 < shown.width)
      faults.push_back("portrait " + PathOf(image->transform(), root) + " (" + image->sprite()->name() + ") is a " +
                       std::to_string(static_cast<int>(image->sprite()->rect().width)) + "-pixel picture shown " +
                       std::to_string(static_cast<int>(shown.width)) + " pixels wide");
  }
  // A picture drawn after a label that lands on its letters hides them.
  for (size_t i = 0; i < drawn.size(); ++i) {
    // The list mixes labels and pictures, so the casts sort them out. Hidden ones never entered it
    // and need no further test.
    const auto* text = dynamic_cast<const engine::Text*>(drawn[i]);
    if (!text || text->text().empty()) continue;
    const engine::Rect ink = InkOf(*text);
    for (size_t j = i + 1; j < drawn.size(); ++j) {
      const auto* picture = dynamic_cast<const engine::Image*>(drawn[j]);
      // A picture placed under the label in the hierarchy belongs to it and is not counted as
      // covering it.
      if (!picture || picture->transform()->IsChildOf(text->transform())) continue;
      const engine::Rect area =
          engine::test::ScreenRect(picture->gameObject()->transformAs<engine::RectTransform>());
      // The inset is two pixels here, so a picture may graze the letters a little more than a
      // control may.
      if (Overlap(area, ink, 2.0f))
        faults.push_back("picture " + PathOf(picture->transform(), root) + " covers the text of " +
                         PathOf(text->transform(), root) + " (\"" + text->text() + "\")");
    }
  }
  return faults;
}

// The parameter comes through WithParamInterface because BootTest already brings the gtest fixture
// base. Each screen size runs as a test of its own, with its own boot.
class PanelLayout : public BootTest, public ::testing::WithParamInterface<ScreenSize> {
 protected:
  void SetUp() override {
    // Registered ahead of the fixture's own setup and the boot, so the content types are in place
    // before any panel is opened.
    RegisterPanelContentTypes();
    BootTest::SetUp();
    RunBoot();
    // A failed assert here keeps the test body from running, so no panel is judged on a boot that
    // stopped halfway.
    ASSERT_TRUE(record().finished) << record().error;
    // Gives the panels queued by the start a second to open, so that the call below has them to
    // close.
    app.RunFor(1.0);
    CloseAllButTheMainScreen();
  }

  void CloseAllButTheMainScreen() { boot_testing::CloseAllButTheMainScreen(app); }

  // The panel opened and settled, its frame kept, and what reads wrong in it.
  std::vector<std::string> Look(const std::string& name, const std::function<UIBase*()>& open) {
    UIBase* panel = open();
    // A panel that fails to open becomes a fault line instead of a null dereference, and the
    // remaining panels are still looked at.
    if (!panel) return {name + " did not open"};
    // Lets the opening play out first; a frame taken earlier could measure controls still on the
    // move.
    app.RunFor(2.0);
    const std::string file =
        name + "-" + std::to_string(GetParam().width) + "x" + std::to_string(GetParam().height) + ".png";
    // Taken before the faults are gathered, so a panel that fails still leaves its picture to look
    // at.
    EXPECT_TRUE(shots.Take(file));
    // Unset or empty means no copy. The target folder must already exist: this form of copy_file
    // throws on failure and does not create folders.
    if (const char* keep = std::getenv("UPDATE_SCREENSHOTS"); keep && *keep)
      std::filesystem::copy_file(std::filesystem::current_path() / "screenshots" / file,
                                 std::filesystem::path(keep) / file, std::filesystem::copy_options::overwrite_existing);
    return LayoutFaults(panel->transform());
  }

  static UIManager* manager() { return UIManager::Instance(); }

  // Built with the fixture, before SetUp runs, so the frame already has its size when the game
  // boots and lays out its panels.
  engine::testing::OffscreenShots shots{GetParam().width, GetParam().height};
};

TEST_P(PanelLayout, EachFirstHourPanelReadsWhole) {
  ASSERT_TRUE(shots.ready());
  // The call takes a change, not a total, hence the subtraction: a player holding 40 is given 65
  // to reach 105.
  DataUser::Instance()->UpdateEnergy(105 - DataUser::Instance()->GetDataUser().curEnergy, false);
  DataUser::Instance()->UpdateExp(30, false);  // level 3: a new order, and figures of two digits
  // The experience can bring up level panels of its own; they are given time to appear and then
  // closed, so the first row reads the main screen alone.
  app.RunFor(1.0);
  CloseAllButTheMainScreen();
  // Opening is deferred to a function, so the data a row prepares is put in place only when its
  // turn comes.
  struct Row {
    const char* name;
    std::function<UIBase*(UIManager&)> open;
  };
  // All rows share one booted game, so what one row changes, such as the order and the stock added
  // for Orders, is still there for the rows after it.
  const Row panels[] = {
      {"MainScreen", [](UIManager& m) { return m.GetOpenedUI(ModuleEnum::UIFrameLogic); }},
      {"NewRecipe", [](UIManager& m) { return m.OpenUI(ModuleEnum::UINewRecipeUnlockedLogic); }},
      {"ChestContents",
       [](UIManager& m) {
         Chest chest;
         chest.obid = "CH2_A";
         return m.Open<UIChestsLogic>(chest, [] {});
       }},
      {"Codex", [](UIManager& m) { return m.OpenUI(ModuleEnum::UICollectionLogic); }},
      {"DailyTasks", [](UIManager& m) { return m.OpenUI(ModuleEnum::UITaskDailyLogic); }},
      {"Orders",
       [](UIManager& m) {
         // NPC_A's order, its produce in stock: the panel shows what a player cooks next.
         DataGameOrder::Instance()->InsertNewOrder("NPC_A", "RC_B");
         DataUser::Instance()->GetDataUser().orders["PR_A5"] = 2;
         // The order and the stock are in place before the panel opens and reads them. Arguments
         // travel as std::any, which keeps the exact type: a bare literal would be held as a const
         // char* and not as a string.
         return m.OpenUI(ModuleEnum::UIOrderLogic, {std::string("NPC_A")});
       }},
      {"NewFriend", [](UIManager& m) { return m.Open<UICharacterUnlockedLogic>("NPC_B"); }},
      {"Dialogue",
       [](UIManager& m) { return m.Open<UIStoryLogic>(std::vector<std::string>{"2_ClearFog"}); }},
      {"PurchaseSucceed",
       [](UIManager& m) {
         // The order has to exist first, because the panel is given only its id.
         DataOrder::Instance()->CreateOrder("receipt-layout", "veloria_merge_ruby_0003");
         return m.Open<UIPurchaseSucceedLogic>("receipt-layout");
       }},
      {"PurchaseFail", [](UIManager& m) { return m.Open<UIPurchaseFailLogic>("window.purchase.cancel.text"); }},
      {"RatePrompt", [](UIManager& m) { return m.OpenUI(ModuleEnum::UIRatedLogic); }},
      {"UpdatePrompt", [](UIManager& m) { return m.Open<UIUpdateTipLogic>(VersionUpdate{"99.0", "0.1"}); }},
      {"UpdatePromptForced", [](UIManager& m) { return m.Open<UIUpdateTipLogic>(VersionUpdate{"99.0", "99.0"}); }},
      {"SurveyPanel",
       [](UIManager& m) {
         // The end time is counted from the game's current time, so the time left does not depend
         // on the day the test runs: 277200 seconds is 3 x 86400 + 5 x 3600. It is multiplied as a
         // 64-bit number because current times in milliseconds do not fit in 32 bits.
         OpenUrlActiveClass row;
         row.title["English"] = "Tell us about your island";
         row.content["English"] = "Three short questions about the first hour. Thank you for your help!";
         // Three days and five hours to go.
         row.endTime = engine::Format("{0:yyyy-MM-dd HH:mm:ss}",
                                      engine::DateTime::FromUnixMs((Utils::GetTimeStamp() + 277200) * int64_t{1000}));
         row.url = "https://survey.example/q";
         row.rewards["coin"] = 200;
         row.rewards["crystal"] = 10;
         row.rewards["PR_A2"] = 2;
         return m.Open<UISurveyLogic>(std::move(row));
       }},
      // Last: the manager does not list it, so nothing closes it before another row.
      {"SurveyReward",
       [](UIManager&) -> UIBase* {
         return UISurveySuccessLogic::Create({{"coin", 200}, {"crystal", 10}, {"PR_A2", 2}},
                                             UISurveySuccessLogic::kSurveyReward);
       }},
  };
  // The trace puts the panel's name on each failure, and the check is an EXPECT, so one faulty
  // panel does not hide the next.
  for (const Row& row : panels) {
    SCOPED_TRACE(row.name);
    EXPECT_THAT(Look(row.name, [&] { return row.open(*manager()); }), ::testing::IsEmpty());
    // The first row opened nothing, so there is nothing to put away after it.
    if (std::string(row.name) != "MainScreen") CloseAllButTheMainScreen();
  }
}

INSTANTIATE_TEST_SUITE_P(PortraitAndLandscape, PanelLayout,
                         ::testing::Values(ScreenSize{1080, 1920}, ScreenSize{1920, 1080}),
                         [](const auto& info) {
                           // Gives test names ending in 1080x1920 and 1920x1080. The suffix must
                           // be unique and made of letters, digits or underscores, which is why
                           // the sizes are joined with an x.
                           return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace
