// Scripted sessions of the shop panel on the save an hour of play leaves (app/testdata/FirstHourRecords.json): the
// main screen's shop button opens it, every tab shown there is switched, an early refresh is paid with crystals and
// the panel closed; short of crystals the refresh leads to the crystal shop, whose pack bought through the local
// store is granted once and pays the refresh after; a damaged shop record opens the shop on its last good copy, or
// on full stock without one. Every entry of the main screen to the shop opens what it shows. Pictures of the panel
// over the island in portrait and landscape.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "app/testing/GameRun.h"
#include "engine/json/JsonRecord.h"
#include "engine/render/Texture.h"

namespace {

constexpr const char* kFirstPack = "veloria_merge_ruby_0001";  // 500 crystals
constexpr int kClockStart = 1798811400;
constexpr int kRefreshPrice = 40;  // a whole period of four hours left, 10 crystals an hour

class ShopSession : public GameRun {
 protected:
  void SetUp() override {
    GameRun::SetUp();
    Seed(-1);
  }
  // The hour-old save on a fresh data folder; `crystalsNow` >= 0 replaces its crystals.
  void Seed(int crystalsNow) {
    SeedHourOldSave([&](engine::json::Json& user) {
      if (crystalsNow >= 0) user["crystal"] = crystalsNow;
      crystals = user.value("crystal", 0);
    });
  }
  int Play(const std::string& steps, std::string& output, const std::string& shot = {},
           const std::string& size = {}, const std::string& look = {}) const {
    const std::string script = R"([{"do": "wait", "for": "board"}, {"do": "wait", "seconds": 3}, )" + look + R"(
        {"do": "tap", "control": "ShopBtn"}, {"do": "wait", "control": "MaterialToggle"}, )" +
                               steps + "]";
    std::vector<std::string> args = Args(5000, shot, WriteFile("script.json", script).string());
    args.insert(args.end(), {"--clock-start", std::to_string(kClockStart)});
    if (!size.empty()) args.insert(args.end(), {"--size", size});
    return RunCapturing(args, output);
  }
  static std::string Crystals(int n) {
    return R"({"do": "check", "currency": "Crystals", "exactly": )" + std::to_string(n) + "}";
  }
  // The refresh paid through its box.
  static std::string PayRefresh() {
    return R"({"do": "wait", "control": "RefreshBtn", "within": 2}, {"do": "tap", "control": "RefreshBtn"},
        {"do": "wait", "control": "Ok", "within": 3},
        {"do": "tap", "control": "Ok"}, {"do": "wait", "seconds": 1}, )";
  }
  int crystals = 0;
};

TEST_F(ShopSession, TheShopButtonOpensTheShopWhoseTabsSwitchAndWhoseRefreshIsPaidWithCrystals) {
  std::string output;
  ASSERT_EQ(Play(R"({"do": "tap", "control": "CoinToggle"}, {"do": "wait", "seconds": 0.5},
      {"do": "check", "hidden": "RefreshBtn"},
      {"do": "tap", "control": "BuildingToggle"}, {"do": "wait", "seconds": 0.5},
      {"do": "tap", "control": "EnergyToggle"}, {"do": "wait", "seconds": 0.5},
      {"do": "tap", "control": "SpecialToggle"}, {"do": "wait", "seconds": 0.5},
      {"do": "tap", "control": "MaterialToggle"}, {"do": "wait", "seconds": 0.5},
      {"do": "check", "shown": "RefreshBtn"}, )" +
                     PayRefresh() + Crystals(crystals - kRefreshPrice) +
                     R"(, {"do": "tap", "control": "CloseBtn"}, {"do": "wait", "seconds": 1},
      {"do": "check", "hidden": "MaterialToggle"}, )" + kNoErrors,
                 output),
            0)
      << output;
  EXPECT_NE(output.find("UIShopLogic"), std::string::npos) << "the panels-opened line names the shop: " << output;
  EXPECT_NE(output.find("UISpendDiamondBoxLogic"), std::string::npos) << output;
}

