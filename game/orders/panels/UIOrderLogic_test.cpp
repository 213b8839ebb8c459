// The order panel headless, opened through the panel manager and pressed like a player: cooking takes exactly
// the table amounts and starts the clock, missing ingredients are offered for diamonds (or, during the lessons,
// shown on the board), the speed-up is free up to 30 s and otherwise priced by the hour, the claim hands the dish
// over once, the strip keeps its selection on the list when it shrinks, and the ingredients tab sells only
// out-of-season stock.
#include "game/orders/panels/UIOrderLogic.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/foundation/EventDefine.h"
#include "game/foundation/LogCapture.h"
#include "game/orders/panels/testing/OrderPanelRun.h"
#include "game/panels/IconsManager.h"
#include "game/panels/LayerManager.h"
#include "game/panels/UIExplainLogic.h"
#include "game/panels/UIModules.h"
#include "game/pieceviews/panels/UIOrderPanels.h"
#include "game/ports/Festival.h"

namespace {

using order_panels_testing::OrderPanelRun;
using order_panels_testing::Row;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Fixture for the order panel tests. The recipe catalogue is loaded in the constructor, so it is
// in place before SetUp, before a derived fixture's constructor body and before a test adds its
// first order. Dishes handed over are recorded in served through a listener that lives from SetUp
// to TearDown.
class OrderPanel : public OrderPanelRun {
 protected:
  OrderPanel() { Catalogue(Rows()); }
  // A row is the recipe id, its cooking time in seconds, the ingredients with their amounts and,
  // for RC_Two, the rewards. Six different ids let a test fill all six places of the strip without
  // opening the same id twice. RC_Three is the one that needs all three ingredient slots.
  static std::vector<GameOrderObject> Rows() {
    return {Row("RC_Two", 100, {{"PR_A5", 2}, {"PR_B5", 1}}, {{"Soft1", 2}, {"Mana1", 1}}),
               Row("RC_One", 60, {{"PR_A5", 1}}), Row("RC_Three", 45, {{"PR_A5", 1}, {"PR_B5", 1}, {"PR_C5", 1}}),
               Row("RC_Hour", 3600, {{"PR_C5", 1}}), Row("RC_Five", 30, {{"PR_C5", 1}}),
               Row("RC_Six", 30, {{"PR_C5", 1}})};
  }
  void SetUp() override {
    // The listener captures this, so TearDown has to remove it: a later broadcast would otherwise
    // write into a fixture that no longer exists.
    dishes = GameEvent::CREATE_FOOD_ORDER.AddListener([this](const std::string& c) { served.push_back(c); });
  }
  void TearDown() override { GameEvent::CREATE_FOOD_ORDER.RemoveListener(dishes); }

  // Looks a control up by its path under the panel body and presses nothing; the press comes from
  // handing the result to Tap.
  engine::Transform* Click(UIOrderLogic* p, const char* path) { return Body(p)->Find(path); }
  // The flying ingredient copies on the effect layer.
  static int Flights() {
    int n = 0;
    // Only direct children of the effect layer are looked at, and the object's name is the one
    // mark that tells a flight from other effects, so the panel has to name its copies
    // kFlightName.
    for (engine::Transform* c : LayerManager::Instance()->GetTransformLayer(CoreUILayer::Effect)->children())
      if (c->gameObject()->name() == UIOrderLogic::kFlightName) ++n;
    return n;
  }

