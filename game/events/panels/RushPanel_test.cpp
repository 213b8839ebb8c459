// The main land's rush panel over the panel framework on a built fixture board, opened through the panel manager
// and pressed like a player, on a nine-step table of the test's own (prices 10, 20, 30, ...): the track as a
// table, the premium lock, claims onto one ship record written at the claim, the interstitial's refusal, and the
// last phase's offer, claim pass and retirement.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/json/JsonRecord.h"
#include "engine/ui/Image.h"
#include "game/board/DataMap.h"
#include "game/economy/ConstantsManager.h"
#include "game/economy/DataUser.h"
#include "game/economy/testing/EconomyRun.h"
#include "game/events/DataRush.h"
#include "game/events/RushManager.h"
#include "game/events/panels/RushOffers.h"
#include "game/events/panels/RushPanel.h"
#include "game/events/panels/testing/RushPanelRun.h"
#include "game/foundation/Utils.h"
#include "game/panels/MaterialLooks.h"
#include "game/panels/UIExplainLogic.h"
#include "game/panels/UIModules.h"
#include "game/services/ads/ADManager.h"
#include "game/services/analytics/AnalyticsLog.h"

namespace {

using RushSlot = DataRush::RushDataSave;

// Nine steps priced 10, 20, ... 90: a piece and coins below, crystals above.
std::string NineSteps() {
  std::string rows;
  for (int n = 1; n <= 9; ++n) {
    // Step 1 pays one CH1_A and every later step 10 * n coins, so step 2 pays 20. The odd reward
    // in row 1 lets the ship test tell this claim apart by its loot key.
    const std::string normal = n == 1 ? R"({"Currency": "CH1_A", "Amount": 1})" : R"({"Currency": "Coins", "Amount": )" +
                                                                                   std::to_string(10 * n) + "}";
    // The comma goes in front of each row but the first, because rows is still empty only then.
    // The premium list has two entries so that a claim paying just the first one would show up in
    // the ship's loot.
    rows += (rows.empty() ? "" : ",") + std::string(R"({"Step": )") + std::to_string(n) +
            R"(, "Prices": [{"Currency": "Token", "Amount": )" + std::to_string(10 * n) +
            R"(}], "SourceNormalRewards": [)" + normal +
            R"(], "NormalRewardsPrice": {"Currency": "Crystals", "Amount": 15},
            "SourcePremiumRewards": [{"Currency": "Crystals", "Amount": 5}, {"Currency": "CH2_A", "Amount": 1}],
            "PremiumRewardsPrice": {"Currency": "Crystals", "Amount": 30},
            "StepRewards": [{"Currency": "Coins", "Amount": 5}]})";
  }
  // The rows sit under the key "Chest", the same name SetUp writes into currentRush. Renaming one
  // without the other leaves the rush without its table.
  return R"({"Chest": [)" + rows + "]}";
}

