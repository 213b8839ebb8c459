// The diamond card panels headless on their shipped templates, opened through the panel manager and pressed like a
// player: the card panel's two areas, prices and reminder; the reward content's day by layout, days left and
// renewal box; a claim paying once in one flush with its mark.
#include "game/shop/cards/CardPanels.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

#include "engine/localization/LocalizationManager.h"
#include "game/board/DataMap.h"
#include "game/economy/DataUser.h"
#include "game/economy/EconomyPorts.h"
#include "game/economy/testing/EconomyRun.h"
#include "game/foundation/GameClock.h"
#include "game/foundation/Utils.h"
#include "game/panels/testing/PanelRun.h"
#include "game/pieceviews/testing/TestDataFolder.h"
#include "game/ports/Port.h"
#include "game/ports/Shop.h"
#include "game/shop/DataOffer.h"
#include "game/shop/DataOrder.h"
#include "game/shop/DataCards.h"
#include "game/shop/OfferManager.h"
#include "game/shop/CardManager.h"

namespace {

using ::testing::ElementsAre;
using Item = DataSpecialOfferSaveObject;
// Noon, so a minute later is still the same day, and steps of kDay land at noon of the following
// days, clear of midnight.
constexpr int kMonday = 1773057600;  // 2026-03-09 12:00:00 UTC
constexpr int kDay = 86400;

// Shop answers other than the price texts stay the absent ones. Tests can fill prices after the
// port is installed, since StorePrices reads the map at each call.
struct StoreTexts final : Shop::Absent {
  engine::OrderedMap<std::string, std::string> prices;
  engine::OrderedMap<std::string, std::string> StorePrices() override { return prices; }
};

class CardPanels : public ::testing::Test {
 protected:
  // Sets the stage for each test: the test clock and the table loader first, then the saved data,
  // the offer tables, the shop port and the panels. The card's item has to exist before Bought or
  // Saved runs, as both read through the pointer GetItem returns.
  CardPanels() {
    GameClock::SetSource(clock);
    engine::LocalizationManager::SetTableLoader(
        [](std::string_view name) { return economy_testing::ContentTable(name); });
    economy::InstallPorts();
    DataUser::Instance()->Init();
    DataOrder::Instance()->Init();
    DataOffer::Instance()->Init();
    DataShip::Instance()->Init();
    DataSpecialOffer::Instance()->Init();
    OfferManager::Instance()->Init([](std::string_view name) { return economy_testing::ContentTable(name); }, "");
    SpecialOfferManager::Instance()->Init([](std::string_view name) { return economy_testing::ContentTable(name); });
    auto shop = std::make_unique<StoreTexts>();
    // Taken before the move, which leaves shop null; the port then owns the object and store only
    // points at it.
    store = shop.get();
    ports::Install<Shop>(std::move(shop));
    card_panels::RegisterPanels();
    run.manager->Init();
    card = *SpecialOfferManager::Instance()->GetRow(SpecialOfferManager::kInvestCard);
    DataSpecialOffer::Instance()->SetNewItem(card);
  }
  // A purchase of a variant at a time, as the booking leaves it.
  void Bought(const std::string& variant, int at) {
    Item item = *DataSpecialOffer::Instance()->GetItem(card.Uid);
    item.buyId.push_back(variant);
    item.buyTime.push_back(at);
    // TodayOf indexes buyId by buyTimes, so the count is taken from the list and not kept
    // separately. todayRewardStatus stays as it was.
    item.buyTimes = static_cast<int>(item.buyId.size());
    item.status = Item::kBought;
    DataSpecialOffer::Instance()->SetItem(item);
  }
  Item& Saved() { return *DataSpecialOffer::Instance()->GetItem(card.Uid); }
  template <class P>
  P* Opened(ModuleEnum module) {
    run.app.Step();
    run.app.RunFor(0.6);
    return dynamic_cast<P*>(run.manager->GetOpenedUI(module));
  }
  UIDiamondCardRewardContentLogic* OpenWelfare() {
    run.manager->OpenUI(ModuleEnum::UIPurchaseWelfareEntranceLogic, {card});
    auto* welfare = Opened<UIPurchaseWelfareEntranceLogic>(ModuleEnum::UIPurchaseWelfareEntranceLogic);
    return welfare ? welfare->content.get() : nullptr;
  }
  void Tap(engine::Component* control) {
    ASSERT_NE(control, nullptr);
    run.Tap(control->gameObject());
    run.app.Step();
    run.app.RunFor(0.8);
  }
  static std::string TextAt(engine::Component* root, std::string_view path) {
    engine::Transform* t = root ? root->transform()->Find(path) : nullptr;
    engine::Text* text = t ? t->gameObject()->GetComponent<engine::Text>() : nullptr;
    return text ? text->text() : "<none>";
  }
  // Looks at the parents as well, so a control inside a switched-off layout counts as hidden.
  static bool Shown(engine::Component* c) { return c && c->gameObject()->activeInHierarchy(); }

