/*
 * Drives the survey controller through the two events it listens to and checks what it stores and
 * which panels it asks for. SurveyRun is one run of the app: it sets a manual clock, installs
 * three port adapters that forward to a single FakeHost, then calls Listen. A test feeds rows with
 * Remote, fires the check with RecordReady, and changes the player between checks through the
 * host's fields. The host writes panel requests to `shown` as short strings, so their order and
 * content can be compared. The last two tests call the static row and level parsers without a run.
 */
#include "game/startup/OpenUrlActive.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <utility>
#include <string>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/testing/LogCapture.h"
#include "engine/text/Format.h"
#include "game/foundation/EventDefine.h"
#include "game/foundation/GameClock.h"
#include "game/foundation/Utils.h"
#include "game/ports/PlayerRecord.h"
#include "game/ports/Port.h"
#include "game/ports/SurveyPanels.h"
#include "game/ports/SurveyRecord.h"
#include "game/startup/GameManager.h"

namespace {

// A player record and two panels, recording what the controller asked of them.
class FakeHost final : public SurveyRecord, public SurveyPanels {
 public:
  int level = 5;
  std::optional<OpenUrlActiveUserData> record;
  bool todayShow = true;
  bool noReminder = false;
  bool panelQueued = false;
  int stores = 0;
  std::vector<std::string> shown;  // "survey:<url>", "reward:<kind>:<coin>", "open-reward:..."

  std::optional<OpenUrlActiveUserData> GetOpenUrlActiveUserData() override { return record; }
  void SetOpenUrlActiveUserData(const OpenUrlActiveUserData& data) override {
    record.emplace(data);
    ++stores;
  }
  bool GetOpenUrlActiveTodayShow() override { return todayShow; }
  void SetOpenUrlActiveTodayShow(bool show) override { todayShow = show; }
  bool GetOpenUrlActiveNotiBool() override { return noReminder; }
  void SetOpenUrlActiveNotiBool(bool value) override { noReminder = value; }
  bool IsSurveyPanelOpenOrQueued() override { return panelQueued; }
  void PushSurveyPanel(const OpenUrlActiveClass& survey) override {
    shown.push_back("survey:" + survey.url);
    // Stays set until ClosePanel, like a panel the player has left open, so tests close the first
    // panel before they expect another.
    panelQueued = true;
  }
  void PushSurveyRewardPanel(const engine::OrderedMap<std::string, int>& rewards, int kind) override {
    shown.push_back("reward:" + std::to_string(kind) + ":" + std::to_string(Coins(rewards)));
  }
  void OpenSurveyRewardPanel(const engine::OrderedMap<std::string, int>& rewards, int kind) override {
    shown.push_back("open-reward:" + std::to_string(kind) + ":" + std::to_string(Coins(rewards)));
  }
  // Every name but "unknown" counts as payable, so a row with "crystal" gets past this and can be
  // refused for its amount.
  bool IsKnownReward(const std::string& name) override { return name != "unknown"; }

  // The panels close; the player taps the survey's button; the reward panel grants and closes.
  void ClosePanel() { panelQueued = false; }
  void Click() { record->hasClicked = true; }
  void RewardAndClose() {
    // The flag is set before the broadcast because the check runs on that same event and must find
    // the survey already rewarded.
    record->getReward = true;
    GameEvent::DATAUSER_INIT_DONE.Broadcast();
  }

