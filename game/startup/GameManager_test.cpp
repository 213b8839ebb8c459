/*
 * Drives the game manager through its public calls, the app's background and foreground switches
 * and the event bus, then reads what came out. The base fixture supplies a small text table, two
 * activity rows and one list of heard events. The derived fixture adds a clock moved by hand and
 * port fakes that write their calls into the fixture. GAME_START has to be broadcast before a
 * pause or resume leaves any trace, so the pause tests send it first.
 */
#include "game/startup/GameManager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/App.h"
#include "engine/core/Application.h"
#include "engine/localization/LocalizationManager.h"
#include "game/foundation/EventDefine.h"
#include "game/foundation/GameClock.h"
#include "game/ports/Analytics.h"
#include "game/ports/Board.h"
#include "game/ports/Codex.h"
#include "game/ports/Panels.h"
#include "game/ports/PlayerRecord.h"
#include "game/ports/Port.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The panels as the controller reaches them: what was opened, and a tips table of three rows.
struct RecordedPanels final : Panels::Absent {
  // The list stays with the test while the port owns the fake, so the test can read it after
  // Install has taken the fake away.
  explicit RecordedPanels(std::vector<std::string>* opened) : opened(opened) {}
  void Open(std::string_view module, const VersionUpdate* record) override {
    // A call without a record shows as "-", so an entry proves both which module was opened and
    // which version was handed to it.
    opened->push_back(std::string(module) + " " + (record ? record->currentVersion : "-"));
  }
  // Row 1 has text alone, row 2 a key that translates, row 3 a key that does not; other ids have
  // no row. The text "ignored" must not be heard, since a key takes precedence over the text.
  std::optional<Tip> FindTip(int id) override {
    if (id == 1) return Tip{"Plain text", ""};
    if (id == 2) return Tip{"ignored", "tip.full"};
    if (id == 3) return Tip{"ignored", "no.such.key"};
    return std::nullopt;
  }
  std::vector<std::string>* opened;
};

class GameManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::LocalizationManager::SetTableLoader([](std::string_view) {
      // In this raw literal the JSON parser turns each double backslash into one, so the table
      // holds a backslash followed by the letter n, not a line break.
      return std::string(R"([{"Key": "tip.full", "English": "Storage full"},
                             {"Key": "two.lines", "English": "first\\nsecond \\ n\\"}])");
    });
    // The three listeners share one list, so a test checks the order between events as well as
    // their number.
    GameEvent::SHOW_TIP.AddListener([this](const std::string& text) { heard.push_back("tip:" + text); });
    GameEvent::APPLICATION_PAUSE.AddListener([this] { heard.push_back("pause"); });
    GameEvent::APPLICATION_FOCUS.AddListener([this] { heard.push_back("focus"); });
    manager = GameManager::Instance();
    // Nothing picks a land here, so Main is what initialization leaves current. The second row has
    // no Bgm, which is allowed.
    manager->InitWithActivities(R"([{"Name": "Main", "Bgm": "VeloriaBgm1"}, {"Name": "Halloween_event"}])");
  }

  engine::App app;
  GameManager* manager = nullptr;
  std::vector<std::string> heard;
};

TEST_F(GameManagerTest, TranslationTurnsEachBackslashNIntoALineBreak) {
  // A backslash directly followed by n is replaced; one followed by a space, or ending the text,
  // stays as it is.
  EXPECT_EQ(GameManager::GetTranslation("two.lines"), "first\nsecond \\ n\\");
  EXPECT_EQ(GameManager::GetTranslation("no.such.key"), "");
}

TEST_F(GameManagerTest, TipsFloatTheirTextOrTheirTranslationAndNothingWhenEmpty) {
  GameManager::ShowTip(1);  // no panels: no tips table, nothing
  std::vector<std::string> opened;
  ports::Install<Panels>(std::make_unique<RecordedPanels>(&opened));
  GameManager::ShowTip(1);
  GameManager::ShowTip(2);
  GameManager::ShowTip(3);
  GameManager::ShowTip(4);
  GameManager::ShowTip(std::string());
  GameManager::ShowTip(std::string("direct"));
  GameManager::ShowTipByKey("tip.full");
  GameManager::ShowTipByKey("no.such.key");
  // Nine calls leave four tips: no panels, an untranslated key, a missing row and an empty text
  // each float nothing.
  EXPECT_THAT(heard, ElementsAre("tip:Plain text", "tip:Storage full", "tip:direct", "tip:Storage full"));
}

TEST_F(GameManagerTest, PauseAndResumeReachThePanelsOnlyOnceTheGameIsEntered) {
  app.EnterBackground();
  app.ReturnToForeground();
  EXPECT_THAT(heard, IsEmpty());
  EXPECT_FALSE(manager->enterGame);
  EXPECT_EQ(manager->currentLandName, "Main");

  PubSub::Broadcast(EventDefine::GAME_START);
  EXPECT_TRUE(manager->enterGame);
  app.EnterBackground();
  app.ReturnToForeground();
  // Two trips to the background give one pause and one focus, because the first trip came before
  // GAME_START.
  EXPECT_THAT(heard, ElementsAre("pause", "focus"));
}

