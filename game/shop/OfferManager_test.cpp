// Offer packs: which offers the game events start (the three deciders), the record's expiry, withdrawal and
// running lists, the low-energy tests, and the store results of offer products with their single delivery.
#include "game/shop/OfferManager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/testing/LogCapture.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/board/DataMap.h"
#include "game/economy/DataUser.h"
#include "game/economy/EconomyPorts.h"
#include "game/economy/LevelManager.h"
#include "game/economy/testing/EconomyRun.h"
#include "game/economy/testing/Levels.h"
#include "game/foundation/EventDefine.h"
#include "game/foundation/GameSaveData.h"
#include "game/foundation/Utils.h"
#include "game/panels/UIManager.h"
#include "game/ports/Port.h"
#include "game/ports/Rush.h"
#include "game/shop/DataOffer.h"
#include "game/shop/DataOrder.h"
#include "game/startup/GameManager.h"

namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;
using OfferState = DataOffer::OfferState;

// Local noon of a date.
int64_t OfferNow() { return Utils::GetTimeStamp(); }

// Twelve o'clock keeps a test clear of midnight: an hour added to Noon(2026, 3, 5) is 13:00 on the
// same local date, so same-day checks do not depend on the time zone.
int64_t Noon(int year, int month, int day) {
  engine::DateTime d;
  d.year = year, d.month = month, d.day = day, d.hour = 12;
  return Utils::DateTimeToTimeStamp(d);
}

// A row: uid, conditions as (name, target) pairs, and a few figures.
std::string Row(const std::string& uid, const std::vector<std::pair<std::string, std::string>>& conditions,
                int duration = 600, int repeat = 0, int showDelay = 0, const std::string& key = "",
                const std::string& rewards = "[]", const std::string& field = "main") {
  // Names and targets go in unescaped, so a quote or backslash in one would break the JSON. No
  // pairs give "[]", the row without conditions.
  std::string c = "[";
  for (size_t i = 0; i < conditions.size(); ++i)
    c += std::string(i ? "," : "") + R"({"Name": ")" + conditions[i].first + R"(", "Target": ")" +
         conditions[i].second + R"("})";
  c += "]";
  // Uid has to stay the first key with exactly this spacing, because the decider test cuts the uid
  // out of the finished text by position.
  return R"({"Uid": ")" + uid + R"(", "Field": ")" + field + R"(", "OfferIcon": "icon_)" + uid +
         R"(", "Duration": )" + std::to_string(duration) + R"(, "Repeat": )" + std::to_string(repeat) +
         R"(, "ShowDelay": )" + std::to_string(showDelay) + R"(, "PurchaseKey": ")" + key +
         R"(", "Price": {"Currency": "Cash", "Amount": 3}, "RewardsDef": )" + rewards + R"(, "Conditions": )" + c +
         "}";
}

// Joining the captured log lines lets one HasSubstr find a name whichever line it was logged on.
std::string Joined(const std::vector<std::string>& lines) {
  std::string all;
  for (const std::string& l : lines) all += l + "\n";
  return all;
}

// The comma goes before each row but the first, so no rows give a valid empty list "[]".
std::string List(const std::vector<std::string>& rows) {
  std::string t = "[";
  for (size_t i = 0; i < rows.size(); ++i) t += (i ? "," : "") + rows[i];
  return t + "]";
}

// Every uid of the given rows on, in one group.
std::string AllOn(const std::vector<std::string>& uids) {
  // One group with Activate 1 lists all the uids; a uid left out of the call stays off, since an
  // offer in no group does not start.
  std::string g;
  for (size_t i = 0; i < uids.size(); ++i) g += std::string(i ? "," : "") + "\"" + uids[i] + "\"";
  return R"([{"Uid": "s", "OfferGroup": [)" + g + R"(], "Activate": 1}])";
}

// Stands in for the rush port with step counts a test can change after installation. Both slots
// are built anew on each call, so a field set through the fixture's pointer shows at the next
// read.
struct RushSteps final : Rush::Absent {
  int mainSteps = 0;
  int eventSteps = 0;
  std::string eventType;
  Slot ActivitySlot() override {
    Slot s;
    s.stepRewards = mainSteps;
    return s;
  }
  Slot EventSlot() override {
    Slot s;
    s.eventType = eventType;
    s.stepRewards = eventSteps;
    return s;
  }
};

