// Diamond cards: the day number, the availability rules, a card's week on the manual clock (its days, its end, a
// renewal), an unbought card's stay, the switches, the booking of a paid variant once per order, the daily reset,
// and damaged rows and records.
#include "game/shop/CardManager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/testing/LogCapture.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/economy/DataUser.h"
#include "game/economy/EconomyPorts.h"
#include "game/economy/LevelManager.h"
#include "game/economy/testing/EconomyRun.h"
#include "game/foundation/EventDefine.h"
#include "game/foundation/Utils.h"
#include "game/ports/Port.h"
#include "game/ports/Shop.h"
#include "game/shop/DataOffer.h"
#include "game/shop/DataOrder.h"
#include "game/shop/DataCards.h"
#include "game/shop/OfferManager.h"
#include "game/shop/ShopPorts.h"

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using Item = DataSpecialOfferSaveObject;

// Goes through the same local-time conversion as the code under test, so a midnight here is a
// midnight there in any time zone.
int64_t CardTime(int year, int month, int day, int hour, int minute = 0) {
  engine::DateTime d;
  d.year = year, d.month = month, d.day = day, d.hour = hour, d.minute = minute;
  return Utils::DateTimeToTimeStamp(d);
}
// Monday 2026-03-09, noon.
const int64_t kCardMonday = CardTime(2026, 3, 9, 12);
constexpr int64_t kCardDay = 86400;

// One text of all lines lets a single `HasSubstr` search the whole log.
std::string CardLog(const std::vector<std::string>& lines) {
  std::string all;
  for (const std::string& l : lines) all += l + "\n";
  return all;
}

// Two variants of seven days each, the small one with a last-day bonus.
const char* kCardOffers = R"([
  {"Uid": "Small", "Field": "main", "PurchaseKey": "veloria_merge_pack_diamond_card_0001",
   "Price": {"Currency": "Cash", "Amount": 4}, "Conditions": [],
   "CycleRewardsDef": [[{"Currency": "Crystals", "Amount": 10}, {"Currency": "Energy", "Amount": 5}],
                       [{"Currency": "Crystals", "Amount": 10}], [{"Currency": "Crystals", "Amount": 10}],
                       [{"Currency": "Crystals", "Amount": 10}], [{"Currency": "Crystals", "Amount": 10}],
                       [{"Currency": "Crystals", "Amount": 10}], [{"Currency": "Crystals", "Amount": 30}]],
   "EndRewardsDef": [{"Currency": "Crystals", "Amount": 50}]},
  {"Uid": "Big", "Field": "main", "PurchaseKey": "veloria_merge_pack_diamond_card_0002",
   "Price": {"Currency": "Cash", "Amount": 4}, "Conditions": [],
   "CycleRewardsDef": [[{"Currency": "Crystals", "Amount": 20}], [{"Currency": "Crystals", "Amount": 20}],
                       [{"Currency": "Crystals", "Amount": 20}], [{"Currency": "Crystals", "Amount": 20}],
                       [{"Currency": "Crystals", "Amount": 20}], [{"Currency": "Crystals", "Amount": 20}],
                       [{"Currency": "Crystals", "Amount": 20}]]}
])";

// `conditions` and `children` are raw JSON. `[{}]` is a list with one empty map, which always
// holds, so such a card depends on its switch and its days alone.
std::string CardRow(const std::string& uid, const std::string& conditions, int stayDays = 2,
                 const std::string& children = R"(["Small", "Big"])") {
  return R"({"Uid": ")" + uid + R"(", "ChildGroup": )" + children + R"(, "Conditions": )" + conditions +
         R"(, "StayDays": )" + std::to_string(stayDays) + R"(, "OfferIcon": "offer_icon", "RewardIcon": "reward_icon"})";
}

