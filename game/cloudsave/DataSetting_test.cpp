// The settings record over the real preference store: a new record, every setter's save and announcement, the
// readers kept in step, and damaged texts (local or restored) that never reach a reader.
#include "game/cloudsave/DataSetting.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/App.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/board/UIDragPiece.h"
#include "game/cloudsave/CloudSavePorts.h"
#include "game/cloudsave/StorageManager.h"
#include "game/economy/testing/EconomyRun.h"
#include "game/foundation/EventDefine.h"
#include "game/foundation/LogCapture.h"
#include "game/foundation/PubSub.h"
#include "game/ports/CloudSave.h"
#include "game/ports/Port.h"
#include "game/ports/Settings.h"

namespace {

constexpr const char* kAllOn =
    R"({"sound":true,"music":true,"autoCollect":true,"notification":true,"dragOffset":true})";

class SettingsRecord : public ::testing::Test {
 public:
  SettingsRecord() { cloudsave::InstallPorts(); }
  void NewRun() {
    run.Restart();
    cloudsave::InstallPorts();
  }
  bool Registered() const {
    const auto& keys = StorageManager::Instance()->GetDataClasss();
    return std::count(keys.begin(), keys.end(), DataSetting::SaveName) == 1;
  }
  static std::string Stored() { return engine::PlayerPrefs::GetString(DataSetting::SaveName); }

