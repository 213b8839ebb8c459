// The social login in the running game, headless, with the local cloud store running beside it (its authority
// handed over with --cloud-ca): a new player's recovery prompt, at the tutorial's fifth step, offers the sign-in,
// its button logs in as the stand-in user, the id lands in the player record and the prompt closes. A picture of
// the prompt, a run whose cloud was not given its authority (which logs in nobody), and a plain http address
// refused at the start.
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

}  // namespace
