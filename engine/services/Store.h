#pragma once
// The in-app store as a phone offers it: products with localized prices, purchases of consumables answered later,
// and transactions the game must confirm. A transaction the game answers "pending" stays with the store and is
// reported again at the next start (or when restored), so a purchase interrupted between payment and delivery is
// delivered later; one answered "complete" is forgotten. `LocalStore` is the desktop's stand-in.
//
//   auto store = std::make_unique<engine::LocalStore>(productsFile);
//   store->Initialize({.initialized = ..., .initializeFailed = ..., .purchased = ..., .purchaseFailed = ...});
//   store->Purchase("some_product");   // later: purchased(transaction) or purchaseFailed(id, reason)
//
// Every answer reaches the listener on the main thread in a later frame, never inside the call that asked, each
// contained; a purchase is answered exactly once.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct StoreProduct {
  std::string id;
  std::optional<std::string> localizedPrice;  // none: the store holds no metadata for the product
  bool availableToPurchase = true;
};

enum class StoreFailureReason { UserCancelled, ProductUnavailable, NotInitialized, PaymentDeclined };
const char* StoreFailureReasonName(StoreFailureReason reason);

struct StoreTransaction {
  std::string productId;
  // The store's own order id of this purchase: one stable text per purchase, never a credential. Empty when the
  // store reported the purchase without it.
  std::string receipt;
};

enum class StoreAnswer { Complete, Pending };

struct StoreListener {
  std::function<void(const std::vector<StoreProduct>& products)> initialized{};
  std::function<void(const std::string& reason)> initializeFailed{};
  std::function<StoreAnswer(const StoreTransaction& transaction)> purchased{};
  std::function<void(const std::string& productId, StoreFailureReason reason)> purchaseFailed{};
};

class Store {
 public:
  virtual ~Store() = default;
  // Starts the store; `initialized` (then every unfinished transaction through `purchased`) or `initializeFailed`
  // follows on a later frame.
  virtual void Initialize(StoreListener listener) = 0;
  virtual bool IsInitialized() const = 0;
  virtual std::vector<StoreProduct> Products() const = 0;
  // Answered on a later frame, exactly once, through `purchased` or `purchaseFailed`.
  virtual void Purchase(const std::string& productId) = 0;
  // Whether this store can replay unfinished transactions on request.
  virtual bool CanRestore() const = 0;
  // Replays the unfinished transactions through `purchased`, then `done` once with whether it ran and what it did.
  virtual void RestoreTransactions(std::function<void(bool ok, const std::string& message)> done) = 0;
};

// What the local store answers to the next purchase of a product, for tests and scripted sessions.
enum class LocalStoreAnswer {
  Complete,                // a completed transaction with its receipt
  CompleteWithoutReceipt,  // the same, reported without its receipt (it stays unfinished, with its receipt kept)
  Fail,                    // the payment is declined
  Cancel,                  // the player cancels
  Twice,                   // a completed transaction, reported twice with the same receipt
  Slow,                    // a completed transaction, reported only `kSlowAnswerSeconds` later, as a payment sheet
                           // the player takes their time over
};
inline constexpr double kSlowAnswerSeconds = 2.0;
std::optional<LocalStoreAnswer> ParseLocalStoreAnswer(std::string_view word);

// The desktop's store. Products come from a JSON file:
//   {"products": [{"id": "pack_1", "price": "$1.99", "available": true}, ...]}
// ("price" missing: no metadata; "available" defaults to true); a missing or unreadable file fails the
// initialisation with its reason. Unfinished transactions are kept in "<data>/Store/transactions.json" (written
// whole, atomically) from the moment a purchase completes until the game answers "complete"; a damaged file is
// moved aside (never deleted) with a logged error, and the store starts without it.
class LocalStore final : public Store {
 public:
  explicit LocalStore(std::filesystem::path productsFile);
  ~LocalStore() override;
  LocalStore(const LocalStore&) = delete;
  LocalStore& operator=(const LocalStore&) = delete;

  void Initialize(StoreListener listener) override;
  bool IsInitialized() const override;
  std::vector<StoreProduct> Products() const override;
  void Purchase(const std::string& productId) override;
  // As SetRestoreSupported says (a phone store of another kind may have no restore).
  bool CanRestore() const override;
  void RestoreTransactions(std::function<void(bool ok, const std::string& message)> done) override;

  // The products file the game's store reads in this run (set by the app's --store); empty: the shipped one.
  static void SetProductsFile(std::filesystem::path file);
  static std::filesystem::path ProductsFile();
  // The answer to the next purchase of a product in this run; unset products complete. An empty product id sets
  // the answer for every product without one of its own.
  static void SetNextAnswer(const std::string& productId, LocalStoreAnswer answer);
  // Whether the run's local store offers restore on request, as one kind of phone store does and another does not;
  // true unless set.
  static void SetRestoreSupported(bool supported);
  // The unfinished transactions as kept on disk.
  static std::vector<StoreTransaction> KeptTransactions();
  static std::filesystem::path TransactionsFile();

  struct Data;

 private:
  std::shared_ptr<Data> data_;
};

}  // namespace engine