  std::vector<std::string> served;
  PubSub::Token dishes{};
};

TEST_F(OrderPanel, TheTemplateHoldsEveryControlAndPathThePanelReads) {
  Order("NPC_A", "RC_Two");
  UIOrderLogic* p = Open();
  ASSERT_NE(p, nullptr);
  EXPECT_TRUE(p->m_Mask && p->m_CloseBtn && p->m_OrdersToggle && p->m_RecipesToggle && p->m_IngredientToggle &&
              p->m_CharacterIcon && p->m_Text && p->m_BtnReward && p->m_ListReward && p->m_ListRecipes &&
              p->m_ContentOrders && p->m_ContentRecipes && p->m_ContentIngredient);
  engine::Transform* body = Body(p);
  ASSERT_NE(body, nullptr);
  // The panel reaches these by path and not through bound members, so renaming or moving a node in
  // the template would break it without a compile error. The message prints the path that was not
  // found.
  for (const char* path :
       {"Bg/Horn", "MakeTime/Box/Text", "BtnMake/Click", "BtnDiamond/Click/go/Icon", "BtnDiamond/Click/go/Text",
        "ListRecipes/UIOrderItemRecipes1/Img/Icon", "ListRecipes/UIOrderItemRecipes2/Image",
        "ListRecipes/UIOrderItemRecipes3/Text", "Foods/Img/Icon", "Foods/States/ImgFinish", "Foods/States/Wait",
        "Foods/States/RedPoint", "Arrow/State1", "Arrow/State2"})
    EXPECT_NE(body->Find(path), nullptr) << path;
  EXPECT_NE(p->m_ContentOrders->transform()->Find("TipContent"), nullptr);
  EXPECT_NE(p->m_ContentRecipes->transform()->Find("ContentOrder/Content"), nullptr);
  EXPECT_NE(p->m_ContentIngredient->transform()->Find("ContentOrder/ListRecipes1"), nullptr);
  // The reward slots are numbered from 1, not 0.
  for (int i = 1; i <= 4; ++i) EXPECT_NE(p->m_ListReward->transform()->Find("Image" + std::to_string(i) + "/Icon"), nullptr);
  ASSERT_EQ(p->Items().size(), 1u);
  for (const char* child : {"Img/Icon", "FrameReward/Image4/Icon", "Bg1", "Bg2", "ImgFinish", "Wait", "RedPoint"})
    EXPECT_NE(p->Items()[0]->transform()->Find(child), nullptr) << child;
  EXPECT_EQ(p->Items()[0]->name(), "UIOrderItem1");
  // The mask closes the panel.
  Tap(p->m_Mask->transform());
  // Closing is not over in the frame of the tap, so the app runs on before the panel is expected
  // to be gone.
  fx.run.app.RunFor(1.0);
  EXPECT_FALSE(IsOpen(ModuleEnum::UIOrderLogic));
}

TEST_F(OrderPanel, CookingWithEveryIngredientTakesTheTableAmountsAndStartsTheClock) {
  Stock("PR_A5", 5);
  Stock("PR_B5", 1);
  // The reference is to the order in the book itself, which is how the start time and length
  // written by the panel can be read from it after the tap.
  GameOrderData& order = Order("NPC_A", "RC_Two");
  UIOrderLogic* p = Open();
  ASSERT_NE(p, nullptr);
  engine::Transform* body = Body(p);
  EXPECT_TRUE(Shown(p->Items()[0]->transform(), "RedPoint")) << "the stock covers it";
  EXPECT_TRUE(Shown(body, "Arrow/State2"));
  EXPECT_FALSE(Shown(body, "ListRecipes/UIOrderItemRecipes3")) << "two ingredients, two slots";
  EXPECT_FALSE(p->m_BtnReward->interactable());

  Tap(Click(p, "BtnMake/Click"));
  EXPECT_EQ(Flights(), 2) << "one flight per ingredient";
  // 5 held less the 2 in the RC_Two row leaves 3; for PR_B5 1 less 1 leaves 0.
  EXPECT_EQ(Held("PR_A5"), 3) << "exactly the table amount, the surplus stays";
  EXPECT_EQ(Held("PR_B5"), 0);
  EXPECT_EQ(order.startTime, kNow);
  EXPECT_EQ(order.castTime, 100);
  EXPECT_TRUE(Shown(p->Items()[0]->transform(), "Wait"));
  // The full 100 s are still to run: one minute and 40 seconds.
  EXPECT_EQ(TextAt(body, "MakeTime/Box/Text"), "01:40");
  EXPECT_TRUE(Shown(body, "BtnDiamond"));
  EXPECT_FALSE(Shown(body, "BtnMake"));
  fx.run.app.RunFor(1.2);
  EXPECT_EQ(Flights(), 0) << "each copy is gone when its flight ends";

  // Cooking again is refused while the character's order is on the fire, and takes nothing.
  Stock("PR_A5", 5);
  // Both ingredients are stocked above the table amounts again, so the refusal below can only come
  // from the order already cooking and not from a shortage.
  Stock("PR_B5", 5);
  LogCapture log;
  // MakeOrder is called directly because the cook button is hidden by now. The refusal has to come
  // from the method itself, before it takes anything from the stock.
  EXPECT_FALSE(p->MakeOrder(p->curGameOrder));
  EXPECT_EQ(Held("PR_A5"), 5);
  EXPECT_THAT(log.Lines(), Contains(HasSubstr("NPC_A")));
}

// The icon table scales each picture by the width of the frame it stands in, so the dish's and the ingredients'
// frames must have one: a frame of no width drew the dish at nothing.
TEST_F(OrderPanel, TheDishAndItsIngredientsAreDrawnAtTheIconTablesSize) {
  // The table belongs to a singleton that outlives the test, so it is loaded before the panel
  // opens and draws its icons, and replaced with an empty one at the end.
  IconsManager::Instance()->LoadRows(R"([{"SpriteName": "RC_Two", "X": 0, "Y": 0, "Scale": 1.7},
                                         {"SpriteName": "PR_A5", "X": 0, "Y": 0, "Scale": 0.8}])");
  Stock("PR_A5", 5);
  Order("NPC_A", "RC_Two");
  UIOrderLogic* p = Open();
  ASSERT_NE(p, nullptr);
  engine::Transform* body = Body(p);
  for (const char* icon : {"Foods/Img/Icon", "ListRecipes/UIOrderItemRecipes1/Img/Icon"}) {
    engine::Transform* t = body->Find(icon);
    ASSERT_NE(t, nullptr) << icon;
    // The scale depends on the frame's width as well as the table, so only a lower bound is
    // checked. It lies below both table scales, 1.7 and 0.8, and well above the 0 that a frame
    // without width would give.
    EXPECT_GT(t->localScale().x, 0.5f) << icon;
  }
  IconsManager::Instance()->LoadRows("[]");
}

