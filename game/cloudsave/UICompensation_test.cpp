// The gift panel over the panel framework: one entry per item with the amounts summed, a short row centred and a
// long one scrolling, the description, and the close that pays the currencies and records the claims once (a
// redeemed code pays without a claim; a gift paid meanwhile pays nothing more).
#include "game/cloudsave/UICompensation.h"

#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "engine/localization/LocalizationManager.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/cloudsave/CloudSavePorts.h"
#include "game/cloudsave/DataCompensation.h"
#include "game/economy/DataUser.h"
#include "game/economy/EconomyPorts.h"
#include "game/economy/LevelManager.h"
#include "game/economy/testing/EconomyRun.h"
#include "game/panels/ModuleEnum.h"
#include "game/panels/PanelPorts.h"
#include "game/panels/SpritesManager.h"
#include "game/panels/testing/PanelRun.h"

namespace {

using cloudsave::CompensationObject;

// Registers the panels from a constructor so that the fixture can do it as a member, ahead of the
// members declared after it.
struct GiftPanelsRegistered {
  GiftPanelsRegistered() { cloudsave::RegisterPanels(); }
};

class GiftPanel : public ::testing::Test {
 public:
  // Runs after both members are built, so the panel run already exists when the ports are
  // installed and the tables loaded.
  GiftPanel() {
    panels::InstallPorts();
    economy::InstallPorts();
    cloudsave::InstallPorts();
    SpritesManager::Instance()->Init();
    engine::LocalizationManager::SetTableLoader(
        [](std::string_view name) { return economy_testing::ContentTable(name); });
    LevelManager::Instance()->LoadFrom(economy_testing::ContentTable(LevelManager::kTableName));
    DataCompensation::Instance()->Init();
    DataUserSave& user = DataUser::Instance()->GetDataUser();
    // Small starting balances that are not zero, so a payment that overwrites instead of adding
    // would show in the totals.
    user.coin = 10;
    user.crystal = 1;
  }
  // The arguments go in the order gifts, then redeem. One step is run before returning so that the
  // panel is up when the test looks at it.
  UICompensationLogic* Open(std::vector<CompensationObject> gifts, bool redeem = false) {
    auto* panel = dynamic_cast<UICompensationLogic*>(
        run.manager->OpenUI(ModuleEnum::UICompensationLogic, {std::any(std::move(gifts)), std::any(redeem)}));
    run.app.Step();
    return panel;
  }
  // The texts of the row's shown entries, in order.
  static std::vector<std::string> Amounts(UICompensationLogic* panel) {
    std::vector<std::string> shown;
    engine::RectTransform* row = panel->m_Content.get();
    for (int i = 0; row && i < row->childCount(); ++i) {
      engine::Transform* entry = row->GetChild(i);
      // The hidden item template is a child of the same row and must not be counted as an entry.
      if (!entry->gameObject()->activeSelf()) continue;
      engine::Transform* amount = entry->Find("Amount");
      auto* text = amount ? amount->gameObject()->GetComponent<engine::Text>() : nullptr;
      // A visible entry without a text still yields an element, so the comparison fails on it
      // instead of silently missing an entry.
      shown.push_back(text ? text->text() : "<none>");
    }
    return shown;
  }
  void CloseWith(UICompensationLogic* panel) {
    run.Tap(panel->m_OpenBtn->gameObject());
    run.app.Step(1.0f);
  }