  economy_testing::EconomyRun run;
};

TEST_F(SettingsRecord, AFreshInstallHasEverySwitchOnSavedAtOnceAndRegisteredAtEveryStart) {
  DataSetting::Instance()->Init();
  EXPECT_EQ(Stored(), kAllOn) << "saved before anything is flipped";
  EXPECT_TRUE(Registered());
  EXPECT_TRUE(run.app->Use<DragOffsetSetting>().on) << "the board's drag follows the new record";
  EXPECT_TRUE(ports::Use<Settings>().GameSound());
  EXPECT_TRUE(ports::Use<Settings>().Music());
  EXPECT_TRUE(ports::Use<CloudSave>().AutoCollect());

  DataSetting::Instance()->SetMusic(false);
  DataSetting::Instance()->SetDragOffset(false);
  NewRun();
  DataSetting::Instance()->Init();
  EXPECT_TRUE(Registered()) << "a record found registers too";
  EXPECT_FALSE(DataSetting::Instance()->GetMusic());
  EXPECT_FALSE(ports::Use<Settings>().Music());
  EXPECT_TRUE(ports::Use<Settings>().GameSound());
  EXPECT_FALSE(run.app->Use<DragOffsetSetting>().on) << "in step at load";
}

// A switch asked before the record's loading step reads what is stored, and the record is read once.
TEST_F(SettingsRecord, ASwitchAskedBeforeTheLoadingStepReadsTheStoredRecord) {
  engine::PlayerPrefs::SetString(DataSetting::SaveName, R"({"sound":false,"music":true})");
  EXPECT_FALSE(ports::Use<Settings>().GameSound());
  EXPECT_TRUE(ports::Use<Settings>().Music());
  DataSetting::Instance()->Init();
  EXPECT_FALSE(DataSetting::Instance()->GetGameSound());
  EXPECT_TRUE(Registered());
}

TEST_F(SettingsRecord, EverySetterSavesAtOnceAndOnlySoundAndMusicAnnounce) {
  DataSetting* settings = DataSetting::Instance();
  settings->Init();
  std::vector<std::string> heard;
  [[maybe_unused]] auto sound = GameEvent::SOUND_ON_OFF.AddListener([&] { heard.push_back("Sound_On_Off"); });
  [[maybe_unused]] auto music = GameEvent::MUSIC_ON_OFF.AddListener([&] { heard.push_back("Music_On_Off"); });
  struct Case {
    const char* field;
    std::function<void(bool)> set;
    std::function<bool()> get;
    const char* announced;  // empty: nothing
  };
  const Case cases[] = {
      {"sound", [&](bool v) { settings->SetGameSound(v); }, [&] { return settings->GetGameSound(); }, "Sound_On_Off"},
      {"music", [&](bool v) { settings->SetMusic(v); }, [&] { return settings->GetMusic(); }, "Music_On_Off"},
      {"autoCollect", [&](bool v) { settings->SetAutoCollect(v); }, [&] { return settings->GetAutoCollect(); }, ""},
      {"notification", [&](bool v) { settings->SetNotification(v); }, [&] { return settings->GetNotification(); }, ""},
      {"dragOffset", [&](bool v) { settings->SetDragOffset(v); }, [&] { return settings->GetDragOffset(); }, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    for (bool value : {false, true}) {
      heard.clear();
      c.set(value);
      EXPECT_EQ(c.get(), value);
      const std::string stored = Stored();
      EXPECT_NE(stored.find("\"" + std::string(c.field) + "\":" + (value ? "true" : "false")), std::string::npos)
          << stored;
      EXPECT_EQ(heard, *c.announced ? std::vector<std::string>{c.announced} : std::vector<std::string>{});
    }
  }
  settings->SetDragOffset(false);
  EXPECT_FALSE(run.app->Use<DragOffsetSetting>().on) << "in step at every flip";
  settings->SetDragOffset(true);
  EXPECT_TRUE(run.app->Use<DragOffsetSetting>().on);
  // The old player record's upgrade and the plant views reach the record through the cloud save's port.
  ports::Use<CloudSave>().ClearDragOffset();
  EXPECT_FALSE(settings->GetDragOffset());
  EXPECT_NE(Stored().find("\"dragOffset\":false"), std::string::npos);
  settings->SetAutoCollect(false);
  EXPECT_FALSE(ports::Use<CloudSave>().AutoCollect());
}

// A damaged record reads as its last good copy, else the defaults, with the text kept aside and one error.
TEST_F(SettingsRecord, ADamagedRecordReadsAsItsLastGoodCopyElseTheDefaultsWithOneError) {
  struct Case {
    const char* name;
    const char* text;
    bool goodCopy;  // a last good copy with the music off was kept
  };
  const Case cases[] = {
      {"not JSON", R"({"sound":tr)", false},
      {"a switch of another type", R"({"sound":true,"music":"yes"})", false},
      {"a list", "[1,2]", false},
      {"a switch of another type, with a good copy", R"({"music":"yes"})", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NewRun();
    engine::PlayerPrefs::DeleteAll();
    if (c.goodCopy) {
      engine::PlayerPrefs::SetString(DataSetting::SaveName, R"({"sound":true,"music":false})");
      DataSetting::Instance()->Init();  // read whole: kept as the good copy
      NewRun();
    }
    engine::PlayerPrefs::SetString(DataSetting::SaveName, c.text);
    LogCapture errors(engine::LogLevel::Error);
    DataSetting::Instance()->Init();
    EXPECT_EQ(errors.Lines().size(), 1u);
    EXPECT_EQ(ports::Use<Settings>().Music(), !c.goodCopy);
    EXPECT_TRUE(ports::Use<Settings>().GameSound());
    EXPECT_EQ(engine::PlayerPrefs::GetString(std::string(DataSetting::SaveName) + ".corrupt"), c.text) << "kept aside";
    if (!c.goodCopy) {
      EXPECT_EQ(Stored(), kAllOn) << "the defaults saved over it";
    }
    EXPECT_TRUE(Registered());
  }
}

// A restore carries the record only when it reads as one: the check the cloud save runs on every restored key.
TEST_F(SettingsRecord, ARestoredCopyIsTakenOnlyWhenItReadsAsTheRecord) {
  EXPECT_EQ(DataSetting::Check(kAllOn), "");
  EXPECT_EQ(DataSetting::Check(R"({"music":false})"), "") << "missing switches keep their defaults";
  for (const char* bad : {R"({"music":"yes"})", R"({"dragOffset":1})", "[true]", "{"})
    EXPECT_NE(DataSetting::Check(bad), "") << bad;
}

}  // namespace