// Installs the ports first, then the records, then the offers with their switches. The cards are
// loaded by each test, after the offers, because a card whose variants are not known would be left
// out.
class Cards : public ::testing::Test {
 public:
  void SetUp() override {
    economy::InstallPorts();
    shop::InstallPorts();
    DataUser::Instance()->Init();
    DataOrder::Instance()->Init();
    DataOffer::Instance()->Init();
    DataSpecialOffer::Instance()->Init();
    Switches(R"([{"OfferGroup": ["Card", "Other", "Small", "Big"], "Activate": 1}])");
    // Collects the uid of each booked card in order. The lambda captures the fixture, so the
    // listener has to be removed before the fixture goes away.
    listed = GameEvent::UPDATE_SPECIAL_PACKAGE_ITEM.AddListener([this](SpecialOfferObject* card) {
      booked.push_back(card ? card->Uid : "");
    });
  }
  void TearDown() override { GameEvent::UPDATE_SPECIAL_PACKAGE_ITEM.RemoveListener(listed); }
  // The reader answers the offer table's name with the two variants and any other name with the
  // given switches. Calling it again in the middle of a test changes the switches while the card
  // rows and their items stay.
  void Switches(const std::string& switches) {
    OfferManager::Instance()->Init(
        [switches](std::string_view name) { return name == OfferManager::kTableName ? std::string(kCardOffers) : switches; },
        "");
  }
  // The reader ignores the table name, since the card manager asks for one table only. `Init` also
  // registers the game-start listener, so `StartAt` has no effect on the cards before this has
  // run.
  static void LoadCards(const std::vector<std::string>& rows) {
    std::string t = "[";
    for (size_t i = 0; i < rows.size(); ++i) t += (i ? "," : "") + rows[i];
    t += "]";
    SpecialOfferManager::Instance()->Init([t](std::string_view) { return t; });
  }
  // Uids in list order, which after a start is the table's order.
  static std::vector<std::string> Active() {
    std::vector<std::string> out;
    for (const SpecialOfferObject* row : SpecialOfferManager::Instance()->activeOffer) out.push_back(row->Uid);
    return out;
  }
  // The clock is set first because the game-start pass reads the time while the broadcast runs.
  void StartAt(int64_t now) {
    run.SetNow(now);
    GameEvent::GAME_START.Broadcast();
  }
  // The order is created before its success is announced, since the broadcast carries the order id
  // and not the product.
  static void Pay(const std::string& orderId, const std::string& product) {
    DataOrder::Instance()->CreateOrder(orderId, product);
    GameEvent::PURCHASE_SUCCESS.Broadcast(orderId);
  }
  static Item& ItemOf(const std::string& uid) {
    Item* item = DataSpecialOffer::Instance()->GetItem(uid);
    EXPECT_TRUE(item) << uid;
    static Item none;
    return item ? *item : none;
  }

  economy_testing::EconomyRun run{kCardMonday};
  std::vector<std::string> booked;
  PubSub::Token listed{};
};

TEST(CardDays, TheDayNumberCountsLocalCalendarDaysFromATime) {
  // Every case counts from 23:00 on 10 March, one hour before this midnight. That puts two moments
  // two hours apart on days 1 and 2, and shows that the calendar decides rather than the hours
  // passed.
  const int64_t midnight = CardTime(2026, 3, 11, 0);
  struct Case {
    const char* name;
    int64_t pre, now;
    int day;
  } cases[] = {
      {"an hour either side of midnight", midnight - 3600, midnight + 3600, 2},
      {"later the same day", midnight - 3600, midnight - 60, 1},
      {"the same moment", midnight - 3600, midnight - 3600, 0},
      {"before it", midnight - 3600, midnight - 7200, 0},
      {"49 hours after the midnight", midnight - 3600, midnight + 49 * 3600, 4},
      {"at the midnight itself", midnight - 3600, midnight, 2},
  };
  for (const Case& c : cases) EXPECT_EQ(SpecialOfferManager::GetDelayTime(c.pre, c.now), c.day) << c.name;
}

