// The crediting entry against recording ports: what is credited, in which form, what is flown and what the gain
// analytics say.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/App.h"
#include "game/ports/Analytics.h"
#include "game/ports/Board.h"
#include "game/ports/PlayerRecord.h"
#include "game/ports/Port.h"
#include "game/ports/Rewards.h"
#include "game/ports/Rush.h"
#include "game/ports/Season.h"
#include "game/startup/GameManager.h"

namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;
using Currency = Define::Currency;
using ChangeType = Define::CurrencyChangeType;
using Json = nlohmann::ordered_json;

// Records what the crediting entry asks of its ports and compares it with expected text. SetUp
// installs small recording ports that hold a reference to the fixture, so what GameManager's
// static functions do ends up in the fixture's lists. The wallet and the currency flights write
// into one shared log, which lets a test check their order against each other, while token
// credits, produce icons and analytics events have lists of their own. Token landings are kept as
// callbacks that a test runs itself. GoogleTest builds a new fixture for each test, so the lists
// and switches start from their defaults.
class GameManagerRewardsTest : public ::testing::Test {
 protected:
  // The wallet, the flights, the board and the token records, noting what they are asked into the fixture.
  struct Wallet final : PlayerRecord::Absent {
    explicit Wallet(GameManagerRewardsTest& t) : t(t) {}
    // The currency is logged by its enum number and the suffix tells the two forms apart: 50 coins
    // credited silently read "credit 1 50 silent", and with the announcement "credit 1 50".
    void Credit(Currency c, int amount, bool silent) override {
      t.log.push_back("credit " + std::to_string(int(c)) + " " + std::to_string(amount) + (silent ? " silent" : ""));
    }
    // A fixed figure per currency that credits do not move, so an expected value also names the
    // currency that was asked for: coins show 101, crystals 106.
    int Figure(Currency c) override { return 100 + int(c); }
    bool CanLevelUp() override { return t.canLevelUp; }
    int UserLevel() override { return 7; }
    GameManagerRewardsTest& t;
  };
  struct Flights final : Rewards::Absent {
    explicit Flights(GameManagerRewardsTest& t) : t(t) {}
    // The request is logged before the answer is given, so a refused flight still leaves its "fly"
    // entry. The start's x is cut to an int, and y and z are not logged.
    bool PushFlight(Currency c, int amount, engine::Vector3 start, bool ui, int shown) override {
      t.log.push_back("fly " + std::to_string(int(c)) + " " + std::to_string(amount) + " from " +
                      std::to_string(int(start.x)) + (ui ? " ui" : "") + " shown " + std::to_string(shown));
      return t.acceptFlights;
    }
    // The landing is stored instead of run, which lets a test look at the credits before and after
    // it. The index must equal the number of landings already held, so icons count from 0 and a
    // test must empty the list before it plays another award.
    void FlyToken(TokenKind kind, engine::Vector3, std::function<void()> onLand, int index) override {
      t.tokenKinds.push_back(kind);
      EXPECT_EQ(index, int(t.landings.size()));
      t.landings.push_back(std::move(onLand));
    }
    void FlyPlant(engine::Vector3 start, const std::string& obid, int index) override {
      t.flights.push_back(obid + " " + std::to_string(int(start.y)) + " #" + std::to_string(index));
    }
    // Shifts x and y by one and sets z to 5, so a mapped point differs from its input on each axis
    // the test looks at.
    std::optional<engine::Vector3> ScreenToUi(engine::Vector3 p) override { return engine::Vector3{p.x - 1, p.y - 1, 5}; }
    GameManagerRewardsTest& t;
  };
  struct Areas final : Board::Absent {
    // Shows up as "user_island" 3 in the gain events that carry the player's progress, next to
    // "user_level" 7 from the wallet.
    int ClearedAreaCount() override { return 3; }
  };
  struct Rushes final : Rush::Absent {
    explicit Rushes(GameManagerRewardsTest& t) : t(t) {}
    void CreditRushToken(int share) override { t.credits.push_back("rush " + std::to_string(share)); }
    void CreditEventRushToken(int share) override { t.credits.push_back("event " + std::to_string(share)); }
    GameManagerRewardsTest& t;
  };
  struct Seasons final : Season::Absent {
    explicit Seasons(GameManagerRewardsTest& t) : t(t) {}
    void CreditSeasonToken(int share) override { t.credits.push_back("season " + std::to_string(share)); }
    GameManagerRewardsTest& t;
  };

