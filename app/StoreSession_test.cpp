// Scripted sessions of the shop on the save an hour of play leaves (app/testdata/FirstHourRecords.json): a purchase
// paid for but not delivered before the game ended is delivered at the next start, exactly once, whether the game
// had saved its order or only the store still held it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "app/testing/GameRun.h"
#include "engine/json/JsonRecord.h"

namespace {

// The later fixtures in this program build on this one. A test seeds its records first and then
// calls Play once per start; the starts of one test share the data folder, so each goes on from
// what the one before it saved.
class StoreSession : public GameRun {
 protected:
  // The store product the first island is sold under, as the Areas table names it.
  static std::string IslandProduct() {
    // Read from the shipped table, so the tests follow a changed product id without an edit here.
    const engine::json::Json areas =
        engine::json::Json::parse(ReadFile(std::filesystem::path(PROJECT_SOURCE_DIR) / "content/tables/Areas.json"));
    for (const auto& area : areas)
      if (area.value("Uid", "") == "Island1") return area.value("PurchaseKey", "");
    // No island row, or a row without a key, gives an empty string; the tests that need the
    // product assert on it first.
    return {};
  }
  // The hour-old save, with these records added or replaced.
  void SeedPlayedSave(const std::vector<std::pair<std::string, std::string>>& extra = {}) const {
    // The file is one JSON object whose values are strings, each holding a whole record as JSON
    // text. That is why a value is taken with get<std::string>() and not dumped: a dump would add
    // quotes and escapes.
    const engine::json::Json records =
        engine::json::Json::parse(ReadFile(std::filesystem::path(APP_TESTDATA_DIR) / "FirstHourRecords.json"));
    std::vector<std::pair<std::string, std::string>> seeded;
    for (const auto& [name, value] : records.items()) seeded.emplace_back(name, value.get<std::string>());
    // The extras go after the file's records, so a record named in both lists comes last in its
    // new form. Putting them first would turn the replacement around.
    seeded.insert(seeded.end(), extra.begin(), extra.end());
    SeedRecords(seeded);
  }
  // Returns the game's exit code and leaves what it printed in output. The script must be a
  // complete JSON array, as Checks and Buy build it.
  int Play(const std::string& script, std::string& output) const {
    std::vector<std::string> args = Args(3000, {}, WriteFile("script.json", script).string());
    // Each start begins at the same fixed moment, 2027-01-01 13:50 UTC, so offers and timers do
    // not depend on the day the test runs, and no game time passes between two starts of one test.
    args.insert(args.end(), {"--clock-start", "1798811400"});
    return RunCapturing(args, output);
  }
  // A script's checks, once the board stands and the game has started.
  static std::string Checks(const std::string& checks) {
    // Takes one or more steps joined by commas, with no comma at either end, and closes the array
    // itself. The three seconds leave time for work done after the board appears, such as
    // delivering an order.
    return R"([{"do": "wait", "for": "board"}, {"do": "wait", "seconds": 3}, )" + checks + ", " + kNoErrors + "]";
  }
  // One check step for the island's product: Order("pending", 0) asks that no pending order names
  // it. A count of 1 fails on a second delivery as well as on a missing one.
  std::string Order(const std::string& state, int count) const {
    return R"({"do": "check", "order": ")" + state + R"(", "product": ")" + product + R"(", "count": )" +
           std::to_string(count) + "}";
  }
  // Set while the fixture is constructed, before SetUp runs, which is possible because
  // IslandProduct is static and needs nothing from the object.
  const std::string product = IslandProduct();
};

TEST_F(StoreSession, AnIslandPaidForButNotDeliveredIsDeliveredAtTheNextStartAndAnnouncedOnlyThen) {
  // With an empty product the seeded order would name nothing, and the checks below would say
  // nothing about the island.
  ASSERT_FALSE(product.empty());
  // The island's order is seeded with status 2, paid but not delivered; the store test below finds
  // a delivered order saved with status 3.
  const std::string orders = R"({"orderList":[{"orderId":"uniqueOrderPackageReward",)"
                             R"("produceName":"uniqueOrderPackageReward","rewardItem":null,"status":3},)"
                             R"({"orderId":"LOCAL-0-1","produceName":")" + product +
                             R"(","rewardItem":null,"status":2}]})";
  SeedPlayedSave({{"DataOrderSave", orders}});
  std::string output;
  // Delivered at the first start, its fog left as it was (the board's delivery frees the island's purple tiles:
  // game/boot/ShopBoot_test.cpp); announced at no later start.
  ASSERT_EQ(Play(Checks(R"({"do": "check", "area": "Island1", "state": "locked"}, )" + Order("delivered", 1) + ", " +
                        Order("pending", 0)),
                 output),
            0)
      << output;
  EXPECT_NE(output.find("script passed"), std::string::npos) << output;

  // The second start runs on the records the first one saved. The count must still be 1: a
  // repeated delivery that added another order would make it 2.
  ASSERT_EQ(Play(Checks(Order("delivered", 1) + ", " + Order("pending", 0) +
                        R"(, {"do": "check", "area": "Island1", "state": "locked"})"),
                 output),
            0)
      << output;
  const std::string log = ReadFile(data_ / "Log/output_log.txt");
  EXPECT_EQ(log.find("check_order"), std::string::npos) << "nothing is announced again";
}

