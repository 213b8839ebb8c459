// Scripted sessions of the diamond card on the shipped content, on the save an hour of play leaves
// (app/testdata/FirstHourRecords.json) two days after the first login, where the card's conditions hold: the card
// panel opens by itself after the boot, a variant is bought through the local store (the result popup, then the
// daily-card guide), the main screen's card button opens the welfare panel and day 1 is claimed; a run a day
// later claims day 2. Pictures of both panels over the island, in both shapes. A damaged card record and a card
// row whose condition value is no whole number each boot to the island with the error logged, the other records
// and a bought card's paid order unchanged.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "app/testing/GameRun.h"
#include "app/testing/RepackedContent.h"
#include "engine/json/JsonRecord.h"
#include "engine/render/Texture.h"

namespace fs = std::filesystem;

namespace {

// The same ids go into the store step that scripts the purchase and into the order checks that
// look for its result, so both must name the product the tapped button sells.
constexpr const char* kSmallCard = "veloria_merge_pack_diamond_card_0001";
constexpr const char* kBigCard = "veloria_merge_pack_diamond_card_0002";
// Every run counts from this moment, in Unix seconds. It is 13:50 UTC, so the later run at kStart
// + 600 stays within the same UTC day, while kStart + 86400 falls on the next.
constexpr int64_t kStart = 1798811400;  // the hour's clock
constexpr int kCrystals = 54;           // the hour-old save's
constexpr int kNowGift = 60;            // the small card's crystals on purchase
constexpr int kDayCrystals = 20;        // its days 1 and 2

// Each test seeds records, then plays one or more scripts over them. A script is a JSON array
// glued together from text pieces: the helpers returning a single check give one step without
// commas around it, so the caller adds the commas and the closing bracket.
class CardSession : public GameRun {
 protected:
  // The hour-old save, its first login two days back, with these records added or replaced.
  void SeedPlayedSave(const std::vector<std::pair<std::string, std::string>>& extra = {}) const {
    // The file maps each record's name to the record's text, so a value is a string that itself
    // holds JSON. The user record has to be parsed a second time to be changed; the other texts
    // are passed on as they are.
    const engine::json::Json records =
        engine::json::Json::parse(ReadFile(fs::path(APP_TESTDATA_DIR) / "FirstHourRecords.json"));
    std::vector<std::pair<std::string, std::string>> seeded;
    for (const auto& [name, value] : records.items()) {
      std::string text = value.get<std::string>();
      if (name == "DataUserSave") {
        engine::json::Json user = engine::json::Json::parse(text);
        // Moves the login back by 172800 seconds instead of moving the clock forward, so the rest
        // of the save still fits kStart. The value is shifted rather than set, which keeps the
        // save's own time of day.
        user["firstLoginTime"] = user["firstLoginTime"].get<int64_t>() - 2 * 86400;
        text = user.dump();
      }
      seeded.emplace_back(name, text);
    }
    // The extras go last, so one that bears the name of a saved record stands after it in the
    // list. Replacing the saved text rests on the list being written in order.
    seeded.insert(seeded.end(), extra.begin(), extra.end());
    SeedRecords(seeded);
  }
  // Gives the names in the order the file is walked, the same at each call. The damaged-record
  // test relies on that when it pairs names with texts by index.
  std::vector<std::string> RecordKeys() const {
    const engine::json::Json records =
        engine::json::Json::parse(ReadFile(fs::path(APP_TESTDATA_DIR) / "FirstHourRecords.json"));
    std::vector<std::string> keys;
    for (const auto& [name, value] : records.items()) keys.push_back(name);
    return keys;
  }
  // Returns the game's exit code, with 0 for a script that passed, and fills output for the
  // failure message. It neither seeds nor clears records, so a second call carries on from what
  // the first run stored; that is how the tests play several days of one save.
  int Play(const std::string& script, std::string& output, int64_t start = kStart, const std::string& size = {},
           const std::string& screenshot = {}, const fs::path& bundles = {}) const {
    std::vector<std::string> args = Args(3000, screenshot, WriteFile("script.json", script).string());
    // A fixed clock and a fixed seed make a run repeatable. Only the start is given, so the clock
    // decides which card day the run falls on.
    args.insert(args.end(), {"--clock-start", std::to_string(start), "--seed", "7"});
    // An empty size or bundle folder adds no option, and the game then uses its own default.
    if (!size.empty()) args.insert(args.end(), {"--size", size});
    if (!bundles.empty()) args.insert(args.end(), {"--streaming-assets", bundles.string()});
    return RunCapturing(args, output);
  }
  static std::string Crystals(int exactly) {
    return R"({"do": "check", "currency": "Crystals", "exactly": )" + std::to_string(exactly) + "}";
  }
  // The daily-card guide panel shown or hidden.
  static std::string Guide(const char* state) {
    // The state is the key of the step: "hidden" gives a check whose "hidden" is the panel's name.
    // The raw strings need the x delimiter because the name ends in a parenthesis followed by a
    // quote, which would close a plain raw string too early.
    return std::string(R"x({"do": "check", ")x") + state + R"x(": "UIGuideDailyTip(Clone)"})x";
  }
  // The check is for an exact number of orders, so a count of 0 asks that the product has no order
  // in that state.
  static std::string Orders(const char* state, const char* product, int count) {
    return R"({"do": "check", "order": ")" + std::string(state) + R"(", "product": ")" + product +
           R"(", "count": )" + std::to_string(count) + "}";
  }
  // The card panel open by itself after the boot; a variant bought through the store's answer.
  static std::string OfferedAndBought(const std::string& answer, const char* product, const char* button) {
    // Nothing is tapped before SmallButton is awaited, which proves that the panel came up
    // unasked. The store's answer must be set before the buy button is tapped, as the tap starts
    // the purchase. The text opens the array and ends with a comma, so the caller has to add at
    // least one step and the closing bracket.
    return R"([{"do": "wait", "for": "board"}, {"do": "wait", "control": "SmallButton", "within": 8},
        {"do": "check", "shown": "DiamondInvestCard"},
        {"do": "store", "answer": ")" + answer + R"(", "product": ")" + product + R"("},
        {"do": "tap", "control": ")" + button + R"("}, )";
  }
};