TEST(CardConditions, AnyMapWhosePairsAllHoldMakesACardAvailable) {
  using Conditions = SpecialOfferManager::Conditions;
  auto map = [](std::vector<std::pair<std::string, std::string>> pairs) {
    engine::OrderedMap<std::string, std::string> m;
    for (auto& [k, v] : pairs) m[k] = v;
    return m;
  };
  // Holds with a level above 10 and fewer than 50 crystals, or from login day 4 on.
  const Conditions twoMaps = {map({{"Level", "10"}, {"Ruby", "50"}}), map({{"LoginDays", "3"}})};
  // Thursday noon. A first login on Monday noon makes this day 4, which is above 3; one on Tuesday
  // noon makes it day 3, which is not.
  const int64_t now = kCardMonday + 3 * kCardDay;
  // The base player fails both maps: level 1, 100 crystals, and a first login one minute ago,
  // which is day 1. Each case changes only the facts it is about.
  SpecialOfferManager::PlayerFacts base{.level = 1, .crystals = 100, .firstLoginTime = now - 60, .now = now};
  auto with = [&](auto change) {
    SpecialOfferManager::PlayerFacts p = base;
    change(p);
    return p;
  };
  struct Case {
    const char* name;
    Conditions conditions;
    SpecialOfferManager::PlayerFacts player;
    bool holds;
  } cases[] = {
      {"level 11 with 49 crystals", twoMaps, with([](auto& p) { p.level = 11, p.crystals = 49; }), true},
      {"login day 4", twoMaps, with([&](auto& p) { p.firstLoginTime = kCardMonday; }), true},
      {"level 10, 49 crystals, login day 3", twoMaps,
       with([&](auto& p) { p.level = 10, p.crystals = 49, p.firstLoginTime = kCardMonday + kCardDay; }), false},
      {"level 11 with 50 crystals", twoMaps, with([](auto& p) { p.level = 11, p.crystals = 50; }), false},
      {"login hours above 2", {map({{"LoginHours", "2"}})}, with([](auto& p) { p.loginSeconds = 7201; }), true},
      {"login hours at 2", {map({{"LoginHours", "2"}})}, with([](auto& p) { p.loginSeconds = 7200; }), false},
      {"0,0 before any purchase", {map({{"PurchaseTimes", "0,0"}})}, base, true},
      {"0,0 after one", {map({{"PurchaseTimes", "0,0"}})}, with([](auto& p) { p.deliveredPurchases = 1; }), false},
      {"1,4 with two", {map({{"PurchaseTimes", "1,4"}})}, with([](auto& p) { p.deliveredPurchases = 2; }), true},
      {"1,4 with three", {map({{"PurchaseTimes", "1,4"}})}, with([](auto& p) { p.deliveredPurchases = 3; }), true},
      {"1,4 with one", {map({{"PurchaseTimes", "1,4"}})}, with([](auto& p) { p.deliveredPurchases = 1; }), false},
      {"1,4 with four", {map({{"PurchaseTimes", "1,4"}})}, with([](auto& p) { p.deliveredPurchases = 4; }), false},
      {"purchase times of one part", {map({{"PurchaseTimes", "0"}})}, base, false},
      {"an unknown key", {map({{"Stars", "1"}})}, with([](auto& p) { p.level = 50; }), false},
      {"a value that is no whole number", {map({{"Level", "5.5"}})}, with([](auto& p) { p.level = 50; }), false},
      {"an empty list", {}, with([](auto& p) { p.level = 50; }), false},
      {"a map without pairs", {map({})}, base, true},
  };
  // The check is static and takes all its facts as arguments, so no manager, record or clock is
  // set up.
  for (const Case& c : cases)
    EXPECT_EQ(SpecialOfferManager::ConditionsHold(c.conditions, c.player), c.holds) << c.name;
}