TEST_F(StoreSession, APurchaseOnlyTheStoreHeldIsSavedAsAnOrderBeforeItIsGrantedAndCompletedAfter) {
  ASSERT_FALSE(product.empty());
  // No order is added here, so the only trace of the purchase is the store's own transaction file
  // written below.
  SeedPlayedSave();
  // The stream below creates a file but no folder, so without this line the transaction would
  // silently not be written.
  std::filesystem::create_directories(data_ / "Store");
  // The stream is a temporary that closes at the end of this statement, so the whole file is on
  // the disk before the game starts. The receipt carries the store's id and number 1, below the
  // next number, 2.
  std::ofstream(data_ / "Store/transactions.json")
      << R"({"storeId": "0123456789abcdef", "next": 2, "transactions": [{"productId": ")" << product
      << R"(", "receipt": "LOCAL-0123456789abcdef-1"}]})";
  std::string output;
  ASSERT_EQ(Play(Checks(Order("delivered", 1)), output), 0) << output;
  EXPECT_NE(output.find("script passed"), std::string::npos) << output;
  // A receipt still in this file would be offered again at the following start, so its absence
  // shows that the purchase was completed with the store.
  const std::string kept = ReadFile(data_ / "Store/transactions.json");
  EXPECT_EQ(kept.find("LOCAL-0123456789abcdef-1"), std::string::npos) << "the store was told it is complete:\n" << kept;
  const std::string orders = StoredRecord("DataOrderSave");
  // This matches raw text, so it depends on the field order and on the record being written
  // without spaces. The store's receipt has become the order's id, which ties the saved order to
  // that one transaction.
  EXPECT_NE(orders.find(R"("orderId":"LOCAL-0123456789abcdef-1","produceName":")" + product +
                        R"(","rewardItem":null,"status":3)"),
            std::string::npos)
      << orders;
}

// Runs without a script and without the hour-old save, then reads what the game stored about the
// products in its player record.
TEST_F(StoreSession, TheStoreFlagSelectsTheProductsAndThePlayerRecordKeepsTheirPricesWithoutUs) {
  std::vector<std::string> args = Args(600);
  args.insert(args.end(), {"--store", (std::filesystem::path(APP_TESTDATA_DIR) / "store-products-us.json").string()});
  std::string output;
  ASSERT_EQ(RunCapturing(args, output), 0) << output;
  const engine::json::Json user = engine::json::Json::parse(StoredRecord("DataUserSave"));
  const engine::json::Json& prices = user.at("IAPkey");
  // A missing product reads as an empty string here, so it fails the comparison instead of
  // throwing.
  EXPECT_EQ(prices.value("veloria_merge_ruby_0001", ""), "$1.99");
  // The size is checked along with the absent key below: a product the store does not list gets no
  // entry at all, not one with an empty price.
  EXPECT_EQ(prices.size(), 38u) << "the file lists 38 of the 39 products";
  EXPECT_FALSE(prices.contains("veloria_merge_pack_diamond_card_0002"));
}

}  // namespace

