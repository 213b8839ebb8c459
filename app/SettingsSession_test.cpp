// The settings in the running game, headless, on the save an hour of play leaves
// (app/testdata/FirstHourRecords.json, its seedlings grown to ripe PR_A5, two of them on open ground) with the local
// cloud store beside it: from the main screen's settings button the music goes off (it pauses) and on again; a
// dragged piece is held above the finger until the drag offset goes off, then under it; with automatic collection
// off a tap on a ripe plant takes only that one; the stand-in login connects and pays the first login's diamonds;
// the language panel switches to German behind the loading screen. Pictures of both panels, and damaged settings
// records that boot with the defaults.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/testing/GameRun.h"
#include "engine/json/JsonRecord.h"
#include "engine/net/testing/CloudStoreServer.h"
#include "engine/render/Texture.h"

namespace {

using engine::testing::CloudStoreServer;

class SettingsSession : public GameRun {
 protected:
  SettingsSession() { liftDraggedPieces = true; }
  void SetUp() override {
    GameRun::SetUp();
    CloudStoreServer::Options options;
    options.root = data_.string() + ".cloud";
    std::filesystem::remove_all(options.root);
    cloud_ = std::make_unique<CloudStoreServer>(options);
  }
  // The hour-old save, its PR_A1 seedlings ripe, with these records added or replaced.
  void SeedPlayedSave(const std::vector<std::pair<std::string, std::string>>& extra = {}) {
    const engine::json::Json records =
        engine::json::Json::parse(ReadFile(std::filesystem::path(APP_TESTDATA_DIR) / "FirstHourRecords.json"));
    std::vector<std::pair<std::string, std::string>> seeded;
    for (const auto& [name, value] : records.items()) {
      std::string text = value.get<std::string>();
      if (name == "DataMapSave") {
        engine::json::Json map = engine::json::Json::parse(text);
        for (auto& [index, piece] : map["pieces"].items()) {
          if (piece.value("obid", "") != "PR_A1") continue;
          piece["obid"] = "PR_A5";
          piece["level"] = 5;
          ++ripe;
        }
        text = map.dump();
      }
      if (name == "DataUserSave") crystals = engine::json::Json::parse(text).value("crystal", 0);
      seeded.emplace_back(name, text);
    }
    seeded.insert(seeded.end(), extra.begin(), extra.end());
    SeedRecords(seeded);
  }
  int Play(const std::string& steps, std::string& output, const std::string& screenshot = {},
           const std::string& size = {}) const {
    std::vector<std::string> args = Args(60000, screenshot, WriteFile("script.json", "[" + steps + "]").string());
    args.insert(args.end(), {"--clock-start", "1798811400", "--cloud-url", cloud_->BucketUrl(), "--social-user",
                             "player_1", "--cloud-ca", cloud_->authorityFile().string()});
    if (!size.empty()) args.insert(args.end(), {"--size", size});
    return RunCapturing(args, output);
  }
  static std::string OpenSettings() {
    return R"({"do": "tap", "control": "SettingBtn", "name": "the main screen's settings button"},
              {"do": "wait", "control": "MusicBtn", "within": 5, "name": "the settings panel"},
              {"do": "wait", "seconds": 0.6},)";
  }
  static std::string CloseSettings() {
    return R"({"do": "tap", "control": "CloseBtn"},
              {"do": "wait", "closed": "MusicBtn", "within": 3, "name": "the settings panel closed"},)";
  }
  // A finger holding the first piece of `id` a little above its own tile, where it checks the held piece, then
  // letting it go back onto its tile.
  static std::string HoldPiece(const std::string& id, const char* held) {
    return R"({"do": "down", "piece": ")" + id + R"("}, {"do": "wait", "frames": 2},
              {"do": "move", "piece": ")" + id + R"(", "offset": [0, 24]}, {"do": "wait", "frames": 4},
              {"do": "move", "piece": ")" + id + R"(", "offset": [0, 30]}, {"do": "wait", "frames": 10},
              {"do": "check", "held": ")" + held + R"(", "name": "the held piece )" + held + R"( the finger"},
              {"do": "move", "piece": ")" + id + R"("}, {"do": "wait", "frames": 4}, {"do": "up"},
              {"do": "wait", "seconds": 1},)";
  }
  static std::string Settled() { return R"({"do": "wait", "for": "board"}, {"do": "wait", "seconds": 3},)"; }

  std::unique_ptr<CloudStoreServer> cloud_;
  int ripe = 0;
  int crystals = 0;
};

