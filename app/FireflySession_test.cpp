// Scripted sessions of the fireflies on the shipped content, from the save an hour of play leaves
// (app/testdata/FirstHourRecords.json, level 6, past the tutorial) on the manual clock: a plant wave comes a minute
// after the boot and a tapped firefly becomes a level-1 plant on a free tile; an ad firefly's offer is taken with
// the local ad network's video and its pieces land; during an "EnergyFirefly" festival (level 7) a tapped energy
// firefly pays energy, and a player short of energy buys the energy pack through the local store while the
// fireflies fly. A remote table past the limits or not JSON, and a damaged firefly record, each boot with their
// error logged. With UPDATE_SCREENSHOTS set to a folder, the pictures of a wave over the island and of the ad panel are copied there.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "app/testing/GameRun.h"
#include "engine/json/JsonRecord.h"
#include "engine/render/Texture.h"

namespace firefly_session {
namespace {

using Json = engine::json::Json;

constexpr const char* kClock = "1798811400";  // 2027-01-01 13:50 UTC, a Friday
constexpr const char* kEnergyPack = "veloria_merge_pack_energy_0001";

class FireflySession : public GameRun {
 protected:
  // The hour-old save (level 6), its player record edited.
  template <class Edit>
  void Seed(Edit&& edit) {
    SeedHourOldSave(edit);
  }
  void Seed() {
    Seed([](Json&) {});
  }
  int Play(const std::string& script, std::string& output, const std::string& remote = {},
           const std::string& screenshot = {}, const char* size = "1080x1920", int frames = 40000) const {
    if (!remote.empty())
      ::setenv("MERGE_ISLANDS_REMOTE_CONFIG", (std::filesystem::path(APP_TESTDATA_DIR) / remote).c_str(), 1);
    std::vector<std::string> args = Args(frames, screenshot, WriteFile("script.json", script).string());
    args.insert(args.end(), {"--clock-start", kClock, "--size", size});
    const int rc = RunCapturing(args, output);
    ::unsetenv("MERGE_ISLANDS_REMOTE_CONFIG");
    return rc;
  }
  // The pieces of the saved board, by object id.
  std::map<std::string, int> Board(const std::string& text) const {
    std::map<std::string, int> out;
    const Json board = Json::parse(text);
    for (const auto& [key, p] : board.at("pieces").items()) ++out[p.at("obid").get<std::string>()];
    return out;
  }
  std::map<std::string, int> SavedBoard() const { return Board(StoredRecord("DataMapSave")); }
  std::map<std::string, int> SeededBoard() const {
    for (const auto& [name, text] : FirstHourRecords())
      if (name == "DataMapSave") return Board(text);
    return {};
  }
  std::string Analytics() const { return ReadFile(data_ / "Analytics" / "analytics.jsonl"); }
  std::string Log() const { return ReadFile(data_ / "Log/output_log.txt"); }
  static void Keep(const std::filesystem::path& shot, const std::string& name) {
    if (const char* keep = std::getenv("UPDATE_SCREENSHOTS"); keep && *keep)
      std::filesystem::copy_file(shot, std::filesystem::path(keep) / name,
                                 std::filesystem::copy_options::overwrite_existing);
  }
};

// The board, then most of a minute of play fast (its frames a quarter second long), short of the first wave.
const std::string kToTheWave = R"js([{"do": "wait", "for": "board"}, {"do": "wait", "seconds": 2},
    {"do": "check", "level": 6}, {"do": "wait", "seconds": 50, "step": 0.25}, )js";

TEST_F(FireflySession, APlantWaveComesAMinuteAfterTheBootAndATappedFireflyBecomesALevelOnePlant) {
  Seed();
  std::string output;
  ASSERT_EQ(Play(kToTheWave + R"js({"do": "check", "hidden": "effects_magicspirit(Clone)", "name": "not before the minute"},
      {"do": "wait", "seconds": 10},
      {"do": "wait", "control": "effects_magicspirit(Clone)", "within": 90, "name": "a plant firefly over the island"},
      {"do": "tap", "control": "effects_magicspirit(Clone)"}, {"do": "wait", "seconds": 2},
      {"do": "check", "invariants": true}, )js" + kNoErrors + "]",
                 output),
            0)
      << output;
  EXPECT_NE(output.find("script passed"), std::string::npos) << output;
  std::smatch tap;
  const std::string analytics = Analytics();
  ASSERT_TRUE(std::regex_search(analytics, tap, std::regex(R"re("action_type":"tap"[^\n]*"piece_id":"(PR_[A-Z]1)")re")))
      << analytics;
  const std::string plant = tap[1].str();
  EXPECT_EQ(SavedBoard()[plant], SeededBoard()[plant] + 1) << plant << " on a free tile";
  const std::string record = StoredRecord("FireflyDataSave");
  EXPECT_NE(record.find(R"js("curMaxLimit":1)js"), std::string::npos) << "the tap counts toward the day: " << record;
}

