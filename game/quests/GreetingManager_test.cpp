// Login greetings: when one plays (time away, island, tutorial, a queued story), which one (hour window, weighted
// type, the newest character) and the history that keeps greetings and characters from repeating.
#include "game/quests/GreetingManager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/text/testing/TimeZoneGuard.h"
#include "game/economy/ConstantsManager.h"
#include "game/foundation/EventDefine.h"
#include "game/foundation/LogCapture.h"
#include "game/panels/UIManager.h"
#include "game/ports/Codex.h"
#include "game/ports/Port.h"
#include "game/ports/Tutorial.h"
#include "game/ports/testing/TestTutorial.h"
#include "game/quests/testing/QuestsRun.h"
#include "game/startup/GameManager.h"

namespace {

using ::testing::ElementsAre;

// A codex that knows exactly the given ids; everything else is inherited from Codex::Absent.
struct KnownCharacters final : Codex::Absent {
  explicit KnownCharacters(std::vector<std::string> ids) : ids(std::move(ids)) {}
  bool HasCollection(std::string_view obid) override {
    return std::find(ids.begin(), ids.end(), obid) != ids.end();
  }
  std::vector<std::string> ids;
};

// Starts each test with NPC_A and NPC_B known, readable constants and an initialised history.
// Tests supply their own table and override the constants where the draw must be certain.
class Greetings : public quests_testing::QuestsRun {
 protected:
  void SetUp() override {
    QuestsRun::SetUp();
    ports::Install<Codex>(std::make_unique<KnownCharacters>(std::vector<std::string>{"NPC_A", "NPC_B"}));
    Constants("50,30,20", "3");
    history->Init();
  }
  void Constants(const std::string& rate, const std::string& limit, const std::string& cooldown = "3600") {
    // The values are spliced in as JSON strings, so a weight list such as "50,30,20" stays one
    // text and unreadable values can be passed too.
    ConstantsManager::Instance()->LoadFrom(R"([{"Key": "GreetingTypeRate", "Value": ")" + rate +
                                           R"("}, {"Key": "GreetingRewardLimit", "Value": ")" + limit +
                                           R"("}, {"Key": "GreetingCooldownDelay", "Value": ")" + cooldown + R"("}])");
  }
  void Table(const std::string& rows) {
    // The reader returns the same rows whatever table name it is asked for. Calling this again
    // within a test swaps the rows without adding a second listener.
    greetings->Init([rows](std::string_view) { return rows; });
  }
  // Local time of day on the test's date, in the pinned zone (UTC+8).
  void At(int hour, int minute = 0) {
    // Relies on kStart being noon UTC: going back 12 hours and then 8 reaches midnight in UTC+8,
    // and the last term moves on a day. At(8, 30) is thus kStart plus 12.5 hours, or 00:30 UTC.
    run.SetNow(economy_testing::EconomyRun::kStart - 12 * 3600 - 8 * 3600 + hour * 3600 + minute * 60 + 86400);
  }
  // A story panel left in the queue blocks the next greeting, so tests that ask repeatedly must
  // empty it in between.
  void ClearQueue() { UIManager::Instance()->executeQueue.clear(); }

  // The hour window is compared with local time, so the zone is pinned to make the results
  // independent of the machine.
  engine::testing::TimeZoneGuard zone{engine::testing::kZoneUtcPlus8};
  GreetingManager* greetings = GreetingManager::Instance();
  DataGreeting* history = DataGreeting::Instance();
};

TEST_F(Greetings, AGreetingPlaysOnlyWithinItsHoursBothEndsIncluded) {
  // "8~8" covers the whole hour from 8:00 to 8:59, as minutes are ignored. "20~6" does not wrap
  // past midnight: 22 is above its end and 3 is below its start.
  Table(R"([{"Name": "morning", "Type": 1, "GiftCharactor": "NPC_A", "Time": "8~8"},)"
        R"({"Name": "wrap", "Type": 1, "GiftCharactor": "NPC_A", "Time": "20~6"},)"
        R"({"Name": "never", "Type": 1, "GiftCharactor": "NPC_A", "Time": ""}])");
  Constants("100,0,0", "3");
  struct Case {
    int hour, minute;
    std::optional<std::string> played;
  };
  const Case cases[] = {{7, 59, std::nullopt}, {8, 0, "morning"}, {8, 59, "morning"}, {9, 0, std::nullopt},
                        {22, 0, std::nullopt}, {3, 0, std::nullopt}};
  for (const Case& c : cases) {
    At(c.hour, c.minute);
    // Without a fresh history "morning" would be refused at 8:59, having just played at 8:00.
    history->GetData() = {};
    ClearQueue();
    EXPECT_EQ(greetings->LoginProcessGreeting(7200), c.played) << c.hour << ":" << c.minute;
  }
}