// The tutorial follows the first order through the panel: opened on a character, then cooked.
TEST_F(OrderPanel, OpeningOnAnOrderAndCookingItAreAnnouncedWithTheCharacter) {
  std::vector<std::string> opened, cooking;
  // Both listeners are in place before Open, because the first event is sent while the panel
  // opens. They capture local vectors by reference, so they must be removed before the test
  // returns.
  const PubSub::Token a = GameEvent::ORDER_PANEL_OPENED.AddListener([&](const std::string& c) { opened.push_back(c); });
  const PubSub::Token b =
      GameEvent::ORDER_COOKING_STARTED.AddListener([&](const std::string& c) { cooking.push_back(c); });
  Stock("PR_A5", 5);
  Stock("PR_B5", 1);
  Order("NPC_A", "RC_Two");
  UIOrderLogic* p = Open();
  ASSERT_NE(p, nullptr);
  // Open was given no character here, so the name in the event comes from the order that ended up
  // selected, the first in the strip.
  EXPECT_THAT(opened, ElementsAre("NPC_A"));
  EXPECT_THAT(cooking, ::testing::IsEmpty());
  Tap(Click(p, "BtnMake/Click"));
  EXPECT_THAT(cooking, ElementsAre("NPC_A"));
  EXPECT_FALSE(p->MakeOrder(p->curGameOrder)) << "already cooking";
  EXPECT_THAT(cooking, ElementsAre("NPC_A")) << "a refused cook is not announced";
  GameEvent::ORDER_PANEL_OPENED.RemoveListener(a);
  GameEvent::ORDER_COOKING_STARTED.RemoveListener(b);
}

TEST_F(OrderPanel, MissingIngredientsOpenTheBuyPanelWithWhatIsMissingAndTakeNothing) {
  Stock("PR_A5", 1);
  GameOrderData& order = Order("NPC_A", "RC_Two");
  UIOrderLogic* p = Open();
  ASSERT_NE(p, nullptr);
  EXPECT_FALSE(Shown(p->Items()[0]->transform(), "RedPoint"));
  EXPECT_TRUE(Shown(Body(p), "Arrow/State1"));
  // The slot's text has two coloured parts, the amount held and then the amount needed: 1 of 2.
  EXPECT_EQ(TextAt(Body(p), "ListRecipes/UIOrderItemRecipes1/Text"),
            "<color=#db3124>1</color><color=#672520>/2</color>");
  Tap(Click(p, "BtnMake/Click"));
  auto* buy = dynamic_cast<UIBuyIngredientsLogic*>(fx.run.manager->GetOpenedUI(ModuleEnum::UIBuyIngredientsLogic));
  ASSERT_NE(buy, nullptr);
  EXPECT_EQ(buy->orderId, "RC_Two");
  // The buy panel receives the shortfall and not the table amounts: 2 needed less 1 held is 1 for
  // PR_A5, and 1 needed less none held is 1 for PR_B5.
  ASSERT_EQ(buy->needPlantCount.size(), 2u);
  EXPECT_EQ(buy->needPlantCount.at("PR_A5"), 1);
  EXPECT_EQ(buy->needPlantCount.at("PR_B5"), 1);
  EXPECT_EQ(order.startTime, 0) << "nothing cooks";
  EXPECT_EQ(Held("PR_A5"), 1) << "nothing is taken";
  EXPECT_TRUE(IsOpen(ModuleEnum::UIOrderLogic));

  // Bought: the stock covers the order and the panel says so.
  DataUser::Instance()->GetDataUser().crystal = 50;
  fx.run.app.RunFor(0.5);
  Tap(buy->m_BuyBtn->transform());
  fx.run.app.RunFor(0.5);
  // The two missing units cost 2 and 3 diamonds, which leaves 45 of 50.
  EXPECT_EQ(DataUser::Instance()->GetUserCrystal(), 50 - 2 - 3);
  // The order panel stayed open underneath, so it has to notice the new stock by itself; nothing
  // here rebuilds it.
  EXPECT_TRUE(Shown(p->Items()[0]->transform(), "RedPoint"));
  Tap(Click(p, "BtnMake/Click"));
  EXPECT_GT(order.startTime, 0);
  // 1 held and 1 bought make the 2 that the dish takes.
  EXPECT_EQ(Held("PR_A5"), 0);
}

