/*
 * Runs the desktop store as a queue of delayed answers backed by one file on disk. Requests append
 * closures to their store's `Data`; one module step per frame moves the slow ones whose time has
 * come behind the others and runs them, and that is where listeners are called. A purchase is
 * written to the transactions file before the listener hears of it, and leaves the file when the
 * listener answers Complete to a report that carries its receipt. Whatever remains there is
 * reported again after the next successful start or on a restore.
 */
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>
#include <utility>
#include <system_error>

#include "engine/core/App.h"
#include "engine/core/Application.h"
#include "engine/core/Contain.h"
#include "engine/core/Log.h"
#include "engine/io/AtomicFile.h"
#include "engine/json/JsonRecord.h"
#include "engine/services/Store.h"
#include "engine/time/Time.h"

namespace engine {

// Shared by the LocalStore and the module's list. Queued closures hold it by raw pointer: they
// live inside it, so a shared pointer there would form a cycle and keep it alive forever.
struct LocalStore::Data {
  std::filesystem::path productsFile;
  StoreListener listener;
  bool initialized = false;
  bool dead = false;
  std::vector<StoreProduct> products;
  std::vector<std::function<void()>> due;  // run in the next frame step
  std::vector<std::pair<double, std::function<void()>>> later;  // moved to `due` once unscaled time reaches theirs
};

namespace {

// Receipts carry the store's own id, made once per data folder, so two installs never make the same receipt.
struct KeptFile {
  std::string storeId;
  // At least 1. It is saved together with the transaction that used it, and stays when
  // transactions are forgotten, so a number does not come back while the file lasts.
  long long next = 1;
  std::vector<StoreTransaction> transactions;
};

struct LocalStoreState final : Module {
  explicit LocalStoreState(App& app) { app.AddStep(Slot::Update, [this] { Step(); }); }

  void Step() {
    // An answer may create a LocalStore, which appends to `stores` and could invalidate this loop.
    // The copied pointers also keep a `Data` alive when its store is destroyed by its own answer.
    auto snapshot = stores;
    for (auto& store : snapshot) {
      if (store->dead) continue;
      const double time = Time::unscaledTime();
      // Entries that are due join the end of `due` and run in this same step; the rest keep their
      // place.
      for (auto it = store->later.begin(); it != store->later.end();) {
        if (it->first > time) {
          ++it;
          continue;
        }
        store->due.push_back(std::move(it->second));
        it = store->later.erase(it);
      }
      // Swapping into a local list keeps the loop's iterators valid when an answer calls Purchase
      // and so appends to `due`.
      std::vector<std::function<void()>> now;
      now.swap(store->due);  // answers raised while these run wait for the next frame
      for (auto& fn : now) {
        // A listener may destroy its store; the answers left in this batch are then dropped.
        if (store->dead) break;
        Contained("a local store answer", fn);
      }
    }
    std::erase_if(stores, [](const std::shared_ptr<LocalStore::Data>& s) { return s->dead; });
  }

