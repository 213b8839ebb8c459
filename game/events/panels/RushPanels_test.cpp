// The rush's panels over the panel framework on a built fixture board, opened through the panel manager and
// pressed like a player, on the shipped chest table (thresholds 10, 25, 45, ...) or a table of the test's own:
// level-ups paid once after their first second, the rush panel opened by the last reached step only, the prepare
// countdown's early close, the golden key and the almost-done offer with their prices, charges and shortages.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/testing/LogCapture.h"
#include "engine/ui/Canvas.h"
#include "game/board/testing/BoardBuildRun.h"
#include "game/economy/ConstantsManager.h"
#include "game/economy/DataUser.h"
#include "game/economy/EconomyPorts.h"
#include "game/economy/testing/EconomyRun.h"
#include "game/events/DataRush.h"
#include "game/events/EventsPorts.h"
#include "game/events/RushManager.h"
#include "game/events/panels/RushOffers.h"
#include "game/events/panels/TokenPanels.h"
#include "game/foundation/Utils.h"
#include "game/panels/UIExplainLogic.h"
#include "game/panels/UIModules.h"
#include "game/startup/GameManager.h"

namespace {

using Slot = DataRush::RushDataSave;

// The count outlives a single test because it is at namespace level, so SetUp sets it back to 0.
int opened = 0;  // the stand-in panels opened (rush panel, crystal shop)
UIExplainLogic* Stand(int) {
  ++opened;
  return UIExplainLogic::Create("stand-in");
}
UIExplainLogic* StandFlag(bool) {
  ++opened;
  return UIExplainLogic::Create("stand-in");
}

// Two rows numbered out of order, a mana step reward and known prices.
constexpr const char* kOwnTable = R"({"Chest": [
  {"Step": 1, "Prices": [{"Currency": "Token", "Amount": 10}],
   "SourceNormalRewards": [{"Currency": "Coins", "Amount": 50}], "NormalRewardsPrice": {"Currency": "Crystals", "Amount": 15},
   "SourcePremiumRewards": [{"Currency": "Crystals", "Amount": 5}], "PremiumRewardsPrice": {"Currency": "Crystals", "Amount": 30},
   "StepRewards": [{"Currency": "Mana", "Amount": 7}, {"Currency": "Coins", "Amount": 20}]},
  {"Step": 2, "Prices": [{"Currency": "Token", "Amount": 15}],
   "SourceNormalRewards": [{"Currency": "Energy", "Amount": 30}], "NormalRewardsPrice": {"Currency": "Crystals", "Amount": 20},
   "SourcePremiumRewards": [{"Currency": "Crystals", "Amount": 10}], "PremiumRewardsPrice": {"Currency": "Crystals", "Amount": 40},
   "StepRewards": [{"Currency": "Energy", "Amount": 30}]}]})";