// Shared ground for the offer tests: a clock fixed at noon, fresh records and a replaceable rush
// port. SetUp leaves the manager without rows; a test that needs them calls Load, while the others
// work on planted records alone.
class Offers : public ::testing::Test {
 public:
  // The ports go in before the Init calls of the records. The installed unique_ptr owns the
  // RushSteps object, and the raw pointer is kept only so that tests can change its fields.
  void SetUp() override {
    economy::InstallPorts();
    DataUser::Instance()->Init();
    DataOrder::Instance()->Init();
    DataOffer::Instance()->Init();
    rush = new RushSteps;
    ports::Install<Rush>(std::unique_ptr<Rush>(rush));
  }
  // The reader captures both texts by value, so it stays valid if it is called after Load returns.
  // It answers "Offers" with the rows and any other table name with the switches. An empty remote
  // text leaves the built-in switches in force.
  void Load(const std::vector<std::string>& rows, const std::string& switches, const std::string& remote = "") {
    const std::string table = List(rows);
    OfferManager::Instance()->Init(
        [table, switches](std::string_view name) { return name == OfferManager::kTableName ? table : switches; },
        remote);
  }
  // The record's uids in order.
  static std::vector<std::string> Started() {
    // Ended and passed offers stay in the record, so this lists what was started, not what is
    // running. The order is that of the record, and tests rely on it to tell which offer started
    // first.
    std::vector<std::string> out;
    for (const auto& d : DataOffer::Instance()->GetOfferData().offerDatas) out.push_back(d.uid);
    return out;
  }
  static void SetLevel(int level) { economy_testing::SetLevel(level); }
  // A record as a decider would have left it.
  static void Record(const std::string& uid, int64_t start, OfferState end = OfferState::OfferEnd,
                     OfferState buy = OfferState::OfferPass, const std::string& eventName = "") {
    // Writes straight into the record, past switches, conditions and events, and does not look for
    // an entry with the same uid. The defaults describe an offer that ended unbought; its 600
    // seconds match Row's default duration. The casts to int hold for these dates: a 2026 stamp is
    // near 1.77 billion, below the limit of about 2.15 billion.
    DataOffer::OfferData d;
    d.uid = uid;
    d.field = "main";
    d.startTime = static_cast<int>(start);
    d.endTime = static_cast<int>(start) + 600;
    d.eventName = eventName;
    d.endOfferState = end;
    d.buyOfferState = buy;
    DataOffer::Instance()->GetOfferData().offerDatas.push_back(d);
  }

  // As a member it is constructed before SetUp runs, so the records are initialised with the clock
  // already at noon on 5 March 2026. Tests that plant a record at that stamp therefore mean
  // "started today".
  economy_testing::EconomyRun run{Noon(2026, 3, 5)};
  RushSteps* rush = nullptr;
};

// ---- The deciders ----------------------------------------------------------------------------------------------

