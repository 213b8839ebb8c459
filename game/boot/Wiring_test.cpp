// The whole game booted headless to the island, as the player gets it: every subsystem in the game has installed
// its ports, the ports of those not yet in the game give their absent answers, and what the lower libraries ask
// of the built ones reaches the real answer in play.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/services/LocalNotifications.h"
#include "engine/ui/Text.h"
#include "game/board/DataMap.h"
#include "game/board/UIDragPiece.h"
#include "game/boot/Subsystems.h"
#include "game/boot/testing/BootRun.h"
#include "game/cloudsave/DataSetting.h"
#include "game/economy/DataUser.h"
#include "game/events/DataRush.h"
#include "game/events/SeasonRecord.h"
#include "game/foundation/EventDefine.h"
#include "game/foundation/PubSub.h"
#include "game/foundation/Utils.h"
#include "game/panels/LayerManager.h"
#include "game/ports/AllPorts.h"
#include "game/services/analytics/TADynamicData.h"
#include "game/startup/AudioManager.h"
#include "game/startup/GameManager.h"

namespace {

template <class P>
bool IsInstalled() {
  return ports::Installed<P>();
}

// The libraries whose ports stand absent because they are not in the game yet. When one lands, it leaves this
// list and joins the boot's subsystem table.
constexpr std::array<std::string_view, 0> kNotInGame{};
// Ports of a library in the game that stay absent until their part of it lands.
constexpr std::array<std::string_view, 0> kPortsNotInGame{};

bool InGame(std::string_view library) {
  return std::find(std::begin(kNotInGame), std::end(kNotInGame), library) == std::end(kNotInGame);
}
bool PortInGame(std::string_view port, std::string_view library) {
  return InGame(library) &&
         std::find(std::begin(kPortsNotInGame), std::end(kPortsNotInGame), port) == std::end(kPortsNotInGame);
}

struct PortEntry {
  const char* port;
  const char* answeredBy;  // the library whose per-run entry installs it
  bool (*installed)();
  bool built;              // that library is in the game
};

#define PORT_ENTRY(Port, library) {#Port, library, IsInstalled<Port>, PortInGame(#Port, library)},
const PortEntry kPorts[] = {GAME_PORTS(PORT_ENTRY)};
#undef PORT_ENTRY

const Subsystem* RowOf(std::string_view library) {
  for (const Subsystem& row : Subsystems())
    if (library == row.name) return &row;
  return nullptr;
}

class Wiring : public BootTest {
 protected:
  void SetUp() override {
    BootTest::SetUp();
    RunBoot();
    ASSERT_TRUE(record().finished) << record().error;
  }
  // The game entered: the island is up and the board's game start has gone out.
  void EnterGame() {
    PubSub::Broadcast(EventDefine::GAME_START);
    app.RunFor(2.0);
    ASSERT_TRUE(GameManager::Instance()->enterGame);
  }
};

TEST_F(Wiring, EveryBuiltSubsystemHasInstalledItsPortsAndNoOtherIsInstalled) {
  for (const PortEntry& p : kPorts)
    EXPECT_EQ(p.installed(), p.built) << p.port << " (answered by " << p.answeredBy << ")"
                                      << (p.built ? " is not installed" : " is installed, but listed as not built");
}

TEST_F(Wiring, EveryBuiltPortsLibraryHasABootRowAndTheBootRanEachRowsEntriesOnce) {
  for (const PortEntry& p : kPorts) {
    const Subsystem* row = RowOf(p.answeredBy);
    if (p.built) {
      ASSERT_NE(row, nullptr) << p.answeredBy << " answers " << p.port << " but has no row in the boot's table";
      EXPECT_NE(row->installPorts, nullptr) << p.answeredBy << " has no per-run entry to install " << p.port;
    } else if (!InGame(p.answeredBy)) {
      // A library not in the game whose port is still absent may have a row, but installs nothing.
      EXPECT_TRUE(row == nullptr || row->installPorts == nullptr)
          << p.answeredBy << " installs ports but is listed as not answering " << p.port;
    }
  }
  std::vector<std::string> expected;
  for (const Subsystem& row : Subsystems()) {
    EXPECT_EQ(RowOf(row.name), &row) << row.name << " has two rows";
    EXPECT_TRUE(row.registerProgramWide || row.installPorts) << row.name << " has no entry";
    if (row.registerProgramWide) expected.push_back(std::string(row.name) + ".registerProgramWide");
  }
  for (const Subsystem& row : Subsystems())
    if (row.installPorts) expected.push_back(std::string(row.name) + ".installPorts");
  EXPECT_EQ(record().entries, expected) << "each entry once, in table order, program-wide ones first";
}

// The survey keeps its choices in the player record itself.
TEST_F(Wiring, TheSurveysChoicesLandInThePlayerRecord) {
  SurveyRecord& survey = ports::Use<SurveyRecord>();
  for (bool on : {true, false}) {
    survey.SetOpenUrlActiveNotiBool(on);
    EXPECT_EQ(DataUser::Instance()->GetOpenUrlActiveNotiBool(), on);
    EXPECT_EQ(survey.GetOpenUrlActiveNotiBool(), on);
  }
  EXPECT_TRUE(survey.GetOpenUrlActiveUserData().has_value()) << "the record holds one, empty until a survey shows";
}

// The season record answers the board's mist areas and the landed season tokens, and keeps them.
TEST_F(Wiring, TheSeasonRecordAnswersTheMistAreasAndTheTokens) {
  Season& season = ports::Use<Season>();
  EXPECT_EQ(season.AreaState("Mist 1"), -1);
  season.UnlockArea("Mist 1");
  EXPECT_EQ(DataSeason::Instance()->FogAreaState("Mist 1"), 1);
  DataSeason::Instance()->GetSeasonData().currSeason = "SeasonA";
  season.CreditSeasonToken(3);
  EXPECT_EQ(season.Tokens(), 3);
  EXPECT_EQ(season.CurrentSeason(), "SeasonA");
  EXPECT_FALSE(season.IsActiveSeason()) << "no schedule has arrived in this run";
}

// The settings record answers the sound, the plant views and the board's drag, switch by switch.
TEST_F(Wiring, TheSettingsRecordAnswersTheSoundThePlantsAndTheDrag) {
  DataSetting* settings = DataSetting::Instance();
  for (bool on : {false, true}) {
    SCOPED_TRACE(on);
    settings->SetGameSound(on);
    settings->SetMusic(on);
    settings->SetAutoCollect(on);
    settings->SetDragOffset(on);
    EXPECT_EQ(AudioManager::GetGameSound(), on);
    EXPECT_EQ(AudioManager::GetMusic(), on);
    EXPECT_EQ(ports::Use<CloudSave>().AutoCollect(), on);
    EXPECT_EQ(app.Use<DragOffsetSetting>().on, on);
  }
  ports::Use<CloudSave>().ClearDragOffset();
  EXPECT_FALSE(settings->GetDragOffset());
  EXPECT_FALSE(app.Use<DragOffsetSetting>().on);
}

// A harvested-out level-4 plant keeps a worker until it grows back: the game controller and the analytics count
// it through the board's port.
TEST_F(Wiring, ABusyPlantTaskCountsAsABusyWorker) {
  const int before = GameManager::Instance()->GetWorkerWithWorking();
  PieceSaveData plant;
  plant.obid = "PR_A4";
  plant.dataType = Define::PieceType::PLANT;
  plant.level = 4;
  plant.curLimit = 0;
  plant.lastActiveTime = Utils::GetTimeStamp() - 5;
  plant.castTime = 600;
  plant.objectIndex = 900001;
  plant.grassIndex = -1;
  DataMap::Instance()->GetDataMap().pieces.Set(plant.objectIndex, plant);
  EXPECT_EQ(GameManager::Instance()->GetWorkerWithWorking(), before + 1);
  EXPECT_EQ(ports::Use<Board>().BusyWorkers(), before + 1);
  EXPECT_GT(GameManager::Instance()->GetRemainTimeWithWorking(), 0);
}

TEST_F(Wiring, TipSevenReachesTheScreen) {
  std::vector<std::string> tips;
  auto token = GameEvent::SHOW_TIP.AddListener([&](const std::string& text) { tips.push_back(text); });
  GameManager::ShowTip(7);
  GameEvent::SHOW_TIP.RemoveListener(token);
  EXPECT_THAT(tips, ::testing::ElementsAre("No free tile"));
  engine::Transform* notice = LayerManager::Instance()->GetTransformLayer(CoreUILayer::Notice);
  int shown = 0;
  for (int i = 0; i < notice->childCount(); ++i)
    if (engine::Transform* content = notice->GetChild(i)->Find("Content"))
      if (auto* text = content->gameObject()->GetComponent<engine::Text>(); text && text->text() == "No free tile")
        ++shown;
  EXPECT_EQ(shown, 1);
}

// The ad policy marks a rewarded video that the facade took (so a crash during it is made good at the next
// start); the return to the game removes the mark.
TEST_F(Wiring, TheRewardedVideoCrashMarkerIsRemovedOnTheReturn) {
  EnterGame();
  DataUser* user = DataUser::Instance();
  const size_t before = user->GetCrashVideoRewards().size();
  GameManager::Instance()->isInVideo = true;
  ports::Use<PlayerRecord>().SetCrashVideoRewards(true);
  EXPECT_EQ(user->GetCrashVideoRewards().size(), before + 1);
  app.EnterBackground();
  app.ReturnToForeground();
  EXPECT_EQ(user->GetCrashVideoRewards().size(), before);
  EXPECT_FALSE(GameManager::Instance()->isInVideo);
}

TEST_F(Wiring, APauseSchedulesTheRemindersOnce) {
  EnterGame();
  app.EnterBackground();
  std::vector<int> ids;
  for (const auto& n : engine::LocalNotifications::Pending()) ids.push_back(n.id);
  EXPECT_THAT(ids, ::testing::Contains(10001));
  std::vector<int> unique = ids;
  std::sort(unique.begin(), unique.end());
  EXPECT_EQ(std::unique(unique.begin(), unique.end()), unique.end()) << "one entry per reminder";
  app.ReturnToForeground();
}

TEST_F(Wiring, TheAnalyticsPropertiesReadThePlayersCoinsAndLevel) {
  EnterGame();
  DataUser* user = DataUser::Instance();
  user->UpdateCoin(37, true);
  const AnalyticsProps props = TADynamicData().GetDynamicSuperProperties();
  auto value = [&](const char* key) {
    for (const auto& [k, v] : props)
      if (k == key) return v;
    return AnalyticsValue("missing");
  };
  EXPECT_EQ(value("cur_coin"), AnalyticsValue(user->GetDataUser().coin));
  EXPECT_EQ(value("cur_level"), AnalyticsValue(user->GetCurLevel()));
  EXPECT_EQ(value("cur_stand_island"), AnalyticsValue("Main"));
}

// The support mail's id is the one the login stored; with no cloud configured the recovery prompt's sign-in says
// why it cannot start.
TEST_F(Wiring, TheSocialLoginIdIsTheStoredOneAndNoSignInStartsWithoutACloud) {
  CloudSave& cloud = ports::Use<CloudSave>();
  EXPECT_EQ(cloud.SocialLoginId(), "");
  DataUser::Instance()->SetFacebookUserId("player_1");
  EXPECT_EQ(cloud.SocialLoginId(), "player_1");
  EXPECT_EQ(cloud.SocialLogin(), "no cloud store configured");
}

// The remote configuration's tutorial switch and the island loot reach the rush record; with no rush running the
// loot is refused, so the reward panel keeps it.
TEST_F(Wiring, TheRushRecordAnswersTheLowerLibraries) {
  Rush& rush = ports::Use<Rush>();
  rush.SetRemoteTutorialEvent(false);
  EXPECT_FALSE(DataRush::Instance()->GetNewRushDataSave().eventDataSave.RemoteTutorial);
  rush.SetRemoteTutorialEvent(true);
  EXPECT_TRUE(DataRush::Instance()->GetNewRushDataSave().eventDataSave.RemoteTutorial);
  EXPECT_FALSE(rush.UpdateEventLooks("CH1_A", 1)) << "no island rush runs";
  EXPECT_TRUE(rush.TakeEventLooks().empty());
  EXPECT_EQ(rush.CurrentProgress().activityRush, "");
  EXPECT_EQ(rush.ActivitySlot().eventType, "Main");
  EXPECT_EQ(rush.EventSlot().eventType, "EventIsland");
}

}  // namespace
