// The social login in the running game, headless, with the local cloud store running beside it (its authority
// handed over with --cloud-ca): a new player's recovery prompt, at the tutorial's fifth step, offers the sign-in,
// its button logs in as the stand-in user, the id lands in the player record and the prompt closes; with a cloud
// copy waiting, the comparison and the confirmation follow. Pictures of the prompt and of both panels, a run whose
// cloud was not given its authority (which logs in nobody), and a plain http address refused at the start.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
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

// A new player's tutorial up to its fifth step, where it offers the recovery of a saved game to a player without
// a social login: the steps of app/testdata/TutorialScript.json up to the chest's opening, then the offer.
std::string UpToTheRecoveryOffer() {
  std::ifstream in(std::filesystem::path(APP_TESTDATA_DIR) / "TutorialScript.json", std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  const auto all = engine::json::ParseTree(text.str());
  std::string steps;
  for (const auto& step : all) {
    steps += step.dump() + ",";
    if (step.contains("name") && step["name"] == "the chest's plants dropped around it") break;
  }
  return steps + R"({"do": "wait", "control": "RecoveryBtn", "within": 20, "name": "the recovery prompt"},)";
}

// At the recovery prompt: the sign-in, the comparison's choice (its "LocalBtn" or "RemoteBtn") and the confirmation.
std::string SignInAndConfirm(const std::string& side) {
  return R"(
    {"do": "tap", "control": "RecoveryBtn", "name": "sign in"},
    {"do": "wait", "control": ")" + side + R"(", "within": 600, "name": "the comparison"},
    {"do": "tap", "control": ")" + side + R"(", "name": "choose a side"},
    {"do": "wait", "control": "OverrideBtn", "within": 20, "name": "the confirmation"},
    {"do": "tap", "control": "OverrideBtn", "name": "confirm"},)";
}

class CloudLogin : public GameRun {
 protected:
  CloudLogin() { newTutorial = true; }
  void SetUp() override {
    GameRun::SetUp();
    CloudStoreServer::Options options;
    options.root = data_.string() + ".cloud";
    std::filesystem::remove_all(options.root);
    cloud_ = std::make_unique<CloudStoreServer>(options);
  }
  std::vector<std::string> CloudArgs(int frames, const std::string& script, bool trusted = true,
                                     const std::string& screenshot = {}) const {
    std::vector<std::string> a = Args(frames, screenshot, script);
    a.insert(a.end(), {"--cloud-url", cloud_->BucketUrl(), "--social-user", "player_1"});
    if (trusted) a.insert(a.end(), {"--cloud-ca", cloud_->authorityFile().string()});
    return a;
  }
  // The player's stored social id, as the record holds it.
  std::string StoredId() const {
    const std::string record = StoredRecord("DataUserSave");
    const std::string key = "\"facebookUserId\":\"";
    const size_t at = record.find(key);
    if (at == std::string::npos) return "<no record>";
    const size_t start = at + key.size();
    return record.substr(start, record.find('"', start) - start);
  }
  // A cloud copy of another device's, as the store keeps it on disk: generation 1, at level 8.
  void SeedCloudCopy() const {
    const std::filesystem::path folder = data_.string() + ".cloud/objects/merge-islands/user_game_data";
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "fb_player_1.bin", std::ios::binary)
        << R"({"format":"merge-islands-save","version":1,"entries":{},"compensate":false})";
    std::ofstream(folder / "fb_player_1.bin.meta.json", std::ios::binary)
        << R"({"generation":1,"metadata":{"coin":"5000","crystal":"40","exp":"900","level":"8","time":"1773144000"}})";
  }
  // The hour-old save (app/testdata/FirstHourRecords.json) in the data folder, with this owed-work record.
  static constexpr const char* kOwedUpload = R"({"waitingUploadStorage":true,"uploadSource":0})";
  void SeedPlayedSave(const std::string& owed) const {
    const engine::json::Json records =
        engine::json::Json::parse(ReadFile(std::filesystem::path(APP_TESTDATA_DIR) / "FirstHourRecords.json"));
    std::vector<std::pair<std::string, std::string>> seeded;
    for (const auto& [name, value] : records.items()) seeded.emplace_back(name, value.get<std::string>());
    seeded.emplace_back("DataStorageSave", owed);
    SeedRecords(seeded);
  }
  // Another device's save as the cloud store keeps it, generation 1: the hour-old save (level 6, three areas
  // cleared), logged in as the stand-in user, in the container the game uploads, with the summary it sends beside
  // it. That device's player record.
  std::string SeedCloudSave() const {
    engine::json::Json records =
        engine::json::Json::parse(ReadFile(std::filesystem::path(APP_TESTDATA_DIR) / "FirstHourRecords.json"));
    engine::json::Json user = engine::json::Json::parse(records["DataUserSave"].get<std::string>());
    user["facebookUserId"] = "player_1";
    user["crystal"] = 77;  // a figure this device's new save cannot hold by chance
    records["DataUserSave"] = user.dump();
    const engine::json::Json container = {
        {"format", "merge-islands-save"}, {"version", 1}, {"entries", records}, {"compensate", false}};
    const engine::json::Json meta = {{"generation", 1},
                                     {"metadata",
                                      {{"coin", std::to_string(user.value("coin", 0))},
                                       {"crystal", "77"},
                                       {"exp", std::to_string(user.value("exp", 0))},
                                       {"level", "6"},
                                       {"time", "1798811000"}}}};
    const std::filesystem::path folder = data_.string() + ".cloud/objects/merge-islands/user_game_data";
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "fb_player_1.bin", std::ios::binary) << container.dump();
    std::ofstream(folder / "fb_player_1.bin.meta.json", std::ios::binary) << meta.dump();
    return records["DataUserSave"].get<std::string>();
  }
  // The arguments of a run on the clock the hour-old save was left at (2027-01-01 13:50 UTC).
  std::vector<std::string> PlayedArgs(int frames, const std::string& script, const std::string& screenshot = {},
                                      const std::string& size = {}) const {
    std::vector<std::string> a = CloudArgs(frames, script, true, screenshot);
    a.insert(a.end(), {"--clock-start", "1798811400"});
    if (!size.empty()) a.insert(a.end(), {"--size", size});
    return a;
  }
  std::unique_ptr<CloudStoreServer> cloud_;
};