TEST_F(CardSession, TheOfferedCardIsBoughtAndItsDailyRewardClaimedDayByDay) {
  SeedPlayedSave();
  std::string output;
  // The order is checked on both sides of the result popup: pending while OkBtn waits, delivered
  // once it has been tapped. The balance is therefore read only after the tap: 54 + 60 = 114, and
  // 134 once the day's 20 are claimed. Opening the welfare panel must also put the guide away.
  const std::string firstDay = OfferedAndBought("complete", kSmallCard, "SmallButton") + R"(
      {"do": "wait", "control": "OkBtn"}, )" + Orders("pending", kSmallCard, 1) + R"(,
      {"do": "tap", "control": "OkBtn"}, {"do": "wait", "seconds": 2},
      )" + Guide("shown") + ", " + Orders("delivered", kSmallCard, 1) + ", " +
                               Crystals(kCrystals + kNowGift) + R"(,
      {"do": "tap", "control": "DiamondInvestCard"}, {"do": "wait", "control": "BtnReward"},
      )" + Guide("hidden") + R"(,
      {"do": "tap", "control": "BtnReward"}, {"do": "wait", "seconds": 3}, )" +
                               Crystals(kCrystals + kNowGift + kDayCrystals) + ", " + kNoErrors + "]";
  ASSERT_EQ(Play(firstDay, output), 0) << output;
  EXPECT_NE(output.find("script passed"), std::string::npos) << output;
  const std::string card = StoredRecord("DataSpecialOfferSave");
  EXPECT_NE(card.find(R"("buyId":["DiamondCard1"])"), std::string::npos) << card;
  // This matches the stored text itself, so it depends on the two fields being written next to
  // each other, in this order and without spaces.
  EXPECT_NE(card.find(R"("todayRewardStatus":2,"buyTimes":1)"), std::string::npos) << "claimed:\n" << card;

  // The same day again: nothing more to claim, and the panel does not open by itself.
  const std::string sameDay = R"([{"do": "wait", "for": "board"}, {"do": "wait", "seconds": 3},
      {"do": "check", "hidden": "SmallButton"},
      {"do": "tap", "control": "DiamondInvestCard"}, {"do": "wait", "control": "BtnNextDay"},
      {"do": "tap", "control": "BtnNextDay"}, {"do": "wait", "seconds": 1}, )" +
                              Crystals(kCrystals + kNowGift + kDayCrystals) + ", " + kNoErrors + "]";
  // Ten minutes after the first start, on the records that run left. Tapping the next day's button
  // must leave the balance at 134.
  ASSERT_EQ(Play(sameDay, output, kStart + 600), 0) << output;

  const std::string nextDay = R"([{"do": "wait", "for": "board"}, {"do": "wait", "seconds": 3},
      {"do": "tap", "control": "DiamondInvestCard"}, {"do": "wait", "control": "BtnReward"},
      {"do": "tap", "control": "BtnReward"}, {"do": "wait", "seconds": 3}, )" +
                              Crystals(kCrystals + kNowGift + 2 * kDayCrystals) + ", " + kNoErrors + "]";
  // The offset is from kStart, not from the run before, so this is exactly one day after the
  // purchase run began. The second claim brings the balance to 54 + 60 + 2 * 20 = 154.
  ASSERT_EQ(Play(nextDay, output, kStart + 86400), 0) << output;
  EXPECT_NE(StoredRecord("DataSpecialOfferSave").find(R"("todayRewardStatus":2)"), std::string::npos);
}

