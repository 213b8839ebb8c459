/*
 * Drives a LocalStore frame by frame through an App and compares what its listener heard with what
 * is left in the transactions file. The fixture gives each test its own temporary data folder and
 * a products file with two purchasable products and one unavailable one. Start creates the store
 * and steps once, so tests begin with the start already answered. An app's end is played by
 * replacing the App, or by killing a forked process.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <optional>
#include <set>

#include "engine/assets/testing/TempFolder.h"
#include "engine/core/App.h"
#include "engine/core/Application.h"
#include "engine/core/testing/LogCapture.h"
#include "engine/services/Store.h"

namespace engine {
namespace {

// What the listener heard, in order, one line each.
struct Heard {
  // The listener's lambdas hold `this`, so the object must outlive the store and stay in place.
  // `heard = {}` assigns into the same object, which keeps them valid.
  std::vector<std::string> lines;
  std::vector<StoreTransaction> purchases;
  // Read at each purchase, so a test can switch from Pending to Complete without a new listener.
  // `heard = {}` sets it back to Complete.
  StoreAnswer answer = StoreAnswer::Complete;

  StoreListener Listener() {
    return {.initialized = [this](const std::vector<StoreProduct>& p) {
              lines.push_back("initialized " + std::to_string(p.size()));
            },
            .initializeFailed = [this](const std::string& reason) { lines.push_back("initializeFailed " + reason); },
            .purchased = [this](const StoreTransaction& t) {
              lines.push_back("purchased " + t.productId + (t.receipt.empty() ? " without receipt" : ""));
              purchases.push_back(t);
              return answer;
            },
            .purchaseFailed = [this](const std::string& id, StoreFailureReason reason) {
              lines.push_back("failed " + id + " " + StoreFailureReasonName(reason));
            }};
  }
};

class LocalStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Puts the transactions file inside the temporary folder, so no test sees another's purchases.
    Application::SetPersistentDataPath(folder.path() / "data");
    products = folder.path() / "products.json";
    Write(products, R"({"products": [{"id": "gem_1", "price": "US$1.99"}, {"id": "gem_2", "price": "$4.99"},
                                     {"id": "off", "price": "$0.99", "available": false}]})");
  }
  static void Write(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
  }
  // A store started in this run, its start answered.
  void Start() {
    // Expects `heard.lines` to be empty beforehand. A failed ASSERT leaves only this helper; the
    // test that called it goes on.
    store.emplace(products);
    store->Initialize(heard.Listener());
    ASSERT_TRUE(heard.lines.empty()) << "answered inside the call";
    app->Step();
    ASSERT_TRUE(store->IsInitialized());
  }
  testing::TempFolder folder;
  testing::LogCapture log;
  std::filesystem::path products;
  std::optional<App> app{std::in_place};
  Heard heard;
  // Declared last and so destroyed first, while the listener's target and the app still exist.
  std::optional<LocalStore> store;
};

TEST_F(LocalStoreTest, EachAnswerComesOnceOnALaterFrame) {
  struct Case {
    std::optional<LocalStoreAnswer> answer;
    std::string product;
    std::vector<std::string> heard;
    // Transactions left in the file. Only the report without a receipt leaves one, because a
    // Complete answer to it does not count as confirmation.
    size_t keptAfter;
  };
  const Case cases[] = {
      {std::nullopt, "gem_1", {"purchased gem_1"}, 0},
      {LocalStoreAnswer::Complete, "gem_1", {"purchased gem_1"}, 0},
      {LocalStoreAnswer::CompleteWithoutReceipt, "gem_1", {"purchased gem_1 without receipt"}, 1},
      {LocalStoreAnswer::Fail, "gem_1", {"failed gem_1 PaymentDeclined"}, 0},
      {LocalStoreAnswer::Cancel, "gem_1", {"failed gem_1 UserCancelled"}, 0},
      {LocalStoreAnswer::Twice, "gem_1", {"purchased gem_1", "purchased gem_1"}, 0},
      {std::nullopt, "nope", {"failed nope ProductUnavailable"}, 0},
      {std::nullopt, "off", {"failed off ProductUnavailable"}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.product + " " + (c.heard.empty() ? "" : c.heard[0]));
    // The case without a receipt leaves a transaction behind, and the next case's Start would
    // replay it.
    std::filesystem::remove_all(LocalStore::TransactionsFile().parent_path());
    heard = {};
    Start();
    heard.lines.clear();
    if (c.answer) LocalStore::SetNextAnswer(c.product, *c.answer);
    store->Purchase(c.product);
    EXPECT_TRUE(heard.lines.empty());
    // Twice needs two frames; the extra ones show that no further answer follows.
    for (int i = 0; i < 5; ++i) app->Step();
    EXPECT_EQ(heard.lines, c.heard);
    EXPECT_EQ(LocalStore::KeptTransactions().size(), c.keptAfter);
    if (c.answer == LocalStoreAnswer::Twice) {
      EXPECT_EQ(heard.purchases.at(0).receipt, heard.purchases.at(1).receipt);
    }
  }
}

// A slow answer keeps the player waiting: nothing is heard until its time has passed, then the purchase once.
TEST_F(LocalStoreTest, ASlowAnswerComesOnceAfterItsSeconds) {
  Start();
  heard.lines.clear();
  LocalStore::SetNextAnswer("gem_1", LocalStoreAnswer::Slow);
  store->Purchase("gem_1");
  // 100 steps of 1/60 s make about 1.67 s, short of the 2 s wait. The 30 below bring it to about
  // 2.17 s, and the last 200 show that the answer is not repeated.
  for (int i = 0; i < 100; ++i) app->Step(1.0f / 60.0f);
  EXPECT_TRUE(heard.lines.empty()) << "still waiting after 1.7 s";
  for (int i = 0; i < 30; ++i) app->Step(1.0f / 60.0f);
  EXPECT_EQ(heard.lines, (std::vector<std::string>{"purchased gem_1"}));
  for (int i = 0; i < 200; ++i) app->Step(1.0f / 60.0f);
  EXPECT_EQ(heard.lines.size(), 1u);
  EXPECT_EQ(ParseLocalStoreAnswer("slow"), LocalStoreAnswer::Slow);
}

TEST_F(LocalStoreTest, ReceiptsAreUniqueAndAnAnswerHoldsForOnePurchase) {
  Start();
  // Used up by the first purchase of gem_2, so the second one completes.
  LocalStore::SetNextAnswer("gem_2", LocalStoreAnswer::Cancel);
  for (int i = 0; i < 3; ++i) store->Purchase("gem_1");
  store->Purchase("gem_2");
  store->Purchase("gem_2");
  // All five answers were queued before this step, so a single frame delivers them in the order
  // asked.
  app->Step();
  EXPECT_EQ(heard.lines, (std::vector<std::string>{"initialized 3", "purchased gem_1", "purchased gem_1",
                                                   "purchased gem_1", "failed gem_2 UserCancelled",
                                                   "purchased gem_2"}));
  std::set<std::string> receipts;
  for (const auto& t : heard.purchases) {
    EXPECT_EQ(t.receipt.rfind("LOCAL-", 0), 0u) << t.receipt;
    receipts.insert(t.receipt);
  }
  // Three purchases of gem_1 and the second of gem_2; the cancelled one has no receipt.
  EXPECT_EQ(receipts.size(), 4u);
}

TEST_F(LocalStoreTest, BeforeItsStartAPurchaseFailsAsNotInitialised) {
  store.emplace(products);
  // The failure is queued while no listener is set. Initialize supplies one before the step, so
  // the failure is heard, and ahead of the start.
  store->Purchase("gem_1");
  store->Initialize(heard.Listener());
  app->Step();
  EXPECT_EQ(heard.lines, (std::vector<std::string>{"failed gem_1 NotInitialized", "initialized 3"}));
}

TEST_F(LocalStoreTest, AMissingOrDamagedProductsFileFailsTheStartWithItsReason) {
  // The first round runs with no file at all. The second writes valid JSON whose product has no
  // id, which rejects the file while it is being read.
  for (const std::string& text : {std::string(), std::string("{\"products\": [{\"price\": 1}]}")}) {
    std::filesystem::remove(products);
    if (!text.empty()) Write(products, text);
    heard = {};
    store.emplace(products);
    store->Initialize(heard.Listener());
    app->Step();
    ASSERT_EQ(heard.lines.size(), 1u);
    EXPECT_EQ(heard.lines[0].rfind("initializeFailed NoProductsAvailable: ", 0), 0u) << heard.lines[0];
    EXPECT_FALSE(store->IsInitialized());
  }
}

TEST_F(LocalStoreTest, PendingTransactionsComeBackAtTheNextStartAndOnRestoreUntilCompleted) {
  Start();
  heard.answer = StoreAnswer::Pending;
  store->Purchase("gem_1");
  app->Step();
  ASSERT_EQ(LocalStore::KeptTransactions().size(), 1u);
  const std::string receipt = heard.purchases.at(0).receipt;

  app.reset();  // the app ends; the data folder stays
  app.emplace();
  heard = {};
  // Must be set again before Start, or the replay would be answered Complete and nothing would be
  // left to restore.
  heard.answer = StoreAnswer::Pending;
  Start();
  ASSERT_EQ(heard.purchases.size(), 1u);
  EXPECT_EQ(heard.purchases[0].receipt, receipt);

  heard.answer = StoreAnswer::Complete;
  std::vector<std::string> restored;
  store->RestoreTransactions([&](bool ok, const std::string& message) {
    restored.push_back((ok ? "ok " : "failed ") + message);
  });
  app->Step();
  EXPECT_EQ(restored, std::vector<std::string>{"ok replayed 1 unfinished transactions"});
  // One report at the start and one on restore; the purchase from the first run was cleared along
  // with `heard`.
  EXPECT_EQ(heard.purchases.size(), 2u);
  EXPECT_TRUE(LocalStore::KeptTransactions().empty());
}

TEST_F(LocalStoreTest, APurchaseKilledBeforeTheGameAnsweredIsDeliveredAtTheNextStart) {
  // A child process is needed because SIGKILL runs no destructors: only what is already on disk
  // can reach the parent.
  const pid_t child = fork();
  ASSERT_NE(child, -1);
  if (child == 0) {
    App run;
    LocalStore s(products);
    StoreListener listener;
    listener.purchased = [](const StoreTransaction&) -> StoreAnswer {
      // Runs inside the report, after the transaction was written and before it could be
      // forgotten.
      raise(SIGKILL);  // the game dies between the payment and its answer
      return StoreAnswer::Complete;
    };
    s.Initialize(std::move(listener));
    run.Step();
    s.Purchase("gem_2");
    run.Step();
    // Reached only if the kill did not happen. It skips the destructors, so the child does not
    // tear down the fixture it shares with the parent, and the parent's signal check then fails.
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
  // The child has ended by now, so the file is final. The replay is answered Complete, which
  // empties the list.
  Start();
  ASSERT_EQ(heard.purchases.size(), 1u);
  EXPECT_EQ(heard.purchases[0].productId, "gem_2");
  EXPECT_TRUE(LocalStore::KeptTransactions().empty());
}

TEST_F(LocalStoreTest, ADamagedTransactionsFileIsMovedAsideAndTheStoreStartsWithoutIt) {
  // JSON cut off in the middle of the list, so parsing fails before any member is read.
  Write(LocalStore::TransactionsFile(), "{\"storeId\": \"x\", \"transactions\": [");
  Start();
  EXPECT_TRUE(heard.purchases.empty());
  // Reading alone does not create a new file; the first purchase does.
  EXPECT_FALSE(std::filesystem::exists(LocalStore::TransactionsFile()));
  auto aside = LocalStore::TransactionsFile();
  aside += ".damaged-1";
  EXPECT_TRUE(std::filesystem::exists(aside));
  const auto lines = log.Lines();
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                          [](const std::string& l) { return l.find("is damaged") != std::string::npos; }));
  store->Purchase("gem_1");
  app->Step();
  EXPECT_EQ(heard.purchases.size(), 1u);
}

TEST_F(LocalStoreTest, AStoreGoneBeforeItsAnswerAnswersNothing) {
  Start();
  store->Purchase("gem_1");
  // The purchase is still queued here. The step skips a dead store, so its closure never runs and
  // no transaction is written either.
  store.reset();
  app->Step();
  EXPECT_EQ(heard.lines, std::vector<std::string>{"initialized 3"});
}

}  // namespace
}  // namespace engine
