// The local cloud store on its own, spoken to over TLS with the game's own HTTP client: generations, conditional
// writes, tokens, the size limit and each fault a test may ask for.
#include "engine/net/testing/CloudStoreServer.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/App.h"
#include "engine/core/testing/StepUntil.h"
#include "engine/hash/Hash.h"
#include "engine/net/Http.h"

namespace engine::cloud_store_test {
namespace {

namespace fs = std::filesystem;
using engine::testing::CloudStoreServer;

// The process id keeps test processes running at once apart, and the counter keeps the tests
// inside one process apart. The folder is cleared first because an earlier process may have had
// the same id and left files behind.
fs::path FreshStoreFolder() {
  static std::atomic<int> serial{0};
  fs::path folder = fs::temp_directory_path() / ("cloudstore_test_" + std::to_string(::getpid()) + "_" + std::to_string(serial++));
  fs::remove_all(folder);
  fs::create_directories(folder);
  return folder;
}

// Reads in binary mode, so the bytes come back unchanged. A file that cannot be opened reads as an
// empty string.
std::string ReadWhole(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Makes a fault that applies to one request. The setter is a plain function pointer, so only
// lambdas without captures fit, and it runs after times is set, so it could still change the
// count.
CloudStoreServer::Fault Once(void (*set)(CloudStoreServer::Fault&)) {
  CloudStoreServer::Fault fault;
  fault.times = 1;
  set(fault);
  return fault;
}

// The default limit is 8 << 20 = 8388608 bytes. The host is the name put in the server's
// certificate, so a value other than the address in use makes the client's name check fail.
CloudStoreServer::Options At(const fs::path& root, int64_t maxObjectBytes = int64_t{8} << 20, std::string host = "127.0.0.1") {
  CloudStoreServer::Options options;
  options.root = root;
  options.maxObjectBytes = maxObjectBytes;
  options.certificateHost = std::move(host);
  return options;
}

// The token of a login's answer {"token":"…","user":"…"}.
std::string TokenOf(const std::string& body) {
  // The match is exact, with no space allowed after the colon. In {"token":"ab12","user":"x"} the
  // key is found at 1 and is 9 long, so the token starts at 10, its closing quote is at 14, and 4
  // characters are returned. Without the key the result is empty.
  const std::string key = "\"token\":\"";
  const size_t at = body.find(key);
  if (at == std::string::npos) return {};
  const size_t start = at + key.size();
  return body.substr(start, body.find('"', start) - start);
}

// Gives each test its own store with a 1000-byte object limit, small enough to cross with short
// strings, and tokens for two users, so one can be tried on the other's path.
class CloudStoreServerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = FreshStoreFolder();
    server_ = std::make_unique<CloudStoreServer>(At(folder_ / "store", 1000));
    alice_ = server_->IssueToken("alice");
    bob_ = server_->IssueToken("bob");
  }
  void TearDown() override {
    // The server goes before the folder it keeps its objects in is deleted.
    server_.reset();
    fs::remove_all(folder_);
  }

  // What a request came to, copied out once it is done. The HTTP client also sets an error for any
  // status from 400 up, so tests of a refusal compare the status. Without any HTTP answer the
  // status stays 0.
  struct Answer {
    long status = 0;
    std::string error;
    std::string body;
    std::string generation;
    // Kept so that a test can look up further response headers, such as x-meta-level.
    std::shared_ptr<HttpRequest> request;
  };