namespace {

// The extra worker's paid offer, opened from the main screen's add-worker button after the free trial was used.
class ExtraWorkerPurchase : public StoreSession {
 protected:
  // The store's answer is set before the offer is opened, so it is in place when BuyBtn is tapped.
  // The result is already a closed array with the no-error check, so it goes straight to Play;
  // passing it through Checks would nest one array in another.
  std::string Buy(const std::string& answer, const std::string& checks) const {
    return R"([{"do": "wait", "for": "board"}, {"do": "wait", "seconds": 3},
        {"do": "store", "answer": ")" + answer + R"(", "product": "veloria_merge_worker_0001"},
        {"do": "tap", "control": "AddWorkerBtn"}, {"do": "wait", "control": "BuyBtn"},
        {"do": "tap", "control": "BuyBtn"}, {"do": "wait", "seconds": 3}, )" +
           checks + ", " + kNoErrors + "]";
  }
  // Marks the free trial as used, so that the add-worker button leads to the paid offer with its
  // BuyBtn.
  void SeedTrialUsed() const {
    SeedPlayedSave({{"DataExtraWorkerSave",
                     R"({"id":-1,"AddWorkerBtnActive":true,"isUseFree":true,"startTime":0,"endTime":0})"}});
  }
};

TEST_F(ExtraWorkerPurchase, ACompletedPurchaseRaisesTheWorkersByOneAndDeliversItsOrder) {
  SeedTrialUsed();
  std::string output;
  // The save starts with 2 workers, as the cancelled purchase below confirms, so one purchase
  // makes exactly 3.
  ASSERT_EQ(Play(Buy("complete", R"({"do": "check", "currency": "Workers", "exactly": 3},
        {"do": "check", "currency": "FreeWorkers", "exactly": 3},
        {"do": "check", "order": "delivered", "product": "veloria_merge_worker_0001"})"),
                 output),
            0)
      << output;
}

TEST_F(ExtraWorkerPurchase, TheSameReceiptReportedTwiceGrantsOneWorker) {
  SeedTrialUsed();
  std::string output;
  // The repeated report must change nothing: 3 workers and not 4, and one delivered order and not
  // two.
  ASSERT_EQ(Play(Buy("twice", R"({"do": "check", "currency": "Workers", "exactly": 3},
        {"do": "check", "currency": "FreeWorkers", "exactly": 3},
        {"do": "check", "order": "delivered", "product": "veloria_merge_worker_0001", "count": 1})"),
                 output),
            0)
      << output;
}

TEST_F(ExtraWorkerPurchase, ACancelledPurchaseTakesNothingAndSaysSoOnTheFailurePanel) {
  SeedTrialUsed();
  std::string output;
  // OkBtn belongs to the failure panel, so waiting for it proves the panel opened. Both order
  // counts must be 0: a pending order left behind could be delivered at a later start although
  // nothing was paid.
  ASSERT_EQ(Play(Buy("cancel", R"({"do": "wait", "control": "OkBtn", "within": 2}, {"do": "check", "currency": "Workers", "exactly": 2},
        {"do": "check", "order": "delivered", "product": "veloria_merge_worker_0001", "count": 0},
        {"do": "check", "order": "pending", "product": "veloria_merge_worker_0001", "count": 0})"),
                 output),
            0)
      << output;
}

}  // namespace