TEST_F(Cards, ASevenDayCardRunsMondayToSundayAndEndsAtTheNextMondaysStart) {
  LoadCards({CardRow("Card", R"([{}])")});
  StartAt(kCardMonday);
  ASSERT_THAT(Active(), ElementsAre("Card"));
  // Paid at noon on Monday, so Tuesday's 00:00 starts day 2.
  Pay("r1", "veloria_merge_pack_diamond_card_0001");
  EXPECT_EQ(ItemOf("Card").status, Item::kBought);
  EXPECT_EQ(ItemOf("Card").todayRewardStatus, Item::kClaimable) << "day 1 claimable on the purchase day";
  for (int day = 1; day <= 7; ++day) {
    // Each start is at 9:00. Tuesday's is only 21 hours after the purchase and still day 2. Day 1
    // puts the clock before the purchase, so that round only runs the start and checks nothing.
    StartAt(kCardMonday + (day - 1) * kCardDay - 3 * 3600);  // mornings, the first one before the purchase's hour
    if (day == 1) continue;
    EXPECT_THAT(Active(), ElementsAre("Card")) << "day " << day;
    EXPECT_EQ(SpecialOfferManager::CurrentDay(ItemOf("Card"), run.Now()), day);
  }
  // One minute into the eighth day: six full days after Tuesday's midnight make 2 + 6 = 8, more
  // than the seven day lists.
  StartAt(CardTime(2026, 3, 16, 0, 1));
  EXPECT_TRUE(Active().empty()) << "over at the next Monday";
  EXPECT_EQ(ItemOf("Card").notificationStatus, Item::kEnded);
  // The card's conditions still hold, so only the ended mark in its item keeps it away.
  StartAt(CardTime(2026, 3, 17, 12));
  EXPECT_TRUE(Active().empty()) << "an ended card never comes back";
}

TEST_F(Cards, ARenewalOnTheLastDayCountsThatDayAsTheLastAndTheNextAsDayOne) {
  LoadCards({CardRow("Card", R"([{}])")});
  StartAt(kCardMonday);
  Pay("r1", "veloria_merge_pack_diamond_card_0001");
  // Still running, since day 7 does not exceed the seven lists, so the second payment is a renewal
  // of a listed card.
  StartAt(kCardMonday + 6 * kCardDay);  // Sunday, day 7
  Pay("r2", "veloria_merge_pack_diamond_card_0002");
  const Item& item = ItemOf("Card");
  EXPECT_EQ(item.buyTimes, 2);
  EXPECT_THAT(item.buyId, ElementsAre("Small", "Big"));
  EXPECT_EQ(SpecialOfferManager::CurrentDay(item, run.Now()), 0) << "the renewal's day is the old purchase's day 7";
  // The renewal's second calendar day, less one for the earlier purchase, gives 1.
  StartAt(kCardMonday + 7 * kCardDay);
  EXPECT_THAT(Active(), ElementsAre("Card"));
  EXPECT_EQ(SpecialOfferManager::CurrentDay(ItemOf("Card"), run.Now()), 1);
  // Sunday a week after the renewal: calendar day 8 less one is 7, the last day list of "Big".
  StartAt(kCardMonday + 13 * kCardDay);
  EXPECT_EQ(SpecialOfferManager::CurrentDay(ItemOf("Card"), run.Now()), 7);
  EXPECT_THAT(Active(), ElementsAre("Card"));
  // One day later the count is 9 - 1 = 8, past the seven lists, so the card ends.
  StartAt(kCardMonday + 14 * kCardDay);
  EXPECT_TRUE(Active().empty());
}

TEST_F(Cards, AnUnboughtCardStaysItsDaysAfterItsConditionsStopHolding) {
  LoadCards({CardRow("Card", R"([{"Ruby": "50"}])", 2)});
  // 10 crystals are below the 50 of the condition, so the card is offered; the 100 set after the
  // first start make it fail from then on.
  DataUser::Instance()->GetDataUser().crystal = 10;
  StartAt(kCardMonday);
  ASSERT_THAT(Active(), ElementsAre("Card"));
  DataUser::Instance()->GetDataUser().crystal = 100;
  StartAt(kCardMonday + kCardDay);  // day 2 of its first showing
  EXPECT_THAT(Active(), ElementsAre("Card"));
  // Day 3 exceeds the stay of 2, and with the condition failing the card ends. On day 2 the same
  // failing condition was not enough.
  StartAt(kCardMonday + 2 * kCardDay);  // day 3
  EXPECT_TRUE(Active().empty());
  EXPECT_EQ(ItemOf("Card").notificationStatus, Item::kEnded);
}

