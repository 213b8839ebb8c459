// The shop panel's frame on its shipped template, on a pinned clock: the toggles each island shows and the tab each
// argument opens, the tab events, the market period line and its end, the paid refresh (short of crystals, enough,
// and what changed while its box was open), the red points, and the cells' appearance kept to this panel.
#include "game/shop/panels/UIShopLogic.h"

#include <gtest/gtest.h>

#include <any>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/json/JsonRecord.h"
#include "engine/ui/Layout.h"
#include "game/economy/ConstantsManager.h"
#include "game/economy/DataUser.h"
#include "game/economy/testing/EconomyRun.h"
#include "game/foundation/EventDefine.h"
#include "game/foundation/GameClock.h"
#include "game/foundation/Utils.h"
#include "game/panels/UIManager.h"
#include "game/panels/testing/PanelRun.h"
#include "game/pieceviews/testing/TestDataFolder.h"
#include "game/ports/Festival.h"
#include "game/ports/Port.h"
#include "game/ports/Quests.h"
#include "game/services/analytics/AnalyticsLog.h"
#include "game/shop/DataShop.h"
#include "game/shop/MarketManager.h"
#include "game/shop/ShopManager.h"
#include "game/shop/ShopPorts.h"
#include "game/shop/panels/ShopFrame.h"
#include "game/shop/panels/ShopPanels.h"
#include "game/shop/panels/UISpendBoxes.h"

namespace {

// Tests call PeriodBegan(kPeriod - n) to leave n seconds in the period, so this has to equal the
// value loaded from the Constants table. If the two drift apart, every remaining time and price
// asserted below shifts.
constexpr int kPeriod = 14400;  // the shipped "MarketUpdateDelay"

// Runs each test on a hand-moved clock and on process-wide singletons. Nothing resets those
// between tests except SetUp and TearDown, so state added to one of them needs clearing here too.
class ShopPanel : public ::testing::Test {
 protected:
  void SetUp() override {
    // The clock goes in before NoonToday, which reads the current time and then advances this same
    // clock to correct it.
    GameClock::SetSource(clock);
    NoonToday();
    shop::InstallPorts();
    ConstantsManager::Instance()->LoadFrom(economy_testing::ContentTable("Constants"));
    DataUser::Instance()->Init();
    // Both free-pack flags start false because a pending first pack suppresses the energy tab's
    // red point, as the last case of the red-point test shows.
    user().freebigEnergyPack = false;
    user().freeScratchEnergyPack = false;
    DataShop::Instance()->Init();
    // With shops and market rows emptied, a test sees just the rows it adds itself. Several tests
    // rely on a tab that has no cells of its own.
    ShopManager::Instance()->shops.clear();
    MarketManager::Instance()->marketObjects.clear();
    GameManager::Instance()->currentLandName = "Main";
  }
  // The managers and the island name outlive the fixture, so rows or "Halloween" left by a failed
  // test would otherwise leak into whatever runs next in the process.
  void TearDown() override {
    ShopManager::Instance()->shops.clear();
    MarketManager::Instance()->marketObjects.clear();
    GameManager::Instance()->currentLandName = "Main";
  }
  // Local noon, so that slots two hours back stay on today.
  void NoonToday() {
    const engine::DateTime local = Utils::TimeStampToDateTime(Utils::GetTimeStamp());
    // The step may be negative: 15:20:30 gives -3 × 3600 - 1200 - 30 = -12030 s, back to 12:00:00,
    // while 09:15:00 gives 10800 - 900 = 9900 s forward.
    clock->AdvanceSeconds((12 - local.hour) * 3600.0 - local.minute * 60 - local.second);
  }
  static DataUserSave& user() { return DataUser::Instance()->GetDataUser(); }