  void SetUp() override {
    struct Events final : Analytics::Absent {
      explicit Events(GameManagerRewardsTest* t) : t(t) {}
      void Send(Channel channel, std::string_view name, const Json& props) override {
        // Events on other channels are dropped, so the counts the tests check are those of this
        // one channel.
        if (channel == Channel::Analytics) t->events.push_back({std::string(name), props});
      }
      GameManagerRewardsTest* t;
    };
    ports::Install<Analytics>(std::make_unique<Events>(this));
    ports::Install<PlayerRecord>(std::make_unique<Wallet>(*this));
    ports::Install<Rewards>(std::make_unique<Flights>(*this));
    ports::Install<Board>(std::make_unique<Areas>());
    ports::Install<Rush>(std::make_unique<Rushes>(*this));
    ports::Install<Season>(std::make_unique<Seasons>(*this));
  }
  // No reward flights in the game.
  static void WithoutFlights() { ports::Install<Rewards>(std::make_unique<Rewards::Absent>()); }

  struct Event {
    std::string name;
    Json props;
  };
  // Built with the fixture's other members, so it exists before SetUp installs the ports and lasts
  // until the test is over.
  engine::App app;
  // The ports read these two switches at each call, so a test can set them after SetUp and still
  // steer the next reward.
  bool canLevelUp = true;
  bool acceptFlights = true;
  std::vector<std::string> log;
  std::vector<Event> events;
  std::vector<Rewards::TokenKind> tokenKinds;
  std::vector<std::function<void()>> landings;
  std::vector<std::string> credits;
  std::vector<std::string> flights;
};

// The expected log fixes the order: the flight is asked for first, then the credit follows.
// Experience flown with its last argument true still arrives without the "ui" mark.
TEST_F(GameManagerRewardsTest, AFlightIsQueuedWithTheFigureBeforeThenTheRewardIsCreditedSilently) {
  GameManager::PlayCurrencyAnimate(Currency::COIN, 50, {12, 0, 0}, ChangeType::ORDER);
  GameManager::PlayCurrencyAnimateWithUI(Currency::CRYSTAL, 3, {5, 0, 0}, ChangeType::SHOP);
  GameManager::PlayExpAnimate({0, 0, 0}, 20, true);
  EXPECT_THAT(log, ElementsAre("fly 1 50 from 12 shown 101", "credit 1 50 silent", "fly 6 3 from 5 ui shown 106",
                               "credit 6 3 silent", "fly 2 20 from 0 shown 102", "credit 2 20 silent"));
}

// A request no flight can take would leave the shown figure behind: it is credited with its announcement.
TEST_F(GameManagerRewardsTest, ARequestNoFlightCanTakeIsCreditedWithItsAnnouncement) {
  // Amounts of 0 and -5 reach the wallet unchanged, and neither leaves a "fly" entry.
  GameManager::PlayCurrencyAnimate(Currency::COIN, 0, {}, ChangeType::SHOP);
  GameManager::PlayCurrencyAnimate(Currency::MANA, -5, {}, ChangeType::SHOP);
  GameManager::PlayCurrencyAnimate(Currency::TOKEN, 5, {}, ChangeType::SHOP);
  // A number cast to the enum takes the same path as a currency that has no flight, and its value
  // is handed on as it is.
  GameManager::PlayCurrencyAnimate(static_cast<Currency>(42), 5, {}, ChangeType::SHOP);
  EXPECT_THAT(log, ElementsAre("credit 1 0", "credit 3 -5", "credit 9 5", "credit 42 5"));

  log.clear();
  WithoutFlights();
  GameManager::PlayCurrencyAnimateWithUI(Currency::ENERGY, 5, {}, ChangeType::SHOP);
  EXPECT_THAT(log, ElementsAre("credit 4 5"));
}

TEST_F(GameManagerRewardsTest, AFlightTheFlightsRefuseIsCreditedWithItsAnnouncement) {
  // The credit can pick its form only once the flight has answered: after a refusal the log holds
  // the same "fly" entry as usual, but the credit lacks "silent".
  acceptFlights = false;
  GameManager::PlayCurrencyAnimate(Currency::COIN, 50, {12, 0, 0}, ChangeType::ORDER);
  EXPECT_THAT(log, ElementsAre("fly 1 50 from 12 shown 101", "credit 1 50"));
}

TEST_F(GameManagerRewardsTest, ExperienceAtTheLevelCapIsNeitherCreditedNorFlown) {
  canLevelUp = false;
  GameManager::PlayExpAnimate({}, 20);
  GameManager::PlayCurrencyAnimate(Currency::EXP, 20, {}, ChangeType::LEVELUP);
  // Coins show that the cap holds back experience alone: with the same change type they are still
  // flown and credited.
  GameManager::PlayCurrencyAnimate(Currency::COIN, 1, {}, ChangeType::LEVELUP);
  EXPECT_THAT(log, ElementsAre("fly 1 1 from 0 shown 101", "credit 1 1 silent"));
}