TEST_F(Cards, ASwitchedOffCardIsNeverOfferedButABoughtOneStays) {
  LoadCards({CardRow("Off", R"([{}])"), CardRow("Card", R"([{}])")});
  StartAt(kCardMonday);
  EXPECT_THAT(Active(), ElementsAre("Card")) << "\"Off\" is in no switch group";
  EXPECT_FALSE(DataSpecialOffer::Instance()->GetItem("Off"));
  Pay("r1", "veloria_merge_pack_diamond_card_0001");
  // Switches off the card and both variants. The offers are read anew with their day lists, which
  // is all a bought card needs to go on running.
  Switches(R"([{"OfferGroup": ["Card", "Small", "Big"], "Activate": 0}])");
  StartAt(kCardMonday + kCardDay);
  EXPECT_THAT(Active(), ElementsAre("Card"));
}

TEST_F(Cards, APaidVariantIsBookedOncePerOrderAndFailuresBookNothing) {
  LoadCards({CardRow("Card", R"([{}])")});
  StartAt(kCardMonday);
  // These events carry the product and not an order id; neither may touch the card's item.
  for (const char* event : {"purchase_fail", "purchase_usercancelled"})
    PubSub::Broadcast(event, std::string("veloria_merge_pack_diamond_card_0001"));
  EXPECT_EQ(ItemOf("Card").buyTimes, 0);
  Pay("r1", "veloria_merge_pack_diamond_card_0001");
  // The item already lists "r1", so the repeat adds no purchase and sends no second update;
  // `booked` keeps its single entry.
  GameEvent::PURCHASE_SUCCESS.Broadcast(std::string("r1"));  // reported again before its popup closed
  StartAt(kCardMonday + 60);                                      // and announced again at the next start
  EXPECT_EQ(ItemOf("Card").buyTimes, 1);
  EXPECT_THAT(booked, ElementsAre("Card"));
  // A new order id is a new purchase, even while the first one is still running.
  Pay("r2", "veloria_merge_pack_diamond_card_0002");
  EXPECT_EQ(ItemOf("Card").buyTimes, 2);
  EXPECT_THAT(ItemOf("Card").buyId, ElementsAre("Small", "Big"));
  EXPECT_THAT(ItemOf("Card").orderIds, ElementsAre("r1", "r2"));
  // The same state read through the shop port, the way other modules get it.
  const std::optional<Shop::SpecialOfferState> state = ports::Use<Shop>().SpecialOfferItem("Card");
  ASSERT_TRUE(state);
  EXPECT_EQ(state->status, Item::kBought);
}

TEST_F(Cards, TheDailyResetMakesTheNextDayClaimableAndClearsTheTicks) {
  // Both cards sell the same two variants. The payment for "Small" goes to "Card" because it comes
  // first in the running list, so "Other" stays unbought and can carry the tick.
  LoadCards({CardRow("Card", R"([{}])"), CardRow("Other", R"([{}])", 2, R"(["Big", "Small"])")});
  StartAt(kCardMonday);
  Pay("r1", "veloria_merge_pack_diamond_card_0001");
  Item card = ItemOf("Card");
  // Marks day 1 as claimed, so a claimable state after the reset can only come from the reset.
  card.todayRewardStatus = Item::kClaimed;
  DataSpecialOffer::Instance()->SetItem(card);
  DataSpecialOffer::Instance()->SetItemCheckboxStatus("Other", true);
  std::vector<std::string> tips;
  const PubSub::Token token =
      GameEvent::UPDATE_SPECIAL_ICON_TIPS.AddListener([&](const std::string& uid) { tips.push_back(uid); });
  // Only the clock moves; no game start is broadcast, so the changes below come from the daily
  // reset alone.
  run.SetNow(kCardMonday + kCardDay);
  ports::Use<Shop>().OnNewDay();
  // Removed before the second reset further down, so `tips` holds the first reset's updates only;
  // the lambda also refers to a local of this test.
  GameEvent::UPDATE_SPECIAL_ICON_TIPS.RemoveListener(token);
  EXPECT_EQ(ItemOf("Card").todayRewardStatus, Item::kClaimable);
  EXPECT_FALSE(ItemOf("Other").checkbox);
  EXPECT_THAT(tips, ElementsAre("Card", "Other"));
  // Past its last day the reset leaves the claim alone.
  card = ItemOf("Card");
  card.todayRewardStatus = Item::kClaimed;
  DataSpecialOffer::Instance()->SetItem(card);
  // Day 8 of a card with seven day lists, again without a game start, so the item has not been
  // marked as ended.
  run.SetNow(kCardMonday + 7 * kCardDay);
  ports::Use<Shop>().OnNewDay();
  EXPECT_EQ(ItemOf("Card").todayRewardStatus, Item::kClaimed);
}