TEST_F(OrderPanel, DuringTheLessonsMissingIngredientsShowThePlantAndClose) {
  // Set before the tap, since this is what sends a shortage to the board instead of to the buy
  // panel. Nothing is stocked, so RC_One lacks its single PR_A5.
  lessons->lessonsOver = false;
  GameOrderData& order = Order("NPC_A", "RC_One");
  UIOrderLogic* p = Open();
  ASSERT_NE(p, nullptr);
  Tap(Click(p, "BtnMake/Click"));
  fx.run.app.RunFor(1.0);
  EXPECT_FALSE(IsOpen(ModuleEnum::UIOrderLogic));
  EXPECT_FALSE(IsOpen(ModuleEnum::UIBuyIngredientsLogic));
  EXPECT_EQ(order.startTime, 0);
}

TEST_F(OrderPanel, TheFestivalShortensTheCookFixedAtTheStart) {
  // Deriving from Festival::Absent changes the delay factor alone; the other answers stay those of
  // a time without a festival.
  struct FastOrder final : Festival::Absent {
    float OrderDelayModifier() override { return 0.75f; }
  };
  ports::Install<Festival>(std::make_unique<FastOrder>());
  Stock("PR_A5", 2);
  Stock("PR_B5", 1);
  GameOrderData& order = Order("NPC_A", "RC_Two");
  UIOrderLogic* p = Open();
  Tap(Click(p, "BtnMake/Click"));
  // 100 s from the table times 0.75. The product is stored in the order when cooking starts.
  EXPECT_EQ(order.castTime, 75);
  ports::Install<Festival>(std::make_unique<Festival::Absent>());  // the festival ends while it cooks
  // 74 of 75 s leave one second, so the order still cooks; the next second brings it to exactly 0
  // left, which already counts as cooked. Worked out again from the table without the festival,
  // the length would be 100 s and the order would still be cooking then.
  Pass(74);
  EXPECT_EQ(p->StateOf(order), Orders::Cooking::Cooking);
  Pass(1);
  EXPECT_EQ(p->StateOf(order), Orders::Cooking::Cooked) << "the length fixed at the start holds";
}

TEST_F(OrderPanel, AnOrderThatFinishesWhileOpenBecomesClaimableAndIsMarkedSeenOnce) {
  GameOrderData& order = Order("NPC_A", "RC_Two", kNow - 95, 100);
  int redPoints = 0;
  const PubSub::Token t = GameEvent::ORDER_REDPOINT.AddListener([&redPoints] { ++redPoints; });
  UIOrderLogic* p = Open();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(TextAt(Body(p), "MakeTime/Box/Text"), "00:05");
  EXPECT_FALSE(order.makeFinished);
  // Counted after the opening, so a red point event sent while the panel opens does not enter the
  // comparison.
  const int before = redPoints;
  // 5 s were left, so 6 s carry the order past its end and give the once-a-second refresh a chance
  // to see it cooked.
  Pass(6);
  EXPECT_TRUE(order.makeFinished);
  EXPECT_EQ(redPoints, before + 1) << "told once, on the first sight";
  EXPECT_TRUE(p->m_BtnReward->gameObject()->activeInHierarchy());
  EXPECT_TRUE(p->m_BtnReward->interactable());
  auto* face = p->m_BtnReward->transform()->Find("Button")->gameObject()->GetComponent<engine::Image>();
  EXPECT_GT(face->color().g, face->color().r) << "the face keeps its green, so the white label reads";
  EXPECT_EQ(TextAt(p->m_BtnReward->transform(), "Text"), "Claim");
  EXPECT_TRUE(Shown(p->Items()[0]->transform(), "ImgFinish"));
  EXPECT_EQ(TextAt(Body(p), "MakeTime/Box/Text"), "00:00");
  // Three more refreshes see the same cooked order. makeFinished is already set, so the event must
  // not be sent again.
  Pass(3);
  EXPECT_EQ(redPoints, before + 1);
  GameEvent::ORDER_REDPOINT.RemoveListener(t);
}

