// The extra worker's offer and time panels opened by the panel manager over the shipped constants: the trial,
// the paid offers' prices (the store's price for the row's product, the fixed texts only without one), the
// purchase handed to the shop, and the countdown of the saved period.
#include "game/rewards/UIExtraWorkerPanels.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/localization/LocalizationManager.h"
#include "game/economy/ConstantsManager.h"
#include "game/economy/DataUser.h"
#include "game/economy/LevelManager.h"
#include "game/economy/testing/EconomyRun.h"
#include "game/foundation/EventDefine.h"
#include "game/foundation/GameClock.h"
#include "game/foundation/Utils.h"
#include "game/panels/UIManager.h"
#include "game/panels/testing/PanelRun.h"
#include "game/pieceviews/testing/TestDataFolder.h"
#include "game/ports/Panels.h"
#include "game/ports/Port.h"
#include "game/ports/Shop.h"
#include "game/rewards/DataExtraWorker.h"
#include "game/rewards/Rewards.h"

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Any id finds a tip whose text holds the id, so the expectations can name the tip:
// kNotAvailableTip (8) comes out as "tip 8".
struct Tips final : Panels::Absent {
  std::optional<Tip> FindTip(int id) override { return Tip{"tip " + std::to_string(id), ""}; }
};

// A shop with the three worker rows, the store prices a test gives, and the purchases it was asked for.
struct WorkerShop final : Shop::Absent {
  // Keyed by product id, such as "worker_701000". A product left out stands for one the store has
  // no price for.
  std::map<std::string, std::string> prices;
  std::vector<std::string> bought;
  std::string answer;  // empty: the store took the order
  // The product id is built from the uid, so 702000 gives "worker_702000"; any other uid has no
  // row.
  std::optional<WorkerRow> ShopWorker(int uid) override {
    if (uid != 701000 && uid != 702000 && uid != 703000) return std::nullopt;
    return WorkerRow{uid, "worker_" + std::to_string(uid)};
  }
  engine::OrderedMap<std::string, std::string> StorePrices() override {
    engine::OrderedMap<std::string, std::string> out;
    for (const auto& [k, v] : prices) out[k] = v;
    return out;
  }
  // The answer comes back inside the call, before BuyProduct returns, so a test needs no frame
  // between the click and the store's reply. Nothing here grants a period: an accepted order is
  // only recorded.
  void BuyProduct(const std::string& productId, std::function<void(const std::string&)> done) override {
    bought.push_back(productId);
    done(answer);
  }
};

class ExtraWorkerPanels : public ::testing::Test {
 protected:
  // The clock and the content tables are in place before the data singletons initialise and before
  // a panel opens. No shop is installed here, because one test needs the game without it.
  void SetUp() override {
    GameClock::SetSource(clock);
    ConstantsManager::Instance()->LoadFrom(economy_testing::ContentTable(ConstantsManager::kTableName));
    engine::LocalizationManager::SetTableLoader(
        [](std::string_view name) { return economy_testing::ContentTable(name); });
    LevelManager::Instance()->LoadFrom(economy_testing::ContentTable(LevelManager::kTableName));
    DataUser::Instance()->Init();
    DataExtraWorker::Instance()->Init();
    ports::Install<Panels>(std::make_unique<Tips>());
    // Both listeners capture the fixture, so their tokens are kept for TearDown; a listener left
    // behind would write into a destroyed test.
    tipToken = GameEvent::SHOW_TIP.AddListener([this](const std::string& t) { tips.push_back(t); });
    workerToken = GameEvent::WORKER_UPDATED.AddListener([this](int n) { workerUpdates.push_back(n); });
  }
  void TearDown() override {
    GameEvent::SHOW_TIP.RemoveListener(tipToken);
    GameEvent::WORKER_UPDATED.RemoveListener(workerToken);
  }
  // The raw pointer is taken before the move, since ownership passes to the port. It lets a test
  // change prices and answers while the shop is installed.
  WorkerShop* InstallShop() {
    auto made = std::make_unique<WorkerShop>();
    WorkerShop* out = made.get();
    ports::Install<Shop>(std::move(made));
    return out;
  }
  // Opens the offer the way the game does, with the shop id as its argument, and runs one frame.
  // The result is null if no such panel comes back, so callers that need one assert it first.
  UIExtraWorkerBuyLogic* Offer(int shopId) {
    auto* panel = dynamic_cast<UIExtraWorkerBuyLogic*>(run.manager->OpenUI(ModuleEnum::UIExtraWorkerBuyLogic, {shopId}));
    run.app.Step();
    return panel;
  }
  // Expects a child called "Text" with a Text component on it; neither lookup is checked for null.
  static std::string Caption(engine::Button* button) {
    return button->transform()->Find("Text")->gameObject()->GetComponent<engine::Text>()->text();
  }
  // Looks at the object's own flag only; a hidden parent does not count.
  static bool Shown(engine::Component* c) { return c->gameObject()->activeSelf(); }
  static int Capacity() { return DataUser::Instance()->GetDataUser().worker; }