TEST_F(Offers, TheDecidersStartTheRowsTheirEventsMeet) {
  // A case is loaded, prepared by setUp, hit by event and then compared with the whole record in
  // order. Entries planted by setUp count too, which is why the chain case expects "A" ahead of
  // "Pass".
  struct Case {
    const char* name;
    std::vector<std::string> rows;
    std::string switches;  // empty: every row on
    std::function<void(Offers&)> setUp;
    std::function<void()> event;
    std::vector<std::string> started;
  };
  // Returns a function instead of broadcasting, because the event must wait until the loop has
  // loaded the case's rows. The captured pointer is to a string literal, so it outlives the table.
  auto lack = [](const char* v) { return [v] { GameEvent::LACKOFRESOUCE.Broadcast(std::string(v)); }; };
  const std::vector<Case> cases = {
      {"a uid in no group never starts",
       {Row("A", {{"LackOfResouce", "Energy"}})}, R"([{"Uid": "s", "OfferGroup": ["B"], "Activate": 1}])", nullptr,
       lack("Energy"), {}},
      {"the first group that lists a uid decides",
       {Row("A", {{"LackOfResouce", "Energy"}}), Row("B", {{"LackOfResouce", "Energy"}})},
       R"([{"Uid": "1", "OfferGroup": ["A"], "Activate": 0}, {"Uid": "2", "OfferGroup": ["A", "B"], "Activate": 1}])",
       nullptr, lack("Energy"), {"B"}},
      {"one condition: single events only; two: multi events only; none: never",
       {Row("One", {{"Level", "1"}}), Row("Two", {{"Level", "1"}, {"LackOfResouce", "Energy"}}), Row("None", {})},
       "", nullptr, lack("Energy"), {"Two"}},
      {"LackOfResouce Energy starts its row and an NPCPiece row aimed at Energy",
       {Row("Lack", {{"LackOfResouce", "Energy"}}), Row("Npc", {{"NPCPiece", "Energy"}}),
        Row("Other", {{"LackOfResouce", "Coins"}})},
       "", nullptr, lack("Energy"), {"Lack", "Npc"}},
      {"EventRemainDate rows start only on their own event",
       {Row("Remain", {{"EventRemainDate", "Coins"}}), Row("Gone", {{"PieceDisappear", "Coins"}})}, "", nullptr,
       [] {
         // The order of the result is the proof here. Had Remain started on the first broadcast,
         // it would stand before Gone; the expected "Gone", "Remain" shows that it waited for the
         // third.
         GameEvent::LACKOFRESOUCE.Broadcast(std::string("Coins"));
         GameEvent::PIECEDISAPPEAR.Broadcast(std::string("Coins"));
         GameEvent::EVENTREMAINDATE.Broadcast(std::string("Coins"));
       },
       {"Gone", "Remain"}},
      {"NPC_C4 waits for a decoration of level 4",
       {Row("Deco", {{"NPCPiece", "NPC_C4"}})}, "", nullptr,
       [] {
         // The level decides and not the piece name: NPC_A3 leaves the row waiting, while NPC_A4
         // meets the target NPC_C4 although the letter differs.
         GameEvent::NEW_PIECE_UNLOCKED.Broadcast(std::string("NPC_A3"));
         EXPECT_FALSE(DataOffer::Instance()->isOfferExist("Deco")) << "level 3";
         GameEvent::NEW_PIECE_UNLOCKED.Broadcast(std::string("NPC_A4"));
       },
       {"Deco"}},
      {"a hero pack waiting for its panel stops the pass",
       {Row("Hero", {{"NPCPiece", "PR_A2"}}), Row("After", {{"LackOfResouce", "PR_A2"}})}, "",
       [](Offers&) {
         // Puts a hero pack panel in the UI queue. With it waiting, PR_A2 starts nothing, not even
         // the Hero row whose own condition matches.
         UIManager::Instance()->PushUI(ModuleEnum::UIPurchasePackageLogic, UIArgs::Value(false, 50, 1000.0f),
                                       {std::string("CompleteHero2"), std::string("auto")});
       },
       [] { GameEvent::NEW_PIECE_UNLOCKED.Broadcast(std::string("PR_A2")); }, {}},
      {"EventType Chest needs a step reward in the main slot",
       {Row("Rush", {{"EventType", "Chest"}})}, "", nullptr,
       [] { GameEvent::EVENTTYPE.Broadcast(std::string("Chest")); }, {}},
      {"EventType Chest with a step reward",
       {Row("Rush", {{"EventType", "Chest"}})}, "", [](Offers& t) { t.rush->mainSteps = 1; },
       [] { GameEvent::EVENTTYPE.Broadcast(std::string("Chest")); }, {"Rush"}},
      {"EventType of another name compares the name",
       {Row("Fest", {{"EventType", "Festival"}})}, "", nullptr,
       [] { GameEvent::EVENTTYPE.Broadcast(std::string("Festival")); }, {"Fest"}},
      {"multi: a chain on a pass, a buy and a level",
       {Row("Pass", {{"OfferPass", "A"}, {"Level", "3"}}), Row("Buy", {{"OfferBuy", "A"}, {"Level", "3"}}),
        Row("High", {{"OfferPass", "A"}, {"Level", "4"}})},
       "",
       [](Offers&) {
         // Level 3 meets a threshold of 3 but not 4, so High stays out. A is planted as running
         // and then passed, not bought, so of the other two rows only Pass has both conditions
         // met.
         SetLevel(3);
         Record("A", OfferNow(), OfferState::OfferNormal, OfferState::OfferNormal);
       },
       [] { DataOffer::Instance()->PassOffer("A"); }, {"A", "Pass"}},
  };
  // All cases share one fixture, so the record, the UI queue and the step count are reset on each
  // round; a hero panel left waiting would block the next case. The player level is not reset. The
  // one case that raises it is the last, and a case added after it would begin at level 3.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DataOffer::Instance()->Clear();
    UIManager::Instance()->executeQueue.clear();
    rush->mainSteps = 0;
    std::vector<std::string> uids;
    // The opening {"Uid": " is nine characters, so the uid begins at index 9 and runs to the next
    // quote. For "Lack" that quote is at 13, giving four characters.
    for (const std::string& row : c.rows) uids.push_back(row.substr(9, row.find('"', 9) - 9));
    Load(c.rows, c.switches.empty() ? AllOn(uids) : c.switches);
    // Runs after the clear and the load, so neither wipes what it plants. The null check is needed
    // because calling an empty std::function throws.
    if (c.setUp) c.setUp(*this);
    c.event();
    EXPECT_THAT(Started(), ElementsAreArray(c.started));
  }
}

