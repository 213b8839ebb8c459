// The energy lottery on its shipped template: the draw's weights, the first free ticket and a slot, one tap only,
// closing before a tap, a busy interstitial and a draw without a row.
#include "game/shop/panels/UIEnergyLottery.h"

#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <set>
#include <vector>

#include "engine/ui/Text.h"
#include "game/economy/ConstantsManager.h"
#include "game/economy/DataUser.h"
#include "game/economy/EconomyPorts.h"
#include "game/economy/testing/EconomyRun.h"
#include "game/foundation/EventDefine.h"
#include "game/foundation/GameClock.h"
#include "game/foundation/RandomUtils.h"
#include "game/panels/UIManager.h"
#include "game/panels/testing/PanelRun.h"
#include "game/pieceviews/testing/TestDataFolder.h"
#include "game/services/ads/ADManager.h"
#include "game/shop/DataShop.h"
#include "game/shop/ShopManager.h"
#include "game/shop/ShopPorts.h"
#include "game/shop/panels/ShopPanels.h"

namespace {

// Builds a row that pays Energy; a row with main set to false must not become a gift on the panel.
LotteryObject Row(int uid, int amount, std::vector<float> weights, bool main = true) {
  LotteryObject row;
  row.Uid = uid;
  row.Reward.Currency = "Energy";
  row.Reward.Amount = amount;
  row.IsMain = main;
  row.Weights = std::move(weights);
  return row;
}

void InitRandom() {
  // A local static is initialised once per process, so the generator is set up a single time
  // however many tests call this.
  static const bool once = [] {
    RandomUtils::Init();
    return true;
  }();
  (void)once;
}

TEST(EnergyLotteryDraw, WeightsBelowAThousandthNeverDrawAndAnEmptyColumnDrawsNothing) {
  InitRandom();
  // In column 0 the weights become 0, 1000, 0 and 0, so 200 draws must give uid 2 and nothing
  // else. Column 1 is zero for all four rows, and the empty list has no row to offer; both must
  // return no value.
  const std::vector<LotteryObject> rows = {Row(1, 10, {0.0009f, 0, 0, 0}), Row(2, 20, {1, 0, 0, 0}),
                                           Row(3, 30, {0, 0, 0, 1}), Row(4, 40, {0, 0, 0, 0}, false)};
  std::set<int> drawn;
  for (int i = 0; i < 200; ++i)
    if (const auto row = energy_lottery::Draw(rows, 0)) drawn.insert(row->Uid);
  EXPECT_EQ(drawn, (std::set<int>{2}));
  EXPECT_FALSE(energy_lottery::Draw(rows, 1).has_value());
  EXPECT_FALSE(energy_lottery::Draw({}, 0).has_value());
}

// Opens the real panel through the UI manager against shared singletons, so SetUp puts their state
// in place for each test and the helpers advance app time by hand.
class EnergyLottery : public ::testing::Test {
 protected:
  void SetUp() override {
    GameClock::SetSource(clock);
    InitRandom();
    static const bool installed = [] {
      economy::InstallPorts();
      return true;
    }();
    (void)installed;
    shop::InstallPorts();
    ConstantsManager::Instance()->LoadFrom(economy_testing::ContentTable("Constants"));
    DataUser::Instance()->Init();
    DataShop::Instance()->Init();
    // Energy starts at 0, so curEnergy after a tap equals what was paid. With the first ticket
    // marked as used, the row's amount applies unless a test turns the flag on.
    user().curEnergy = 0;
    user().freeScratchEnergyPack = false;
    // The three main rows all pay 10, so the expected amount does not depend on which one is
    // drawn. The fourth is not main: a fourth cell or a payment of 99 would show that it had
    // slipped in.
    ShopManager::Instance()->lotteryObjects = {Row(1, 10, {1, 1, 1, 1}), Row(2, 10, {1, 1, 1, 1}),
                                                Row(3, 10, {1, 1, 1, 1}), Row(9, 99, {1, 1, 1, 1}, false)};
    ADManager::Instance()->isProcessing = false;
    tips = GameEvent::SHOP_NEXT_ENERGY_ACTIVITY_TIP.AddListener([this] { ++tipEvents; });
    updates = GameEvent::SHOP_UPDATE_ENERGY_ACTIVITY.AddListener([this] { ++updateEvents; });
  }
  void TearDown() override {
    // The listeners capture this fixture, so they have to go before it is destroyed; a later
    // broadcast would otherwise write to dead counters.
    PubSub::RemoveListener(EventDefine::SHOP_NEXT_ENERGY_ACTIVITY_TIP, tips);
    PubSub::RemoveListener(EventDefine::SHOP_UPDATE_ENERGY_ACTIVITY, updates);
    // The manager outlives the test, so the rows are cleared for whatever runs next.
    ShopManager::Instance()->lotteryObjects.clear();
    ADManager::Instance()->isProcessing = false;
  }
  static DataUserSave& user() { return DataUser::Instance()->GetDataUser(); }
  static int FirstTime() { return ConstantsManager::Instance()->GetIntConstant("LotteryEnergyFirstTime"); }
  UIEnergyActivityLogic* Open(int rewardIndex) {
    auto* panel = dynamic_cast<UIEnergyActivityLogic*>(
        run.manager->OpenUI(ModuleEnum::UIEnergyActivityLogic, {std::any(rewardIndex)}));
    // Half a second of app time lets the panel start and build its gifts before a test looks at
    // them.
    run.app.RunFor(0.5);
    return panel;
  }
  void Close() {
    run.manager->CloseUI(ModuleEnum::UIEnergyActivityLogic);
    run.app.RunFor(1.0);
  }
  static void TapGift(UIEnergyActivityLogic* panel, int k) {
    // Runs the button's listeners directly, without a pointer event, so it reaches Pick even where
    // a real tap might be blocked.
    panel->itemList[k]->transform()->Find("Gift")->gameObject()->GetComponent<engine::Button>()->onClick().Invoke();
  }

