#include "game/services/promo/SelfAd.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/assets/testing/TempFolder.h"
#include "engine/core/App.h"
#include "engine/core/Application.h"
#include "engine/core/testing/LogCapture.h"
#include "engine/net/testing/HttpTestServer.h"
#include "engine/templates/testing/UiArt.h"
#include "game/foundation/GameRandom.h"
#include "game/foundation/PubSub.h"
#include "game/foundation/SdkEventDefine.h"
#include "game/services/ads/AdServer.h"
#include "game/services/downloads/AssetDownloader.h"
#include "game/foundation/ZenkorUtils.h"
#include "game/services/promo/AdRewardBoard.h"
#include "game/services/promo/CrossPromotion.h"
#include "game/services/promo/PromoDownloads.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/core/testing/StepUntil.h"

namespace ZenkorSDK {
namespace {

namespace fs = std::filesystem;
using engine::testing::HttpTestServer;

// Draws the value a test sets, held below the range's end (the picture draw follows the app draw).
struct FixedDraw final : RandomSource {
  int r = 0;
  void InitState(int) override {}
  float Value() override { return 0; }
  int Range(int, int max) override { return std::min(r, max - 1); }
};

constexpr const char* kDocument = R"({
  "show": "true",
  "Icon": ["i1.png", "i2.png,5,com.maker.b", "bad.png,1,com.maker.a"],
  "app": [
    {"portrait_pic": ["a1.png,3", "bad.png"], "lanscape_pic": [], "url": "https://store.test/a?id=a",
     "priority": 3, "id": "com.maker.a", "title": "A", "desc": "app a", "reward": 10},
    {"portrait_pic": ["b1.png"], "url": "https://store.test/b?id=b", "priority": 1, "id": "com.maker.b"},
    {"portrait_pic": ["bad.png"], "url": "https://store.test/c?id=c", "priority": 9, "id": "com.maker.c"}
  ]})";

// The file server in www/ (pictures under remote_config/), the cache in data/.
class SelfAdTest : public ::testing::Test {
 protected:
  SelfAdTest() : server_(Made(folder_ / "www")) {
    engine::Application::SetPersistentDataPath(Made(folder_ / "data"));
    AdServer::SetAddress(server_.Url(""));
    AdServer::SetPackageId("com.maker.this");
    for (const char* name : {"icon/i1.png", "icon/i2.png", "pic/a1.png", "pic/b1.png"})
      engine::testing::WriteColumnsPng(folder_.path() / "www/remote_config" / name, 2, 2, {engine::Color(0, 1, 0)});
    folder_.Write("www/remote_config/icon/bad.png", "not a picture");
    folder_.Write("www/remote_config/pic/bad.png", "not a picture");
    previous_ = GameRandom::SetSource(draw_);
  }
  ~SelfAdTest() override {
    GameRandom::SetSource(previous_);
    AdServer::SetAddress("");
    server_.Release();
  }
  static fs::path Made(fs::path folder) {
    fs::create_directories(folder);
    return folder;
  }

  bool RunUntilSettled() {
    app_.Step();
    return engine::testing::StepUntil(app_, [] {
      return !SelfAd::Instance()->configuring() && engine::Use<PromoDownloads>().pendingCount() == 0;
    });
  }
  SelfAd& Loaded(const std::string& document) {
    folder_.Write("www/remote_config/conf/normal.conf", document);
    SelfAd::Instance()->Init("", "", "");
    EXPECT_TRUE(RunUntilSettled());
    return *SelfAd::Instance();
  }

  engine::testing::LogCapture quiet_;
  engine::testing::TempFolder folder_;
  HttpTestServer server_;
  std::shared_ptr<FixedDraw> draw_ = std::make_shared<FixedDraw>();
  std::shared_ptr<RandomSource> previous_;
  engine::App app_;
};

TEST_F(SelfAdTest, LoadsTheDocumentAndOnlyPicturesThatDecode) {
  SelfAd& ad = Loaded(kDocument);
  ASSERT_TRUE(ad.inited());
  ASSERT_EQ(ad.icons().size(), 3u);
  EXPECT_EQ(ad.icons()[0].priority, 1);
  EXPECT_EQ(ad.icons()[0].id, "");
  EXPECT_EQ(ad.icons()[1].priority, 5);
  EXPECT_EQ(ad.icons()[1].id, "com.maker.b");
  EXPECT_TRUE(ad.icons()[0].isLoaded);
  EXPECT_EQ(ad.icons()[0].iconUrl, AssetDownloader::CacheFilePath(server_.Url("/remote_config/icon/i1.png")));
  EXPECT_FALSE(ad.icons()[2].isLoaded);  // the corrupt picture is refused

  ASSERT_EQ(ad.units().size(), 3u);
  EXPECT_TRUE(ad.units()[0].IsLoaded());
  EXPECT_FALSE(ad.units()[0].assetsPortrait[1].isLoaded);
  EXPECT_FALSE(ad.units()[2].IsLoaded());  // its only picture is corrupt
  EXPECT_TRUE(ad.IsShowAd());
}

TEST_F(SelfAdTest, ChoosesByPriorityAmongLoadedAppsAndTagsTheClickAddress) {
  SelfAd& ad = Loaded(kDocument);
  // Loaded apps a (3) and b (1); c (9) has no picture and counts for nothing.
  struct Case {
    int r;
    const char* id;
  };
  for (Case c : {Case{0, "a1.png"}, Case{2, "a1.png"}, Case{3, "b1.png"}}) {
    draw_->r = c.r;
    const auto unit = ad.GetAvaiableAd("quit", false);
    ASSERT_TRUE(unit) << c.r;
    EXPECT_EQ(unit->assetName, c.id) << c.r;
  }
  draw_->r = 0;
  const auto unit = ad.GetAvaiableAd("quit", false);
  EXPECT_EQ(unit->url, "https://store.test/a?id=a&referrer=utm_source%3Dcom.maker.this%26utm_campaign%3Da1.png%2Cquit");
  EXPECT_EQ(unit->texture, ad.units()[0].assetsPortrait[0].assetUrl);

  // An icon naming an app shows that app or nothing.
  EXPECT_EQ(ad.GetAvaiableAd(ad.icons()[1], false)->assetName, "b1.png");
  SelfAdIconData forC = ad.icons()[1];
  forC.id = "com.maker.c";
  EXPECT_FALSE(ad.GetAvaiableAd(forC, false));
}