  // Members are built from top to bottom and destroyed in reverse, so the data folder is there
  // before run starts and until it has ended.
  TestDataFolder folder;
  // Takes milliseconds, while SetUnixSeconds takes seconds; the widening to 64 bits comes first
  // because 1773057600 * 1000 does not fit into a 32-bit int.
  std::shared_ptr<ManualGameClock> clock = std::make_shared<ManualGameClock>(int64_t{kMonday} * 1000);
  PanelRun run;
  StoreTexts* store = nullptr;
  SpecialOfferObject card;
};

// Asks TodayOf directly with items made by hand, so no panel is opened and the fixture's clock
// plays no part.
TEST_F(CardPanels, TheRewardContentShowsTodaysListByItsLayout) {
  const OfferObject* small = OfferManager::Instance()->GetOfferObject("DiamondCard1");
  const OfferObject* big = OfferManager::Instance()->GetOfferObject("DiamondCard2");
  ASSERT_TRUE(small && big);
  Item first;
  first.buyId = {"DiamondCard1"}, first.buyTime = {kMonday}, first.buyTimes = 1, first.status = Item::kBought;
  Item renewed = first;
  // Bought again on day 7 of the first card. A minute later raw is 1 and d is 0, so the old list
  // of day 7 is expected with 1 + 7 - 1 = 7 days left; a day after the renewal raw is 2, d is 1
  // and 6 days are left.
  renewed.buyId.push_back("DiamondCard2"), renewed.buyTime.push_back(kMonday + 6 * kDay), renewed.buyTimes = 2;
  struct Case {
    const char* name;
    const Item& item;
    int64_t now;
    int layout;
    std::vector<CurrencyObject> day, bonus;
    int daysLeft;
    bool renewal;
  } cases[] = {
      {"day 1: two entries", first, kMonday + 60, 2, small->CycleRewardsDef[0], {}, 6, false},
      {"day 2: one entry", first, kMonday + kDay, 1, small->CycleRewardsDef[1], {}, 5, false},
      {"day 7: the list and the bonus", first, kMonday + 6 * kDay, 4, small->CycleRewardsDef[6], small->EndRewardsDef,
       0, true},
      {"the renewal's day: still the old day 7", renewed, kMonday + 6 * kDay + 60, 4, small->CycleRewardsDef[6],
       small->EndRewardsDef, 7, false},
      {"the day after: day 1 of the new one, three entries", renewed, kMonday + 7 * kDay, 3, big->CycleRewardsDef[0],
       {}, 6, false},
      {"past the last day", first, kMonday + 7 * kDay, 0, {}, {}, 0, false},
  };
  for (const Case& c : cases) {
    const auto today = UIDiamondCardRewardContentLogic::TodayOf(c.item, c.now);
    EXPECT_EQ(today.layout, c.layout) << c.name;
    EXPECT_EQ(engine::json::ToText(today.day), engine::json::ToText(c.day)) << c.name;
    EXPECT_EQ(engine::json::ToText(today.bonus), engine::json::ToText(c.bonus)) << c.name;
    EXPECT_EQ(today.daysLeft, c.daysLeft) << c.name;
    EXPECT_EQ(today.renewal, c.renewal) << c.name;
  }
}

TEST_F(CardPanels, TheCardPanelShowsBothVariantsWithPricesAndKeepsTheReminder) {
  // Only the small variant's product gets a text, so the other button has to fall back to the
  // table price.
  store->prices["veloria_merge_pack_diamond_card_0001"] = "€3,99";
  run.manager->OpenUI(ModuleEnum::UIPurchaseDiamondCardLogic, {card, std::string("auto")});
  auto* p = Opened<UIPurchaseDiamondCardLogic>(ModuleEnum::UIPurchaseDiamondCardLogic);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(TextAt(p->m_SmallButton.get(), "Text"), "€3,99") << "the store's text as it stands";
  EXPECT_EQ(TextAt(p->m_BigButton.get(), "Text"), "$3.99") << "no text for this product: the table price";
  EXPECT_EQ(TextAt(p->m_Card1.get(), "SaleOff/Num"), "300%");
  // The small area: what it gives now, the first day, the bonus, each list with its heading.
  std::vector<std::string> headings;
  engine::Transform* content = p->m_Card1->transform()->Find("InnerBox/Scroll View/Viewport/Content");
  ASSERT_NE(content, nullptr);
  int rows = 0, lines = 0;
  for (int i = 0; i < content->childCount(); ++i) {
    engine::GameObject* child = content->GetChild(i)->gameObject();
    // The hidden templates carry the same names as their copies and would be counted too.
    if (!child->activeSelf()) continue;
    if (child->name() == "Intro") headings.push_back(TextAt(child->transform(), "Text"));
    rows += child->name() == "RewardItem";
    lines += child->name() == "Line";
  }
  EXPECT_THAT(headings, ElementsAre("Get it now:", "Daily get:", "End get:"));
  // One row per section, as none of the three lists has more than three entries; the two lines
  // stand before the second and third section.
  EXPECT_EQ(rows, 3);
  EXPECT_EQ(lines, 2);

  std::vector<std::string> tips;
  // The listener holds a reference to the local tips, so it is removed again before the test ends.
  const PubSub::Token token =
      GameEvent::UPDATE_SPECIAL_ICON_TIPS.AddListener([&](const std::string& uid) { tips.push_back(uid); });
  // SetIsOn notifies, unlike the call in OnCreate, so it goes through OnToggleChanged like a
  // player's tick.
  p->m_Reminder->SetIsOn(true);
  GameEvent::UPDATE_SPECIAL_ICON_TIPS.RemoveListener(token);
  EXPECT_TRUE(Saved().checkbox);
  EXPECT_THAT(tips, ElementsAre(card.Uid));
}

TEST_F(CardPanels, AClaimPaysTodayOnceAndShowsTheNextDayButton) {
  Bought("DiamondCard1", kMonday);
  const int crystals = DataUser::Instance()->GetDataUser().crystal;
  UIDiamondCardRewardContentLogic* content = OpenWelfare();
  ASSERT_NE(content, nullptr);
  EXPECT_TRUE(Shown(content->m_BtnReward.get()));
  EXPECT_EQ(content->m_Number->text(), "6");
  EXPECT_TRUE(Shown(content->m_Content->transform()->Find("RewardItem2")->gameObject()->GetComponent<engine::RectTransform>()));
  EXPECT_FALSE(Shown(content->m_ContinueSubscribe.get()));
  // No time passes between the two presses: Claim has run through in the first, and antiShake
  // turns the second away at its first line.
  content->OnClick("BtnReward");
  content->OnClick("BtnReward");  // pressed twice quickly
  run.app.RunFor(1.0);
  EXPECT_EQ(DataUser::Instance()->GetDataUser().crystal, crystals + 20);
  EXPECT_EQ(Saved().todayRewardStatus, Item::kClaimed);
  EXPECT_FALSE(run.manager->IsExistAndOpenedUI(ModuleEnum::UIPurchaseWelfareEntranceLogic)) << "the claim closes it";

  // Reopened the same day: the grey next-day button, and a press there pays nothing.
  content = OpenWelfare();
  ASSERT_NE(content, nullptr);
  EXPECT_FALSE(Shown(content->m_BtnReward.get()));
  EXPECT_TRUE(Shown(content->m_BtnNextDay.get()));
  // Called directly although the button is hidden: the saved claimed mark has to refuse it, not
  // only the display.
  content->OnClick("BtnReward");
  EXPECT_EQ(DataUser::Instance()->GetDataUser().crystal, crystals + 20);
}

TEST_F(CardPanels, TheLastDaysBonusGoesWithItsListAndTheRenewalBoxStandsWhileTheCardIsOn) {
  Bought("DiamondCard2", kMonday);
  // Six days after the purchase is raw 7, the last of the seven lists, which brings layout 4 and
  // the renewal box.
  clock->SetUnixSeconds(kMonday + 6 * kDay);
  UIDiamondCardRewardContentLogic* content = OpenWelfare();
  ASSERT_NE(content, nullptr);
  EXPECT_TRUE(Shown(content->m_Content->transform()->Find("RewardItem4")->gameObject()->GetComponent<engine::RectTransform>()));
  EXPECT_TRUE(Shown(content->m_ContinueSubscribe.get()));
  const size_t ships = DataShip::Instance()->GetShipList().size();
  content->OnClick("BtnReward");
  run.app.RunFor(1.0);
  ASSERT_EQ(DataShip::Instance()->GetShipList().size(), ships + 1) << "the bonus's piece goes aboard a ship";
  // "CH1_A" is not a name CurrencyOf knows, so Claim collects it as a piece and puts it on the new
  // ship.
  EXPECT_EQ(DataShip::Instance()->GetShipList().back()->loots.at("CH1_A"), 1);

  // Switched off, the renewal box stays hidden.
  OfferManager::Instance()->OfferSwitchConfig(R"([{"OfferGroup": ["DiamondInvestCard"], "Activate": 0}])");
  // Still day 7, so today.renewal is true as before; the switch alone hides the box.
  content = OpenWelfare();
  ASSERT_NE(content, nullptr);
  EXPECT_FALSE(Shown(content->m_ContinueSubscribe.get()));
}

}  // namespace