// The main screen's shop button, the "+" of energy, coins and crystals and the worker's "+": each opens its tab or
// panel, and each is closed before the next is tapped.
TEST_F(ShopSession, EveryShopEntryOfTheMainScreenOpensWhatItShows) {
  // The worker's "+" stands once a mine has offered the extra worker.
  SeedRecords({{"DataExtraWorkerSave", R"({"id":0,"AddWorkerBtnActive":true,"isUseFree":false,"startTime":0,"endTime":0})"}});
  auto close = [](const char* button) {
    return std::string(R"({"do": "tap", "control": ")") + button + R"("}, {"do": "wait", "seconds": 1.5}, )";
  };
  auto open = [](const char* button, const char* wait) {
    return std::string(R"({"do": "check", "shown": ")") + button + R"("}, {"do": "tap", "control": ")" + button +
           R"("}, {"do": "wait", "control": ")" + wait + R"(", "within": 3}, {"do": "wait", "seconds": 1}, )";
  };
  std::string output;
  ASSERT_EQ(Play(R"({"do": "wait", "seconds": 1}, {"do": "check", "shown": "Market802001"}, )" + close("CloseBtn") +
                     open("AddEnergyBtn", "EnergyToggle") +
                     R"({"do": "check", "text": "Energy keeps the work going."}, )" + close("CloseBtn") +
                     open("AddCoinsBtn", "CoinToggle") + R"({"do": "check", "text": "Coins for your next projects."}, )" +
                     close("CloseBtn") + open("AddCrystalsBtn", "BtnBuy1") + close("CloseBtn") +
                     R"({"do": "check", "hidden": "BtnBuy1"}, )" + open("AddWorkerBtn", "CloseBtn") + kNoErrors,
                 output),
            0)
      << output;
  const size_t line = output.find("panels opened:");
  ASSERT_NE(line, std::string::npos) << output;
  const std::string opened = output.substr(line, output.find('\n', line) - line);
  for (const char* panel : {"UIShopLogic", "UIGemShopLogic", "UIExtraWorkerBuyLogic"})
    EXPECT_NE(opened.find(panel), std::string::npos) << panel << " in " << opened;
}

TEST_F(ShopSession, ShortOfCrystalsTheRefreshLeadsToTheCrystalShopWhosePackPaysTheRefreshAfter) {
  for (const char* answer : {"complete", "twice"}) {
    SCOPED_TRACE(answer);
    Seed(10);
    std::string output;
    ASSERT_EQ(Play(R"({"do": "store", "answer": ")" + std::string(answer) + R"(", "product": ")" + kFirstPack +
                       R"("}, {"do": "wait", "control": "RefreshBtn", "within": 2},
        {"do": "tap", "control": "RefreshBtn"}, {"do": "wait", "control": "Ok", "within": 3},
        {"do": "tap", "control": "Ok"}, {"do": "wait", "control": "BtnBuy1", "within": 3},
        {"do": "tap", "control": "BtnBuy1"}, {"do": "wait", "control": "OpenBtn", "within": 4},
        {"do": "tap", "control": "OpenBtn"}, {"do": "wait", "seconds": 4}, )" +
                       Crystals(10 + 500) + R"(, {"do": "check", "order": "delivered", "product": ")" + kFirstPack +
                       R"(", "count": 1}, )" + PayRefresh() + Crystals(10 + 500 - kRefreshPrice) + ", " + kNoErrors,
                   output),
              0)
        << output;
  }
}

TEST_F(ShopSession, ACancelledCrystalPackLeavesTheBalanceAsItWas) {
  Seed(10);
  std::string output;
  ASSERT_EQ(Play(R"({"do": "store", "answer": "cancel", "product": ")" + std::string(kFirstPack) +
                     R"("}, {"do": "wait", "control": "RefreshBtn", "within": 2},
        {"do": "tap", "control": "RefreshBtn"}, {"do": "wait", "control": "Ok", "within": 3},
        {"do": "tap", "control": "Ok"}, {"do": "wait", "control": "BtnBuy1", "within": 3},
        {"do": "tap", "control": "BtnBuy1"}, {"do": "wait", "control": "OkBtn", "within": 4}, )" +
                     Crystals(10) + ", " + kNoErrors,
                 output),
            0)
      << output;
}