// A repeatable offer that ended starts again on another date; the same day of the next month is another date.
TEST_F(Offers, ARepeatableOfferRenewsOnAnotherDateNotOnTheSameDayOfTheMonth) {
  Load({Row("Energy", {{"LackOfResouce", "Energy"}}, 600, 1)}, AllOn({"Energy"}));
  Record("Energy", Noon(2026, 3, 5));
  // One hour later is the same date, the next day is another, and 5 April has the same day number
  // in another month. The last would fail if only the day of the month were compared.
  struct Case {
    int64_t now;
    bool renewed;
  } cases[] = {{Noon(2026, 3, 5) + 3600, false}, {Noon(2026, 3, 6), true}, {Noon(2026, 4, 5), true}};
  for (const Case& c : cases) {
    // The planted record is rebuilt for each date, since a renewal in one round would leave its
    // own start time for the next.
    DataOffer::Instance()->Clear();
    Record("Energy", Noon(2026, 3, 5));
    run.SetNow(c.now);
    GameEvent::LACKOFRESOUCE.Broadcast(std::string("Energy"));
    const DataOffer::OfferData* d = DataOffer::Instance()->GetOfferDataByUid("Energy");
    ASSERT_TRUE(d);
    // A renewal shows as a start time equal to now. The same-day case is an hour on for this
    // reason: at noon itself the old start would equal now and look renewed.
    EXPECT_EQ(d->startTime == c.now, c.renewed) << Utils::TimeStampToDateTime(c.now).day;
  }
  EXPECT_TRUE(OfferManager::IsSameDay(Noon(2026, 3, 5), Noon(2026, 3, 5) + 3600));
  EXPECT_FALSE(OfferManager::IsSameDay(Noon(2026, 3, 5), Noon(2026, 4, 5)));
}

TEST_F(Offers, OrderPacksGiveTheHighestReachedPackUnlessOneIsHeld) {
  const std::vector<std::string> rows = {Row("OrderResourcePack1", {{"Level", "5"}}, 600, 1),
                                         Row("OrderResourcePack2", {{"Level", "10"}}, 600, 1),
                                         Row("OrderResourcePack3", {{"Level", "15"}}, 600, 1)};
  Load(rows, AllOn({"OrderResourcePack1", "OrderResourcePack2", "OrderResourcePack3"}));
  // Level 12 reaches the thresholds 5 and 10 but not 15, so pack 2 is the highest reached; pack 1
  // qualifies too and must not be added beside it.
  SetLevel(12);
  GameEvent::ORDER_OFFER_CONDITION.Broadcast();
  EXPECT_THAT(Started(), ElementsAre("OrderResourcePack2"));

  DataOffer::Instance()->Clear();
  Record("OrderResourcePack1", Noon(2026, 3, 5));
  GameEvent::ORDER_OFFER_CONDITION.Broadcast();
  EXPECT_THAT(Started(), ElementsAre("OrderResourcePack1")) << "a pack 1 record of today holds them back";

  // A day later the repeatable pack 1 no longer holds the others back. Its old record goes and
  // pack 2 is added in one broadcast, so exactly one entry is left.
  run.SetNow(Noon(2026, 3, 6));
  GameEvent::ORDER_OFFER_CONDITION.Broadcast();
  EXPECT_THAT(Started(), ElementsAre("OrderResourcePack2")) << "renewed on another date, the same pass adds";
}

