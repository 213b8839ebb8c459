/*
 * Starts the player record from saves of older versions and checks what the upgrade makes of them.
 * A test writes a fixture into PlayerPrefs, installs the ports the upgrade talks to, and lets
 * DataUser::Init do the work. Results are read from the live record or parsed again from
 * PlayerPrefs, which also proves that they were saved. Ports and listeners have to be in place
 * before Start, because the upgrade runs inside Init. Expected experience is computed from the
 * loaded Level table, so a change of its widths needs no new numbers here.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/prefs/PlayerPrefs.h"
#include "game/economy/DataUser.h"
#include "game/economy/LevelManager.h"
#include "game/economy/testing/EconomyRun.h"
#include "game/foundation/EventDefine.h"
#include "game/ports/CloudSave.h"
#include "game/ports/Port.h"
#include "game/ports/Rush.h"
#include "game/ports/Shop.h"
#include "game/ports/Tutorial.h"

namespace {

using economy_testing::EconomyRun;

// Install takes ownership of this object, so the call is reported through a reference to the
// test's own flag, which must outlive the installed port.
struct DragOffsetSetting final : CloudSave::Absent {
  explicit DragOffsetSetting(bool& cleared) : cleared(cleared) {}
  void ClearDragOffset() override { cleared = true; }
  bool& cleared;
};
struct UnfinishedTutorial final : Tutorial::Absent {
  bool IsGuideFinished() override { return false; }
};
struct RunningRushes final : Rush::Absent {
  RunningRushes(std::string activity, std::string event) {
    rushes.activityRush = std::move(activity);
    rushes.eventRush = std::move(event);
  }
  Progress CurrentProgress() override { return rushes; }
  Progress rushes;
};

// The whole text of one stored record; a file that cannot be opened gives an empty string.
std::string Fixture(int version) {
  std::ifstream in(PROJECT_SOURCE_DIR "/game/economy/testdata/DataUserSave_v" + std::to_string(version) + ".json");
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The row is counted from 0, so Width(0) is the width of level 1.
int Width(int row) { return LevelManager::Instance()->levelConfig()[row].exp; }

class SaveUpgradeTest : public ::testing::Test {
 protected:
  // Stores `text` as the player record, as an older build left it, and starts the record.
  const DataUserSave& Start(const std::string& text) {
    // The text has to be stored before Init, which reads the record under this key.
    engine::PlayerPrefs::SetString(DataUser::DataUserSaveName, text);
    engine::PlayerPrefs::Save();
    DataUser::Instance()->Init();
    return DataUser::Instance()->GetDataUser();
  }
  // Parses the saved text into a new record, so a change made in memory but never saved would show
  // up as a failure.
  static DataUserSave Stored() {
    DataUserSave record;
    engine::json::FromText(engine::PlayerPrefs::GetString(DataUser::DataUserSaveName), record);
    return record;
  }

  EconomyRun run;
};

TEST_F(SaveUpgradeTest, EveryOlderVersionReachesTheCurrentOneWithItsStepsApplied) {
  for (int version = 0; version <= 7; ++version) {
    SCOPED_TRACE("version " + std::to_string(version));
    // Each version gets its own App; the ports are installed after the restart and before Start,
    // so the upgrade meets them.
    run.Restart();
    bool dragOffsetCleared = false;
    ports::Install<CloudSave>(std::make_unique<DragOffsetSetting>(dragOffsetCleared));
    ports::Install<Tutorial>(std::make_unique<UnfinishedTutorial>());
    Start(Fixture(version));
    const DataUserSave s = Stored();
    EXPECT_EQ(s.version, 8);
    // Each condition names the last version its step still applies to: version <= 2 means that
    // saves 0, 1 and 2 are changed by it and later ones are left alone.
    EXPECT_EQ(s.needDeleteUserData, version == 0);
    EXPECT_EQ(s.IAPkey.empty(), version <= 1);
    EXPECT_EQ(dragOffsetCleared, version <= 2);
    EXPECT_EQ(s.openUrlActiveTodayShow, version <= 2);
    EXPECT_EQ(s.crashVideoRewards.empty(), version <= 2);
    EXPECT_EQ(s.userDataRecord.record_time == 0, version <= 3);
    // 90 is halfway through the old level 2: the same level and fraction under the current widths.
    EXPECT_EQ(s.exp, version <= 4 ? Width(0) + Width(1) / 2 : 90);
    EXPECT_FLOAT_EQ(s.loginHours, version <= 6 ? 0.0f : 7200.0f);
    // What no step touches comes through.
    EXPECT_EQ(s.coin, 420);
    EXPECT_EQ(s.curEnergy, 55);
    EXPECT_EQ(s.orders.at("PR_A2"), 3);
    EXPECT_EQ(s.firstLoginTime, 1600000000);
  }
}

// A named rush is marked not online and its reload event is sent. An empty or blank name, as in
// the second case, counts as no rush, and TutorialIsland_event is left online without a reload.
TEST_F(SaveUpgradeTest, ARunningRushIsReloadedFromTheCurrentConfiguration) {
  struct Case {
    const char* activity;
    const char* event;
    bool activityOnline, eventOnline, reloadActivity, reloadEvent;
  } cases[] = {
      {"Order", "", false, true, true, false},
      {"  ", "TutorialIsland_event", true, true, false, false},
      {"", "Holiday3", true, false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.activity) + "/" + c.event);
    run.Restart();
    ports::Install<Rush>(std::make_unique<RunningRushes>(c.activity, c.event));
    bool reloadActivity = false, reloadEvent = false;
    // The listeners are added before Start because the reload events are sent while the record is
    // starting.
    GameEvent::RELOAD_ACTIVITY_RUSH_CONFIG.AddListener([&] { reloadActivity = true; });
    GameEvent::RELOAD_EVENT_RUSH_CONFIG.AddListener([&] { reloadEvent = true; });
    const DataUserSave& s = Start(Fixture(7));
    EXPECT_EQ(s.newRushActivityOnline, c.activityOnline);
    EXPECT_EQ(s.newRushEventOnline, c.eventOnline);
    EXPECT_EQ(reloadActivity, c.reloadActivity);
    EXPECT_EQ(reloadEvent, c.reloadEvent);
  }
}

TEST_F(SaveUpgradeTest, OldExperienceKeepsLevelAndProgress) {
  int oldTotal = 0;
  for (int w : DataUser::kOldLevelWidths) oldTotal += w;
  // Sums the 32 rows up to the level cap. That total completes level 32 without exceeding its end,
  // so the player stays at level 32.
  int newThrough32 = 0;
  for (int i = 0; i < 32; ++i) newThrough32 += Width(i);
  struct Case {
    int oldExp, newExp;
  } cases[] = {
      {0, 0},
      {165, Width(0) + Width(1)},
      {90, Width(0) + Width(1) / 2},
      {oldTotal, newThrough32},
      // Above the old table's end: the last old level was complete, never back to level 1.
      {oldTotal + 5000, newThrough32},
  };
  DataUser* user = DataUser::Instance();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.oldExp);
    user->GetDataUser().exp = c.oldExp;
    // The conversion is called directly, without a stored older version, and must save its result
    // itself, as the check of Stored shows.
    user->ChangeToNewBalance();
    EXPECT_EQ(user->GetDataUser().exp, c.newExp);
    EXPECT_EQ(Stored().exp, c.newExp);
  }
}

TEST_F(SaveUpgradeTest, NewerOrDamagedVersionsAreOnlyRenumbered) {
  for (int version : {8, 9, -3}) {
    SCOPED_TRACE(version);
    run.Restart();
    std::string text = Fixture(7);
    // 12 is the length of the searched text, from the opening quote to the digit 7. If the fixture
    // were spaced differently, find would fail and replace would throw.
    text.replace(text.find("\"version\": 7"), 12, "\"version\": " + std::to_string(version));
    const DataUserSave& s = Start(text);
    EXPECT_EQ(s.version, 8);
    // 90 and 7200 are the fixture's own values. Had -3 been treated as an old version, the
    // experience would have been rescaled and the hours set to 0.
    EXPECT_EQ(s.exp, 90);
    EXPECT_FLOAT_EQ(s.loginHours, 7200.0f);
  }
}

TEST_F(SaveUpgradeTest, KnownStorePricesReplaceTheStoredOnes) {
  struct Store final : Shop::Absent {
    engine::OrderedMap<std::string, std::string> StorePrices() override {
      engine::OrderedMap<std::string, std::string> prices;
      prices.emplace("pack_small", "1,09 €");
      return prices;
    }
  };
  // Installed before Start, so that the prices are there when the record starts and end up in the
  // saved text.
  ports::Install<Shop>(std::make_unique<Store>());
  Start(Fixture(7));
  EXPECT_EQ(Stored().IAPkey.at("pack_small"), "1,09 €");
}

}  // namespace