TEST_F(CardSession, ThePurchaseReportedTwiceBooksOnceAndACancelBooksNothing) {
  SeedPlayedSave();
  std::string output;
  // The store reports one purchase two times. A single delivered order here and a buyTimes of 1 in
  // the record below show that the second report added nothing.
  const std::string twice = OfferedAndBought("twice", kBigCard, "BigButton") + R"(
      {"do": "wait", "control": "OkBtn"}, {"do": "tap", "control": "OkBtn"}, {"do": "wait", "seconds": 2}, )" +
                            Orders("delivered", kBigCard, 1) + ", " + kNoErrors + "]";
  ASSERT_EQ(Play(twice, output), 0) << output;
  EXPECT_NE(StoredRecord("DataSpecialOfferSave").find(R"("buyTimes":1)"), std::string::npos)
      << StoredRecord("DataSpecialOfferSave");

  // The first half left a bought card in the folder, and with it the panel would not be offered.
  // The cancel starts from an emptied folder, and the finished guide is written again because the
  // wipe took it too.
  fs::remove_all(data_);
  fs::create_directories(data_);
  SeedRecords({{"DataGuideSave", R"({"guideId":[],"isFinished":true})"}});
  SeedPlayedSave();
  // A cancelled purchase also ends in a popup with OkBtn. Waiting for SmallButton after it shows
  // that the card is still on offer, and the balance must still be the save's 54.
  const std::string cancel = OfferedAndBought("cancel", kSmallCard, "SmallButton") + R"(
      {"do": "wait", "control": "OkBtn"}, {"do": "tap", "control": "OkBtn"}, {"do": "wait", "seconds": 2},
      {"do": "wait", "control": "SmallButton"}, )" +
                             Orders("delivered", kSmallCard, 0) + ", " + Crystals(kCrystals) + ", " + kNoErrors + "]";
  ASSERT_EQ(Play(cancel, output), 0) << output;
  const std::string card = StoredRecord("DataSpecialOfferSave");
  EXPECT_NE(card.find(R"("status":1)"), std::string::npos) << card;
  EXPECT_NE(card.find(R"("buyTimes":0)"), std::string::npos) << card;
}