TEST_F(Greetings, NothingPlaysAfterAShortAbsenceDuringTheTutorialOffTheMainIslandOrWithAStoryQueued) {
  Table(R"([{"Name": "g", "Type": 1, "GiftCharactor": "NPC_A", "Time": "0~23"}])");
  Constants("100,0,0", "3");
  // Each gate is closed alone while the others are open, so a refusal points to that one gate.
  // This first one is a second short of the cool-down.
  EXPECT_EQ(greetings->LoginProcessGreeting(3599), std::nullopt);
  UIManager::Instance()->PushUI(ModuleEnum::UIStoryLogic);
  EXPECT_EQ(greetings->LoginProcessGreeting(3600), std::nullopt);
  ClearQueue();
  GameManager::Instance()->currentLandName = "Land_00001";
  EXPECT_EQ(greetings->LoginProcessGreeting(3600), std::nullopt);
  GameManager::Instance()->currentLandName = "Main";
  TestTutorial& tutorial = TestTutorial::Install();
  tutorial.finished = false;
  EXPECT_EQ(greetings->LoginProcessGreeting(3600), std::nullopt);
  tutorial.finished = true;
  // The bus carries the time away; the greeting is queued for the story panel with its name.
  GameEvent::TRIGGER_GREETING.Broadcast(3600);
  ASSERT_EQ(UIManager::Instance()->executeQueue.size(), 1u);
  // Index 0 holds the empty list that is pushed ahead of the name. The cast throws if the argument
  // stops being a std::string.
  EXPECT_EQ(std::any_cast<std::string>(UIManager::Instance()->executeQueue[0]->args.at(1)), "g");
  EXPECT_THAT(history->GetData().oldGreetingIdList, ElementsAre("g"));
}

TEST_F(Greetings, TheTypeIsDrawnByWeightUntilTheDaysGiftLimitIsReached) {
  Table(R"([{"Name": "plain", "Type": 1, "GiftCharactor": "NPC_A", "Time": "0~23"},)"
        R"({"Name": "gift", "Type": 2, "GiftCharactor": "NPC_B", "Time": "0~23"},)"
        R"({"Name": "gift2", "Type": 2, "GiftCharactor": "NPC_A", "Time": "0~23"},)"
        R"({"Name": "big", "Type": 3, "GiftCharactor": "NPC_B", "Time": "0~23"}])");
  // Only type 2 has weight, so the draw is certain and "big" of type 3 cannot come up.
  Constants("0,1,0", "2");
  std::vector<std::string> played;
  // The first two rounds play "gift" and "gift2" in either order, since the one just played is
  // refused. The third plays "plain"; the fourth plays nothing, because "plain" is then among the
  // last five.
  for (int i = 0; i < 4; ++i) {
    ClearQueue();
    if (auto name = greetings->LoginProcessGreeting(7200)) played.push_back(*name);
  }
  // Two gift greetings reach the limit of 2; then only type 1 is drawn, and "plain" plays.
  ASSERT_GE(played.size(), 3u);
  // The prefix test accepts both "gift" and "gift2", as their order is random.
  EXPECT_EQ(std::count_if(played.begin(), played.begin() + 2, [](const std::string& n) { return n.rfind("gift", 0) == 0; }), 2);
  EXPECT_EQ(played[2], "plain");
  history->ResetData();
  EXPECT_THAT(history->GetData().oldGreetingIdList, ElementsAre("plain")) << "the day's reset forgets the gifts";
  EXPECT_TRUE(history->IsCanGetReward());
  Constants("0,0,0", "2");  // no weight at all: type 1
  // "plain" is still in the history after the reset and would be refused, so the history is
  // emptied first.
  history->GetData() = {};
  ClearQueue();
  EXPECT_EQ(greetings->LoginProcessGreeting(7200), "plain");
}

