// The operators' group gifts in the running game, headless on the hour-old save (app/testdata/FirstHourRecords.json)
// with the local file server over HTTPS beside it (--gift-url, its authority handed over with --cloud-ca): one gift
// panel per gift that names "ALL" or this device, each paid as it closes, none for another device's gift or a
// refused one, and none again at the next start. The device's own gift file in the cloud store comes without a
// social login, under the device's sign-in, as one panel paid once; gift files over 1 MiB are refused and logged.
// Pictures of the panel in both shapes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/testing/GameRun.h"
#include "engine/json/JsonRecord.h"
#include "engine/net/testing/CloudStoreServer.h"

namespace {

using engine::testing::CloudStoreServer;

constexpr const char* kDevice = "0123456789abcdef0123456789abcdef";
// The gift panel's object, as the panel manager names its copy of the template.
const std::string kPanel = "UICompensation(Clone)";

class GiftSession : public GameRun {
 protected:
  void SetUp() override {
    GameRun::SetUp();
    files_ = data_.string() + ".files";
    std::filesystem::remove_all(files_);
    std::filesystem::create_directories(files_);
    CloudStoreServer::Options options;
    options.root = data_.string() + ".cloud";
    options.staticFolder = files_;
    std::filesystem::remove_all(options.root);
    cloud_ = std::make_unique<CloudStoreServer>(options);
    SeedPlayedSave();
  }
  void SeedPlayedSave() {
    const engine::json::Json records =
        engine::json::Json::parse(ReadFile(std::filesystem::path(APP_TESTDATA_DIR) / "FirstHourRecords.json"));
    std::vector<std::pair<std::string, std::string>> seeded;
    for (const auto& [name, value] : records.items()) seeded.emplace_back(name, value.get<std::string>());
    SeedRecords(seeded);
    const engine::json::Json user = engine::json::Json::parse(records.at("DataUserSave").get<std::string>());
    coins = user.value("coin", 0);
    crystals = user.value("crystal", 0);
    std::ofstream(data_ / "device_id") << kDevice;
  }
  void ServeGroupList(const std::string& text) const {
    std::ofstream(files_ / "GroupCompensation.json", std::ios::binary) << text;
  }
  std::vector<std::string> GiftArgs(int frames, const std::string& script, const std::string& shot = {},
                                    const std::string& size = {}) const {
    std::vector<std::string> a = Args(frames, shot, script);
    a.insert(a.end(), {"--gift-url", cloud_->FilesUrl(), "--cloud-ca", cloud_->authorityFile().string(),
                       "--clock-start", "1798811400"});
    if (withCloud) a.insert(a.end(), {"--cloud-url", cloud_->BucketUrl()});
    if (!size.empty()) a.insert(a.end(), {"--size", size});
    return a;
  }
  std::string Wallet(int coinDelta, int crystalDelta) const {
    return R"({"do": "check", "currency": "Coins", "exactly": )" + std::to_string(coins + coinDelta) +
           R"(}, {"do": "check", "currency": "Crystals", "exactly": )" + std::to_string(crystals + crystalDelta) + "}";
  }
  static std::string GroupList() {
    return std::string(R"([
      {"UniqueID": "g1", "CreateDate": "20270101", "UserIDGroup": ["ALL"], "items": [{"id": "coin", "num": 100}]},
      {"UniqueID": "g2", "UserIDGroup": ["ffffffffffffffffffffffffffffffff"], "items": [{"id": "coin", "num": 7}]},
      {"UniqueID": "g3", "UserIDGroup": [")") + kDevice + R"("], "ShowText": "window.compensation.title",
       "items": [{"id": "crystal", "num": 5}, {"id": "coin", "num": 20}]},
      {"UniqueID": "g4", "UserIDGroup": ["ALL"], "items": [{"id": "crystal", "num": -500}]}
    ])";
  }

  std::filesystem::path files_;
  std::unique_ptr<CloudStoreServer> cloud_;
  int coins = 0, crystals = 0;
  bool withCloud = false;  // the cloud store's address given too (the device's own gift file)
};