// ---- The record ------------------------------------------------------------------------------------------------

TEST_F(Offers, TheExpiryWalkVisitsAFollowUpStartedByAPassInTheSameWalk) {
  Load({Row("First", {{"LackOfResouce", "Energy"}}, 10), Row("Next", {{"OfferPass", "First"}, {"Level", "1"}}, 0),
        Row("Waiting", {{"LackOfResouce", "Energy"}}, 100, 0, 5)},
       AllOn({"First", "Next", "Waiting"}));
  GameEvent::LACKOFRESOUCE.Broadcast(std::string("Energy"));
  ASSERT_THAT(Started(), ElementsAre("First", "Waiting"));
  EXPECT_EQ(DataOffer::Instance()->GetOfferDataByUid("Waiting")->endShowTime, run.Now() + 5);
  EXPECT_THAT(DataOffer::Instance()->GetAcitveAndNotEnd(), ElementsAre("First", "Waiting"));

  // Ten seconds end First, whose duration is 10, at the exact limit. Waiting is past its show
  // delay of 5 but well within its 100 seconds.
  run.Advance(10);
  DataOffer::Instance()->CheckExpireOffer();
  // Passing First meets Next's condition, so Next is appended while the walk is still going on.
  // The walk has to cope with the list growing under it.
  EXPECT_THAT(Started(), ElementsAre("First", "Waiting", "Next"));
  EXPECT_TRUE(DataOffer::Instance()->isOfferPass("First"));
  EXPECT_EQ(DataOffer::Instance()->GetOfferDataByUid("Waiting")->endShowTime, 0) << "its panel was due";
  EXPECT_TRUE(DataOffer::Instance()->isOfferEnd("Next")) << "a one-time follow-up ends at its start";
  EXPECT_THAT(DataOffer::Instance()->GetAcitveAndNotEnd(), ElementsAre("Waiting")) << "one-time offers never run";

  // The rows have the field "main", so on an island Waiting drops out of the running list although
  // its time is not up. GameManager is a singleton, so the name is put back afterwards.
  GameManager::Instance()->currentLandName = "Land_00001";
  EXPECT_TRUE(DataOffer::Instance()->GetAcitveAndNotEnd().empty()) << "main-island offers off the main island";
  GameManager::Instance()->currentLandName = "Main";
}

// Withdrawing an event's offers removes every record it started and the island pack, and nothing else.
TEST_F(Offers, WithdrawingAnEventRemovesEveryRecordItStartedAndTheIslandPack) {
  const int64_t now = run.Now();
  // B and C stand next to each other so that a removal loop which skips the entry after an erased
  // one would leave C behind. The island pack has an empty event name and so must be found by its
  // uid.
  Record("A", now, OfferState::OfferNormal, OfferState::OfferNormal, "Other");
  Record("EventIsland_Pack", now, OfferState::OfferNormal, OfferState::OfferNormal, "");
  Record("B", now, OfferState::OfferNormal, OfferState::OfferNormal, "Chest");
  Record("C", now, OfferState::OfferNormal, OfferState::OfferNormal, "Chest");
  Record("Multi", now, OfferState::OfferNormal, OfferState::OfferNormal, "");
  DataOffer::Instance()->DelOfferByEventName("Chest");
  EXPECT_THAT(Started(), ElementsAre("A", "Multi"));
  // Multi was recorded with an empty event name, so a plain comparison would match it here; the
  // empty argument has to be turned away first.
  DataOffer::Instance()->DelOfferByEventName("");
  EXPECT_THAT(Started(), ElementsAre("A", "Multi")) << "an empty name withdraws nothing";
}