  // The order matters: members are built as declared, so the panels are registered before PanelRun
  // starts.
  GiftPanelsRegistered registered;
  PanelRun run;
};

CompensationObject MakeGift(std::string id, std::vector<cloudsave::GiftItem> items, std::string text = {}) {
  return {std::move(id), "20260101", {}, std::move(items), std::move(text)};
}

TEST_F(GiftPanel, TheEntriesSumByItemAndAShortRowStandsCentredWhileALongOneScrolls) {
  // Coins from both gifts merge into one entry, 100 + 50 = "x150", and the crystals keep their
  // own, "x3".
  UICompensationLogic* panel = Open({MakeGift("1", {{"coin", 100}}), MakeGift("2", {{"coin", 50}, {"crystal", 3}})});
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(Amounts(panel), (std::vector<std::string>{"x150", "x3"}));
  EXPECT_EQ(panel->m_Desc->text(), engine::LocalizationManager::GetTranslation(UICompensationLogic::kDefaultText));
  run.manager->CloseUI(ModuleEnum::UICompensationLogic);
  run.app.Step(1.0f);

  // The two sides of kScrollFrom: four entries stay centred, five scroll.
  struct Case {
    int entries;
    bool scrolls;
  } cases[] = {{4, false}, {5, true}};
  const char* ids[] = {"coin", "crystal", "energy", "mana", "Island1"};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entries);
    std::vector<cloudsave::GiftItem> items;
    for (int i = 0; i < c.entries; ++i) items.push_back({ids[i], i + 1});
    // An id of its own per row count, because closing the previous panel has already recorded a
    // claim under its id.
    panel = Open({MakeGift("row" + std::to_string(c.entries), items)});
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(Amounts(panel).size(), static_cast<size_t>(c.entries));
    EXPECT_EQ(panel->scrolls, c.scrolls);
    auto* area = panel->m_ScrollView->gameObject()->transformAs<engine::RectTransform>();
    auto* scroll = panel->m_ScrollView->gameObject()->GetComponent<engine::ScrollRect>();
    ASSERT_NE(scroll, nullptr);
    EXPECT_EQ(scroll->horizontal(), c.scrolls);
    if (!c.scrolls) {
      // The scroll area was resized to the row's width; half a unit is allowed for rounding in the
      // layout.
      EXPECT_NEAR(area->rect().width, panel->m_Content->rect().width, 0.5f) << "as wide as the row: centred";
    } else {
      EXPECT_GT(panel->m_Content->rect().width, area->rect().width) << "wider than its area";
    }
    run.manager->CloseUI(ModuleEnum::UICompensationLogic);
    run.app.Step(1.0f);
  }
}

// Closes two panels in turn, the second holding one gift already claimed through the first, and
// follows the balances through both.
TEST_F(GiftPanel, ItsCloseCreditsTheGiftsOnceAndRecordsEachClaim) {
  UICompensationLogic* panel =
      Open({MakeGift("a", {{"coin", 100}}, "window.compensation.title"), MakeGift("b", {{"coin", 50}, {"crystal", 4}})});
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->m_Desc->text(), engine::LocalizationManager::GetTranslation("window.compensation.title"))
      << "the first gift's own text";
  CloseWith(panel);
  EXPECT_EQ(run.manager->GetOpenedUI(ModuleEnum::UICompensationLogic), nullptr);
  // 10 at the start + 100 + 50 = 160 coins; the crystals go from 1 to 5.
  EXPECT_EQ(DataUser::Instance()->GetDataUser().coin, 160);
  EXPECT_EQ(DataUser::Instance()->GetDataUser().crystal, 5);
  EXPECT_TRUE(DataCompensation::Instance()->IsExist("a"));
  EXPECT_TRUE(DataCompensation::Instance()->IsExist("b"));

  // Queued again before the claim was seen: the panel shows, and its close pays nothing more.
  panel = Open({MakeGift("a", {{"coin", 100}}), MakeGift("c", {{"crystal", 2}})});
  ASSERT_NE(panel, nullptr);
  CloseWith(panel);
  // Gift "a" is claimed already, so its 100 coins are left out, while "c" adds 2 crystals: 5 + 2 =
  // 7.
  EXPECT_EQ(DataUser::Instance()->GetDataUser().coin, 160);
  EXPECT_EQ(DataUser::Instance()->GetDataUser().crystal, 7) << "only the new gift";
  // Claims "a", "b" and "c"; showing "a" a second time added no second record.
  EXPECT_EQ(DataCompensation::Instance()->save.compensationObjectList.size(), 3u);
}

// The redeemed gift is paid in full, 1 + 9 = 10 crystals, without leaving a claim behind.
TEST_F(GiftPanel, ARedeemedCodePaysAndRecordsNoClaimAndAnEmptyListClosesAtOnce) {
  UICompensationLogic* panel = Open({MakeGift("code", {{"crystal", 9}})}, /*redeem=*/true);
  ASSERT_NE(panel, nullptr);
  CloseWith(panel);
  EXPECT_EQ(DataUser::Instance()->GetDataUser().crystal, 10);
  EXPECT_FALSE(DataCompensation::Instance()->IsExist("code"));

  // The returned pointer is ignored, since the panel closes itself while being created.
  Open({});
  run.app.Step(1.0f);
  EXPECT_EQ(run.manager->GetOpenedUI(ModuleEnum::UICompensationLogic), nullptr);
  // Closing the empty panel ran the payment step too, and the balance must not have moved.
  EXPECT_EQ(DataUser::Instance()->GetDataUser().crystal, 10);
}

}  // namespace
