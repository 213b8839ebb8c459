/*
 * Runs the downloader against a local HTTP server whose delays, 500 answers and stalls are set per
 * path, stepping the app by hand until the queue is empty. The tests compare two records: what the
 * callbacks received and which requests the server counted. Together they show order, merging,
 * retries and time limits, which neither record would prove alone. The fixture gives each test its
 * own folder for served files and cache.
 */
#include "game/services/downloads/AssetDownloader.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/assets/testing/TempFolder.h"
#include "engine/core/App.h"
#include "engine/core/Application.h"
#include "engine/core/testing/LogCapture.h"
#include "engine/hash/Hash.h"
#include "engine/net/testing/HttpTestServer.h"
#include "engine/core/testing/StepUntil.h"

namespace ZenkorSDK {
namespace {

namespace fs = std::filesystem;
using engine::testing::HttpTestServer;

// Binary mode leaves the bytes as stored. A file that cannot be opened reads as an empty string.
std::string ReadFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Served files in www/, the data folder (the cache) in data/. Frames are stepped by hand.
class AssetDownloaderTest : public ::testing::Test {
 protected:
  // server_ is built from folder_, so folder_ has to be declared before it: members are
  // initialised in the order of their declaration.
  AssetDownloaderTest() : server_(Made(folder_ / "www")) {
    engine::Application::SetPersistentDataPath(Made(folder_ / "data"));
    for (const char* name : {"a", "b", "c"}) Serve(name, std::string("body of ") + name);
  }
  ~AssetDownloaderTest() override { server_.Release(); }

  static fs::path Made(fs::path folder) {
    fs::create_directories(folder);
    return folder;
  }
  void Serve(const std::string& name, const std::string& bytes) { folder_.Write("www/" + name, bytes); }
  std::string Url(const std::string& name) const { return server_.Url("/" + name); }
  AssetDownloader& downloader() { return *AssetDownloader::Instance(); }

  bool RunUntil(const std::function<bool()>& done) { return engine::testing::StepUntil(app_, done); }
  // A task that is given up leaves the queue as well, so this wait ends after failures as it does
  // after deliveries.
  bool RunUntilIdle() {
    return RunUntil([&] { return !downloader().isRunning() && downloader().queuedCount() == 0; });
  }
  // The paths the server was asked for, in order.
  std::vector<std::string> Asked() const {
    std::vector<std::string> paths;
    for (const auto& r : server_.requests()) paths.push_back(r.path);
    return paths;
  }