  std::filesystem::path productsFile;
  bool restoreSupported = true;
  std::map<std::string, LocalStoreAnswer, std::less<>> nextAnswers;
  std::vector<std::shared_ptr<LocalStore::Data>> stores;
};

LocalStoreState& State() { return Use<LocalStoreState>(); }

std::string NewStoreId() {
  std::random_device device;
  std::uniform_int_distribution<unsigned long long> draw;
  // Sixteen hex digits and the terminating zero. Short numbers are padded: 255 gives
  // "00000000000000ff".
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", draw(device));
  return text;
}

// A damaged file is kept beside the good name under one not yet taken.
void MoveAside(const std::filesystem::path& file) {
  // Takes the first free number: if ".damaged-1" exists, the file becomes ".damaged-2". It tries
  // one rename only, and logs whether that worked.
  std::error_code ec;
  for (int n = 1; n < 1000; ++n) {
    std::filesystem::path aside = file;
    aside += ".damaged-" + std::to_string(n);
    if (std::filesystem::exists(aside, ec)) continue;
    std::filesystem::rename(file, aside, ec);
    if (ec)
      Log::Error("Local store: cannot move the damaged " + file.string() + " aside: " + ec.message());
    else
      Log::Error("Local store: the damaged transactions file is kept as " + aside.string());
    return;
  }
}

// Reads the file afresh on each call and has two effects to know of: a damaged file is renamed,
// and a missing or damaged one yields a new store id that lasts only if the caller then saves it
// with WriteKept.
KeptFile ReadKept() {
  const auto file = LocalStore::TransactionsFile();
  KeptFile kept;
  std::ifstream in(file, std::ios::binary);
  if (in) {
    std::stringstream text;
    text << in.rdbuf();
    // Closed before MoveAside can run, because some platforms refuse to rename an open file.
    in.close();
    try {
      const json::Json doc = json::ParseTree(text.str());
      kept.storeId = doc.at("storeId").get<std::string>();
      kept.next = doc.at("next").get<long long>();
      for (const auto& t : doc.at("transactions"))
        kept.transactions.push_back({t.at("productId").get<std::string>(), t.at("receipt").get<std::string>()});
      // Thrown inside the try so that well-formed JSON with unusable values takes the same path as
      // bad syntax.
      if (kept.storeId.empty() || kept.next < 1) throw std::out_of_range("no store id or receipt number");
      return kept;
    } catch (const std::exception& e) {  // bad syntax, nesting past the cap, a missing or mistyped member
      Log::Error("Local store: " + file.string() + " is damaged (" + e.what() +
                 "); the store starts without its unfinished transactions");
      MoveAside(file);
      // Parsing may have stopped halfway, so members already filled are dropped.
      kept = {};
    }
  }
  kept.storeId = NewStoreId();
  return kept;
}

bool WriteKept(const KeptFile& kept) {
  // An explicit array, so that having no transactions is saved as [] and not as null.
  nlohmann::json list = nlohmann::json::array();
  for (const auto& t : kept.transactions) list.push_back({{"productId", t.productId}, {"receipt", t.receipt}});
  nlohmann::json doc = {{"storeId", kept.storeId}, {"next", kept.next}, {"transactions", std::move(list)}};
  const auto file = LocalStore::TransactionsFile();
  std::error_code ec;
  std::filesystem::create_directories(file.parent_path(), ec);
  std::string error;
  if (AtomicFile::Write(file, doc.dump(2), &error)) return true;
  Log::Error("Local store: unfinished transactions not kept: " + error);
  return false;
}

// Matches by receipt, since one product can have several unfinished purchases. When the receipt is
// already gone, as on the second report of a Twice answer, the file is not rewritten.
void Forget(const std::string& receipt) {
  KeptFile kept = ReadKept();
  const auto gone = std::erase_if(kept.transactions, [&](const StoreTransaction& t) { return t.receipt == receipt; });
  if (gone > 0) WriteKept(kept);
}

// All or nothing: one product without an id, or with a mistyped member, throws and rejects the
// whole file. Defaults cover only missing members.
std::optional<std::vector<StoreProduct>> ReadProducts(const std::filesystem::path& file, std::string& reason) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    reason = "NoProductsAvailable: cannot read " + file.string();
    return std::nullopt;
  }
  std::stringstream text;
  text << in.rdbuf();
  try {
    const json::Json doc = json::ParseTree(text.str());
    std::vector<StoreProduct> products;
    for (const auto& p : doc.at("products")) {
      StoreProduct product;
      product.id = p.at("id").get<std::string>();
      if (p.contains("price")) product.localizedPrice = p.at("price").get<std::string>();
      product.availableToPurchase = p.value("available", true);
      products.push_back(std::move(product));
    }
    return products;
  } catch (const std::exception& e) {
    reason = "NoProductsAvailable: " + file.string() + " is damaged: " + e.what();
    return std::nullopt;
  }
}

