// The character and order panels headless, opened through the panel manager and pressed like a player: the
// character-unlocked panel claims its quest once, buying ingredients prices the missing units by their exchange
// price and spends exactly that, and the max level tip closes.
#include "game/pieceviews/panels/UIOrderPanels.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <any>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/board/PieceManager.h"
#include "game/board/testing/MapTables.h"
#include "game/economy/DataUser.h"
#include "game/economy/EconomyPorts.h"
#include "game/panels/UIManager.h"
#include "game/pieceviews/testing/PieceViewRun.h"
#include "game/pieceviews/testing/TestDataFolder.h"
#include "game/ports/Port.h"
#include "game/ports/Quests.h"

namespace {

using ::testing::ElementsAre;

// The quest record as the panel asks it: a claim pays only at the goal and rewards in the same step.
struct QuestBook final : Quests::Absent {
  // A quest with no entry here reads as NotInPlay. Tests write this map to set the scene and read
  // it back to see what a claim changed.
  std::map<std::string, QuestState> states;
  // The same rewards answer for every quest id, in any state. No experience is listed, so the
  // panel has to hide its experience group.
  QuestRewardList rewards = {{Define::Currency::COIN, 40}, {Define::Currency::CRYSTAL, 5}};
  std::vector<std::string> claims;  // every claim asked for

  // Looks up with find, not operator[], so that asking about a quest never adds it to the map.
  QuestState StateOf(std::string_view quest) override {
    const auto it = states.find(std::string(quest));
    return it == states.end() ? QuestState::NotInPlay : it->second;
  }
  QuestRewardList QuestRewards(std::string_view) override { return rewards; }
  // The request is logged before the state is looked at, so claims also holds refused ones. Only
  // GoalReached pays, and the move to Rewarded makes a second claim of the same quest return
  // nothing.
  std::optional<QuestRewardList> ClaimQuest(std::string_view quest) override {
    claims.emplace_back(quest);
    // A reference into the map, so the assignment below changes the stored state. An unknown quest
    // gets an entry here as a side effect.
    QuestState& state = states[std::string(quest)];
    if (state != QuestState::GoalReached) return std::nullopt;
    state = QuestState::Rewarded;
    return rewards;
  }
};

// The prices the tests count with are 3, 5, 1 and 2 for PR_A5 to PR_D5. PR_E5 is a known piece
// without an exchange price, unlike an id that is not in the table at all.
const board::testing::Tables kUIOrderPanelsTables = {
    {"Pieces", R"([
      {"Uid": "PR_A5", "Delay": 0, "ExchangePrice": {"Currency": "Coins", "Amount": 3}},
      {"Uid": "PR_B5", "Delay": 0, "ExchangePrice": {"Currency": "Crystals", "Amount": 5}},
      {"Uid": "PR_C5", "Delay": 0, "ExchangePrice": {"Currency": "Coins", "Amount": 1}},
      {"Uid": "PR_D5", "Delay": 0, "ExchangePrice": {"Currency": "Coins", "Amount": 2}},
      {"Uid": "PR_E5", "Delay": 0}
    ])"},
    {"Obstacles", "[]"},
    {"CharacterLoot", R"({"PieceWeights": [{"Weight": 1}], "ChestWeights": [{"Weight": 1}]})"},
    {"Castle", "[]"},
    {"piecesSpawn", "[]"},
    {"EventItemTemp", "[]"},
    {"CastleExchange", "[]"},
};

// The managers are singletons, so tests do not assume a starting balance: they either remember it
// first or bring it to a known amount.
class OrderPanels : public ::testing::Test {
 protected:
  void SetUp() override {
    PieceManager::Instance()->LoadData(board::testing::MapTables(kUIOrderPanelsTables));
    DataUser::Instance()->Init();
    economy::InstallPorts();  // the wallet the rewards are credited to
    fx.run.manager->Init();
    auto book = std::make_unique<QuestBook>();
    // Taken before the move, because ownership goes to the installed port. The fixture only
    // borrows the book to prepare states and inspect claims.
    quests = book.get();
    ports::Install<Quests>(std::move(book));
  }
  UIManager& manager() const { return *UIManager::Instance(); }
  // Null when nothing is open for the module and also when the open panel is of another type, so a
  // null result can serve as the check that a panel has closed.
  template <class T>
  T* Opened(ModuleEnum module) const {
    return dynamic_cast<T*>(manager().GetOpenedUI(module));
  }
  void Wait(float seconds) { fx.run.app.RunFor(seconds); }
  static DataUser& User() { return *DataUser::Instance(); }