 private:
  static int Coins(const engine::OrderedMap<std::string, int>& rewards) {
    for (const auto& [name, amount] : rewards)
      if (name == "coin") return amount;
    return 0;
  }
};

// The fake as the ports show it to the controller, for one run.
struct HostLevel final : PlayerRecord::Absent {
  // Install takes ownership of the port object it is given, so the adapters hold a reference to
  // the host instead of being it; the test keeps its own access to the fake's fields.
  explicit HostLevel(FakeHost& host) : host(host) {}
  int UserLevel() override { return host.level; }
  FakeHost& host;
};
struct HostRecord final : SurveyRecord {
  explicit HostRecord(SurveyRecord& host) : host(host) {}
  std::optional<OpenUrlActiveUserData> GetOpenUrlActiveUserData() override { return host.GetOpenUrlActiveUserData(); }
  void SetOpenUrlActiveUserData(const OpenUrlActiveUserData& data) override { host.SetOpenUrlActiveUserData(data); }
  bool GetOpenUrlActiveTodayShow() override { return host.GetOpenUrlActiveTodayShow(); }
  void SetOpenUrlActiveTodayShow(bool show) override { host.SetOpenUrlActiveTodayShow(show); }
  bool GetOpenUrlActiveNotiBool() override { return host.GetOpenUrlActiveNotiBool(); }
  void SetOpenUrlActiveNotiBool(bool noReminder) override { host.SetOpenUrlActiveNotiBool(noReminder); }
  SurveyRecord& host;
};
struct HostPanels final : SurveyPanels {
  explicit HostPanels(SurveyPanels& host) : host(host) {}
  bool IsSurveyPanelOpenOrQueued() override { return host.IsSurveyPanelOpenOrQueued(); }
  void PushSurveyPanel(const OpenUrlActiveClass& survey) override { host.PushSurveyPanel(survey); }
  void PushSurveyRewardPanel(const engine::OrderedMap<std::string, int>& rewards, int kind) override {
    host.PushSurveyRewardPanel(rewards, kind);
  }
  void OpenSurveyRewardPanel(const engine::OrderedMap<std::string, int>& rewards, int kind) override {
    host.OpenSurveyRewardPanel(rewards, kind);
  }
  bool IsKnownReward(const std::string& name) override { return host.IsKnownReward(name); }
  SurveyPanels& host;
};

// The land the player stands on, as the game controller keeps it.
void StandOn(const std::string& land) { GameManager::Instance()->currentLandName = land; }

// In seconds; the manual clock is given this times 1000. It falls 8 hours into a UTC day
// (1,800,000,000 = 20,833 x 86,400 + 28,800), so windows of an hour or two stay within that day.
constexpr int64_t kNow = 1'800'000'000;  // the game clock's now in these tests

// The rows' dates are UTC.
std::string Utc(int64_t timestamp) {
  return engine::Format("{0:yyyy-MM-dd HH:mm:ss}", engine::DateTime::FromUnixMs(timestamp * 1000));
}

// One survey row as the remote value writes it.
std::string RowWith(const std::string& url, const std::string& start, const std::string& end,
                    const std::string& level, int coins = 100) {
  // Doubled braces are literal ones in the format text. The values go in unescaped, so a quote or
  // backslash in one would break the JSON. An empty level stays in the row as an empty string,
  // which means no range.
  return engine::Format(
      R"({{"title": {{"en": "Tell us"}}, "content": {{"en": "A few questions"}}, "url": "{0}",
          "startTime": "{1}", "endTime": "{2}", "level": "{3}", "rewards": {{"coin": {4}}}}})",
      url, start, end, level, coins);
}
// The window given in seconds from the tests' now.
std::string Row(const std::string& url, int64_t startOffset, int64_t endOffset, const std::string& level,
                int coins = 100) {
  return RowWith(url, Utc(kNow + startOffset), Utc(kNow + endOffset), level, coins);
}
std::string List(const std::vector<std::string>& rows) {
  std::string out = "[";
  for (size_t i = 0; i < rows.size(); ++i) out += (i ? "," : "") + rows[i];
  return out + "]";
}

// One run of the app with a player on the tests' clock.
struct SurveyRun {
  SurveyRun() {
    // The clock and the ports are in place before Listen, so no event can reach the controller
    // without them.
    GameClock::SetSource(clock);
    ports::Install<PlayerRecord>(std::make_unique<HostLevel>(host));
    ports::Install<SurveyRecord>(std::make_unique<HostRecord>(host));
    ports::Install<SurveyPanels>(std::make_unique<HostPanels>(host));
    OpenUrlActive::Listen();
  }
  void Remote(const std::string& value) { GameEvent::FIREBASE_REQUEST_DONE.Broadcast(value); }
  void RecordReady() { GameEvent::DATAUSER_INIT_DONE.Broadcast(); }
  std::string AdoptedUrl() const {
    return host.record && host.record->openUrlData ? host.record->openUrlData->url : "(none)";
  }

  engine::testing::LogCapture errors{engine::LogLevel::Error};
  engine::App app;
  std::shared_ptr<ManualGameClock> clock = std::make_shared<ManualGameClock>(kNow * 1000);
  FakeHost host;
};

// The test framework builds a new fixture for each test, so each TEST_F starts with a new run;
// tests that need several runs in one body build SurveyRun themselves.
class SurveyTest : public ::testing::Test, public SurveyRun {};