namespace {

class ShopRedPoint : public StoreSession {};

TEST_F(ShopRedPoint, TheShopButtonsRedPointShowsWhileAFreeEnergySlotIsOpen) {
  // 2027-01-01 in UTC: the first free slot opens at 10:00 and can be claimed for two hours.
  setenv("TZ", "UTC", 1);
  // The player record is JSON text inside a JSON file, so it is parsed twice, changed, and dumped
  // back to the text that SeedPlayedSave expects.
  const std::string noFreePacks = [&] {
    engine::json::Json user = engine::json::Json::parse(
        engine::json::Json::parse(ReadFile(std::filesystem::path(APP_TESTDATA_DIR) / "FirstHourRecords.json"))
            .at("DataUserSave")
            .get<std::string>());
    // Both free packs are turned off, so that neither can light the red point in place of the
    // energy slot.
    user["freebigEnergyPack"] = false;
    user["freeScratchEnergyPack"] = false;
    return user.dump();
  }();
  // Left open on purpose: each case adds its own check and the closing bracket.
  const std::string script = R"([{"do": "wait", "for": "board"}, {"do": "wait", "seconds": 3}, )";
  // The first clock lies inside the slot's window of 10:00 to 12:00, the second an hour and a half
  // before it opens. The clock stays text because it goes into both the JSON and the command line.
  struct Case {
    const char* clock;
    const char* check;
  } cases[] = {{"1798799400", R"({"do": "check", "shown": "Shop/RedPoint"})"},   // 10:30
               {"1798792200", R"({"do": "check", "hidden": "Shop/RedPoint"})"}};  // 08:30, before the slot
  // The market's free chest is taken for this period, so only the energy slot can mark the shop.
  int freeChest = 0;
  // Rows without a Weight are passed over before the lookup, since indexing a constant JSON object
  // with a missing key is not allowed.
  for (const auto& row : engine::json::Json::parse(
           ReadFile(std::filesystem::path(PROJECT_SOURCE_DIR) / "content/tables/Market.json")))
    if (row.contains("Weight") && row["Weight"].value("Uid", "") == "CH_Free") freeChest = row.value("Uid", 0);
  // Zero means no row matched; the seeded shop would then mark no real chest as taken.
  ASSERT_NE(freeChest, 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.clock);
    // The refresh time equals the session's start, so the chest entry belongs to the current
    // period and is not cleared as outdated.
    const std::string shop = R"({"shopList":[{"uid":)" + std::to_string(freeChest) + R"(,"capacity":99}],"refreshTime":)" +
                             c.clock + "}";
    // Seeded again for each case, so the second does not start from what the first saved.
    SeedPlayedSave({{"DataUserSave", noFreePacks}, {"ShopDataSave", shop}});
    std::vector<std::string> args = Args(1200, {}, WriteFile("script.json", script + c.check + ", " + kNoErrors + "]").string());
    // Play is not used here because it sets its own clock.
    args.insert(args.end(), {"--clock-start", c.clock});
    std::string output;
    // An expectation and not an assertion, so a failure in the first case still lets the second
    // run and the time zone be unset.
    EXPECT_EQ(RunCapturing(args, output), 0) << output;
  }
  unsetenv("TZ");
}

}  // namespace

