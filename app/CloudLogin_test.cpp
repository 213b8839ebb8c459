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
  const std::string script = WriteFile("compare.json", "[" + UpToTheRecoveryOffer() + std::string(R"(
    {"do": "tap", "control": "RecoveryBtn", "name": "sign in"},
    {"do": "wait", "control": "LocalBtn", "within": 600, "name": "the comparison"},
    {"do": "tap", "control": "LocalBtn", "name": "keep this device's save"},
    {"do": "wait", "control": "OverrideBtn", "within": 20, "name": "the confirmation"},
    {"do": "tap", "control": "OverrideBtn", "name": "confirm"},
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

// The comparison and the confirmation as a player who signs in on a device with a cloud copy sees them.
TEST_F(CloudLogin, TheComparisonAndTheConfirmationArePictured) {
  struct Shot {
    const char* name;
    const char* steps;
  };
  const Shot shots[] = {
      {"CloudCompare", R"({"do": "wait", "control": "LocalBtn", "within": 600}, {"do": "wait", "seconds": 1.5})"},
      {"CloudConfirm", R"({"do": "wait", "control": "LocalBtn", "within": 600}, {"do": "tap", "control": "RemoteBtn"},
                          {"do": "wait", "control": "OverrideBtn", "within": 20}, {"do": "wait", "seconds": 1.5})"},
  };
  for (const Shot& shot : shots) {
    SCOPED_TRACE(shot.name);
    std::filesystem::remove_all(data_);
    std::filesystem::create_directories(data_);
    SeedSwitches();
    std::filesystem::remove_all(data_.string() + ".cloud/objects");
    SeedCloudCopy();
    const std::filesystem::path file = data_.string() + "-" + shot.name + ".png";
    const std::string script = WriteFile("shot.json", "[" + UpToTheRecoveryOffer() +
                                                          R"({"do": "tap", "control": "RecoveryBtn"},)" + shot.steps +
                                                          "]")
                                   .string();
    std::string output;
    ASSERT_EQ(RunCapturing(CloudArgs(100000, script, true, file.string()), output), 0) << output;
    const auto picture = engine::Texture::Load(file);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->width(), 1080);
    if (const char* folder = std::getenv("UPDATE_SCREENSHOTS"); folder && *folder)
      std::filesystem::copy_file(file, std::filesystem::path(folder) / (std::string(shot.name) + "-1080x1920.png"),
                                 std::filesystem::copy_options::overwrite_existing);
  }
}

}  // namespace
