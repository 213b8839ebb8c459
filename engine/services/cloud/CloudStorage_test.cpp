// The cloud file store's client against the real local store over TLS on 127.0.0.1.
#include "engine/services/cloud/CloudStorage.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <sstream>

#include "engine/core/App.h"
#include "engine/core/testing/StepUntil.h"
#include "engine/services/cloud/LoginService.h"
#include "engine/services/cloud/testing/LocalCloud.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using engine::testing::CloudStoreServer;

constexpr const char* kPath = "user_game_data/fb_alice.bin";

std::string Slurp(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Takes a plain function pointer, so only lambdas without captures fit. `times` keeps its default,
// unlike the one-time fault of the dropped connection test.
CloudStoreServer::Fault Always(void (*set)(CloudStoreServer::Fault&)) {
  CloudStoreServer::Fault fault;
  set(fault);
  return fault;
}

// Logs a player in against a local cloud and drives the operations by stepping an App's frames.
// `cloud_` is declared before `app_`, so it is constructed first and destroyed last, and the App
// never outlives the cloud it talks to. Keep that order when adding members.
class CloudStorageTest : public ::testing::Test {
 protected:
  CloudStorageTest() : app_(std::make_unique<App>()) {}
  void SetUp() override {
    LoginService::Init({});
    // Login starts only once Init has finished, and the tests start only once the player is logged
    // in, so that their requests carry a token.
    ASSERT_TRUE(Until([] { return LoginService::IsInitialized(); }));
    LoginService::LogInWithReadPermissions({"public_profile"}, [](const LoginResult& r) { ASSERT_EQ(r.error, ""); });
    ASSERT_TRUE(Until([] { return LoginService::IsLoggedIn(); }));
    // Two seconds keep the tests that use up the whole retry limit short, yet leave room for
    // pauses of 0.25, 0.5 and 1 second.
    CloudStorage::SetMaxOperationRetrySeconds(2);
    CloudStorage::SetMaxUploadRetrySeconds(2);
    CloudStorage::SetMaxDownloadRetrySeconds(2);
  }

  // Completions arrive through the App's Update step, so waiting means stepping frames; sleeping
  // alone would never bring one.
  bool Until(const std::function<bool()>& done) { return engine::testing::StepUntil(*app_, done); }

  CloudObject Object(const std::string& path = kPath) const { return CloudStorage::Bucket(cloud_.settings.cloudUrl).Child(path); }

  fs::path Local(const std::string& name, const std::string& text) const {
    const fs::path file = cloud_.folder() / name;
    // The unnamed stream is closed at the end of this statement, so the text is written out before
    // the path is returned.
    std::ofstream(file, std::ios::binary) << text;
    return file;
  }

  // Each runs one operation to its end and checks it ended exactly once, never inside the call.
  CloudResult Upload(const std::string& text, std::map<std::string, std::string> meta = {}, CloudCondition condition = {},
                     std::shared_ptr<CloudCancellation> cancel = {}, const CloudObject* at = nullptr) {
    int calls = 0;
    CloudResult result;
    (at ? *at : Object()).UploadFile("file://" + Local("up.bin", text).string(), std::move(meta), cancel,
                                     [&](const CloudResult& r) { ++calls, result = r; }, condition);
    EXPECT_EQ(calls, 0) << "never inside the call";
    EXPECT_TRUE(Until([&] { return calls > 0; }));
    // Three more frames give a repeated completion the chance to show before the count is checked.
    app_->RunFrames(3);
    EXPECT_EQ(calls, 1);
    return result;
  }
  std::pair<CloudResult, CloudMetadata> Metadata(const CloudObject& object) {
    int calls = 0;
    std::pair<CloudResult, CloudMetadata> got;
    object.ReadMetadata([&](const CloudResult& r, const CloudMetadata& m) { ++calls, got = {r, m}; });
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(Until([&] { return calls > 0; }));
    app_->RunFrames(3);
    EXPECT_EQ(calls, 1);
    return got;
  }
  std::pair<CloudResult, CloudMetadata> Metadata() { return Metadata(Object()); }
  CloudResult Download(const fs::path& to, const CloudObject* at = nullptr) {
    int calls = 0;
    CloudResult result;
    (at ? *at : Object()).DownloadFile("file://" + to.string(), [&](const CloudResult& r) { ++calls, result = r; });
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(Until([&] { return calls > 0; }));
    app_->RunFrames(3);
    EXPECT_EQ(calls, 1);
    return result;
  }

  engine::testing::LocalCloud cloud_{"alice"};
  std::unique_ptr<App> app_;
};

TEST_F(CloudStorageTest, UploadsWithMetadataReadsItBackAndDownloadsTheFile) {
  const CloudResult up = Upload("save one", {{"level", "6"}, {"coin", "120"}});
  ASSERT_TRUE(up.ok()) << up.error;
  EXPECT_EQ(up.generation, 1);
  auto [read, meta] = Metadata();
  ASSERT_TRUE(read.ok()) << read.error;
  EXPECT_EQ(meta.custom, (std::map<std::string, std::string>{{"coin", "120"}, {"level", "6"}}));
  EXPECT_EQ(meta.generation, 1);
  EXPECT_EQ(read.generation, 1);
  const fs::path to = cloud_.folder() / "restore.bin";
  const CloudResult down = Download(to);
  ASSERT_TRUE(down.ok()) << down.error;
  EXPECT_EQ(Slurp(to), "save one");
  EXPECT_FALSE(fs::exists(fs::path(to.string() + ".incoming")));

  // The conditional upload: replaces only the generation it read, or creates only where nothing is.
  EXPECT_EQ(Upload("stale", {}, {.generation = 7}).errorCode, cloud_error::kGenerationMismatch);
  EXPECT_EQ(Upload("exists", {}, {.generation = std::nullopt, .absent = true}).errorCode, cloud_error::kGenerationMismatch);
  // Generation 1 still matches here, which also shows that the two refused uploads left the object
  // unchanged; this replacement makes it generation 2.
  const CloudResult next = Upload("save two", {}, {.generation = 1});
  EXPECT_TRUE(next.ok()) << next.error;
  EXPECT_EQ(next.generation, 2);
  EXPECT_EQ(cloud_.server->Read(kPath)->data, "save two");
}

TEST_F(CloudStorageTest, AMissingObjectIsMinus13010AndTheLocalFileStays) {
  auto [read, meta] = Metadata();
  EXPECT_EQ(read.errorCode, -13010);
  EXPECT_EQ(read.errorCode, cloud_error::kObjectNotFound);
  EXPECT_NE(read.error, "");
  // The 404 ends the operation before `accept` runs, so the step that replaces the target is never
  // reached.
  const fs::path to = Local("keep.bin", "what was here");
  EXPECT_EQ(Download(to).errorCode, -13010);
  EXPECT_EQ(Slurp(to), "what was here");
}

TEST_F(CloudStorageTest, TheHandleCancelsATransferAndALaterOneStartedWithIt) {
  // The 30 second delay holds the request open, so Cancel meets it in progress and takes the Abort
  // path rather than the one between tries. Ten frames without a completion confirm that it is
  // still waiting.
  cloud_.server->SetFault(kPath, Always([](CloudStoreServer::Fault& f) { f.delaySeconds = 30; }));
  auto cancel = std::make_shared<CloudCancellation>();
  int calls = 0;
  CloudResult result;
  Object().UploadFile(Local("up.bin", "slow").string(), {}, cancel, [&](const CloudResult& r) { ++calls, result = r; });
  app_->RunFrames(10);
  EXPECT_EQ(calls, 0);
  cancel->Cancel();
  EXPECT_EQ(calls, 0) << "the end comes in a later frame";
  ASSERT_TRUE(Until([&] { return calls > 0; }));
  app_->RunFrames(3);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(result.errorCode, cloud_error::kCancelled);
  cloud_.server->ClearFaults();
  // The fault is gone, so only the handle can stop this upload: Start sees it cancelled and queues
  // the end without sending. The empty store checked next covers both uploads.
  EXPECT_EQ(Upload("after", {}, {}, cancel).errorCode, cloud_error::kCancelled) << "a cancelled handle starts nothing";
  EXPECT_FALSE(cloud_.server->Read(kPath));
}

TEST_F(CloudStorageTest, AServerWhoseAuthorityTheGameWasNotGivenIsRefused) {
  ASSERT_TRUE(Upload("mine").ok());
  // Its authority, but for an address that is not the cloud's: trusted for the cloud's addresses only.
  engine::CloudSettings narrow = cloud_.settings;
  // With the cloud address narrowed to one folder and no gift address, other/x.bin lies under
  // neither, so Attempt gives the request no extra authority. The same server has just taken an
  // upload, which leaves the address as the difference.
  narrow.cloudUrl += "user_game_data/";
  narrow.giftUrl.clear();
  cloud_.Apply(narrow);
  const std::string elsewhere = Metadata(CloudStorage::Bucket(cloud_.server->BucketUrl()).Child("other/x.bin")).first.error;
  EXPECT_NE(elsewhere.find("certificate"), std::string::npos) << elsewhere;
  engine::CloudSettings without = cloud_.settings;
  without.authorityFile.clear();
  cloud_.Apply(without);
  const auto [read, meta] = Metadata();
  // kUnknown rather than kRetryLimitExceeded shows that a certificate failure is not retried.
  EXPECT_EQ(read.errorCode, cloud_error::kUnknown);
  EXPECT_NE(read.error.find("certificate"), std::string::npos) << read.error;
}

TEST_F(CloudStorageTest, TheLoginsTokenGoesToTheCloudsAddressOnly) {
  ASSERT_TRUE(Metadata().first.errorCode == cloud_error::kObjectNotFound);
  EXPECT_TRUE(cloud_.server->requests().back().authorization.starts_with("Bearer "));
  // The result is ignored; only the recorded request matters. Its path proves that back() is this
  // request and not the one before.
  Metadata(CloudStorage::Bucket(cloud_.settings.giftUrl).Child("GroupCompensation.json"));
  EXPECT_EQ(cloud_.server->requests().back().path, "/files/GroupCompensation.json");
  EXPECT_EQ(cloud_.server->requests().back().authorization, "") << "the file server gets no token";
}

TEST_F(CloudStorageTest, ABodyPastItsLimitIsRefusedBothWays) {
  ASSERT_TRUE(Upload(std::string(3000, 'x')).ok());
  engine::CloudSettings small = cloud_.settings;
  // Applied after the 3000 byte upload, so the stored object is already past the new limit. Both
  // transfers read the limit when they run, so the same App can go on.
  small.maxObjectBytes = 1000;
  cloud_.Apply(small);
  const fs::path to = Local("keep.bin", "local");
  const CloudResult down = Download(to);
  EXPECT_FALSE(down.ok());
  EXPECT_NE(down.error.find("larger than the limit"), std::string::npos) << down.error;
  EXPECT_EQ(Slurp(to), "local");
  // Counted after the download, so that its request is not mistaken for the upload's. 1001 bytes
  // is the smallest size past the limit of 1000, and UploadFile stops it before an operation is
  // made.
  const size_t before = cloud_.server->requests().size();
  EXPECT_EQ(Upload(std::string(1001, 'y')).errorCode, cloud_error::kObjectTooLarge);
  EXPECT_EQ(cloud_.server->requests().size(), before) << "refused before anything is sent";
}

TEST_F(CloudStorageTest, ADroppedConnectionIsTriedAgainUntilTheRetryLimit) {
  const std::string data(5000, 'd');
  ASSERT_TRUE(Upload(data).ok());
  const fs::path to = cloud_.folder() / "restore.bin";
  CloudStoreServer::Fault once;
  // Cuts one answer after 1000 of 5000 bytes. The first try fails as transient and the second
  // finds no fault, so the whole text arrives.
  once.dropAfter = 1000;
  once.times = 1;
  cloud_.server->SetFault(kPath, once);
  const CloudResult retried = Download(to);
  EXPECT_TRUE(retried.ok()) << retried.error;
  EXPECT_EQ(Slurp(to), data);
  cloud_.server->SetFault(kPath, Always([](CloudStoreServer::Fault& f) { f.dropAfter = 1000; }));
  // The earlier download left this file; with it gone, finding none at the end proves that no
  // partial body took the name.
  fs::remove(to);
  const CloudResult given = Download(to);
  EXPECT_EQ(given.errorCode, cloud_error::kRetryLimitExceeded) << given.error;
  EXPECT_FALSE(fs::exists(to));
}

TEST_F(CloudStorageTest, HostileAnswersEndWithAClearErrorAndChangeNothing) {
  // Ten megabytes of headers take the local server a while on a loaded machine: a two-second limit would end the
  // read as timed out before the size check is reached.
  CloudStorage::SetMaxOperationRetrySeconds(30);
  CloudStorage::SetMaxDownloadRetrySeconds(30);
  ASSERT_TRUE(Upload("the cloud copy", {{"level", "6"}}).ok());
  struct Case {
    const char* name;
    void (*fault)(CloudStoreServer::Fault&);
    const char* says;
  };
  // The last two change the announced length of the 14 byte object. With 4 bytes fewer announced,
  // the client reads 10 and the length agrees, so the MD5 comparison in `accept` has to catch it.
  const Case cases[] = {
      {"10 MB of metadata", [](CloudStoreServer::Fault& f) { f.metadataBytes = 10 << 20; }, "headers are larger"},
      {"a generation that is no number", [](CloudStoreServer::Fault& f) { f.generation = "12abc"; }, "not a number"},
      {"a redirect to plain http", [](CloudStoreServer::Fault& f) { f.redirectTo = "http://127.0.0.1:9/x"; }, "only https"},
      {"a body shorter than announced", [](CloudStoreServer::Fault& f) { f.lengthDelta = 40; }, ""},
      {"a body longer than announced", [](CloudStoreServer::Fault& f) { f.lengthDelta = -4; }, "not the object"},
  };
  const fs::path to = Local("keep.bin", "local copy");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    cloud_.server->SetFault(kPath, Always(c.fault));
    const CloudResult down = Download(to);
    EXPECT_FALSE(down.ok());
    EXPECT_NE(down.error.find(c.says), std::string::npos) << down.error;
    EXPECT_EQ(Slurp(to), "local copy");
    EXPECT_FALSE(fs::exists(fs::path(to.string() + ".incoming")));
    // HEAD answers carry no body, so the two length faults are left out here. They are picked by
    // the word "body" in the case's name, so the name of a new case decides whether its metadata
    // is read too.
    if (std::string(c.name).find("body") == std::string::npos) {
      const auto [read, meta] = Metadata();
      EXPECT_FALSE(read.ok());
      EXPECT_NE(read.error.find(c.says), std::string::npos) << read.error;
      EXPECT_TRUE(meta.custom.empty());
    }
    cloud_.server->ClearFaults();
  }
  EXPECT_EQ(cloud_.server->Read(kPath)->data, "the cloud copy");
}

