// The panels a new player meets in the first hour, opened in the booted game on the shipped templates, portrait
// and landscape, and read as a player reads them: no label left empty, no row cut by its viewport without a
// scrollbar to say there is more, no control drawn over another control's text. Each frame is kept as
// screenshots/<panel>-<width>x<height>.png.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <regex>
#include <string>
#include <vector>

#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Texture.h"
#include "engine/render/testing/OffscreenShots.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTestUtil.h"
#include "game/boot/testing/BootRun.h"
#include "game/economy/DataUser.h"
#include "game/economy/LevelManager.h"
#include "game/orders/DataGameOrder.h"
#include "game/panels/PanelContentTypes.h"
#include "game/panels/UIManager.h"
#include "game/pieceviews/panels/UIChestsLogic.h"
#include "game/pieceviews/panels/UIOrderPanels.h"
#include "game/quests/panels/UIStoryLogic.h"

namespace {

struct Screen {
  int width, height;
};

std::string PathOf(const engine::Transform* t, const engine::Transform* root) {
  std::string path = t->gameObject()->name();
  for (const engine::Transform* p = t->parent(); p && p != root; p = p->parent())
    path = p->gameObject()->name() + "/" + path;
  return path;
}

bool Shown(const engine::Component* c) { return c && c->isActiveAndEnabled() && c->gameObject()->activeInHierarchy(); }

bool Overlap(const engine::Rect& a, const engine::Rect& b, float inset = 1.0f) {
  return a.xMin() + inset < b.xMax() && b.xMin() + inset < a.xMax() && a.yMin() + inset < b.yMax() &&
         b.yMin() + inset < a.yMax();
}

// Where a label's letters stand on the screen: its line's width, placed by its alignment.
engine::Rect InkOf(const engine::Text& text) {
  const auto* rt = text.gameObject()->transformAs<engine::RectTransform>();
  engine::Rect box = engine::test::ScreenRect(rt);
  const float local = rt->rect().width;
  const float scale = local > 0 ? box.width / local : 1.0f;
  const float ink = std::min(box.width, text.preferredWidth() * scale);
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
  const float inkHeight = std::min(box.height, text.preferredHeight() * scale);
  return {x, box.y + (box.height - inkHeight) / 2, ink, inkHeight};
}

// What a player would call unfinished in one panel, one line a fault.
std::vector<std::string> LayoutFaults(const engine::Transform* root) {
  std::vector<std::string> faults;
  const std::vector<engine::Text*> texts = root->gameObject()->GetComponentsInChildren<engine::Text>();
  for (const engine::Text* text : texts) {
    if (!Shown(text) || text->color().a <= 0) continue;
    const engine::Rect box = engine::test::ScreenRect(text->gameObject()->transformAs<engine::RectTransform>());
    if (box.width > 1 && box.height > 1 && text->text().empty())
      faults.push_back("label " + PathOf(text->transform(), root) + " is empty");
  }
  for (const engine::ScrollRect* scroll : root->gameObject()->GetComponentsInChildren<engine::ScrollRect>()) {
    if (!Shown(scroll) || !scroll->content() || !scroll->viewport()) continue;
    const engine::Scrollbar* bar = scroll->verticalScrollbar();
    if (bar && bar->gameObject()->activeInHierarchy()) continue;
    const engine::Rect view = engine::test::ScreenRect(scroll->viewport());
    for (int i = 0; i < scroll->content()->childCount(); ++i) {
      const engine::Transform* row = scroll->content()->GetChild(i);
      if (!row->gameObject()->activeInHierarchy()) continue;
      const engine::Rect r = engine::test::ScreenRect(row->gameObject()->transformAs<engine::RectTransform>());
      if (r.yMin() < view.yMin() - 1 || r.yMax() > view.yMax() + 1)
        faults.push_back("row " + PathOf(row, root) + " is cut by its viewport and nothing shows it scrolls");
    }
  }
  for (const engine::Selectable* control : root->gameObject()->GetComponentsInChildren<engine::Selectable>()) {
    if (!Shown(control) || control->gameObject()->name() == "Mask") continue;
    const engine::Transform* own = control->transform();
    const engine::Rect area = engine::test::ScreenRect(own->gameObject()->transformAs<engine::RectTransform>());
    for (const engine::Text* text : texts) {
      if (!Shown(text) || text->text().empty() || text->transform()->IsChildOf(own) || own->IsChildOf(text->transform()))
        continue;
      if (Overlap(area, InkOf(*text)))
        faults.push_back("control " + PathOf(own, root) + " stands over the text of " +
                         PathOf(text->transform(), root) + " (\"" + text->text() + "\")");
    }
  }
  // A portrait is drawn for the size it is shown at, not stretched from a piece's small tile.
  for (const engine::Image* image : root->gameObject()->GetComponentsInChildren<engine::Image>()) {
    static const std::regex character(R"(NPC_[A-Z](_Icon)?)");
    if (!Shown(image) || !image->sprite() || !std::regex_match(image->sprite()->name(), character)) continue;
    const engine::Rect shown = engine::test::ScreenRect(image->gameObject()->transformAs<engine::RectTransform>());
    if (image->sprite()->rect().width + 1 < shown.width)
      faults.push_back("portrait " + PathOf(image->transform(), root) + " is a " +
                       std::to_string(static_cast<int>(image->sprite()->rect().width)) + "-pixel picture shown " +
                       std::to_string(static_cast<int>(shown.width)) + " pixels wide");
  }
  // A picture drawn after a label (later in the hierarchy) that lands on its letters hides them.
  std::vector<const engine::Graphic*> drawn;
  std::function<void(const engine::Transform*)> walk = [&](const engine::Transform* t) {
    if (!t->gameObject()->activeInHierarchy()) return;
    if (const auto* g = t->gameObject()->GetComponent<engine::Graphic>(); Shown(g) && g->color().a > 0.05f)
      drawn.push_back(g);
    for (int i = 0; i < t->childCount(); ++i) walk(t->GetChild(i));
  };
  walk(root);
  for (size_t i = 0; i < drawn.size(); ++i) {
    const auto* text = dynamic_cast<const engine::Text*>(drawn[i]);
    if (!text || text->text().empty()) continue;
    const engine::Rect ink = InkOf(*text);
    for (size_t j = i + 1; j < drawn.size(); ++j) {
      const auto* picture = dynamic_cast<const engine::Image*>(drawn[j]);
      if (!picture || !picture->sprite()) continue;
      const engine::Rect area =
          engine::test::ScreenRect(picture->gameObject()->transformAs<engine::RectTransform>());
      if (Overlap(area, ink, 2.0f))
        faults.push_back("picture " + PathOf(picture->transform(), root) + " covers the text of " +
                         PathOf(text->transform(), root) + " (\"" + text->text() + "\")");
    }
  }
  return faults;
}

class PanelLayout : public BootTest, public ::testing::WithParamInterface<Screen> {
 protected:
  void SetUp() override {
    RegisterPanelContentTypes();
    // An order waiting for NPC_A, so the order panel has one to show.
    engine::PlayerPrefs::SetString(DataGameOrder::SaveName,
                                   R"({"gameOrderList":[{"characterId":"NPC_A","uid":"RC_B","startTime":0,)"
                                   R"("castTime":0,"makeFinished":false}]})");
    BootTest::SetUp();
    RunBoot();
    ASSERT_TRUE(record().finished) << record().error;
    app.RunFor(1.0);
    CloseAllButTheMainScreen();
  }