TEST_F(GameManagerRewardsTest, TheWordFormAnnouncesAndSkipsEventEnergyTheCurrencyFormIsSilent) {
  GameManager::RewardCurrency("Energy", 5);
  GameManager::RewardCurrency("EventEnergy", 5);
  // An unknown word is not dropped: it is credited as currency 0, with the announcement.
  // "EventEnergy" is the word that leaves no entry.
  GameManager::RewardCurrency("NoSuchWord", 5);
  GameManager::RewardCurrency(Currency::ENERGY, 5);
  GameManager::RewardCurrency(Currency::EVENTENERGY, 5);
  EXPECT_THAT(log, ElementsAre("credit 4 5", "credit 0 5", "credit 4 5 silent", "credit 5 5 silent"));
}

struct GainCase {
  Currency currency;
  bool withUI;
  ChangeType type;
  const char* event;  // empty: none is sent
  // The expected properties as JSON text, parsed only for rows that name an event.
  const char* props;
};

TEST_F(GameManagerRewardsTest, GainAnalyticsFollowTheCurrencyTheFormAndTheChangeType) {
  // The same change type can report in one form and stay quiet in the other: MAXCASTLE coins send
  // an event without UI and none with it, while OFFER energy does the reverse. The type's text can
  // differ too, as FACEBOOKLOGIN crystals read "unknown_type" without UI and "facebooklogin" with
  // it.
  const GainCase cases[] = {
      {Currency::COIN, false, ChangeType::ORDER, "", ""},
      {Currency::COIN, false, ChangeType::MAXCASTLE, "coin_get", R"({"change_type":"maxcastle","change_num":9})"},
      // Coins of no merge's making report an empty tally.
      {Currency::COIN, false, ChangeType::MERGE, "coin_get",
       R"({"change_type":"merge","change_num":9,"pieceNums":0,"pieceId":""})"},
      {Currency::COIN, true, ChangeType::MAXCASTLE, "", ""},
      {Currency::COIN, true, ChangeType::COLLECTION, "coin_get",
       R"({"change_type":"collection","change_num":9,"user_level":7,"user_island":3})"},
      {Currency::ENERGY, false, ChangeType::REWARDAD, "energy_get",
       R"({"change_type":"rewardAd","change_num":9,"user_level":7,"user_island":3})"},
      {Currency::ENERGY, true, ChangeType::OFFER, "energy_get", R"({"change_type":"offer","change_num":9})"},
      {Currency::ENERGY, false, ChangeType::OFFER, "", ""},
      {Currency::EVENTENERGY, false, ChangeType::SHOP, "eventenergy_get",
       R"({"change_type":"shop","change_num":9,"user_level":7,"user_island":3})"},
      {Currency::EVENTENERGY, true, ChangeType::TOKEN_LEVEL, "eventenergy_get",
       R"({"change_type":"token","change_num":9})"},
      {Currency::CRYSTAL, false, ChangeType::UNKNOW, "ruby_get",
       R"({"change_type":"unknown_type","change_num":9,"current_num":106})"},
      {Currency::CRYSTAL, false, ChangeType::FACEBOOKLOGIN, "ruby_get",
       R"({"change_type":"unknown_type","change_num":9,"current_num":106})"},
      {Currency::CRYSTAL, true, ChangeType::FACEBOOKLOGIN, "ruby_get",
       R"({"change_type":"facebooklogin","change_num":9,"current_num":106})"},
      {Currency::MANA, false, ChangeType::SHOP, "", ""},
      {Currency::EXP, true, ChangeType::SHOP, "", ""},
  };
  for (const GainCase& c : cases) {
    // Adds the row's currency, form and change type to a failure message, since all rows share the
    // same checks.
    SCOPED_TRACE(std::to_string(int(c.currency)) + (c.withUI ? " ui " : " ") + std::to_string(int(c.type)));
    // Events of the row before must go, or the count of one below would not hold.
    events.clear();
    if (c.withUI) GameManager::PlayCurrencyAnimateWithUI(c.currency, 9, {}, c.type);
    else GameManager::PlayCurrencyAnimate(c.currency, 9, {}, c.type);
    if (*c.event == '\0') {
      EXPECT_THAT(events, IsEmpty());
      continue;
    }
    // Stops the test here if the count is wrong, because the next lines read the first element.
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].name, c.event);
    // Parsing and dumping the expected text evens out its spacing. The ordered JSON type keeps
    // keys as they were inserted, so their order is compared as well.
    EXPECT_EQ(events[0].props.dump(), Json::parse(c.props).dump());
  }
}