TEST_F(SettingsSession, ThePlayersSwitchesActInTheGameAndTheLanguageSwitchesBehindTheLoadingScreen) {
  SeedPlayedSave();
  ASSERT_EQ(ripe, 3);
  const std::string steps =
      Settled() + R"({"do": "check", "music": "playing", "name": "the island's music"},)" +
      HoldPiece("A3", "above") + OpenSettings() +
      R"({"do": "tap", "control": "MusicBtn"}, {"do": "wait", "frames": 5},
         {"do": "check", "music": "paused", "name": "music off pauses it"},
         {"do": "check", "text": "Music Off"},
         {"do": "tap", "control": "MusicBtn"}, {"do": "wait", "frames": 5},
         {"do": "check", "music": "playing", "name": "music on resumes it"},
         {"do": "tap", "control": "DragModeBtn"}, {"do": "tap", "control": "AutoCollectBtn"},)" +
      CloseSettings() + HoldPiece("A3", "under") +
      R"({"do": "check", "pieces": "PR_A5", "exactly": 2, "name": "two of the ripe plants on open ground"},
         {"do": "tap", "piece": "PR_A5"}, {"do": "wait", "seconds": 3},
         {"do": "check", "pieces": "PR_A5", "exactly": 1, "name": "only the tapped plant is collected"},)" +
      OpenSettings() +
      R"({"do": "tap", "control": "ConnectBtn", "name": "connect"},
         {"do": "wait", "control": "LogOutBtn", "within": 600, "name": "logged in"},
         {"do": "wait", "seconds": 3},
         {"do": "check", "currency": "Crystals", "exactly": )" + std::to_string(crystals + 100) +
      R"(, "name": "the first login's diamonds"},
         {"do": "tap", "control": "LanguageBtn"},
         {"do": "wait", "control": "German", "within": 5, "name": "the language panel"}, {"do": "wait", "seconds": 0.6},
         {"do": "tap", "control": "German"}, {"do": "wait", "seconds": 1},
         {"do": "check", "shown": "BarBack/Loading", "name": "the loading screen covers the switch"},
         {"do": "check", "hidden": "MusicBtn", "name": "both panels closed under the loading screen"},
         {"do": "check", "hidden": "German"},
         {"do": "wait", "seconds": 7},
         {"do": "check", "hidden": "BarBack", "name": "the loading screen lifted"},)" +
      OpenSettings() + R"({"do": "check", "text": "Einstellungen", "name": "the panel in German"},)" + kNoErrors;
  std::string output;
  ASSERT_EQ(Play(steps, output), 0) << output;
  EXPECT_NE(output.find("script passed"), std::string::npos) << output;
  const std::string settings = StoredRecord("DataSettingSave");
  EXPECT_EQ(settings, R"({"sound":true,"music":true,"autoCollect":false,"notification":true,"dragOffset":false})");
  EXPECT_NE(StoredRecord("DataUserSave").find("\"facebookUserId\":\"player_1\""), std::string::npos);
  EXPECT_EQ(StoredRecord("CurrentLanguage"), "German");
}

// The settings panel of a logged-in player and the language panel, as a player sees them, in portrait and landscape.
TEST_F(SettingsSession, ThePanelsArePictured) {
  struct Shot {
    const char* name;
    std::string steps;
  };
  const Shot shots[] = {
      {"SettingsPanel", OpenSettings() + R"({"do": "tap", "control": "ConnectBtn"},
                                             {"do": "wait", "control": "LogOutBtn", "within": 600},
                                             {"do": "wait", "seconds": 3})"},
      {"LanguagePanel", OpenSettings() + R"({"do": "tap", "control": "LanguageBtn"},
                                             {"do": "wait", "control": "German", "within": 5},
                                             {"do": "wait", "seconds": 1.5})"},
  };
  for (const Shot& shot : shots)
    for (const char* size : {"1080x1920", "1920x1080"}) {
      SCOPED_TRACE(std::string(shot.name) + " " + size);
      std::filesystem::remove_all(data_);
      std::filesystem::create_directories(data_);
      std::filesystem::remove_all(data_.string() + ".cloud/objects");
      SeedPlayedSave();
      const std::filesystem::path file = data_.string() + "-" + shot.name + "-" + size + ".png";
      std::string output;
      ASSERT_EQ(Play(Settled() + shot.steps, output, file.string(), size), 0) << output;
      const auto picture = engine::Texture::Load(file);
      ASSERT_TRUE(picture);
      EXPECT_EQ(std::to_string(picture->width()) + "x" + std::to_string(picture->height()), size);
      if (const char* folder = std::getenv("UPDATE_SCREENSHOTS"); folder && *folder)
        std::filesystem::copy_file(file, std::filesystem::path(folder) / (std::string(shot.name) + "-" + size + ".png"),
                                   std::filesystem::copy_options::overwrite_existing);
    }
}

// A damaged settings record, or one whose music switch is a word, boots with every switch on, one error, and
// nothing else changed.
TEST_F(SettingsSession, ADamagedSettingsRecordBootsWithTheDefaultsAndOneError) {
  for (const char* damaged : {R"({"sound":true,"music":)", R"({"sound":true,"music":"yes"})"}) {
    SCOPED_TRACE(damaged);
    std::filesystem::remove_all(data_);
    std::filesystem::create_directories(data_);
    SeedPlayedSave({{"DataSettingSave", damaged}});
    const std::string before = StoredRecord("DataUserSave");
    std::string output;
    // The one error the damage is reported with; nothing else may be logged.
    const std::string checks =
        R"({"do": "check", "music": "playing"},
           {"do": "check", "noErrors": true,
            "ignoring": ["module load fail ", "Saved record \"DataSettingSave\" is damaged"]})";
    ASSERT_EQ(Play(Settled() + checks, output), 0) << output;
    EXPECT_NE(output.find("script passed"), std::string::npos) << output;
    EXPECT_EQ(StoredRecord("DataSettingSave"),
              R"({"sound":true,"music":true,"autoCollect":true,"notification":true,"dragOffset":true})");
    EXPECT_EQ(StoredRecord("DataSettingSave.corrupt"), damaged) << "kept aside";
    int reported = 0;
    for (size_t at = output.find("is damaged"); at != std::string::npos; at = output.find("is damaged", at + 1))
      ++reported;
    EXPECT_EQ(reported, 1) << output;
    const engine::json::Json was = engine::json::Json::parse(before);
    const engine::json::Json now = engine::json::Json::parse(StoredRecord("DataUserSave"));
    for (const char* figure : {"coin", "crystal", "exp", "facebookUserId"})
      EXPECT_EQ(now.value(figure, engine::json::Json()), was.value(figure, engine::json::Json()))
          << figure << ": nothing else changed";
  }
}

}  // namespace