TEST_F(FireflySession, AnAdFirefliesOfferIsTakenWithTheLocalNetworksVideoAndItsPiecesLand) {
  withAds = true;
  Seed();
  std::string output;
  ASSERT_EQ(Play(R"js([{"do": "wait", "for": "board"},
      {"do": "wait", "control": "mAgreeBtn", "within": 5, "name": "the consent"}, {"do": "tap", "control": "mAgreeBtn"},
      {"do": "wait", "seconds": 60, "step": 0.25},
      {"do": "wait", "control": "effects_UIiconvideo_fly(Clone)", "within": 90, "name": "the ad firefly"},
      {"do": "tap", "control": "effects_UIiconvideo_fly(Clone)"},
      {"do": "wait", "control": "Item1/AdBtn", "within": 3, "name": "the ad panel's first reward"},
      {"do": "tap", "control": "Item1/AdBtn"}, {"do": "wait", "seconds": 9},
      {"do": "wait", "closed": "Item1/AdBtn", "within": 1, "name": "the panel closed with the reward"},
      {"do": "check", "invariants": true}, )js" + kNoErrors + "]",
                 output),
            0)
      << output;
  EXPECT_NE(output.find("script passed"), std::string::npos) << output;
  const std::string analytics = Analytics();
  for (const char* step : {"\"show\":1,\"video_type\":\"FireflyAd\"", "\"video_finish\":1,\"video_type\":\"FireflyAd\"",
                           "\"piece_id\":\"AD\""})
    EXPECT_NE(analytics.find(step), std::string::npos) << step << "\n" << analytics;
  // Group 1's reward: one of its rows landed whole on free tiles.
  const Json rewards = Json::parse(ReadFile(std::filesystem::path(APP_TESTDATA_DIR) / ".." / ".." / "content" /
                                            "tables" / "FireflyAdRewards.json"));
  std::map<std::string, int> before = SeededBoard(), after = SavedBoard();
  int landed = 0;
  for (const Json& row : rewards)
    if (row.at("Uid") == 1) {
      const std::string obid = row.at("Reward").at("Currency").get<std::string>();
      if (after[obid] - before[obid] == row.at("Reward").at("Amount").get<int>()) ++landed;
    }
  EXPECT_EQ(landed, 1) << "one of group 1's rewards";
}

// Level 7 (the festival's), on the clock's Friday, with the remote switch naming "EnergyFirefly".
void AtTheEnergyFestival(Json& user) {
  user["exp"] = 130;
  user["curEnergy"] = 150;  // above the cap: no refill moves the count
}