TEST_F(Greetings, AGreetingWaitsFiveGreetingsAndALongHistoryIsTrimmed) {
  std::vector<std::string>& ids = history->GetData().oldGreetingIdList;
  // Counted from the end, "a" is fifth and still waits, while "x" is sixth and may play.
  ids = {"x", "a", "b", "c", "d", "e"};
  EXPECT_FALSE(history->IsCanSelectGreetingId("a")) << "fifth from the end";
  EXPECT_TRUE(history->IsCanSelectGreetingId("x"));
  EXPECT_EQ(ids.size(), 6u) << "short lists are kept";
  // Fifteen entries are just enough to trim: "old" and "1" to "4" are dropped.
  ids = {"old", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12", "13", "14"};
  EXPECT_TRUE(history->IsCanSelectGreetingId("old"));
  EXPECT_THAT(ids, ElementsAre("5", "6", "7", "8", "9", "10", "11", "12", "13", "14"));
  EXPECT_TRUE(history->IsCanSelectGreetingId("never played"));
}

TEST_F(Greetings, ACharacterNeverGreetsThreeTimesInARowAndItsHistoryIsTrimmed) {
  std::vector<std::string>& who = history->GetData().oldGiftCharactorList;
  // The last two entries are both NPC_A, which blocks that character but not NPC_B. Three entries
  // are too few to trim.
  who = {"NPC_B", "NPC_A", "NPC_A"};
  EXPECT_FALSE(history->IsCanSelectGiftCharactor("NPC_A"));
  EXPECT_TRUE(history->IsCanSelectGiftCharactor("NPC_B"));
  // Brings the list to four entries, so the next accepted question also trims it.
  history->AddGiftCharactor("NPC_B");
  EXPECT_TRUE(history->IsCanSelectGiftCharactor("NPC_A")) << "after another character's greeting";
  EXPECT_THAT(who, ElementsAre("NPC_A", "NPC_B")) << "four or more entries lose the first two";
}

TEST_F(Greetings, TheNewestCharacterGreetsFirstAndStaysPreferredUntilAGreetingPlays) {
  Table(R"([{"Name": "a", "Type": 1, "GiftCharactor": "NPC_A", "Time": "0~23"},)"
        R"({"Name": "b", "Type": 1, "GiftCharactor": "NPC_B", "Time": "8~8"}])");
  Constants("100,0,0", "3");
  // Noon is outside the "8~8" window of "b" but inside that of "a". Nothing plays even so, because
  // the preferred NPC_B keeps NPC_A out of the choice.
  At(12);
  history->SetNewUnlockCharactor("NPC_B");
  EXPECT_THAT(greetings->GetAllCharacter(), ElementsAre("NPC_B"));
  EXPECT_EQ(greetings->LoginProcessGreeting(7200), std::nullopt) << "its only greeting is out of hours";
  EXPECT_EQ(history->GetNewUnlockCharactor(), "NPC_B");
  At(8, 30);
  EXPECT_EQ(greetings->LoginProcessGreeting(7200), "b");
  EXPECT_EQ(history->GetNewUnlockCharactor(), "");
  // NPC_Z is in neither the codex nor the table, so the preference has no effect and both
  // characters return in table order.
  history->SetNewUnlockCharactor("NPC_Z");  // not in the codex
  EXPECT_THAT(greetings->GetAllCharacter(), ElementsAre("NPC_A", "NPC_B"));
}

TEST_F(Greetings, HoursOrConstantsThatDoNotReadAreLoggedAndPlayNothing) {
  // Created before the table is loaded, because the complaints about hours are logged during
  // loading.
  LogCapture log;
  // "8-9" fails for lack of a '~', and "x~9" because its start is not a number.
  Table(R"([{"Name": "bad", "Type": 1, "GiftCharactor": "NPC_A", "Time": "8-9"},)"
        R"({"Name": "worse", "Type": 1, "GiftCharactor": "NPC_A", "Time": "x~9"}])");
  EXPECT_EQ(GreetingManager::Hours(greetings->greetingObjects[0]), std::nullopt);
  EXPECT_EQ(greetings->LoginProcessGreeting(7200), std::nullopt);
  Table(R"([{"Name": "g", "Type": 1, "GiftCharactor": "NPC_A", "Time": "0~23"}])");
  Constants("1,2", "three", "soon");
  EXPECT_EQ(greetings->LoginProcessGreeting(7200), std::nullopt) << "no cool-down to compare with";
  // The cool-down is back to its default of 3600 here, so the choice gets as far as the limit. As
  // that does not read, the broken weights are not consulted.
  Constants("1,x,3", "three");
  EXPECT_EQ(greetings->LoginProcessGreeting(7200), "g") << "an unreadable limit gives no gift; the type stays 1";
  const std::vector<std::string> lines = log.Lines();
  for (const char* text : {"Greetings bad: hours \"8-9\"", "Greetings worse", "GreetingCooldownDelay",
                           "GreetingRewardLimit"})
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(text) != std::string::npos; }))
        << text;
}

}  // namespace