TEST_F(GameManagerRewardsTest, AMergesCoinsReportTheMergesTallyAndItsDiamondsDoNot) {
  GameManager::PlayMergeCurrencyAnimate(Currency::COIN, 9, {}, MergeTally{4, "10101"});
  // The same tally is passed for crystals, yet their event carries the current figure, 100 + 6, in
  // place of the piece fields.
  GameManager::PlayMergeCurrencyAnimate(Currency::CRYSTAL, 2, {}, MergeTally{4, "10101"});
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].name, "coin_get");
  EXPECT_EQ(events[0].props.dump(),
            Json::parse(R"({"change_type":"merge","change_num":9,"pieceNums":4,"pieceId":"10101"})").dump());
  EXPECT_EQ(events[1].name, "ruby_get");
  EXPECT_EQ(events[1].props.dump(), Json::parse(R"({"change_type":"merge","change_num":2,"current_num":106})").dump());
}

TEST_F(GameManagerRewardsTest, TokenAwardsSplitIntoSixEqualIconsAndOneForTheRemainder) {
  // For 20, each of six icons takes 20 / 6 = 3 and the seventh carries the remaining 2. For 12
  // nothing remains, so there is no seventh icon.
  const std::pair<int, std::vector<int>> cases[] = {
      {1, {1}},          {6, {1, 1, 1, 1, 1, 1}},    {7, {1, 1, 1, 1, 1, 1, 1}}, {12, {2, 2, 2, 2, 2, 2}},
      {13, {2, 2, 2, 2, 2, 2, 1}}, {20, {3, 3, 3, 3, 3, 3, 2}}, {0, {}},  {-4, {}},
  };
  for (const auto& [amount, shares] : cases) EXPECT_THAT(GameManager::TokenShares(amount), ElementsAreArray(shares));
}

TEST_F(GameManagerRewardsTest, EachTokenIconCreditsItsShareToItsRecordWhenItLands) {
  // The result is 6 although seven icons fly: 13 splits into six shares of 2 and a remainder of 1,
  // and the remainder's icon is not counted.
  EXPECT_EQ(GameManager::PlaySeasonTokenAnimate({}, 13), 6);
  ASSERT_EQ(landings.size(), 7u);
  EXPECT_THAT(tokenKinds, ::testing::Each(Rewards::TokenKind::Season));
  EXPECT_THAT(credits, IsEmpty());
  // Landing the icons by hand in their order brings in 6 * 2 + 1 = 13 tokens, the whole award.
  for (auto& land : landings) land();
  EXPECT_THAT(credits, ElementsAre("season 2", "season 2", "season 2", "season 2", "season 2", "season 2",
                                   "season 1"));

  credits.clear();
  // Without this the season's callbacks would run a second time below, and the next icon's index 0
  // would not match the list's size.
  landings.clear();
  EXPECT_EQ(GameManager::PlayTokenAnimate({}, 0), 0);  // no icon, no credit, no division by zero
  // Fewer than six tokens make one icon each, so 2 gives two shares of 1 and no remainder.
  EXPECT_EQ(GameManager::PlayTokenAnimate({}, 2), 2);
  for (auto& land : landings) land();
  EXPECT_THAT(credits, ElementsAre("rush 1", "rush 1"));

  credits.clear();
  WithoutFlights();
  EXPECT_EQ(GameManager::PlayEventTokenAnimate({}, 4), 4);  // nothing to fly: credited at once
  EXPECT_THAT(credits, ElementsAre("event 1", "event 1", "event 1", "event 1"));
}

TEST_F(GameManagerRewardsTest, ProduceFliesOneNumberedIconPerItemFromAboveTheStart) {
  GameManager::PlayPlantAnimate({4, 10, 0}, 3, "40101");
  // The start's y of 10 plus the lift of 30 gives 40 for each of the three icons.
  EXPECT_THAT(flights, ElementsAre("40101 40 #1", "40101 40 #2", "40101 40 #3"));
  EXPECT_THAT(log, IsEmpty());
}

TEST_F(GameManagerRewardsTest, ScreenPointsMapThroughTheMainCanvasWhenThereIsOne) {
  const engine::Vector3 local = GameManager::ScreenPosToUI({3, 4, 9});
  EXPECT_EQ(local.x, 2);
  EXPECT_EQ(local.y, 3);
  // The port answered with z 5 and the input had 9, so the 0 shows that depth is cleared after the
  // mapping.
  EXPECT_EQ(local.z, 0);
  WithoutFlights();
  const engine::Vector3 unchanged = GameManager::ScreenPosToUI({3, 4, 9});
  EXPECT_EQ(unchanged.x, 3);
  EXPECT_EQ(unchanged.y, 4);
  // Depth is cleared even when no mapping takes place and x and y pass through.
  EXPECT_EQ(unchanged.z, 0);
}

}  // namespace