TEST_F(Offers, TheEnergyPackIsOfferedBelow350CoinsOncePerDay) {
  // 349 and 350 pin the limit as strictly below 350. No rows are loaded, so the answer rests on
  // the coins and the record alone.
  DataUser::Instance()->GetDataUser().coin = 349;
  EXPECT_TRUE(OfferManager::Instance()->IsOpenEnergyPack());
  DataUser::Instance()->GetDataUser().coin = 350;
  EXPECT_FALSE(OfferManager::Instance()->IsOpenEnergyPack());
  // With no coins the balance always qualifies, which leaves the pack records as the only reason
  // for a refusal below.
  DataUser::Instance()->GetDataUser().coin = 0;
  Record("StarterEnergyPack1", run.Now());
  EXPECT_FALSE(OfferManager::Instance()->IsOpenEnergyPack()) << "the first pack started today";
  run.SetNow(Noon(2026, 3, 6));
  EXPECT_TRUE(OfferManager::Instance()->IsOpenEnergyPack()) << "no second pack yet";
  Record("EnergyPack2", run.Now(), OfferState::OfferNormal, OfferState::OfferNormal);
  EXPECT_FALSE(OfferManager::Instance()->IsOpenEnergyPack()) << "the second pack runs";
}

TEST_F(Offers, TheIslandEnergyPackStartsAgainWhenBoughtElseTheShopsEnergyTabOpens) {
  std::vector<std::string> heard;
  const auto token = GameEvent::LACKOFRESOUCE.AddListener([&](const std::string& v) { heard.push_back(v); });
  // A bought pack is reported by broadcasting the lack of "EventEnergy", the event that can start
  // a row again. The listener stands in for the deciders, as no rows are loaded.
  Record("EventEnergy_Pack1", run.Now(), OfferState::OfferEnd, OfferState::OfferBuy);
  OfferManager::Instance()->ShowEventEnergyPack();
  EXPECT_THAT(heard, ElementsAre("EventEnergy")) << "bought today";

  DataOffer::Instance()->Clear();
  heard.clear();
  Record("EventEnergy_Pack1", run.Now(), OfferState::OfferNormal, OfferState::OfferNormal);
  Record("EventEnergy_Pack2", run.Now(), OfferState::OfferNormal, OfferState::OfferNormal);
  OfferManager::Instance()->ShowEventEnergyPack();
  EXPECT_TRUE(heard.empty()) << "still running: the shop's energy tab instead";
  // The listener holds a reference to the local list, so it must be removed before the test
  // returns; a later broadcast would otherwise write into a destroyed vector.
  PubSub::RemoveListener(EventDefine::LACKOFRESOUCE, token);
}

// ---- Damaged input ---------------------------------------------------------------------------------------------

TEST_F(Offers, BrokenSwitchListsAndThresholdsFailClearly) {
  engine::testing::LogCapture log;
  // The remote text is cut off and has a number where a list belongs. Loading goes on with the
  // built-in switches, and the log names the remote key.
  Load({Row("A", {{"LackOfResouce", "Energy"}})}, AllOn({"A"}), "[{\"OfferGroup\": 5");
  EXPECT_TRUE(OfferManager::Instance()->IsActivateOffer("A")) << "the built-in table stands";
  EXPECT_THAT(Joined(log.Lines()), HasSubstr("fa_offer_switch"));

  OfferManager::Instance()->OfferSwitchConfig("not json");
  EXPECT_TRUE(OfferManager::Instance()->IsActivateOffer("A")) << "a broken event keeps the switches";
  // A list that reads replaces the switches as a whole, and its entries may leave out Uid. A is
  // listed with Activate 0, so it goes off.
  OfferManager::Instance()->OfferSwitchConfig(R"([{"OfferGroup": ["A"], "Activate": 0}])");
  EXPECT_FALSE(OfferManager::Instance()->IsActivateOffer("A"));

  // ADD_FAILURE is reached only if Load returns without throwing. The message must carry both the
  // row's uid and the bad text, so that the faulty table entry can be found.
  try {
    Load({Row("OrderResourcePack2", {{"Level", "10.5"}})}, AllOn({"OrderResourcePack2"}));
    ADD_FAILURE() << "a threshold that is no whole number loads";
  } catch (const std::exception& e) {
    EXPECT_THAT(e.what(), HasSubstr("OrderResourcePack2"));
    EXPECT_THAT(e.what(), HasSubstr("10.5"));
  }
}