  // Declared first and so destroyed last, which lets it outlive the members below while they shut
  // down.
  engine::testing::LogCapture quiet_;
  engine::testing::TempFolder folder_;
  HttpTestServer server_;
  engine::App app_;  // ended first: its network worker goes before the server
};

TEST_F(AssetDownloaderTest, RunsOneRequestAtATimeInTheOrderAsked) {
  // The delay leaves time for "/b" to reach the server during the first request, if the queue were
  // to send it early.
  server_.SetFault("/a", {.delaySeconds = 0.2});
  std::vector<std::string> got;
  // Starting at -1 keeps a callback that never ran from passing as a count of zero.
  int askedForBWhileAWasRunning = -1;
  downloader().DownloadContent(Url("a"), 2.5f, 3, [&](const std::string& text) {
    askedForBWhileAWasRunning = server_.RequestCount("/b");
    got.push_back(text);
  });
  downloader().DownloadContent(Url("b"), 0, 3, [&](const std::string& text) { got.push_back(text); });
  downloader().DownloadContent(Url("c"), 0, 3, [&](const std::string& text) { got.push_back(text); });
  // True before any frame is stepped, because the first DownloadContent sends its request before
  // returning.
  EXPECT_TRUE(downloader().isRunning());

  ASSERT_TRUE(RunUntilIdle());
  EXPECT_EQ(askedForBWhileAWasRunning, 0);
  EXPECT_EQ(got, (std::vector<std::string>{"body of a", "body of b", "body of c"}));
  EXPECT_EQ(Asked(), (std::vector<std::string>{"/a", "/b", "/c"}));
}

TEST_F(AssetDownloaderTest, MergesWaitingRequestsByAddressAndKind) {
  // Only the first request is slowed, which keeps the text task in flight while the three calls
  // after it are made.
  server_.SetFault("/a", {.delaySeconds = 0.1, .times = 1});
  std::vector<std::string> got;
  auto record = [&](std::string tag) { return [&got, tag](const std::string& v) { got.push_back(tag + v); }; };
  downloader().DownloadContent(Url("a"), 0, 3, record("text1:"));
  downloader().DownloadFile(Url("a"), 0, 1, record("file1:"));
  // Its retry of 0 has no effect: the task it joins keeps the 3 it was created with.
  downloader().DownloadContent(Url("a"), 0, 0, record("text2:"));           // joins the running one
  downloader().DownloadFileDisableCache(Url("a"), 0, 0, record("file2:"));  // joins the waiting file task
  ASSERT_TRUE(RunUntilIdle());

  const std::string path = AssetDownloader::CacheFilePath(Url("a"));
  // The calls alternated between text and file, but the results come grouped: a finished task
  // serves its callers in the order they joined before the next task starts.
  EXPECT_EQ(got, (std::vector<std::string>{"text1:body of a", "text2:body of a", "file1:" + path, "file2:" + path}));
  // Four calls made two tasks, one for each kind, and so two requests.
  EXPECT_EQ(server_.RequestCount("/a"), 2);

  // Finished text downloads are not cached: the same address asked again is a new request.
  downloader().DownloadContent(Url("a"), 0, 3, record("again:"));
  ASSERT_TRUE(RunUntilIdle());
  EXPECT_EQ(got.back(), "again:body of a");
  EXPECT_EQ(server_.RequestCount("/a"), 3);
}

TEST_F(AssetDownloaderTest, RetriesBackToBackAndHoldsTheQueueUntilTheLastTry) {
  struct Case {
    int retry;
    int failures;  // answers of 500 before the file is served
    int expectedTries;
    bool delivered;
  };
  // In {3, 100} the first try and its three retries all fail, giving 4 requests and no callback.
  // In {3, 2} two tries fail and the third delivers, with one retry left. {0, 1} ends after its
  // single try, and {1, 0} succeeds without touching its retry.
  const Case cases[] = {{0, 1, 1, false}, {3, 100, 4, false}, {3, 2, 3, true}, {1, 0, 1, true}};
  int n = 0;
  for (const Case& c : cases) {
    // Each case has a path of its own, "r0" to "r3", so faults and request counts do not run over
    // into the next.
    const std::string name = "r" + std::to_string(n++);
    Serve(name, "fine");
    if (c.failures > 0) server_.SetFault("/" + name, {.status = 500, .times = c.failures});
    int calls = 0;
    bool nextRan = false;
    int triesBeforeNext = -1;
    downloader().DownloadContent(Url(name), 0, c.retry, [&](const std::string& text) {
      ++calls;
      EXPECT_EQ(text, "fine");
    });
    // This task waits behind the failing one and notes how many tries had been made when its own
    // turn was over. A number below the expected total would mean that it had slipped in between
    // two retries.
    downloader().DownloadContent(Url("b"), 0, 0, [&](const std::string&) {
      nextRan = true;
      triesBeforeNext = server_.RequestCount("/" + name);
    });
    ASSERT_TRUE(RunUntilIdle()) << name;
    EXPECT_EQ(server_.RequestCount("/" + name), c.expectedTries) << name;
    EXPECT_EQ(calls, c.delivered ? 1 : 0) << name;
    EXPECT_TRUE(nextRan) << name;
    EXPECT_EQ(triesBeforeNext, c.expectedTries) << name;
  }
}

TEST_F(AssetDownloaderTest, ARequestPastItsTimeLimitIsAFailedTry) {
  // With 0.3 seconds in place of the default 20, the two stalled tries take about 0.6 seconds in
  // all.
  downloader().SetRequestTimeLimit(0.3);
  server_.SetFault("/a", {.stallAfter = 0});
  bool slowCalled = false;
  std::string next;
  downloader().DownloadContent(Url("a"), 0, 1, [&](const std::string&) { slowCalled = true; });
  downloader().DownloadContent(Url("b"), 0, 0, [&](const std::string& text) { next = text; });
  ASSERT_TRUE(RunUntilIdle());
  EXPECT_FALSE(slowCalled);
  // One retry allows two tries, and each runs into the time limit. The task is then dropped
  // without its callback, and "b" gets its turn.
  EXPECT_EQ(server_.RequestCount("/a"), 2);
  EXPECT_EQ(next, "body of b");
}

TEST_F(AssetDownloaderTest, AnErrorReportEndsTheRunningTryOnce) {
  server_.SetFault("/a", {.stallAfter = 0});
  bool slowCalled = false;
  std::string next;
  downloader().DownloadContent(Url("a"), 0, 0, [&](const std::string&) { slowCalled = true; });
  // This task has no retry either, so a second counted failure would cost it its only try and
  // "next" would stay empty.
  downloader().DownloadContent(Url("b"), 0, 0, [&](const std::string& text) { next = text; });
  // The report has to meet a request that the server has already seen; an abort before that could
  // leave the count below at 0.
  ASSERT_TRUE(RunUntil([&] { return server_.RequestCount("/a") == 1; }));
  downloader().OnReqErrorCallback("lost");
  downloader().OnReqErrorCallback("lost again");  // the same try: no second count
  ASSERT_TRUE(RunUntilIdle());
  EXPECT_FALSE(slowCalled);
  EXPECT_EQ(server_.RequestCount("/a"), 1);
  EXPECT_EQ(next, "body of b");
}

TEST_F(AssetDownloaderTest, FileDownloadsFillTheCacheUnderTheAddressHash) {
  const std::string url = Url("a");
  EXPECT_FALSE(downloader().IsAssetCached(url));
  EXPECT_EQ(downloader().GetCachedAssetFilePath(url), "");
  EXPECT_EQ(AssetDownloader::CacheFilePath(url), (folder_ / "data").string() + "/" + engine::Md5Hex(url));

  std::string path;
  // The DisableCache variant stores its file under the same path as DownloadFile, which the cache
  // checks below rely on.
  downloader().DownloadFileDisableCache(url, 0, 1, [&](const std::string& p) { path = p; });
  ASSERT_TRUE(RunUntilIdle());
  EXPECT_EQ(path, AssetDownloader::CacheFilePath(url));
  EXPECT_TRUE(downloader().IsAssetCached(url));
  EXPECT_EQ(downloader().GetCachedAssetFilePath(url), path);
  EXPECT_EQ(ReadFile(path), "body of a");

  // A caller that finds the file asks nothing; one that downloads again replaces it.
  Serve("a", "new body");
  downloader().DownloadFile(url, 0, 1, [&](const std::string& p) { path = p; });
  ASSERT_TRUE(RunUntilIdle());
  EXPECT_EQ(ReadFile(path), "new body");
  // DownloadFile asks the server even though the file is already cached, so the second call adds a
  // request and overwrites the old body.
  EXPECT_EQ(server_.RequestCount("/a"), 2);
}

TEST_F(AssetDownloaderTest, AThrowingCallbackOrAFailedWriteNeverStallsTheQueue) {
  std::vector<std::string> got;
  // This callback and the next belong to one task. The first throws, yet the second must still get
  // the text and the queue must still move on to "b".
  downloader().DownloadContent(Url("a"), 0, 0, [&](const std::string&) { throw std::runtime_error("bad caller"); });
  downloader().DownloadContent(Url("a"), 0, 0, [&](const std::string& text) { got.push_back(text); });
  downloader().DownloadContent(Url("b"), 0, 0, [&](const std::string& text) { got.push_back(text); });
  ASSERT_TRUE(RunUntilIdle());
  EXPECT_EQ(got, (std::vector<std::string>{"body of a", "body of b"}));

  // The data folder is a file: every write fails, each one a failed try.
  std::ofstream(folder_ / "blocked") << "not a folder";
  engine::Application::SetPersistentDataPath(folder_ / "blocked");
  bool fileCalled = false;
  // With one retry the task gets two tries, and the write fails in both, so the callback never
  // learns a path.
  downloader().DownloadFile(Url("c"), 0, 1, [&](const std::string&) { fileCalled = true; });
  downloader().DownloadContent(Url("b"), 0, 0, [&](const std::string& text) { got.push_back(text); });
  ASSERT_TRUE(RunUntilIdle());
  EXPECT_FALSE(fileCalled);
  // The server answered both times, so the count of 2 shows that a failed write leads to a new
  // download and not just to another write of the same body.
  EXPECT_EQ(server_.RequestCount("/c"), 2);
  // Text needs no file, so this task is delivered while the data folder is still unusable, once
  // the file task has been dropped.
  EXPECT_EQ(got.back(), "body of b");
}

}  // namespace
}  // namespace ZenkorSDK