TEST_F(CloudLogin, TheRecoveryPromptsButtonLogsInTheStoredIdAndClosesIt) {
  const std::string script = WriteFile("login.json", "[" + UpToTheRecoveryOffer() + std::string(R"(
    {"do": "tap", "control": "RecoveryBtn", "name": "sign in"},
    {"do": "wait", "closed": "RecoveryBtn", "within": 600, "name": "the login closed the prompt"},
    )") + kNoErrors + "]").string();
  std::string output;
  ASSERT_EQ(RunCapturing(CloudArgs(100000, script), output), 0) << output;
  EXPECT_NE(output.find("script passed"), std::string::npos) << output;
  EXPECT_EQ(StoredId(), "player_1");
  const auto sent = cloud_->requests();
  ASSERT_FALSE(sent.empty());
  EXPECT_EQ(sent.front().path, "/login");
  const std::string log = ReadFile(data_ / "Log/output_log.txt");
  EXPECT_EQ(log.find("Bearer"), std::string::npos) << "no token logged";
  EXPECT_EQ(log.find("\"token\""), std::string::npos);
}

// A login that finds a cloud copy shows the comparison; "local" and its confirmation upload this device's save
// over exactly the copy shown.
TEST_F(CloudLogin, ALoginWithACloudCopyComparesAndLocalReplacesTheCopyShown) {
  SeedCloudCopy();
  const std::string script = WriteFile("compare.json", "[" + UpToTheRecoveryOffer() + SignInAndConfirm("LocalBtn") +
                                                           std::string(R"(
    {"do": "wait", "closed": "LocalBtn", "within": 20, "name": "both panels closed"},
    {"do": "wait", "seconds": 20},
    )") + kNoErrors + "]").string();
  std::string output;
  ASSERT_EQ(RunCapturing(CloudArgs(100000, script), output), 0) << output;
  EXPECT_NE(output.find("script passed"), std::string::npos) << output;
  const auto stored = cloud_->Read("user_game_data/fb_player_1.bin");
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->generation, 2) << "written once, over the copy shown";
  EXPECT_NE(stored->metadata.at("level"), "8") << "this device's level";
  EXPECT_NE(stored->data.find("DataUserSave"), std::string::npos) << "this device's records";
  EXPECT_NE(StoredRecord("DataStorageSave").find("\"waitingResumeStorage\":false"), std::string::npos);
}

// The stand-in login's key for the game runs of its scope.
class ScopedLoginKey {
 public:
  ScopedLoginKey() { setenv(kName, "8f1e2d3c4b5a69788796a5b4c3d2e1f00f1e2d3c4b5a69788796a5b4c3d2e1f0", 1); }
  ~ScopedLoginKey() { unsetenv(kName); }
  ScopedLoginKey(const ScopedLoginKey&) = delete;
  ScopedLoginKey& operator=(const ScopedLoginKey&) = delete;