class RushPanels : public ::testing::Test {
 protected:
  RushPanels() : fx(board::testing::LandJson(4, {1, 1, 1, 1, 1, 1, 1, 1})) {
    economy::InstallPorts();
    events::InstallPorts();
    event_panels::RegisterPanels();
    fx.run.manager->Init();
  }
  void SetUp() override {
    ASSERT_TRUE(fx.Build());
    opened = 0;
    for (ModuleEnum m : {ModuleEnum::UIRushChestActivityLogic, ModuleEnum::UIRushEventIslandActivityLogic})
      fx.run.manager->SetModuleClass(m, UIModules::MakeClass("UIRushChestActivityLogic", &StandFlag));
    fx.run.manager->SetModuleClass(ModuleEnum::UIGemShopLogic, UIModules::MakeClass("UIGemShopLogic", &Stand));
    ConstantsManager::Instance()->LoadFrom(economy_testing::ContentTable("Constants"));
    DataUser::Instance()->Init();
    DataRush::Instance()->Init();
    Boot(false);
    // The rush is put into the slot last, once the user and rush records are initialised and the
    // tables are loaded. Its end is a day away, so no test runs into it.
    Slot& main = Main();
    main.currentRush = "Chest";
    main.eventType = DataRush::kMain;
    main.delayActivityEndTime = Utils::GetTimeStamp() + 86400;
  }
  // Loads the rush tables again, with the activity table swapped for kOwnTable when asked. Tests
  // call it with true after SetUp has already loaded the shipped one.
  void Boot(bool ownTable) {
    RushManager::Instance()->Init([ownTable](std::string_view table) {
      return ownTable && table == RushManager::kActivityTable ? std::string(kOwnTable)
                                                              : economy_testing::ContentTable(table);
    });
  }
  static Slot& Main() { return DataRush::Instance()->GetNewRushDataSave().activityData; }
  static DataUserSave& User() { return DataUser::Instance()->GetDataUser(); }
  template <class T>
  T* Opened(ModuleEnum m) {
    // The wait for the opening takes about 0.7 seconds of game time, which counts towards a
    // level-up's first second. Null means the module is closed or holds another class.
    fx.run.app.Step();
    fx.run.app.RunFor(0.7);
    return dynamic_cast<T*>(fx.run.manager->GetOpenedUI(m));
  }
  template <class T>
  T* Open(ModuleEnum m, const UIArgList& args) {
    fx.run.manager->OpenUI(m, args);
    return Opened<T>(m);
  }
  bool IsOpen(ModuleEnum m) const { return fx.run.manager->IsExistAndOpenedUI(m); }
  // The asserts return from this helper only, so a missing control fails the test but does not
  // stop it. The step after the tap gives the press a frame to take effect.
  void Press(UIBase* panel, const std::string& control) {
    ASSERT_NE(panel, nullptr);
    engine::Transform* t = panel->transform()->Find(control);
    ASSERT_NE(t, nullptr) << control;
    fx.run.Tap(t->gameObject());
    fx.run.app.Step();
  }
  // A missing button or text gives an empty string, which can never equal a price, so the
  // comparison fails without a crash.
  static std::string ButtonText(UIBase* panel, const std::string& button) {
    engine::Transform* t = panel ? panel->transform()->Find(button + "/Text") : nullptr;
    engine::Text* text = t ? t->gameObject()->GetComponent<engine::Text>() : nullptr;
    return text ? text->text() : "";
  }

  BoardBuildRun fx;
};

TEST_F(RushPanels, TwoStepsFromOneLandingLevelUpInOrderEachPaidOnceAfterItsFirstSecondOnlyTheHigherOpensTheRush) {
  // 26 tokens pass the thresholds 10 and 25 but not 45, so exactly two level-ups are queued. The
  // rush data takes the tokens first, and the manager then works out the steps from them.
  DataRush::Instance()->UpdateToken(26, true, "Main");
  RushManager::Instance()->UpdateToken("Main");  // passes 10 and 25
  // Taken before any level-up is paid, so the differences below are the step rewards alone: 50
  // coins for step 1, 30 energy for step 2.
  const int coins = User().coin, energy = User().curEnergy;
  fx.run.app.RunFor(1.1);  // the queue's delay

  auto* first = Opened<UIActivityLevelUpLogic>(ModuleEnum::UIActivityLevelUpLogic);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->step, 1);
  EXPECT_EQ(first->m_ActivityStep->text(), "1/10");
  // Roughly 0.8 seconds have passed since the panel appeared, still inside the first second, so
  // this press must pay nothing and leave the panel open for the later one.
  Press(first, "Panel/ContinueBtn");
  EXPECT_EQ(User().coin, coins) << "within the first second the button does nothing";
  fx.run.app.RunFor(1.1);
  Press(first, "Panel/ContinueBtn");
  EXPECT_EQ(User().coin, coins + 50);
  // Called directly, because the panel is already closing and a tap might not arrive. It must find
  // the reward already paid.
  first->OnClick("ContinueBtn");
  EXPECT_EQ(User().coin, coins + 50) << "a second press while it closes pays nothing";
  EXPECT_EQ(opened, 0) << "step 1 is not the last reached";

  // Long enough for the first panel to play out and leave and for the queue to bring up the second
  // one.
  fx.run.app.RunFor(2.2);
  auto* second = Opened<UIActivityLevelUpLogic>(ModuleEnum::UIActivityLevelUpLogic);
  ASSERT_NE(second, nullptr);
  ASSERT_NE(second, first);
  EXPECT_EQ(second->step, 2);
  fx.run.app.RunFor(1.1);
  Press(second, "Panel/ContinueBtn");
  EXPECT_EQ(User().curEnergy, energy + 30);
  EXPECT_EQ(opened, 1) << "the last reached step opens the rush panel";
}