// The fixture adds the nine-step table and row helpers to RushPanelRun. Tests write progress into
// the live rush record first, open the panel second, and then read both the panel's nodes and the
// record.
class RushPanel : public event_panels::testing::RushPanelRun {
 protected:
  void SetUp() override {
    BuildWithRecords();
    const std::string table = NineSteps();
    // Only the activity table is replaced and every other table still comes from the shipped
    // content. The string is captured by value, so the loader stays valid after SetUp returns.
    RushManager::Instance()->Init([table](std::string_view name) {
      return name == RushManager::kActivityTable ? table : economy_testing::ContentTable(name);
    });
    RushSlot& main = Main();
    main.currentRush = "Chest";
    main.eventType = DataRush::kMain;
    main.isActivityIn = true;
    // The end lies 172830 seconds ahead, far beyond the few seconds a test runs, so the rush
    // cannot expire midway. The tests of the last phase set isLast themselves.
    main.delayActivityEndTime = static_cast<int>(Utils::GetTimeStamp()) + 2 * 86400 + 30;
  }
  // A reference to the live record, not a copy: what a test assigns through it is what the panel
  // and the manager read.
  static RushSlot& Main() { return DataRush::Instance()->GetNewRushDataSave().activityData; }
  static DataUserSave& User() { return DataUser::Instance()->GetDataUser(); }
  // Tokens and the steps they reach recorded, as the rush manager does.
  static void Reach(int tokens) {
    // Steps are reached by the running sum of prices, and an exact hit counts. Reach(35) compares
    // 10, 30 and 60 and records steps 1 and 2; Reach(30) records the same two, and Reach(450)
    // records all nine.
    Main().token = tokens;
    int sum = 0;
    for (int n = 1; n <= 9; ++n)
      if ((sum += 10 * n) <= tokens) DataRush::Instance()->AddRushStep(n, "Main");
  }
  UIRushChestActivityLogic* Open() {
    // The 0.7 seconds let the panel finish opening before a test presses anything. The result is
    // null when the module is not open or holds another class, so callers assert on it before use.
    fx.run.manager->OpenUI(ModuleEnum::UIRushChestActivityLogic, {false});
    fx.run.app.Step();
    fx.run.app.RunFor(0.7);
    return dynamic_cast<UIRushChestActivityLogic*>(fx.run.manager->GetOpenedUI(ModuleEnum::UIRushChestActivityLogic));
  }
  // Rows count from 1, as the steps do. An empty path gives the row itself, and a missing row or
  // child gives null.
  static engine::Transform* At(UIRushChestActivityLogic* p, int row, const std::string& path) {
    engine::Transform* r = p->Row(row);
    return r && !path.empty() ? r->Find(path) : r;
  }
  // A missing node reads as not shown, so an EXPECT_FALSE on this also passes for a misspelt path.
  // Only the node's own flag is read, not whether its parents are active.
  static bool Shown(UIRushChestActivityLogic* p, int row, const std::string& path) {
    engine::Transform* t = At(p, row, path);
    return t && t->gameObject()->activeSelf();
  }
  static std::string TextOf(engine::Transform* t) {
    auto* text = t ? t->gameObject()->GetComponent<engine::Text>() : nullptr;
    return text ? text->text() : "<none>";
  }
  static std::string ItemPath(bool premium) { return premium ? "PremiumItem" : "NormalItem"; }
  // The tap goes through the row's reward item, not its claim button, so it can also be aimed at
  // locked or finished rewards to check that they refuse.
  void Claim(UIRushChestActivityLogic* p, int row, bool premium) {
    Press(p, "Panel/ScrollView/Viewport/ScrollBox/ItemList/UIActivityItem" + std::to_string(row) + "/" +
                 ItemPath(premium));
  }

};

TEST(RushTrack, TheTrackReachesItsStepsWalksToTheCurrentOneAndScalesItsSliderAndScroll) {
  struct Case {
    std::vector<int> prices;
    int tokens;
    std::vector<bool> reached;
    int current;
    std::string text;
    float slider, scroll;
  };
  // 35 tokens pay 10 and 20 and leave 5 of 30 in step 3. The slider counts two full steps plus
  // 5/30 over the number of steps plus one, while the scroll is the plain share of the total,
  // 35/60, and is not capped at 1 in the next case.
  const Case cases[] = {
      {{10, 20, 30}, 35, {true, true, false}, 3, "5/30", (5.0f / 30 + 2) / 4, 35.0f / 60},
      // Past the total: the last step, full, the tokens beyond the second-to-last sum over its price.
      {{10, 20, 30}, 100, {true, true, true}, 3, "70/30", (1.0f + 2) / 4, 100.0f / 60},
      // A price above what is left is passed over and the walk goes on.
      {{10, 5, 8}, 7, {false, false, false}, 3, "2/8", (2.0f / 8 + 2) / 4, 7.0f / 23},
      {{10, 20, 30, 40, 50, 60, 70, 80, 90}, 15, {true, false}, 2, "5/20", (5.0f / 20 + 1) / 10, 15.0f / 450},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const rush_track::Track t = rush_track::Compute(c.prices, c.tokens);
    // Only as many flags as the case lists are compared, so the nine-step case checks just its
    // first two.
    for (size_t i = 0; i < c.reached.size(); ++i) EXPECT_EQ(t.reached[i], c.reached[i]) << i;
    EXPECT_EQ(t.current, c.current);
    EXPECT_EQ(rush_track::TokenText(t), c.text);
    // The fractions are not exact in binary, so these compare within a few units of float
    // precision.
    EXPECT_FLOAT_EQ(t.slider, c.slider);
    EXPECT_FLOAT_EQ(t.scroll, c.scroll);
  }
}