  void CloseAllButTheMainScreen() {
    manager()->executeQueue.clear();
    std::vector<ModuleEnum> open;
    for (const UIObject& o : manager()->uiList)
      if (o.moduleEnum != ModuleEnum::UIFrameLogic) open.push_back(o.moduleEnum);
    for (ModuleEnum m : open) manager()->CloseUI(m);
    app.RunFor(1.2);
  }

  // The panel opened and settled, its frame kept, and what reads wrong in it.
  std::vector<std::string> Look(const std::string& name, const std::function<UIBase*()>& open) {
    UIBase* panel = open();
    if (!panel) return {name + " did not open"};
    app.RunFor(2.0);
    EXPECT_TRUE(shots.Take(name + "-" + std::to_string(GetParam().width) + "x" + std::to_string(GetParam().height) +
                           ".png"));
    return LayoutFaults(panel->transform());
  }

  static UIManager* manager() { return UIManager::Instance(); }

  engine::testing::OffscreenShots shots{GetParam().width, GetParam().height};
};

TEST_P(PanelLayout, EachFirstHourPanelReadsWhole) {
  ASSERT_TRUE(shots.ready());
  DataUser::Instance()->UpdateEnergy(105 - DataUser::Instance()->GetDataUser().curEnergy, false);
  DataUser::Instance()->UpdateExp(30, false);  // level 3: a new order, and figures of two digits
  app.RunFor(1.0);
  CloseAllButTheMainScreen();
  struct Row {
    const char* name;
    std::function<UIBase*(UIManager&)> open;
  };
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
      {"Orders", [](UIManager& m) { return m.OpenUI(ModuleEnum::UIOrderLogic); }},
      {"NewFriend", [](UIManager& m) { return m.Open<UICharacterUnlockedLogic>("NPC_B"); }},
      {"Dialogue",
       [](UIManager& m) { return m.Open<UIStoryLogic>(std::vector<std::string>{"2_ClearFog"}); }},
  };
  for (const Row& row : panels) {
    SCOPED_TRACE(row.name);
    EXPECT_THAT(Look(row.name, [&] { return row.open(*manager()); }), ::testing::IsEmpty());
    if (std::string(row.name) != "MainScreen") CloseAllButTheMainScreen();
  }
}

INSTANTIATE_TEST_SUITE_P(PortraitAndLandscape, PanelLayout, ::testing::Values(Screen{1080, 1920}, Screen{1920, 1080}),
                         [](const auto& info) {
                           return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace
