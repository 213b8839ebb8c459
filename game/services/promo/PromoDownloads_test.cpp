#include "game/services/promo/PromoDownloads.h"

#include <gtest/gtest.h>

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
#include "engine/net/testing/HttpTestServer.h"
#include "engine/templates/testing/UiArt.h"
#include "engine/core/testing/StepUntil.h"
#include "game/services/downloads/AssetDownloader.h"

namespace ZenkorSDK {
namespace {

namespace fs = std::filesystem;
using engine::testing::HttpTestServer;
using Result = PromoDownloads::Result;

std::string ReadFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Served files in www/ (a real 4 × 4 picture as "pic.png"), the download cache in data/.
class PromoDownloadsTest : public ::testing::Test {
 protected:
  PromoDownloadsTest() : server_(Made(folder_ / "www")) {
    engine::Application::SetPersistentDataPath(Made(folder_ / "data"));
    engine::testing::WriteColumnsPng(folder_.path() / "www/pic.png", 4, 4, {engine::Color(1, 0, 0)});
  }
  ~PromoDownloadsTest() override { server_.Release(); }

  static fs::path Made(fs::path folder) {
    fs::create_directories(folder);
    return folder;
  }
  void Serve(const std::string& name, const std::string& bytes) { folder_.Write("www/" + name, bytes); }
  std::string Url(const std::string& name) const { return server_.Url("/" + name); }
  PromoDownloads& downloads() { return engine::Use<PromoDownloads>(); }

  // Steps frames until every request is answered. The limit only guards against a hang.
  bool RunUntilAnswered() {
    if (!engine::testing::StepUntil(app_, [&] { return downloads().pendingCount() == 0; })) return false;
    app_.RunFrames(3);  // nothing more may arrive
    return true;
  }

  std::vector<Result> Ask(bool picture, const std::string& name, int retry = 0) {
    std::vector<Result> got;
    auto record = [&got](const Result& r) { got.push_back(r); };
    if (picture)
      downloads().Picture(Url(name), retry, record);
    else
      downloads().Document(Url(name), retry, record);
    EXPECT_TRUE(RunUntilAnswered());
    return got;
  }

  // Whether a line since the last mark holds `part`.
  bool Logged(const std::string& part) {
    const std::vector<std::string> lines = log_.Lines();
    for (size_t i = seen_; i < lines.size(); ++i)
      if (lines[i].find(part) != std::string::npos) return true;
    return false;
  }