// Speed-up prices by the seconds left: free up to 30 s, else a whole number of diamonds for the started hour's
// share of "HourBasePrice" (10).
TEST_F(OrderPanel, ASpeedUpIsFreeUpTo30SecondsAndOtherwisePricedByTheHourThroughTheSpeedUpPanel) {
  struct Case {
    int left;
    std::string label;
  };
  // The once-a-second refresh, which also runs at the opening, writes the bare number.
  for (const Case& c : {Case{30, "Free"}, Case{31, "1"}, Case{1000, "3"}, Case{3599, "10"}}) {
    SCOPED_TRACE(c.left);
    DataGameOrder::Instance()->GetOrderList().clear();
    // The start is set back by the time already cooked. For 1000 s left it lies 2599 s before
    // kNow, and 3599 - 2599 = 1000.
    Order("NPC_A", "RC_Hour", kNow - (3599 - c.left), 3599);
    UIOrderLogic* p = Open();
    ASSERT_NE(p, nullptr);
    engine::Transform* go = Body(p)->Find("BtnDiamond/Click/go");
    EXPECT_EQ(TextAt(go, "Text"), c.label);
    EXPECT_EQ(Shown(go, "Icon"), c.left > 30) << "no diamond on a free speed-up";
    fx.run.manager->CloseUI(ModuleEnum::UIOrderLogic);
    fx.run.app.RunFor(1.0);
  }

  // Free: done at once, no speed-up panel.
  DataGameOrder::Instance()->GetOrderList().clear();
  // 80 of 100 s have passed, so 20 are left, which is inside the free limit.
  GameOrderData& quick = Order("NPC_A", "RC_Two", kNow - 80, 100);
  UIOrderLogic* p = Open();
  Tap(Click(p, "BtnDiamond/Click"));
  EXPECT_TRUE(speedUps.empty());
  EXPECT_EQ(p->StateOf(quick), Orders::Cooking::Cooked);
  EXPECT_TRUE(p->m_BtnReward->interactable());

  // Priced: the speed-up panel is asked with the seconds left, and only its finish completes the order.
  DataGameOrder::Instance()->GetOrderList().clear();
  DataUser::Instance()->GetDataUser().crystal = 20;
  // 1000 s are left, which costs 3 diamonds. The 20 held cover that, so the tap leads to the
  // speed-up panel and not to the gem shop.
  GameOrderData& slow = Order("NPC_B", "RC_Hour", kNow - 2599, 3599);
  // The panel is still open from the free case and shows an order that has been cleared from the
  // list, so it is filled again before the tap.
  p->Rebuild();
  {
    LogCapture quiet;  // the stand-in makes no panel
    Tap(Click(p, "BtnDiamond/Click"));
  }
  ASSERT_EQ(speedUps.size(), 1u);
  EXPECT_EQ(speedUps[0].seconds, 1000);
  EXPECT_EQ(p->StateOf(slow), Orders::Cooking::Cooking) << "nothing happens until it is bought";
  EXPECT_EQ(DataUser::Instance()->GetUserCrystal(), 20) << "the speed-up panel charges, not this one";
  // Calling the stored callback plays the part of a completed purchase.
  speedUps[0].finish();
  EXPECT_EQ(p->StateOf(slow), Orders::Cooking::Cooked);

  // Paid for after the order panel closed: the order is done all the same.
  GameOrderData& later = Order("NPC_C", "RC_Six", kNow - 2599, 3599);  // each id is open once
  // The new order stands second, behind the one just finished. The index is set before the rebuild
  // so that the detail and its speed-up button belong to the new order.
  p->curIndex = 1;
  p->Rebuild();
  {
    LogCapture quiet;
    Tap(Click(p, "BtnDiamond/Click"));
  }
  ASSERT_EQ(speedUps.size(), 2u);
  fx.run.manager->CloseUI(ModuleEnum::UIOrderLogic);
  fx.run.app.RunFor(1.0);
  // The callback runs after its panel has closed, so it has to reach the order without relying on
  // the panel.
  speedUps[1].finish();
  // The state is worked out by the free function, from the order, its length and the time in
  // seconds, because p must not be used once the panel has closed.
  EXPECT_EQ(order_cooking::StateOf(later, 3599, static_cast<int>(clock->NowUnixMs() / 1000)), Orders::Cooking::Cooked);
}