 private:
  static constexpr const char* kName = "MERGE_ISLANDS_LOGIN_KEY";
};

// The whole road of a restore: another device's save waits in the cloud; a new player here signs in from the
// tutorial's prompt, compares, takes the cloud's save and confirms; the game restarts itself on the restored records
// and the player plays on from them.
TEST_F(CloudLogin, ALoginThatTakesTheCloudsSaveRestartsOnItsRecordsAndPlaysOn) {
  const std::string uploaded = SeedCloudSave();
  ASSERT_TRUE(cloud_->Read("user_game_data/fb_player_1.bin"));
  // A phone's login outlives the game's restart: the stand-in keeps its token, sealed, under a key of the run's.
  ScopedLoginKey key;

  const std::string script = WriteFile("restore.json", "[" + UpToTheRecoveryOffer() + SignInAndConfirm("RemoteBtn") +
                                                           std::string(R"(
    {"do": "wait", "restart": true, "within": 60, "name": "the restore restarts the game"},
    {"do": "wait", "for": "board"}, {"do": "wait", "seconds": 2},
    {"do": "check", "level": 6, "name": "the other device's level"},
    {"do": "check", "currency": "Crystals", "exactly": 77, "name": "the other device's crystals"},
    {"do": "check", "areasCleared": 3, "name": "the other device's island"},
    {"do": "check", "hidden": "RecoveryBtn", "name": "a finished tutorial offers no recovery"},
    {"do": "check", "hidden": "StorageNormalBtn", "name": "nothing is owed"},
    {"do": "merge", "piece": "HL1_A", "name": "play on"}, {"do": "wait", "seconds": 2},
    {"do": "check", "invariants": true},
    )") + kNoErrors + "]").string();
  std::string output;
  ASSERT_EQ(RunCapturing(PlayedArgs(100000, script), output), 0) << output;
  EXPECT_NE(output.find("script goes on after the restart"), std::string::npos) << output;
  EXPECT_NE(output.find("script passed"), std::string::npos) << output;
  EXPECT_NE(output.find("Started again (restart 1)"), std::string::npos) << output;

  const engine::json::Json user = engine::json::Json::parse(StoredRecord("DataUserSave"));
  const engine::json::Json theirs = engine::json::Json::parse(uploaded);
  EXPECT_EQ(user.value("crystal", -1), 77);
  EXPECT_EQ(user.value("facebookUserId", ""), "player_1");
  EXPECT_EQ(user.value("firstLoginTime", 0), theirs.value("firstLoginTime", -1)) << "the other device's record";
  EXPECT_NE(StoredRecord("DataGuideSave").find("\"isFinished\":true"), std::string::npos);
  EXPECT_NE(StoredRecord("DataStorageSave").find("\"waitingResumeStorage\":false"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(data_ / "restore_undo.json")) << "the restarted game took the restore";
}

TEST_F(CloudLogin, ACloudWhoseAuthorityTheGameWasNotGivenLogsInNobody) {
  const std::string script = WriteFile("login.json", "[" + UpToTheRecoveryOffer() + R"(
    {"do": "tap", "control": "RecoveryBtn"},
    {"do": "wait", "seconds": 60},
    {"do": "wait", "control": "RecoveryBtn", "name": "the prompt stays for another try"}
  ])").string();
  std::string output;
  ASSERT_EQ(RunCapturing(CloudArgs(100000, script, /*trusted=*/false), output), 0) << output;
  EXPECT_NE(output.find("script passed"), std::string::npos) << output;
  EXPECT_EQ(StoredId(), "");
  EXPECT_NE(ReadFile(data_ / "Log/output_log.txt").find("certificate"), std::string::npos) << "a clear reason";
}

TEST_F(CloudLogin, APlainHttpCloudAddressIsRefusedAtTheStart) {
  for (const char* flag : {"--cloud-url", "--gift-url"}) {
    std::vector<std::string> args = Args(1);
    args.insert(args.end(), {flag, "http://127.0.0.1:9/b/merge-islands/o/"});
    std::string output;
    EXPECT_EQ(RunCapturing(args, output), 2) << flag;
    EXPECT_NE(output.find("is not an https address"), std::string::npos) << output;
  }
}