// Reports a transaction to the game and forgets it once the game has it. `withReceipt` false reports it as a
// store sometimes does, without its receipt; it stays unfinished then, receipt and all.
void Report(LocalStore::Data& d, const StoreTransaction& t, bool withReceipt) {
  // With no handler nobody can confirm the purchase, so it stays in the file for a later replay.
  if (!d.listener.purchased) return;
  StoreTransaction reported = t;
  if (!withReceipt) reported.receipt.clear();
  const StoreAnswer answer = d.listener.purchased(reported);
  if (answer == StoreAnswer::Complete && withReceipt) Forget(t.receipt);
}

void ReportKept(LocalStore::Data& d) {
  // The loop walks its own copy of the list, so Forget can rewrite the file between two reports.
  for (const StoreTransaction& t : ReadKept().transactions) {
    // The previous report may have destroyed the store.
    if (d.dead) return;
    Report(d, t, true);
  }
}

}  // namespace

const char* StoreFailureReasonName(StoreFailureReason reason) {
  switch (reason) {
    case StoreFailureReason::UserCancelled: return "UserCancelled";
    case StoreFailureReason::ProductUnavailable: return "ProductUnavailable";
    case StoreFailureReason::NotInitialized: return "NotInitialized";
    case StoreFailureReason::PaymentDeclined: return "PaymentDeclined";
  }
  return "Unknown";
}

std::optional<LocalStoreAnswer> ParseLocalStoreAnswer(std::string_view word) {
  if (word == "complete") return LocalStoreAnswer::Complete;
  if (word == "no receipt") return LocalStoreAnswer::CompleteWithoutReceipt;
  if (word == "fail") return LocalStoreAnswer::Fail;
  if (word == "cancel") return LocalStoreAnswer::Cancel;
  if (word == "twice") return LocalStoreAnswer::Twice;
  if (word == "slow") return LocalStoreAnswer::Slow;
  return std::nullopt;
}

LocalStore::LocalStore(std::filesystem::path productsFile) : data_(std::make_shared<Data>()) {
  data_->productsFile = std::move(productsFile);
  State().stores.push_back(data_);
}

// Touches only the shared `Data`, not the module, so a store may be destroyed after its App has
// ended. The next step skips the flagged entry and removes it.
LocalStore::~LocalStore() { data_->dead = true; }

void LocalStore::Initialize(StoreListener listener) {
  // Set at once, not in the queued part, so failures queued by earlier Purchase calls find a
  // listener when they run.
  data_->listener = std::move(listener);
  Data* d = data_.get();
  d->due.push_back([d] {
    std::string reason;
    auto products = ReadProducts(d->productsFile, reason);
    if (!products) {
      Log::Warning("Local store: initialisation failed: " + reason);
      if (d->listener.initializeFailed) d->listener.initializeFailed(reason);
      return;
    }
    d->products = std::move(*products);
    // Set before the listener is told, so that it can already call Purchase from `initialized`.
    d->initialized = true;
    if (d->listener.initialized) d->listener.initialized(d->products);
    if (!d->dead) ReportKept(*d);
  });
}

bool LocalStore::IsInitialized() const { return data_->initialized; }

std::vector<StoreProduct> LocalStore::Products() const { return data_->products; }