// Two runs on one save: the first buys the small card, the second renews with the big one, so the
// record can show both ids.
TEST_F(CardSession, ARenewalAddsAPurchaseAndTheFirstGuideIsNotShownAgain) {
  SeedPlayedSave();
  std::string output;
  ASSERT_EQ(Play(OfferedAndBought("complete", kSmallCard, "SmallButton") + R"(
      {"do": "wait", "control": "OkBtn"}, {"do": "tap", "control": "OkBtn"}, {"do": "wait", "seconds": 2}, )" +
                     kNoErrors + "]",
                 output),
            0)
      << output;
  // Six days on, the last day: the renewal box leads to the card panel, whose purchase adds one.
  const std::string lastDay = R"([{"do": "wait", "for": "board"}, {"do": "wait", "seconds": 3},
      {"do": "tap", "control": "DiamondInvestCard"}, {"do": "wait", "control": "BtnRenew"},
      {"do": "tap", "control": "BtnRenew"}, {"do": "wait", "control": "Yes"}, {"do": "tap", "control": "Yes"},
      {"do": "wait", "control": "BigButton"},
      {"do": "store", "answer": "complete", "product": ")" + std::string(kBigCard) + R"("},
      {"do": "tap", "control": "BigButton"}, {"do": "wait", "control": "OkBtn"}, {"do": "tap", "control": "OkBtn"},
      {"do": "wait", "seconds": 2}, )" + Guide("hidden") + ", " +
                              Orders("delivered", kBigCard, 1) + ", " + kNoErrors + "]";
  // The purchase day counts as day 1, so six days later is day 7.
  ASSERT_EQ(Play(lastDay, output, kStart + 6 * 86400), 0) << output;
  const std::string card = StoredRecord("DataSpecialOfferSave");
  // The ids stand in the order they were bought, and buyTimes counts purchases across both
  // variants.
  EXPECT_NE(card.find(R"("buyId":["DiamondCard1","DiamondCard2"])"), std::string::npos) << card;
  EXPECT_NE(card.find(R"("buyTimes":2)"), std::string::npos) << card;
}

// Kept as screenshots/DiamondCardPanel-*.png and WelfarePanel-*.png: both panels over the island.
TEST_F(CardSession, BothPanelsStandOverTheIslandInBothShapes) {
  // The second run of each pass buys the card, so the next size needs an emptied folder to be
  // offered it again.
  for (const char* size : {"1080x1920", "1920x1080"}) {
    SCOPED_TRACE(size);
    fs::remove_all(data_);
    fs::create_directories(data_);
    SeedRecords({{"DataGuideSave", R"({"guideId":[],"isFinished":true})"}});
    SeedPlayedSave();
    std::string output;
    const std::string cardShot = data_.string() + "-card.png", welfareShot = data_.string() + "-welfare.png";
    ASSERT_EQ(Play(R"([{"do": "wait", "for": "board"}, {"do": "wait", "control": "SmallButton", "within": 8},
        {"do": "wait", "frames": 40}, )" + kNoErrors + "]",
                   output, kStart, size, cardShot),
              0)
        << output;
    // The main screen's card button opens the card panel again; bought, it opens the welfare panel.
    ASSERT_EQ(Play(R"([{"do": "wait", "for": "board"}, {"do": "wait", "seconds": 3},
        {"do": "tap", "control": "DiamondInvestCard"}, {"do": "wait", "control": "SmallButton"},
        {"do": "store", "answer": "complete", "product": ")" + std::string(kSmallCard) + R"("},
        {"do": "tap", "control": "SmallButton"},
        {"do": "wait", "control": "OkBtn"}, {"do": "tap", "control": "OkBtn"}, {"do": "wait", "seconds": 2},
        {"do": "tap", "control": "DiamondInvestCard"}, {"do": "wait", "control": "BtnReward"},
        {"do": "wait", "frames": 40}, )" + kNoErrors + "]",
                   output, kStart + 60, size, welfareShot),
              0)
        << output;
    for (const auto& [shot, name] : {std::pair{cardShot, "DiamondCardPanel"}, std::pair{welfareShot, "WelfarePanel"}}) {
      auto picture = engine::Texture::Load(shot);
      ASSERT_TRUE(picture) << name;
      // Every fourth pixel is sampled both ways, so a 1080x1920 picture gives 270 * 480 = 129600
      // samples, and 3000 of them are a little over 2 percent.
      int face = 0, button = 0;
      for (int y = 0; y < picture->height(); y += 4)
        for (int x = 0; x < picture->width(); x += 4) {
          const engine::Color c = picture->GetPixel(x, y);
          // The limit holds for the three channel differences added up, not for each: a colour off
          // by 0.02 in every channel sums to 0.06 and is not counted. The comparison adds 0 or 1.
          face += std::abs(c.r - 0.97f) + std::abs(c.g - 0.93f) + std::abs(c.b - 0.84f) < 0.05f;
          button += std::abs(c.r - 0.30f) + std::abs(c.g - 0.68f) + std::abs(c.b - 0.32f) < 0.06f;
        }
      EXPECT_GT(face, 3000) << name << ": the panel's face";
      EXPECT_GT(button, 200) << name << ": its green buttons";
      // The expectations above do not stop the test, so a picture with too few matching pixels is
      // still copied and can be looked at.
      fs::create_directories(fs::path(TEST_OUTPUT_DIR) / "screenshots");
      fs::copy_file(shot, fs::path(TEST_OUTPUT_DIR) / "screenshots" / (std::string(name) + "-" + size + ".png"),
                    fs::copy_options::overwrite_existing);
    }
  }
}