TEST_F(Offers, ADamagedRecordIsSetAsideAndTheOffersGoOn) {
  engine::testing::LogCapture log;
  // Both the types and the closing brackets are wrong. Init reads the saved text again, logs the
  // save name and starts with an empty record, so offers can still be added afterwards.
  engine::PlayerPrefs::SetString(DataOffer::SaveName, R"({"offerDatas": [{"uid": 5, "startTime": "x"})");
  DataOffer::Instance()->Init();
  EXPECT_TRUE(DataOffer::Instance()->GetOfferData().offerDatas.empty());
  EXPECT_THAT(Joined(log.Lines()), HasSubstr(DataOffer::SaveName));
  Load({Row("A", {{"LackOfResouce", "Energy"}})}, AllOn({"A"}));
  GameEvent::LACKOFRESOUCE.Broadcast(std::string("Energy"));
  EXPECT_THAT(Started(), ElementsAre("A"));
}

// ---- Store results and delivery --------------------------------------------------------------------------------

class OfferPurchases : public Offers {
 protected:
  // The base SetUp comes first because Load needs the records it prepares. The Energy broadcast
  // starts Pack, giving the purchase tests a running offer to book; its contents cover coins,
  // crystals and a board piece, which are delivered in different ways.
  void SetUp() override {
    Offers::SetUp();
    Load({Row("Pack", {{"LackOfResouce", "Energy"}}, 600, 0, 0, "veloria_merge_pack_energy_0001",
              R"([{"Currency": "Coins", "Amount": 100}, {"Currency": "Crystals", "Amount": 7},
                  {"Currency": "CH1_A", "Amount": 2}])"),
          Row("OrderResourcePack1", {{"Level", "1"}}, 600, 0, 0, "veloria_merge_pack_order_0001")},
         AllOn({"Pack", "OrderResourcePack1"}));
    GameEvent::LACKOFRESOUCE.Broadcast(std::string("Energy"));
  }
  // The order is created before the event because PURCHASE_SUCCESS carries only the order id, and
  // the product has to be looked up from the order.
  static void Pay(const std::string& orderId, const std::string& product) {
    DataOrder::Instance()->CreateOrder(orderId, product);
    GameEvent::PURCHASE_SUCCESS.Broadcast(orderId);
  }
};

TEST_F(OfferPurchases, APaidPackIsBookedAndDeliveredOnceEvenWhenItsSwitchWentOff) {
  const int coins = DataUser::Instance()->GetDataUser().coin, crystals = DataUser::Instance()->GetDataUser().crystal;
  Pay("r1", "veloria_merge_pack_energy_0001");
  EXPECT_TRUE(DataOffer::Instance()->isOfferBuy("Pack"));
  EXPECT_TRUE(DataOrder::Instance()->IsPending("r1")) << "delivered when the popup closes";

  // The switch goes off between payment and delivery. The row must then be found whatever the
  // switches say, or a paid pack would be lost.
  OfferManager::Instance()->OfferSwitchConfig(R"([{"OfferGroup": ["Pack"], "Activate": 0}])");
  EXPECT_TRUE(OfferManager::Instance()->PurchaseRewards("r1"));
  EXPECT_FALSE(OfferManager::Instance()->PurchaseRewards("r1")) << "a second close delivers nothing";
  // A success event repeated for a delivered order must not make it pending again. The checks
  // below confirm a single credit of 100 coins and 7 crystals.
  GameEvent::PURCHASE_SUCCESS.Broadcast(std::string("r1"));
  EXPECT_FALSE(OfferManager::Instance()->PurchaseRewards("r1"));

  EXPECT_EQ(DataUser::Instance()->GetDataUser().coin, coins + 100);
  EXPECT_EQ(DataUser::Instance()->GetDataUser().crystal, crystals + 7);
  EXPECT_EQ(DataOrder::Instance()->GetByOrderId("r1")->status, DataOrder::kDelivered);
  // The two CH1_A pieces travel as a count of 2 on one ship, not as two ships.
  ASSERT_EQ(DataShip::Instance()->GetShipList().size(), 1u);
  EXPECT_EQ(DataShip::Instance()->GetShipList().front()->loots.at("CH1_A"), 2);

  // On disk together: a restart finds the ship and the delivered order.
  run.Restart();
  // Both records are read again after the restart. If only the delivered mark had been saved, the
  // ship would be lost; if only the ship, the order could be delivered twice.
  DataOrder::Instance()->Init();
  DataShip::Instance()->Init();
  EXPECT_EQ(DataOrder::Instance()->GetByOrderId("r1")->status, DataOrder::kDelivered);
  EXPECT_EQ(DataShip::Instance()->GetShipList().size(), 1u);
}