  // Declared before fx, so the folder is built before the run and destroyed after it.
  TestDataFolder folder;
  PieceViewRun fx;
  QuestBook* quests = nullptr;
};

// ---- character unlocked -------------------------------------------------------------------------------------------

TEST_F(OrderPanels, TheUnlockPanelShowsTheQuestsRewardsAndPaysThemOnce) {
  quests->states["76_CreatePiece_NPC_C"] = QuestState::GoalReached;
  // Read before the panel opens, so the later checks measure exactly what the quest added.
  const int coins = User().GetDataUser().coin, crystals = User().GetUserCrystal();
  manager().OpenUI(ModuleEnum::UICharacterUnlockedLogic, {std::any(std::string("NPC_C"))});
  auto* panel = Opened<UICharacterUnlockedLogic>(ModuleEnum::UICharacterUnlockedLogic);
  ASSERT_NE(panel, nullptr);
  // Long enough for the panel to start, but well inside the one second of kClickGuard, so the
  // first press below comes too early.
  Wait(0.2f);
  EXPECT_EQ(panel->completeQuestId, "76_CreatePiece_NPC_C");
  EXPECT_TRUE(panel->m_CoinGo->gameObject()->activeSelf());
  EXPECT_EQ(panel->m_CoinNum->text(), "40");
  EXPECT_TRUE(panel->m_DiamondGo->gameObject()->activeSelf());
  EXPECT_FALSE(panel->m_ExpGo->gameObject()->activeSelf()) << "the quest pays no experience";

  // Turns false once the panel is destroyed, which the raw pointer cannot show. It guards the
  // second press and later proves that the panel is gone.
  engine::Ref<UICharacterUnlockedLogic> held(panel);
  fx.run.Tap(panel->m_ContinueBtn->gameObject());
  EXPECT_TRUE(quests->claims.empty()) << "continue is accepted only after a second";
  // Brings the total to 1.2 seconds, past the guard of 1.
  Wait(1.0f);
  fx.run.Tap(panel->m_ContinueBtn->gameObject());
  if (held) fx.run.Tap(held->m_ContinueBtn->gameObject());  // a second press during the out animation
  Wait(2.0f);
  // As refused claims are logged too, a single entry shows that the second press did not even ask.
  EXPECT_THAT(quests->claims, ElementsAre("76_CreatePiece_NPC_C")) << "the first press disarms continue";
  EXPECT_EQ(quests->states["76_CreatePiece_NPC_C"], QuestState::Rewarded);
  EXPECT_EQ(User().GetDataUser().coin, coins + 40);
  EXPECT_EQ(User().GetUserCrystal(), crystals + 5);
  EXPECT_FALSE(held) << "the panel has closed";

  // The same character made again later: the panel shows, and pays nothing.
  manager().OpenUI(ModuleEnum::UICharacterUnlockedLogic, {std::any(std::string("NPC_C"))});
  panel = Opened<UICharacterUnlockedLogic>(ModuleEnum::UICharacterUnlockedLogic);
  ASSERT_NE(panel, nullptr);
  // Past the guard again, so the press is accepted and the unchanged balances come from the
  // quest's state, not from a blocked button.
  Wait(1.2f);
  // The book still lists 40 coins for a rewarded quest, so the hidden group has to follow from the
  // state and not from an empty reward list.
  EXPECT_FALSE(panel->m_CoinGo->gameObject()->activeSelf()) << "nothing is on offer";
  fx.run.Tap(panel->m_ContinueBtn->gameObject());
  Wait(2.0f);
  EXPECT_EQ(User().GetDataUser().coin, coins + 40);
  EXPECT_EQ(User().GetUserCrystal(), crystals + 5);
}

TEST_F(OrderPanels, TheMaskClosesTheUnlockPanelWithoutClaiming) {
  // The quest is claimable and the wait outlasts the guard, so only the choice of the mask over
  // continue explains the missing claim.
  quests->states["71_CreatePiece_NPC_B"] = QuestState::GoalReached;
  manager().OpenUI(ModuleEnum::UICharacterUnlockedLogic, {std::any(std::string("NPC_B"))});
  auto* panel = Opened<UICharacterUnlockedLogic>(ModuleEnum::UICharacterUnlockedLogic);
  ASSERT_NE(panel, nullptr);
  Wait(1.2f);
  fx.run.Tap(panel->m_Mask->gameObject());
  Wait(1.0f);
  EXPECT_TRUE(quests->claims.empty());
  EXPECT_EQ(quests->states["71_CreatePiece_NPC_B"], QuestState::GoalReached);
}