TEST_F(CloudLogin, ThePromptIsPictured) {
  const std::filesystem::path shot = data_.string() + "-RecoveryPrompt.png";
  const std::string script = WriteFile("prompt.json", "[" + UpToTheRecoveryOffer() + R"(
    {"do": "wait", "seconds": 1.5}
  ])").string();
  std::string output;
  ASSERT_EQ(RunCapturing(CloudArgs(100000, script, true, shot.string()), output), 0) << output;
  const auto picture = engine::Texture::Load(shot);
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->width(), 1080);
  if (const char* folder = std::getenv("UPDATE_SCREENSHOTS"); folder && *folder)
    std::filesystem::copy_file(shot, std::filesystem::path(folder) / "RecoveryPrompt-1080x1920.png",
                               std::filesystem::copy_options::overwrite_existing);
}

// The wait spinner in the running game: it stands over the crystal shop while the store takes its time over a
// purchase, and goes with the store's answer, which the success panel then shows.
TEST_F(CloudLogin, TheWaitSpinnerStandsWhileTheStoreAnswersAndGoesWithTheAnswer) {
  SeedPlayedSave(R"({})");
  const std::string script = WriteFile("spinner.json", std::string(R"([{"do": "wait", "for": "board"},
      {"do": "wait", "seconds": 3}, {"do": "tap", "control": "AddCrystalsBtn"}, {"do": "wait", "control": "BtnBuy1"},
      {"do": "store", "answer": "slow"}, {"do": "tap", "control": "BtnBuy1"}, {"do": "wait", "seconds": 1},
      {"do": "check", "shown": "Spinner", "name": "the spinner while the store answers"},
      {"do": "wait", "seconds": 1.5},
      {"do": "check", "hidden": "Spinner", "name": "gone with the answer"},
      {"do": "wait", "control": "OpenBtn", "within": 3, "name": "the purchase's success panel"},
      )") + kNoErrors + "]").string();
  std::string output;
  ASSERT_EQ(RunCapturing(PlayedArgs(3000, script), output), 0) << output;
  EXPECT_NE(output.find("script passed"), std::string::npos) << output;
}

// The cloud save's pictures in both shapes of screen, as a player meets them: the comparison and the confirmation
// after signing in on a device with a cloud copy, the main screen's retry button of an owed upload on the hour-old
// save, and the wait spinner while the store answers a crystal pack's purchase (slowly).
TEST_F(CloudLogin, TheCloudPanelsArePicturedInBothShapes) {
  struct Shot {
    const char* name;
    bool played;  // on the hour-old save; else a new player's tutorial up to the recovery prompt and its sign-in
    const char* steps;
  };
  const Shot shots[] = {
      {"CloudCompare", false,
       R"({"do": "wait", "control": "LocalBtn", "within": 600}, {"do": "wait", "seconds": 1.5})"},
      {"CloudConfirm", false, R"({"do": "wait", "control": "LocalBtn", "within": 600}, {"do": "tap", "control": "RemoteBtn"},
                          {"do": "wait", "control": "OverrideBtn", "within": 20}, {"do": "wait", "seconds": 1.5})"},
      {"CloudRetry", true, R"({"do": "wait", "for": "board"}, {"do": "wait", "control": "StorageNormalBtn"},
                          {"do": "wait", "seconds": 1.5})"},
      {"WaitSpinner", true, R"({"do": "wait", "for": "board"}, {"do": "wait", "seconds": 3},
                          {"do": "tap", "control": "AddCrystalsBtn"}, {"do": "wait", "control": "BtnBuy1"},
                          {"do": "store", "answer": "slow"}, {"do": "tap", "control": "BtnBuy1"},
                          {"do": "wait", "seconds": 1})"},
  };
  for (const char* size : {"1080x1920", "1920x1080"}) {
    for (const Shot& shot : shots) {
      SCOPED_TRACE(std::string(shot.name) + " " + size);
      std::filesystem::remove_all(data_);
      std::filesystem::create_directories(data_);
      SeedSwitches();
      std::filesystem::remove_all(data_.string() + ".cloud/objects");
      std::string steps = shot.steps;
      if (shot.played) {
        SeedPlayedSave(kOwedUpload);
      } else {
        SeedCloudCopy();
        steps = UpToTheRecoveryOffer() + R"({"do": "tap", "control": "RecoveryBtn"},)" + steps;
      }
      const std::string name = std::string(shot.name) + "-" + size + ".png";
      const std::filesystem::path file = data_.string() + "-" + name;
      const std::string script = WriteFile("shot.json", "[" + steps + "]").string();
      std::string output;
      ASSERT_EQ(RunCapturing(PlayedArgs(100000, script, file.string(), size), output), 0) << output;
      KeepPicture(file, size, name);
    }
  }
}

}  // namespace