const std::string kFestivalBoot = R"js([{"do": "wait", "for": "board"}, {"do": "wait", "seconds": 3},
    {"do": "check", "shown": "UIEnergyFirefly(Clone)", "name": "the festival's popup"},
    {"do": "tap", "control": "CloseBtn"}, {"do": "wait", "seconds": 58, "step": 0.25},
    {"do": "wait", "control": "effects_magicspirit3(Clone)", "within": 150, "name": "an energy firefly over the island"}, )js";

TEST_F(FireflySession, DuringTheEnergyFestivalATappedEnergyFireflyPaysItsEnergy) {
  Seed(AtTheEnergyFestival);
  std::string output;
  ASSERT_EQ(Play(kFestivalBoot + R"js({"do": "check", "currency": "Energy", "exactly": 150},
      {"do": "tap", "control": "effects_magicspirit3(Clone)"}, {"do": "wait", "seconds": 3},
      {"do": "check", "currency": "Energy", "exactly": 152, "name": "the row's two energy"}, )js" + kNoErrors + "]",
                 output, "RemoteFestivalEnergyFirefly.json"),
            0)
      << output;
  EXPECT_NE(output.find("script passed"), std::string::npos) << output;
}

// At the festival with no energy and too few coins for the shop's big pack: a dig at the hour's mine opens the
// energy pack while the energy fireflies fly.
void ShortOfEnergy(Json& user) {
  AtTheEnergyFestival(user);
  user["curEnergy"] = 0;
  user["coin"] = 100;
  user["freebigEnergyPack"] = false;
  user["freeScratchEnergyPack"] = false;
}

std::string BuyWhileTheyFly(const std::string& answer, const std::string& after) {
  return kFestivalBoot + R"js({"do": "tap", "piece": "MN_A", "then": "MineBtn"},
      {"do": "wait", "control": "BuyBtn", "within": 6, "name": "the energy pack"},
      {"do": "check", "shown": "effects_magicspirit3(Clone)", "name": "the fireflies still there, held by the panel"},
      {"do": "store", "answer": ")js" + answer + R"js(", "product": ")js" + kEnergyPack + R"js("},
      {"do": "tap", "control": "BuyBtn"}, {"do": "wait", "control": "OkBtn"}, {"do": "tap", "control": "OkBtn"},
      {"do": "wait", "seconds": 3}, )js" + after;
}

TEST_F(FireflySession, TheEnergyPackShownWhileTheFirefliesFlyIsBoughtOnceEvenWhenReportedTwiceAndNotOnACancel) {
  struct Case {
    const char* answer;
    int delivered;
  };
  for (const Case c : {Case{"complete", 1}, Case{"twice", 1}, Case{"cancel", 0}}) {
    SCOPED_TRACE(c.answer);
    Seed(ShortOfEnergy);
    std::string output;
    const std::string delivered = R"js({"do": "check", "order": "delivered", "product": ")js" +
                                  std::string(kEnergyPack) + R"js(", "count": )js" + std::to_string(c.delivered) + "}, ";
    ASSERT_EQ(Play(BuyWhileTheyFly(c.answer, delivered) + kNoErrors + "]", output, "RemoteFestivalEnergyFirefly.json"), 0)
        << output;
    EXPECT_NE(output.find("script passed"), std::string::npos) << output;
  }
}

// ---- Bad input --------------------------------------------------------------------------------------------------

TEST_F(FireflySession, ARemoteTablePastTheLimitsOrNotJsonIsLoggedAndTheShippedRowsFlyTheWave) {
  for (const char* remote : {"RemoteFireflyPastLimits.json", "RemoteFireflyNotJson.json"}) {
    SCOPED_TRACE(remote);
    Seed();
    std::string output;
    ASSERT_EQ(Play(kToTheWave + R"js({"do": "wait", "seconds": 10},
        {"do": "wait", "control": "effects_magicspirit(Clone)", "within": 90, "name": "the wave of the shipped rows"},
        {"do": "check", "noErrors": true, "ignoring": ["module load fail ", "firefly_config"]}])js",
                   output, remote),
              0)
        << output;
    EXPECT_NE(output.find("script passed"), std::string::npos) << output;
    EXPECT_NE(Log().find("firefly_config: the remote rows are refused"), std::string::npos) << Log();
  }
}