// A stand-in for the gem shop: any panel that opens.
UIExplainLogic* GemShop(int) { return UIExplainLogic::Create("shop"); }

TEST_F(OrderPanel, ShortOfDiamondsTheGemShopIsAskedAndTheOrderKeepsCooking) {
  DataUser::Instance()->GetDataUser().crystal = 2;
  GameOrderData& order = Order("NPC_A", "RC_Hour", kNow - 2599, 3599);  // 1000 s left: 3 diamonds
  UIOrderLogic* p = Open();
  {
    LogCapture log;
    Tap(Click(p, "BtnDiamond/Click"));
    fx.run.app.RunFor(1.0);
    EXPECT_THAT(log.Lines(), Contains("module not in the game: UIGemShopLogic"));
  }
  EXPECT_TRUE(IsOpen(ModuleEnum::UIOrderLogic)) << "no shop to go to: the player stays with the order";

  // With a class registered for the module the same tap can open a shop. The order panel gives way
  // only then; the first tap, with no class, left it open.
  fx.run.manager->SetModuleClass(ModuleEnum::UIGemShopLogic, UIModules::MakeClass("UIGemShopLogic", &GemShop));
  Tap(Click(p, "BtnDiamond/Click"));
  fx.run.app.RunFor(1.0);
  EXPECT_TRUE(IsOpen(ModuleEnum::UIGemShopLogic));
  EXPECT_FALSE(IsOpen(ModuleEnum::UIOrderLogic)) << "the shop takes over";
  EXPECT_TRUE(speedUps.empty());
  // An unchanged start time shows that neither tap sped the order up.
  EXPECT_EQ(order.startTime, kNow - 2599);
  EXPECT_EQ(DataUser::Instance()->GetUserCrystal(), 2);
}

TEST_F(OrderPanel, TheClaimHandsACookedDishOverOnceAndClosesThePanel) {
  Order("NPC_A", "RC_One", kNow - 10, 60);  // cooking
  UIOrderLogic* p = Open();
  EXPECT_FALSE(p->ReceiveReward()) << "not cooked yet";
  EXPECT_TRUE(served.empty());
  fx.run.manager->CloseUI(ModuleEnum::UIOrderLogic);
  fx.run.app.RunFor(1.0);

  DataGameOrder::Instance()->GetOrderList().clear();
  Order("NPC_C", "RC_Two", kNow - 500, 100);
  p = Open();
  ASSERT_NE(p, nullptr);
  // The first tap may already take the panel down, so from then on it is reached through this
  // reference, which is tested before use, and not through p.
  engine::Ref<UIOrderLogic> held(p);
  Tap(p->m_BtnReward->transform());
  if (held && held->m_BtnReward) Tap(held->m_BtnReward->transform());  // a second press while it closes
  fx.run.app.RunFor(1.0);
  // Exactly one entry: a second hand-over would add NPC_C again and fail the match.
  EXPECT_THAT(served, ElementsAre("NPC_C"));
  EXPECT_FALSE(IsOpen(ModuleEnum::UIOrderLogic));
}

TEST_F(OrderPanel, TheSelectionStaysOnTheStripWhenTheListShrinks) {
  Order("NPC_A", "RC_One");
  Order("NPC_B", "RC_Two");
  Order("NPC_C", "RC_Three");
  UIOrderLogic* p = Open("NPC_C");
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->curIndex, 2);
  EXPECT_EQ(p->curGameOrder->id, "RC_Three");
  EXPECT_TRUE(Shown(Body(p), "ListRecipes/UIOrderItemRecipes3/Img")) << "three ingredients, three slots";
  DataGameOrder::Instance()->RemoveOrder("RC_Three");  // served on the board meanwhile
  // The broadcast makes the panel read the list again. Index 2 is past the end of two orders, so
  // the selection moves to the last one, index 1.
  PubSub::Broadcast(EventDefine::ORDER_REWARD_UPDATE_ITEM);
  EXPECT_EQ(p->curIndex, 1);
  ASSERT_NE(p->curGameOrder, nullptr);
  EXPECT_EQ(p->curGameOrder->id, "RC_Two");
  EXPECT_EQ(p->Items().size(), 2u);
  EXPECT_TRUE(Shown(p->Items()[1]->transform(), "Bg1"));
  DataGameOrder::Instance()->GetOrderList().clear();
  // With no orders left there is no valid index, so curGameOrder becomes null and the tip takes
  // the place of the strip and detail. Code that uses curGameOrder has to allow for this.
  p->Rebuild();
  EXPECT_EQ(p->curGameOrder, nullptr);
  EXPECT_TRUE(Shown(p->m_ContentOrders->transform(), "TipContent"));
  EXPECT_FALSE(Shown(p->m_ContentOrders->transform(), "ContentOrder"));
}