// The celebration sorts on "UI2" in the panel's band, one reward halo a reward; "ContinueBtn" plays it out before
// the panel closes, and the close plays its last state and leaves the module after 0.6 s.
TEST_F(RushPanels, TheLevelUpsCelebrationSortsOnUI2AndPlaysOutBeforeThePanelCloses) {
  // Opened directly for step 1 without any tokens, since only the look and the closing of the
  // panel matter here.
  auto* panel = Open<UIActivityLevelUpLogic>(ModuleEnum::UIActivityLevelUpLogic, {1, std::string("Main")});
  ASSERT_NE(panel, nullptr);
  // The panel's place among its siblings is added to every sorting order, which keeps its effects
  // together with it. At place 3, for example, the first part would sort at 4005. The glow stays
  // one below the text.
  const int band = panel->transform()->GetSiblingIndex();
  const std::string root = "effects_UILevelComplete/";
  for (auto [path, order] : {std::pair{root + "center/Empty/jiangpin1/prize_UIbg", 4002},
                             std::pair{root + "under/Taptocontinue/zt", 4002},
                             std::pair{root + "under/Taptocontinue/glow", 4001}}) {
    SCOPED_TRACE(path);
    engine::Transform* part = panel->transform()->Find(path);
    ASSERT_NE(part, nullptr);
    const auto* canvas = part->gameObject()->GetComponent<engine::Canvas>();
    ASSERT_NE(canvas, nullptr);
    EXPECT_TRUE(canvas->overrideSorting());
    EXPECT_EQ(canvas->sortingLayerName(), "UI2");
    EXPECT_EQ(canvas->sortingOrder(), band + order);
  }
  EXPECT_TRUE(panel->transform()->Find(root + "center/Empty/jiangpin1")->gameObject()->activeSelf());
  ASSERT_TRUE(panel->stepRushData);
  // Compared with the step's own reward count and not with a fixed value, so the check holds if
  // the shipped table changes.
  EXPECT_EQ(panel->transform()->Find(root + "center/Empty/jiangpin2")->gameObject()->activeSelf(),
            panel->stepRushData->StepRewards.size() > 1)
      << "a halo a reward";
  auto* effects = panel->transform()->Find("effects_UILevelComplete")->gameObject()->GetComponent<engine::Animator>();
  ASSERT_NE(effects, nullptr);

  fx.run.app.RunFor(1.1);
  Press(panel, "Panel/ContinueBtn");
  // The payment is made at the press, not when the panel closes, so cutting the celebration short
  // could not lose it.
  EXPECT_TRUE(panel->paid());
  EXPECT_EQ(effects->currentStateName(), "effects_UILevelComplete_out");
  EXPECT_FALSE(panel->UIIsClose()) << "the celebration plays out first";
  // After this wait the close has begun but the module is still leaving; UIIsClose turns true
  // first and the manager reports it closed only later.
  fx.run.app.RunFor(0.6);
  EXPECT_TRUE(panel->UIIsClose());
  EXPECT_EQ(effects->currentStateName(), "effects_UILevelup_out");
  fx.run.app.RunFor(0.8);
  EXPECT_FALSE(IsOpen(ModuleEnum::UIActivityLevelUpLogic));
}

TEST_F(RushPanels, AStepRewardWithoutAnIconKeepsTheTemplatesAndIsStillPaid) {
  // The own table's step 1 pays 7 mana and 20 coins, in that order, so the reward without an icon
  // falls into slot 0 and the coins into slot 1.
  Boot(true);
  const int mana = User().mana, coins = User().coin;
  auto* panel = Open<UIActivityLevelUpLogic>(ModuleEnum::UIActivityLevelUpLogic, {1, std::string("Main")});
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->m_RewardAmout0->text(), "") << "mana has no icon here: the template's text stays";
  EXPECT_EQ(panel->m_RewardAmout1->text(), "x20");
  EXPECT_EQ(panel->m_ActivityStep->text(), "1/2");
  fx.run.app.RunFor(1.1);
  Press(panel, "Panel/ContinueBtn");
  // Both rewards arrive even though only the coins were displayed, so the payment must not depend
  // on what the slots could show.
  EXPECT_EQ(User().mana, mana + 7);
  EXPECT_EQ(User().coin, coins + 20);
}