  engine::testing::LogCapture log_;
  size_t seen_ = 0;
  engine::testing::TempFolder folder_;
  HttpTestServer server_;
  engine::App app_;  // ended first: its network worker goes before the server
};

TEST_F(PromoDownloadsTest, DocumentsAreUsedOnlyWhenTheyParseWithinTheLimit) {
  struct Case {
    const char* name;
    std::string body;
    bool ok;
    const char* errorPart;
  };
  const std::vector<Case> cases = {
      {"good.json", R"({"show": "true", "app": []})", true, ""},
      {"cut.json", R"({"show": "tr)", false, "not JSON"},
      {"html.json", "<html>down for maintenance</html>", false, "not JSON"},
      // The transfer itself stops at a document's byte limit.
      {"big.json", "[" + std::string(300 * 1024, ' ') + "]", false, "no answer after its last try"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Serve(c.name, c.body);
    const std::vector<Result> got = Ask(false, c.name);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].ok(), c.ok) << got[0].error;
    EXPECT_EQ(got[0].value, c.ok ? c.body : "");
    EXPECT_NE(got[0].error.find(c.errorPart), std::string::npos) << got[0].error;
    EXPECT_EQ(Logged("Promotion download dropped"), !c.ok);
    seen_ = log_.Lines().size();
  }
}

TEST_F(PromoDownloadsTest, APictureIsCachedOnceAndThenAnsweredFromTheCache) {
  const std::vector<Result> first = Ask(true, "pic.png");
  ASSERT_EQ(first.size(), 1u);
  ASSERT_TRUE(first[0].ok()) << first[0].error;
  EXPECT_EQ(first[0].value, AssetDownloader::CacheFilePath(Url("pic.png")));
  EXPECT_EQ(ReadFile(first[0].value), ReadFile(folder_.path() / "www/pic.png"));

  int answers = 0;
  Result again;
  downloads().Picture(Url("pic.png"), 0, [&](const Result& r) { ++answers, again = r; });
  EXPECT_EQ(answers, 1);  // at once, from the cache
  EXPECT_EQ(again.value, first[0].value);
  EXPECT_EQ(server_.RequestCount("/pic.png"), 1);
}

TEST_F(PromoDownloadsTest, ABadPictureIsRefusedAndLeavesNothingInTheCache) {
  struct Case {
    const char* name;
    std::function<void()> setUp;
    const char* errorPart;
  };
  const std::string png = ReadFile(folder_.path() / "www/pic.png");
  const std::vector<Case> cases = {
      {"garbage.png", [&] { Serve("garbage.png", "this is no picture at all"); }, "does not decode"},
      {"cut.png", [&] { Serve("cut.png", png.substr(0, png.size() / 2)); }, "does not decode"},
      {"flipped.png",
       [&] {
         Serve("flipped.png", png);
         server_.SetFault("/flipped.png", {.corruptAt = 1});  // the signature
       },
       "does not decode"},
      {"huge.png",
       [&] {
         Serve("huge.png", png);
         downloads().pictureLimit = static_cast<int64_t>(png.size()) - 1;
       },
       "over the limit"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    seen_ = log_.Lines().size();
    c.setUp();
    const std::vector<Result> got = Ask(true, c.name);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_FALSE(got[0].ok());
    EXPECT_EQ(got[0].value, "");
    EXPECT_NE(got[0].error.find(c.errorPart), std::string::npos) << got[0].error;
    EXPECT_FALSE(fs::exists(AssetDownloader::CacheFilePath(Url(c.name))));
    EXPECT_TRUE(Logged("Promotion download dropped"));
  }
}

TEST_F(PromoDownloadsTest, ABadFileInTheCacheIsFetchedAgain) {
  const std::string cache = AssetDownloader::CacheFilePath(Url("pic.png"));
  fs::create_directories(fs::path(cache).parent_path());
  std::ofstream(cache, std::ios::binary) << "left over from a crash";

  const std::vector<Result> got = Ask(true, "pic.png");
  ASSERT_EQ(got.size(), 1u);
  EXPECT_TRUE(got[0].ok()) << got[0].error;
  EXPECT_EQ(server_.RequestCount("/pic.png"), 1);
  EXPECT_TRUE(Logged("Promotion cache dropped"));
}

TEST_F(PromoDownloadsTest, AFailedDownloadIsAnsweredOnceAfterItsLastTry) {
  server_.SetFault("/gone.json", {.status = 404});
  server_.SetFault("/gone.png", {.status = 500});
  const std::vector<Result> document = Ask(false, "gone.json", 2);
  const std::vector<Result> picture = Ask(true, "gone.png", 0);
  ASSERT_EQ(document.size(), 1u);
  ASSERT_EQ(picture.size(), 1u);
  EXPECT_NE(document[0].error.find("no answer after its last try"), std::string::npos);
  EXPECT_FALSE(picture[0].ok());
  EXPECT_EQ(server_.RequestCount("/gone.json"), 3);
}

TEST_F(PromoDownloadsTest, ACallbackMayAskAgainAndAThrowingOneIsContained) {
  Serve("good.json", "{}");
  std::vector<std::string> got;
  downloads().Document(Url("good.json"), 0, [&](const Result& r) {
    got.push_back("first:" + r.value);
    downloads().Document(Url("good.json"), 0, [&](const Result& again) { got.push_back("again:" + again.value); });
    throw std::runtime_error("host failed");
  });
  ASSERT_TRUE(RunUntilAnswered());
  EXPECT_EQ(got, (std::vector<std::string>{"first:{}", "again:{}"}));
  EXPECT_TRUE(Logged("host failed"));
}

}  // namespace
}  // namespace ZenkorSDK