  std::shared_ptr<ManualGameClock> clock = std::make_shared<ManualGameClock>(int64_t{1773144000} * 1000);
  // Members are constructed in the order of declaration, so placing this above run registers the
  // panels before PanelRun is built.
  struct Registered {
    Registered() { shop_panels::RegisterPanels(); }
  } registered;
  TestDataFolder folder;
  PanelRun run;
  PubSub::Token tips, updates;
  int tipEvents = 0, updateEvents = 0;
};

TEST_F(EnergyLottery, OneGiftPerMainRowAndOneTapPaysTheDrawnPrizeAndRecordsTheSlot) {
  UIEnergyActivityLogic* panel = Open(1);
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->itemList.size(), 3u);
  ASSERT_TRUE(panel->lotteryObject.has_value());
  TapGift(panel, 2);
  // Two seconds outlast the 1.25 s gift timer, so the tapped cell has reached its final look: icon
  // and amount on, gift off.
  run.app.RunFor(2.0);
  EXPECT_EQ(user().curEnergy, 10);
  EXPECT_TRUE(DataShop::Instance()->IsExist(1));
  engine::Transform* tapped = panel->itemList[2]->transform();
  EXPECT_EQ(tapped->Find("Amount")->gameObject()->GetComponent<engine::Text>()->text(), "x10");
  EXPECT_TRUE(tapped->Find("Icon")->gameObject()->activeSelf());
  EXPECT_FALSE(tapped->Find("Gift")->gameObject()->activeSelf());
  EXPECT_TRUE(panel->itemList[0]->transform()->Find("Rewarded")->gameObject()->activeSelf());
  // Gift 0 is a different cell, yet the tap must stop in Pick because the index is already 2.
  TapGift(panel, 0);
  run.app.RunFor(1.0);
  EXPECT_EQ(user().curEnergy, 10) << "a second tap does nothing";
  EXPECT_EQ(updateEvents, 1);
  Close();
  EXPECT_EQ(tipEvents, 1);
}

TEST_F(EnergyLottery, TheFirstTicketPaysItsConstantRecordingASlotOnlyWhenOneWasClaimed) {
  ASSERT_GT(FirstTime(), 0);
  struct Case {
    int rewardIndex;
    bool firstFree;
    int paid;
    bool recorded;
  };
  // With no slot the constant is paid and nothing is recorded; slot 0 with the ticket unused pays
  // the constant and is recorded; slot 0 with the ticket used pays the row's 10 and is recorded.
  const Case cases[] = {{-1, true, FirstTime(), false}, {0, true, FirstTime(), true}, {0, false, 10, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rewardIndex);
    // Slots and energy are reset for each case, or the results of the case before would count
    // towards this one.
    DataShop::Instance()->ClearEnergyActivityData();
    user().curEnergy = 0;
    user().freeScratchEnergyPack = c.firstFree;
    UIEnergyActivityLogic* panel = Open(c.rewardIndex);
    ASSERT_NE(panel, nullptr);
    TapGift(panel, 0);
    run.app.RunFor(1.0);
    EXPECT_EQ(user().curEnergy, c.paid);
    EXPECT_EQ(DataShop::Instance()->IsExist(0), c.recorded);
    EXPECT_FALSE(user().freeScratchEnergyPack);
    Close();
  }
}

TEST_F(EnergyLottery, ClosingBeforeATapABusyInterstitialAndADrawWithoutARowPayNothing) {
  UIEnergyActivityLogic* panel = Open(1);
  ASSERT_NE(panel, nullptr);
  Close();
  EXPECT_EQ(tipEvents, 0) << "closing before a tap sends nothing";

  // With the flag set, Pick spends the tap and returns before any prize, so closing afterwards
  // still sends the tip event.
  ADManager::Instance()->isProcessing = true;
  panel = Open(1);
  ASSERT_NE(panel, nullptr);
  TapGift(panel, 0);
  run.app.RunFor(1.0);
  EXPECT_EQ(user().curEnergy, 0);
  EXPECT_FALSE(DataShop::Instance()->IsExist(1)) << "the slot stays claimable";
  Close();
  EXPECT_EQ(tipEvents, 1) << "closed after the tap";
  ADManager::Instance()->isProcessing = false;

  // Weights of zero leave the panel without a drawn row. The tap then gets as far as TakePrize,
  // which returns before it pays, records the slot or broadcasts the update.
  ShopManager::Instance()->lotteryObjects = {Row(1, 10, {0, 0, 0, 0}), Row(2, 10, {0, 0, 0, 0})};
  panel = Open(1);
  ASSERT_NE(panel, nullptr);
  EXPECT_FALSE(panel->lotteryObject.has_value());
  TapGift(panel, 0);
  run.app.RunFor(1.0);
  EXPECT_EQ(user().curEnergy, 0);
  EXPECT_FALSE(DataShop::Instance()->IsExist(1));
  EXPECT_EQ(updateEvents, 0);
  Close();
}

}  // namespace