TEST(Survey, TheCheckRunsOnceBothTheRemoteValueAndTheRecordAreReadyInEitherOrder) {
  for (bool remoteFirst : {true, false}) {
    SCOPED_TRACE(remoteFirst ? "remote value first" : "record first");
    // A new run for each order: rows or a record left from the first pass would let a single event
    // fire the check.
    SurveyRun run;
    FakeHost& player = run.host;
    auto remote = [&] { run.Remote(List({Row("https://s/1", -60, 3600, "1,10")})); };
    if (remoteFirst) remote();
    else run.RecordReady();
    EXPECT_TRUE(player.shown.empty());
    if (remoteFirst) run.RecordReady();
    else remote();

    EXPECT_EQ(player.shown, std::vector<std::string>{"survey:https://s/1"});
    ASSERT_TRUE(player.record && player.record->openUrlData);
    EXPECT_FALSE(player.record->hasClicked);
    EXPECT_FALSE(player.todayShow) << "today's showing is used up";
    EXPECT_FALSE(OpenUrlActive::datauserInit());
  }
}

TEST(Survey, OnlyASurveyThatRunsNowForThePlayersLevelIsAdopted) {
  struct Case {
    const char* name;
    int level;
    std::string land;
    std::vector<std::string> rows;
    const char* adopted;
  };
  // For the level 5 player of the second case the first row ended an hour ago, the next starts in
  // a minute, the third wants levels 20 to 30, and the fourth fits; the fifth fits too but comes
  // later. The row without a range is adopted even at level 99.
  const Case cases[] = {
      {"level above the range", 12, "Main", {Row("https://s/1", -60, 3600, "1,10")}, "(none)"},
      {"first fitting row wins", 5, "Main",
       {Row("https://old", -7200, -3600, "1,10"), Row("https://later", 60, 3600, "1,10"),
        Row("https://high", -60, 3600, "20,30"), Row("https://fit", -60, 3600, "1,10"),
        Row("https://also", -60, 3600, "1,10")},
       "https://fit"},
      {"no level is every level", 99, "Main", {Row("https://any", -60, 3600, "")}, "https://any"},
      {"unreadable window", 5, "Main",
       {RowWith("https://bad", "soon", "later", "1,10")}, "(none)"},
      {"event island stops at the gate", 5, "Island1", {Row("https://s/1", -60, 3600, "1,10")}, "(none)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SurveyRun run;
    run.host.level = c.level;
    StandOn(c.land);
    run.Remote(List(c.rows));
    run.RecordReady();
    EXPECT_EQ(run.AdoptedUrl(), c.adopted);
    EXPECT_EQ(run.host.shown.size(), std::string(c.adopted) == "(none)" ? 0u : 1u);
  }
}

TEST_F(SurveyTest, AnEventIslandDefersTheCheckToTheNextReadiness) {
  StandOn("Island1");
  Remote(List({Row("https://s/1", -60, 3600, "1,10")}));
  RecordReady();
  EXPECT_TRUE(host.shown.empty());
  EXPECT_TRUE(OpenUrlActive::datauserInit()) << "left set for the next check";
  StandOn("Main");
  RecordReady();
  EXPECT_EQ(host.shown, std::vector<std::string>{"survey:https://s/1"});
}

TEST_F(SurveyTest, ThePlayerWhoAskedNotToBeRemindedSeesThePanelOncePerDay) {
  // The window spans three days but the clock never moves in this test; a new day is played by the
  // host's flag alone.
  Remote(List({Row("https://s/1", -60, 86400 * 3, "1,10")}));
  RecordReady();
  ASSERT_EQ(host.shown.size(), 1u);
  // With the queued panel gone, only the daily limit can hold back the next one.
  host.ClosePanel();
  host.noReminder = true;  // the panel's toggle

  RecordReady();
  EXPECT_EQ(host.shown.size(), 1u) << "already shown today";

  host.todayShow = true;  // the record's new day
  RecordReady();
  // The second event finds today's showing spent again, so the two together add one panel.
  RecordReady();
  EXPECT_EQ(host.shown, (std::vector<std::string>{"survey:https://s/1", "survey:https://s/1"}));

  host.ClosePanel();
  host.noReminder = false;  // reminders allowed: every check shows it again
  RecordReady();
  EXPECT_EQ(host.shown.size(), 3u);
}

TEST_F(SurveyTest, ACompletedSurveyIsRewardedAndAFollowingOneAdopted) {
  Remote(List({Row("https://s/1", -60, 3600, "1,10", 100)}));
  RecordReady();
  host.ClosePanel();
  host.Click();

  // Resume opens the panel directly, while the readiness check at the end of this test only queues
  // it; the kind is 0 both times.
  OpenUrlActive::OnApplicationResume();
  EXPECT_EQ(host.shown.back(), "open-reward:0:100") << "back from the survey: the reward at once";

  // The finished survey is still listed and still running, but the new row stands first; the check
  // fired by the reward panel closing adopts it and starts its flags afresh.
  Remote(List({Row("https://s/2", -30, 7200, "1,10", 200), Row("https://s/1", -60, 3600, "1,10", 100)}));
  host.RewardAndClose();
  EXPECT_EQ(AdoptedUrl(), "https://s/2");
  EXPECT_FALSE(host.record->hasClicked);
  EXPECT_FALSE(host.record->getReward);
  EXPECT_EQ(host.shown.back(), "survey:https://s/2");

  host.ClosePanel();
  host.Click();
  RecordReady();
  EXPECT_EQ(host.shown.back(), "reward:0:200") << "clicked but not rewarded: the reward panel is queued";
}

TEST_F(SurveyTest, ANewLevelRangeOrAnEndedUnopenedSurveyGivesWayToTheCurrentOne) {
  Remote(List({Row("https://low", -60, 3600, "1,10"), Row("https://high", -60, 3600, "11,20")}));
  RecordReady();
  EXPECT_EQ(AdoptedUrl(), "https://low");
  host.ClosePanel();
  // Level 12 is outside 1 to 10, so the adopted, unopened survey no longer fits although its
  // window still runs.
  host.level = 12;
  RecordReady();
  EXPECT_EQ(AdoptedUrl(), "https://high");
  EXPECT_EQ(host.shown.back(), "survey:https://high");

  host.ClosePanel();
  clock->AdvanceSeconds(7200);  // both have ended
  // Offsets count from kNow while the clock now stands at kNow + 7200: this window opened 200
  // seconds ago and has an hour left, and level 12 lies in 1 to 20.
  Remote(List({Row("https://next", 7000, 10800, "1,20")}));
  RecordReady();
  EXPECT_EQ(AdoptedUrl(), "https://next");
  EXPECT_EQ(host.shown.back(), "survey:https://next");
}

TEST_F(SurveyTest, AMalformedValueIsLoggedAndTheKnownSurveysKept) {
  Remote(List({Row("https://s/1", -60, 3600, "1,10")}));
  // Three failures at different depths: text that does not parse, an object where a list is
  // expected, and a list whose only row is refused for its level. None may replace the rows
  // already held, and each logs one error, three in all.
  for (const std::string& bad : {std::string("{not json"), std::string(R"({"url": "x"})"),
                                List({Row("https://s/2", -60, 3600, "five to ten")})}) {
    SCOPED_TRACE(bad);
    Remote(bad);
    ASSERT_EQ(OpenUrlActive::openUrlData().size(), 1u);
    EXPECT_EQ(OpenUrlActive::openUrlData()[0].url, "https://s/1");
  }
  EXPECT_EQ(errors.Lines().size(), 3u);
  RecordReady();
  EXPECT_EQ(AdoptedUrl(), "https://s/1");
}

// Remote rows are refused one by one, each with one line naming why; the good rows stay.
TEST_F(SurveyTest, HostileRowsAreRefusedOneByOneAndTheGoodOnesKept) {
  const std::string start = Utc(kNow - 60), end = Utc(kNow + 3600);
  // The rewards go in as raw JSON, so a case can give a negative or fractional amount while the
  // rest of the row stays valid.
  auto withRewards = [&](const std::string& url, const std::string& rewards) {
    return engine::Format(R"({{"title": {{"English": "Tell us"}}, "url": "{0}", "startTime": "{1}", "endTime": "{2}",
        "level": "1,10", "rewards": {3}}})", url, start, end, rewards);
  };
  struct Case {
    const char* name;
    std::string row;
    const char* why;
  };
  // Each row breaks one rule, and `why` is a piece of the expected log line. Amounts run from 1 to
  // 10,000,000, so -5, 0 and 10,000,001 all fail; the title has 1,048,576 bytes against a limit of
  // 2048.
  const std::vector<Case> cases = {
      {"ftp link", withRewards("ftp://s/1", R"({"coin": 5})"), "not an https address"},
      {"plain http", withRewards("http://s/1", R"({"coin": 5})"), "not an https address"},
      {"no host", withRewards("https:///path", R"({"coin": 5})"), "not an https address"},
      {"negative coins", withRewards("https://s/1", R"({"coin": -5})"), "has -5, not 1 to 10000000"},
      {"no coins", withRewards("https://s/1", R"({"coin": 0})"), "has 0"},
      {"above the cap", withRewards("https://s/1", R"({"crystal": 10000001})"), "has 10000001"},
      {"not whole", withRewards("https://s/1", R"({"coin": 2.5})"), "rewards"},
      {"unknown id", withRewards("https://s/1", R"({"unknown": 1})"), "no currency, area or piece"},
      {"title of 1 MB", engine::Format(R"({{"title": {{"English": "{0}"}}, "url": "https://s/1", "startTime": "{1}",
          "endTime": "{2}", "rewards": {{"coin": 1}}}})", std::string(1 << 20, 'a'), start, end), "bytes long"},
      {"dates", RowWith("https://s/1", "soon", end, "1,10"), "do not read"},
      {"level", RowWith("https://s/1", start, end, "five to ten"), "is not \"min,max\""},
  };
  std::vector<std::string> rows;
  for (const Case& c : cases) rows.push_back(c.row);
  rows.push_back(Row("https://s/good", -60, 3600, "1,10"));
  Remote(List(rows));
  ASSERT_EQ(OpenUrlActive::openUrlData().size(), 1u);
  EXPECT_EQ(OpenUrlActive::openUrlData()[0].url, "https://s/good");
  const std::vector<std::string> lines = errors.Lines();
  ASSERT_EQ(lines.size(), cases.size());
  // Row numbers count from 0 and the lines come in row order, so line i belongs to case i.
  for (size_t i = 0; i < cases.size(); ++i) {
    EXPECT_NE(lines[i].find("row " + std::to_string(i) + " refused"), std::string::npos) << lines[i];
    EXPECT_NE(lines[i].find(cases[i].why), std::string::npos) << cases[i].name << ": " << lines[i];
    EXPECT_LT(lines[i].size(), 400u) << "a line of a hostile row stays short";
  }
  RecordReady();
  EXPECT_EQ(AdoptedUrl(), "https://s/good");
}