// Each of the token info's three continue controls closes it and calls back once; a rush's own group shows.
TEST_F(RushPanels, TheTokenInfosContinueControlsEachCloseItAndCallBackOnce) {
  for (const char* control : {"Panel/OpenBtn", "Panel/Contents/OpenBtn", "Panel/Title/OpenBtn"}) {
    SCOPED_TRACE(control);
    // Captured by reference, so the panel has to be gone before this goes out of scope; the
    // one-second run below sees to that in each round.
    int calls = 0;
    auto* info = Open<UIActivityTokenInfoLogic>(ModuleEnum::UIActivityTokenInfoLogic,
                                                {std::function<void()>([&calls] { ++calls; })});
    ASSERT_NE(info, nullptr);
    EXPECT_TRUE(info->m_ContentChest->gameObject()->activeSelf());
    EXPECT_FALSE(info->m_ContentOrder->gameObject()->activeSelf());
    EXPECT_EQ(info->islandPage(), nullptr);
    // The second press falls while the panel is closing and must not call back again.
    Press(info, control);
    Press(info, control);
    fx.run.app.RunFor(1);
    EXPECT_FALSE(IsOpen(ModuleEnum::UIActivityTokenInfoLogic));
    EXPECT_EQ(calls, 1);
  }
}

// On an event island the token info shows the island's own page, its goal and token, and no content group; the
// page's token continues.
TEST_F(RushPanels, TheTokenInfoOnAnEventIslandShowsTheIslandsOwnPage) {
  // The rush is matched to an activity by name, so the name in this list and the currentRush below
  // must agree. The two literals join into one JSON array.
  GameManager::Instance()->InitWithActivities(
      R"([{"Name": "Main"}, {"Name": "TutorialIsland_event", "ActivityRushDesc": "event.tutorial.rush",)"
      R"( "ActivityInfoPrefab": "TutorialIslandInfo", "TokenImage": "img_token_tutorial"}])");
  Main().currentRush = "TutorialIsland_event";
  int calls = 0;
  auto* info = Open<UIActivityTokenInfoLogic>(ModuleEnum::UIActivityTokenInfoLogic,
                                              {std::function<void()>([&calls] { ++calls; })});
  ASSERT_NE(info, nullptr);
  // The loop goes over pointers, so the panel's own members are read and not copies of them.
  for (const auto* group : {&info->m_ContentChest, &info->m_ContentOrder, &info->m_ContentBuilding})
    EXPECT_FALSE((*group)->gameObject()->activeSelf());
  ASSERT_NE(info->islandPage(), nullptr);
  // The island's page hangs beside the content groups under the same parent, so it takes their
  // place in the layout.
  EXPECT_EQ(info->islandPage()->transform()->parent(), info->m_ContentChest->transform()->parent());
  const engine::Transform* text = info->islandPage()->transform()->Find("Text");
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->gameObject()->GetComponent<engine::Text>()->text(), GameManager::GetTranslation("event.tutorial.rush"));
  engine::Transform* token = info->islandPage()->transform()->Find("OpenBtn");
  ASSERT_NE(token, nullptr);
  // The button belongs to the page found through islandPage(), so it is tapped by its object and
  // not by a path from the panel.
  fx.run.Tap(token->gameObject());
  fx.run.app.Step();
  fx.run.app.RunFor(1);
  EXPECT_FALSE(IsOpen(ModuleEnum::UIActivityTokenInfoLogic));
  EXPECT_EQ(calls, 1);
}