TEST_F(RushPanel, TheTrackShowsReachedAndUnreachedStepsHidesRowsPastTheTableAndLocksThePremiumRewards) {
  // Steps 1 and 2 are reached and 5 tokens go towards step 3, which gives the test finished
  // badges, an empty one and a partly filled bar.
  Reach(35);
  Main().stepRewards.push_back({42, 1, 1});  // a step the table does not have: left out of the track
  UIRushChestActivityLogic* panel = Open();
  ASSERT_NE(panel, nullptr);
  for (int n = 10; n <= 12; ++n) EXPECT_FALSE(Shown(panel, n, "")) << n;
  EXPECT_TRUE(Shown(panel, 9, ""));
  auto badge = [&](int n) {
    auto* image = At(panel, n, "Image (3)")->gameObject()->GetComponent<engine::Image>();
    return image && image->sprite() ? image->sprite()->name() : std::string("<none>");
  };
  EXPECT_EQ(badge(1), "box_activity_levelbox_yellow");
  EXPECT_EQ(badge(2), "box_activity_levelbox_yellow");
  EXPECT_EQ(badge(3), "box_activity_levelbox_null");
  EXPECT_TRUE(Shown(panel, 1, "NormalItem/BtnClaim"));
  EXPECT_FALSE(Shown(panel, 3, "NormalItem/BtnClaim"));
  EXPECT_EQ(TextOf(panel->transform()->Find("Panel/Progress/TokenText")), "5/30");
  EXPECT_EQ(panel->m_CurIndex->text(), "3");
  // The bar uses the table's nine steps, so the divisor is 10: (5/30 + 2) / 10 is about 0.217. The
  // extra recorded step 42 would change it if it were counted.
  EXPECT_FLOAT_EQ(panel->m_Slider->value(), (5.0f / 30 + 2) / 10);
  EXPECT_EQ(TextOf(panel->m_BuyPremiumRewards->transform()->Find("Text")), "400");
  EXPECT_EQ(TextOf(panel->transform()->Find("Content/ImgGroup/Title/Text")),
            GameManager::GetTranslation("window.event.token.title.box"));
  EXPECT_TRUE(panel->m_BtnDetails->gameObject()->activeSelf()) << "steps are left";

  // Premium locked: every premium reward grey with its lock, none claimable; a tap shakes the golden key.
  for (int n = 1; n <= 9; ++n) {
    EXPECT_TRUE(Shown(panel, n, "PremiumItem/Lock")) << n;
    EXPECT_FALSE(Shown(panel, n, "PremiumItem/BtnClaim")) << n;
    auto* look = At(panel, n, "PremiumItem/Item_icon/Icon")->gameObject()->GetComponent<UIMaterialEffect>();
    ASSERT_NE(look, nullptr);
    EXPECT_TRUE(look->HSV()) << n;
  }
  // Step 1 is reached, so only the missing golden key stops this claim. The state stays at 1,
  // reached but not claimed; 2 would mean claimed.
  Claim(panel, 1, true);
  auto* key = panel->m_BuyPremiumRewards->transform()->Find("GoldKey")->gameObject()->GetComponent<engine::Animator>();
  EXPECT_EQ(key->currentStateName(), "reaction");
  EXPECT_EQ(DataRush::Instance()->GetRushStepState(1, "Main")->premiumState, 1);

  // The golden key bought: the premium rewards of the reached steps become claimable, the locks go.
  User().crystal = 1000;
  Press(panel, "Panel/BuyPremiumRewards");
  fx.run.app.RunFor(0.7);
  auto* gold = dynamic_cast<UIGoldenKeyLogic*>(fx.run.manager->GetOpenedUI(ModuleEnum::UIGoldenKeyLogic));
  ASSERT_NE(gold, nullptr);
  gold->OnClick("OpenBtn");
  // The unlock runs row by row, so the time must be long enough for it to arrive at row 9, which
  // is checked below.
  fx.run.app.RunFor(1.5);
  EXPECT_EQ(User().crystal, 600);
  EXPECT_FALSE(panel->m_BuyPremiumRewards->gameObject()->activeSelf());
  EXPECT_TRUE(Shown(panel, 1, "PremiumItem/BtnClaim"));
  EXPECT_TRUE(Shown(panel, 9, "PremiumItem/LockEffect")) << "the unlock effects appear one after another";
  EXPECT_FALSE(Shown(panel, 9, "PremiumItem/Lock"));
  auto* look = At(panel, 1, "PremiumItem/Item_icon/Icon")->gameObject()->GetComponent<UIMaterialEffect>();
  ASSERT_NE(look, nullptr);
  EXPECT_FALSE(look->HSV());
}