TEST(SurveyRows, EndsReadAsUtcAndAddressesOnlyAsHttps) {
  OpenUrlActiveClass row;
  row.endTime = "2027-01-01 00:01:01";
  // Midnight that day is 1798761600, and 1 minute 1 second adds 61.
  EXPECT_EQ(OpenUrlActive::EndTime(row), 1798761661);
  // Unreadable text, a year past what a signed 32-bit count of seconds can hold, and a time one
  // second before zero all give 0 instead of an overflowed or negative number.
  for (const char* unread : {"next week", "2099-01-01 00:00:00", "1969-12-31 23:59:59"}) {
    row.endTime = unread;
    EXPECT_EQ(OpenUrlActive::EndTime(row), 0) << unread;
  }
  // The scheme may be in capitals and the host needs no dot; a missing host, a space or a user
  // name before the host is refused.
  for (const char* good : {"https://survey.example/q?id=1", "HTTPS://survey.example", "https://s"})
    EXPECT_TRUE(OpenUrlActive::IsSurveyAddress(good)) << good;
  for (const char* bad : {"http://survey.example", "ftp://survey.example", "javascript:alert(1)", "https://",
                          "https:///x", "https://a b", "https://user@host/", "", "file:///etc/passwd"})
    EXPECT_FALSE(OpenUrlActive::IsSurveyAddress(bad)) << bad;
}

TEST(SurveyLevels, RangesReadAsTwoIntegers) {
  struct Case {
    const char* text;
    std::optional<std::pair<int, int>> range;
  };
  // Exactly two integers, negative ones included: an empty second part, a single number and a
  // third part all give none.
  const Case cases[] = {
      {"1,10", std::pair{1, 10}}, {"-3,4", std::pair{-3, 4}}, {"1,", std::nullopt},
      {"a,b", std::nullopt},      {"7", std::nullopt},        {"1,2,3", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(OpenUrlActive::LevelRange(c.text), c.range) << c.text;
}

}  // namespace