  UIShopLogic* Open(std::vector<std::any> args) {
    // The cast gives null when no panel comes back or it is of another class, so callers assert
    // the result before using it. The three frames let the panel settle before anything is
    // checked.
    auto* shop = dynamic_cast<UIShopLogic*>(run.manager->OpenUI(ModuleEnum::UIShopLogic, std::move(args)));
    run.app.Step();
    run.app.Step();
    run.app.Step();
    return shop;
  }
  // The second of frames after the close lets it finish, which matters to the tests that open the
  // panel again in a loop.
  void Close() {
    run.manager->CloseUI(ModuleEnum::UIShopLogic);
    run.app.RunFor(1.0);
  }
  // The toggles switched on, by name.
  static std::vector<std::string> On(UIShopLogic* shop) {
    std::vector<std::string> out;
    // Names come out in the order of the tab table, not in the order the toggles were switched, so
    // expected lists must be written in table order.
    for (const shop_frame::TabRow& row : shop_frame::Tabs())
      if (shop->ToggleOf(row.index)->isOn()) out.emplace_back(row.toggle);
    return out;
  }
  static std::vector<std::string> Shown(UIShopLogic* shop) {
    std::vector<std::string> out;
    for (const shop_frame::TabRow& row : shop_frame::Tabs())
      if (shop->ToggleOf(row.index)->gameObject()->activeSelf()) out.emplace_back(row.toggle);
    return out;
  }
  // Reads the mark's own flag, not its visibility on screen. That keeps the check meaningful for a
  // toggle that is itself hidden, such as the special one on an event island.
  static bool RedPoint(engine::Toggle* t) { return t->transform()->Find("RedPoint")->gameObject()->activeSelf(); }
  // The "shop_process" tab words sent so far.
  static std::vector<std::string> TabEvents() {
    // Rereads the whole log on each call, one JSON record per line, so the result is cumulative
    // and tests compare the full list rather than the latest event.
    std::vector<std::string> out;
    std::ifstream in(AnalyticsLog::FilePath());
    for (std::string line; std::getline(in, line);) {
      engine::json::Json j = engine::json::ParseTree(line);
      if (j.value("name", "") == "shop_process") out.push_back(j["properties"].value("change_detail", ""));
    }
    return out;
  }
  static bool IsOpen(ModuleEnum m) { return UIManager::Instance()->IsExistAndOpenedUI(m); }
  // The market period began `ago` seconds back.
  void PeriodBegan(int ago) {
    // Clears the purchase counts as well, so a test that needs a count must add it after this
    // call. The start time is written last, so nothing the clearing does to the record can replace
    // it.
    DataShop::Instance()->ClearCapacity();
    const_cast<ShopDataSave&>(DataShop::Instance()->record()).refreshTime = Utils::GetTimeStamp() - ago;
  }