TEST_F(RushPanel, TwoClaimsFillOneShipRecordAtTheClaimAndTheCloseQueuesItsPanel) {
  Reach(30);
  // True means the golden key has been bought and the premium rewards are open. The premium claim
  // of row 2 needs it.
  Main().isLockPremiumReward = true;
  UIRushChestActivityLogic* panel = Open();
  ASSERT_NE(panel, nullptr);
  // Counted after the panel is open, so the difference at the end comes from the claims alone.
  const size_t shipsBefore = DataShip::Instance()->GetShipList().size();
  Claim(panel, 1, false);
  // Written at the claim, before the flight ends: a run that stops now keeps the reward.
  EXPECT_EQ(DataRush::Instance()->GetRushStepState(1, "Main")->normalState, 2);
  // shipIndex is negative until the first claim creates the record, and later claims add to the
  // record it points to.
  ASSERT_GE(panel->shipIndex, 0);
  ASSERT_NE(DataShip::Instance()->GetShipDataByIndex(panel->shipIndex), nullptr);
  fx.run.app.RunFor(0.7);
  Claim(panel, 2, true);
  fx.run.app.RunFor(0.7);
  EXPECT_TRUE(Shown(panel, 1, "NormalItem/Finished"));
  ASSERT_EQ(DataShip::Instance()->GetShipList().size(), shipsBefore + 1) << "one ship record for the panel";
  // The loot mixes both claims: CH1_A comes from row 1's normal reward, the crystals and CH2_A
  // from row 2's premium list.
  const DataShip::ShipData* ship = DataShip::Instance()->GetShipDataByIndex(panel->shipIndex);
  ASSERT_NE(ship, nullptr);
  EXPECT_EQ(ship->loots.at("CH1_A"), 1);
  EXPECT_EQ(ship->loots.at("Crystals"), 5);
  EXPECT_EQ(ship->loots.at("CH2_A"), 1) << "a claim pays every entry of the list";
  EXPECT_NE(panel->shipObject.get(), nullptr);
  // Row 1 is already in state 2, so this tap must leave its loot at 1 and not raise it to 2.
  Claim(panel, 1, false);
  fx.run.app.RunFor(0.7);
  EXPECT_EQ(DataShip::Instance()->GetShipDataByIndex(panel->shipIndex)->loots.at("CH1_A"), 1) << "claimed once";

  Press(panel, "Panel/CloseBtn");
  fx.run.app.RunFor(2);
  EXPECT_FALSE(IsOpen(ModuleEnum::UIRushChestActivityLogic));
  EXPECT_EQ(shipPanels, 1);
}

TEST_F(RushPanel, AClaimWhileAnotherInterstitialIsInProgressClaimsNothing) {
  Reach(10);
  UIRushChestActivityLogic* panel = Open();
  ASSERT_NE(panel, nullptr);
  // With the flag up, the claim must be refused before anything is written: the step stays in
  // state 1 and no ship record is made. Once it is lowered, the same tap goes through, so the
  // refusal costs the player nothing.
  ADManager::Instance()->isProcessing = true;
  Claim(panel, 1, false);
  fx.run.app.RunFor(0.7);
  EXPECT_EQ(DataRush::Instance()->GetRushStepState(1, "Main")->normalState, 1);
  EXPECT_LT(panel->shipIndex, 0);
  ADManager::Instance()->isProcessing = false;
  Claim(panel, 1, false);
  EXPECT_EQ(DataRush::Instance()->GetRushStepState(1, "Main")->normalState, 2) << "the reward stayed claimable";
}