TEST_F(SelfAdTest, DocumentsThatEndEarlyLeaveTheCatalogueOff) {
  struct Case {
    const char* name;
    const char* document;
    size_t icons;
  };
  const std::vector<Case> cases = {
      {"show with a capital", R"({"show": "True", "icon": ["i1.png"], "app": []})", 1},
      {"no show", R"({"icon": ["i1.png"], "app": []})", 1},
      {"priority not a number", R"({"show": "true", "icon": ["i1.png", "i2.png,x"], "app": []})", 1},
      {"no app list", R"({"show": "true", "icon": ["i1.png"]})", 1},
      {"app without its pictures", R"({"show": "true", "icon": [], "app": [{"id": "a"}]})", 0},
      {"not an object", R"(["show"])", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SelfAd& ad = *SelfAd::Instance();
    ad.FetchConfig(c.document);
    ASSERT_TRUE(engine::testing::StepUntil(app_, [&] { return !ad.configuring(); }));
    EXPECT_FALSE(ad.inited());
    EXPECT_EQ(ad.icons().size(), c.icons);
  }
}

TEST_F(SelfAdTest, ReadsOneEntryPerFixedStepAndAnnouncesOnlyFreshIcons) {
  std::vector<std::string> downloaded, shown;
  auto done = PubSub::AddListener<SelfAdIconData*>(SdkEventDefine::AD_ICON_DOWNLOAD_COMPLETED,
                                                   [&](SelfAdIconData* i) { downloaded.push_back(i->icon); });
  auto show = PubSub::AddListener<SelfAdIconData*>(SdkEventDefine::SELFAD_ICON_SHOW,
                                                   [&](SelfAdIconData* i) { shown.push_back(i->icon); });
  folder_.Write("www/remote_config/conf/normal.conf", kDocument);
  SelfAd& ad = *SelfAd::Instance();
  ad.Init("", "", "");
  ASSERT_TRUE(engine::testing::StepUntil(app_, [&] { return ad.configuring(); }));
  EXPECT_EQ(ad.icons().size(), 1u) << "the first entry is read at once, the next a fixed step later";
  app_.Step(0.02f);
  EXPECT_EQ(ad.icons().size(), 2u);
  ASSERT_TRUE(RunUntilSettled());
  EXPECT_EQ(downloaded, (std::vector<std::string>{"i1.png", "i2.png"})) << "the corrupt icon is not announced";
  for (const SelfAdIconData& icon : ad.icons()) {
    if (icon.isLoaded) {
      EXPECT_EQ(icon.iconUrl, AssetDownloader::CacheFilePath(server_.Url("/remote_config/icon/" + icon.icon)));
    }
  }
  ASSERT_TRUE(ad.GetRandomIcon("com.maker.b", false));
  EXPECT_EQ(shown, std::vector<std::string>{"i2.png"});
  PubSub::RemoveListener(SdkEventDefine::AD_ICON_DOWNLOAD_COMPLETED, done);
  PubSub::RemoveListener(SdkEventDefine::SELFAD_ICON_SHOW, show);
}

TEST_F(SelfAdTest, IconsFoundInTheCacheAreLoadedWithoutAnAnnouncement) {
  Loaded(kDocument);
  ASSERT_TRUE(SelfAd::Instance()->icons()[0].isLoaded);
  // The document read again finds the pictures on the device.
  std::vector<std::string> downloaded;
  auto done = PubSub::AddListener<SelfAdIconData*>(SdkEventDefine::AD_ICON_DOWNLOAD_COMPLETED,
                                                   [&](SelfAdIconData* i) { downloaded.push_back(i->icon); });
  SelfAd& ad = *SelfAd::Instance();
  ad.FetchConfig(kDocument);
  ASSERT_TRUE(RunUntilSettled());
  EXPECT_TRUE(ad.icons()[0].isLoaded);
  EXPECT_EQ(server_.RequestCount("/remote_config/icon/i1.png"), 1);
  EXPECT_TRUE(downloaded.empty());
  PubSub::RemoveListener(SdkEventDefine::AD_ICON_DOWNLOAD_COMPLETED, done);
}

TEST_F(SelfAdTest, EscapesEverythingButUnreservedCharacters) {
  EXPECT_EQ(SelfAd::EscapeDataString("a-Z_0.~ =&,/é"), "a-Z_0.~%20%3D%26%2C%2F%C3%A9");
}

TEST_F(SelfAdTest, AFailedDocumentLeavesTheCatalogueOff) {
  server_.SetFault("/remote_config/conf/normal.conf", {.status = 500});
  SelfAd& ad = Loaded("{}");
  EXPECT_FALSE(ad.inited());
  EXPECT_FALSE(ad.IsShowAd());
  EXPECT_EQ(server_.RequestCount("/remote_config/conf/normal.conf"), 4);
}


// The reward board over the catalogue above: apps a, b and c, installed as the test's package list says.
class AdRewardBoardTest : public SelfAdTest {
 protected:
  ~AdRewardBoardTest() override { ZenkorUtils::SetPackageQuery(nullptr); }
  void Installed(std::vector<std::string> packages) {
    ZenkorUtils::SetPackageQuery([packages] { return packages; });
    ZenkorUtils::GetAllPackages();
  }
  std::vector<std::string> Board(const std::vector<AdRewardSave>& list) {
    std::vector<std::string> rows;
    for (const AdRewardSave& e : list) rows.push_back(e.appId + ":" + std::to_string(e.state));
    return rows;
  }
  AdRewardBoard& board() { return *AdRewardBoard::Instance(); }
  void Merge() {
    board().InitAds();
    ASSERT_TRUE(engine::testing::StepUntil(app_, [this] { return board().inited(); }));
  }
};

TEST_F(AdRewardBoardTest, WithNothingInstalledEveryAppIsOffered) {
  Installed({});
  Loaded(kDocument);
  board().InitAds();
  EXPECT_TRUE(board().GetAdRewardList().empty()) << "before the merge has ended";
  ASSERT_TRUE(engine::testing::StepUntil(app_, [this] { return board().inited(); }));
  const std::vector<AdRewardSave> list = board().GetAdRewardList();
  EXPECT_EQ(Board(list), (std::vector<std::string>{"com.maker.a:1", "com.maker.b:1", "com.maker.c:1"}));
  EXPECT_EQ(list[0].url, "https://store.test/a?id=a&utm_source=com.maker.this&utm_campaign=more");
  EXPECT_EQ(list[0].reward, 10);
  EXPECT_EQ(list[0].title, "A");
  EXPECT_EQ(list[0].icon, "");  // its only icon is the corrupt one
  EXPECT_EQ(list[1].icon, SelfAd::Instance()->icons()[1].iconUrl);
}

TEST_F(AdRewardBoardTest, AnInstalledAppCanBeRewardedOnceAndStaysSaved) {
  Installed({"com.maker.b"});
  Loaded(kDocument);
  Merge();
  EXPECT_EQ(Board(board().GetAdRewardList()),
            (std::vector<std::string>{"com.maker.a:1", "com.maker.b:2", "com.maker.c:1"}));
  board().SetRewardGot("com.maker.b");
  EXPECT_EQ(Board(board().GetAdRewardList()), (std::vector<std::string>{"com.maker.a:1", "com.maker.c:1"}));

  Installed({"com.maker.a"});  // b uninstalled, a installed later
  board().RefreshAllState();
  EXPECT_EQ(Board(board().GetAdRewardList()), (std::vector<std::string>{"com.maker.a:2", "com.maker.c:1"}));
  const std::string saved = engine::PlayerPrefs::GetString(AdRewardBoard::kKey);
  EXPECT_NE(saved.find("\"state\":3"), std::string::npos) << saved;
}

TEST_F(AdRewardBoardTest, ANewAppOfALaterDocumentGoesToTheFront) {
  Installed({});
  engine::PlayerPrefs::SetString(AdRewardBoard::kKey,
                                 R"([{"appId":"com.maker.a","state":2,"version":"1.0","title":"old","desc":"",)"
                                 R"("url":"u","icon":"","reward":1}])");
  Loaded(kDocument);
  Merge();
  const std::vector<AdRewardSave> list = board().GetAdRewardList();
  EXPECT_EQ(Board(list), (std::vector<std::string>{"com.maker.c:1", "com.maker.b:1", "com.maker.a:2"}));
  EXPECT_EQ(list[2].title, "old");  // a kept entry only takes the new icon
}

TEST_F(AdRewardBoardTest, TheBoardMergesWhenTheCatalogueHasReadItsDocument) {
  Installed({});
  CrossPromotion::Init();
  Loaded(kDocument);
  ASSERT_TRUE(engine::testing::StepUntil(app_, [this] { return board().inited(); }));
  EXPECT_EQ(board().GetAdRewardList().size(), 3u);
}

TEST_F(AdRewardBoardTest, AFreshlyDownloadedIconBecomesItsAppsEntryIcon) {
  Installed({});
  Loaded(kDocument);
  Merge();
  ASSERT_EQ(board().GetAdRewardList()[2].icon, "") << "app c has no icon of its own";
  SelfAdIconData icon{"c.png", "/cache/c.png", 1, "com.maker.c", true};
  PubSub::Broadcast(SdkEventDefine::AD_ICON_DOWNLOAD_COMPLETED, &icon);
  EXPECT_EQ(board().GetAdRewardList()[2].icon, "/cache/c.png");
  const std::string saved = engine::PlayerPrefs::GetString(AdRewardBoard::kKey);
  EXPECT_NE(saved.find("/cache/c.png"), std::string::npos) << saved;
}

TEST_F(AdRewardBoardTest, AnUnreadableSavedListIsRebuiltFromTheCatalogue) {
  Installed({});
  engine::PlayerPrefs::SetString(AdRewardBoard::kKey, "[{\"appId\":");
  Loaded(kDocument);
  Merge();
  EXPECT_EQ(Board(board().GetAdRewardList()),
            (std::vector<std::string>{"com.maker.a:1", "com.maker.b:1", "com.maker.c:1"}));
}

}  // namespace
}  // namespace ZenkorSDK