  // Shared because the game clock holds it as its source while the tests keep moving it. The
  // int64_t makes the conversion to milliseconds 64-bit; a 32-bit product would overflow.
  std::shared_ptr<ManualGameClock> clock = std::make_shared<ManualGameClock>(int64_t{1773144000} * 1000);
  // Members are built in declaration order, so the panels are registered and the data folder
  // exists before the run starts. Destruction goes the other way, and the run ends before its
  // folder does.
  struct Registered {
    Registered() { shop_panels::RegisterPanels(); }
  } registered;
  TestDataFolder folder;
  PanelRun run;
};

TEST_F(ShopPanel, EachIslandShowsItsTogglesAndEachArgumentOpensItsTabOrNone) {
  struct Case {
    bool main;
    int tab;
    std::vector<std::string> on;
  };
  // Tabs whose toggle the island does not show, and the out-of-range 9, open nothing: tab 2 works
  // on the main island and not on the event island, and tab 7 the reverse.
  const Case cases[] = {
      {true, 1, {"CoinToggle"}},     {true, 2, {"MaterialToggle"}}, {true, 3, {"BuildingToggle"}},
      {true, 4, {"EnergyToggle"}},   {true, 5, {}},                 {true, 6, {"SpecialToggle"}},
      {true, 7, {}},                 {true, 9, {}},                 {false, 1, {"CoinToggle"}},
      {false, 2, {}},                {false, 4, {"EnergyToggle"}},  {false, 7, {"EventLandToggle"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE((c.main ? "main island, tab " : "event island, tab ") + std::to_string(c.tab));
    // Set before opening, since the panel chooses its toggles for the island it is opened on.
    GameManager::Instance()->currentLandName = c.main ? "Main" : "Halloween";
    UIShopLogic* shop = Open({std::any(c.tab)});
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(Shown(shop), c.main ? (std::vector<std::string>{"CoinToggle", "MaterialToggle", "BuildingToggle",
                                                               "EnergyToggle", "SpecialToggle"})
                                  : (std::vector<std::string>{"CoinToggle", "EnergyToggle", "EventLandToggle"}));
    EXPECT_EQ(On(shop), c.on);
    // With no toggle on there is no tab row to look up, and front() on an empty list is undefined.
    if (!c.on.empty()) {
      const shop_frame::TabRow* row = shop_frame::TabByToggle(c.on.front());
      EXPECT_TRUE(shop->ContentOf(row->index)->gameObject()->activeSelf());
      // The row's refreshBar flag picks one of two exclusive strips: the refresh bar or the
      // description.
      EXPECT_EQ(shop->m_RefreshGO->gameObject()->activeSelf(), row->refreshBar);
      EXPECT_EQ(shop->m_DescGO->gameObject()->activeSelf(), !row->refreshBar);
    }
    Close();
  }
}

TEST_F(ShopPanel, SwitchingTabsSendsOneEventPerToggleAndTheTabAlreadyOnNothing) {
  UIShopLogic* shop = Open({std::any(2)});
  ASSERT_NE(shop, nullptr);
  EXPECT_EQ(TabEvents(), (std::vector<std::string>{"material"}));
  panels_testing::Tap(run.app, shop->m_BuildingToggle->gameObject());
  run.app.Step();
  // One switch adds two events, the old toggle going off ("material") and then the new one coming
  // on ("building"), after the single event sent by opening.
  EXPECT_EQ(TabEvents(), (std::vector<std::string>{"material", "material", "building"}));
  EXPECT_EQ(On(shop), (std::vector<std::string>{"BuildingToggle"}));
  EXPECT_FALSE(shop->m_Materials->gameObject()->activeSelf());
  EXPECT_EQ(shop->curToggleName, "BuildingToggle");
  panels_testing::Tap(run.app, shop->m_BuildingToggle->gameObject());
  run.app.Step();
  EXPECT_EQ(TabEvents().size(), 3u) << "the tab that is on stays on, quietly";
  EXPECT_EQ(On(shop), (std::vector<std::string>{"BuildingToggle"}));
  Close();
}

TEST_F(ShopPanel, ThePeriodLineCostsNothingAt30sAndItsEndRebuildsTheOpenMaterialTab) {
  PeriodBegan(kPeriod - 31);
  UIShopLogic* shop = Open({std::any(2)});
  ASSERT_NE(shop, nullptr);
  // No market rows are loaded, so the tab has no cells of its own. One taken by hand serves as a
  // marker: once the tab gives its cells back, it no longer hangs under the content.
  const engine::Ref<engine::GameObject> cell(shop->TakeCell(shop_frame::kMaterials, *shop->shopResItemPool, 0));
  ASSERT_TRUE(cell.get());
  auto amount = [shop] {
    return shop->m_RefreshBtn->transform()->Find("Amount")->gameObject()->GetComponent<engine::Text>()->text();
  };
  DataShop::Instance()->Tick();
  EXPECT_EQ(amount(), "1") << "31 s: the ceiling of a part of an hour";
  EXPECT_EQ(shop->m_Time->text(), Utils::GetTimeText(31));
  // Crosses the price boundary: 31 s left still costs 1, 30 s left costs 0 although the period is
  // still running.
  clock->AdvanceSeconds(1);
  DataShop::Instance()->Tick();
  EXPECT_EQ(amount(), "0");
  DataShop::Instance()->UpdateCapacity(7);
  // Checked before the end too, so that the later change of parent can be put down to the period
  // ending.
  EXPECT_EQ(cell->transform()->parent(), shop->m_Materials->transform()->Find(UIShopLogic::kCellContent));
  // 31 - 1 - 30 = 0 s left, and the next tick handles the end: counts cleared and the open tab
  // rebuilt.
  clock->AdvanceSeconds(30);
  DataShop::Instance()->Tick();
  EXPECT_EQ(DataShop::Instance()->GetCapacity(7), 0);
  EXPECT_NE(cell->transform()->parent(), shop->m_Materials->transform()->Find(UIShopLogic::kCellContent))
      << "the tab gave its cells back for its rebuild";
  Close();
}

TEST_F(ShopPanel, ShortOfCrystalsTheRefreshLeadsToTheCrystalShopAndWithEnoughItClearsTheCounts) {
  PeriodBegan(kPeriod - 3600);  // an hour left: 10 crystals
  DataShop::Instance()->UpdateCapacity(7);
  // One short of the price of 10, the closest case that must be refused.
  user().crystal = 9;
  UIShopLogic* shop = Open({std::any(2)});
  ASSERT_NE(shop, nullptr);
  shop->RouteClick("RefreshBtn");
  run.app.Step();
  auto* shortage = dynamic_cast<UISpendNotDiamondBoxLogic*>(run.manager->GetOpenedUI(ModuleEnum::UISpendNotDiamondBoxLogic));
  ASSERT_NE(shortage, nullptr);
  EXPECT_FALSE(IsOpen(ModuleEnum::UISpendDiamondBoxLogic));
  shortage->RouteClick("Ok");
  run.app.RunFor(1.0);
  EXPECT_TRUE(IsOpen(ModuleEnum::UIGemShopLogic)) << "the crystal shop, for a panel short of crystals";
  EXPECT_FALSE(IsOpen(ModuleEnum::UISpendNotDiamondBoxLogic));
  // The detour to the crystal shop neither pays nor refreshes: the 9 crystals and the count of 1
  // both stay.
  EXPECT_EQ(user().crystal, 9);
  EXPECT_EQ(DataShop::Instance()->GetCapacity(7), 1);
  run.manager->CloseUI(ModuleEnum::UIGemShopLogic);
  run.app.RunFor(1.0);

  user().crystal = 25;
  shop->RouteClick("RefreshBtn");
  run.app.Step();
  auto* box = dynamic_cast<UISpendDiamondBoxLogic*>(run.manager->GetOpenedUI(ModuleEnum::UISpendDiamondBoxLogic));
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->m_Amount->text(), "10");
  box->RouteClick("Ok");
  run.app.RunFor(1.0);
  EXPECT_EQ(user().crystal, 15);
  EXPECT_EQ(DataShop::Instance()->GetCapacity(7), 0);
  // The frames run so far do not move the manual clock, so the new start equals the current time
  // exactly, and the price was still 10: 25 - 10 = 15.
  EXPECT_EQ(DataShop::Instance()->record().refreshTime, Utils::GetTimeStamp()) << "a new period from now";
  Close();
}

TEST_F(ShopPanel, TheRefreshChecksAgainWhenConfirmed) {
  PeriodBegan(kPeriod - 3600);
  user().crystal = 25;
  UIShopLogic* shop = Open({std::any(2)});
  ASSERT_NE(shop, nullptr);

  // Crystals spent elsewhere while the box was open: nothing bought, nothing spent.
  DataShop::Instance()->UpdateCapacity(7);
  shop->RouteClick("RefreshBtn");
  run.app.Step();
  auto* box = dynamic_cast<UISpendDiamondBoxLogic*>(run.manager->GetOpenedUI(ModuleEnum::UISpendDiamondBoxLogic));
  ASSERT_NE(box, nullptr);
  // Changed after the box opened with enough crystals, so the refusal has to come from a check
  // made at the confirmation.
  user().crystal = 4;
  box->RouteClick("Ok");
  run.app.RunFor(1.0);
  EXPECT_EQ(user().crystal, 4);
  EXPECT_EQ(DataShop::Instance()->GetCapacity(7), 1);

  // The period ended while the box was open: the refresh is free.
  user().crystal = 25;
  shop->RouteClick("RefreshBtn");
  run.app.Step();
  box = dynamic_cast<UISpendDiamondBoxLogic*>(run.manager->GetOpenedUI(ModuleEnum::UISpendDiamondBoxLogic));
  ASSERT_NE(box, nullptr);
  // Uses up the whole hour that was left, so the price worked out at the confirmation is 0 rather
  // than the 10 the box was opened with: the 25 crystals stay and the count is still cleared.
  clock->AdvanceSeconds(3600);
  box->RouteClick("Ok");
  run.app.RunFor(1.0);
  EXPECT_EQ(user().crystal, 25);
  EXPECT_EQ(DataShop::Instance()->GetCapacity(7), 0);
  Close();
}

TEST_F(ShopPanel, TheEnergyRedPointMarksASlotOpenedUnderTwoHoursAgoStillUnclaimed) {
  const engine::DateTime now = Utils::TimeStampToDateTime(Utils::GetTimeStamp());
  // Slot times are seconds since local midnight. At noon this is 43200, so a slot opened 7199 s
  // ago is 36001; shortly after midnight the same subtraction would go negative.
  const int sinceMidnight = now.hour * 3600 + now.minute * 60 + now.second;
  struct Case {
    const char* what;
    int openedAgo;
    bool claimed;
    bool firstPackPending;
    bool red;
  };
  const Case cases[] = {
      {"opened 7,200 s ago", 7200, false, false, false},
      {"opened 7,199 s ago", 7199, false, false, true},
      {"claimed today", 7199, true, false, false},
      {"a first free pack pending", 7199, false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ShopManager::Instance()->shops.clear();
    ShopItem& energy = ShopManager::Instance()->shops.emplace_back();
    energy.uid = 501000;  // the free scratch-energy item, first of the energy rows
    energy.id = "Energy";
    energy.delays = {sinceMidnight - c.openedAgo};
    // Claims and the pack flag carry over between passes of the loop, so both are set afresh
    // before the panel opens and computes its red points.
    DataShop::Instance()->ClearEnergyActivityData();
    if (c.claimed) DataShop::Instance()->AddEnergyRewardIndex(0);
    user().freeScratchEnergyPack = c.firstPackPending;
    UIShopLogic* shop = Open({std::any(1)});
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(RedPoint(shop->m_EnergyToggle.get()), c.red);
    EXPECT_FALSE(RedPoint(shop->m_CoinToggle.get())) << "no coin video in this run";
    Close();
  }
}

TEST_F(ShopPanel, AFreeChestInStockMarksTheSpecialTabAndOneTakenDoesNot) {
  MarketObject& row = MarketManager::Instance()->marketObjects.emplace_back();
  row.Uid = 9001;
  row.TabType = "Magic";
  row.GameType = "Main";
  row.Capacity = 1;
  row.Weight.Uid = "CH_Free";
  row.Price.Currency = "Coins";
  UIShopLogic* shop = Open({std::any(1)});
  ASSERT_NE(shop, nullptr);
  EXPECT_TRUE(RedPoint(shop->m_SpecialToggle.get()));
  // Uses up the stock of 1. The count alone is not what the open panel reacts to here; the
  // broadcast that follows makes it recompute the marks.
  DataShop::Instance()->UpdateCapacity(9001);
  GameEvent::SHOP_REDPOINT.Broadcast();
  EXPECT_FALSE(RedPoint(shop->m_SpecialToggle.get())) << "the open panel hears the red-point event";
  Close();

  GameManager::Instance()->currentLandName = "Halloween";
  // Puts the chest back in stock, otherwise the missing mark below would prove nothing about the
  // island.
  DataShop::Instance()->ClearCapacity();
  shop = Open({std::any(1)});
  ASSERT_NE(shop, nullptr);
  EXPECT_FALSE(RedPoint(shop->m_SpecialToggle.get())) << "not computed on creation off the main island";
  Close();
}

// Stopping this panel's cells' appearance leaves another panel's routines running.
TEST_F(ShopPanel, ARebuildStopsOnlyItsOwnCellsAppearance) {
  UIShopLogic* shop = Open({std::any(2)});
  ASSERT_NE(shop, nullptr);
  engine::GameObject* other = engine::GameObject::Create("OtherPanelCell");
  other->SetActive(false);
  const engine::Ref<engine::GameObject> otherRef(other);
  // The cell is passed as a parameter because a coroutine keeps its parameters in its own frame; a
  // capture would live in the temporary lambda, gone before the wait ends.
  engine::Routines::Start(
      [](engine::Ref<engine::GameObject> cell) -> engine::Routine {
        engine::WaitForSeconds wait{0.3f};
        co_await wait;
        if (engine::GameObject* c = cell.get()) c->SetActive(true);
      }(otherRef),
      {.tag = "Animation"});
  engine::GameObject* first = shop->TakeCell(shop_frame::kMaterials, *shop->shopResItemPool, 0);
  engine::GameObject* third = shop->TakeCell(shop_frame::kMaterials, *shop->shopResItemPool, 2);
  ASSERT_TRUE(first && third);
  run.app.RunFor(0.1);
  EXPECT_TRUE(first->activeSelf()) << "the first cell at once";
  EXPECT_FALSE(third->activeSelf()) << "the third 0.26 s later";
  // Comes at 0.1 s, while the other routine is still in its 0.3 s wait, so stopping routines by a
  // shared tag would leave that cell hidden for good.
  shop->UpdateCapacity();  // the material tab rebuilt: its fillers stop this panel's routines
  run.app.RunFor(0.5);
  EXPECT_TRUE(other->activeSelf()) << "the other panel's cell still appeared";
  Close();
}

// Overrides just the two answers the arrow needs, a chest quest that exists and is unfinished, and
// inherits the rest from Absent.
struct ChestQuestOpen final : Quests::Absent {
  bool QuestIsExist(std::string_view q) override { return q == "21_OpenChest"; }
  bool IsQuestFinished(std::string_view) override { return false; }
};
struct ShoppingFestival final : Festival::Absent {
  std::optional<int> ShoppingEnergyReward() override { return 5; }
};

TEST_F(ShopPanel, TheChestQuestPointsAtTheSpecialTabAndTheShoppingFestivalRebuildsTheOpenTab) {
  UIShopLogic* shop = Open({std::any(2)});
  ASSERT_NE(shop, nullptr);
  run.app.RunFor(0.6);
  EXPECT_FALSE(shop->mIsShowGuideArrow) << "no chest quest open";
  Close();

  // Installed while the panel is closed, since the arrow is decided in Opened. The first opening,
  // without these ports, is the control.
  ports::Install<Quests>(std::make_unique<ChestQuestOpen>());
  ports::Install<Festival>(std::make_unique<ShoppingFestival>());
  shop = Open({std::any(2)});
  ASSERT_NE(shop, nullptr);
  run.app.RunFor(0.6);  // opened
  EXPECT_TRUE(shop->mIsShowGuideArrow);
  const engine::Ref<engine::GameObject> cell(shop->TakeCell(shop_frame::kMaterials, *shop->shopResItemPool, 0));
  GameEvent::FESTIVAL_LIMIT_STATE_UPDATE.Broadcast();
  EXPECT_NE(cell->transform()->parent(), shop->m_Materials->transform()->Find(UIShopLogic::kCellContent))
      << "the open tab was rebuilt for the festival's mark";
  Close();
}

TEST_F(ShopPanel, TheCountdownLosesTheTimeSpentInTheBackgroundAndRebuildsTheEnergyTabAtItsEnd) {
  UIShopLogic* shop = Open({std::any(4)});
  ASSERT_NE(shop, nullptr);
  engine::GameObject* holder = engine::GameObject::Create("Countdown");
  auto* text = holder->AddComponent<engine::Text>();
  shop->TimeUpdate(5, text);
  run.app.Step();
  EXPECT_EQ(text->text(), Utils::GetTimeText(5));
  // Slightly over one second, enough for one countdown step and too short for two: 5 becomes 4.
  run.app.RunFor(1.05);
  EXPECT_EQ(shop->energyDelay, 4);
  shop->delayTime = 3;  // three seconds away
  // Takes the time away off what is left, 4 - 3 = 1, so one more second of frames brings the
  // countdown to its end.
  shop->SyncSystemTime();
  EXPECT_EQ(shop->energyDelay, 1);
  run.app.RunFor(1.05);
  EXPECT_EQ(shop->energyDelay, 0);
  EXPECT_FALSE(engine::Routines::IsRunning(shop->countdown)) << "ended with the energy tab rebuilt";
  Close();
}

TEST_F(ShopPanel, TheScrollSnapStopsAtTheCellOrAtTheEndOfTheList) {
  UIShopLogic* shop = Open({std::any(6)});
  ASSERT_NE(shop, nullptr);
  auto* scroll = shop->m_Special->transform()->Find("ScrollView")->gameObject()->GetComponent<engine::ScrollRect>();
  ASSERT_NE(scroll, nullptr);
  engine::RectTransform* content = scroll->content();
  // Left enabled, the fitter would size the content from its cells and undo the width set below.
  content->gameObject()->GetComponent<engine::ContentSizeFitter>()->SetEnabled(false);
  const float view = dynamic_cast<engine::RectTransform*>(scroll->transform())->rect().width;
  // Content 500 wider than the view can scroll to -500 at most. Cell 1 lies within that range at
  // -335, while cell 5 lies past it and is held at the limit.
  content->SetSizeDelta({view + 500, content->sizeDelta().y});
  shop->SnapTo(1, content, scroll);
  run.app.RunFor(0.9);
  EXPECT_FLOAT_EQ(content->anchoredPosition().x, -335);
  shop->SnapTo(5, content, scroll);
  run.app.RunFor(0.9);
  EXPECT_FLOAT_EQ(content->anchoredPosition().x, -500) << "no further than the list's end";
  Close();
}

}  // namespace