TEST_F(Cards, DamagedRowsAndRecordsAreLoggedAndReadSafely) {
  {
    engine::testing::LogCapture log;
    // One row has a single variant, one names an offer that does not exist, and one has a fraction
    // as its level. The first two are dropped at the load; the third is kept but can never be
    // offered.
    LoadCards({CardRow("One", R"([{}])", 2, R"(["Small"])"), CardRow("Unknown", R"([{}])", 2, R"(["Small", "Nobody"])"),
               CardRow("Fraction", R"([{"Level": "1.5"}])"), CardRow("Card", R"([{}])")});
    const std::string lines = CardLog(log.Lines());
    EXPECT_THAT(lines, HasSubstr("(One): a card sells exactly two offers"));
    EXPECT_THAT(lines, HasSubstr("(Unknown): a card sells exactly two offers"));
    EXPECT_THAT(lines, HasSubstr("(Fraction): condition \"Level\" has the value \"1.5\""));
    StartAt(kCardMonday);
    EXPECT_THAT(Active(), ElementsAre("Card")) << "the one-variant cards are left out, the fraction never holds";
    StartAt(kCardMonday + 60);
    // Counts over the load and both starts, so a message repeated by the start pass would show up
    // here.
    size_t mentions = 0;
    for (const std::string& l : log.Lines()) mentions += l.find("1.5") != std::string::npos;
    EXPECT_EQ(mentions, 1u) << "logged once, at the load";
  }
  {
    engine::testing::LogCapture log;
    // The three counts disagree: 3 purchases claimed, two ids, one time. Only the first purchase
    // has both an id and a time, so the record is cut down to that one.
    engine::PlayerPrefs::SetString(DataSpecialOffer::SaveName,
                                   R"({"specialOfferList": [{"uid": "Card", "status": 2, "buyTimes": 3,
                                       "buyId": ["Small", "Big"], "buyTime": [1773057600]}]})");
    DataSpecialOffer::Instance()->Init();
    const Item& item = ItemOf("Card");
    EXPECT_EQ(item.buyTimes, 1);
    EXPECT_THAT(item.buyId, ElementsAre("Small"));
    EXPECT_THAT(CardLog(log.Lines()), HasSubstr("card Card counts 3 purchases"));
  }
  {
    engine::testing::LogCapture log;
    // The JSON breaks off in the middle of an item, so nothing of it can be read; the log has to
    // name the record.
    engine::PlayerPrefs::SetString(DataSpecialOffer::SaveName, R"({"specialOfferList": [{"uid": )");
    DataSpecialOffer::Instance()->Init();
    EXPECT_THAT(CardLog(log.Lines()), HasSubstr(DataSpecialOffer::SaveName));
    EXPECT_FALSE(engine::PlayerPrefs::GetString(std::string(DataSpecialOffer::SaveName) + ".corrupt").empty())
        << "the damaged text is kept aside";
  }
}

}  // namespace