TEST_F(OfferPurchases, AnOrderPackDeliversTheIngredientsItsOwnOrderSaved) {
  std::vector<std::string> heard;
  const auto token = GameEvent::ORDER_REWARD_UPDATE_ITEM.AddListener([&] { heard.push_back("refresh"); });
  const int coins = DataUser::Instance()->GetDataUser().coin;
  // The order saved {Coins, A, B}; another pack panel showed something else since.
  OfferManager::Instance()->SetOrderIAPItems({{"Coins", 50}, {"PR_A3", 2}, {"PR_B3", 1}});
  // Creating the order saves the list shown at that moment, so the panel's contents must be set
  // before Pay. The PR_C3 list set afterwards belongs to a later order.
  Pay("o1", "veloria_merge_pack_order_0001");
  OfferManager::Instance()->SetOrderIAPItems({{"PR_C3", 9}});
  EXPECT_TRUE(OfferManager::Instance()->PurchaseRewards("o1"));
  // Coins from the saved list go to the balance, while the ingredients are counted under orders.
  EXPECT_EQ(DataUser::Instance()->GetDataUser().coin, coins + 50);
  EXPECT_EQ(DataUser::Instance()->GetDataUser().orders.at("PR_A3"), 2);
  EXPECT_EQ(DataUser::Instance()->GetDataUser().orders.at("PR_B3"), 1);
  EXPECT_EQ(DataUser::Instance()->GetDataUser().orders.count("PR_C3"), 0u) << "the last shown list is not this order's";
  EXPECT_EQ(heard.size(), 1u) << "no flights in this run: the refresh at once, once";

  // A single piece and no list saved with the order: the shown list serves.
  heard.clear();
  // Emptying the store flow's list makes o2 an order saved without ingredients. The manager's own
  // list is then assigned directly, since SetOrderIAPItems would also hand it to the store flow.
  DataOrder::Instance()->orderItems.clear();
  DataOrder::Instance()->CreateOrder("o2", "veloria_merge_pack_order_0001");
  OfferManager::Instance()->orderIAPItems = {{"PR_A3", 1}};
  EXPECT_TRUE(OfferManager::Instance()->PurchaseRewards("o2"));
  EXPECT_EQ(heard.size(), 1u);
  PubSub::RemoveListener(EventDefine::ORDER_REWARD_UPDATE_ITEM, token);
}

TEST_F(OfferPurchases, AFailedOrCancelledPurchaseTakesNothingAndAnotherFeaturesProductIsIgnored) {
  const int coins = DataUser::Instance()->GetDataUser().coin;
  // Failure and cancel events carry the product key, unlike the success event with its order id.
  // Neither may book Pack or change the balance.
  GameEvent::PURCHASE_FAIL.Broadcast(std::string("veloria_merge_pack_energy_0001"));
  GameEvent::PURCHASE_USERCANCELLED.Broadcast(std::string("veloria_merge_pack_energy_0001"));
  EXPECT_FALSE(DataOffer::Instance()->isOfferBuy("Pack"));
  // No loaded row sells this product, so PurchaseRewards returns false and leaves the order
  // pending instead of marking it delivered with nothing credited.
  Pay("g1", "veloria_merge_ruby_0001");
  EXPECT_FALSE(OfferManager::Instance()->PurchaseRewards("g1")) << "a crystal pack is not an offer's";
  EXPECT_TRUE(DataOrder::Instance()->IsPending("g1"));
  EXPECT_EQ(DataUser::Instance()->GetDataUser().coin, coins);
}

}  // namespace