TEST_F(GameManagerTest, ActivityRowsAreLookedUpByLandName) {
  EXPECT_EQ(manager->GetCurrentActivityModel().Bgm, "VeloriaBgm1");
  EXPECT_EQ(manager->GetActivityModelList().size(), 2u);
  // An unknown name throws here, while IsExistActivityNotMain below answers false for the same
  // name.
  EXPECT_THROW(manager->GetActivityModel("Nowhere"), std::out_of_range);
  struct Case {
    const char* land;
    bool eventIsland;
  };
  // Surrounding spaces are trimmed before the lookup, Main is excluded although it has a row, and
  // blank or unknown names give false instead of throwing.
  for (const Case& c : {Case{"Halloween_event", true}, Case{"  Halloween_event ", true}, Case{"Main", false},
                        Case{"   ", false}, Case{"", false}, Case{"Nowhere", false}}) {
    EXPECT_EQ(manager->IsExistActivityNotMain(c.land), c.eventIsland) << '"' << c.land << '"';
  }
  // An island whose map did not read is no longer offered; its row still answers.
  manager->SetActivityNotPlayable("Halloween_event");
  EXPECT_FALSE(manager->IsExistActivityNotMain(" Halloween_event"));
  EXPECT_EQ(manager->GetActivityModel("Halloween_event").Name, "Halloween_event");
  EXPECT_EQ(manager->GetActivityModelList().size(), 2u);
  int swaps = 0;
  GameEvent::UPDATE_PACKAGE_LIST.AddListener([&] { ++swaps; });
  // The mark set above does not block the swap: the land changes and the package list event goes
  // out once.
  manager->SwapLand("Halloween_event");
  EXPECT_EQ(manager->GetCurrentLand(), "Halloween_event");
  EXPECT_EQ(swaps, 1);
  // Rows are found by Name, so a repeated name is refused.
  EXPECT_THROW(manager->InitWithActivities(R"([{"Name": "Main"}, {"Name": "Main"}])"), std::invalid_argument);
}

// The prompt opens once per run, only for a newer version; malformed values are logged and change nothing.
TEST_F(GameManagerTest, VersionPromptOpensOnceForANewerVersion) {
  engine::Application::SetVersion("1.2.9");
  std::vector<std::string> opened;
  ports::Install<Panels>(std::make_unique<RecordedPanels>(&opened));
  // In turn: two texts that do not parse, an older version, the running version itself, a part
  // that is no number, five parts, and an empty version.
  for (const char* value : {"", "not json", R"({"currentVersion": "1.2"})", R"({"currentVersion": "1.2.9"})",
                            R"({"currentVersion": "1.x.10"})", R"({"currentVersion": "1.2.9.0.1"})",
                            R"({"currentVersion": ""})"}) {
    EXPECT_NO_THROW(GameEvent::VERSION_UPDATE.Broadcast(std::string(value))) << value;
  }
  EXPECT_THAT(opened, IsEmpty());
  EXPECT_FALSE(manager->isOpenedUIUpdate);
  // Parts compare as numbers, so 10 is above 9 here, though as plain text "1.2.10" would sort
  // before "1.2.9".
  GameEvent::VERSION_UPDATE.Broadcast(std::string(R"({"currentVersion": "1.2.10", "forceUpdateVersion": "1.0"})"));
  // 2.0 is newer still, but the prompt has already opened, so this broadcast adds nothing.
  GameEvent::VERSION_UPDATE.Broadcast(std::string(R"({"currentVersion": "2.0"})"));
  EXPECT_THAT(opened, ElementsAre("UIUpdateTipLogic 1.2.10"));
  EXPECT_TRUE(manager->isOpenedUIUpdate);
}

TEST(GameManagerVersions, ComparedPartByPartWithMissingPartsBelowZero) {
  struct Case {
    const char* a;
    const char* b;
    int order;
  };
  for (const Case& c : {Case{"1.2.10", "1.2.9", 1}, Case{"1.2", "1.2.0", -1}, Case{"1.10", "1.9.9.9", 1},
                        Case{"2.0.0.1", "2.0.0.1", 0}, Case{"0.9", "1.0", -1}}) {
    EXPECT_EQ(GameManager::CompareVersions(c.a, c.b), c.order) << c.a << " vs " << c.b;
  }
  // A version needs two to four parts, each made of digits alone; a sign, a trailing space or an
  // empty part throws.
  for (const char* bad : {"1", "1..2", "1.2.3.4.5", "a.b", "1.-2", "", "1.2 "})
    EXPECT_THROW(GameManager::CompareVersions(bad, "1.0"), std::invalid_argument) << bad;
}