  // Sends and then steps the app until the request is done. The stepping is essential: the
  // transfer runs on a worker thread, but its result reaches the request only in the app's Update
  // slot.
  Answer Send(HttpOptions::Method method, const std::string& url, HttpHeaders headers = {}, std::string body = {},
              double timeout = 20) {
    HttpOptions o;
    o.method = method;
    o.headers = std::move(headers);
    o.body = std::move(body);
    // The server's certificate comes from its own authority, which the client does not otherwise
    // accept.
    o.caFile = server_->authorityFile();
    o.httpsOnly = true;
    o.timeoutSeconds = timeout;
    // With the client's https rule set above, a redirect to plain http is refused with the
    // client's own message as soon as the headers end.
    o.maxRedirects = 0;
    auto r = Http::Send(url, std::move(o));
    EXPECT_TRUE(engine::testing::StepUntil(app_, [&] { return r->isDone(); }));
    return {r->status(), r->error(), std::string(r->body().begin(), r->body().end()), std::string(r->Header("x-generation")), r};
  }
  Answer Put(const std::string& path, const std::string& token, std::string body, HttpHeaders extra = {}) {
    // The list was taken by value, so adding the token leaves the caller's headers as they were,
    // and a table of cases can be const.
    extra.emplace_back("Authorization", "Bearer " + token);
    return Send(HttpOptions::Method::Put, server_->ObjectUrl(path), std::move(extra), std::move(body));
  }
  Answer Get(const std::string& path, const std::string& token, HttpOptions::Method method = HttpOptions::Method::Get) {
    return Send(method, server_->ObjectUrl(path), {{"Authorization", "Bearer " + token}});
  }