TEST_F(GiftSession, EachGroupGiftForThisDeviceIsOnePanelPaidAtItsCloseAndNotOfferedAgain) {
  ServeGroupList(GroupList());
  const std::string script = WriteFile("gifts.json", R"([{"do": "wait", "for": "board"},
      {"do": "wait", "control": "OpenBtn", "within": 20, "name": "the first gift"},
      {"do": "check", "shown": ")" + kPanel + R"(", "name": "a gift panel"},
      {"do": "wait", "seconds": 1}, {"do": "tap", "control": "OpenBtn"}, {"do": "wait", "seconds": 0.5},
      )" + Wallet(100, 0) + R"(,
      {"do": "wait", "control": "OpenBtn", "within": 20, "name": "the second gift"},
      {"do": "wait", "seconds": 1}, {"do": "tap", "control": "OpenBtn"},
      {"do": "wait", "seconds": 5},
      {"do": "check", "hidden": ")" + kPanel + R"(", "name": "two gifts, two panels"},
      )" + Wallet(120, 5) + ", " +
                                                    R"({"do": "check", "noErrors": true, "ignoring": ["module load fail ",
      "GroupCompensation.json gift 4 (\"g4\") is refused"]}])")
                                 .string();
  std::string output;
  ASSERT_EQ(RunCapturing(GiftArgs(4000, script), output), 0) << output;
  EXPECT_NE(output.find("script passed"), std::string::npos) << output;
  const std::string claims = StoredRecord("DataCompensationSave");
  EXPECT_NE(claims.find("\"g1\""), std::string::npos) << claims;
  EXPECT_NE(claims.find("\"g3\""), std::string::npos) << claims;
  EXPECT_EQ(claims.find("\"g2\""), std::string::npos) << "another device's gift";
  EXPECT_EQ(claims.find("\"g4\""), std::string::npos) << "a refused gift";
  EXPECT_NE(ReadFile(data_ / "Log/output_log.txt").find("amount -500 is not a whole number"), std::string::npos);

  // The next start is offered nothing: both are claimed.
  const std::string again = WriteFile("again.json", R"([{"do": "wait", "for": "board"},
      {"do": "wait", "seconds": 6},
      {"do": "check", "hidden": ")" + kPanel + R"("}, )" + Wallet(120, 5) + "]")
                                .string();
  ASSERT_EQ(RunCapturing(GiftArgs(4000, again), output), 0) << output;
  EXPECT_NE(output.find("script passed"), std::string::npos) << output;
}

// The device's file holds two gifts, one naming another device: both are the device's, in one panel, paid at its
// close; the player never logged in, and the device's sign-in reached only its own file.
TEST_F(GiftSession, TheDevicesOwnGiftsComeWithoutASocialLoginAsOnePanelPaidOnce) {
  withCloud = true;
  ASSERT_TRUE(cloud_->Write(std::string("user_compensate/") + kDevice + ".json", R"([
      {"UniqueID": "d1", "items": [{"id": "coin", "num": 30}]},
      {"UniqueID": "d2", "UserIDGroup": ["ffffffffffffffffffffffffffffffff"], "items": [{"id": "crystal", "num": 4}]}
    ])"));
  ServeGroupList("[]");
  const std::string script = WriteFile("device.json", R"([{"do": "wait", "for": "board"},
      {"do": "wait", "control": "OpenBtn", "within": 120, "name": "the device's gifts"},
      {"do": "wait", "seconds": 1}, {"do": "check", "text": "x30"}, {"do": "check", "text": "x4"},
      {"do": "tap", "control": "OpenBtn"}, {"do": "wait", "seconds": 5},
      {"do": "check", "hidden": ")" + kPanel + R"(", "name": "one panel for both"}, )" +
                                                     Wallet(30, 4) + ", " + kNoErrors + "]")
                                 .string();
  std::string output;
  ASSERT_EQ(RunCapturing(GiftArgs(12000, script), output), 0) << output;
  EXPECT_NE(output.find("script passed"), std::string::npos) << output;
  const std::string claims = StoredRecord("DataCompensationSave");
  EXPECT_NE(claims.find("\"d1\""), std::string::npos) << claims;
  EXPECT_NE(claims.find("\"d2\""), std::string::npos) << claims;
  bool signedIn = false, read = false;
  for (const auto& r : cloud_->requests()) {
    if (r.path == "/login/device") signedIn = true;
    if (r.path.ends_with(std::string("user_compensate/") + kDevice + ".json")) {
      read = true;
      EXPECT_TRUE(r.authorization.starts_with("Bearer ")) << "under the device's sign-in";
    }
    EXPECT_NE(r.path, "/login") << "no social login was asked";
  }
  EXPECT_TRUE(signedIn);
  EXPECT_TRUE(read);
  EXPECT_EQ(ReadFile(data_ / "Log/output_log.txt").find("Bearer"), std::string::npos) << "no token in the log";

  const std::string again = WriteFile("again.json", R"([{"do": "wait", "for": "board"}, {"do": "wait", "seconds": 6},
      {"do": "check", "hidden": ")" + kPanel + R"("}, )" + Wallet(30, 4) + "]")
                                .string();
  ASSERT_EQ(RunCapturing(GiftArgs(4000, again), output), 0) << output;
  EXPECT_NE(output.find("script passed"), std::string::npos) << output;
}