void LocalStore::Purchase(const std::string& productId) {
  Data* d = data_.get();
  // Captures the id by value, because the caller's string may be gone by the time the answer runs.
  auto fail = [d, productId](StoreFailureReason reason) {
    d->due.push_back([d, productId, reason] {
      if (d->listener.purchaseFailed) d->listener.purchaseFailed(productId, reason);
    });
  };
  // Checked at the time of the call: a purchase made right after Initialize, before the next step,
  // still fails as NotInitialized.
  if (!d->initialized) return fail(StoreFailureReason::NotInitialized);
  const auto product = std::find_if(d->products.begin(), d->products.end(),
                                    [&](const StoreProduct& p) { return p.id == productId; });
  if (product == d->products.end() || !product->availableToPurchase)
    return fail(StoreFailureReason::ProductUnavailable);
  // Looked up only after the checks above, so a refused purchase does not use up a prepared
  // answer. The product's own answer goes before the general one, and only the one used is erased.
  LocalStoreAnswer answer = LocalStoreAnswer::Complete;
  auto& answers = State().nextAnswers;
  if (auto own = answers.find(productId); own != answers.end()) {
    answer = own->second;
    answers.erase(own);
  } else if (auto any = answers.find(""); any != answers.end()) {
    answer = any->second;
    answers.erase(any);
  }
  if (answer == LocalStoreAnswer::Fail) return fail(StoreFailureReason::PaymentDeclined);
  if (answer == LocalStoreAnswer::Cancel) return fail(StoreFailureReason::UserCancelled);
  auto complete = [d, productId, answer] {
    // Kept before the game hears of it: a purchase the game has not confirmed survives the app's end.
    KeptFile kept = ReadKept();
    // With store id "00000000000000ff" and `next` 1 the receipt is "LOCAL-00000000000000ff-1", and
    // 2 is what WriteKept saves as `next`.
    StoreTransaction t{productId, "LOCAL-" + kept.storeId + "-" + std::to_string(kept.next++)};
    kept.transactions.push_back(t);
    WriteKept(kept);
    Report(*d, t, answer != LocalStoreAnswer::CompleteWithoutReceipt);
    // Queued for the following frame with the same receipt, whatever the game answered the first
    // time.
    if (answer == LocalStoreAnswer::Twice) d->due.push_back([d, t] { Report(*d, t, true); });
  };
  if (answer == LocalStoreAnswer::Slow) {
    // Asked at 10.0 s, it runs in the first step at or after 12.0 s. The transaction is created
    // and saved only then, so an app that ends during the wait leaves no trace of it.
    d->later.emplace_back(Time::unscaledTime() + kSlowAnswerSeconds, std::move(complete));
  } else {
    d->due.push_back(std::move(complete));
  }
}

void LocalStore::RestoreTransactions(std::function<void(bool ok, const std::string& message)> done) {
  Data* d = data_.get();
  d->due.push_back([d, done = std::move(done)] {
    // Checked when the answer runs, unlike in Purchase, so a restore queued right behind
    // Initialize finds the store started.
    if (!d->initialized) {
      if (done) done(false, "not initialised");
      return;
    }
    // Counted before the replay, which removes the transactions the game completes.
    const size_t count = ReadKept().transactions.size();
    ReportKept(*d);
    if (done && !d->dead) done(true, "replayed " + std::to_string(count) + " unfinished transactions");
  });
}

bool LocalStore::CanRestore() const { return State().restoreSupported; }

void LocalStore::SetRestoreSupported(bool supported) { State().restoreSupported = supported; }

void LocalStore::SetProductsFile(std::filesystem::path file) { State().productsFile = std::move(file); }

std::filesystem::path LocalStore::ProductsFile() {
  const auto& file = State().productsFile;
  return file.empty() ? Application::streamingAssetsPath() / "store" / "products.json" : file;
}

void LocalStore::SetNextAnswer(const std::string& productId, LocalStoreAnswer answer) {
  // Holds one answer per product: a second call before the purchase replaces the first.
  State().nextAnswers[productId] = answer;
}

std::vector<StoreTransaction> LocalStore::KeptTransactions() {
  const auto file = TransactionsFile();
  std::error_code ec;
  // Avoids drawing a store id that would be thrown away. A damaged file still goes through
  // ReadKept, so this query can move it aside.
  if (!std::filesystem::exists(file, ec)) return {};
  return ReadKept().transactions;
}

std::filesystem::path LocalStore::TransactionsFile() {
  return Application::persistentDataPath() / "Store" / "transactions.json";
}

}  // namespace engine