  App app_;
  fs::path folder_;
  std::unique_ptr<CloudStoreServer> server_;
  std::string alice_, bob_;
};

TEST_F(CloudStoreServerTest, EachWriteRaisesTheGenerationAndKeepsItsMetadata) {
  const std::string path = "user_game_data/fb_alice.bin";
  EXPECT_EQ(Get(path, alice_).status, 404);
  Answer first = Put(path, alice_, "one", {{"x-meta-level", "6"}, {"x-meta-coin", "120"}});
  ASSERT_EQ(first.error, "");
  EXPECT_EQ(first.generation, "1");
  Answer second = Put(path, alice_, "two", {{"x-meta-level", "7"}});
  EXPECT_EQ(second.generation, "2");
  Answer read = Get(path, alice_);
  EXPECT_EQ(read.body, "two");
  EXPECT_EQ(read.generation, "2");
  EXPECT_EQ(read.request->Header("x-meta-level"), "7");
  EXPECT_EQ(read.request->Header("x-meta-coin"), "") << "a write's metadata replaces the last one's";
  EXPECT_EQ(read.request->Header("x-content-md5"), Md5Hex("two"));
  // A HEAD answer carries the same headers as a GET but no body, so the metadata can be read
  // without fetching the object.
  Answer head = Get(path, alice_, HttpOptions::Method::Head);
  EXPECT_EQ(head.error, "");
  EXPECT_EQ(head.body, "");
  EXPECT_EQ(head.generation, "2");
  EXPECT_EQ(head.request->Header("x-meta-level"), "7");
  EXPECT_EQ(server_->Read(path)->generation, 2);
}

TEST_F(CloudStoreServerTest, ConditionalWritesHoldOnlyWhenTheObjectMatches) {
  const std::string path = "user_game_data/fb_alice.bin";
  struct Case {
    const char* name;
    HttpHeaders condition;
    long status;
    int64_t generationAfter;
  };
  // The order matters, as each case starts from what the last one left. The first creates
  // generation 1, the third replaces it with 2, and the same If-Match of 1 is therefore stale in
  // the fourth.
  const Case cases[] = {
      {"create where none is", {{"If-None-Match", "*"}}, 200, 1},
      {"create where one is", {{"If-None-Match", "*"}}, 412, 1},
      {"replace the generation read", {{"If-Match", "1"}}, 200, 2},
      {"replace a stale generation", {{"If-Match", "1"}}, 412, 2},
      {"replace a generation not yet written", {{"If-Match", "9"}}, 412, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Put(path, alice_, c.name, c.condition).status, c.status);
    // Checked after refusals too: a 412 must not raise the generation.
    EXPECT_EQ(server_->Read(path)->generation, c.generationAfter);
  }
  // The path still belongs to alice, so the refusal comes from the condition and not from her
  // token.
  EXPECT_EQ(Put("user_game_data/fb_alice.missing", alice_, "x", {{"If-Match", "1"}}).status, 412)
      << "an object that does not exist matches no generation";
  EXPECT_FALSE(server_->Read("user_game_data/fb_alice.missing"));
}

TEST_F(CloudStoreServerTest, EveryRequestNeedsAnIssuedTokenAndAUsersPathOnlyItsOwn) {
  const std::string path = "user_game_data/fb_alice.bin";
  ASSERT_EQ(Put(path, alice_, "mine").status, 200);
  // Calls Send directly because Get always adds an Authorization header. A token that is absent or
  // unknown gives 401, while a known one on a path it may not use gives 403.
  EXPECT_EQ(Send(HttpOptions::Method::Get, server_->ObjectUrl(path)).status, 401) << "no token";
  EXPECT_EQ(Get(path, "0123abcd").status, 401) << "a token the store never issued";
  EXPECT_EQ(Get(path, bob_).status, 403) << "another user's path";
  EXPECT_EQ(Put(path, bob_, "taken").status, 403);
  EXPECT_EQ(server_->Read(path)->data, "mine");
  EXPECT_EQ(Put("user_data_upload/force_device1.bin", bob_, "any").status, 200) << "a path naming no user";
  for (const char* bad : {"../logins.json", "user_game_data//fb_alice.bin", "a/%2e%2e/b", "x.meta.json"})
    EXPECT_GE(Put(bad, alice_, "x").status, 400) << bad;

  // The login endpoint: an id of the allowed characters gets a working token, any other id none.
  Answer login = Send(HttpOptions::Method::Post, server_->LoginUrl(), {}, R"({"user": "carol_7"})");
  ASSERT_EQ(login.status, 200);
  const std::string token = TokenOf(login.body);
  EXPECT_EQ(Put("user_game_data/fb_carol_7.bin", token, "c").status, 200);
  for (const char* body : {R"({"user": ""})", R"({"user": "a/b"})", R"({"user": "a.b"})", R"({"name": "x"})", "not json"})
    EXPECT_EQ(Send(HttpOptions::Method::Post, server_->LoginUrl(), {}, body).status, 400) << body;

  // Tokens outlive a restart of the store, and it keeps none of them as they are.
  server_.reset();
  // Opens the same folder again, so the token can only be recognised from what the first server
  // wrote there.
  server_ = std::make_unique<CloudStoreServer>(At(folder_ / "store"));
  EXPECT_EQ(Get("user_game_data/fb_carol_7.bin", token).body, "c");
  EXPECT_EQ(ReadWhole(folder_ / "store" / "logins.json").find(token), std::string::npos);
}

// A device without a social login signs in by its id: the token reads that device's gift file and writes its
// forced upload, and reaches nothing else (another device's files, a user's save, any other path).
TEST_F(CloudStoreServerTest, ADevicesSignInReachesOnlyItsOwnGiftFileAndForcedUpload) {
  Answer login = Send(HttpOptions::Method::Post, server_->DeviceLoginUrl(), {}, R"({"device": "dev_1"})");
  ASSERT_EQ(login.status, 200);
  const std::string device = TokenOf(login.body);
  ASSERT_FALSE(device.empty());
  // These objects are written first so that the refusals below concern existing objects. Alice may
  // write the gift files because their paths name no user.
  ASSERT_EQ(Put("user_compensate/dev_1.json", alice_, "[]").status, 200) << "the operators' write";
  ASSERT_EQ(Put("user_compensate/dev_2.json", alice_, "[]").status, 200);
  ASSERT_EQ(Put("user_game_data/fb_alice.bin", alice_, "save").status, 200);
  EXPECT_EQ(Get("user_compensate/dev_1.json", device).body, "[]");
  EXPECT_EQ(Put("user_data_upload/force_dev_1.bin", device, "container").status, 200);
  EXPECT_EQ(Get("user_compensate/dev_2.json", device).status, 403) << "another device's gifts";
  EXPECT_EQ(Put("user_compensate/dev_1.json", device, "[{}]").status, 403) << "its gift file is read only";
  // The upload above has already succeeded, so this refusal is about reading and not about an
  // absent object.
  EXPECT_EQ(Get("user_data_upload/force_dev_1.bin", device).status, 403) << "its upload is written only";
  EXPECT_EQ(Put("user_data_upload/force_dev_2.bin", device, "x").status, 403);
  EXPECT_EQ(Get("user_game_data/fb_alice.bin", device).status, 403) << "a user's save";
  EXPECT_EQ(Put("other/dev_1.json", device, "x").status, 403);
  for (const char* body : {R"({"device": ""})", R"({"device": "a/b"})", R"({"user": "dev_1"})", "not json"})
    EXPECT_EQ(Send(HttpOptions::Method::Post, server_->DeviceLoginUrl(), {}, body).status, 400) << body;
}

TEST_F(CloudStoreServerTest, AnObjectPastTheSizeLimitIsRefusedAndTheOldOneStays) {
  const std::string path = "user_game_data/fb_alice.bin";
  ASSERT_EQ(Put(path, alice_, "small").status, 200);
  EXPECT_EQ(Put(path, alice_, std::string(1001, 'x')).status, 413);
  EXPECT_EQ(Put(path, alice_, std::string(1000, 'y')).status, 200) << "the limit itself fits";
  EXPECT_EQ(server_->Read(path)->data, std::string(1000, 'y'));
  // A body of one byte is refused here because of its 9000 bytes of metadata alone.
  EXPECT_EQ(Put(path, alice_, "z", {{"x-meta-note", std::string(9000, 'n')}}).status, 400) << "metadata too";
  // Only the first write and the one of exactly 1000 bytes counted; the two refused ones left the
  // generation alone.
  EXPECT_EQ(server_->Read(path)->generation, 2);
}

TEST_F(CloudStoreServerTest, EachFaultMisbehavesAsAskedAndOnlyAsOftenAsAsked) {
  const std::string path = "user_game_data/fb_alice.bin";
  const std::string data(600, 'd');
  ASSERT_EQ(Put(path, alice_, data).status, 200);

  server_->SetFault(path, Once([](CloudStoreServer::Fault& f) { f.status = 503; }));
  EXPECT_EQ(Get(path, alice_).status, 503);
  EXPECT_EQ(Get(path, alice_).body, data) << "once only";

  server_->SetFault(path, Once([](CloudStoreServer::Fault& f) { f.delaySeconds = 30; }));
  // Uses Send for its timeout: half a second against a delay of 30, where Get would wait up to 20
  // seconds.
  EXPECT_NE(Send(HttpOptions::Method::Get, server_->ObjectUrl(path), {{"Authorization", "Bearer " + alice_}}, {}, 0.5).error, "")
      << "a client that waits less gives up";

  server_->SetFault(path, Once([](CloudStoreServer::Fault& f) { f.dropAfter = 100; }));
  Answer dropped = Get(path, alice_);
  EXPECT_NE(dropped.error, "");

  // The answer announces 650 bytes and carries 600, so the client ends with an error instead of
  // taking the short body as whole.
  server_->SetFault(path, Once([](CloudStoreServer::Fault& f) { f.lengthDelta = 50; }));
  EXPECT_NE(Get(path, alice_).error, "") << "a body shorter than announced";

  // The answer announces 550 bytes, and the client stops there without an error. Only the digest,
  // made over all 600, shows that the end was cut off.
  server_->SetFault(path, Once([](CloudStoreServer::Fault& f) { f.lengthDelta = -50; }));
  Answer longer = Get(path, alice_);
  EXPECT_EQ(longer.body.size(), data.size() - 50) << "a body longer than announced reads as announced";
  EXPECT_NE(Md5Hex(longer.body), longer.request->Header("x-content-md5")) << "and its digest tells";

  server_->SetFault(path, Once([](CloudStoreServer::Fault& f) { f.generation = "seven"; }));
  Answer wrong = Get(path, alice_);
  EXPECT_EQ(wrong.generation, "seven") << wrong.error;

  // 3000 bytes stay well under the client's limit of 65536 for all response headers, so the answer
  // is accepted.
  server_->SetFault(path, Once([](CloudStoreServer::Fault& f) { f.metadataBytes = 3000; }));
  EXPECT_EQ(Get(path, alice_).request->Header("x-meta-filler").size(), 3000u);

  // The client refuses this address before connecting to it, so nothing has to listen there. The
  // text compared below is the client's own message and must change along with it.
  server_->SetFault(path, Once([](CloudStoreServer::Fault& f) { f.redirectTo = "http://127.0.0.1:9/elsewhere"; }));
  Answer redirected = Get(path, alice_);
  EXPECT_NE(redirected.error.find("Refused a redirect to http://127.0.0.1:9/elsewhere"), std::string::npos)
      << redirected.error;

  // Faults are also keyed by a route, not just by an object's path.
  server_->SetFault("/login", Once([](CloudStoreServer::Fault& f) { f.status = 500; }));
  EXPECT_EQ(Send(HttpOptions::Method::Post, server_->LoginUrl(), {}, R"({"user": "alice"})").status, 500);
  EXPECT_EQ(Get(path, alice_).body, data) << "no fault changed what the store holds";
}

TEST_F(CloudStoreServerTest, ItsCertificateIsTrustedOnlyWithItsAuthorityAndForItsOwnName) {
  HttpOptions plain;
  auto untrusted = Http::Send(server_->LoginUrl(), plain);
  ASSERT_TRUE(engine::testing::StepUntil(app_, [&] { return untrusted->isDone(); }));
  EXPECT_NE(untrusted->error(), "") << "without its authority the client refuses it";

  CloudStoreServer other(At(folder_ / "other", int64_t{8} << 20, "cloud.example.invalid"));
  HttpOptions o;
  // The right authority is given, which leaves the certificate's name as the reason for the
  // refusal.
  o.caFile = other.authorityFile();
  o.method = HttpOptions::Method::Post;
  o.body = R"({"user": "alice"})";
  auto misnamed = Http::Send(other.LoginUrl(), o);
  ASSERT_TRUE(engine::testing::StepUntil(app_, [&] { return misnamed->isDone(); }));
  EXPECT_NE(misnamed->error(), "") << "a certificate for another host";
  // Status 0 shows that the connection failed before any HTTP answer, unlike a request the server
  // itself turned down.
  EXPECT_EQ(misnamed->status(), 0);
}

TEST_F(CloudStoreServerTest, AScriptedPathAnswersInTurnAndKeepsWhatWasPosted) {
  const std::string path = "/zenkor/zenkor/verify";
  EXPECT_EQ(Send(HttpOptions::Method::Post, server_->Url(path), {}, "{}").status, 404) << "nothing scripted yet";
  // The answers are used in order: the next post gets the 200, and the two after it both get the
  // 500.
  server_->SetAnswers(path, {{200, R"({"resultCode":200})"}, {500, "down"}});
  const Answer first = Send(HttpOptions::Method::Post, server_->Url(path), {}, R"({"redeemCode":"A"})");
  EXPECT_EQ(first.status, 200);
  EXPECT_EQ(first.body, R"({"resultCode":200})");
  for (int i = 0; i < 2; ++i)
    EXPECT_EQ(Send(HttpOptions::Method::Post, server_->Url(path), {}, "{}").status, 500) << "the last one repeats";
  // Four bodies, oldest first: the post made before anything was scripted is kept as well,
  // although it was answered with 404.
  EXPECT_EQ(server_->Posted(path), (std::vector<std::string>{"{}", R"({"redeemCode":"A"})", "{}", "{}"}));
  EXPECT_EQ(Send(HttpOptions::Method::Post, server_->LoginUrl(), {}, R"({"user":"carol"})").status, 200)
      << "the login keeps its own route";
}

}  // namespace
}  // namespace engine::cloud_store_test