TEST_F(FireflySession, ADamagedFireflyRecordIsSetAsideAndTheCountsGoOnFromItsLastGoodCopy) {
  Seed();
  SeedRecords({{"FireflyDataSave", R"js({"fireflyList": [], "curMaxLimit": )js"},
               {"FireflyDataSave.previous", R"js({"fireflyList": [], "curMaxLimit": 3})js"}});
  std::string output;
  ASSERT_EQ(Play(kToTheWave + R"js({"do": "wait", "seconds": 10},
      {"do": "wait", "control": "effects_magicspirit(Clone)", "within": 90},
      {"do": "tap", "control": "effects_magicspirit(Clone)"}, {"do": "wait", "seconds": 2},
      {"do": "check", "noErrors": true, "ignoring": ["module load fail ", "FireflyDataSave"]}])js",
                 output),
            0)
      << output;
  EXPECT_NE(output.find("script passed"), std::string::npos) << output;
  EXPECT_NE(Log().find("FireflyDataSave"), std::string::npos) << Log();
  EXPECT_NE(StoredRecord("FireflyDataSave.corrupt").find("curMaxLimit"), std::string::npos);
  const std::string record = StoredRecord("FireflyDataSave");
  EXPECT_NE(record.find(R"("curMaxLimit":4)"), std::string::npos) << "the copy's three taps and this one: " << record;
}

// ---- Pictures ---------------------------------------------------------------------------------------------------

struct FireflyPicture {
  const char* name;
  bool ads;
  std::string steps;  // after the wave is due
};

class FireflyPictures : public FireflySession,
                        public ::testing::WithParamInterface<std::tuple<FireflyPicture, const char*>> {};

TEST_P(FireflyPictures, TheMomentIsPictured) {
  const auto& [picture, size] = GetParam();
  withAds = picture.ads;
  Seed();
  const std::string file = std::string(picture.name) + "-" + size + ".png";
  const std::filesystem::path shot = data_.string() + "-" + file;
  const std::string consent = picture.ads ? R"js({"do": "wait", "control": "mAgreeBtn", "within": 5},
      {"do": "tap", "control": "mAgreeBtn"}, )js"
                                          : "";
  std::string output;
  ASSERT_EQ(Play(R"js([{"do": "wait", "for": "board"}, )js" + consent + R"js({"do": "wait", "seconds": 60, "step": 0.25}, )js" +
                     picture.steps + ", " + kNoErrors + "]",
                 output, {}, shot.string(), size),
            0)
      << output;
  EXPECT_NE(output.find("script passed"), std::string::npos) << output;
  ASSERT_TRUE(engine::Texture::Load(shot));
  Keep(shot, file);
}

INSTANTIATE_TEST_SUITE_P(
    Shots, FireflyPictures,
    ::testing::Combine(
        ::testing::Values(
            FireflyPicture{"FireflyWave", false, R"js({"do": "wait", "control": "effects_magicspirit(Clone)", "within": 90},
                {"do": "wait", "seconds": 15})js"},
            FireflyPicture{"FireflyAdPanel", true, R"js({"do": "wait", "control": "effects_UIiconvideo_fly(Clone)", "within": 90},
                {"do": "tap", "control": "effects_UIiconvideo_fly(Clone)"},
                {"do": "wait", "control": "Item1/AdBtn", "within": 3}, {"do": "wait", "seconds": 1})js"}),
        ::testing::Values("1080x1920", "1920x1080")),
    [](const auto& info) {
      return std::string(std::get<0>(info.param).name) +
             (std::string(std::get<1>(info.param)) == "1080x1920" ? "Portrait" : "Landscape");
    });

}  // namespace
}  // namespace firefly_session