TEST_F(OrderPanel, TappingAnItemSelectsItAndOpeningOnALateOrderSnapsTheStripToIt) {
  const char* ids[] = {"RC_One", "RC_Two", "RC_Three", "RC_Hour", "RC_Five", "RC_Six"};
  // 'A' + i is an int, so it is cast back to char before being joined to the string; the
  // characters run from NPC_A to NPC_F.
  for (int i = 0; i < 6; ++i) Order(std::string("NPC_") + static_cast<char>('A' + i), ids[i]);
  UIOrderLogic* p = Open("NPC_F");
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->curIndex, 5);
  // A negative x means the strip's content has moved to the left.
  EXPECT_LT(p->m_ListRecipes->anchoredPosition().x, 0) << "the sixth item is scrolled into view";
  engine::Transform* horn = Body(p)->Find("Bg/Horn");
  EXPECT_NEAR(horn->position().x, p->Items()[5]->transform()->position().x, 0.5f);

  Tap(p->Items()[4]->transform());
  EXPECT_EQ(p->curIndex, 4);
  EXPECT_EQ(p->curGameOrder->id, "RC_Five");
  EXPECT_TRUE(Shown(p->Items()[4]->transform(), "Bg1"));
  EXPECT_FALSE(Shown(p->Items()[5]->transform(), "Bg1"));
  fx.run.manager->CloseUI(ModuleEnum::UIOrderLogic);
  fx.run.app.RunFor(1.0);

  p = Open("NPC_C");
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->curIndex, 2);
  // Index 2 is below kSnapFromIndex, which is 3, so the strip stays at its starting position.
  EXPECT_EQ(p->m_ListRecipes->anchoredPosition().x, 0) << "the third is in view without a snap";
}

TEST_F(OrderPanel, EveryCharacterShowsAPortraitAndOneTheListLacksTheFallback) {
  struct Case {
    const char* character;
    int index;
  };
  // The index is the letter's distance from A, so M gives 12. With 14 portraits the last one, 13,
  // is the fallback; it also serves ids with more than one letter, other names and the empty id.
  for (const Case& c : {Case{"NPC_A", 0}, Case{"NPC_M", 12}, Case{"NPC_N", 13}, Case{"NPC_AB", 13},
                        Case{"Worker", 13}, Case{"", 13}})
    EXPECT_EQ(UIOrderLogic::PortraitIndex(c.character, 14), c.index) << c.character;
  // M would be 12, but a list of 5 ends at 4, so the last child is used. With no portraits at all
  // the result is -1, which a caller must check before using it as an index.
  EXPECT_EQ(UIOrderLogic::PortraitIndex("NPC_M", 5), 4) << "a short list never reads past its end";
  EXPECT_EQ(UIOrderLogic::PortraitIndex("NPC_A", 0), -1);

  Order("NPC_Q", "RC_One");
  UIOrderLogic* p = Open();
  ASSERT_NE(p, nullptr);
  // The portraits are children of the bound icon's parent, and one is shown by switching its
  // object on. Collecting every active child also catches an earlier portrait left on.
  engine::Transform* holder = p->m_CharacterIcon->transform()->parent();
  std::vector<std::string> shown;
  for (engine::Transform* c : holder->children())
    if (c->gameObject()->activeSelf()) shown.push_back(c->gameObject()->name());
  EXPECT_THAT(shown, ElementsAre("Fallback"));
}

// The base constructor has loaded the catalogue by the time the level is set here, and both are
// done before a panel opens.
class IngredientsTab : public OrderPanel {
 protected:
  // From level 9 the A plants retire (the shipped reproduction table): PR_A5 is out of season.
  IngredientsTab() { Level(10); }
  // Switching the toggle on is what fills the tab; one frame is then run before the list is read.
  UIOrderLogic* OpenTab() {
    UIOrderLogic* p = Open();
    p->m_IngredientToggle->SetIsOn(true);
    fx.run.app.Step();
    return p;
  }
  // The list items are named after their ingredient ids, so the names give both the content and
  // the order on screen.
  static std::vector<std::string> Listed(UIOrderLogic* p) {
    std::vector<std::string> ids;
    for (engine::Transform* c : p->m_ContentIngredient->transform()->Find("ContentOrder/ListRecipes1")->children())
      ids.push_back(c->gameObject()->name());
    return ids;
  }
};