// ---- buy ingredients ----------------------------------------------------------------------------------------------

TEST_F(OrderPanels, TheIngredientPriceIsEachMissingUnitTimesItsExchangePrice) {
  using Missing = UIBuyIngredientsLogic::Missing;
  struct Case {
    // Empty when the list cannot be priced, which is a different answer from a price of 0.
    Missing missing;
    std::optional<int> price;
  };
  // Worked through: 2 x 3 = 6, then 6 + 5 = 11, then 3 + 5 + 4 x 1 + 2 = 14. One unpriced
  // ingredient voids the whole sum, so the fourth case does not yield 3.
  const Case cases[] = {
      {Missing{{"PR_A5", 2}}, 6},
      {Missing{{"PR_A5", 2}, {"PR_B5", 1}}, 11},  // whatever currency the exchange price names
      {Missing{{"PR_A5", 1}, {"PR_B5", 1}, {"PR_C5", 4}, {"PR_D5", 1}}, 14},
      {Missing{{"PR_A5", 1}, {"PR_E5", 1}}, std::nullopt},  // no exchange price: no price
      {Missing{{"Unknown", 1}}, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(UIBuyIngredientsLogic::PriceOf(c.missing), c.price);
}

TEST_F(OrderPanels, BuyingWithExactlyEnoughCrystalsAddsTheMissingStockAndCallsBack) {
  // UpdateCrystal takes a change, not a new balance: adding 11 minus the current amount leaves
  // exactly 11, the price of 2 x 3 + 1 x 5.
  User().UpdateCrystal(11 - User().GetUserCrystal());
  int callbacks = 0;
  // The arguments follow the order of Create: order id, missing units, callback. std::any keeps
  // the exact type it is given, so the string and the function are wrapped explicitly instead of
  // passing a literal or a bare lambda.
  manager().OpenUI(ModuleEnum::UIBuyIngredientsLogic,
                   {std::any(std::string("RC_B")), std::any(UIBuyIngredientsLogic::Missing{{"PR_A5", 2}, {"PR_B5", 1}}),
                    std::any(std::function<void()>([&] { ++callbacks; }))});
  auto* panel = Opened<UIBuyIngredientsLogic>(ModuleEnum::UIBuyIngredientsLogic);
  ASSERT_NE(panel, nullptr);
  Wait(0.6f);
  EXPECT_EQ(panel->totalPrice, 11);
  EXPECT_EQ(panel->m_NeedDiamond->text(), "11");
  EXPECT_TRUE(panel->m_IngredientItem1->gameObject()->activeSelf());
  EXPECT_TRUE(panel->m_IngredientItem2->gameObject()->activeSelf());
  EXPECT_FALSE(panel->m_IngredientItem3->gameObject()->activeSelf()) << "two missing, two slots";
  // The slots are buttons as well, so this press reaches the panel under a name other than BuyBtn.
  fx.run.Tap(panel->m_IngredientItem1->gameObject());
  EXPECT_EQ(callbacks, 0) << "a slot buys nothing";
  fx.run.Tap(panel->m_BuyBtn->gameObject());
  Wait(1.0f);
  EXPECT_EQ(callbacks, 1);
  // 11 - 11 = 0: the whole price is taken, and taken once.
  EXPECT_EQ(User().GetUserCrystal(), 0);
  EXPECT_EQ(User().GetOrderPricesCount("PR_A5"), 2);
  EXPECT_EQ(User().GetOrderPricesCount("PR_B5"), 1);
}

TEST_F(OrderPanels, OneCrystalShortBuysNothing) {
  // Leaves 10 crystals against a price of 11, the closest balance that must still be refused.
  User().UpdateCrystal(10 - User().GetUserCrystal());
  int callbacks = 0;
  manager().OpenUI(ModuleEnum::UIBuyIngredientsLogic,
                   {std::any(std::string("RC_B")), std::any(UIBuyIngredientsLogic::Missing{{"PR_A5", 2}, {"PR_B5", 1}}),
                    std::any(std::function<void()>([&] { ++callbacks; }))});
  auto* panel = Opened<UIBuyIngredientsLogic>(ModuleEnum::UIBuyIngredientsLogic);
  ASSERT_NE(panel, nullptr);
  Wait(0.6f);
  fx.run.Tap(panel->m_BuyBtn->gameObject());
  Wait(1.0f);
  EXPECT_EQ(callbacks, 0);
  EXPECT_EQ(User().GetUserCrystal(), 10);
  // Together with the untouched balance this rules out a partial purchase: 10 crystals would have
  // covered the two PR_A5 alone.
  EXPECT_EQ(User().GetOrderPricesCount("PR_A5"), 0);
  EXPECT_EQ(Opened<UIBuyIngredientsLogic>(ModuleEnum::UIBuyIngredientsLogic), nullptr) << "the panel closed";
}

// Mended: four missing ingredients get four slots (the first slot copied), and an unpriced one refuses the
// purchase instead of selling it for nothing.
TEST_F(OrderPanels, EveryMissingIngredientGetsASlotAndAnUnpricedOneRefusesThePurchase) {
  // 100 crystals are far more than the 14 of the first list, and nothing is bought from it, so the
  // refusal further down cannot come from a lack of crystals.
  User().UpdateCrystal(100 - User().GetUserCrystal());
  manager().OpenUI(ModuleEnum::UIBuyIngredientsLogic,
                   {std::any(std::string("RC_X")),
                    std::any(UIBuyIngredientsLogic::Missing{{"PR_A5", 1}, {"PR_B5", 1}, {"PR_C5", 4}, {"PR_D5", 1}}),
                    std::any(std::function<void()>([] {}))});
  auto* panel = Opened<UIBuyIngredientsLogic>(ModuleEnum::UIBuyIngredientsLogic);
  ASSERT_NE(panel, nullptr);
  Wait(0.1f);
  const std::vector<engine::GameObject*> slots = panel->Slots();
  // An assert rather than an expect, because the next lines index the fourth slot.
  ASSERT_EQ(slots.size(), 4u);
  EXPECT_EQ(slots[3]->name(), "IngredientItem4");
  EXPECT_TRUE(slots[3]->activeSelf());
  EXPECT_EQ(panel->totalPrice, 14);
  // The same module is opened again below with another list, so the first panel is closed and
  // given time to go.
  manager().CloseUI(ModuleEnum::UIBuyIngredientsLogic);
  Wait(1.0f);

  int callbacks = 0;
  // PR_A5 has a price and PR_E5 has none, which makes the list as a whole unpriced.
  manager().OpenUI(ModuleEnum::UIBuyIngredientsLogic,
                   {std::any(std::string("RC_Y")), std::any(UIBuyIngredientsLogic::Missing{{"PR_A5", 1}, {"PR_E5", 2}}),
                    std::any(std::function<void()>([&] { ++callbacks; }))});
  panel = Opened<UIBuyIngredientsLogic>(ModuleEnum::UIBuyIngredientsLogic);
  ASSERT_NE(panel, nullptr);
  Wait(0.6f);
  EXPECT_FALSE(panel->priced);
  fx.run.Tap(panel->m_BuyBtn->gameObject());
  Wait(1.0f);
  EXPECT_EQ(callbacks, 0);
  EXPECT_EQ(User().GetUserCrystal(), 100);
  // The priced ingredient is not delivered either: the list is bought whole or not at all.
  EXPECT_EQ(User().GetOrderPricesCount("PR_A5"), 0);
}

// ---- max level tip ------------------------------------------------------------------------------------------------

TEST_F(OrderPanels, EveryButtonOfTheMaxLevelTipClosesIt) {
  // The panel's own OnClick answers only to FindBtn, so the other two names check closing that
  // happens outside it. Each round opens a new tip, since the press before closed the last one.
  for (const char* button : {"FindBtn", "CloseBtn", "Mask"}) {
    SCOPED_TRACE(button);
    manager().OpenUI(ModuleEnum::UIMaxLevelTipLogic);
    auto* tip = Opened<UIMaxLevelTipLogic>(ModuleEnum::UIMaxLevelTipLogic);
    ASSERT_NE(tip, nullptr);
    Wait(0.6f);
    // Any name other than the first two falls through to the mask.
    engine::Button* b = std::string(button) == "FindBtn" ? tip->m_FindBtn.get()
                        : std::string(button) == "CloseBtn" ? tip->m_CloseBtn.get()
                                                             : tip->m_Mask.get();
    fx.run.Tap(b->gameObject());
    Wait(1.0f);
    EXPECT_EQ(Opened<UIMaxLevelTipLogic>(ModuleEnum::UIMaxLevelTipLogic), nullptr);
  }
}

}  // namespace
