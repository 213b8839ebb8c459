// The island's codex in a scripted session on the shipped content, from a fixture save whose tutorial island runs
// with its first building found and its gift waiting (app/testdata/IslandCodexRecords.json, the every-kind board at
// level 7): the player travels to the island, whose resource bar reads the record's event energy, opens the codex
// from the main screen's button, finds the island page's entry with its gift and red points, and claims it: both
// codex records marked, the red points gone and the building's two coins credited. The page with its waiting gift
// is kept as a picture, portrait and landscape. A pan on the island keeps the camera's rest in the player record.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/script/Monkey.h"
#include "app/testing/IslandRun.h"
#include "engine/json/JsonRecord.h"

namespace fs = std::filesystem;

namespace island_codex_session {

class IslandCodexSession : public IslandRun {
 protected:
  void SetUp() override {
    IslandRun::SetUp();
    Seed();
  }
  void Seed() const override {
    SeedRecordsFile(fs::path(APP_TESTDATA_DIR) / "IslandCodexRecords.json");
    SeedRecords({{"DataMapSave", script::BoardSaveAt(ReadFile(fs::path(APP_TESTDATA_DIR) / "EveryKindBoard.json"),
                                                     static_cast<int>(kIslandClock))}});
  }
  std::string CodexEntry(const std::string& key, const std::string& list) const {
    const engine::json::Json tree = engine::json::ParseTree(StoredRecord(key));
    for (const auto& entry : tree.at(list))
      if (entry.at("obid") == "E1_A1") return entry.dump();
    return "";
  }

  // On the island by the travel step, its resource bar reading the record's 40 of 75.
  static std::string Landed() {
    return R"js([{"do": "wait", "for": "board"}, {"do": "wait", "seconds": 3},
        {"do": "check", "currency": "Coins", "exactly": 300},
        {"do": "travel", "to": "TutorialIsland_event"}, {"do": "wait", "seconds": 1},
        {"do": "wait", "closed": "UIMainLoading(Clone)", "within": 12, "name": "the loading page"},
        {"do": "wait", "seconds": 1}, {"do": "check", "landed": "TutorialIsland_event"}, )js" +
           Story() + R"js(
        {"do": "check", "text": "40/75", "name": "the resource bar's event energy"},
        {"do": "check", "currency": "EventEnergy", "exactly": 40}, )js";
  }
  // The island's welcome story, told a line a tap.
  static std::string Story() {
    std::string taps;
    for (int line = 0; line < 6; ++line) taps += R"({"do": "wait", "seconds": 1}, {"do": "tap", "x": 540, "y": 960}, )";
    return taps + R"({"do": "wait", "seconds": 1}, )";
  }
  // The codex from the main screen's button, on its island page.
  static std::string IslandPage() {
    return R"js({"do": "check", "shown": "Collection/RedPoint", "name": "the codex button's red point"},
        {"do": "tap", "control": "CollectionBtn"},
        {"do": "wait", "control": "EventBuildingToggle", "within": 3, "name": "the codex panel's island tab"},
        {"do": "wait", "seconds": 0.5},
        {"do": "check", "shown": "EventBuildingToggle/RedPoint", "name": "the island tab's red point"},
        {"do": "tap", "control": "EventBuildingToggle"}, {"do": "wait", "seconds": 1},
        {"do": "check", "shown": "Gift", "name": "the entry's waiting gift"}, )js";
  }
};

TEST_F(IslandCodexSession, TheIslandPagesGiftIsClaimedInBothRecordsAndItsRedPointsGo) {
  std::string output;
  ASSERT_EQ(Play(Landed() + IslandPage() + R"js({"do": "tap", "control": "Gift"}, {"do": "wait", "seconds": 2},
        {"do": "check", "hidden": "EventBuildingToggle/RedPoint", "name": "the island tab's red point"},
        {"do": "check", "hidden": "Gift"},
        {"do": "check", "currency": "Coins", "exactly": 302, "name": "the building's gift"},
        {"do": "tap", "control": "CloseBtn"}, {"do": "wait", "seconds": 1},
        {"do": "check", "hidden": "Collection/RedPoint", "name": "the codex button's red point"}, )js" +
                     kTripErrors + "]",
                 output),
            0)
      << output;
  EXPECT_NE(output.find("script passed"), std::string::npos) << output;
  const std::string claimed = R"({"obid":"E1_A1","id":1010001,"isRewarded":true})";
  EXPECT_EQ(CodexEntry("EventLandDataSave", "collections"), claimed) << "the island record";
  EXPECT_EQ(CodexEntry("DataCollectionSave", "landevent"), claimed) << "the codex record";
}

// The island page with its waiting gift, in both shapes of the screen.
TEST_F(IslandCodexSession, TheIslandPageIsKeptAsAPicture) {
  for (const char* size : {"1080x1920", "1920x1080"}) {
    SCOPED_TRACE(size);
    Fresh(std::string("-") + size);
    const fs::path shot = data_ / "codex.png";
    std::string output;
    ASSERT_EQ(Play(Landed() + IslandPage() + kTripErrors + "]", output, {"--size", size, "--screenshot", shot.string()}),
              0)
        << output;
    const std::string name = std::string("CodexIslandSession-") + size + ".png";
    KeepPicture(shot, size, name);
    fs::create_directories(fs::path(TEST_OUTPUT_DIR) / "screenshots");
    fs::copy_file(shot, fs::path(TEST_OUTPUT_DIR) / "screenshots" / name, fs::copy_options::overwrite_existing);
  }
}

// A pan on the island keeps where the camera came to rest in the player record (the island's camera position);
// the opening's own moves keep nothing.
TEST_F(IslandCodexSession, APanOnTheIslandKeepsTheIslandCameraPosition) {
  auto kept = [this] {
    const engine::json::Json user = engine::json::ParseTree(StoredRecord("DataUserSave"));
    const engine::json::Json& at = user.at("landGameCameraPos");
    return std::pair{at.at("x").get<float>(), at.at("y").get<float>()};
  };
  std::string output;
  ASSERT_EQ(Play(Landed() + R"js({"do": "wait", "seconds": 1}])js", output), 0) << output;
  EXPECT_EQ(kept(), (std::pair{0.0f, 0.0f})) << "no pan yet";
  Fresh("-pan");
  ASSERT_EQ(Play(Landed() + R"js({"do": "down", "x": 700, "y": 600}, {"do": "move", "x": 650, "y": 700},
        {"do": "move", "x": 600, "y": 800}, {"do": "move", "x": 500, "y": 900}, {"do": "up", "x": 500, "y": 900},
        {"do": "wait", "seconds": 1}])js",
                 output),
            0)
      << output;
  EXPECT_NE(output.find("script passed"), std::string::npos) << output;
  EXPECT_NE(kept(), (std::pair{0.0f, 0.0f})) << "the pan's end is kept";
}

}  // namespace island_codex_session