  // Declared ahead of `run` because members are built in declaration order: the panels must be
  // registered before PanelRun sets up its manager.
  struct Registered {
    Registered() { rewards::RegisterPanels(); }
  } registered;
  TestDataFolder folder;
  // Shared with GameClock, so moving it here moves the game's time. The int64_t matters: the
  // product is 1.8e12, which does not fit in 32 bits.
  std::shared_ptr<ManualGameClock> clock = std::make_shared<ManualGameClock>(int64_t{1'800'000'000} * 1000);
  PanelRun run;
  std::vector<std::string> tips;
  std::vector<int> workerUpdates;
  PubSub::Token tipToken, workerToken;
};

// The trial needs no shop: the free button alone starts the period. The texts are searched for "3"
// (kTrialDays) rather than compared whole, so their wording may change.
TEST_F(ExtraWorkerPanels, TheTrialStartsItsPeriodAndAddsTheWorker) {
  UIExtraWorkerBuyLogic* panel = Offer(-1);
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(Shown(panel->m_FreeBtn.get()));
  EXPECT_TRUE(Shown(panel->m_PriceFree.get()));
  EXPECT_FALSE(Shown(panel->m_BuyBtn.get()));
  EXPECT_FALSE(Shown(panel->m_Price.get()));
  EXPECT_THAT(Caption(panel->m_FreeBtn.get()), HasSubstr("3"));
  EXPECT_THAT(panel->m_Desc->text(), HasSubstr("3"));

  // Compared as a difference, so the test does not depend on how many workers a new player has.
  const int before = Capacity();
  panel->m_FreeBtn->onClick().Invoke();
  run.app.RunFor(2);
  const DataExtraWorkerSave& period = DataExtraWorker::Instance()->GetDataWorker();
  EXPECT_TRUE(period.isUseFree);
  // The length is checked against the constant, not a number, so retuning the trial does not break
  // the test.
  EXPECT_EQ(period.endTime - period.startTime, ConstantsManager::Instance()->GetIntConstant("ExtraWorkerDelayTrail"));
  EXPECT_EQ(Capacity(), before + 1);
  EXPECT_THAT(workerUpdates, ElementsAre(0)) << "the main screen is told once the worker landed";
  EXPECT_FALSE(run.manager->IsExistAndOpenedUI(ModuleEnum::UIExtraWorkerBuyLogic));
}

TEST_F(ExtraWorkerPanels, PaidPricesAreTheStoresWithTheFixedTextsOnlyAsAFallback) {
  WorkerShop* shop = InstallShop();
  struct Case {
    int shopId;
    std::map<std::string, std::string> store;
    std::string price, salePrice;
  };
  // 701000 fills only the plain price. The other two show an old price, taken from 701000's
  // product, before their own, and each half falls back by itself: in the last case the store
  // knows only worker_703000, so the fixed "$  6.99" stands beside "£4.49". The fixed texts differ
  // in spacing, one blank after the plain "$" and two in the old price.
  const std::vector<Case> cases = {
      {701000, {}, "$ 6.99", ""},
      {702000, {}, "", "<size=45>$  6.99</size>  $ 5.99"},
      {703000, {}, "", "<size=45>$  6.99</size>  $ 4.99"},
      {701000, {{"worker_701000", "US$ 7.49"}}, "US$ 7.49", ""},
      {702000, {{"worker_701000", "7,49 €"}, {"worker_702000", "5,99 €"}}, "", "<size=45>7,49 €</size>  5,99 €"},
      {703000, {{"worker_703000", "£4.49"}}, "", "<size=45>$  6.99</size>  £4.49"},
  };
  // PricesOf is static, so every combination is checked without opening a panel.
  for (const Case& c : cases) {
    shop->prices = c.store;
    const auto texts = UIExtraWorkerBuyLogic::PricesOf(c.shopId, "worker_" + std::to_string(c.shopId));
    EXPECT_EQ(texts.price, c.price) << c.shopId;
    EXPECT_EQ(texts.salePrice, c.salePrice) << c.shopId;
  }

  // One case goes through a real panel as well, to tie the computed texts to the labels and
  // buttons on show.
  shop->prices = {{"worker_701000", "US$ 7.49"}};
  UIExtraWorkerBuyLogic* panel = Offer(701000);
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(Shown(panel->m_BuyBtn.get()));
  EXPECT_FALSE(Shown(panel->m_FreeBtn.get()));
  EXPECT_FALSE(Shown(panel->m_SalePrice.get()));
  EXPECT_EQ(panel->m_Price->text(), "US$ 7.49");
  EXPECT_THAT(Caption(panel->m_BuyBtn.get()), HasSubstr("7"));
}

// Both purchases share one shop. The first is accepted and must leave no tip, so the single tip
// expected at the end can only come from the second.
TEST_F(ExtraWorkerPanels, BuyingHandsTheRowsProductToTheShopAndARefusalSaysSo) {
  WorkerShop* shop = InstallShop();
  const int before = Capacity();
  UIExtraWorkerBuyLogic* panel = Offer(702000);
  ASSERT_NE(panel, nullptr);
  panel->m_BuyBtn->onClick().Invoke();
  run.app.RunFor(1);
  EXPECT_THAT(shop->bought, ElementsAre("worker_702000"));
  EXPECT_THAT(tips, IsEmpty()) << "the store took the order; the shop grants the period when it confirms";
  EXPECT_FALSE(run.manager->IsExistAndOpenedUI(ModuleEnum::UIExtraWorkerBuyLogic));

  // Any text that isn't empty is a refusal.
  shop->answer = "cancelled";
  panel = Offer(701000);
  ASSERT_NE(panel, nullptr);
  panel->m_BuyBtn->onClick().Invoke();
  run.app.RunFor(1);
  EXPECT_THAT(tips, ElementsAre("tip 8"));
  EXPECT_EQ(Capacity(), before) << "nothing is granted";
  // A start of 0 means no period has begun, which covers the accepted order too: taking the order
  // is not yet the grant.
  EXPECT_EQ(DataExtraWorker::Instance()->GetDataWorker().startTime, 0);
}

TEST_F(ExtraWorkerPanels, WithoutTheShopAPaidOfferSaysNotAvailableAndCloses) {
  const int before = Capacity();
  // Not asserted, since the manager may hand back null or a panel that is already closing; the
  // check below accepts both.
  UIExtraWorkerBuyLogic* panel = Offer(701000);
  run.app.RunFor(1);
  EXPECT_THAT(tips, ElementsAre("tip 8"));
  EXPECT_FALSE(run.manager->IsExistAndOpenedUI(ModuleEnum::UIExtraWorkerBuyLogic));
  EXPECT_TRUE(!panel || panel->UIIsClose());
  EXPECT_EQ(Capacity(), before);
}

TEST_F(ExtraWorkerPanels, TheTimePanelCountsTheSavedPeriodDownAndClosesAtItsEnd) {
  auto* none = run.manager->OpenUI(ModuleEnum::UIExtraWorkerTimeLogic);
  run.app.RunFor(0.1);
  EXPECT_TRUE(!none || none->UIIsClose()) << "no period running: closed at once";
  // Gives the refused panel time to go before the same module is opened again.
  run.app.RunFor(1);

  // Starts the period directly, without the store.
  DataExtraWorker::Instance()->BuyWorker(701000);
  const int length = ConstantsManager::Instance()->GetIntConstant("ExtraWorkerDelay");
  // Leaves 61 s of the period. Two times are at work: AdvanceSeconds moves the saved period along,
  // while RunFor only runs frames so that the panel notices. Hence 61 s, then 1 s after 60 more,
  // then the end after the last one.
  clock->AdvanceSeconds(length - 61);  // the game was closed meanwhile
  auto* panel = dynamic_cast<UIExtraWorkerTimeLogic*>(run.manager->OpenUI(ModuleEnum::UIExtraWorkerTimeLogic));
  ASSERT_NE(panel, nullptr);
  run.app.RunFor(0.1);
  // The expected text comes from the game's own formatter, so this checks the seconds left and not
  // their format.
  EXPECT_EQ(panel->m_Time->text(), Utils::GetWorkerDayTimeText(61));
  clock->AdvanceSeconds(60);
  run.app.RunFor(1.05);
  EXPECT_EQ(panel->m_Time->text(), Utils::GetWorkerDayTimeText(1));
  EXPECT_FALSE(panel->UIIsClose());
  clock->AdvanceSeconds(1);
  run.app.RunFor(1.05);
  EXPECT_TRUE(panel->UIIsClose()) << "the period is over";
}

// The period's end, found by the day check, closes an open time panel and offers the worker again: after the
// trial with its own offer, after a bought period with the other.
TEST_F(ExtraWorkerPanels, ThePeriodsEndClosesTheTimePanelAndOffersTheWorkerAgain) {
  rewards::InstallPorts();  // the day check reaches the period through the rewards' port
  GameManager::Instance()->enterGame = true;  // the panel manager opens its queue once the game is entered
  // The trial goes first and the bought period second, in the same game, so each round has to
  // clean up after itself.
  for (bool trial : {true, false}) {
    SCOPED_TRACE(trial ? "trial" : "bought");
    if (trial)
      DataExtraWorker::Instance()->SetUseFree();
    else
      DataExtraWorker::Instance()->BuyWorker(701000);
    // Adds the extra worker by hand, so that the day check has one to take away; the count must be
    // back at 2 in both rounds.
    DataUser::Instance()->UpdateMaxWorker(1);
    const DataExtraWorkerSave& period = DataExtraWorker::Instance()->GetDataWorker();
    const int length = period.endTime - period.startTime;
    auto* panel = dynamic_cast<UIExtraWorkerTimeLogic*>(run.manager->OpenUI(ModuleEnum::UIExtraWorkerTimeLogic));
    ASSERT_NE(panel, nullptr);
    // The panel may be destroyed once it closes; the Ref then turns null, where a raw pointer
    // would dangle.
    engine::Ref<UIExtraWorkerTimeLogic> open(panel);
    run.app.RunFor(0.1);
    // The clock passes the end between two of the panel's ticks; the day check comes first.
    clock->AdvanceSeconds(length + 5);
    DataUser::Instance()->DayCheck();
    EXPECT_EQ(Capacity(), 2) << "the third worker goes";
    EXPECT_TRUE(!open.get() || open->UIIsClose()) << "the time panel closes with the period";
    // Checked before another frame runs, while the offer is still waiting in the queue; the 1.5 s
    // that follow let the manager open it.
    EXPECT_NE(run.manager->GetQueueUI(ModuleEnum::UIExtraWorkerBuyLogic), nullptr) << "the offer is queued";
    run.app.RunFor(1.5);
    auto* offer = dynamic_cast<UIExtraWorkerBuyLogic*>(run.manager->GetOpenedUI(ModuleEnum::UIExtraWorkerBuyLogic));
    ASSERT_NE(offer, nullptr) << "the offer comes from the queue";
    EXPECT_EQ(offer->shopId, trial ? DataExtraWorker::kTrialEndedOffer : DataExtraWorker::kBoughtEndedOffer);
    // Closes the offer and lets it leave, so the second round finds neither an open nor a queued
    // one.
    run.manager->CloseUI(ModuleEnum::UIExtraWorkerBuyLogic);
    run.app.RunFor(1.0);
  }
}

}  // namespace