// The free chest of the special tab marks it while in stock: taken in the last good copy, not marked.
TEST_F(ShopSession, ADamagedShopRecordOpensTheShopOnItsLastGoodCopyOrOnFullStock) {
  const std::string noErrorsBut = R"({"do": "check", "noErrors": true, "ignoring": ["module load fail ", "ShopDataSave"]})";
  struct Case {
    const char* what;
    bool lastGoodCopy;
    const char* redPoint;
  };
  for (const Case& c : {Case{"a last good copy", true, "hidden"}, Case{"no good copy", false, "shown"}}) {
    SCOPED_TRACE(c.what);
    Seed(-1);
    SeedRecords({{"ShopDataSave", R"({"shopList": [{"uid": )"}});
    if (c.lastGoodCopy)
      SeedRecords({{"ShopDataSave.previous", R"({"shopList": [{"uid": 804001, "capacity": 1}], "refreshTime": )" +
                                                 std::to_string(kClockStart - 100) + "}"}});
    std::string output;
    ASSERT_EQ(Play(R"({"do": "check", ")" + std::string(c.redPoint) + R"(": "SpecialToggle/RedPoint"}, )" + noErrorsBut,
                   output),
              0)
        << output;
    EXPECT_NE(ReadFile(data_ / "Log/output_log.txt").find("ShopDataSave"), std::string::npos)
        << "the damage is logged";
  }
}

// Kept as screenshots/ShopPanel-1080x1920.png and ShopPanel-1920x1080.png: the material tab over the island.
TEST_F(ShopSession, PicturesOfTheShopOverTheIslandInPortraitAndLandscape) {
  // Three open areas are taller than a landscape screen shows at the resting zoom: that one looks from further out.
  const std::pair<const char*, const char*> pictures[] = {
      {"1080x1920", R"({"do": "look", "frame": true}, {"do": "wait", "seconds": 1},)"},
      {"1920x1080", R"({"do": "look", "tile": [6, 10], "size": 800}, {"do": "wait", "seconds": 1},)"}};
  for (const auto& [size, look] : pictures) {
    SCOPED_TRACE(size);
    Seed(-1);
    const std::string shot = data_.string() + "-shop-" + size + ".png";
    std::string output;
    ASSERT_EQ(Play(R"({"do": "wait", "seconds": 1}, {"do": "check", "framing": true}, )" + kNoErrors, output, shot,
                   size, look),
              0)
        << output;
    const auto picture = engine::Texture::Load(shot);
    ASSERT_TRUE(picture);
    EXPECT_EQ(std::to_string(picture->width()) + "x" + std::to_string(picture->height()), size);
    int face = 0;
    for (int y = 0; y < picture->height(); y += 4)
      for (int x = 0; x < picture->width(); x += 4) {
        const engine::Color p = picture->GetPixel(x, y);
        face += std::abs(p.r - 0.97f) + std::abs(p.g - 0.93f) + std::abs(p.b - 0.84f) < 0.05f;
      }
    EXPECT_GT(face, 5000) << "the panel's face";
    const std::string name = std::string("ShopPanel-") + size + ".png";
    std::filesystem::create_directories(std::filesystem::path(TEST_OUTPUT_DIR) / "screenshots");
    std::filesystem::copy_file(shot, std::filesystem::path(TEST_OUTPUT_DIR) / "screenshots" / name,
                               std::filesystem::copy_options::overwrite_existing);
    if (const char* keep = std::getenv("UPDATE_SCREENSHOTS"); keep && *keep)
      std::filesystem::copy_file(shot, std::filesystem::path(keep) / name,
                                 std::filesystem::copy_options::overwrite_existing);
  }
}

}  // namespace