TEST_F(RushPanels, ThePrepareCountdownClosesAtItsFirstTickBelowTwoSecondsOrOutsideItsPhase) {
  // 1 stands for an end one second away, already under the two-second limit. -1 stands for no
  // prepare phase at all, and is stored as 0 and not as a past time.
  for (int left : {1, -1}) {
    SCOPED_TRACE(left);
    Main().delayPrepareTime = left < 0 ? 0 : Utils::GetTimeStamp() + left;
    // Opened without the Open helper, because the panel is expected to be gone by the end of the
    // run and there is no result to keep.
    fx.run.manager->OpenUI(ModuleEnum::UIActivityTokenPrepareLogic, {std::string("Main")});
    fx.run.app.Step();
    fx.run.app.RunFor(1.5);
    EXPECT_FALSE(IsOpen(ModuleEnum::UIActivityTokenPrepareLogic));
  }
  // With three hours left the countdown must stay open. Its text is only checked for not being
  // empty, since the remaining time changes as the test runs.
  Main().delayPrepareTime = Utils::GetTimeStamp() + 3 * 3600;
  auto* panel = Open<UIActivityTokenPrepareLogic>(ModuleEnum::UIActivityTokenPrepareLogic, {std::string("Main")});
  ASSERT_NE(panel, nullptr);
  fx.run.app.RunFor(2);
  EXPECT_TRUE(IsOpen(ModuleEnum::UIActivityTokenPrepareLogic));
  EXPECT_NE(panel->m_ExpireTime->text(), "");
  EXPECT_EQ(panel->m_Tile->text(), GameManager::GetTranslation("window.event.token.title.box"));
}

TEST_F(RushPanels, TheGoldenKeyUnlocksEveryStepReachedOnesIncludedAndChargesOnceAShortageOpensTheCrystalShop) {
  // Step 1 is reached and its normal reward taken, so the locked premium reward is the only thing
  // left. That makes the reward check depend on the key alone.
  DataRush::Instance()->UpdateToken(10, true, "Main");
  DataRush::Instance()->AddRushStep(1, "Main");
  DataRush::Instance()->UpdateNomralStepReward(1, "Main");
  ASSERT_FALSE(DataRush::Instance()->CheckStepRewardState("Main")) << "the locked premium reward waits for the key";
  // One crystal short, the closest value that must still be refused: the shop opens, nothing is
  // charged and the premium stays locked. IsLockPremiumReward returns false until the key is
  // bought.
  User().crystal = 399;  // the chest key costs 400
  auto* key = Open<UIGoldenKeyLogic>(ModuleEnum::UIGoldenKeyLogic, {std::function<void()>{}, std::string("Main")});
  ASSERT_NE(key, nullptr);
  EXPECT_EQ(key->curPrice, 400);
  EXPECT_EQ(ButtonText(key, "Panel/OpenBtn"), "400");
  EXPECT_EQ(key->Items().size(), 10u);
  Press(key, "Panel/OpenBtn");
  EXPECT_EQ(opened, 1) << "too few crystals: the crystal shop";
  EXPECT_EQ(User().crystal, 399);
  EXPECT_FALSE(DataRush::Instance()->IsLockPremiumReward("Main"));

  User().crystal = 1000;
  int refreshed = 0;
  fx.run.app.RunFor(1);
  key = Open<UIGoldenKeyLogic>(ModuleEnum::UIGoldenKeyLogic,
                               {std::function<void()>([&refreshed] { ++refreshed; }), std::string("Main")});
  ASSERT_NE(key, nullptr);
  key->OnClick("OpenBtn");  // the stand-in crystal shop stays open over it
  // The second click must neither charge nor refresh again: 1000 - 400 leaves 600, where a double
  // charge would leave 200.
  key->OnClick("OpenBtn");
  EXPECT_EQ(User().crystal, 600);
  EXPECT_EQ(refreshed, 1);
  EXPECT_TRUE(DataRush::Instance()->IsLockPremiumReward("Main"));
  EXPECT_TRUE(DataRush::Instance()->CheckStepRewardState("Main")) << "the reached step's premium reward is claimable";

  fx.run.app.RunFor(1);
  // The premium is unlocked by now, so even a newly opened key panel must refuse the sale.
  key = Open<UIGoldenKeyLogic>(ModuleEnum::UIGoldenKeyLogic, {std::function<void()>{}, std::string("Main")});
  ASSERT_NE(key, nullptr);
  key->OnClick("OpenBtn");
  EXPECT_EQ(User().crystal, 600) << "an unlocked key is not sold again";
}