// The pause snapshot and the resume report, on a clock the test moves.
class GameManagerPauseTest : public GameManagerTest {
 protected:
  void SetUp() override {
    // The base comes first, since it creates the manager the pause tests use.
    GameManagerTest::SetUp();
    GameClock::SetSource(clock);
    clock->SetUnixSeconds(1'700'000'000);
    ports::Install<Analytics>(std::make_unique<Events>(this));
    ports::Install<PlayerRecord>(std::make_unique<Record>(this));
    ports::Install<Board>(std::make_unique<Workers>());
    ports::Install<Codex>(std::make_unique<RedWorkerEntry>());
  }

  struct Events final : Analytics::Absent {
    explicit Events(GameManagerPauseTest* t) : t(t) {}
    void Send(Channel, std::string_view name, const nlohmann::ordered_json& props) override {
      // The properties are compared as dumped text, and ordered_json keeps insertion order, so the
      // order of the properties is checked too.
      t->events.push_back(std::string(name) + " " + props.dump());
    }
    GameManagerPauseTest* t;
  };
  struct Record final : PlayerRecord::Absent {
    explicit Record(GameManagerPauseTest* t) : t(t) {}
    Figures Holdings() override { return {.level = 7, .energy = 40, .worker = 3}; }
    void StoreSnapshot(const UserDataRecord& r) override { t->stored = r; }
    // Gives back what the last pause stored, so a resume sees the same record the pause wrote.
    std::optional<UserDataRecord> StoredSnapshot() override { return t->stored; }
    std::optional<std::vector<std::pair<std::string, int>>> Ingredients() override { return t->orders; }
    void SetCrashVideoRewards(bool on) override {
      if (!on) ++t->droppedVideos;
    }
    GameManagerPauseTest* t;
  };
  struct Workers final : Board::Absent {
    // The board's figures all differ, so a value copied into the wrong snapshot field fails the
    // test.
    int ClearedAreaCount() override { return 4; }
    int BusyWorkers() override { return 2; }
    int64_t BusyWorkersRemainTime() override { return 250; }
    int64_t RedWorkersRemainTime() override { return 90; }
  };
  struct RedWorkerEntry final : Codex::Absent {
    int RedWorkerEntries() override { return 1; }
  };

  // Shared between GameClock and the fixture, so moving it here moves the time the game reads.
  std::shared_ptr<ManualGameClock> clock = std::make_shared<ManualGameClock>();
  std::vector<std::string> events;
  std::optional<UserDataRecord> stored;
  std::optional<std::vector<std::pair<std::string, int>>> orders;
  int droppedVideos = 0;
};

TEST_F(GameManagerPauseTest, PauseStoresTheSnapshotOnlyOnceTheGameIsEntered) {
  app.EnterBackground();
  app.ReturnToForeground();
  EXPECT_FALSE(stored);

  PubSub::Broadcast(EventDefine::GAME_START);
  app.RunFor(1.0);
  app.EnterBackground();
  // An assertion that ends the test, because the lines below dereference the snapshot.
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->user_level, 7);
  EXPECT_EQ(stored->user_island, 4);
  EXPECT_EQ(stored->cur_energy, 40);
  EXPECT_EQ(stored->busy_worker, 2);
  EXPECT_EQ(stored->free_worker, 1);  // capacity 3 less the two busy
  EXPECT_EQ(stored->time, 250);
  EXPECT_EQ(stored->red_worker, 1);
  EXPECT_EQ(stored->red_time, 90);
  // Still the time given in SetUp: running the app for a second does not move the manual clock.
  EXPECT_EQ(stored->record_time, 1'700'000'000);
}

TEST_F(GameManagerPauseTest, ResumeReportsAnAbsenceOfTwentyMinutesOrMore) {
  PubSub::Broadcast(EventDefine::GAME_START);
  app.EnterBackground();
  // One second short of the 1200 that count as an absence, so nothing is sent.
  clock->AdvanceSeconds(1199);
  app.ReturnToForeground();
  EXPECT_THAT(events, IsEmpty());

  app.EnterBackground();
  // The new pause replaces the snapshot, so the interval reported is 1200 and not 1199 + 1200.
  clock->AdvanceSeconds(1200);
  orders = std::vector<std::pair<std::string, int>>{{"mine_1", 2}, {"apple_3", 5}};
  // Set before the second resume alone; that resume clears it and switches the crash video rewards
  // off, once.
  manager->isInVideo = true;
  app.ReturnToForeground();
  EXPECT_THAT(events, ElementsAre(R"(fake_app_end {"interval_time":1200})",
                                  R"(user_ingredients {"order_pieces":[{"pieceId":"mine_1","pieceNum":2},)"
                                  R"({"pieceId":"apple_3","pieceNum":5}]})"));
  EXPECT_FALSE(manager->isInVideo);
  EXPECT_EQ(droppedVideos, 1);

  // An empty map sends an empty text; no map sends no property.
  events.clear();
  // std::in_place makes an optional that holds an empty list; the second optional holds nothing at
  // all.
  for (auto map : {std::optional<std::vector<std::pair<std::string, int>>>(std::in_place),
                   std::optional<std::vector<std::pair<std::string, int>>>()}) {
    orders = map;
    app.EnterBackground();
    clock->AdvanceSeconds(5000);
    app.ReturnToForeground();
  }
  EXPECT_THAT(events, ElementsAre(R"(fake_app_end {"interval_time":5000})", R"(user_ingredients {"order_pieces":""})",
                                  R"(fake_app_end {"interval_time":5000})", R"(user_ingredients {})"));
}

}  // namespace
