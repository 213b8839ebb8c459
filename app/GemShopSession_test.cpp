// Scripted sessions of the crystal shop on the save an hour of play leaves (app/testdata/FirstHourRecords.json): the
// main screen's crystal button opens it, a pack bought through the local store shows the success panel, whose close
// grants the crystals once and closes the shop; a cancelled purchase leaves the shop open with the failure panel.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "app/testing/GameRun.h"
#include "engine/json/JsonRecord.h"

namespace {

constexpr const char* kFirstPack = "veloria_merge_ruby_0001";  // 500 crystals, the first pack of "Shop"

class GemShopSession : public GameRun {
 protected:
  void SetUp() override {
    GameRun::SetUp();
    Seed();
  }
  // The hour-old save on a fresh data folder.
  void Seed() {
    std::filesystem::remove_all(data_);
    std::filesystem::create_directories(data_);
    SeedRecords({{"DataGuideSave", R"({"guideId":[],"isFinished":true})"}});
    const engine::json::Json records =
        engine::json::Json::parse(ReadFile(std::filesystem::path(APP_TESTDATA_DIR) / "FirstHourRecords.json"));
    std::vector<std::pair<std::string, std::string>> seeded;
    for (const auto& [name, value] : records.items()) seeded.emplace_back(name, value.get<std::string>());
    SeedRecords(seeded);
    crystals = engine::json::Json::parse(records.at("DataUserSave").get<std::string>()).value("crystal", 0);
  }
  int Play(const std::string& answer, const std::string& checks, std::string& output) const {
    const std::string script = R"([{"do": "wait", "for": "board"}, {"do": "wait", "seconds": 3},
        {"do": "store", "answer": ")" + answer + R"(", "product": ")" + kFirstPack + R"("},
        {"do": "tap", "control": "AddCrystalsBtn"}, {"do": "wait", "control": "BtnBuy1"},
        {"do": "tap", "control": "BtnBuy1"}, {"do": "wait", "seconds": 2}, )" +
                               checks + ", " + kNoErrors + "]";
    std::vector<std::string> args = Args(3000, {}, WriteFile("script.json", script).string());
    args.insert(args.end(), {"--clock-start", "1798811400"});
    return RunCapturing(args, output);
  }
  std::string Crystals(int n) const {
    return R"({"do": "check", "currency": "Crystals", "exactly": )" + std::to_string(n) + "}";
  }
  int crystals = 0;
};

TEST_F(GemShopSession, APackBoughtInTheCrystalShopIsGrantedOnceByTheSuccessPanelWhichClosesTheShop) {
  for (const char* answer : {"complete", "twice"}) {
    SCOPED_TRACE(answer);
    Seed();
    std::string output;
    ASSERT_EQ(Play(answer,
                   R"({"do": "wait", "control": "OpenBtn", "within": 3}, {"do": "tap", "control": "OpenBtn"},
                      {"do": "wait", "seconds": 4}, )" +
                       Crystals(crystals + 500) +
                       R"(, {"do": "check", "hidden": "BtnBuy1"},
                      {"do": "check", "order": "delivered", "product": ")" + kFirstPack + R"(", "count": 1})",
                   output),
              0)
        << output;
  }
}

TEST_F(GemShopSession, ACancelledOrFailedPurchaseLeavesTheShopOpenWithTheFailurePanelAndTakesNothing) {
  for (const char* answer : {"cancel", "fail"}) {
    SCOPED_TRACE(answer);
    Seed();
    std::string output;
    ASSERT_EQ(Play(answer,
                   R"({"do": "wait", "control": "OkBtn", "within": 3}, )" + Crystals(crystals) +
                       R"(, {"do": "check", "shown": "BtnBuy1"})",
                   output),
              0)
        << output;
  }
}

}  // namespace