TEST_F(RushPanels, TheAlmostDoneOfferFillsTheNextStepExactlyChargesOnceAndPricesThePremiumOnlyWhenUnlocked) {
  struct Case {
    bool premium;
    int reached;  // steps reached before
    int offered, price, tokens;
  };
  // The chest table: step 1 at 10 tokens (15 + 30 crystals), step 2 at 25 (20 + 40).
  for (const Case& c : {Case{false, 0, 1, 15, 10}, Case{true, 0, 1, 45, 10}, Case{true, 1, 2, 60, 25}}) {
    SCOPED_TRACE(c.premium);
    SCOPED_TRACE(c.reached);
    Main().token = c.reached ? 12 : 3;
    // All rounds share one slot, so the steps and the used offer of the round before must be
    // cleared, or the next offer would start from them.
    Main().stepRewards.clear();
    Main().lastRewarded = false;
    if (c.reached) DataRush::Instance()->AddRushStep(1, "Main");
    // True means unlocked, so the flag can be taken straight from the case's premium.
    Main().isLockPremiumReward = c.premium;
    User().crystal = 100;
    auto* panel =
        Open<UIAlomstDoneLogic>(ModuleEnum::UIAlomstDoneLogic, {std::function<void()>{}, std::string("Main")});
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->step, c.offered);
    EXPECT_EQ(panel->needDiamond, c.price);
    EXPECT_EQ(ButtonText(panel, "Panel/OpenBtn"), std::to_string(c.price));
    EXPECT_EQ(panel->m_Diamond->gameObject()->activeSelf(), c.premium);
    panel->OnClick("OpenBtn");
    // A second click on the closing panel would show up as a double charge or as an extra recorded
    // step.
    panel->OnClick("OpenBtn");
    EXPECT_EQ(User().crystal, 100 - c.price) << "charged once";
    EXPECT_EQ(Main().token, c.tokens) << "exactly the step's threshold";
    EXPECT_EQ(Main().stepRewards.size(), static_cast<size_t>(c.reached + 1));
    EXPECT_TRUE(Main().lastRewarded);
    // Longer than the delay after which a landing's level-up appears, so a queued one would be
    // open by now.
    fx.run.app.RunFor(1.5);
    EXPECT_FALSE(IsOpen(ModuleEnum::UIActivityLevelUpLogic)) << "a bought step shows no level-up";
  }
}

TEST_F(RushPanels, TheAlmostDoneOfferGoesByTableOrderShortCrystalsOpenTheShopAndAFullTableOffersNothing) {
  Boot(true);
  // Only the table's second row is reached: a reading by its number would land on the list's end.
  Main().token = 10;
  // Row 2 is the last row of the own table, so nothing follows it and the offer closes itself. Row
  // 1 was never recorded, but the offer does not go back for it.
  DataRush::Instance()->AddRushStep(2, "Main");
  User().crystal = 5;
  auto* panel = Open<UIAlomstDoneLogic>(ModuleEnum::UIAlomstDoneLogic, {std::function<void()>{}, std::string("Main")});
  EXPECT_EQ(panel, nullptr) << "no row after the last reached one: closed without an offer";

  // With row 1 as the last reached, row 2 is offered. The second's run first lets the earlier
  // panel finish closing.
  Main().stepRewards.clear();
  DataRush::Instance()->AddRushStep(1, "Main");
  fx.run.app.RunFor(1);
  panel = Open<UIAlomstDoneLogic>(ModuleEnum::UIAlomstDoneLogic, {std::function<void()>{}, std::string("Main")});
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->step, 2);
  // Row 2 costs 20 crystals with the premium locked, and the user has 5. The failed purchase must
  // leave crystals and tokens alone and keep lastRewarded false, so the offer is not used up.
  Press(panel, "Panel/OpenBtn");
  EXPECT_EQ(opened, 1) << "the crystal shop";
  EXPECT_EQ(User().crystal, 5);
  EXPECT_EQ(Main().token, 10);
  EXPECT_FALSE(Main().lastRewarded);
}

}  // namespace