TEST_F(IngredientsTab, OnlyOutOfSeasonStockSellsForACoinAUnit) {
  Stock("PR_A5", 7);
  Stock("PR_B5", 2);
  Stock("PR_C5", 0);  // used up: not shown
  UIOrderLogic* p = OpenTab();
  ASSERT_NE(p, nullptr);
  EXPECT_FALSE(p->m_ContentOrders->gameObject()->activeSelf());
  ASSERT_THAT(Listed(p), ElementsAre("PR_A5", "PR_B5"));
  engine::Transform* list = p->m_ContentIngredient->transform()->Find("ContentOrder/ListRecipes1");
  // In this tab the red point marks a stack that can be sold, whereas on an order it means that
  // the stock covers the dish.
  EXPECT_TRUE(Shown(list->GetChild(0), "RedPoint"));
  EXPECT_FALSE(Shown(list->GetChild(1), "RedPoint"));
  EXPECT_EQ(TextAt(list->GetChild(0), "name/Text"), "7");

  const int coins = DataUser::Instance()->GetDataUser().coin;
  Tap(list->GetChild(1));
  EXPECT_EQ(Held("PR_B5"), 2) << "in season: not for sale";
  Tap(list->GetChild(0));
  // The whole stack goes in one tap: 7 units bring 7 coins.
  EXPECT_EQ(DataUser::Instance()->GetDataUser().coin, coins + 7);
  // Held gives -1 once the entry itself is gone, unlike the 0 left when cooking uses up the last
  // unit.
  EXPECT_EQ(Held("PR_A5"), -1) << "the stack is gone";
  EXPECT_THAT(Listed(p), ElementsAre("PR_B5"));
  EXPECT_FALSE(p->SellIngredient("PR_A5")) << "nothing left to sell";
  EXPECT_EQ(DataUser::Instance()->GetDataUser().coin, coins + 7);
}

TEST_F(IngredientsTab, EighteenStacksMakeFourRowsOfTheirOwnHeight) {
  // i % 3 is 0 for six of the 18 ids, which leaves 12 stacks with something in them.
  for (int i = 0; i < 18; ++i) Stock("PR_X" + std::to_string(i), i % 3);  // a third of them used up
  UIOrderLogic* p = OpenTab();
  auto* list = dynamic_cast<engine::RectTransform*>(p->m_ContentIngredient->transform()->Find("ContentOrder/ListRecipes1"));
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->childCount(), 12);
  // The height follows all 18 entries, the used-up ones included: at 5 to a row they make 4 rows,
  // and 4 times 225 is 900. The list's y is minus half of that.
  EXPECT_FLOAT_EQ(list->sizeDelta().y, 900);
  EXPECT_FLOAT_EQ(list->localPosition().y, -450);
}

TEST_F(OrderPanel, TheRecipesListStopsAtTheLevelCapAndNamesTheUnlockLevelOfLockedOnes) {
  // The player is at level 3, so RC_One, unlocked at 1, is open and RC_Two, unlocked at 12, is
  // locked but still listed. RC_Three, unlocked at 33, lies beyond the level cap and must be left
  // out.
  Level(3, {{1, {{"RC_One", 1}}}, {12, {{"RC_Two", 1}}}, {33, {{"RC_Three", 1}}}});
  Catalogue(Rows());  // the unlock levels are read from the level table with the catalogue
  UIOrderLogic* p = Open();
  p->m_RecipesToggle->SetIsOn(true);
  fx.run.app.Step();
  engine::Transform* content = p->m_ContentRecipes->transform()->Find("ContentOrder/Content");
  std::vector<std::string> listed;
  // Name and label are joined with a colon, so an unlocked recipe, whose label is empty, ends in
  // the bare colon.
  for (engine::Transform* c : content->children()) listed.push_back(c->gameObject()->name() + ":" + TextAt(c, "Text"));
  // Unlocked first; the rows the level table never unlocks count as level 0 and stand unlocked.
  EXPECT_THAT(listed, Contains("RC_One:"));
  EXPECT_THAT(listed, Contains("RC_Two:Level12"));
  EXPECT_THAT(listed, ::testing::Not(Contains(HasSubstr("RC_Three"))));
  EXPECT_FALSE(p->m_ContentOrders->gameObject()->activeSelf()) << "one tab at a time";
  // Only the orders toggle is set; the recipes tab has to go off and empty itself as a result.
  p->m_OrdersToggle->SetIsOn(true);
  fx.run.app.Step();
  EXPECT_EQ(content->childCount(), 0) << "emptied when switched off";
  EXPECT_TRUE(p->m_ContentOrders->gameObject()->activeSelf());
}

}  // namespace