namespace {

// A crystal pack paid for but not yet delivered when the game ended: its success panel opens after the next boot.
class CrystalPackSession : public StoreSession {
 protected:
  // Returns the crystals and the bonus coins of the pack sold under this product. A pack without a
  // coin extra gives 0 coins, and an unknown product gives 0 for both, which the test rules out by
  // asserting on the crystals.
  static std::pair<int, int> PackContents(const std::string& product) {
    for (const auto& row : engine::json::Json::parse(
             ReadFile(std::filesystem::path(PROJECT_SOURCE_DIR) / "content/tables/Shop.json")))
      if (row.value("PurchaseKey", "") == product) {
        int coins = 0;
        for (const auto& extra : row.value("Extras", engine::json::Json::array()))
          if (extra.value("Currency", "") == "Coins") coins = extra.value("Amount", 0);
        return {row.at("Products").at(0).value("Amount", 0), coins};
      }
    return {0, 0};
  }
  // The same kind of order as the island's, paid with status 2, but for a crystal pack, whose
  // credit waits for the player to close its panel.
  void SeedPendingPack() const {
    SeedPlayedSave({{"DataOrderSave", R"({"orderList":[{"orderId":"uniqueOrderPackageReward",)"
                                      R"("produceName":"uniqueOrderPackageReward","rewardItem":null,"status":3},)"
                                      R"({"orderId":"LOCAL-0-7","produceName":"veloria_merge_ruby_0003",)"
                                      R"("rewardItem":null,"status":2}]})"}});
  }
  // A missing field reads as -1, which cannot be mistaken for an empty balance of 0.
  static int Stored(const engine::json::Json& user, const char* field) { return user.value(field, -1); }
};

TEST_F(CrystalPackSession, ThePacksPanelOpensAfterTheBootAndItsCloseCreditsItOnce) {
  const auto [crystals, coins] = PackContents("veloria_merge_ruby_0003");
  ASSERT_GT(crystals, 0);
  SeedPendingPack();
  // Read before the first start, so the balances are the seeded ones and not yet touched by a
  // session.
  const engine::json::Json before = engine::json::Json::parse(StoredRecord("DataUserSave"));
  const int crystalsBefore = Stored(before, "crystal"), coinsBefore = Stored(before, "coin");

  // The panel stands over the island until the player closes it.
  const std::string shot = data_.string() + "-CrystalPackPanel.png";
  // The arguments are built here because Play takes no picture path; the clock is the same as in
  // Play. The crystal check while the panel is open shows that opening it credits nothing.
  std::vector<std::string> args =
      Args(1200, shot, WriteFile("look.json", R"([{"do": "wait", "for": "board"}, {"do": "wait", "control": "OpenBtn"},
          {"do": "wait", "seconds": 1}, {"do": "check", "currency": "Crystals", "exactly": )" +
                                                  std::to_string(crystalsBefore) + "}, " + kNoErrors + "]")
                                .string());
  args.insert(args.end(), {"--clock-start", "1798811400"});
  std::string output;
  ASSERT_EQ(RunCapturing(args, output), 0) << output;
  EXPECT_TRUE(std::filesystem::exists(shot));
  // The reference picture is replaced only when this variable names a folder; an ordinary run
  // leaves it alone.
  if (const char* keep = std::getenv("UPDATE_SCREENSHOTS"))
    std::filesystem::copy_file(shot, std::filesystem::path(keep) / "CrystalPackPanel-1080x1920.png",
                               std::filesystem::copy_options::overwrite_existing);

  // Shown again at the next start, as it was not closed; closing it credits the pack once.
  ASSERT_EQ(Play(R"([{"do": "wait", "for": "board"}, {"do": "wait", "control": "OpenBtn"},
      {"do": "tap", "control": "OpenBtn"}, {"do": "wait", "seconds": 3},
      {"do": "check", "currency": "Crystals", "exactly": )" + std::to_string(crystalsBefore + crystals) +
                     R"(}, {"do": "check", "currency": "Coins", "exactly": )" + std::to_string(coinsBefore + coins) +
                     R"(}, {"do": "check", "order": "delivered", "product": "veloria_merge_ruby_0003"}, )" + kNoErrors +
                     "]",
                 output),
            0)
      << output;
  // The total must still be the first balance plus one pack, not two, and the hidden button shows
  // that the closed panel does not return.
  ASSERT_EQ(Play(Checks(R"({"do": "check", "currency": "Crystals", "exactly": )" +
                        std::to_string(crystalsBefore + crystals) + R"(}, {"do": "check", "hidden": "OpenBtn"})"),
                 output),
            0)
      << "a third start shows no panel and credits nothing:\n"
      << output;
}

}  // namespace