TEST_F(RushPanel, TheLastPhaseWithStepsMissingOffersTheNextStepThenClaimsEverythingLocksASecondAndRetires) {
  Reach(30);
  // The last phase with two of nine steps reached: the first close leads to the offer, and the
  // next one runs the claim pass. An end time of 0 hides the time box.
  Main().isLast = true;
  Main().delayActivityEndTime = 0;
  UIRushChestActivityLogic* panel = Open();
  ASSERT_NE(panel, nullptr);
  EXPECT_FALSE(panel->m_BoxTime->gameObject()->activeSelf()) << "no time left to count";
  Press(panel, "Panel/CloseBtn");
  fx.run.app.RunFor(0.7);
  EXPECT_TRUE(IsOpen(ModuleEnum::UIAlomstDoneLogic)) << "the first close offers the next step";
  EXPECT_TRUE(IsOpen(ModuleEnum::UIRushChestActivityLogic));
  fx.run.manager->CloseUI(ModuleEnum::UIAlomstDoneLogic);
  fx.run.app.RunFor(0.7);

  // The offer was closed without buying, so this close goes on to the claim pass. Steps 1 and 2
  // get their normal rewards, while their premium rewards stay at 1 because no key was bought.
  panel->OnClose();
  EXPECT_EQ(DataRush::Instance()->GetRushStepState(1, "Main")->normalState, 2) << "the pass claims what is reached";
  EXPECT_EQ(DataRush::Instance()->GetRushStepState(2, "Main")->normalState, 2);
  EXPECT_EQ(DataRush::Instance()->GetRushStepState(1, "Main")->premiumState, 1) << "locked premium stays";
  // Both ways of closing are switched off during the second before retirement, so a press cannot
  // start the pass again.
  EXPECT_FALSE(panel->m_CloseBtn->interactable());
  EXPECT_FALSE(panel->m_Mask->interactable());
  EXPECT_EQ(Main().currentRush, "Chest") << "retired a second later";
  fx.run.app.RunFor(1.2);
  EXPECT_EQ(Main().currentRush, "");
  fx.run.app.RunFor(2);
  EXPECT_FALSE(IsOpen(ModuleEnum::UIRushChestActivityLogic));
  EXPECT_EQ(shipPanels, 1) << "the claimed rewards come as the ship's panel";
}

TEST_F(RushPanel, TheLastPhaseWithEveryStepReachedAndPremiumLockedOffersTheGoldenKeyOnce) {
  // 450 is the sum of all nine prices, so no next step is left to offer and the close turns to the
  // golden key instead.
  Reach(450);
  Main().isLast = true;
  User().crystal = 1000;
  UIRushChestActivityLogic* panel = Open();
  ASSERT_NE(panel, nullptr);
  panel->OnClose();
  fx.run.app.RunFor(0.7);
  auto* gold = dynamic_cast<UIGoldenKeyLogic*>(fx.run.manager->GetOpenedUI(ModuleEnum::UIGoldenKeyLogic));
  ASSERT_NE(gold, nullptr);
  gold->OnClick("OpenBtn");
  fx.run.app.RunFor(0.7);
  // The log holds one JSON object per line. The properties are looked at only for lines with the
  // matching event name, and a file that cannot be opened yields no lines and fails the check
  // below.
  std::ifstream in(AnalyticsLog::FilePath());
  bool sent = false;
  for (std::string line; std::getline(in, line);) {
    engine::json::Json j = engine::json::ParseTree(line);
    if (j.value("name", "") == "festival_token_finish" && j["properties"].value("end_purchase", "") == "GoldenKey")
      sent = true;
  }
  EXPECT_TRUE(sent) << AnalyticsLog::FilePath();
  // With the key bought, nothing more is offered and the claim pass takes the premium rewards too,
  // up to step 9.
  panel->OnClose();
  EXPECT_EQ(DataRush::Instance()->GetRushStepState(9, "Main")->premiumState, 2) << "the key's rewards are claimed";
  fx.run.app.RunFor(1.2);
  EXPECT_EQ(Main().currentRush, "");
}

TEST_F(RushPanel, TheLastPhaseWithNothingLeftRetiresAtOnceAndCloses) {
  Reach(10);
  // Step 1's normal reward is already claimed and its premium is locked, so the pass finds nothing
  // to pay. That skips both the one-second wait and the ship's panel.
  DataRush::Instance()->UpdateNomralStepReward(1, "Main");
  UIRushChestActivityLogic* panel = Open();
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(Shown(panel, 1, "NormalItem/Finished"));
  EXPECT_FALSE(Shown(panel, 2, "NormalItem/BtnClaim"));
  Main().isLast = true;
  Main().lastRewarded = true;  // the end offer was used
  panel->OnClose();
  EXPECT_EQ(Main().currentRush, "") << "nothing to claim: retired at once";
  fx.run.app.RunFor(1);
  EXPECT_FALSE(IsOpen(ModuleEnum::UIRushChestActivityLogic));
  EXPECT_EQ(shipPanels, 0);
}

}  // namespace