// A group list and a device file of 2 MiB each (a valid list of one gift, padded): both refused with a line, nothing
// offered or paid.
TEST_F(GiftSession, GiftFilesOverOneMebibyteAreRefusedAndLoggedAndOfferNothing) {
  withCloud = true;
  const std::string padded =
      R"([{"UniqueID": "big", "UserIDGroup": ["ALL"], "items": [{"id": "coin", "num": 5}]})" + std::string(2 << 20, ' ') + "]";
  ASSERT_TRUE(cloud_->Write(std::string("user_compensate/") + kDevice + ".json", padded));
  ServeGroupList(padded);
  const std::string script = WriteFile("big.json", R"([{"do": "wait", "for": "board"}, {"do": "wait", "seconds": 10},
      {"do": "check", "hidden": ")" + kPanel + R"("}, )" + Wallet(0, 0) + R"(,
      {"do": "check", "noErrors": true, "ignoring": ["module load fail ", "is refused"]}])")
                                 .string();
  std::string output;
  ASSERT_EQ(RunCapturing(GiftArgs(4000, script), output), 0) << output;
  EXPECT_NE(output.find("script passed"), std::string::npos) << output;
  const std::string log = ReadFile(data_ / "Log/output_log.txt");
  EXPECT_NE(log.find("the device's gift file is refused: larger than 1048576 bytes"), std::string::npos) << log;
  EXPECT_NE(log.find("GroupCompensation.json is refused: The response is larger than the limit of 1048576 bytes"),
            std::string::npos)
      << log;
  EXPECT_EQ(StoredRecord("DataCompensationSave").find("big"), std::string::npos);
}

// The operators ask this device's save: it goes to the device's upload path with its figures, without a social
// login, once per request.
TEST_F(GiftSession, AForcedUploadRequestNamingThisDeviceSendsItsSaveOncePerRequest) {
  withCloud = true;
  ServeGroupList("[]");
  std::ofstream(files_ / "ForceUploadData.json") << R"({"UniqueID": 7, "UserIDGroup": ["someone", ")" << kDevice
                                                  << R"("]})";
  // Long enough in game time for the request, the sign-in and the upload to come and go over the network.
  const std::string script = WriteFile("force.json", R"([{"do": "wait", "for": "board"}, {"do": "wait", "seconds": 90},
      )" + kNoErrors + "]")
                                 .string();
  std::string output;
  ASSERT_EQ(RunCapturing(GiftArgs(12000, script), output), 0) << output;
  EXPECT_NE(output.find("script passed"), std::string::npos) << output;
  const std::string path = std::string("user_data_upload/force_") + kDevice + ".bin";
  const auto sent = cloud_->Read(path);
  ASSERT_TRUE(sent) << ReadFile(data_ / "Log/output_log.txt");
  EXPECT_EQ(sent->generation, 1);
  EXPECT_EQ(sent->metadata.at("coin"), std::to_string(coins));
  EXPECT_EQ(sent->metadata.at("crystal"), std::to_string(crystals));
  for (const char* key : {"exp", "level", "time"}) EXPECT_TRUE(sent->metadata.contains(key)) << key;
  EXPECT_NE(sent->data.find("DataUserSave"), std::string::npos) << "the save's container";
  EXPECT_EQ(StoredRecord("ForceUpdateData"), "[7]");
  for (const auto& r : cloud_->requests()) EXPECT_NE(r.path, "/login") << "no social login was asked";

  // Served: the next start sends nothing more for the same request.
  ASSERT_EQ(RunCapturing(GiftArgs(12000, script), output), 0) << output;
  EXPECT_EQ(cloud_->Read(path)->generation, 1);
}

TEST_F(GiftSession, TheGiftPanelIsPicturedInBothShapes) {
  ServeGroupList(R"([{"UniqueID": "p1", "UserIDGroup": ["ALL"], "items": [{"id": "coin", "num": 150},
      {"id": "crystal", "num": 30}, {"id": "energy", "num": 50}, {"id": "PR_A1", "num": 2}]}])");
  for (const char* size : {"1080x1920", "1920x1080"}) {
    SCOPED_TRACE(size);
    std::filesystem::remove_all(data_);
    std::filesystem::create_directories(data_);
    SeedPlayedSave();
    const std::string name = std::string("GiftPanel-") + size + ".png";
    const std::filesystem::path file = data_.string() + "-" + name;
    const std::string script = WriteFile("shot.json", R"([{"do": "wait", "for": "board"},
        {"do": "wait", "control": "OpenBtn", "within": 20}, {"do": "wait", "seconds": 1.5}])")
                                   .string();
    std::string output;
    ASSERT_EQ(RunCapturing(GiftArgs(4000, script, file.string(), size), output), 0) << output;
    KeepPicture(file, size, name);
  }
}

}  // namespace
