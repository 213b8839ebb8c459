// The data reset in the running game, headless on the shipped content: an old save (player record version 0) whose
// tutorial is unfinished shows the reset notice; its OK erases the save and the game restarts itself, where the
// gift notice pays 100 crystals and 300 energy once; a later start shows neither. Pictures of both notices.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/testing/GameRun.h"
#include "engine/json/JsonRecord.h"

namespace {

// Spliced into the scripts rather than written in them: the name ends in a closing parenthesis,
// and with the quote after it that would end a plain raw string. Both the reset notice and the
// gift notice are looked up by this one name.
const std::string kNotice = "UIResetDataTip(Clone)";

// Runs the game on data_ and reads back what it stored. NewPlayers points data_ at another folder
// for the length of one run, so the fixture's own save is untouched by it.
class DataResetSession : public GameRun {
 protected:
  DataResetSession() { newTutorial = true; }
  // 4321 coins is a marker: finding it in the record after the reset would mean the old save
  // survived. isFinished false is what makes this the save of an unfinished tutorial.
  void SeedOldSave() const {
    SeedRecords({{"DataUserSave", R"({"version":0,"coin":4321,"crystal":7,"exp":3})"},
                 {"DataGuideSave", R"({"guideId":[1,2],"isFinished":false})"}});
  }
  // A new player's figure, as the game starts one.
  int NewPlayers(const char* field) {
    // The side folder is emptied first, so each call measures a first start even when an earlier
    // call has already played there.
    const std::filesystem::path own = data_;
    data_ = own.string() + "-new";
    std::filesystem::remove_all(data_);
    std::filesystem::create_directories(data_);
    std::string output;
    EXPECT_EQ(RunCapturing(Args(600, {}, WriteFile("new.json", R"([{"do": "wait", "for": "board"}])").string()), output),
              0)
        << output;
    // Read while data_ still names the side folder. A field the record lacks comes back as -1,
    // which no new player holds.
    const int value = engine::json::Json::parse(StoredRecord("DataUserSave")).value(field, -1);
    data_ = own;
    return value;
  }
  std::vector<std::string> Restarting(int frames, const std::string& script, const std::string& shot = {},
                                      const std::string& size = {}) const {
    // The size flag is added together with its value or not at all, so an empty size leaves the
    // run at its default shape.
    std::vector<std::string> a = Args(frames, shot, script);
    if (!size.empty()) a.insert(a.end(), {"--size", size});
    return a;
  }
};

TEST_F(DataResetSession, AnOldUnfinishedSaveIsResetOnItsNoticeAndTheGiftIsPaidOnceAfterTheRestart) {
  // The expected sums build on measured figures, so a change to the starting amounts does not
  // break the test: a new player with 50 crystals would have to end with 150.
  const int crystals = NewPlayers("crystal");
  const int energy = NewPlayers("curEnergy");
  ASSERT_GE(crystals, 0);
  SeedOldSave();
  // Both notices have the same name and the same OKBtn. The wait for the restart keeps them apart;
  // without it the second wait for OKBtn could be met by the reset notice while it is still
  // closing.
  const std::string script = WriteFile("reset.json", R"([
      {"do": "wait", "control": "OKBtn", "within": 30, "name": "the reset notice"},
      {"do": "check", "shown": ")" + kNotice + R"("},
      {"do": "check", "hidden": "RecoveryBtn", "name": "the tutorial waits for the reset"},
      {"do": "wait", "seconds": 1}, {"do": "tap", "control": "OKBtn", "name": "reset"},
      {"do": "wait", "restart": true, "within": 10},
      {"do": "wait", "control": "OKBtn", "within": 30, "name": "the gift notice"},
      {"do": "check", "shown": ")" + kNotice + R"("},
      {"do": "wait", "seconds": 1}, {"do": "tap", "control": "OKBtn", "name": "take the gift"},
      {"do": "wait", "seconds": 3},
      {"do": "check", "currency": "Crystals", "exactly": )" + std::to_string(crystals + 100) + R"(},
      )" + kNoErrors + "]")
                                 .string();
  std::string output;
  ASSERT_EQ(RunCapturing(Restarting(100000, script), output), 0) << output;
  EXPECT_NE(output.find("script goes on after the restart"), std::string::npos) << output;
  EXPECT_NE(output.find("script passed"), std::string::npos) << output;
  const engine::json::Json user = engine::json::Json::parse(StoredRecord("DataUserSave"));
  EXPECT_EQ(user.value("crystal", -1), crystals + 100);
  EXPECT_EQ(user.value("curEnergy", -1), energy + 300);
  EXPECT_NE(user.value("coin", -1), 4321) << "the old save is gone";
  // The default is true, so a record without the field fails here too.
  EXPECT_EQ(user.value("needDeleteUserData", true), false);

  // Played on the records the first run left, with no new seed. A gift paid again would show as
  // 200 crystals above the new player's figure instead of 100.
  const std::string again = WriteFile("again.json", R"([{"do": "wait", "for": "board"}, {"do": "wait", "seconds": 3},
      {"do": "check", "hidden": ")" + kNotice + R"("},
      {"do": "check", "currency": "Crystals", "exactly": )" + std::to_string(crystals + 100) + "}]")
                                .string();
  ASSERT_EQ(RunCapturing(Restarting(3000, again), output), 0) << output;
  EXPECT_NE(output.find("script passed"), std::string::npos) << output;
}

TEST_F(DataResetSession, BothNoticesArePicturedInBothShapes) {
  for (const char* size : {"1080x1920", "1920x1080"}) {
    SCOPED_TRACE(size);
    // The pass before ends with its save already reset, and such a save would not show the reset
    // notice again.
    std::filesystem::remove_all(data_);
    std::filesystem::create_directories(data_);
    SeedOldSave();
    const std::string reset = std::string("ResetNotice-") + size + ".png";
    // Beside data_, not in it, so the picture is no part of the save folder that gets wiped.
    std::filesystem::path file = data_.string() + "-" + reset;
    std::string script = WriteFile("shot.json", R"([{"do": "wait", "control": "OKBtn", "within": 30},
        {"do": "wait", "seconds": 1.5}])")
                             .string();
    std::string output;
    ASSERT_EQ(RunCapturing(Restarting(100000, script, file.string(), size), output), 0) << output;
    KeepPicture(file, size, reset);

    const std::string gift = std::string("ResetGiftNotice-") + size + ".png";
    file = data_.string() + "-" + gift;
    // The first run left the reset notice unanswered, so the old save still stands and this run
    // meets that notice again before it can reach the gift.
    script = WriteFile("gift.json", R"([{"do": "wait", "control": "OKBtn", "within": 30},
        {"do": "tap", "control": "OKBtn"}, {"do": "wait", "restart": true, "within": 10},
        {"do": "wait", "control": "OKBtn", "within": 30}, {"do": "wait", "seconds": 1.5}])")
                 .string();
    ASSERT_EQ(RunCapturing(Restarting(100000, script, file.string(), size), output), 0) << output;
    KeepPicture(file, size, gift);
  }
}

}  // namespace