TEST_F(CardSession, ADamagedCardRecordIsSetAsideAndTheGameBootsToTheIsland) {
  // Written in the compact form without spaces, because the test later compares the stored record
  // with this text character by character.
  const std::string orders = R"({"orderList":[{"orderId":"uniqueOrderPackageReward",)"
                             R"("produceName":"uniqueOrderPackageReward","rewardItem":null,"status":3},)"
                             R"({"orderId":"LOCAL-0-1","produceName":")" + std::string(kSmallCard) +
                             R"(","rewardItem":null,"status":3}]})";
  // The text breaks off inside the buyId array, so it cannot be parsed as JSON.
  const std::string damaged = R"({"specialOfferList": [{"uid": "DiamondInvestCard", "buyId": [)";
  SeedPlayedSave({{"DataOrderSave", orders}, {"DataSpecialOfferSave", damaged}});
  std::vector<std::string> before;
  // Taken after seeding and before the game runs. The board is not compared, but it keeps an empty
  // entry so that the indexes still match the names.
  for (const std::string& key : RecordKeys()) before.push_back(key == "DataMapSave" ? "" : StoredRecord(key));
  std::string output;
  ASSERT_EQ(Play(R"([{"do": "wait", "for": "board"}, {"do": "wait", "seconds": 2}, {"do": "check", "level": 6},
      {"do": "check", "noErrors": true, "ignoring": ["module load fail ", "DataSpecialOfferSave"]}])",
                 output),
            0)
      << output;
  EXPECT_NE(output.find("script passed"), std::string::npos) << output;
  EXPECT_NE(ReadFile(data_ / "Log/output_log.txt").find("DataSpecialOfferSave"), std::string::npos);
  // The text moves to a key with ".corrupt" added, whole and unrepaired.
  EXPECT_EQ(StoredRecord("DataSpecialOfferSave.corrupt"), damaged) << "the damaged text is kept aside";
  EXPECT_EQ(StoredRecord("DataOrderSave"), orders) << "the paid order is unchanged";
  const std::vector<std::string> keys = RecordKeys();
  for (size_t i = 0; i < keys.size(); ++i) {
    // Of the saved records, these two are held to their text from before the run.
    if (keys[i] == "DataCollectionSave" || keys[i] == "DataExtraWorkerSave") {
      EXPECT_EQ(StoredRecord(keys[i]), before[i]) << keys[i];
    }
  }
}

TEST_F(CardSession, ACardConditionThatIsNoWholeNumberIsLoggedAndTheGameBootsToTheIsland) {
  SeedPlayedSave();
  // Swaps the first "7" of the DiamondCards table, quotes included and hence 3 characters, for
  // "7.5". The table must contain that text: if find returned npos, replace would throw
  // std::out_of_range. The changed content lies beside the data folder and reaches the game
  // through the bundles argument.
  const fs::path bundles = app_testing::RepackedContent(data_.string() + ".content", "DiamondCards", [](std::string& t) { t.replace(t.find("\"7\""), 3, "\"7.5\""); });
  std::string output;
  ASSERT_EQ(Play(R"([{"do": "wait", "for": "board"}, {"do": "wait", "seconds": 3}, {"do": "check", "level": 6},
      {"do": "check", "shown": "DiamondInvestCard"},
      {"do": "check", "noErrors": true, "ignoring": ["module load fail ", "no whole number"]}])",
                 output, kStart, {}, {}, bundles),
            0)
      << output;
  EXPECT_NE(output.find("script passed"), std::string::npos) << output;
  const std::string log = ReadFile(data_ / "Log/output_log.txt");
  // The script ignores errors with this wording, so the log is searched to prove that the error
  // was really written, with the condition's name and its value.
  EXPECT_NE(log.find("condition \"Level\" has the value \"7.5\", which is no whole number"), std::string::npos)
      << log;
}

}  // namespace