TEST_F(CloudStorageTest, ACertificateForAnotherHostIsRefused) {
  // The options have to be ready when the cloud is constructed, so the lambda is called on the
  // spot. The certificate names one host while the client connects to 127.0.0.1.
  engine::testing::LocalCloud misnamed("alice", [] {
    CloudStoreServer::Options o;
    o.certificateHost = "cloud.example.invalid";
    return o;
  }());
  const auto [read, meta] = Metadata(CloudStorage::Bucket(misnamed.settings.cloudUrl).Child(kPath));
  EXPECT_FALSE(read.ok());
  EXPECT_NE(read.error.find("127.0.0.1"), std::string::npos) << read.error;
}

TEST_F(CloudStorageTest, WithoutAStoreOrWithPlainHttpEveryOperationFailsInALaterFrame) {
  for (const char* url : {"", "http://127.0.0.1:9/b/x/o/"}) {
    SCOPED_TRACE(url);
    engine::CloudSettings none = cloud_.settings;
    none.cloudUrl = url;
    cloud_.Apply(none);
    // A child of an empty bucket address stays empty, which CheckObject reports as not configured;
    // the plain http address gets as far as CheckAddress.
    const CloudObject object = CloudStorage::Bucket(url).Child(kPath);
    const auto [read, meta] = Metadata(object);
    EXPECT_EQ(read.errorCode, cloud_error::kUnknown);
    EXPECT_NE(read.error.find(*url ? "not an https address" : "no cloud store configured"), std::string::npos) << read.error;
    EXPECT_FALSE(Upload("x", {}, {}, {}, &object).ok());
    EXPECT_FALSE(Download(cloud_.folder() / "none.bin", &object).ok());
  }
  // Six operations ran, three for each address, and none was sent; the one request allowed for is
  // the login in SetUp.
  EXPECT_TRUE(cloud_.server->requests().size() <= 1u) << "only the login reached the store";
}

}  // namespace
}  // namespace engine
